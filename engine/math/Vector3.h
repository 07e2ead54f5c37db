/*
 * Defines the 3D value type on which Vector2, Vector4, the integer vectors and the rotation code
 * build. Short arithmetic is inline here, while the operations with several cases are in
 * Vector3.cpp. Nothing is cached, so lengths are recomputed on each call. Most angles are in
 * degrees, but RotateTowards takes its step in radians.
 */
#pragma once
// Three-component vector. y is up, +z forward, +x right. Equality is
// approximate (squared distance below 1e-10), as game code compares positions.
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

struct Vector3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;

    constexpr Vector3() = default;
    // z may be left out, so a two-argument vector lies in the z = 0 plane.
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
    static constexpr Vector3 positiveInfinity() { return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity}; }
    static constexpr Vector3 negativeInfinity() {
        return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    }

    // No range check: 0 is x, 1 is y, and every other index, negatives included, reaches z.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    // Enough for comparing lengths, and it saves the square root. The squares overflow float to
    // infinity once a component passes about 1.8e19.
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    /// Unit vector in the same direction; zero when the length is below 1e-5.
    Vector3 normalized() const {
        float m = magnitude();
        // Returning zero instead of dividing by a tiny length keeps NaN and infinity out of later
        // sums. Callers that need a real direction must check for zero.
        return m > 1e-5f ? Vector3(x / m, y / m, z / m) : zero();
    }
    void Normalize() { *this = normalized(); }
    void Set(float x_, float y_, float z_) { x = x_; y = y_; z = z_; }

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // Unguarded: a zero s gives infinities or NaN, so callers test their divisor first, as
    // normalized() does.
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    Vector3& operator/=(float s) { return *this = *this / s; }
    friend constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }
    // Subtracting equal infinities gives NaN, so positiveInfinity() does not compare equal to
    // itself; test a component instead.
    bool operator==(const Vector3& o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    bool operator!=(const Vector3& o) const { return !(*this == o); }

    static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters: Cross(right, up) is forward and Cross(up, right) is back. Parallel inputs
    // give zero, which is why RotateTowards needs another axis for opposite vectors.
    static Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // Component by component. Unlike Vector2, this type has no operator* taking two vectors.
    static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
    // Works per component, so the result may be neither input: (1, 5, 0) and (3, 2, 0) give (1, 2,
    // 0). With Max it yields the corners of the box around both points.
    static Vector3 Min(const Vector3& a, const Vector3& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    /// Moves current towards target by at most maxDistanceDelta.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
    /// Unsigned angle in degrees between two directions (0 when either is near zero).
    static float Angle(const Vector3& from, const Vector3& to);
    /// Angle from `from` to `to` in degrees, signed by the rotation sense about axis.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    // Shorter vectors come back unchanged, including zero, which therefore never reaches the
    // division by length.
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
    static Vector3 Project(const Vector3& v, const Vector3& onNormal);
    // Removes the part of v along planeNormal, which need not be unit length. A near-zero normal
    // removes nothing and returns v.
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
    // The normal must be unit length: (1, -1, 0) off (0, 1, 0) has dot product -1 and becomes (1,
    // 1, 0).
    static Vector3 Reflect(const Vector3& direction, const Vector3& normal);
    /// Rotates current towards target by at most maxRadiansDelta, and moves its length by
    /// at most maxMagnitudeDelta.
    static Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                                 float maxMagnitudeDelta);
    // t is clamped to 0 to 1. The direction turns through an equal angle for equal steps of t and
    // the length changes linearly. If either input is near zero, it interpolates in a straight
    // line.
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
    // velocity is both input and output: keep one per followed value, pass it back on the next
    // call and do not reset it in between.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    // Takes its step from Time::deltaTime(); code running on another step should pass its own to
    // the overload above. The infinite default leaves the speed uncapped.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                              float maxSpeed = Mathf::Infinity);
};

} // namespace engine
