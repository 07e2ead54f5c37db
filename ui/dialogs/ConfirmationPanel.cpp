/*
 * Fills and shows a one-button dialog, then on confirm runs the kept callback once and hides it.
 */
#include "ui/dialogs/ConfirmationPanel.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

void ConfirmationPanel::AwakeSingleton() {
    MessageDialog::AwakeSingleton();
    SetShown(false);
    Hook(ConfirmationButton, &ConfirmationPanel::OnConfirm);
}

void ConfirmationPanel::Show(const std::string& title, const std::string& description, DialogCallback callback) {
    yesCallback = std::move(callback);
    SetLabel(Title, title);
    SetLabel(Description, description);
    SetShown(true);
}

void ConfirmationPanel::OnConfirm() {
    // The callback runs while the dialog is still up; an empty one is skipped and the dialog just
    // hides.
    RunAndForget(yesCallback);
    SetShown(false);
}

STONECLAW_COMPONENT(ConfirmationPanel, FIELD(Container), FIELD(ConfirmationButton), FIELD(Title), FIELD(Description));

} // namespace game
