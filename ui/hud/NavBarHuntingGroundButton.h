#pragma once
// The bar's hunting grounds button: unlocked from the first level that unlocks
// a dinosaur (locked for good when the level sheet names none). Its dot lights
// on a level-up that unlocks a dinosaur and stays until the button is
// selected; the flag lives in memory only.
#include "ui/hud/NavBarFeatureButton.h"

namespace game {

class NavBarHuntingGroundButton : public engine::ComponentT<NavBarHuntingGroundButton, NavBarFeatureButton> {
public:
    /// The hunting grounds dot is pending.
    bool cacheNotifActive = false;

    /// The level of the first level row that names a dinosaur to unlock; without one, a
    /// level no player reaches.
    int32_t UnlockLevel() const override;
    /// The hunting grounds panel of the scene.
    IGamePanelController* Screen() const override;
    bool IsNotifActive() const override { return cacheNotifActive; }
    /// Clears the pending dot.
    void OnSelect(bool fromNavButton) override;
    /// Leaving the hunting grounds closes nothing by this button's code.
    void OnUnselect(bool fromNavButton) override { (void)fromNavButton; }
    /// "UI.Text.UnlockDinoToHunt".
    void ShowLockMessage() override;

protected:
    void SubscribeAtStart() override;
    void UnsubscribeAll() override;

private:
    void OnLevelUpNotif();
};

} // namespace game
