#pragma once
// The bar's store button: opens and closes the store panel. Its dot tells that
// the keys of a pack are held, or that the VIP daily pack waits to be
// collected. It is the one button whose icon flies to the screen centre on the
// level-up that unlocks it.
#include "ui/hud/NavBarFeatureButton.h"

namespace game {

class NavBarStoreButton : public engine::ComponentT<NavBarStoreButton, NavBarFeatureButton> {
public:
    int32_t UnlockLevel() const override { return ConfigLevel(&GameConfig::UnlockStoreAtLevel); }
    /// The scene's store panel.
    IGamePanelController* Screen() const override;
    bool IsNotifActive() const override;

protected:
    void SubscribeAtStart() override;
    void UnsubscribeAll() override;
    void OnUnlockedByLevelUp() override { UnlockAnimation(nullptr); }
};

} // namespace game
