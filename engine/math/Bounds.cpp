/*
 * Tests points, boxes and rays against the min and max corners, worked out afresh on each call;
 * touching counts as a hit.
 */
#include "engine/math/Bounds.h"

#include <cmath>

namespace engine {

bool Bounds::Contains(const Vector3& p) const {
    Vector3 mn = min(), mx = max();
    return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& p) const {
    Vector3 mn = min(), mx = max();
    return {Mathf::Clamp(p.x, mn.x, mx.x), Mathf::Clamp(p.y, mn.y, mx.y), Mathf::Clamp(p.z, mn.z, mx.z)};
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    Vector3 mn = min(), mx = max();
    // Starting at 0 rejects a box behind the origin, since its tmax turns negative.
    float tmin = 0.0f, tmax = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        float o = ray.origin[axis], d = ray.direction[axis];
        // Nearly parallel to the slab, so the origin alone decides and nothing is divided by d.
        if (std::fabs(d) < 1e-12f) {
            if (o < mn[axis] || o > mx[axis]) return false;
            continue;
        }
        float t1 = (mn[axis] - o) / d, t2 = (mx[axis] - o) / d;
        // A negative d meets the max face first: o = 5, d = -1 and a slab from 1 to 3 give 4 and
        // 2.
        if (t1 > t2) std::swap(t1, t2);
        tmin = Mathf::Max(tmin, t1);
        tmax = Mathf::Min(tmax, t2);
        if (tmin > tmax) return false;
    }
    distance = tmin;
    return true;
}

} // namespace engine
