#pragma once
// Small closest-point helpers shared by the shape tests. Internal to physics.
#include "engine/physics/Shape.h"

namespace engine::shape_math {

/// Parameter in [0, 1] of the point of segment a-b closest to p.
float ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b);

/// Parameters s (on p0-p1) and t (on q0-q1) of the closest points of two segments.
void ClosestBetweenSegments(const Vector3& p0, const Vector3& p1, const Vector3& q0, const Vector3& q1,
                            float& s, float& t);

/// A point against a box: signed distance to its surface (negative inside),
/// the outward normal there and the closest surface point.
struct PointBoxResult {
    float distance = 0.0f;
    Vector3 normal;
    Vector3 surface;
};
/// PointAgainstBox of the point whose ToBoxLocal is `q`.
PointBoxResult PointAgainstBoxLocal(const WorldShape& box, const Vector3& q);

// The frame conversions are inline: every rounded-box contact and box cast takes points and
// directions into the box's frame, a few products each.
/// A direction in the box's frame.
inline Vector3 ToBoxLocalDirection(const WorldShape& box, const Vector3& d) {
    return {Vector3::Dot(d, box.axes[0]), Vector3::Dot(d, box.axes[1]), Vector3::Dot(d, box.axes[2])};
}
/// Coordinates of a world point in the box's frame, relative to its centre.
inline Vector3 ToBoxLocal(const WorldShape& box, const Vector3& p) { return ToBoxLocalDirection(box, p - box.center); }
/// Back from the box's frame to the world.
inline Vector3 FromBoxLocalDirection(const WorldShape& box, const Vector3& d) {
    return box.axes[0] * d.x + box.axes[1] * d.y + box.axes[2] * d.z;
}
/// The point against the box (see PointBoxResult).
inline PointBoxResult PointAgainstBox(const WorldShape& box, const Vector3& p) {
    return PointAgainstBoxLocal(box, ToBoxLocal(box, p));
}

/// Any unit vector, for contacts whose centres coincide.
inline Vector3 FallbackNormal() {
    return Vector3::up();
}

} // namespace engine::shape_math
