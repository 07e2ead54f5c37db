#pragma once
// The question dialog with yes and no buttons.
#include "ui/dialogs/MessageDialog.h"

namespace game {

class YesNoPanel : public MessageDialog<YesNoPanel> {
public:
    engine::Ref<engine::Button> YesButton;
    engine::Ref<engine::Button> NoButton;
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> Description;

    /// Keeps both callbacks (replacing earlier ones), sets the texts and shows the dialog.
    void Show(const std::string& title, const std::string& description, DialogCallback yes, DialogCallback no);
    /// Each button hides the dialog, then runs and forgets its own callback.
    void OnYes();
    void OnNo();

protected:
    void AwakeSingleton() override;

    DialogCallback yesCallback;
    DialogCallback noCallback;
};

} // namespace game
