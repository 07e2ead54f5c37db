/*
 * Implements the longer Vector3 operations: stepping, angles, projection, spherical interpolation
 * and damped following. Slerp takes its direction from RotateTowards, which turns the vector with
 * a Quaternion and falls back to MoveTowards when a length is near zero. Nothing is kept between
 * calls; SmoothDamp's running state lives in the caller's velocity.
 */
#include "engine/math/Vector3.h"

#include "engine/loop/Time.h"
#include "engine/math/Quaternion.h"

namespace engine {

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    Vector3 delta = target - current;
    float sqr = delta.sqrMagnitude();
    if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + delta / std::sqrt(sqr) * maxDistanceDelta;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    // A vector without length has no direction; returning here avoids 0/0.
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN.
    float d = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(d) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float angle = Angle(from, to);
    // Cross(forward, right) is up, so forward to right about up is +90 and about down is -90.
    float s = Dot(axis, Cross(from, to));
    return s < 0.0f ? -angle : angle;
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    float sqr = v.sqrMagnitude();
    if (sqr <= maxLength * maxLength) return v;
    return v / std::sqrt(sqr) * maxLength;
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    float sqr = onNormal.sqrMagnitude();
    if (sqr < Mathf::Epsilon) return zero();
    // Dividing by the squared length lets onNormal have any length: (3, 4, 0) onto (2, 0, 0) is 6
    // / 4 = 1.5 times it, so (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    return v - Project(v, planeNormal);
}

Vector3 Vector3::Reflect(const Vector3& direction, const Vector3& normal) {
    return direction - normal * (2.0f * Dot(normal, direction));
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    float currentLength = current.magnitude();
    float targetLength = target.magnitude();
    // With no usable direction on one side, the move is straight and maxRadiansDelta is ignored.
    if (currentLength < 1e-6f || targetLength < 1e-6f) return MoveTowards(current, target, maxMagnitudeDelta);
    Vector3 from = current / currentLength;
    Vector3 to = target / targetLength;
    float angle = std::acos(Mathf::Clamp(Dot(from, to), -1.0f, 1.0f));
    float newLength = Mathf::MoveTowards(currentLength, targetLength, maxMagnitudeDelta);
    // Past this line the step is smaller than the angle left, so the turn cannot overshoot.
    if (angle <= maxRadiansDelta || angle < 1e-6f) return to * newLength;
    Vector3 axis = Cross(from, to);
    if (axis.sqrMagnitude() < 1e-12f) {
        // Opposite directions: any perpendicular axis will do.
        axis = Cross(from, std::fabs(from.y) < 0.99f ? up() : right());
    }
    Quaternion step = Quaternion::AngleAxis(maxRadiansDelta * Mathf::Rad2Deg, axis.normalized());
    return (step * from).normalized() * newLength;
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
    t = Mathf::Clamp01(t);
    float la = a.magnitude(), lb = b.magnitude();
    if (la < 1e-6f || lb < 1e-6f) return LerpUnclamped(a, b, t);
    float angle = Angle(a, b) * Mathf::Deg2Rad;
    // Only the direction is used; the length is interpolated separately. From (2, 0, 0) to (0, 4,
    // 0) at 0.5 the result points at 45 degrees with length 3.
    Vector3 rotated = RotateTowards(a, b, angle * t, 0.0f).normalized();
    return rotated * Mathf::LerpUnclamped(la, lb, t);
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Rational approximation of e^-x, for x >= 0: at x = 1 it gives 1 / 2.715, about 0.368.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    Vector3 originalTo = target;
    // Caps the distance being closed: maxSpeed 10 with smoothTime 0.5 pulls from at most 5 units
    // away. The goal below moves in by the same cut.
    change = ClampMagnitude(change, maxSpeed * smoothTime);
    Vector3 goal = current - change;
    Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * exp;
    Vector3 output = goal + (change + temp) * exp;
    // A positive dot product means output has passed the target as seen from current, so it snaps
    // there. The velocity then becomes zero, and the deltaTime test avoids 0/0.
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        velocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : zero();
    }
    return output;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                            float maxSpeed) {
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, Time::deltaTime());
}

} // namespace engine
