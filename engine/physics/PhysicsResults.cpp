// Accessors of the query and callback records.
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Works out which body, object or transform a hit or contact belongs to on each call, preferring
// the rigidbody's over the collider's and giving null when neither is there.
Rigidbody* RaycastHit::rigidbody() const {
    return collider != nullptr ? collider->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    if (collider == nullptr) return nullptr;
    Rigidbody* body = collider->attachedRigidbody();
    // A collider attached to a body on another object yields that body's transform, not its own.
    return body != nullptr ? body->transform() : collider->transform();
}

GameObject* Collision::gameObject() const {
    if (rigidbody != nullptr) return rigidbody->gameObject();
    return collider != nullptr ? collider->gameObject() : nullptr;
}

// Goes through gameObject(), so both accessors agree on body before collider.
Transform* Collision::transform() const {
    GameObject* go = gameObject();
    return go != nullptr ? go->transform() : nullptr;
}

} // namespace engine
