/*
 * Runs an order that renews itself: loading builds the order of the current level, and completing
 * it pays that level's rewards, moves the level on and builds the next order. SettleLevel brings
 * level, save and CurrentBuildingUpgradeData back into agreement, so ResetOrder must come after
 * it. Completion also stamps the day, which CheckDailyReset compares at load and on every resume
 * from pause.
 */
#include "camp/buildings/CyclingOrderBuildingController.h"

#include "camp/buildings/BuildingRewards.h"
#include "camp/orders/OrderBox.h"
#include "camp/tasks/TaskController.h"
#include "core/data/DataLoader.h"
#include "core/save/Database.h"
#include "core/scene/SceneAttachment.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Clock.h"
#include "screens/rewards/RewardPanelController.h"

namespace game {

namespace {
// The position counts only in the fallback without a panel; dooberRewards and the payload reach
// only the panel.
void PayThroughPanel(const std::vector<RewardMap>& rewards, bool dooberRewards, RewardPayload payload,
                     const engine::Vector3& from) {
    if (RewardPanelController* panel = RewardPanelController::Instance()) {
        panel->Reward(rewards, true, nullptr, 0.0f, dooberRewards, "default", std::move(payload));
        return;
    }
    // Without the panel (a scene that has none) the rewards are still granted.
    for (const RewardMap& reward : rewards) camp::GiveReward(reward, from);
}
} // namespace

void CyclingOrderBuildingController::ResetOrder() {
    if (CurrentBuildingUpgradeData == nullptr) return;
    const std::vector<Order> lines = CurrentBuildingUpgradeData->CopyOrders();
    // The first line sets the shared amount and the whole list goes along too, since
    // SetGenericResourceAmount drops exchangeable lines. A first line of 50 for an exchangeable
    // item and a second of 20 for another kind give every exchangeable resource a target of 50,
    // plus the line of 20.
    SetGenericResourceAmount(lines.empty() ? 0 : lines.front().targetAmount, &lines);
}

void CyclingOrderBuildingController::SettleLevel() {
    const DataLoader& data = DataLoader::Instance();
    // With rows 0 to 2, level 3 becomes 0 under ResetIfMaxLevel and 2 otherwise. It steps back a
    // single row, so level must not be more than one past the last.
    if (data.GetBuildingUpgradeData(Id, level, false) == nullptr) level = ResetIfMaxLevel ? 0 : level - 1;
    if (level < 0) level = 0;
    // If this stayed set, CompleteUpgradeInternal would neither advance the level nor stamp the
    // day.
    isMaxLevel = false;
    if (HasSavedId()) Database::Instance().SetData(LevelKey(), level, true);
    CurrentBuildingUpgradeData = data.GetBuildingUpgradeData(Id, level, true);
}

void CyclingOrderBuildingController::CheckDailyReset() {
    if (!HasSavedId()) return;
    const int32_t day = Database::Instance().GetData(DailyResetKey(), int32_t{-1});
    // A stored -1 means no completion has been stamped yet. The days are compared for inequality,
    // not order, so a stamp of 31 read on the 1st also counts as another day.
    if (day == -1 || day == engine::Clock::Now().Day()) return;
    // The stored day stays until the next completion, so every later check would start the
    // order over: one already back at level 0 keeps what was delivered.
    if (CurrentBuildingUpgradeData != nullptr && level == 0) return;
    level = 0;
    isMaxLevel = false;
    Database::Instance().SetData(LevelKey(), level, true);
    CurrentBuildingUpgradeData = DataLoader::Instance().GetBuildingUpgradeData(Id, 0, true);
    wasUnlocked = true;
    ResetOrder();
    if (OrderBox) OrderBox->Refresh();
}

void CyclingOrderBuildingController::OnPauseCallback(bool pause) {
    if (!pause) CheckDailyReset();
}

void CyclingOrderBuildingController::LoadSavedData() {
    if (ResetDaily) {
        // Goes before the base load, so that a reset level is already in the save when the saved
        // data is read.
        CheckDailyReset();
        // Loading can happen more than once; the flag keeps the pause callback registered a single
        // time.
        if (!listensPause_) {
            SceneAttachment::ListenPause(this, &CyclingOrderBuildingController::OnPauseCallback);
            listensPause_ = true;
        }
    }
    BuildingController::LoadSavedData();
    if (isMaxLevel) SettleLevel();
    if (CurrentBuildingUpgradeData == nullptr) return;
    ResetOrder();
    const BuildingUpgradeData& row = *CurrentBuildingUpgradeData;
    InitOrder(CachedCurrentOrder, OrderUnlockLevelOf(row), level, OrderName.empty() ? row.name : OrderName);
}

void CyclingOrderBuildingController::OnDestroy() {
    if (listensPause_ && SceneAttachment::HasInstance())
        SceneAttachment::RemovePause(this, &CyclingOrderBuildingController::OnPauseCallback);
    listensPause_ = false;
    BuildingController::OnDestroy();
}

void CyclingOrderBuildingController::UpgradeAnimation(bool) { CompleteUpgradeInternal(); }

void CyclingOrderBuildingController::CompleteUpgradeInternal() {
    if (!IsAlive() || CurrentBuildingUpgradeData == nullptr) return;
    SetIsUpgradeOngoing(false);
    const std::vector<RewardMap> rewards = CurrentBuildingUpgradeData->rewards;
    RewardPayload payload;
    payload.replace_max_gacha = "bone_1";
    // Paid before the level moves, because SettleLevel switches to another row and the rewards
    // belong to the one just completed.
    PayThroughPanel(rewards, true, payload, OrderBox ? OrderBox->transform()->position() : transform()->position());

    if (!isMaxLevel) {
        ++level;
        SettleLevel();
        if (HasSavedId()) Database::Instance().SetData(DailyResetKey(), engine::Clock::Now().Day(), true);
    }
    ResetOrder();
    RefreshBox(true);
    UpdateLevelRenders();
    TaskController::Instance().Track(TaskType::Altar, 1, std::nullopt);
    // Listeners come last, so they see the new level with its fresh order.
    onUpgrade.Invoke(*this);
    staticOnUpgrade->Invoke(*this);
}

STONECLAW_COMPONENT_BASE(CyclingOrderBuildingController, GenericResourceBuildingController, FIELD(ResetIfMaxLevel),
                         FIELD(ResetDaily));

} // namespace game
