/*
 * Shows a question with its texts and routes each button to its own callback, which runs after the
 * dialog is hidden.
 */
#include "ui/dialogs/YesNoPanel.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

void YesNoPanel::AwakeSingleton() {
    MessageDialog::AwakeSingleton();
    SetShown(false);
    Hook(YesButton, &YesNoPanel::OnYes);
    Hook(NoButton, &YesNoPanel::OnNo);
}

void YesNoPanel::Show(const std::string& title, const std::string& description, DialogCallback yes, DialogCallback no) {
    yesCallback = std::move(yes);
    noCallback = std::move(no);
    SetLabel(Title, title);
    SetLabel(Description, description);
    SetShown(true);
}

void YesNoPanel::OnYes() {
    // Hidden first, so IsShown() is already false inside the callback, unlike in the dialogs that
    // hide last.
    SetShown(false);
    RunAndForget(yesCallback);
}

void YesNoPanel::OnNo() {
    SetShown(false);
    RunAndForget(noCallback);
}

STONECLAW_COMPONENT(YesNoPanel, FIELD(Container), FIELD(YesButton), FIELD(NoButton), FIELD(Title), FIELD(Description));

} // namespace game
