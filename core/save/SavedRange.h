#pragma once
// Saved numbers the game cannot hold (a damaged or edited save: a negative item
// count, a level the sheets do not have) are brought into range as they are
// loaded, with a warning naming the key and the saved value, so the game never
// runs on them and the next save writes the value it used.
//
//   int32_t level = db.GetData(kLevelKey, 0);
//   if (ClampSaved(kLevelKey, level, 0, maxLevel)) db.SetData(kLevelKey, level, true);
#include <cmath>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/util/Format.h"

namespace game {

/// Logs "<what> = <saved> in the save is outside <min> to <max>; the game uses <used>".
void LogClampedSave(std::string_view what, const std::string& saved, const std::string& min,
                    const std::string& max, const std::string& used);

/// Brings `value` into [min, max] (NaN to min); true, after the warning, when it changed.
template <class T> bool ClampSaved(std::string_view what, T& value, T min, T max) {
    static_assert(std::is_arithmetic_v<T>);
    bool nan = false;
    if constexpr (std::is_floating_point_v<T>) nan = std::isnan(value);
    if (!nan && value >= min && value <= max) return false;
    const T used = nan || value < min ? min : max;
    auto text = [](T v) { return engine::Format("{0}", v); };
    LogClampedSave(what, text(value), text(min), text(max), text(used));
    value = used;
    return true;
}

} // namespace game
