#pragma once
// The draw of an expedition's dinosaurs, shared by the map's pins and the camp's
// bots: the candidates met in the level and the target to hunt, from a base rarity.
#include <string>
#include <vector>

#include "core/data/GameEnums.h"

namespace game {

struct ExpeditionDraw {
    Rarity BaseRarity = Rarity::Common;
    Rarity TargetRarity = Rarity::Common;
    std::string TargetDinoId;
    std::vector<std::string> PossibleDinoIds;
};

/// The base rarity a draw starts from: Common while onboarding, else `stored` (the
/// player's average mount rarity when there is none), never above Rare.
Rarity ExpeditionBaseRarity(bool onboarding, int stored);

/// Draws from `base`. A non-empty `list` is kept as it is; otherwise the huntable kinds
/// of `base` (and, when not onboarding, one time in two those of the next rarity) are
/// drawn and trimmed at random to MaxDinosaurInExpeditions. A non-empty `target` is
/// kept and left in the list; otherwise one is drawn among the huntable kinds the player
/// may still be given (then any huntable kind of that rarity, then the huntable
/// Legendary ones, then "dino_l_4") and taken out of the list.
ExpeditionDraw DrawExpedition(Rarity base, std::vector<std::string> list, std::string target,
                              bool onboarding);

} // namespace game
