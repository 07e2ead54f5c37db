/*
 * Works out each reward afresh from the player's state at the time of the call and keeps nothing
 * between calls, so a caller that needs a stable result must hold on to the one it got.
 */
#include "economy/chests/ChestRewardRolls.h"

#include "core/config/GameConfig.h"
#include "core/data/GameUtils.h"
#include "core/util/ConversionUtils.h"
#include "economy/rewards/RewardController.h"
#include "engine/math/Mathf.h"
#include "world/player/PlayerLevelXPController.h"
#include "world/stats/PlayerStatSingleton.h"

namespace game::chest_rolls {

int32_t BudgetShare(float percent) {
    const int32_t budget = GameUtils::GetTotalChestResourceRVAmount(PlayerLevelXPController::Instance().level());
    // With a budget of 1230 and 15 percent the share is 184.5, which rounds to 184 and then to
    // 180.
    const int32_t share = engine::Mathf::RoundToInt(static_cast<float>(budget) * percent / 100.0f);
    return ConversionUtils::MRound(share, 10);
}

ChestRollResult Resolve(const std::string& id, int32_t amount, int raritiesAbove) {
    ChestRollResult result;
    result.reward = {id, amount};
    if (id == "dino") {
        const DinoData* dino = GameUtils::GetRandomDinoOfRelativeRarity(raritiesAbove);
        // With no dinosaur drawn, the result keeps the literal id "dino", a price of 0 and a null
        // dino pointer.
        if (dino == nullptr) return result;
        result.dino = dino;
        result.reward.id = dino->id;
        result.hcPrice = GameConfig::Current().GetRarityInfo(dino->rarity).HCEggCost;
    } else if (id == "meat") {
        result.reward.amount = PlayerStatSingleton::Instance().GetMeatMultiplier(static_cast<float>(amount));
    } else if (RewardController::IsResourceBundle(id)) {
        result.reward.amount = BudgetShare(static_cast<float>(amount));
    }
    return result;
}

} // namespace game::chest_rolls
