/*
 * Offers one trade per load: Awake fixes the rewards, LoadSavedData builds the order and shows the
 * active container, and completion pays and switches to the depleted one. The depleted flag links
 * these steps: it blocks a second payment and keeps the order box hidden until LoadSavedData
 * clears it. It is not written to the save here.
 */
#include "camp/buildings/ExchangeOrderController.h"

#include "camp/buildings/BuildingRewards.h"
#include "camp/orders/OrderBox.h"
#include "core/data/DataLoader.h"
#include "core/util/ConversionUtils.h"
#include "engine/scene/ComponentRegistry.h"
#include "screens/rewards/RewardPanelController.h"
#include "world/player/PlayerLevelXPController.h"
#include "world/stats/PlayerStatSingleton.h"

namespace game {

namespace {
// Empty references are ignored, so a container may be left unassigned, and an object already in
// the wanted state is not touched.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}
} // namespace

void ExchangeOrderController::Awake() {
    // The meat on offer follows the player's level: its multiplier for 3, to the nearest 10.
    // Kept here rather than written into the shared sheet record.
    rewards_.clear();
    const auto& rows = DataLoader::Instance().GetBuildingUpgradeData(Id);
    if (!rows.empty()) rewards_ = rows.front().rewards;
    // If the multiplier call returns 43 the reward becomes 40 meat, and 47 becomes 50. Other
    // rewards keep their sheet amounts.
    for (RewardMap& reward : rewards_) {
        if (reward.id == "meat")
            reward.amount = ConversionUtils::MRound(PlayerStatSingleton::Instance().GetMeatMultiplier(3.0f), 10);
    }
    GenericResourceBuildingController::Awake();
}

void ExchangeOrderController::ResetOrder() {
    const LevelXPData& record = PlayerLevelXPController::Instance().LevelXPData();
    // With no added lines, the shared amount alone decides when the order is full.
    SetGenericResourceAmount(record.exchangeResourceAmount, nullptr);
}

void ExchangeOrderController::LoadSavedData() {
    BuildingController::LoadSavedData();
    if (CurrentBuildingUpgradeData == nullptr) return;
    // Rebuilt before InitOrder, which is handed the cached order.
    ResetOrder();
    const BuildingUpgradeData& row = *CurrentBuildingUpgradeData;
    InitOrder(CachedCurrentOrder, OrderUnlockLevelOf(row), level, OrderName.empty() ? row.name : OrderName);
    depleted = false;
    SetShown(ActiveContainer, true);
    SetShown(DepletedContainer, false);
}

void ExchangeOrderController::UpgradeAnimation(bool) { CompleteUpgradeInternal(); }

void ExchangeOrderController::CompleteUpgradeInternal() {
    if (!IsAlive() || depleted) return;
    // Set before anything else runs: a listener or the panel calling back in is stopped by the
    // check above, so the rewards are paid once, and IsHidden already answers true.
    depleted = true;
    SetIsUpgradeOngoing(false);
    if (OrderBox) SetShown(engine::Ref<engine::GameObject>(OrderBox->gameObject()), false);
    onUpgrade.Invoke(*this);
    staticOnUpgrade->Invoke(*this);
    SetShown(ActiveContainer, false);
    SetShown(DepletedContainer, true);
    if (RewardPanelController* panel = RewardPanelController::Instance()) {
        panel->Reward(rewards_, true, nullptr, 0.0f, false, "default");
    } else {
        const engine::Vector3 from = transform()->position();
        for (const RewardMap& reward : rewards_) camp::GiveReward(reward, from);
    }
}

bool ExchangeOrderController::IsHidden() const { return depleted || GenericResourceBuildingController::IsHidden(); }

void ExchangeOrderController::UpdateLevelUnlock() {
    GenericResourceBuildingController::UpdateLevelUnlock();
    // Has to follow the base update, which may have shown the box again.
    if (depleted && OrderBox) SetShown(engine::Ref<engine::GameObject>(OrderBox->gameObject()), false);
}

STONECLAW_COMPONENT_BASE(ExchangeOrderController, GenericResourceBuildingController, FIELD(ActiveContainer),
                         FIELD(DepletedContainer));

} // namespace game
