#pragma once
// The state behind Input and InputInjector. The device half is what injection
// writes at any time; the frame half is the snapshot Input answers from, taken
// when a frame begins, so every reader sees the same input for the whole frame.
#include <bitset>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace engine::detail {

inline constexpr int kMouseButtons = 3;

/// A scripted pointer gesture the injector plays over frames.
struct Gesture {
    enum class Kind { Tap, Drag, Hold } kind = Kind::Tap;
    Vector2 from, to;
    float seconds = 0.0f;
    float elapsed = 0.0f;
    bool pressed = false;       // the press frame has run
    bool releaseNext = false;   // lift at the next frame
};

struct InputDevice {
    Vector2 mousePosition;
    std::bitset<kMouseButtons> buttons;
    // Edges seen since the last frame began, so a press and release between two
    // frames is not lost.
    std::bitset<kMouseButtons> buttonsPressed, buttonsReleased;
    std::bitset<kKeyCodeCount> keys, keysPressed, keysReleased;
    std::vector<TouchPoint> contacts;
    Vector2 scroll;
    std::map<std::string, float, std::less<>> axes;
    bool axesChanged = false;
    std::deque<Gesture> gestures;
};

struct InputFrame {
    Vector2 mousePosition;
    std::bitset<kMouseButtons> buttons, buttonsDown, buttonsUp;
    std::bitset<kKeyCodeCount> keys, keysDown, keysUp;
    std::vector<Touch> touches;
    Vector2 scroll;
    std::map<std::string, float, std::less<>> axes;
};

struct InputState {
    InputDevice device;
    InputFrame frame;
    std::vector<Touch> scratchTouches; // reused each frame
};

InputState& GetInputState();

/// Plays the front gesture for the frame that is beginning (InputInjector.cpp).
void StepGestures(float unscaledDeltaTime);

} // namespace engine::detail
