#include "ui/hud/UpgradeNavBarButton.h"

#include "camp/upgrades/PlayerUpgradeTreeController.h"
#include "engine/scene/ComponentRegistry.h"
#include "screens/upgrades/UpgradePanelController.h"
#include "screens/upgrades/UpgradeTreePanel.h"
#include "world/stats/PlayerStatSingleton.h"

namespace game {

IGamePanelController* UpgradeNavBarButton::Screen() const { return UpgradePanelController::Instance(); }

bool UpgradeNavBarButton::IsNotifActive() const {
    if (!IsUnlocked()) return false;
    PlayerStatSingleton& stats = PlayerStatSingleton::Instance();
    for (PlayerStat stat : {PlayerStat::HarvestSpeed, PlayerStat::HarvestRadius, PlayerStat::MovementSpeed,
                            PlayerStat::AttackSpeed, PlayerStat::Damage, PlayerStat::Hp})
        if (stats.CanUpgradeStat(stat)) return true;
    return UpgradeTreePanel::IsNotificationActive(false);
}

void UpgradeNavBarButton::SubscribeAtStart() {
    SubscribeRefresh(PlayerStatSingleton::Instance().onStatUpgrade);
    SubscribeRefresh(PlayerUpgradeTreeController::Instance().onUpgrade);
    SubscribeInventoryRefresh();
}

void UpgradeNavBarButton::UnsubscribeAll() {
    if (PlayerStatSingleton::HasInstance()) UnsubscribeRefresh(PlayerStatSingleton::Instance().onStatUpgrade);
    if (PlayerUpgradeTreeController::HasInstance())
        UnsubscribeRefresh(PlayerUpgradeTreeController::Instance().onUpgrade);
    UnsubscribeInventoryRefresh();
}

STONECLAW_COMPONENT_BASE(UpgradeNavBarButton, NavBarFeatureButton);

} // namespace game
