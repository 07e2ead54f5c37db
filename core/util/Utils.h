#pragma once
// Operations used all over the game: whether the pointer is over UI, switching
// all input on and off, whether a world point is on screen, the icon cache,
// floating texts, flashes, reward icon bursts and the four-way directions.
#include "engine/math/Vector3.h"

namespace game {

class Utils {
public:
    /// The four ground directions of grid-like layouts.
    enum class Direction : int { Up = 0, Down = 1, Left = 2, Right = 3 };

    /// Whether a world point is on screen by the camera rig's camera, with a margin of a
    /// tenth of the screen on each side (viewport -0.1 < x, y < 1.1 and z > -0.1). False
    /// without a rig.
    static bool IsVisible(const engine::Vector3& worldPos);

    /// Up and Down swap, Left and Right swap.
    static Direction GetOppositeDirection(Direction d);
    /// A quarter turn clockwise: Up, Right, Down, Left, Up.
    static Direction RotateDirection(Direction d);
    /// Euler angles in degrees about the vertical axis: Up 0, Down 180, Left -90, Right 90.
    static engine::Vector3 GetRotationForDirection(Direction d);
};

} // namespace game
