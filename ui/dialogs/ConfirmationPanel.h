#pragma once
// The one-button message dialog: a title, a text and a confirm button.
//
//   if (auto* dialog = ConfirmationPanel::Instance()) dialog->Show("Oops!", "No connection", nullptr);
#include "ui/dialogs/MessageDialog.h"

namespace game {

class ConfirmationPanel : public MessageDialog<ConfirmationPanel> {
public:
    engine::Ref<engine::Button> ConfirmationButton;
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> Description;

    /// Sets the texts, keeps yesCallback (none allowed) for the confirm button and shows
    /// the dialog; a Show while it is up replaces texts and callback.
    void Show(const std::string& title, const std::string& description, DialogCallback yesCallback);
    /// The confirm button: runs the callback, forgets it, then hides.
    void OnConfirm();

protected:
    void AwakeSingleton() override;

private:
    DialogCallback yesCallback;
};

} // namespace game
