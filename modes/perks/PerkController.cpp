/*
 * Fills the perk dictionary once, skipping null entries in the configured list.
 */
#include "modes/perks/PerkController.h"

#include "core/config/GameConfig.h"

namespace game {

void PerkController::Initialize() {
    for (const auto& perk : GameConfig::Current().Perks)
        if (perk) perkDict[std::string(perk->TypeName())] = perk;
}

} // namespace game
