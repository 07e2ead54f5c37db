#pragma once
// The bar's dinosaur list button. Its dot tells that some owned dinosaur is
// new, has finished growing, can pay for its next growth, or can spend stacks
// on an upgrade. A growth that ends on its timer raises no event, so the
// button watches for it every frame while the camp is on screen.
#include "ui/hud/NavBarFeatureButton.h"

namespace game {

class NavBarDinoListButton : public engine::ComponentT<NavBarDinoListButton, NavBarFeatureButton> {
public:
    int32_t UnlockLevel() const override { return ConfigLevel(&GameConfig::UnlockDinoManagementAt); }
    /// The dinosaur list.
    IGamePanelController* Screen() const override;
    bool IsNotifActive() const override;
    /// Shows the list, clears every new mark and refreshes the dot.
    void OnSelect(bool fromNavButton) override;
    /// Closes the list and a dinosaur panel opened from it.
    void OnUnselect(bool fromNavButton) override;

protected:
    void Update() override;
    void SubscribeOnceUnlocked() override;
    void UnsubscribeAll() override;
};

} // namespace game
