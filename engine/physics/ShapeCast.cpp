// Rays and sphere sweeps against shapes. A sphere sweep is a ray against the
// shape grown by the sphere's radius (for a box: three slabs grown along one
// axis each and the twelve edges as capsules), so both share the ray tests.
#include <cmath>

#include "engine/physics/Shape.h"
#include "engine/physics/ShapeMath.h"

namespace engine {
namespace {

using shape_math::FromBoxLocalDirection;
using shape_math::ToBoxLocal;
using shape_math::ToBoxLocalDirection;

// Entry distance of a ray into a sphere; false when it misses or starts inside.
bool RaySphere(const Vector3& o, const Vector3& d, const Vector3& c, float r, float& t, Vector3& normal) {
    Vector3 m = o - c;
    float cterm = m.sqrMagnitude() - r * r;
    if (cterm <= 0.0f) return false;
    float b = Vector3::Dot(m, d);
    if (b > 0.0f) return false;
    float disc = b * b - cterm;
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    if (t < 0.0f) t = 0.0f;
    normal = (m + d * t).normalized();
    return true;
}

// Entry into the side of a finite cylinder of axis a-b (caps excluded).
bool RayCylinderSide(const Vector3& o, const Vector3& d, const Vector3& a, const Vector3& b, float r,
                     float& t, Vector3& normal) {
    Vector3 axis = b - a;
    float len = axis.magnitude();
    if (len <= 1e-6f) return false;
    Vector3 u = axis / len;
    Vector3 m = o - a;
    Vector3 dPerp = d - u * Vector3::Dot(d, u);
    Vector3 mPerp = m - u * Vector3::Dot(m, u);
    float qa = dPerp.sqrMagnitude();
    if (qa <= 1e-12f) return false;
    float qb = Vector3::Dot(mPerp, dPerp);
    float qc = mPerp.sqrMagnitude() - r * r;
    if (qc <= 0.0f) return false; // starts within the infinite cylinder: the caps decide
    if (qb > 0.0f) return false;
    float disc = qb * qb - qa * qc;
    if (disc < 0.0f) return false;
    float hitT = (-qb - std::sqrt(disc)) / qa;
    float along = Vector3::Dot(m + d * hitT, u);
    if (along < 0.0f || along > len) return false;
    t = hitT;
    normal = (mPerp + dPerp * hitT) / r;
    return true;
}

// RayCapsule once the ray is known to start outside: kept out of line, so that the common miss
// of a ray starting inside (a walker's look from within its own capsule) costs only that test.
[[gnu::noinline]] bool RayCapsuleFromOutside(const Vector3& o, const Vector3& d, const Vector3& a,
                                             const Vector3& b, float r, float& t, Vector3& normal) {
    bool any = false;
    float ct;
    Vector3 cn;
    if (RayCylinderSide(o, d, a, b, r, ct, cn)) {
        t = ct, normal = cn, any = true;
    }
    if (RaySphere(o, d, a, r, ct, cn) && (!any || ct < t)) {
        t = ct, normal = cn, any = true;
    }
    if (RaySphere(o, d, b, r, ct, cn) && (!any || ct < t)) {
        t = ct, normal = cn, any = true;
    }
    return any;
}

bool RayCapsule(const Vector3& o, const Vector3& d, const Vector3& a, const Vector3& b, float r, float& t,
                Vector3& normal) {
    // Starting inside hits nothing.
    float s = shape_math::ClosestOnSegment(o, a, b);
    if ((o - Vector3::LerpUnclamped(a, b, s)).sqrMagnitude() <= r * r) return false;
    return RayCapsuleFromOutside(o, d, a, b, r, t, normal);
}

// Slab test in the box's frame with the given half extents.
bool RayBoxLocal(const Vector3& o, const Vector3& d, const Vector3& h, float& t, Vector3& localNormal) {
    float tEnter = -Mathf::Infinity, tExit = Mathf::Infinity;
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < -h[i] || o[i] > h[i]) return false;
            continue;
        }
        float inv = 1.0f / d[i];
        float t0 = (-h[i] - o[i]) * inv, t1 = (h[i] - o[i]) * inv;
        float sign = -1.0f;
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1.0f;
        }
        if (t0 > tEnter) {
            tEnter = t0;
            enterAxis = i;
            enterSign = sign;
        }
        if (t1 < tExit) tExit = t1;
        if (tEnter > tExit) return false;
    }
    if (enterAxis < 0 || tEnter < 0.0f) return false; // starts inside, or the box lies behind
    t = tEnter;
    localNormal = Vector3::zero();
    localNormal[enterAxis] = enterSign;
    return true;
}

bool RayBox(const WorldShape& box, const Vector3& o, const Vector3& d, const Vector3& h, float& t,
            Vector3& normal) {
    Vector3 ln;
    if (!RayBoxLocal(ToBoxLocal(box, o), ToBoxLocalDirection(box, d), h, t, ln)) return false;
    normal = FromBoxLocalDirection(box, ln);
    return true;
}

bool Finish(float t, const Vector3& normal, const Vector3& o, const Vector3& d, float maxDistance,
            float radius, SurfaceHit& hit) {
    if (t > maxDistance) return false;
    hit.distance = t;
    hit.normal = normal;
    hit.point = o + d * t - normal * radius;
    return true;
}

} // namespace

bool RaycastShape(const WorldShape& shape, const Vector3& origin, const Vector3& direction, float maxDistance,
                  SurfaceHit& hit) {
    float t = 0.0f;
    Vector3 normal;
    bool found = false;
    switch (shape.kind) {
    case ShapeKind::Sphere:
        found = RaySphere(origin, direction, shape.center, shape.radius, t, normal);
        break;
    case ShapeKind::Capsule:
        found = RayCapsule(origin, direction, shape.segmentA, shape.segmentB, shape.radius, t, normal);
        break;
    case ShapeKind::Box:
        found = RayBox(shape, origin, direction, shape.halfExtents, t, normal);
        break;
    }
    return found && Finish(t, normal, origin, direction, maxDistance, 0.0f, hit);
}

bool SphereCastShape(const WorldShape& shape, const Vector3& origin, const Vector3& direction, float radius,
                     float maxDistance, SurfaceHit& hit) {
    if (SphereOverlapsShape(shape, origin, radius)) return false;
    float t = 0.0f;
    Vector3 normal;
    bool found = false;
    switch (shape.kind) {
    case ShapeKind::Sphere:
        found = RaySphere(origin, direction, shape.center, shape.radius + radius, t, normal);
        break;
    case ShapeKind::Capsule:
        found =
            RayCapsule(origin, direction, shape.segmentA, shape.segmentB, shape.radius + radius, t, normal);
        break;
    case ShapeKind::Box: {
        // The box grown by the radius is the union of three slabs and twelve edge capsules;
        // the sweep enters it where it first enters any of them.
        const Vector3& h = shape.halfExtents;
        float ct;
        Vector3 cn;
        for (int i = 0; i < 3; ++i) {
            Vector3 grown = h;
            grown[i] += radius;
            if (RayBox(shape, origin, direction, grown, ct, cn) && (!found || ct < t)) {
                t = ct, normal = cn, found = true;
            }
        }
        for (int axis = 0; axis < 3; ++axis) {
            int u = (axis + 1) % 3, v = (axis + 2) % 3;
            for (int corner = 0; corner < 4; ++corner) {
                Vector3 local;
                local[u] = (corner & 1) ? h[u] : -h[u];
                local[v] = (corner & 2) ? h[v] : -h[v];
                local[axis] = -h[axis];
                Vector3 a = shape.center + FromBoxLocalDirection(shape, local);
                local[axis] = h[axis];
                Vector3 b = shape.center + FromBoxLocalDirection(shape, local);
                if (RayCapsule(origin, direction, a, b, radius, ct, cn) && (!found || ct < t)) {
                    t = ct, normal = cn, found = true;
                }
            }
        }
        break;
    }
    }
    return found && Finish(t, normal, origin, direction, maxDistance, radius, hit);
}

} // namespace engine
