#pragma once
// World-space collision shapes and the exact tests on them: ray and sphere
// sweeps, overlaps and contacts. Colliders turn their authored fields and
// their transform into a WorldShape; everything here is pure geometry.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/math/Vector3.h"

namespace engine {

/// A component's place in the physics world's registry, -1 while not registered. A copy
/// starts unregistered.
struct PhysicsSlot {
    int value = -1;
    PhysicsSlot() = default;
    PhysicsSlot(const PhysicsSlot&) {}
    PhysicsSlot& operator=(const PhysicsSlot&) { return *this; }
};

enum class ShapeKind : std::uint8_t { Sphere, Capsule, Box };

/// What a sphere's or a capsule's place and size decide of its WorldShape: the rest of such a
/// shape (its kind, axes and half extents) is the same wherever it stands. Laid out as those
/// fields of WorldShape are, so that the cores of two shapes are compared as one run of words.
struct ShapeCore {
    Vector3 center;
    float radius = 0.0f;
    Vector3 segmentA, segmentB;

    static ShapeCore Sphere(const Vector3& center, float radius) { return {center, radius, center, center}; }
    static ShapeCore Capsule(const Vector3& a, const Vector3& b, float radius) {
        return {(a + b) * 0.5f, radius, a, b};
    }
};

/// A shape placed in the world. Spheres use center and radius; capsules the
/// segment between segmentA and segmentB swept by radius; boxes center, the
/// three unit axes and halfExtents along them.
struct WorldShape {
    ShapeKind kind = ShapeKind::Sphere;
    Vector3 center;
    float radius = 0.0f;
    Vector3 segmentA, segmentB;
    Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    Vector3 halfExtents;

    static WorldShape Sphere(const Vector3& center, float radius) {
        return Round(ShapeKind::Sphere, ShapeCore::Sphere(center, radius));
    }
    static WorldShape Capsule(const Vector3& a, const Vector3& b, float radius) {
        return Round(ShapeKind::Capsule, ShapeCore::Capsule(a, b, radius));
    }
    /// A sphere or capsule from its core.
    static WorldShape Round(ShapeKind kind, const ShapeCore& core) {
        WorldShape s;
        s.kind = kind;
        s.SetCore(core);
        return s;
    }
    /// Whether the shape's core fields hold `core`, bit for bit.
    bool HoldsCore(const ShapeCore& core) const;
    void SetCore(const ShapeCore& core);
    static WorldShape Box(const Vector3& center, const Vector3& right, const Vector3& up,
                          const Vector3& forward, const Vector3& halfExtents) {
        WorldShape s;
        s.kind = ShapeKind::Box;
        s.center = center;
        s.axes[0] = right;
        s.axes[1] = up;
        s.axes[2] = forward;
        s.halfExtents = halfExtents;
        s.segmentA = s.segmentB = center;
        return s;
    }

    /// Corners of the axis-aligned box around the shape. Inline for the placing of every moved
    /// collider, which keeps the corners in registers to write them to two homes.
    void Aabb(Vector3& min, Vector3& max) const {
        if (kind == ShapeKind::Box) {
            BoxAabb(min, max);
            return;
        }
        Vector3 r(radius, radius, radius);
        min = Vector3::Min(segmentA, segmentB) - r;
        max = Vector3::Max(segmentA, segmentB) + r;
    }
    /// Aabb of a box.
    void BoxAabb(Vector3& min, Vector3& max) const {
        const Vector3 extent(
            std::fabs(axes[0].x) * halfExtents.x + std::fabs(axes[1].x) * halfExtents.y +
                std::fabs(axes[2].x) * halfExtents.z,
            std::fabs(axes[0].y) * halfExtents.x + std::fabs(axes[1].y) * halfExtents.y +
                std::fabs(axes[2].y) * halfExtents.z,
            std::fabs(axes[0].z) * halfExtents.x + std::fabs(axes[1].z) * halfExtents.y +
                std::fabs(axes[2].z) * halfExtents.z);
        min = center - extent;
        max = center + extent;
    }
    /// The lowest y of that box (as Aabb works it out). Inline for the lift that reads it of every
    /// dynamic body's solids each step.
    float bottom() const {
        if (kind == ShapeKind::Box) {
            return center.y - (std::fabs(axes[0].y) * halfExtents.x + std::fabs(axes[1].y) * halfExtents.y +
                               std::fabs(axes[2].y) * halfExtents.z);
        }
        return Mathf::Min(segmentA.y, segmentB.y) - radius;
    }
};

// The core lies in WorldShape from its centre to its axes, in whole words.
static_assert(sizeof(ShapeCore) % 8 == 0 &&
              offsetof(WorldShape, radius) - offsetof(WorldShape, center) == offsetof(ShapeCore, radius) &&
              offsetof(WorldShape, segmentA) - offsetof(WorldShape, center) == offsetof(ShapeCore, segmentA) &&
              offsetof(WorldShape, segmentB) - offsetof(WorldShape, center) == offsetof(ShapeCore, segmentB) &&
              offsetof(WorldShape, axes) - offsetof(WorldShape, center) == sizeof(ShapeCore));

// Inline: every measure of a moved sphere or capsule compares and writes a core. Both go field
// by field: the core is nearly always a value just worked out, which then stays in registers (read
// whole from memory, it would wait for the stores of its fields).
inline bool WorldShape::HoldsCore(const ShapeCore& core) const {
    const auto differ = [](const Vector3& a, const Vector3& b) {
        return (std::bit_cast<std::uint32_t>(a.x) ^ std::bit_cast<std::uint32_t>(b.x)) |
               (std::bit_cast<std::uint32_t>(a.y) ^ std::bit_cast<std::uint32_t>(b.y)) |
               (std::bit_cast<std::uint32_t>(a.z) ^ std::bit_cast<std::uint32_t>(b.z));
    };
    return (differ(center, core.center) | differ(segmentA, core.segmentA) | differ(segmentB, core.segmentB) |
            (std::bit_cast<std::uint32_t>(radius) ^ std::bit_cast<std::uint32_t>(core.radius))) == 0;
}

inline void WorldShape::SetCore(const ShapeCore& core) {
    center = core.center;
    radius = core.radius;
    segmentA = core.segmentA;
    segmentB = core.segmentB;
}

/// Where a ray or sweep first touches a shape's surface.
struct SurfaceHit {
    float distance = 0.0f;
    Vector3 point;
    Vector3 normal;
};

/// How two shapes stand to each other. separation is the signed gap (negative
/// while they overlap); normal points from the second shape towards the first,
/// so moving the first by normal * -separation just separates them; point lies
/// midway between the two surfaces.
struct ShapeContact {
    float separation = 0.0f;
    Vector3 normal = Vector3::up();
    Vector3 point;
};

/// First entry of the ray (unit direction) into the shape within maxDistance.
/// A ray that starts inside the shape does not hit it.
bool RaycastShape(const WorldShape& shape, const Vector3& origin, const Vector3& direction, float maxDistance,
                  SurfaceHit& hit);

/// First touch of a sphere of `radius` swept from origin along the unit
/// direction; the hit point lies on the shape. A sweep that starts overlapping
/// the shape does not hit it.
bool SphereCastShape(const WorldShape& shape, const Vector3& origin, const Vector3& direction, float radius,
                     float maxDistance, SurfaceHit& hit);

/// Whether a sphere touches or overlaps the shape.
bool SphereOverlapsShape(const WorldShape& shape, const Vector3& center, float radius);
/// The same for a sphere shape given by its centre and radius (what SphereOverlapsShape works out).
inline bool SphereOverlapsSphere(const Vector3& shapeCenter, float shapeRadius, const Vector3& center, float radius) {
    float r = shapeRadius + radius;
    return (center - shapeCenter).sqrMagnitude() <= r * r;
}

/// Signed gap, separating direction and contact point of two shapes.
ShapeContact ContactBetween(const WorldShape& a, const WorldShape& b);

} // namespace engine
