#pragma once
// Forwards the collisions of its object to a callback set by code.
#include <functional>

#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace game {

class CollisionListener : public engine::ComponentT<CollisionListener> {
public:
    /// The object's collider.
    engine::Ref<engine::Collider> Collider;
    /// Called with each collision that begins; none: nothing happens.
    std::function<void(const engine::Collision&)> OnCollision;

protected:
    void OnCollisionEnter(const engine::Collision& collision) override {
        if (OnCollision) OnCollision(collision);
    }
};

} // namespace game
