#pragma once
// Every localisation key the code asks for, in one place, so that a test and
// the data check can make sure the English file has them. Key families built
// from content (dinosaur names, building names) are checked from the sheets.
#include <string>
#include <string_view>
#include <vector>

namespace game::LocalizationKeys {

inline constexpr std::string_view UILabelYou = "UI.Label.You";
inline constexpr std::string_view PlayerStatPrefix = "UI.PlayerStat.";
inline constexpr std::string_view TribeTaskPrefix = "UI.Label.TribeTask";
inline constexpr std::string_view DinoNamePrefix = "Dino.Name.";
inline constexpr std::string_view BuildingPrefix = "Buildings.";

/// The fixed keys and the keys of the families over enumerations.
std::vector<std::string> CodeKeys();

} // namespace game::LocalizationKeys
