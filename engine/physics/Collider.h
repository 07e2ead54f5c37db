#pragma once
// Collider: the base of the sphere, box and capsule colliders. A collider takes
// part in the physics world while it is enabled and its object is active in the
// hierarchy; a trigger collider reports overlaps instead of pushing. It moves
// with its transform (position, rotation and scale) and belongs to the nearest
// Rigidbody on its own object or an ancestor, if any.
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Shape.h"

namespace engine {

class Rigidbody;

class Collider : public Behaviour {
public:
    ~Collider() override;

    /// A trigger reports enter/stay/exit and neither pushes nor is pushed.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    /// Offset of the shape from the transform, in local space.
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);

    /// The world-space axis-aligned box around the collider, as it stands now.
    Bounds bounds() const;
    /// The Rigidbody on this object or the nearest ancestor; null when none.
    Rigidbody* attachedRigidbody() const;

    /// The shape placed in the world from the current transform.
    virtual WorldShape ComputeWorldShape() const = 0;
    /// For a sphere or capsule, the core of ComputeWorldShape (the rest of its shape never changes)
    /// into `core`, and true; false for a box.
    bool ComputeWorldCore(ShapeCore& core) const {
        return ComputeWorldCoreAt(detail::TurnStampAndMatrix(*transform()), core);
    }
    /// ComputeWorldCore, the transform asked once: for a sphere or capsule whose transform's world
    /// rotation and scale and whose authored shape stand since its last ComputeWorldCore, the core
    /// is worked out from what that one kept with the same sums (only the translation is new).
    /// Inline for the measures of moved colliders, nearly all of which only moved.
    /// The core is handed to `take` (a kept one as a value, never stored on the way); false, and
    /// nothing taken, for a box. `own` is the collider's transform, which the caller has at hand.
    template <class Take>
    bool MeasureCore(const Transform& own, Take&& take) const;

    /// The point on (or in) the collider closest to `position`.
    Vector3 ClosestPoint(const Vector3& position) const;
    /// Casts a ray against this collider alone.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

protected:
    Collider() = default;
    Collider(const Collider&) = default;

    void OnEnable() override;
    void OnDisable() override;
    /// Tells the world that the authored shape changed.
    void ShapeChanged();
    /// Whether what the shape keeps of its transform's world rotation and scale (kept_) still
    /// holds: neither they nor the authored shape changed since the last call that answered false.
    /// `turnStamp`: the transform's, as its matrix was brought up to date. A moving collider keeps
    /// them while it only moves.
    bool TurnKept(std::uint64_t turnStamp) const;
    /// ComputeWorldCore with `now`, the transform's TurnStampAndMatrix as it stands.
    virtual bool ComputeWorldCoreAt(detail::StampedMatrix now, ShapeCore& core) const {
        (void)now;
        (void)core;
        return false;
    }
    // What a sphere or capsule keeps while TurnKept: its world radius; its centre through the
    // rotation and scale part of the matrix (MultiplyPoint3x4's sum before the translation is
    // added, which MultiplyVector sums alike); for a capsule, the world vector from its centre to
    // one end of its segment.
    struct KeptRound {
        Vector3 turnedCenter;
        float radius = 0.0f;
        Vector3 halfSegment;
        bool capsule = false;
    };
    mutable KeptRound kept_;
    /// The core from kept values `k` and the translation of the transform's matrix `m`.
    static ShapeCore CoreAt(const KeptRound& k, const Matrix4x4& m) {
        const Vector3 c = k.turnedCenter + m.GetPosition();
        if (!k.capsule) return ShapeCore::Sphere(c, k.radius);
        return ShapeCore::Capsule(c - k.halfSegment, c + k.halfSegment, k.radius);
    }
    /// The core from kept_ and the translation of the transform's matrix `m`.
    ShapeCore KeptCoreAt(const Matrix4x4& m) const { return CoreAt(kept_, m); }

private:
    friend class PhysicsWorld;
    // The transform's turn stamp the kept values were worked out at (see detail::TurnStampAndMatrix),
    // 0 for none; a copy keeps none.
    struct KeptTurn {
        std::uint64_t stamp = 0;
        KeptTurn() = default;
        KeptTurn(const KeptTurn&) {}
        KeptTurn& operator=(const KeptTurn&) {
            stamp = 0;
            return *this;
        }
    };
    bool isTrigger_ = false;
    Vector3 center_;
    mutable KeptTurn keptTurn_;
    PhysicsSlot physicsSlot_; // the physics world's slot while registered
};

template <class Take>
bool Collider::MeasureCore(const Transform& own, Take&& take) const {
    // A box never keeps a stamp (0 names no turn).
    const detail::StampedMatrix now = detail::TurnStampAndMatrix(own);
    if (now.turnStamp == keptTurn_.stamp) [[likely]] {
        take(KeptCoreAt(*now.localToWorld));
        return true;
    }
    ShapeCore core;
    if (!ComputeWorldCoreAt(now, core)) return false;
    // The same core again from kept_, which that call refreshed: `take` then reads it from
    // registers, where the core it handed back through memory would be read in runs that
    // straddle the stores it was written by.
    take(KeptCoreAt(*now.localToWorld));
    return true;
}

} // namespace engine
