#include "ui/dialogs/ConfirmationPanel.h"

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
    RunAndForget(yesCallback);
    SetShown(false);
}

} // namespace game
