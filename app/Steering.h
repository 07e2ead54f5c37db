#pragma once
// Steering the player the way a player does: a finger held on the screen and
// leant like a joystick towards a ground point, re-aimed every frame (the rider
// has momentum, so a fixed drag rarely ends where it was meant to). When the
// rider hardly moves (a rock or a building in the way) the finger leans
// sideways for a while; blocked again, during the lean or no nearer the target
// than at the last block, it leans the other way and longer, as a player steers
// round an obstacle.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace app {

class FingerSteer {
public:
    FingerSteer() = default;
    FingerSteer(const FingerSteer&) = delete;
    FingerSteer& operator=(const FingerSteer&) = delete;
    /// Lifts the finger if it is still down.
    ~FingerSteer();

    /// Call before each frame: puts the finger down the first time, then leans it
    /// towards `target`.
    void Aim(const engine::Vector3& target);
    /// Lifts the finger (nothing when it is up).
    void Lift();
    bool down() const { return down_; }

private:
    bool down_ = false;
    /// Where the finger went down; the lean is taken from there.
    engine::Vector2 press_;
    double checkAt_ = 0.0;
    engine::Vector3 checkFrom_;
    double detourUntil_ = 0.0;
    double detourSeconds_ = 0.0;
    /// The distance to the target at the last block.
    float lastBlockDistance_ = 0.0f;
    float side_ = 1.0f;
};

/// Where the steering finger goes down now: the middle of the lower screen, or the nearest
/// open place when a widget covers it (a dialog over all of them takes the touch from the camp).
engine::Vector2 FingerPoint();
/// Where the player stands; the origin without a player.
engine::Vector3 PlayerPosition();
/// The player's distance to `target` on the ground plane; 0 without a player.
float GroundDistanceTo(const engine::Vector3& target);

} // namespace app
