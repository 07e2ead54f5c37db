// World shapes of the three collider kinds.
#include <cmath>

#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

Vector3 AbsScale(const Transform& t) {
    Vector3 s = t.lossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

// The comparison is written so that NaN also gives 0, as does a negative authored radius.
float NonNegative(float v) {
    return v > 0.0f ? v : 0.0f;
}

} // namespace

// Beside its only callers, which every measure of a turned collider runs.
bool Collider::TurnKept(std::uint64_t turnStamp) const {
    if (turnStamp == keptTurn_.stamp) return true;
    // The new stamp is recorded before the values exist, so a caller that gets false must refresh
    // kept_ before it returns; otherwise the next call would trust stale values.
    keptTurn_.stamp = turnStamp;
    return false;
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

bool SphereCollider::ComputeWorldCoreAt(detail::StampedMatrix now, ShapeCore& core) const {
    const Transform& t = *transform();
    if (!TurnKept(now.turnStamp)) {
        // Worked out in a local, and the core from the local: read back from kept_, the values
        // just stored there would wait for those stores.
        KeptRound k;
        Vector3 s = AbsScale(t);
        // A sphere stays a sphere under uneven scale by taking the largest axis: radius 0.5 with
        // scale (1, -3, 2) gives 1.5.
        float scale = Mathf::Max(s.x, Mathf::Max(s.y, s.z));
        k.radius = NonNegative(radius_ * scale);
        // MultiplyVector leaves the translation out; CoreAt adds it, which is why the kept centre
        // survives pure movement.
        k.turnedCenter = now.localToWorld->MultiplyVector(center());
        // Only these two fields are written: `capsule` stays false from its initialiser, and
        // CoreAt then builds a sphere.
        kept_.radius = k.radius;
        kept_.turnedCenter = k.turnedCenter;
        core = CoreAt(k, *now.localToWorld);
        return true;
    }
    core = KeptCoreAt(*now.localToWorld);
    return true;
}

WorldShape SphereCollider::ComputeWorldShape() const {
    ShapeCore core;
    // The qualified name calls this class's version directly, without virtual dispatch. The result
    // can be ignored because both its paths return true.
    SphereCollider::ComputeWorldCoreAt(detail::TurnStampAndMatrix(*transform()), core);
    return WorldShape::Round(ShapeKind::Sphere, core);
}

void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    ShapeChanged();
}

WorldShape BoxCollider::ComputeWorldShape() const {
    const Transform& t = *transform();
    Quaternion r = t.rotation();
    Vector3 half = Vector3::Scale(size_, AbsScale(t)) * 0.5f;
    // The scale is already absolute, so this handles a negative authored size.
    half = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
    // The axes come from the rotation alone and keep unit length; scale enters only through `half`
    // and the transformed centre.
    return WorldShape::Box(t.TransformPoint(center()), r * Vector3::right(), r * Vector3::up(),
                           r * Vector3::forward(), half);
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    // Anything outside 0 to 2 becomes 1 (y), because the value is used as a vector index when the
    // core is computed.
    direction_ = direction < 0 || direction > 2 ? 1 : direction;
    ShapeChanged();
}

bool CapsuleCollider::ComputeWorldCoreAt(detail::StampedMatrix now, ShapeCore& core) const {
    const Transform& t = *transform();
    if (!TurnKept(now.turnStamp)) {
        // As a sphere's: the core from the local the kept values are worked out in.
        KeptRound k;
        Vector3 s = AbsScale(t);
        Vector3 localAxis;
        localAxis[direction_] = 1.0f;
        float along = s[direction_];
        // The modulo picks the other two axes: direction 2 reads 0 and 1.
        float across = Mathf::Max(s[(direction_ + 1) % 3], s[(direction_ + 2) % 3]);
        float radius = NonNegative(radius_ * across);
        // The caps are part of the height, so the radius comes off half the length. Radius 0.5,
        // height 2 along y and scale (1, 3, 2) give radius 1 and half segment 3 - 1 = 2, a full
        // length of 6. A height too short for its caps clamps to 0, leaving a sphere.
        float halfSegment = NonNegative(height_ * along * 0.5f - radius);
        // Turned by the rotation only: the scale along the axis is already in halfSegment and
        // would count twice through the matrix.
        Vector3 axis = t.rotation() * localAxis;
        k.radius = radius;
        k.halfSegment = axis * halfSegment;
        k.turnedCenter = now.localToWorld->MultiplyVector(center());
        k.capsule = true;
        kept_ = k;
        core = CoreAt(k, *now.localToWorld);
        return true;
    }
    core = KeptCoreAt(*now.localToWorld);
    return true;
}

WorldShape CapsuleCollider::ComputeWorldShape() const {
    ShapeCore core;
    CapsuleCollider::ComputeWorldCoreAt(detail::TurnStampAndMatrix(*transform()), core);
    return WorldShape::Round(ShapeKind::Capsule, core);
}

} // namespace engine
