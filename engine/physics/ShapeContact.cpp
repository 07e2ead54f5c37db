// Overlaps and contacts between shapes. Spheres and capsules are treated as a
// core point or segment grown by a radius, so every round pair reduces to the
// closest points of two segments; a round shape against a box reduces to the
// deepest point of its core against the box; two boxes use separating axes.
#include <cmath>
#include <optional>

#include "engine/math/SameBits.h"
#include "engine/physics/Shape.h"
#include "engine/physics/ShapeMath.h"

namespace engine {
namespace {

using shape_math::PointAgainstBox;

bool IsRound(const WorldShape& s) {
    return s.kind != ShapeKind::Box;
}

ShapeContact RoundRound(const WorldShape& a, const WorldShape& b) {
    float s, t;
    shape_math::ClosestBetweenSegments(a.segmentA, a.segmentB, b.segmentA, b.segmentB, s, t);
    Vector3 pa = Vector3::LerpUnclamped(a.segmentA, a.segmentB, s);
    Vector3 pb = Vector3::LerpUnclamped(b.segmentA, b.segmentB, t);
    Vector3 d = pa - pb;
    float dist = d.magnitude();
    ShapeContact c;
    c.normal = dist > 1e-6f ? d / dist : shape_math::FallbackNormal();
    c.separation = dist - a.radius - b.radius;
    Vector3 onA = pa - c.normal * a.radius, onB = pb + c.normal * b.radius;
    c.point = (onA + onB) * 0.5f;
    return c;
}

// Signed distance from a point to a box centred at the origin of its own frame.
float SignedDistanceLocal(const Vector3& q, const Vector3& h) {
    Vector3 d(std::fabs(q.x) - h.x, std::fabs(q.y) - h.y, std::fabs(q.z) - h.z);
    Vector3 outside(Mathf::Max(d.x, 0.0f), Mathf::Max(d.y, 0.0f), Mathf::Max(d.z, 0.0f));
    float inside = Mathf::Min(Mathf::Max(d.x, Mathf::Max(d.y, d.z)), 0.0f);
    return outside.magnitude() + inside;
}

// Whether the signed distance from the point a + ab * t to the box of half extents h can only
// grow as t goes from 0 to 1, as SignedDistanceLocal works it out in floats. Every step of that
// sum is a rounded operation that never decreases when an input grows, so it suffices that on
// each axis |q| never shrinks (q moves away from the centre plane, or stays) or the axis cannot
// count: its point stays within the box's slab while another axis is outside throughout.
bool GrowsAlongCore(const Vector3& a, const Vector3& ab, const Vector3& h) {
    const Vector3 end = a + ab * 1.0f;
    // A sum is finite only when every term is (one that overflows merely sends the search the long way).
    if (!std::isfinite(a.x + a.y + a.z + end.x + end.y + end.z + h.x + h.y + h.z)) return false;
    bool grows[3], within[3], outside = false;
    for (int i = 0; i < 3; ++i) {
        grows[i] = ab[i] == 0.0f || (ab[i] > 0.0f && a[i] >= 0.0f) || (ab[i] < 0.0f && a[i] <= 0.0f);
        // q lies between its two ends, so both ends within the slab keep every point there.
        within[i] = std::fabs(a[i]) <= h[i] && std::fabs(end[i]) <= h[i];
        outside = outside || (grows[i] && std::fabs(a[i]) - h[i] > 0.0f);
    }
    for (int i = 0; i < 3; ++i) {
        if (!grows[i] && !(within[i] && outside)) return false;
    }
    return true;
}

constexpr float kRatio = 0.618034f; // of the golden-section search
constexpr int kSearchSteps = 22;

// Where the search below ends when every comparison comes out d1 <= d2: it keeps the lower part
// each time, so its steps depend on nothing else (worked out in the same float operations).
constexpr float LowestMidpoint() {
    float lo = 0.0f, hi = 1.0f;
    float m1 = hi - kRatio * (hi - lo), m2 = lo + kRatio * (hi - lo);
    for (int i = 0; i < kSearchSteps; ++i) {
        hi = m2;
        m2 = m1;
        m1 = hi - kRatio * (hi - lo);
    }
    return (lo + hi) * 0.5f;
}

// Parameter along the round shape's core whose point lies deepest in (or
// nearest to) the box. The signed distance to a box is convex along a segment,
// so a golden-section search in the box's frame finds it. `firstEnd` gets the core's
// first end in the box's frame where the search worked it out.
float DeepestOnCore(const WorldShape& round, const WorldShape& box, std::optional<Vector3>& firstEnd) {
    if ((round.segmentB - round.segmentA).sqrMagnitude() <= 1e-12f) return 0.0f;
    const Vector3 a = firstEnd.emplace(shape_math::ToBoxLocal(box, round.segmentA));
    Vector3 ab = shape_math::ToBoxLocal(box, round.segmentB) - a;
    auto at = [&](float t) { return SignedDistanceLocal(a + ab * t, box.halfExtents); };
    // Where the distance only grows along the core (a body standing on a box, or beside one),
    // every comparison of the search comes out d1 <= d2, so it ends at LowestMidpoint; and the
    // far end, no nearer than the midpoint, cannot win.
    if (GrowsAlongCore(a, ab, box.halfExtents)) {
        constexpr float mid = LowestMidpoint();
        // at(0) itself: ab is finite here, so a + ab * 0 differs from a at most in the sign of a
        // zero, which the distance does not see.
        return SignedDistanceLocal(a, box.halfExtents) < at(mid) ? 0.0f : mid;
    }
    float lo = 0.0f, hi = 1.0f;
    float m1 = hi - kRatio * (hi - lo), m2 = lo + kRatio * (hi - lo);
    float d1 = at(m1), d2 = at(m2);
    for (int i = 0; i < kSearchSteps; ++i) {
        if (d1 <= d2) {
            hi = m2;
            m2 = m1;
            d2 = d1;
            m1 = hi - kRatio * (hi - lo);
            d1 = at(m1);
        } else {
            lo = m1;
            m1 = m2;
            d1 = d2;
            m2 = lo + kRatio * (hi - lo);
            d2 = at(m2);
        }
    }
    // The search never looks at the ends themselves; a flat stretch may end exactly there.
    float mid = (lo + hi) * 0.5f;
    float best = at(mid);
    if (at(0.0f) < best) return 0.0f;
    if (at(1.0f) < best) return 1.0f;
    return mid;
}

// Contact of a round shape (first) against a box (second).
ShapeContact RoundBox(const WorldShape& round, const WorldShape& box) {
    std::optional<Vector3> firstEnd;
    Vector3 core = Vector3::LerpUnclamped(round.segmentA, round.segmentB, DeepestOnCore(round, box, firstEnd));
    // A core point equal to the first end, bit for bit (as at 0 it is but for the sign of a zero),
    // lies where the search found that end in the box's frame.
    auto pb = firstEnd && SameBits(core, round.segmentA) ? shape_math::PointAgainstBoxLocal(box, *firstEnd)
                                                         : PointAgainstBox(box, core);
    ShapeContact c;
    c.normal = pb.normal;
    c.separation = pb.distance - round.radius;
    Vector3 onRound = core - c.normal * round.radius;
    c.point = (onRound + pb.surface) * 0.5f;
    return c;
}

float ProjectedRadius(const WorldShape& box, const Vector3& axis) {
    return std::fabs(Vector3::Dot(box.axes[0], axis)) * box.halfExtents.x +
           std::fabs(Vector3::Dot(box.axes[1], axis)) * box.halfExtents.y +
           std::fabs(Vector3::Dot(box.axes[2], axis)) * box.halfExtents.z;
}

ShapeContact BoxBox(const WorldShape& a, const WorldShape& b) {
    Vector3 between = a.center - b.center;
    ShapeContact c;
    c.separation = -Mathf::Infinity;
    auto consider = [&](Vector3 axis) {
        float len = axis.magnitude();
        if (len < 1e-5f) return; // parallel edges give no axis
        axis = axis / len;
        float dist = Vector3::Dot(between, axis);
        float gap = std::fabs(dist) - ProjectedRadius(a, axis) - ProjectedRadius(b, axis);
        if (gap > c.separation) {
            c.separation = gap;
            c.normal = dist >= 0.0f ? axis : -axis;
        }
    };
    for (int i = 0; i < 3; ++i)
        consider(a.axes[i]);
    for (int i = 0; i < 3; ++i)
        consider(b.axes[i]);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            consider(Vector3::Cross(a.axes[i], b.axes[j]));
    }
    Vector3 onB = PointAgainstBox(b, a.center).surface;
    Vector3 onA = PointAgainstBox(a, b.center).surface;
    c.point = (onA + onB) * 0.5f;
    return c;
}

ShapeContact Flipped(ShapeContact c) {
    c.normal = -c.normal;
    return c;
}

} // namespace

// Flattened: each kind of pair's contact is worked out in one place, so none costs a call of its own.
__attribute__((flatten)) ShapeContact ContactBetween(const WorldShape& a, const WorldShape& b) {
    if (IsRound(a) && IsRound(b)) return RoundRound(a, b);
    if (IsRound(a)) return RoundBox(a, b);
    if (IsRound(b)) return Flipped(RoundBox(b, a));
    return BoxBox(a, b);
}

bool SphereOverlapsShape(const WorldShape& shape, const Vector3& center, float radius) {
    switch (shape.kind) {
    case ShapeKind::Sphere: return SphereOverlapsSphere(shape.center, shape.radius, center, radius);
    case ShapeKind::Capsule: {
        float s = shape_math::ClosestOnSegment(center, shape.segmentA, shape.segmentB);
        float r = shape.radius + radius;
        return (center - Vector3::LerpUnclamped(shape.segmentA, shape.segmentB, s)).sqrMagnitude() <= r * r;
    }
    case ShapeKind::Box:
        return PointAgainstBox(shape, center).distance <= radius;
    }
    return false;
}

} // namespace engine
