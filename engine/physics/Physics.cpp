/*
 * Forwards the static scene queries to the single physics world, reordering arguments and
 * unpacking a Ray into origin and direction where one is given. Overloads differ in how they
 * return results: by value, into a caller's buffer or hit, or as a plain yes or no. Linecast also
 * turns two points into a direction and a distance. KeptLinecast does the same, but holds state
 * between calls so that a repeated line can be answered through LineSince instead of a new cast.
 */
#include "engine/physics/Physics.h"

#include <cmath>

#include "engine/math/SameBits.h"

namespace engine {

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> results;
    World().OverlapSphere(center, radius, layerMask, triggers, results);
    return results;
}

void Physics::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                            int layerMask, QueryTriggerInteraction triggers) {
    World().OverlapSphere(center, radius, layerMask, triggers, results);
}

bool Physics::CheckSphere(const Vector3& center, float radius, int layerMask,
                          QueryTriggerInteraction triggers) {
    return World().CheckSphere(center, radius, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // The direction goes on as given, with no normalising here; only the line casts divide by a
    // length first.
    return World().Raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers, hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    return World().Raycast(origin, direction, maxDistance, layerMask, triggers, hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // The world's cast needs a hit to write to, so this form supplies one and drops it.
    RaycastHit hit;
    return World().Raycast(origin, direction, maxDistance, layerMask, triggers, hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    World().RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers, hits);
    return hits;
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
    Vector3 delta = end - start;
    float length = delta.magnitude();
    // Guards the division below: coincident points have no direction. The caller's hit is left
    // untouched in this case.
    if (length <= 1e-6f) return false;
    // From (0,0,0) to (0,0,4) the length is 4, the direction (0,0,1) and the maximum distance 4,
    // so nothing past the end point counts.
    return World().Raycast(start, delta / length, length, layerMask, triggers, hit);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask,
                       QueryTriggerInteraction triggers) {
    RaycastHit hit;
    // Passing a RaycastHit selects the overload above, so this does not call itself.
    return Linecast(start, end, hit, layerMask, triggers);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
    return World().SphereCast(ray.origin, radius, ray.direction, maxDistance, layerMask, triggers, hit);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return World().SphereCast(origin, radius, direction, maxDistance, layerMask, triggers, hit);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance, int layerMask,
                                               QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    World().SphereCastAll(ray.origin, radius, ray.direction, maxDistance, layerMask, triggers, hits);
    return hits;
}

bool KeptLinecast::operator()(const Vector3& start, const Vector3& end, int layerMask,
                              QueryTriggerInteraction triggers) {
    // Mask and trigger setting are compared with the copies inside line_, not with members of this
    // class.
    if (kept_ && SameBits(start, start_) && SameBits(end, end_) && layerMask == line_.layerMask &&
        triggers == line_.triggers)
        return asked_ && Physics::World().LineSince(line_);
    kept_ = true;
    start_ = start;
    end_ = end;
    const Vector3 delta = end - start;
    const float length = delta.magnitude();
    // Linecast's own length test. A length that is not finite gives no direction, and a cast
    // without one asks the world nothing and hits nothing.
    asked_ = !(length <= 1e-6f) && std::isfinite(length);
    if (!asked_) {
        // CastLine is not reached on this path, so the values the comparison above reads are
        // stored here; a repeat of the same short line then matches and returns false at once.
        line_.layerMask = layerMask;
        line_.triggers = triggers;
        return false;
    }
    return Physics::World().CastLine(start, delta / length, length, layerMask, triggers, line_);
}

} // namespace engine
