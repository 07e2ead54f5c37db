#pragma once
// What the three message dialogs share: one container shown and hidden, and
// callbacks that run once and are then forgotten. They are not panels: no
// fade, no delay, no entry in the open-panel registry, so the world runs on
// behind them.
#include <functional>
#include <string>

#include "core/MonoBehaviourSingleton.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

using DialogCallback = std::function<void()>;

template <class T>
class MessageDialog : public MonoBehaviourSingleton<T> {
public:
    /// The dialog's root UI object.
    engine::Ref<engine::GameObject> Container;

    /// The dialog is showing.
    bool IsShown() const { return Container && Container->activeSelf(); }

protected:
    void SetShown(bool shown) {
        if (Container && Container->activeSelf() != shown) Container->SetActive(shown);
    }

    /// Runs the callback held in `slot` (if any), then empties the slot. The callback
    /// runs from a copy, so one that shows the dialog again may replace the slot safely
    /// (the new callback is forgotten all the same).
    static void RunAndForget(DialogCallback& slot) {
        DialogCallback run = slot;
        if (run) run();
        slot = nullptr;
    }

    static void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
        if (label) label->SetText(text);
    }

    template <class D>
    void Hook(const engine::Ref<engine::Button>& button, void (D::*handler)()) {
        if (button) button->onClick.Add(static_cast<D*>(this), handler);
    }
};

} // namespace game
