#pragma once
// Flies a camera by keys on a developer's machine: the "Vertical" axis (w/s)
// moves it along its own x, the "Horizontal" axis (a/d) along its own -z, and
// "q"/"e" turn it about its own vertical axis. The game never uses it.
#include "engine/math/Vector3.h"
#include "engine/object/ComponentT.h"

namespace game {

class CamController : public engine::ComponentT<CamController> {
public:
    /// Units per second.
    float speed = 1.0f;
    /// Degrees per second.
    float rotSpeed = 1.0f;
    /// This frame's movement, in the object's own axes.
    engine::Vector3 currentPosition;

    /// One frame of flying.
    void Step(float deltaTime);

protected:
    void Update() override;
};

} // namespace game
