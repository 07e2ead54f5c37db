/*
 * Runs the upgrade tree: each node looks up its data row by Id, derives its state from the saved
 * level and the nodes it requires, and handles its own purchase. The panel initialises the nodes,
 * redraws them after an upgrade and caches the cheapest meat and gem prices among nodes that can
 * still be bought. Other screens ask IsNotificationActive, which compares those cached prices with
 * the inventory instead of walking the tree. The cache must therefore be rebuilt whenever a node
 * gains a level, since that can fill it and open others.
 */
#include "screens/upgrades/UpgradeTreePanel.h"

#include <algorithm>
#include <cfloat>

#include "camp/upgrades/PlayerUpgradeTreeController.h"
#include "core/data/DataLoader.h"
#include "core/data/GameUtils.h"
#include "core/save/Database.h"
#include "core/util/ConversionUtils.h"
#include "economy/analytics/AnalyticsManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Debug.h"
#include "engine/tween/TransformTweens.h"
#include "platform/Platform.h"
#include "screens/store/StorePanelController.h"
#include "screens/upgrades/UpgradePanelController.h"
#include "world/inventory/InventoryController.h"
#include "world/player/PlayerLevelXPController.h"

namespace game {

namespace {
// These ids are compared with a node's CostItem and also used as inventory keys, so they must
// match the ids in the data.
constexpr const char* kGems = "hc_item";
constexpr const char* kMeat = "meat";

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}
void SetLabel(const engine::Ref<engine::Text>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}
int32_t TreeUnlockLevel() { return GameConfig::Current().UnlockUpgradeTreeAt; }
} // namespace

// ---- a node ----

void UpgradeTreeComponent::Init() {
    // Without a data row the node stays inert: no button is wired, and Refresh, RefreshResources
    // and Upgrade return at once.
    upgradeData = DataLoader::Instance().GetUpgradeTreeData(Id);
    if (upgradeData == nullptr) {
        engine::Debug::LogWarning("UpgradeTreeComponent " + gameObject()->name() + ": no tree row \"" + Id + "\"");
        return;
    }
    // The price can be written once here because each level of a node costs the same CostAmount.
    SetLabel(UnlockCostLabel, ConversionUtils::ToAA(upgradeData->CostAmount, 2));
    if (UpgradeLevelLabel) UpgradeLevelLabel->gameObject()->SetActive(upgradeData->Levels > 1);
    if (UpgradeButton) UpgradeButton->onClick.Add(this, &UpgradeTreeComponent::Upgrade);
    if (LockedButton) LockedButton->onClick.Add(this, &UpgradeTreeComponent::ShowLockedWarning);
    if (LockedHCButton) LockedHCButton->onClick.Add(this, &UpgradeTreeComponent::ShowLockedWarning);
    // The cost item is fixed by the data row, so the gem variants are chosen once and Refresh
    // leaves them alone.
    const bool gems = upgradeData->CostItem == kGems;
    Show(LockedHCContainer, gems);
    Show(UnlockableHCContainer, gems);
}

int32_t UpgradeTreeComponent::GetLevel() const {
    // The level is read from the save on each call, with 0 for a node never bought, so the
    // component holds no copy that could go stale.
    return Database::Instance().GetData(PlayerUpgradeTreeController::LevelKey(Id), int32_t{0});
}

// A node without a data row counts as full. That keeps it out of the lowest-price search and lets
// the nodes that require it open.
bool UpgradeTreeComponent::IsMaxLevel() const { return upgradeData == nullptr || GetLevel() >= upgradeData->Levels; }

bool UpgradeTreeComponent::IsUnlockable() const {
    if (RequirementNodes.empty()) return true;
    // One full requirement is enough, even if the others are untouched. A link without a component
    // never counts, so a node whose links are all empty stays locked.
    return std::any_of(RequirementNodes.begin(), RequirementNodes.end(), [](const CampUpgradeRequirementLink& link) {
        return link.Component && link.Component->IsMaxLevel();
    });
}

// INT_MAX means "not sold for meat". RefreshLowestCost can then pass both prices of a node to
// std::min, and the one that does not apply changes nothing.
int32_t UpgradeTreeComponent::GetMeatCost() const {
    return upgradeData && upgradeData->CostItem == kMeat ? upgradeData->CostAmount : INT_MAX;
}

int32_t UpgradeTreeComponent::GetGemCost() const {
    return upgradeData && upgradeData->CostItem == kGems ? upgradeData->CostAmount : INT_MAX;
}

void UpgradeTreeComponent::RefreshResources() {
    if (upgradeData == nullptr) return;
    Show(Notification, IsUnlockable() &&
                           InventoryController::Instance().HasAmount(upgradeData->CostItem, upgradeData->CostAmount));
}

void UpgradeTreeComponent::Refresh() {
    if (upgradeData == nullptr) return;
    const bool u = IsUnlockable();
    const bool m = IsMaxLevel();
    // Exactly one of these three is shown. Full wins over locked, so a bought-out node keeps its
    // unlocked look whatever its requirements say.
    Show(LockedContainer, !u && !m);
    Show(UnlockableContainer, u && !m);
    Show(UnlockedContainer, m);
    RefreshResources();
    const int32_t level = GetLevel();
    // Levels 0 and 1 both give a factor of 1, so an unbought node previews its first step. Level 3
    // gives 3, the total of three equal steps.
    const float k = level < 2 ? 1.0f : static_cast<float>(level);
    SetLabel(StatLabel, GameUtils::GetTreeStatValueString(upgradeData->Stat, upgradeData->Value * k, "+{0}"));
    SetLabel(UpgradeLevelLabel, engine::Format("{0} / {1}", level, upgradeData->Levels));
    // Each line follows its own required node: with two requirements and one full, the node is
    // open but only that one line is filled.
    for (const CampUpgradeRequirementLink& link : RequirementNodes) {
        if (link.FilledLine) Show(link.FilledLine, link.Component && link.Component->IsMaxLevel());
    }
}

void UpgradeTreeComponent::Upgrade() {
    if (upgradeData == nullptr || IsMaxLevel()) return;
    const UpgradeTreeData& node = *upgradeData;
    InventoryController& inventory = InventoryController::Instance();
    if (!inventory.HasAmount(node.CostItem, node.CostAmount)) {
        // Any cost item other than gems gets the meat message. For gems the tree closes before the
        // store scrolls to its gem packs.
        if (node.CostItem != kGems) {
            Utils::DisplayOverlayFloatingText("No meat!", "floating_text_backing");
        } else {
            if (UpgradeTreePanel* panel = UpgradeTreePanel::Instance()) panel->Close();
            if (StorePanelController* store = StorePanelController::Instance())
                store->ScrollToCategory(StorePanelController::StoreCategory::GemPack, false, -1);
        }
        return;
    }
    // Payment comes first, so handlers of the upgrade event already see the reduced inventory when
    // they redraw nodes and compare prices.
    inventory.RemoveItems(node.CostItem, node.CostAmount);
    if (node.CostItem == kGems) {
        if (auto analytics = AnalyticsManager::Asset()) analytics->SendHCSpent("UpgradeTree", node.CostAmount);
    }
    PlayerUpgradeTreeController::Instance().Upgrade(Id);
    engine::Transform& t = *transform();
    // The second tween waits 0.1 s, exactly the length of the first, so the two do not fight over
    // the scale; the whole pulse takes 0.25 s.
    engine::Tweens::Scale(t, 1.1f, 0.1f);
    engine::Tweens::Scale(t, 1.0f, 0.15f).SetDelay(0.1f);
    platform::Services::Haptics().Tap(platform::HapticStrength::Medium);
    // This text names the gain of the single level just bought, while StatLabel shows the sum over
    // the levels.
    Utils::DisplayOverlayFloatingText(GameUtils::GetTreeStatValueString(node.Stat, node.Value, "+{0}") + " " +
                                          std::string(node.GetStatName()),
                                      "floating_text_backing");
    Refresh();
}

void UpgradeTreeComponent::ShowLockedWarning() {
    Utils::DisplayOverlayFloatingText("Locked", "floating_text_backing");
}

// ---- the panel ----

void UpgradeTreePanel::InitPanel() {
    if (CloseButton) CloseButton->onClick.Add(this, [this] { Close(); });
    for (const auto& node : Components) {
        if (node) node->Init();
    }
    // Has to follow the Init loop: before it, no node has its data row, all of them count as full
    // and both prices would stay INT_MAX.
    RefreshLowestCost();
}

// Takes the minimum per currency over nodes that are open and not full. Open nodes at 300 meat,
// 120 meat and 50 gems give 120 and 50; a currency with no such node stays at INT_MAX.
void UpgradeTreePanel::RefreshLowestCost() {
    lowestMeatCost = INT_MAX;
    lowestGemCost = INT_MAX;
    for (const auto& node : Components) {
        if (!node || !node->IsUnlockable() || node->IsMaxLevel()) continue;
        lowestMeatCost = std::min(lowestMeatCost, node->GetMeatCost());
        lowestGemCost = std::min(lowestGemCost, node->GetGemCost());
    }
}

bool UpgradeTreePanel::IsNotificationActive(bool checkGems) {
    if (PlayerLevelXPController::Instance().level() < TreeUnlockLevel()) return false;
    // The prices live on the panel instance, so without one the answer is false.
    UpgradeTreePanel* panel = Instance();
    if (panel == nullptr) return false;
    InventoryController& inventory = InventoryController::Instance();
    // INT_MAX marks a currency with nothing to buy and is ruled out before the inventory is asked.
    // With a lowest price of 120 meat, holding 119 fails and 120 passes.
    if (panel->lowestMeatCost != INT_MAX && inventory.HasAmount(kMeat, panel->lowestMeatCost)) return true;
    return checkGems && panel->lowestGemCost != INT_MAX && inventory.HasAmount(kGems, panel->lowestGemCost);
}

void UpgradeTreePanel::RefreshResources() {
    InventoryController& inventory = InventoryController::Instance();
    SetLabel(MeatLabel, ConversionUtils::ToAA(inventory.GetAmount(kMeat), 2));
    SetLabel(GemLabel, ConversionUtils::ToAA(inventory.GetAmount(kGems), 2));
}

void UpgradeTreePanel::RefreshNodes() {
    for (const auto& node : Components) {
        if (node) node->Refresh();
    }
}

void UpgradeTreePanel::DisplayInternal() {
    RefreshResources();
    // Both handlers are added per display and removed in CloseInternal; the two methods have to
    // stay matched.
    InventoryController::Instance().onItemRemoved.Add(this, &UpgradeTreePanel::OnItemRemoved);
    PlayerUpgradeTreeController::Instance().onUpgrade.Add(this, &UpgradeTreePanel::OnUpgrade);
    RefreshNodes();
}

void UpgradeTreePanel::CloseInternal() {
    InventoryController::Instance().onItemRemoved.Remove(this, &UpgradeTreePanel::OnItemRemoved);
    PlayerUpgradeTreeController::Instance().onUpgrade.Remove(this, &UpgradeTreePanel::OnUpgrade);
    // Purchases made here can change both the holdings and the lowest prices, so the upgrade
    // screen's dot is worked out again on the way out.
    if (UpgradePanelController* upgrades = UpgradePanelController::Instance())
        upgrades->RefreshUpgradeTreeNotification();
}

void UpgradeTreePanel::OnItemRemoved(const std::string&, int32_t) { RefreshResources(); }

void UpgradeTreePanel::OnUpgrade(const std::string&) {
    // All nodes are redrawn, not just the one named by the event, because filling one can unlock
    // its dependants and fill the lines leading to them.
    RefreshNodes();
    RefreshLowestCost();
}

STONECLAW_RECORD(CampUpgradeRequirementLink, FIELD(Component), FIELD(FilledLine));

// upgradeData is absent from this list because Init fills it from Id.
STONECLAW_COMPONENT(UpgradeTreeComponent, FIELD(Id), FIELD(LockedContainer), FIELD(LockedHCContainer),
                    FIELD(UnlockableContainer), FIELD(UnlockableHCContainer), FIELD(UnlockedContainer),
                    FIELD(Notification), FIELD(UpgradeButton), FIELD(LockedButton), FIELD(LockedHCButton),
                    FIELD(UnlockCostLabel), FIELD(StatLabel), FIELD(UpgradeLevelLabel), FIELD(RequirementNodes));

// The two lowest prices are left out, as RefreshLowestCost computes them at run time.
STONECLAW_COMPONENT(UpgradeTreePanel, FIELD(PanelHideBanner), FIELD(AnimationTime), FIELD(DisplayDelayTime),
                    FIELD(Container), FIELD(CloseButton), FIELD(MeatLabel), FIELD(GemLabel), FIELD(LayoutContainer),
                    FIELD(Components));

} // namespace game
