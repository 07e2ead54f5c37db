#pragma once
// A grown dinosaur's upgrade tree: the nodes (one upgrade each), the tree that
// unlocks them (eggs for a stat bonus and one "bone_1"), and the panel hosting
// a fresh copy of the kind's tree for each display.
#include <functional>
#include <string>
#include <vector>

#include "core/data/DinoRecords.h"
#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/dinos/DinoStats.h"
#include "ui/panels/GamePanelController.h"

namespace game {

class DinoDataInstance;

class DinoUpgradeComponent : public engine::ComponentT<DinoUpgradeComponent> {
public:
    engine::Ref<game::DinoStatLabel> DinoStatLabel;
    engine::Ref<engine::Button> UpgradeButton;
    engine::Ref<engine::Image> EggIcon;
    engine::Ref<engine::Text> UnlockCostLabel;
    engine::Ref<engine::GameObject> LockedContainer;
    engine::Ref<engine::GameObject> UnlockableContainer;
    engine::Ref<engine::GameObject> UnlockedContainer;
    engine::Ref<engine::GameObject> Notification;
    engine::Ref<engine::GameObject> Rays;
    /// The nodes leading here; one unlocked requirement opens the node.
    std::vector<engine::Ref<DinoUpgradeComponent>> RequirementNodes;
    /// Parallel to RequirementNodes: the line from requirement j to this node.
    std::vector<engine::Ref<engine::GameObject>> RequirementLinesUnfilled;
    std::vector<engine::Ref<engine::GameObject>> RequirementLinesFilled;
    int UpgradeIndex = 0;

    /// The unlock request to the tree (index); true when it went through.
    std::function<bool(int)> onUpgrade;

    void Setup(const DinoData& data, int index, std::function<bool(int)> upgradeCallback);
    void Refresh();
    void RefreshNotif();
    /// The node's button: "No Egg!" when short; acts only on an unlockable node and
    /// plays its feedback only when the unlock succeeded.
    void Upgrade();

    bool IsUnlocked() const;
    /// Not unlocked, and without requirements or with one of them unlocked.
    bool IsUnlockable() const;
    const DinoData* dinoData() const { return dinoData_; }

protected:
    void OnDestroy() override { Unsubscribe(); }

private:
    void Unsubscribe();
    const DinoUpgradeData* UpgradeData() const;

    const DinoData* dinoData_ = nullptr;
    DinoDataInstance* dinoInstance_ = nullptr;
};

class DinoUpgradeLayout : public engine::ComponentT<DinoUpgradeLayout> {
public:
    /// Node i stands for upgrade i.
    std::vector<engine::Ref<DinoUpgradeComponent>> Components;

    void Setup(const DinoData& data);
    /// Unlocks upgrade `index` through the inventory; on success a "bone_1", the stat's
    /// bounce on the open panel and one UpgradeDino task step.
    bool Upgrade(int index);
    /// How far above the lowest node the lowest unlockable one sits (FLT_MAX - lowest without one).
    float GetOffsetOfFirstUnlockableUpgrade() const;
    const DinoData* dinoData() const { return dinoData_; }

private:
    int Count() const;
    const DinoData* dinoData_ = nullptr;
};

class DinoUpgradePanelController : public GamePanelController<DinoUpgradePanelController> {
public:
    engine::Ref<engine::GameObject> LayoutContainer;
    engine::Ref<engine::Image> EggIcon;
    engine::Ref<engine::Image> RarityBacking;
    engine::Ref<engine::Text> StacksLabel;
    engine::Ref<engine::Button> CloseButton;
    engine::Ref<game::DinoStatLayout> DinoStatLayout;
    engine::Ref<engine::GameObject> EggCountContainer;
    std::string TutorialDialog;

    /// Opens the panel for an owned dinosaur; nothing for a kind not owned.
    void Display(const std::string& dinoId);
    using GamePanelController<DinoUpgradePanelController>::Display;
    /// Animates the stat row an upgrade raised by `amount`, counting up to its new value.
    void BounceStat(PlayerStat stat, float amount);
    void RefreshStacksAndStats();
    void RefreshStats();
    void ResetScroll();
    void DestroyLayout();
    DinoUpgradeLayout* layoutInstance() const { return layoutInstance_.Get(); }

protected:
    void InitPanel() override;
    void DisplayInternal() override;
    void CloseInternal() override;
    void OnDestroy() override;

private:
    void Unsubscribe();
    const DinoData* dinoData_ = nullptr;
    DinoDataInstance* dinoInstance_ = nullptr;
    engine::Ref<DinoUpgradeLayout> layoutInstance_;
};

} // namespace game
