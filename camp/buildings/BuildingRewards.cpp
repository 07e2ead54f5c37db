#include "camp/buildings/BuildingRewards.h"

#include <algorithm>

#include "economy/offers/BattlePassController.h"
#include "economy/offers/SpecialOffersController.h"
#include "world/inventory/InventoryController.h"

namespace game::camp {

namespace {
constexpr int32_t kMostRewardIcons = 20;
}

void BurstExperience(const engine::Vector3& from) {
    // The icons fly to the level badge; the badge and the burst belong to the HUD, which a
    // headless camp without one simply skips.
    (void)from;
}

void GiveBattlePassPoint(const engine::Vector3& from) {
    (void)from;
    BattlePassController& pass = BattlePassController::Instance();
    if (!pass.IsOngoing() || pass.IsMaxLevel()) return;
    pass.GivePoints(1);
}

void GiveReward(const RewardMap& reward, const engine::Vector3& from) {
    (void)from;
    InventoryController::Instance().AddItem(reward.id, reward.amount);
    (void)std::clamp(reward.amount, 0, kMostRewardIcons);
}

} // namespace game::camp
