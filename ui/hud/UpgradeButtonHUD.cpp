#include "ui/hud/UpgradeButtonHUD.h"

#include "core/config/GameConfig.h"
#include "engine/scene/ComponentRegistry.h"
#include "screens/upgrades/UpgradePanelController.h"
#include "world/inventory/InventoryController.h"
#include "world/player/PlayerLevelXPController.h"
#include "world/stats/PlayerStatSingleton.h"

namespace game {

bool UpgradeButtonHUD::IsUnlocked() {
    return PlayerLevelXPController::Instance().level() >= GameConfig::Current().UnlockPlayerUpgradeAt;
}

void UpgradeButtonHUD::Awake() {
    if (Button) Button->onClick.Add(this, &UpgradeButtonHUD::OnPress);
    if (!IsUnlocked()) {
        if (Button) Button->gameObject()->SetActive(false);
        if (Notif) Notif->SetActive(false);
        PlayerLevelXPController::Instance().onLevelUp.Add(this, &UpgradeButtonHUD::OnLevelUp);
        levelUpSubscribed_ = true;
    } else {
        if (Button) Button->gameObject()->SetActive(true);
        RefreshNotif();
    }
    PlayerStatSingleton::Instance().onStatUpgrade.Add(this, &UpgradeButtonHUD::OnStat);
    InventoryController::Instance().onItemAdded.Add(this, &UpgradeButtonHUD::OnItem);
    InventoryController::Instance().onItemRemoved.Add(this, &UpgradeButtonHUD::OnItem);
    subscribed_ = true;
}

void UpgradeButtonHUD::OnDestroy() {
    if (levelUpSubscribed_ && PlayerLevelXPController::HasInstance())
        PlayerLevelXPController::Instance().onLevelUp.Remove(this, &UpgradeButtonHUD::OnLevelUp);
    if (subscribed_) {
        if (PlayerStatSingleton::HasInstance())
            PlayerStatSingleton::Instance().onStatUpgrade.Remove(this, &UpgradeButtonHUD::OnStat);
        if (InventoryController::HasInstance()) {
            InventoryController::Instance().onItemAdded.Remove(this, &UpgradeButtonHUD::OnItem);
            InventoryController::Instance().onItemRemoved.Remove(this, &UpgradeButtonHUD::OnItem);
        }
    }
}

void UpgradeButtonHUD::OnLevelUp() {
    if (!IsUnlocked()) return;
    if (Button) Button->gameObject()->SetActive(true);
    PlayerLevelXPController::Instance().onLevelUp.Remove(this, &UpgradeButtonHUD::OnLevelUp);
    levelUpSubscribed_ = false;
    RefreshNotif();
}

void UpgradeButtonHUD::RefreshNotif() {
    if (!IsUnlocked() || !Notif) return;
    PlayerStatSingleton& stats = PlayerStatSingleton::Instance();
    bool any = false;
    for (PlayerStat stat : {PlayerStat::HarvestSpeed, PlayerStat::HarvestRadius, PlayerStat::MovementSpeed,
                            PlayerStat::AttackSpeed, PlayerStat::Damage, PlayerStat::Hp})
        any = any || stats.CanUpgradeStat(stat);
    if (Notif->activeSelf() != any) Notif->SetActive(any);
}

void UpgradeButtonHUD::OnPress() {
    if (UpgradePanelController* panel = UpgradePanelController::Instance()) panel->Display();
}

STONECLAW_COMPONENT(UpgradeButtonHUD, FIELD(Button), FIELD(Notif));

} // namespace game
