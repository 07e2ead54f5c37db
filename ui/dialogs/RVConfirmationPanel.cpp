/*
 * Keeps one callback per answer, and the pressed button runs its own before the dialog hides.
 */
#include "ui/dialogs/RVConfirmationPanel.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

void RVConfirmationPanel::AwakeSingleton() {
    MessageDialog::AwakeSingleton();
    SetShown(false);
    Hook(YesButton, &RVConfirmationPanel::OnYes);
    Hook(NoButton, &RVConfirmationPanel::OnNo);
}

void RVConfirmationPanel::Show(DialogCallback yes, DialogCallback no) {
    yesCallback = std::move(yes);
    noCallback = std::move(no);
    SetShown(true);
}

// Only the yes callback is emptied; the unused no callback stays held until the next Show replaces
// it.
void RVConfirmationPanel::OnYes() {
    RunAndForget(yesCallback);
    SetShown(false);
}

void RVConfirmationPanel::OnNo() {
    RunAndForget(noCallback);
    SetShown(false);
}

STONECLAW_COMPONENT(RVConfirmationPanel, FIELD(Container), FIELD(YesButton), FIELD(NoButton));

} // namespace game
