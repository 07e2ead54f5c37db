#pragma once
// Steering the player the way a player does: a finger held on the screen and
// leant like a joystick towards a ground point, re-aimed every frame (the rider
// has momentum, so a fixed drag rarely ends where it was meant to). A finger
// made to sidestep leans sideways for a moment when the rider makes no headway
// (a rock in the way), one side and then the other, as a player steers round
// an obstacle; callers that steer round obstacles themselves leave that off.
#include "engine/math/Vector3.h"

namespace app {

class FingerSteer {
public:
    /// `sidesteps`: lean round what holds the rider back (see above).
    explicit FingerSteer(bool sidesteps = false) : sidesteps_(sidesteps) {}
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
    bool sidesteps_ = false;
    bool down_ = false;
    double checkAt_ = 0.0;
    float checkDistance_ = 0.0f;
    double detourUntil_ = 0.0;
    engine::Vector3 detour_;
    float side_ = 1.0f;
};

/// The player's distance to `target` on the ground plane; 0 without a player.
float GroundDistanceTo(const engine::Vector3& target);

} // namespace app
