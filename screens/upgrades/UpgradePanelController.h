#pragma once
// The player upgrade screen: six stats bought with meat, each row with its
// level, value, price and look (buy, cannot afford, maximum); the player's
// power; the entry to the upgrade tree, which opens at a higher level.
#include <cstdint>
#include <vector>

#include "core/data/GameEnums.h"
#include "engine/object/GameObject.h"
#include "engine/scene/EnumNames.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/panels/GamePanelController.h"

namespace game {

/// The authored stat of a row, by its name.
STONECLAW_ENUM(PlayerStat, HarvestRadius, HarvestSpeed, MovementSpeed, AttackSpeed, Damage, Hp);

class UpgradeStatLabel : public engine::ComponentT<UpgradeStatLabel> {
public:
    // ---- authored ----
    game::PlayerStat PlayerStat = game::PlayerStat::HarvestRadius;
    engine::Ref<engine::Text> LevelText, ValueText, NameText;
    std::vector<engine::Ref<engine::Text>> CostTexts;
    engine::Ref<engine::Button> UpgradeButton;
    engine::Ref<engine::GameObject> Container, Notification, UpgradeContainer, MaxContainer, CantAffordContainer;

    int32_t oldPowerLevel = 0;

    void Refresh();
    /// The buy button: buys the next level, or opens the store at the meat packs when short.
    void OnUpgrade();
    void PlayUpgradeAnimation();

protected:
    void Awake() override;
};

class UpgradePanelController : public GamePanelController<UpgradePanelController> {
public:
    // ---- authored ----
    engine::Ref<engine::Button> UpgradeTreeButton;
    engine::Ref<engine::Text> PowerLabel, UpgradeTreeUnlockLevel;
    engine::Ref<engine::GameObject> UpgradeTreeNotification, UpgradeTreeLockedContainer, UpgradeTreeActiveContainer;
    std::vector<engine::Ref<UpgradeStatLabel>> UpgradeStatLabels;

    void Refresh();
    void RefreshPower();
    /// The tree button: the tree from its level, else "Reach level N!".
    void OpenCampUpgrades();
    void RefreshUpgradeTreeNotification();

protected:
    void InitPanel() override;
    void DisplayInternal() override;
    void CloseInternal() override;
    void OnDestroy() override;

private:
    void Subscribe(bool on);
    void OnStat(PlayerStat) { Refresh(); }
    void OnItem(const std::string&, int32_t) { Refresh(); }
    void OnTree(const std::string&) { Refresh(); }
    bool subscribed_ = false;
};

} // namespace game
