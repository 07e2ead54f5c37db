#pragma once
// The question asked before a rewarded video: watch it or not. Its texts are
// fixed in the scene.
#include "ui/dialogs/MessageDialog.h"

namespace game {

class RVConfirmationPanel : public MessageDialog<RVConfirmationPanel> {
public:
    engine::Ref<engine::Button> YesButton;
    engine::Ref<engine::Button> NoButton;

    /// Keeps both callbacks (replacing earlier ones) and shows the dialog.
    void Show(DialogCallback yes, DialogCallback no);
    /// Each button runs and forgets its own callback, then hides the dialog.
    void OnYes();
    void OnNo();

protected:
    void AwakeSingleton() override;

    DialogCallback yesCallback;
    DialogCallback noCallback;
};

} // namespace game
