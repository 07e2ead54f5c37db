/*
 * Writes simulated input into the device state that Input::BeginFrame samples. Device calls change
 * that state at once and note button and key edges, while Tap, Drag and Hold only queue an entry.
 * StepGestures, which BeginFrame runs before its snapshot, advances the front entry by one step
 * per frame through the same Press, MoveTo and Release. Scripted and direct input therefore share
 * one pointer and can disturb each other.
 */
#include "engine/input/InputInjector.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/input/InputState.h"

namespace engine {
namespace {

using detail::Gesture;
using detail::GetInputState;

constexpr int kPointerFinger = 0;

detail::InputDevice& Device() { return GetInputState().device; }

bool ValidButton(int button) { return button >= 0 && button < detail::kMouseButtons; }

void SetButton(int button, bool down) {
    detail::InputDevice& d = Device();
    // Pressing a button that is already down makes no new edge. A real change is noted apart from
    // the held state, so a press and release within one frame both survive.
    if (d.buttons[button] == down) return;
    d.buttons[button] = down;
    (down ? d.buttonsPressed : d.buttonsReleased)[button] = true;
}

void SetKey(KeyCode key, bool down) {
    auto index = static_cast<size_t>(key);
    // Index 0 is refused because Input treats it as no key.
    if (index == 0 || index >= kKeyCodeCount) return;
    detail::InputDevice& d = Device();
    if (d.keys[index] == down) return;
    d.keys[index] = down;
    (down ? d.keysPressed : d.keysReleased)[index] = true;
}

// The pointer goes into the contacts vector and is good only until a contact is added or removed.
TouchPoint* Finger(int id) {
    for (TouchPoint& c : Device().contacts)
        if (c.fingerId == id) return &c;
    return nullptr;
}

// NaN and infinities become 0 before they are stored, so they cannot spread into touch deltas or
// axis sums.
float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }
Vector2 Finite(Vector2 v) { return {Finite(v.x), Finite(v.y)}; }

} // namespace

void InputInjector::Press(Vector2 position, int button) {
    if (!ValidButton(button)) return;
    position = Finite(position);
    detail::InputDevice& d = Device();
    d.mousePosition = position;
    if (button == 0) {
        // If finger 0 is already down it only moves. Otherwise it goes in front of the other
        // fingers and so comes first in the next touch list.
        if (TouchPoint* f = Finger(kPointerFinger)) f->position = position;
        else d.contacts.insert(d.contacts.begin(), {kPointerFinger, position});
    }
    SetButton(button, true);
}

void InputInjector::MoveTo(Vector2 position) {
    position = Finite(position);
    Device().mousePosition = position;
    if (TouchPoint* f = Finger(kPointerFinger)) f->position = position;
}

void InputInjector::Release(int button) {
    if (!ValidButton(button)) return;
    if (button == 0) {
        auto& contacts = Device().contacts;
        // Other fingers stay down, and the pointer keeps its last position.
        contacts.erase(std::remove_if(contacts.begin(), contacts.end(),
                                      [](const TouchPoint& c) { return c.fingerId == kPointerFinger; }),
                       contacts.end());
    }
    SetButton(button, false);
}

void InputInjector::SetTouches(std::span<const TouchPoint> touches) {
    detail::InputDevice& d = Device();
    d.contacts.clear();
    for (const TouchPoint& t : touches) {
        // The search runs over the list being built, so the first entry for a repeated id wins.
        if (Finger(t.fingerId)) continue; // one position per finger
        d.contacts.push_back({t.fingerId, Finite(t.position)});
    }
    if (!d.contacts.empty()) d.mousePosition = d.contacts.front().position;
    // Replacing one set of fingers with another keeps button 0 held without an edge; only going to
    // or from an empty list makes one.
    SetButton(0, !d.contacts.empty());
}

void InputInjector::PressKey(KeyCode key) { SetKey(key, true); }
void InputInjector::ReleaseKey(KeyCode key) { SetKey(key, false); }

void InputInjector::Scroll(Vector2 delta) { Device().scroll += Finite(delta); }

void InputInjector::SetAxis(std::string_view axis, float value) {
    detail::InputDevice& d = Device();
    d.axes.insert_or_assign(std::string(axis), Finite(value));
    // Without this flag BeginFrame would not copy the new value into the frame.
    d.axesChanged = true;
}

void InputInjector::Tap(Vector2 position) {
    Device().gestures.push_back({Gesture::Kind::Tap, Finite(position), Finite(position), 0.0f});
}

void InputInjector::Drag(Vector2 from, Vector2 to, float seconds) {
    Device().gestures.push_back({Gesture::Kind::Drag, Finite(from), Finite(to), std::max(0.0f, Finite(seconds))});
}

void InputInjector::Hold(Vector2 position, float seconds) {
    Device().gestures.push_back(
        {Gesture::Kind::Hold, Finite(position), Finite(position), std::max(0.0f, Finite(seconds))});
}

bool InputInjector::Busy() { return !Device().gestures.empty(); }

void InputInjector::CancelGestures() {
    auto& gestures = Device().gestures;
    // Must be read before the queue is cleared. A gesture still waiting has pressed nothing, so a
    // button held by a direct Press stays down.
    bool holding = !gestures.empty() && gestures.front().pressed;
    gestures.clear();
    if (holding) Release(0);
}

namespace detail {

void StepGestures(float unscaledDeltaTime) {
    auto& gestures = Device().gestures;
    if (gestures.empty()) return;
    Gesture& g = gestures.front();
    // The first step only presses. Time starts to count on the next one.
    if (!g.pressed) {
        g.pressed = true;
        InputInjector::Press(g.from);
        g.releaseNext = g.kind == Gesture::Kind::Tap;
        return;
    }
    if (g.releaseNext) {
        InputInjector::Release(0);
        gestures.pop_front();
        return;
    }
    // A Drag of 1 second with 0.5 second frames presses on step 1, is halfway on step 2, arrives
    // on step 3 and lifts on step 4.
    g.elapsed += unscaledDeltaTime;
    const bool reached = g.elapsed >= g.seconds;
    if (g.kind == Gesture::Kind::Drag) {
        // Using exactly 1 at the end makes the drag land on its target even if the time
        // overshoots, and a drag of 0 seconds never divides by zero.
        float t = reached || g.seconds <= 0.0f ? 1.0f : g.elapsed / g.seconds;
        InputInjector::MoveTo(Vector2::LerpUnclamped(g.from, g.to, t));
        // The lift waits for the next step, so the final position is seen with the finger still
        // down.
        g.releaseNext = reached;
    } else if (reached) {
        // A Hold lifts on the very step that reaches its time. The next gesture then presses one
        // frame later, so the release is seen in between.
        InputInjector::Release(0);
        gestures.pop_front();
    }
}

} // namespace detail
} // namespace engine
