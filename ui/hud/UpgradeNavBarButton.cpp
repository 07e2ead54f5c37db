#include "ui/hud/UpgradeNavBarButton.h"

#include "engine/scene/ComponentRegistry.h"
#include "world/stats/PlayerStatSingleton.h"

namespace game {

bool UpgradeNavBarButton::IsNotifActive() const {
    if (!IsUnlocked()) return false;
    PlayerStatSingleton& stats = PlayerStatSingleton::Instance();
    for (PlayerStat stat : {PlayerStat::HarvestSpeed, PlayerStat::HarvestRadius, PlayerStat::MovementSpeed,
                            PlayerStat::AttackSpeed, PlayerStat::Damage, PlayerStat::Hp})
        if (stats.CanUpgradeStat(stat)) return true;
    return false;
}

void UpgradeNavBarButton::SubscribeAtStart() {
    SubscribeRefresh(PlayerStatSingleton::Instance().onStatUpgrade);
    SubscribeInventoryRefresh();
}

void UpgradeNavBarButton::UnsubscribeAll() {
    if (PlayerStatSingleton::HasInstance()) UnsubscribeRefresh(PlayerStatSingleton::Instance().onStatUpgrade);
    UnsubscribeInventoryRefresh();
}

STONECLAW_COMPONENT_BASE(UpgradeNavBarButton, NavBarFeatureButton);

} // namespace game
