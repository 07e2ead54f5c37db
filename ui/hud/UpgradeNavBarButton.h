#pragma once
// The bar's player upgrades button. Its dot tells that a stat upgrade is
// affordable in meat; it listens to stat upgrades and to meat coming and going
// from scene start, locked or not.
#include "ui/hud/NavBarFeatureButton.h"

namespace game {

class UpgradeNavBarButton : public engine::ComponentT<UpgradeNavBarButton, NavBarFeatureButton> {
public:
    int32_t UnlockLevel() const override { return ConfigLevel(&GameConfig::UnlockPlayerUpgradeAt); }
    /// The player upgrade screen.
    IGamePanelController* Screen() const override;
    /// Unlocked and some stat can be upgraded, or some tree node bought with meat.
    bool IsNotifActive() const override;

protected:
    void SubscribeAtStart() override;
    void UnsubscribeAll() override;
};

} // namespace game
