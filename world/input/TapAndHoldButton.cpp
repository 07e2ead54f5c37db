/*
 * Repeats a button's click while it is held. OnDown arms two timers, and Update counts them down,
 * fires the click and drives the look in shown.
 */
#include "world/input/TapAndHoldButton.h"

#include "engine/loop/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "world/config/WorldConfig.h"

namespace game {

void TapAndHoldButton::Awake() {
    if (!Button) Button = GetComponent<engine::Button>();
    if (!Button) return;
    Button->onPointerDown.Add(this, &TapAndHoldButton::OnDown);
    Button->onPointerUp.Add(this, &TapAndHoldButton::OnUp);
}

void TapAndHoldButton::OnEnable() { shown = Interactable() ? Look::Normal : Look::Disabled; }

// Drops the press, so a button hidden while held does not go on repeating when shown again.
void TapAndHoldButton::OnDisable() { isPressed = transitionToNormalNextFrame = false; }

void TapAndHoldButton::OnDown() {
    if (!Interactable()) return;
    isPressed = true;
    transitionToNormalNextFrame = false;
    tapHoldTimer = WorldConfig()->TapAndHoldDelay;
    tapHoldPressTimer = kPressLook;
    shown = Look::Pressed;
}

void TapAndHoldButton::OnUp() {
    if (!Interactable()) return;
    isPressed = false;
    shown = Look::Normal;
}

void TapAndHoldButton::Update() {
    if (!Interactable()) {
        // Losing interactability ends the hold; repeating needs a new press.
        isPressed = transitionToNormalNextFrame = false;
        shown = Look::Disabled;
        return;
    }
    if (isPressed) {
        if (tapHoldTimer > 0.0f) {
            const float dt = engine::Time::deltaTime();
            tapHoldTimer -= dt;
            tapHoldPressTimer -= dt;
            if (tapHoldPressTimer < 0.0f && shown != Look::Pressed) shown = Look::Pressed;
        }
        if (tapHoldTimer < 0.0f) {
            transitionToNormalNextFrame = true;
            // The overshoot is not carried over. With a delay of 0.5 and frames of 0.2 the timer
            // runs 0.3, 0.1, -0.1, clicks in the third frame and restarts at 0.5.
            tapHoldTimer = WorldConfig()->TapAndHoldDelay;
            Button->onClick.Invoke();
        }
    }
    // Runs in the same Update as the click; the pressed look returns once kPressLook has run out.
    if (transitionToNormalNextFrame) {
        transitionToNormalNextFrame = false;
        tapHoldPressTimer = kPressLook;
        shown = Look::Normal;
    }
}

STONECLAW_COMPONENT(TapAndHoldButton, FIELD(Button));

} // namespace game
