#pragma once
// Makes a UI button repeat its click while it is held: the first repeat
// TapAndHoldDelay seconds after the press, then every TapAndHoldDelay seconds,
// the pressed look blinking off for a moment at each repeat. A plain tap still
// clicks once through the button itself. Sits beside the button it drives.
#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"

namespace game {

class TapAndHoldButton : public engine::ComponentT<TapAndHoldButton> {
public:
    /// Seconds the pressed look waits to come back after a repeat.
    static constexpr float kPressLook = 0.1f;
    enum class Look { Normal, Pressed, Disabled };

    /// The button it repeats (the one on the same object when not set).
    engine::Ref<engine::Button> Button;
    bool isPressed = false;
    bool transitionToNormalNextFrame = false;
    float tapHoldTimer = 0.0f;
    float tapHoldPressTimer = 0.0f;
    /// The look it shows now.
    Look shown = Look::Normal;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool Interactable() const { return Button && Button->IsInteractable(); }
    void OnDown();
    void OnUp();
};

} // namespace game
