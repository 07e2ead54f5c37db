/*
 * Draws one row per player stat and sells the next level of each, beside the power figure and a
 * level-gated button into the upgrade tree. The rows keep no copy of level, price or
 * affordability: each Refresh reads them again from the stat and tree singletons. While the panel
 * is displayed, stat, inventory and tree events call back into it and it redraws all its rows, so
 * a purchase in one row also updates what the others can afford. Subscribe joins those events on
 * display and leaves them on close or destruction.
 */
#include "screens/upgrades/UpgradePanelController.h"

#include "camp/upgrades/PlayerUpgradeTreeController.h"
#include "core/data/DataLoader.h"
#include "core/data/GameUtils.h"
#include "core/util/ConversionUtils.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "fx/audio/AudioController.h"
#include "platform/Platform.h"
#include "screens/store/StorePanelController.h"
#include "screens/upgrades/UpgradeTreePanel.h"
#include "world/inventory/InventoryController.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerLevelXPController.h"
#include "world/stats/PlayerStatController.h"
#include "world/stats/PlayerStatSingleton.h"

namespace game {

namespace {
// SetActive is called only when the state differs, so frequent refreshes leave objects already in
// the right state alone. An unassigned reference is skipped.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}
void SetLabel(const engine::Ref<engine::Text>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}
PlayerStatController* PlayerStats() {
    PlayerController* player = PlayerController::Instance();
    return player ? player->GetComponent<PlayerStatController>() : nullptr;
}
// Gives 0 while there is no player, or while the player has no stat controller.
int32_t PowerLevel() {
    PlayerStatController* stats = PlayerStats();
    return stats ? stats->PowerLevel : 0;
}
} // namespace

// ---- a stat row ----

void UpgradeStatLabel::Awake() {
    if (UpgradeButton) UpgradeButton->onClick.Add(this, &UpgradeStatLabel::OnUpgrade);
}

// Exactly one of the buy, cannot-afford and maximum containers ends up shown: at the maximum the
// third, whatever can says, and below it the first or second depending on can.
void UpgradeStatLabel::Refresh() {
    PlayerStatSingleton& stats = PlayerStatSingleton::Instance();
    const int32_t level = stats.GetStatLevel(PlayerStat);
    const bool max = stats.IsMaxLevel(PlayerStat);
    // Stat levels count from 0, so a stat never upgraded reads as level 1.
    SetLabel(LevelText, DataLoader::Instance().GetLocalized("UI.Level", MakeLocArgs(level + 1)));
    SetLabel(NameText, GameUtils::GetPlayerStatName(PlayerStat));
    const PlayerUpgrade* row = stats.GetCurrentUpgrade(PlayerStat);
    // The tree's bonus for the matching stat goes into the value text, so a tree upgrade has to
    // refresh these rows too.
    const float tree = PlayerUpgradeTreeController::Instance().GetStat(GameUtils::GetTreeStat(PlayerStat));
    SetLabel(ValueText, GameUtils::GetPlayerStatValueString(PlayerStat, row, tree, 0.0f));
    // Without a current upgrade row the price texts are emptied, so no earlier price stays
    // visible.
    for (const auto& cost : CostTexts) SetLabel(cost, row ? ConversionUtils::ToAA(row->cost, 2) : std::string());
    const bool can = stats.CanUpgradeStat(PlayerStat);
    Show(Notification, can);
    Show(UpgradeContainer, can && !max);
    Show(CantAffordContainer, !can && !max);
    Show(MaxContainer, max);
}

void UpgradeStatLabel::OnUpgrade() {
    // Read before the purchase, so it holds the power from before this upgrade.
    oldPowerLevel = PowerLevel();
    PlayerStatSingleton& stats = PlayerStatSingleton::Instance();
    if (stats.UpgradeStat(PlayerStat)) {
        PlayUpgradeAnimation();
        return;
    }
    // A refusal at the maximum ends here; any other refusal is treated as a lack of meat and leads
    // to the store.
    if (stats.IsMaxLevel(PlayerStat)) return;
    if (StorePanelController* store = StorePanelController::Instance())
        store->ScrollToCategory(StorePanelController::StoreCategory::MeatPack, false, -1);
}

void UpgradeStatLabel::PlayUpgradeAnimation() {
    AudioController::TryPlay2D("success", true);
    platform::Services::Haptics().Tap(platform::HapticStrength::Medium);
    if (Container) {
        engine::Transform& t = *Container->transform();
        // The row drops to 0.8 at once, then OutBack carries it slightly past 1.0 before it
        // settles there after 0.3 s.
        t.SetLocalScale(engine::Vector3::one() * 0.8f);
        engine::Tweens::Scale(t, 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
    }
}

// ---- the panel ----

void UpgradePanelController::InitPanel() {
    if (UpgradeTreeButton) UpgradeTreeButton->onClick.Add(this, &UpgradePanelController::OpenCampUpgrades);
}

void UpgradePanelController::Refresh() {
    if (!IsAlive()) return;
    for (const auto& row : UpgradeStatLabels) {
        if (row) row->Refresh();
    }
    RefreshUpgradeTreeNotification();
}

void UpgradePanelController::RefreshUpgradeTreeNotification() {
    // Passing true lets a node payable in gems light the dot as well as one payable in meat.
    Show(UpgradeTreeNotification, UpgradeTreePanel::IsNotificationActive(true));
}

void UpgradePanelController::RefreshPower() { SetLabel(PowerLabel, std::to_string(PowerLevel())); }

void UpgradePanelController::OpenCampUpgrades() {
    const int32_t unlockAt = GameConfig::Current().UnlockUpgradeTreeAt;
    // The player level counts from 0 while the message counts from 1: with unlockAt at 4, level 3
    // gets "Reach level 5!" and level 4 opens the tree.
    if (PlayerLevelXPController::Instance().level() >= unlockAt) {
        if (UpgradeTreePanel* tree = UpgradeTreePanel::Instance()) tree->Display();
        return;
    }
    Utils::DisplayOverlayFloatingText("Reach level " + std::to_string(unlockAt + 1) + "!", "floating_text_backing");
}

// The flag pairs one round of adds with one round of removes: a second display in a row adds
// nothing, and destruction after a close removes nothing. A handler added in the first branch
// needs its counterpart in the second.
void UpgradePanelController::Subscribe(bool on) {
    if (on == subscribed_) return;
    subscribed_ = on;
    PlayerStatSingleton& stats = PlayerStatSingleton::Instance();
    InventoryController& inventory = InventoryController::Instance();
    PlayerUpgradeTreeController& tree = PlayerUpgradeTreeController::Instance();
    PlayerStatController* power = PlayerStats();
    if (on) {
        stats.onStatUpgrade.Add(this, &UpgradePanelController::OnStat);
        inventory.onItemAdded.Add(this, &UpgradePanelController::OnItem);
        inventory.onItemRemoved.Add(this, &UpgradePanelController::OnItem);
        tree.onUpgrade.Add(this, &UpgradePanelController::OnTree);
        if (power) power->onStrengthLevelChange.Add(this, &UpgradePanelController::RefreshPower);
    } else {
        stats.onStatUpgrade.Remove(this, &UpgradePanelController::OnStat);
        inventory.onItemAdded.Remove(this, &UpgradePanelController::OnItem);
        inventory.onItemRemoved.Remove(this, &UpgradePanelController::OnItem);
        tree.onUpgrade.Remove(this, &UpgradePanelController::OnTree);
        if (power) power->onStrengthLevelChange.Remove(this, &UpgradePanelController::RefreshPower);
    }
}

void UpgradePanelController::DisplayInternal() {
    // No events arrive while the panel is closed, so everything is redrawn from current values as
    // it opens.
    Refresh();
    RefreshPower();
    Subscribe(true);
    const int32_t unlockAt = GameConfig::Current().UnlockUpgradeTreeAt;
    const bool locked = PlayerLevelXPController::Instance().level() < unlockAt;
    Show(UpgradeTreeLockedContainer, locked);
    Show(UpgradeTreeActiveContainer, !locked);
    if (locked) SetLabel(UpgradeTreeUnlockLevel, std::to_string(unlockAt + 1));
}

void UpgradePanelController::CloseInternal() { Subscribe(false); }

void UpgradePanelController::OnDestroy() {
    // Subscribe takes references to all three singletons even when removing, so it runs here only
    // while all of them still exist; during teardown one may already be gone.
    if (subscribed_ && PlayerStatSingleton::HasInstance() && InventoryController::HasInstance() &&
        PlayerUpgradeTreeController::HasInstance())
        Subscribe(false);
    GamePanelController<UpgradePanelController>::OnDestroy();
}

STONECLAW_COMPONENT(UpgradeStatLabel, FIELD(PlayerStat), FIELD(LevelText), FIELD(ValueText), FIELD(NameText),
                    FIELD(CostTexts), FIELD(UpgradeButton), FIELD(Container), FIELD(Notification),
                    FIELD(UpgradeContainer), FIELD(MaxContainer), FIELD(CantAffordContainer));

// The first four fields are not declared in this class but come from the panel base.
STONECLAW_COMPONENT(UpgradePanelController, FIELD(PanelHideBanner), FIELD(AnimationTime), FIELD(DisplayDelayTime),
                    FIELD(Container), FIELD(UpgradeTreeButton), FIELD(PowerLabel), FIELD(UpgradeTreeUnlockLevel),
                    FIELD(UpgradeTreeNotification), FIELD(UpgradeTreeLockedContainer),
                    FIELD(UpgradeTreeActiveContainer), FIELD(UpgradeStatLabels));

} // namespace game
