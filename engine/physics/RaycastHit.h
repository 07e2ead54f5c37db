#pragma once
// What a ray or sweep query found.
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    /// World point on the collider's surface.
    Vector3 point;
    /// Surface normal there (for a sweep: from the collider towards the swept sphere's centre).
    Vector3 normal;
    /// Distance along the ray from its origin.
    float distance = 0.0f;
    /// The collider hit; valid for the frame (test with Object::IsValid after anything that may destroy it).
    Collider* collider = nullptr;

    /// The body the collider belongs to, or null.
    Rigidbody* rigidbody() const;
    /// The collider's transform, or null when nothing was hit.
    Transform* transform() const;
};

} // namespace engine
