#include "ui/hud/UpgradeNavBarButton.h"

#include "engine/scene/ComponentRegistry.h"
#include "world/inventory/InventoryController.h"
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
    InventoryController& inventory = InventoryController::Instance();
    SubscribeRefresh(inventory.onItemAdded);
    SubscribeRefresh(inventory.onItemRemoved);
}

void UpgradeNavBarButton::UnsubscribeAll() {
    if (PlayerStatSingleton::HasInstance()) UnsubscribeRefresh(PlayerStatSingleton::Instance().onStatUpgrade);
    if (!InventoryController::HasInstance()) return;
    InventoryController& inventory = InventoryController::Instance();
    UnsubscribeRefresh(inventory.onItemAdded);
    UnsubscribeRefresh(inventory.onItemRemoved);
}

STONECLAW_COMPONENT_BASE(UpgradeNavBarButton, NavBarFeatureButton);

} // namespace game
