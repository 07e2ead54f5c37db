#pragma once
// Transform: position, rotation and scale of a GameObject, relative to its
// parent, and the hierarchy (parent, ordered children). World values are
// derived from the parent chain; the local-to-world and world-to-local
// matrices are kept until the transform or an ancestor changes.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/ComponentPool.h"

namespace engine {

enum class Space { World, Self };

class Transform;

namespace detail {

/// A followed transform that moved since the last TakeMovedTransforms.
struct MovedTransform {
    Transform* transform = nullptr;
    /// Its parent chain changed (a reparent here or above), not only the placement.
    bool relinked = false;
    /// Its follower's value as it was taken (see SetFollower).
    int32_t follower = -1;
};

/// Engine use (the physics world): a value the transform's follower keeps on it (the first
/// of its colliders there), -1 for none. While it has one, the transform is reported by
/// TakeMovedTransforms whenever its world placement or its parent chain changes.
void SetFollower(Transform* transform, int32_t value);
int32_t FollowerOf(const Transform* transform);
/// The followed transforms that moved since the last call, each once (none destroyed).
/// Their world matrices are worked out when next read.
void TakeMovedTransforms(std::vector<MovedTransform>& out);
/// TakeMovedTransforms for a taker that reads the matrices of most of them at once: hands each
/// record to `measure` as it is taken, then settles the transform (see SettleTaken). `measure`
/// changes no transform. Defined in engine/object/MovedTransforms.h.
template <class Measure>
void MeasureMovedTransforms(Measure&& measure);
/// A transform taken off the list, its reads done: one left stale waits for a reader, and a
/// later change of it or an ancestor must still queue it again.
inline void SettleTaken(Transform* transform);
/// Whether some followed transform moved since the last TakeMovedTransforms.
bool AnyFollowedMoved();
/// Reports a followed transform as moved although it did not (what its followers keep of
/// its object changed: the layer).
void TouchFollowed(Transform* transform);
/// Engine use (the colliders): the turn stamp names the transform's world rotation and scale as
/// they stand (rotation(), lossyScale() and the rotation and scale part of its matrix); it moves
/// on whenever they may have changed, never on a move alone, and is never 0. The matrix is
/// brought up to date and handed back with it.
struct StampedMatrix {
    std::uint64_t turnStamp;
    const Matrix4x4* localToWorld;
};
StampedMatrix TurnStampAndMatrix(const Transform& transform);
/// What the last set of a world rotation asked for, and what it left: the local rotation it worked
/// out and the parent's world rotation it worked it out against (none without a parent).
struct KeptTurn {
    Quaternion asked;
    Quaternion local;
    Quaternion parent;
    bool parented = false;
    bool known = false;
};
/// Engine use (the bodies): SetRotation for a mover that sets the facing it holds step after step.
/// The local rotation a set works out is a function of the rotation asked for and the parent's
/// world rotation alone: with both as `kept` names them, and the transform holding what that set
/// left, the set would leave it as it is, so only what such a set does is done (the transform is
/// reported as moved all the same). Otherwise the set is made, and `kept` names it.
void SetRotationKept(Transform& transform, const Quaternion& rotation, KeptTurn& kept);
/// Engine use (the world-to-local matrices): inverse() of `forward` when its rotation and scale part
/// is the identity's bit for bit (1 on the diagonal, +0 elsewhere, bottom row 0 0 0 1: a UI object
/// under an unscaled canvas) and its translation finite, written to `inverse` at the cost of a test.
/// False, with `inverse` as it was, for any other matrix.
bool InvertUnturned(const Matrix4x4& forward, Matrix4x4& inverse);
/// Engine use (the layout groups): moves on whenever the local scale of one of the transform's
/// children changes, so that an unchanged count tells their scales stand.
inline std::uint64_t ChildScalesStamp(const Transform& transform);

} // namespace detail

class Transform final : public Component {
public:
    ~Transform() override;
    // Transforms are stored side by side, like components (see ComponentPool).
    static void* operator new(std::size_t size) { return detail::PoolAllocate<Transform>(size); }
    static void operator delete(void* p, std::size_t size) { detail::PoolFree<Transform>(p, size); }

    Vector3 position() const { return positionKnown_ ? worldPosition_ : ComputePosition(); }
    void SetPosition(const Vector3& position);
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);

    Quaternion rotation() const { return rotationKnown_ ? worldRotation_ : ComputeRotation(); }
    void SetRotation(const Quaternion& rotation);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    /// World rotation as Euler angles in degrees, each in [0, 360).
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);
    /// World scale as the product of the chain's scales (exact without rotated, non-uniform parents).
    Vector3 lossyScale() const;

    /// World +z, +x and +y of the object.
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    /// Turns the object so that its forward is `direction` (world up kept as up).
    void SetForward(const Vector3& direction) { SetRotation(Quaternion::LookRotation(direction)); }
    void SetUp(const Vector3& direction) { SetRotation(Quaternion::FromToRotation(Vector3::up(), direction)); }
    void SetRight(const Vector3& direction) { SetRotation(Quaternion::FromToRotation(Vector3::right(), direction)); }

    Matrix4x4 localToWorldMatrix() const { return LocalToWorld(); }
    Matrix4x4 worldToLocalMatrix() const { return WorldToLocal(); }

    Transform* parent() const { return parent_; }
    /// Moves the object under `parent` (nullptr: to the root of its scene). With
    /// worldPositionStays the world position, rotation and scale are kept; otherwise the
    /// local values are. Parenting under a descendant is refused with an error.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    /// Topmost ancestor (itself when it is a root).
    Transform* root() const;
    int childCount() const;
    /// Child at index in sibling order; null when out of range.
    Transform* GetChild(int index) const;
    /// Position among its siblings (among the scene's roots for a root object).
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// Child by name, or by path "a/b/c" through descendants; inactive ones included.
    Transform* Find(std::string_view path) const;
    /// True when this is `ancestor` or below it.
    bool IsChildOf(const Transform* ancestor) const;
    /// Moves every child to the scene root, keeping world placement.
    void DetachChildren();

    Vector3 TransformPoint(const Vector3& p) const { return LocalToWorld().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(const Vector3& p) const { return WorldToLocal().MultiplyPoint3x4(p); }
    /// Rotation only (no scale): length kept.
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
    /// Rotation and scale, no translation.
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    /// Points forward at a world position, up as close to worldUp as possible.
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up());
    /// Rotates by Euler angles (degrees) about its own axes (Self) or the world's.
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    /// Moves along its own axes (Self) or the world's.
    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    /// Moves along the axes of `relativeTo` (world axes when null).
    void Translate(const Vector3& translation, const Transform* relativeTo);

private:
    friend class GameObject;
    friend struct GameObjectAccess;
    friend void detail::SetFollower(Transform* transform, int32_t value);
    friend int32_t detail::FollowerOf(const Transform* transform);
    friend void detail::TouchFollowed(Transform* transform);
    friend void detail::TakeMovedTransforms(std::vector<detail::MovedTransform>& out);
    friend void detail::SettleTaken(Transform* transform);
    template <class Measure>
    friend void detail::MeasureMovedTransforms(Measure&& measure);
    friend detail::StampedMatrix detail::TurnStampAndMatrix(const Transform& transform);
    friend void detail::SetRotationKept(Transform& transform, const Quaternion& rotation, detail::KeptTurn& kept);
    friend std::uint64_t detail::ChildScalesStamp(const Transform& transform);
    Transform() = default;
    // Never copied: a copy would carry the original's parent link (CopyTree copies the values).
    Transform(const Transform& other) = delete;

    /// The local position changed: the matrices here and below are stale; world rotations
    /// and scales stand (a move changes neither).
    void Moved();
    /// The local rotation or scale changed: matrices, world rotations and scales here and
    /// below are stale.
    void Turned();
    /// A setter that left the local values as they were: the followed transforms here and
    /// below are still reported as moved, as for a change, but nothing is recomputed.
    void Touched();
    /// Touched past its test.
    void TouchedFromHere();
    /// One child's part of TouchedFromHere.
    static void TouchChild(Transform* t);
    /// Marks this transform's and its descendants' matrices stale, queueing the followed ones.
    /// Stops at a stale one: below a stale transform every matrix is stale already, and every
    /// followed one is queued, unless one was taken off the queue since (see unqueuedBelow_).
    void Invalidate();
    /// Invalidate past its test: this transform is marked stale and the walk goes on below it.
    void InvalidateFromHere();
    /// One child's part of InvalidateFromHere.
    static void InvalidateChild(Transform* t);
    /// Invalidate, and forgets the world rotations and scales of the subtree as well.
    void InvalidateTurned();
    /// After a change of parent: every transform of the subtree is stale, and the followed
    /// ones are queued as moved to another parent.
    void InvalidateMoved();
    void Queue(bool relinked);
    /// Taken off the queue while stale: this transform and its ancestors learn that a change
    /// must walk down to it.
    void MarkUnqueued();
    /// `child` holds a current matrix or a known world position from now on.
    void NoteFreshChild(const Transform* child) const {
        freshChild_ = !childrenFresh_ || freshChild_ == child ? child : nullptr;
        childrenFresh_ = true;
    }
    /// SetLocalPosition(local), leaving `world` as the world position it works out.
    void SetPlacement(const Vector3& local, const Vector3& world);
    /// SetPosition below `p`, both of whose matrices are current (PlaceBelowStale makes them so).
    void PlaceBelow(const Transform& p, const Vector3& position);
    void PlaceBelowStale(const Transform& p, const Vector3& position);
    const Matrix4x4& LocalToWorld() const { return worldStale_ ? ComputeLocalToWorld() : localToWorld_; }
    const Matrix4x4& ComputeLocalToWorld() const;
    const Matrix4x4& WorldToLocal() const;
    Vector3 ComputePosition() const;
    Quaternion ComputeRotation() const;

    std::unique_ptr<Component> CloneComponent() const override { return nullptr; }
    uint32_t CallbackMask() const override { return 0; }
    const std::type_info& DeclaredType() const override { return typeid(Transform); }
    uint32_t DeclaredTypeId() const override { return detail::ComponentTypeId<Transform>(); }

    // Every read of a position or rotation and every setter tests the flags below, and most
    // of them stop at the world position or the local values that follow: these come right
    // after the component's own fields, in its first two cache lines, and the matrices,
    // read only when worked out or used, after them.

    // A world matrix is only computed after its parent's, so below a stale transform
    // everything is stale: a change stops walking down where it meets one.
    mutable bool worldStale_ = true;
    mutable bool inverseStale_ = true;
    mutable bool localStale_ = true;
    // World rotation and scale of a child, read far more often than they change. A move
    // here or above changes neither, so they outlive the matrix; a turn, scale or new
    // parent here or above forgets them.
    mutable bool rotationKnown_ = false;
    mutable bool scaleKnown_ = false;
    // Kept with the world rotation and forgotten with it: some ancestor's local rotation is not
    // the identity's bits. Without one, a child's world rotation takes its parent's local rotation
    // alone, the ancestors above it leaving the product as it is (see ComputeRotation).
    mutable bool turnedAbove_ = true;
    // The rotation and scale part of the world matrix (its first three columns) stands: only
    // the translation column is worked out again. It is a function of the chain's rotations
    // and scales alone while the parent's translation is finite (see FiniteTranslation), so a
    // move here or above keeps it; what forgets the world rotation forgets it.
    mutable bool linearKnown_ = false;
    // This transform or one below may hold a world rotation or scale, or the rotation and scale
    // part of its matrix: a turn walks into a stale subtree only while this is set.
    mutable bool cachesBelow_ = false;
    // World position, read far more often than it changes. It is worked out from the
    // parent's matrix, so it is kept only while that stands: whatever makes the parent's
    // matrix stale walks to its children and forgets it there (see Invalidate).
    mutable bool positionKnown_ = false;
    bool queued_ = false;
    bool relinked_ = false;  // its parent chain changed since it was queued
    // This transform or one below is followed, stale and not queued (taken off the queue
    // without its matrix worked out): a change walks into a stale subtree while this is set.
    bool unqueuedBelow_ = false;
    // Some child may hold a current matrix, a known world position or an unqueued mark: set by
    // the child as it works either out or is marked (see NoteFreshChild), and by the parent
    // link's writer; a walk that leaves every child stale, unknown and unmarked clears it. The
    // walks read the children only while this or unqueuedBelow_ is set: most children of a
    // carried object need nothing from them, and each one read is another object's line.
    mutable bool childrenFresh_ = false;
    // The TranslationSigns of the matrix the world-to-local was worked out from while the matrix
    // since changed only in its translation, -1 otherwise: a move of a parent with unchanged
    // signs then works out only the translation of its inverse again.
    mutable std::int8_t inverseSigns_ = -1;
    int32_t follower_ = -1;  // the follower's value; -1: not followed
    uint32_t queueAt_ = 0;   // place in the world's list of moved followed transforms, while queued
    // The parent object's transform, set with the object's parent and only there (see
    // GameObjectAccess::SetParent): nearly every placement and refresh reads it, and through the
    // objects it would take two more loads, each of another object's line.
    Transform* parent_ = nullptr;
    // While childrenFresh_ is set: the one child that set it, when no other did since (a body's
    // collider beside its model), null for any child. The parent link's writer forgets it for
    // the child that leaves, so it always names a child.
    mutable const Transform* freshChild_ = nullptr;
    mutable Vector3 worldPosition_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    mutable Quaternion worldRotation_;
    mutable Vector3 worldScale_;
    mutable std::uint64_t turnStamp_ = 0; // names the matrix's rotation and scale part (see detail::TurnStampAndMatrix)
    mutable float inverseDeterminant_ = 0.0f; // what the world-to-local was divided by
    std::uint64_t childScales_ = 0;            // counts the changes of the children's local scales
    mutable Matrix4x4 localToWorld_;
    mutable Matrix4x4 worldToLocal_;
    // The local matrix; its rotation and scale part is rebuilt only when they change.
    mutable Matrix4x4 local_;
};

inline std::uint64_t detail::ChildScalesStamp(const Transform& transform) { return transform.childScales_; }

inline void detail::SettleTaken(Transform* transform) {
    if (transform->worldStale_) transform->MarkUnqueued();
}

} // namespace engine
