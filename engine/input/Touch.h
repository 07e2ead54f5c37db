#pragma once
// One finger on the screen, as the frame sees it. Coordinates are screen
// pixels with the origin at the bottom-left corner.
#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase : unsigned char {
    Began,      // touched down this frame
    Moved,      // held, at a new position
    Stationary, // held, not moved since the last frame
    Ended,      // lifted this frame (still counted in this frame's touches)
};

struct Touch {
    int fingerId = 0;
    Vector2 position;
    /// Movement since the last frame (zero when it began or ended this frame).
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

/// A finger to inject: its id and where it is now.
struct TouchPoint {
    int fingerId = 0;
    Vector2 position;
};

} // namespace engine
