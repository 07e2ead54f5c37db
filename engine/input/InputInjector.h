#pragma once
// Feeds Input the way a player would, for tests, the harness and the console.
// Everything takes effect when the next frame begins (Input::BeginFrame).
//
// Device calls set what is held now: Press/MoveTo/Release drive mouse button 0
// together with finger 0 (the pointer is the emulation of the first touch);
// other buttons are mouse-only. SetTouches places several fingers at once.
//
// Gestures are scripted over frames and run one after the other:
//   Tap(p)             press at p, lift on the next frame;
//   Drag(a, b, s)      press at a, move towards b over s seconds of unscaled
//                      frame time (at least one frame of movement), lift on
//                      the frame after reaching b;
//   Hold(p, s)         press at p, lift on the first frame s seconds later.
#include <span>
#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace engine {

class InputInjector {
public:
    /// Presses a mouse button at a screen point (button 0 also puts finger 0 down there).
    static void Press(Vector2 position, int button = 0);
    /// Moves the pointer (and finger 0 when it is down).
    static void MoveTo(Vector2 position);
    /// Lifts a mouse button (button 0 also lifts finger 0).
    static void Release(int button = 0);

    /// The fingers down from now on, replacing any before; button 0 and the
    /// pointer follow the first one. An empty list lifts them all.
    static void SetTouches(std::span<const TouchPoint> touches);
    static void ClearTouches() { SetTouches({}); }

    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
    /// Adds wheel movement for the next frame.
    static void Scroll(Vector2 delta);
    /// A joystick-like value added to an axis ("Horizontal", "Vertical" or any name) until changed.
    static void SetAxis(std::string_view axis, float value);

    static void Tap(Vector2 position);
    static void Drag(Vector2 from, Vector2 to, float seconds);
    static void Hold(Vector2 position, float seconds);
    /// True while gestures are queued or playing.
    static bool Busy();
    /// Drops queued gestures; a finger a gesture holds down is lifted.
    static void CancelGestures();
};

} // namespace engine
