/*
 * Supplies plain value arithmetic for 2D points and directions, with implicit conversion to and
 * from Vector3. Operators return new values, and the compound forms assign the result of the
 * binary ones. Unsigned angles are computed by Vector3, while the other geometry is worked out
 * here on two components.
 */
#pragma once
// Two-component vector (screen and UI space; x right, y up). Converts to and
// from Vector3 (z dropped / zero). Equality is approximate, like Vector3's.
#include <cmath>

#include "engine/math/Vector3.h"

namespace engine {

struct Vector2 {
    float x = 0.0f, y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // In a mixed sum the left operand decides the type: Vector2 + Vector3 drops z, while Vector3 +
    // Vector2 keeps it.
    constexpr Vector2(const Vector3& v) : x(v.x), y(v.y) {}  // NOLINT: implicit like the engine's vectors
    constexpr operator Vector3() const { return {x, y, 0.0f}; }

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 right() { return {1, 0}; }
    static constexpr Vector2 left() { return {-1, 0}; }

    // No range check: every index other than 0 reaches y.
    float& operator[](int i) { return i == 0 ? x : y; }
    float operator[](int i) const { return i == 0 ? x : y; }

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Lengths of 1e-5 or less give zero instead of a division by almost nothing, so the result is
    // not always of unit length.
    Vector2 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector2(x / m, y / m) : zero();
    }
    void Normalize() { *this = normalized(); }
    void Set(float x_, float y_) { x = x_; y = y_; }

    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2 operator*(const Vector2& o) const { return {x * o.x, y * o.y}; }
    constexpr Vector2 operator/(const Vector2& o) const { return {x / o.x, y / o.y}; }
    Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
    Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    Vector2& operator/=(float s) { return *this = *this / s; }
    friend constexpr Vector2 operator*(float s, const Vector2& v) { return v * s; }
    // Equal means closer than 1e-5. This is not transitive: x values 0, 0.8e-5 and 1.6e-5 match
    // their neighbours, but the first and last differ.
    bool operator==(const Vector2& o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    bool operator!=(const Vector2& o) const { return !(*this == o); }

    static float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static Vector2 Scale(const Vector2& a, const Vector2& b) { return a * b; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // t outside 0 to 1 extrapolates: from (0, 0) to (10, 0), t = 1.5 gives (15, 0).
    static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
    static Vector2 Min(const Vector2& a, const Vector2& b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static Vector2 Max(const Vector2& a, const Vector2& b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    // A quarter turn counter-clockwise: (1, 0) becomes (0, 1).
    static Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
        Vector2 delta = target - current;
        float sqr = delta.sqrMagnitude();
        // The zero test keeps the division below from being 0/0. Squaring would hide the sign of a
        // negative step, hence the >= 0 test; such a step moves away from target. From (0, 0) to
        // (3, 4), a step of 2 gives (1.2, 1.6) and a step of 5 lands on target.
        if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
        return current + delta / std::sqrt(sqr) * maxDistanceDelta;
    }
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
        float sqr = v.sqrMagnitude();
        return sqr <= maxLength * maxLength ? v : v / std::sqrt(sqr) * maxLength;
    }
    /// Unsigned angle in degrees.
    static float Angle(const Vector2& from, const Vector2& to) { return Vector3::Angle(from, to); }
    /// Signed angle in degrees, positive counter-clockwise.
    static float SignedAngle(const Vector2& from, const Vector2& to) {
        float a = Angle(from, to);
        // The sign comes from the z of the cross product: (1, 0) to (0, -1) gives -1, so -90.
        // Exactly opposite vectors give 0 there and stay at +180.
        return (from.x * to.y - from.y * to.x) < 0.0f ? -a : a;
    }
    // Needs a unit normal, since its length enters the result squared.
    static Vector2 Reflect(const Vector2& direction, const Vector2& normal) {
        return direction - normal * (2.0f * Dot(normal, direction));
    }
};

} // namespace engine
