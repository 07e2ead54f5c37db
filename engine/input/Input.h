#pragma once
// What the player does, as seen by this frame: the pointer (mouse buttons, and
// the first touch emulated as button 0), touches, the wheel, keys and axes.
// Everything is read from a snapshot taken when the frame begins, so "this
// frame" edges hold for every reader of the frame. Screen coordinates are
// pixels with the origin at the bottom-left corner.
//
// Tests, the harness and the console feed it through InputInjector.
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace engine {

class Input {
public:
    /// Takes the frame's snapshot: plays scripted gestures for this frame, then
    /// computes this frame's edges against the last one. The frame loop calls it
    /// once at the start of each frame, with the frame's unscaled length.
    static void BeginFrame(float unscaledDeltaTime);

    /// Mouse button (0 left / first touch, 1 right, 2 middle) held this frame.
    static bool GetMouseButton(int button);
    /// Pressed since the last frame.
    static bool GetMouseButtonDown(int button);
    /// Released since the last frame.
    static bool GetMouseButtonUp(int button);
    /// Pointer position in screen pixels (the first touch when one is down).
    static Vector2 mousePosition();
    /// Wheel movement since the last frame (y: up is positive).
    static Vector2 mouseScrollDelta();

    /// The pointer as the game tests it: button 0 or 1 pressed / held / released this frame.
    static bool PointerDown() { return GetMouseButtonDown(0) || GetMouseButtonDown(1); }
    static bool PointerHeld() { return GetMouseButton(0) || GetMouseButton(1); }
    static bool PointerUp() { return GetMouseButtonUp(0) || GetMouseButtonUp(1); }

    /// Touches of this frame, the ones that ended this frame included.
    static int touchCount();
    /// Touch by index in [0, touchCount()); out of range logs an error and gives a default touch.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    /// Key held this frame / pressed since the last frame / released since the last frame.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// Any key or mouse button held / pressed this frame.
    static bool anyKey();
    static bool anyKeyDown();

    /// "Horizontal" (A/D, left/right arrows) or "Vertical" (S/W, down/up arrows),
    /// plus any value injected for it, clamped to [-1, 1]. There is no smoothing:
    /// a key gives its full value at once. An axis that is neither built in nor
    /// injected logs an error and reads 0.
    static float GetAxis(std::string_view axis);
    /// Same as GetAxis (kept apart for code that asks for unsmoothed values).
    static float GetAxisRaw(std::string_view axis) { return GetAxis(axis); }

    /// Forgets all input, injected gestures included (between tests).
    static void Reset();
};

} // namespace engine
