#pragma once
// The navigation bar at the HUD's foot: switches between the camp view and the
// feature screens. Exactly one type is selected at a time (the camp button
// stands for no feature screen); the selection is not saved, so each load of
// the scene starts at DefaultSelected.
#include <vector>

#include "core/MonoBehaviourSingleton.h"
#include "engine/object/Ref.h"
#include "ui/hud/NavBarButton.h"

namespace game {

class NavBarController : public MonoBehaviourSingleton<NavBarController> {
public:
    /// The bar's buttons, in a fixed order.
    std::vector<engine::Ref<NavBarButton>> NavBarButtons;
    NavBarButtonType DefaultSelected = NavBarButtonType::Camp;

    /// One pass in array order: every button of `type` is selected, every other one
    /// deselected (so a button before the old selection runs OnSelect before the old one's
    /// OnUnselect). Locks are not consulted.
    void SetSelection(NavBarButtonType type, bool fromNavButton);
    /// The first button of that type, or null.
    NavBarButton* GetButton(NavBarButtonType type) const;
    /// The type of the first selected button; Camp when none is.
    NavBarButtonType SelectedType() const;

protected:
    void AwakeSingleton() override;
};

} // namespace game
