#pragma once
#include <cstdint>
#include <string>

#include "core/config/ConfigFields.h"

namespace game {

/// Which chest template spawns in a player-level range.
struct ChestSpawnParameters {
    std::string Prefab; ///< template id
    int32_t MinLevel = 0;
    int32_t MaxLevel = 0;
    int32_t DropFrequency = 0; ///< applies when the spawn count is a multiple of it

    /// Whether the level lies in [MinLevel, MaxLevel].
    bool IsSpawnable(int32_t level) const { return MinLevel <= level && level <= MaxLevel; }
};
STONECLAW_CONFIG_FIELDS(ChestSpawnParameters);

} // namespace game
