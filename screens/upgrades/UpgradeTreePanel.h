#pragma once
// The upgrade tree screen: connected nodes, each a permanent bonus of one
// stat bought level by level for meat or gems. A node opens once one of the
// nodes it hangs from is fully bought. The panel also answers whether some
// node can be bought now (the upgrade screen's and the navigation bar's dots).
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "core/data/CampRecords.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/panels/GamePanelController.h"

namespace game {

class UpgradeTreeComponent;

struct CampUpgradeRequirementLink {
    engine::Ref<UpgradeTreeComponent> Component;
    /// The line drawn between the two nodes, shown once the required node is full.
    engine::Ref<engine::GameObject> FilledLine;
};

class UpgradeTreeComponent : public engine::ComponentT<UpgradeTreeComponent> {
public:
    // ---- authored ----
    std::string Id;
    engine::Ref<engine::GameObject> LockedContainer, LockedHCContainer, UnlockableContainer, UnlockableHCContainer,
        UnlockedContainer, Notification;
    engine::Ref<engine::Button> UpgradeButton, LockedButton, LockedHCButton;
    engine::Ref<engine::Text> UnlockCostLabel, StatLabel, UpgradeLevelLabel;
    std::vector<CampUpgradeRequirementLink> RequirementNodes;

    const UpgradeTreeData* upgradeData = nullptr;

    void Init();
    void Refresh();
    void RefreshResources();
    /// No requirement, or one required node fully bought.
    bool IsUnlockable() const;
    bool IsMaxLevel() const;
    int32_t GetLevel() const;
    int32_t GetMeatCost() const;
    int32_t GetGemCost() const;
    /// The buy button: pays and buys one level; short of meat "No meat!", short of gems the store.
    void Upgrade();
    void ShowLockedWarning();
};

class UpgradeTreePanel : public GamePanelController<UpgradeTreePanel> {
public:
    engine::Ref<engine::Button> CloseButton;
    engine::Ref<engine::Text> MeatLabel, GemLabel;
    engine::Ref<engine::GameObject> LayoutContainer;
    std::vector<engine::Ref<UpgradeTreeComponent>> Components;

    int32_t lowestMeatCost = INT_MAX;
    int32_t lowestGemCost = INT_MAX;

    /// Some node can be bought now: held meat (or, with checkGems, gems) reaches the cheapest
    /// unlockable node; false below the tree's unlock level.
    static bool IsNotificationActive(bool checkGems);
    void RefreshLowestCost();
    void RefreshResources();
    void RefreshNodes();

protected:
    void InitPanel() override;
    void DisplayInternal() override;
    void CloseInternal() override;

private:
    void OnUpgrade(const std::string& id);
    void OnItemRemoved(const std::string& id, int32_t amount);
};

} // namespace game
