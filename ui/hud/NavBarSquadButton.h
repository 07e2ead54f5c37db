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
    /// None yet: the squad panel comes with its own screen.
    IGamePanelController* Screen() const override { return nullptr; }
    bool IsNotifActive() const override;

protected:
    void SubscribeOnceUnlocked() override;
    void UnsubscribeAll() override;
};

} // namespace game
