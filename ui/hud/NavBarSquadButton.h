#pragma once
// The bar's squad button. Its dot tells that an unlocked squad slot is empty
// while a grown dinosaur is free (neither ridden nor in the squad); once
// unlocked it refreshes on squad changes, dinosaurs reaching their last stage
// and level-ups (which unlock more slots).
#include "ui/hud/NavBarFeatureButton.h"

namespace game {

class NavBarSquadButton : public engine::ComponentT<NavBarSquadButton, NavBarFeatureButton> {
public:
    /// The unlock level of the first squad slot.
    int32_t UnlockLevel() const override;
    /// The squad panel.
    IGamePanelController* Screen() const override;
    bool IsNotifActive() const override;

protected:
    /// Leaving the tab closes the slot's dinosaur list too.
    void OnUnselect(bool fromNavButton) override;
    void SubscribeOnceUnlocked() override;
    void UnsubscribeAll() override;
};

} // namespace game
