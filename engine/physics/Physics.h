#pragma once
// Physics: the queries and settings of the physics world, for game code.
//
// Layer masks have bit n set for layer n (build them from layer names with
// LayerMask). Queries skip colliders that are disabled, on inactive objects or
// destroyed. Results come in a fixed order: overlaps in collider creation
// order; ray and sphere casts nearest first, equal distances in creation
// order. A ray or sweep that starts inside a collider does not hit it.
// Returned collider pointers stay valid for the frame.
#include <vector>

#include "engine/math/Ray.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Physics {
public:
    static constexpr int AllLayers = ~0;
    /// Layer 2 ("Ignore Raycast") is left out of the default query mask.
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;

    static Vector3 gravity() { return World().gravity(); }
    static void SetGravity(const Vector3& g) { World().SetGravity(g); }
    /// Whether queries report triggers when they ask for UseGlobal (default true).
    static bool queriesHitTriggers() { return World().queriesHitTriggers(); }
    static void SetQueriesHitTriggers(bool hit) { World().SetQueriesHitTriggers(hit); }

    /// Colliders touching or inside the sphere, in creation order.
    static std::vector<Collider*>
    OverlapSphere(const Vector3& center, float radius, int layerMask = AllLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The same into a caller's buffer (cleared first), allocating nothing once it has grown.
    static void OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                              int layerMask = AllLayers,
                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Whether any collider touches the sphere.
    static bool CheckSphere(const Vector3& center, float radius, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// The nearest hit along the ray within maxDistance.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Whether the ray hits anything within maxDistance.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every hit along the ray, nearest first (equal distances in creation order).
    static std::vector<RaycastHit>
    RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The first hit on the segment from start to end.
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                         int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const Vector3& start, const Vector3& end, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The first collider a sphere of `radius` swept along the ray touches; hit.point lies on it.
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                           int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider the sweep touches, nearest first.
    static std::vector<RaycastHit>
    SphereCastAll(const Ray& ray, float radius, float maxDistance = Mathf::Infinity,
                  int layerMask = DefaultRaycastLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Stops (or restores) contacts, triggers and pushes between two colliders.
    static void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true) {
        World().IgnoreCollision(a, b, ignore);
    }
    static bool GetIgnoreCollision(const Collider& a, const Collider& b) {
        return World().GetIgnoreCollision(a, b);
    }
    /// Stops (or restores) every pair between colliders on two layers.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true) {
        World().IgnoreLayerCollision(layerA, layerB, ignore);
    }
    static bool GetIgnoreLayerCollision(int layerA, int layerB) {
        return World().GetIgnoreLayerCollision(layerA, layerB);
    }

    /// Runs one physics step by hand (the engine runs them in its fixed step).
    static void Simulate(float dt) { World().Step(dt); }

private:
    friend class KeptLinecast;
    // The world never changes, so a query asks for it once (Instance hooks it up on the first).
    static PhysicsWorld& World() {
        static PhysicsWorld& world = PhysicsWorld::Instance();
        return world;
    }
};

/// A Linecast that keeps its line: asked again with the same start and end (bit for bit), mask
/// and trigger interaction, it tests only the colliders changed since (a walker standing still
/// asks the same every frame, and its walls rarely change). The answer is the cast's.
class KeptLinecast {
public:
    bool operator()(const Vector3& start, const Vector3& end, int layerMask,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

private:
    Vector3 start_, end_;
    bool kept_ = false;  // a line is kept
    bool asked_ = false; // the world was asked (a line too short to cast asks nothing)
    PhysicsWorld::KeptLine line_;
};

} // namespace engine
