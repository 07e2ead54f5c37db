/*
 * Maps each of the four directions to its opposite, its clockwise neighbour and its rotation.
 */
#include "core/util/Utils.h"

namespace game {

Utils::Direction Utils::GetOppositeDirection(Direction d) {
    switch (d) {
    case Direction::Up: return Direction::Down;
    case Direction::Down: return Direction::Up;
    case Direction::Left: return Direction::Right;
    case Direction::Right: return Direction::Left;
    }
    // Reached only by a value outside the enumerators, which comes back unchanged.
    return d;
}

Utils::Direction Utils::RotateDirection(Direction d) {
    switch (d) {
    case Direction::Up: return Direction::Right;
    case Direction::Right: return Direction::Down;
    case Direction::Down: return Direction::Left;
    case Direction::Left: return Direction::Up;
    }
    return d;
}

// Agrees with RotateDirection: each turn adds 90 degrees, with Left's -90 equal to 270.
engine::Vector3 Utils::GetRotationForDirection(Direction d) {
    switch (d) {
    case Direction::Up: return {0, 0, 0};
    case Direction::Down: return {0, 180, 0};
    case Direction::Left: return {0, -90, 0};
    case Direction::Right: return {0, 90, 0};
    }
    return {0, 0, 0};
}

} // namespace game
