#pragma once
// What a collision callback receives: the other side of the contact, seen from
// the component's own collider.
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    /// Where the two colliders touch (midway between their surfaces).
    Vector3 point;
    /// Direction from the other collider towards this one.
    Vector3 normal;
    /// Signed gap at the contact (negative while overlapping).
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    /// The other collider.
    Collider* collider = nullptr;
    /// The other collider's body, or null when it has none.
    Rigidbody* rigidbody = nullptr;
    /// This side's velocity minus the other side's, as they met (before the push).
    Vector3 relativeVelocity;
    /// One contact on enter and stay; none on exit.
    std::vector<ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    /// The contact at index (precondition: index < contactCount()).
    const ContactPoint& GetContact(int index) const { return contacts[static_cast<size_t>(index)]; }
    /// The other collider's object and transform.
    GameObject* gameObject() const;
    Transform* transform() const;
};

} // namespace engine
