/*
 * Generates a bot's record once, in Awake, and answers the stat queries of PlayerStatController
 * from it.
 */
#include "modes/arena/MultiplayerBotStatController.h"

#include "core/data/DataLoader.h"
#include "core/data/GameUtils.h"
#include "engine/scene/ComponentRegistry.h"
#include "world/stats/PlayerStatSingleton.h"

namespace game {

void MultiplayerBotStatController::Awake() {
    CanCollectPower = true;
    data_ = game::MultiplayerBotData(static_cast<Rarity>(GameUtils::GetAverageRarityMount()), [](PlayerStat stat) {
        return PlayerStatSingleton::Instance().GetStatLevel(stat);
    });
    // Called last, so that the overridden getters already have a filled data_ if the base class
    // uses them while waking.
    PlayerStatController::Awake();
}

const PlayerUpgrade* MultiplayerBotStatController::GetPlayerUpgrade(PlayerStat playerStat) const {
    auto it = data_.StatLevels.find(playerStat);
    // A stat absent from the generated record counts as level 1.
    return DataLoader::Instance().GetPlayerUpgrade(it != data_.StatLevels.end() ? it->second : 1);
}

float MultiplayerBotStatController::GetMountStat(PlayerStat playerStat) const {
    return GameUtils::GetBaseDinoStat(data_.DinoData.id, playerStat);
}

STONECLAW_COMPONENT_BASE(MultiplayerBotStatController, PlayerStatController);

} // namespace game
