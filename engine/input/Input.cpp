/*
 * Turns live device state into one snapshot per frame and answers every query from that snapshot.
 * InputInjector writes the device half of the shared InputState; BeginFrame steps the gestures,
 * compares the device with the previous frame and then clears what had gathered between frames.
 * The getters read only the frame half, so a device change becomes visible at the next BeginFrame.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <string>

#include "engine/input/InputState.h"
#include "engine/loop/Engine.h"
#include "engine/util/Debug.h"

namespace engine {
namespace detail {

// The one state behind both Input and InputInjector. It is built on the first call, so it does not
// depend on the initialisation order of other statics.
InputState& GetInputState() {
    static InputState state;
    return state;
}

} // namespace detail

namespace {

// An engine reset forgets all input (the frame loop calls BeginFrame itself).
[[maybe_unused]] const bool kAttached = [] {
    Engine::AddResetHandler([] { Input::Reset(); });
    return true;
}();

using detail::GetInputState;

// Ended touches are skipped, so a finger that lifts and later lands with the same id counts as new
// and gets no movement from its old position.
const Touch* FindLive(const std::vector<Touch>& touches, int fingerId) {
    for (const Touch& t : touches)
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended) return &t;
    return nullptr;
}

bool ValidButton(int button) { return button >= 0 && button < detail::kMouseButtons; }

// Index 0 stands for "no key": codes out of range map to it, and GetKey, GetKeyDown and GetKeyUp
// answer false for it.
size_t KeyIndex(KeyCode key) {
    auto index = static_cast<size_t>(key);
    return index < kKeyCodeCount ? index : 0;
}

// Builds this frame's touches from the fingers now down and last frame's touches.
// A finger that went down and up between two frames is not seen (the mouse
// button edges still are).
void SnapshotTouches(const std::vector<TouchPoint>& contacts, std::vector<Touch>& touches,
                     std::vector<Touch>& scratch) {
    // The two vectors trade places at the end of each call, so their storage is reused from frame
    // to frame.
    scratch.clear();
    for (const TouchPoint& c : contacts) {
        // Written in place, field by field: a touch built aside would be copied in with wide loads
        // of the narrower stores just made, which must wait for them.
        Touch& t = scratch.emplace_back();
        t.fingerId = c.fingerId;
        t.position = c.position;
        // A finger at (10, 5) last frame and (13, 5) now gets delta (3, 0) and Moved. A finger
        // with no live touch before it keeps the delta and phase of a default Touch.
        if (const Touch* before = FindLive(touches, c.fingerId)) {
            const Vector2 delta = c.position - before->position;
            t.deltaPosition = delta;
            bool moved = delta.x != 0.0f || delta.y != 0.0f;
            t.phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
        }
    }
    // A touch whose finger is gone is reported once more as Ended, at its last position. On the
    // following frame the phase check drops it.
    for (const Touch& before : touches) {
        if (before.phase == TouchPhase::Ended) continue;
        bool still = std::any_of(contacts.begin(), contacts.end(),
                                 [&](const TouchPoint& c) { return c.fingerId == before.fingerId; });
        if (!still) scratch.push_back({before.fingerId, before.position, Vector2::zero(), TouchPhase::Ended});
    }
    touches.swap(scratch);
}

} // namespace

void Input::BeginFrame(float unscaledDeltaTime) {
    // Gestures go first so that their press, move or release is part of this snapshot. A negative
    // or NaN time counts as 0.
    detail::StepGestures(unscaledDeltaTime > 0.0f ? unscaledDeltaTime : 0.0f);
    detail::InputState& s = GetInputState();
    detail::InputDevice& d = s.device;
    detail::InputFrame& f = s.frame;

    // An edge comes from the difference to the last frame or from the bits noted in between. A
    // button pressed and released between two frames is up in d.buttons, yet the noted bits still
    // report both down and up. f.buttons must hold the old state until both edges are computed.
    f.buttonsDown = (d.buttons & ~f.buttons) | d.buttonsPressed;
    f.buttonsUp = (~d.buttons & f.buttons) | d.buttonsReleased;
    f.buttons = d.buttons;
    // Cleared once taken, or the same edge would be reported again next frame.
    d.buttonsPressed.reset();
    d.buttonsReleased.reset();

    f.keysDown = (d.keys & ~f.keys) | d.keysPressed;
    f.keysUp = (~d.keys & f.keys) | d.keysReleased;
    f.keys = d.keys;
    d.keysPressed.reset();
    d.keysReleased.reset();

    f.mousePosition = d.mousePosition;
    f.scroll = d.scroll;
    // Scroll is a sum of movements since the last frame, so it starts again from zero, while the
    // mouse position stays.
    d.scroll = Vector2::zero();
    // Axis values persist until changed, so the map is copied only after an injection.
    if (d.axesChanged) {
        f.axes = d.axes;
        d.axesChanged = false;
    }
    SnapshotTouches(d.contacts, f.touches, s.scratchTouches);
}

// The range check must come first, since it keeps the index inside the button bits.
bool Input::GetMouseButton(int button) { return ValidButton(button) && GetInputState().frame.buttons[button]; }
bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && GetInputState().frame.buttonsDown[button];
}
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && GetInputState().frame.buttonsUp[button]; }
Vector2 Input::mousePosition() { return GetInputState().frame.mousePosition; }
Vector2 Input::mouseScrollDelta() { return GetInputState().frame.scroll; }

int Input::touchCount() { return static_cast<int>(GetInputState().frame.touches.size()); }

Touch Input::GetTouch(int index) {
    const std::vector<Touch>& touches = GetInputState().frame.touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Debug::LogError("Input::GetTouch: index " + std::to_string(index) + " is out of range (" +
                        std::to_string(touches.size()) + " touches)");
        return {};
    }
    return touches[static_cast<size_t>(index)];
}

// Refers to the live snapshot, whose contents the next BeginFrame or Reset replaces. Copy it to
// keep touches longer.
const std::vector<Touch>& Input::touches() { return GetInputState().frame.touches; }

bool Input::GetKey(KeyCode key) { return KeyIndex(key) != 0 && GetInputState().frame.keys[KeyIndex(key)]; }
bool Input::GetKeyDown(KeyCode key) { return KeyIndex(key) != 0 && GetInputState().frame.keysDown[KeyIndex(key)]; }
bool Input::GetKeyUp(KeyCode key) { return KeyIndex(key) != 0 && GetInputState().frame.keysUp[KeyIndex(key)]; }

bool Input::anyKey() {
    const detail::InputFrame& f = GetInputState().frame;
    return f.keys.any() || f.buttons.any();
}

bool Input::anyKeyDown() {
    const detail::InputFrame& f = GetInputState().frame;
    return f.keysDown.any() || f.buttonsDown.any();
}

float Input::GetAxis(std::string_view axis) {
    const detail::InputFrame& f = GetInputState().frame;
    // Opposite keys cancel out to 0, and holding both keys of one side still counts as 1.
    auto keyPair = [&f](KeyCode minusA, KeyCode minusB, KeyCode plusA, KeyCode plusB) {
        float v = 0.0f;
        if (f.keys[KeyIndex(plusA)] || f.keys[KeyIndex(plusB)]) v += 1.0f;
        if (f.keys[KeyIndex(minusA)] || f.keys[KeyIndex(minusB)]) v -= 1.0f;
        return v;
    };
    float value = 0.0f;
    bool known = false;
    if (axis == "Horizontal") {
        value = keyPair(KeyCode::A, KeyCode::LeftArrow, KeyCode::D, KeyCode::RightArrow);
        known = true;
    } else if (axis == "Vertical") {
        value = keyPair(KeyCode::S, KeyCode::DownArrow, KeyCode::W, KeyCode::UpArrow);
        known = true;
    }
    // With D held, an injected -0.25 gives 0.75, and an injected 0.5 gives 1.5, which is clamped
    // to 1 below. An entry here also makes a name known that is not built in.
    if (auto it = f.axes.find(axis); it != f.axes.end()) {
        value += it->second;
        known = true;
    }
    if (!known) {
        Debug::LogError("Input::GetAxis: the axis \"" + std::string(axis) + "\" is not set up");
        return 0.0f;
    }
    return std::clamp(value, -1.0f, 1.0f);
}

// Replaces device and frame state together, so keys held before the reset produce no release edge
// afterwards.
void Input::Reset() { GetInputState() = detail::InputState{}; }

} // namespace engine
