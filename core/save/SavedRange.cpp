/*
 * Builds the warning for a saved number out of range from texts its caller has already formatted,
 * so it needs no template.
 */
#include "core/save/SavedRange.h"

#include "engine/util/Debug.h"

namespace game {

void LogClampedSave(std::string_view what, const std::string& saved, const std::string& min,
                    const std::string& max, const std::string& used) {
    engine::Debug::LogWarning(std::string(what) + " = " + saved + " in the save is outside " + min + " to " +
                              max + "; the game uses " + used);
}

} // namespace game
