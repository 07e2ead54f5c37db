/*
 * Keeps the bar's selection by passing each change to the buttons, which hold the selected flag
 * themselves. The controller stores no current type, so SelectedType works it out from the
 * buttons.
 */
#include "ui/hud/NavBarController.h"

#include "engine/scene/ComponentRegistry.h"

namespace game {

void NavBarController::AwakeSingleton() {
    MonoBehaviourSingleton::AwakeSingleton();
    for (const engine::Ref<NavBarButton>& button : NavBarButtons) {
        if (!button) continue;
        if (button->Notification) button->Notification->SetActive(false);
        // Needed before the first selection: Select returns early for buttons that stay
        // deselected, so they would otherwise keep their authored look.
        button->RefreshStates();
    }
    SetSelection(DefaultSelected, false);
}

void NavBarController::SetSelection(NavBarButtonType type, bool fromNavButton) {
    // A snapshot: a handler may change the bar while the pass runs.
    const std::vector<engine::Ref<NavBarButton>> buttons = NavBarButtons;
    // A type that no button has deselects them all, after which SelectedType reports Camp.
    for (const engine::Ref<NavBarButton>& button : buttons)
        if (button) button->Select(button->Type == type, fromNavButton);
}

NavBarButton* NavBarController::GetButton(NavBarButtonType type) const {
    for (const engine::Ref<NavBarButton>& button : NavBarButtons)
        if (button && button->Type == type) return button.Get();
    return nullptr;
}

NavBarButtonType NavBarController::SelectedType() const {
    for (const engine::Ref<NavBarButton>& button : NavBarButtons)
        if (button && button->IsSelected()) return button->Type;
    return NavBarButtonType::Camp;
}

STONECLAW_COMPONENT(NavBarController, FIELD(NavBarButtons), FIELD(DefaultSelected));

} // namespace game
