/*
 * Finds the nearest points between a point and a segment, two segments, and a point and a box. The
 * segment functions give fractions from 0 to 1 along a segment, not points, and treat one of
 * near-zero length as its start. The box function takes a box-local point and answers in world
 * space with a signed distance.
 */
#include "engine/physics/Shape.h"

#include <cmath>

#include "engine/physics/ShapeMath.h"

namespace engine {

namespace shape_math {

float ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    Vector3 ab = b - a;
    float len2 = ab.sqrMagnitude();
    if (len2 <= 1e-12f) return 0.0f;
    return Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2);
}

void ClosestBetweenSegments(const Vector3& p0, const Vector3& p1, const Vector3& q0, const Vector3& q1,
                            float& s, float& t) {
    const float eps = 1e-12f;
    Vector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    float a = d1.sqrMagnitude(), e = d2.sqrMagnitude(), f = Vector3::Dot(d2, r);
    if (a <= eps && e <= eps) {
        s = t = 0.0f;
        return;
    }
    if (a <= eps) {
        s = 0.0f;
        t = Mathf::Clamp01(f / e);
        return;
    }
    float c = Vector3::Dot(d1, r);
    if (e <= eps) {
        t = 0.0f;
        s = Mathf::Clamp01(-c / a);
        return;
    }
    float b = Vector3::Dot(d1, d2);
    float denom = a * e - b * b;
    // Parallel segments bring denom to about zero; s then starts at 0, and t and the clamps below
    // settle the pair.
    s = denom > eps ? Mathf::Clamp01((b * f - c * e) / denom) : 0.0f;
    t = (b * s + f) / e;
    // Clamping t moves the second point to an end, so s is solved again for that end.
    if (t < 0.0f) {
        t = 0.0f;
        s = Mathf::Clamp01(-c / a);
    } else if (t > 1.0f) {
        t = 1.0f;
        s = Mathf::Clamp01((b - c) / a);
    }
}

PointBoxResult PointAgainstBoxLocal(const WorldShape& box, const Vector3& q) {
    const Vector3& h = box.halfExtents;
    Vector3 clamped(Mathf::Clamp(q.x, -h.x, h.x), Mathf::Clamp(q.y, -h.y, h.y), Mathf::Clamp(q.z, -h.z, h.z));
    PointBoxResult result;
    Vector3 outside = q - clamped;
    float gap = outside.magnitude();
    if (gap > 0.0f) {
        result.distance = gap;
        result.normal = FromBoxLocalDirection(box, outside / gap);
        result.surface = box.center + FromBoxLocalDirection(box, clamped);
        return result;
    }
    // Inside: the nearest face decides.
    int axis = 0;
    // With half extents (1, 2, 3), q (0.5, 0, 0) leaves room 0.5, 2 and 3: x wins and distance is
    // -0.5.
    float best = h.x - std::fabs(q.x);
    for (int i = 1; i < 3; ++i) {
        float room = h[i] - std::fabs(q[i]);
        if (room < best) {
            best = room;
            axis = i;
        }
    }
    // Zero counts as positive, so a point at the centre still gets a non-zero normal.
    float sign = q[axis] >= 0.0f ? 1.0f : -1.0f;
    Vector3 onFace = q;
    onFace[axis] = sign * h[axis];
    result.distance = -best;
    result.normal = box.axes[axis] * sign;
    result.surface = box.center + FromBoxLocalDirection(box, onFace);
    return result;
}

} // namespace shape_math
} // namespace engine
