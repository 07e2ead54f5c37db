/*
 * Passes a collider's changes on to the physics world and answers geometric questions about that
 * one collider. Enabling, disabling, destruction and authored changes each reach the world only if
 * PhysicsWorld::IfAlive returns one. The queries work out the world shape afresh on each call, so
 * they follow the transform as it stands rather than anything stored in the physics world.
 */
#include "engine/physics/Collider.h"

#include "engine/object/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeMath.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void Collider::SetIsTrigger(bool trigger) {
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // Stamp 0 matches no turn, so the next measure recomputes the kept values even if the
    // transform stood still. It is cleared before the world is told, so a measure made during that
    // call can't use the old shape.
    keptTurn_.stamp = 0;
    if (PhysicsWorld* world = PhysicsWorld::IfAlive()) world->ColliderChanged(*this);
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::IfAlive()) world->AddCollider(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::IfAlive()) world->RemoveCollider(*this);
}

Collider::~Collider() {
    // Normally OnDisable has already taken it out; this covers teardown paths without it.
    if (PhysicsWorld* world = PhysicsWorld::IfAlive()) world->ForgetCollider(*this);
}

Bounds Collider::bounds() const {
    Vector3 min, max;
    ComputeWorldShape().Aabb(min, max);
    Bounds b;
    b.SetMinMax(min, max);
    return b;
}

Rigidbody* Collider::attachedRigidbody() const {
    return GetComponentInParent<Rigidbody>(true);
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    WorldShape s = ComputeWorldShape();
    if (s.kind == ShapeKind::Box) {
        auto r = shape_math::PointAgainstBox(s, position);
        return r.distance <= 0.0f ? position : r.surface;
    }
    float t = shape_math::ClosestOnSegment(position, s.segmentA, s.segmentB);
    Vector3 core = Vector3::LerpUnclamped(s.segmentA, s.segmentB, t);
    Vector3 d = position - core;
    float dist = d.magnitude();
    // The radius is never negative, so a point on the core itself (dist 0) returns here and the
    // division never sees zero.
    return dist <= s.radius ? position : core + d / dist * s.radius;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    SurfaceHit s;
    // On a miss `hit` keeps whatever the caller had in it.
    if (!RaycastShape(ComputeWorldShape(), ray.origin, ray.direction, maxDistance, s)) return false;
    hit = {s.point, s.normal, s.distance, const_cast<Collider*>(this)};
    return true;
}

STONECLAW_COMPONENT(Collider, PROPERTY(isTrigger, SetIsTrigger), PROPERTY(center, SetCenter));

} // namespace engine
