#include "engine/object/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <emmintrin.h>

#include "engine/object/Access.h"
#include "engine/math/SameBits.h"
#include "engine/object/Lifecycle.h"
#include "engine/object/MovedTransforms.h"
#include "engine/object/World.h"
#include "engine/util/Debug.h"

namespace engine {
namespace {

using GA = GameObjectAccess;

std::vector<std::unique_ptr<GameObject>>& SiblingList(GameObject* go) {
    if (GameObject* parent = GA::Parent(*go)) return GA::Children(*parent);
    return GA::Scene(*go)->roots();
}

float SafeDivide(float a, float b) { return b != 0.0f ? a / b : a; }


// A child's world rotation and scale part (and bottom row) are worked out from its parent's
// the same way whatever the parent's translation, as long as that is finite: its terms
// enter only multiplied by the child's zero bottom row. Every move of a child tests its parent's:
// the column's four entries lie side by side, and one is not finite when all its exponent bits are set.
bool FiniteTranslation(const Matrix4x4& m) {
    const __m128i column = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&m.data[12]));
    const __m128i exponent = _mm_set1_epi32(0x7f800000);
    return _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(column, exponent), exponent))) == 0;
}

// The translation column of above * local, for local's translation column (t, w): each row summed as
// operator* sums it, from zero and over k in order, the four rows side by side. Everything is read
// before `out` is written.
void TranslationOfProduct(const Matrix4x4& above, const Vector3& t, float w, Matrix4x4& out) {
    using Lanes = Matrix4x4::Lanes;
    const auto [c0, c1, c2, c3] = above.LaneColumns();
    Lanes sum = Lanes{} + c0 * t.x;
    sum = sum + c1 * t.y;
    sum = sum + c2 * t.z;
    sum = sum + c3 * w;
    std::memcpy(&out.data[12], &sum, sizeof sum);
}

// SameBits of two rotations, their four lanes compared at once.
static_assert(sizeof(Quaternion) == sizeof(__m128i));
bool SameTurn(const Quaternion& a, const Quaternion& b) {
    const __m128i same = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&a)),
                                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(&b)));
    return _mm_movemask_ps(_mm_castsi128_ps(same)) == 0xf;
}

// Whether identity() * q gives q bit for bit: each lane of the product is that lane of q times 1
// with three zeros added or taken away, signed by the other lanes. A finite value other than
// zero keeps its bits through that, and so does +0 (a sum of zeros is -0 only when every term
// is); a -0, an infinity or a NaN may not.
bool KeptByIdentity(const Quaternion& q) {
    const __m128i bits = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&q));
    const __m128i exponent = _mm_set1_epi32(0x7f800000);
    const __m128i notFinite = _mm_cmpeq_epi32(_mm_and_si128(bits, exponent), exponent);
    const __m128i negativeZero = _mm_cmpeq_epi32(bits, _mm_set1_epi32(static_cast<int>(0x80000000u)));
    return _mm_movemask_ps(_mm_castsi128_ps(_mm_or_si128(notFinite, negativeZero))) == 0;
}

// Names given to rotation and scale parts of world matrices (see detail::TurnStampAndMatrix), never
// reused, so that a stamp kept from one transform never matches another's.
std::uint64_t turnStamps = 0;

} // namespace

const Matrix4x4& Transform::ComputeLocalToWorld() const {
    // Everything but a move, apart, so that a move's refresh takes no frame for it.
    struct Whole {
        [[gnu::noinline]] static const Matrix4x4& Of(const Transform& self) {
            // The local matrix is put together and multiplied in registers and stored a column at a
            // time: read back from memory, the entries just stored one by one would hold up the
            // product's wide loads.
            using Lanes = Matrix4x4::Lanes;
            Matrix4x4::ColumnLanes local;
            if (self.localStale_) {
                local = Matrix4x4::TRSLanes(self.localPosition_, self.localRotation_, self.localScale_);
                self.localStale_ = false;
                self.linearKnown_ = false;
            } else {
                local = self.local_.LaneColumns();
            }
            Transform* p = self.parent();
            const Matrix4x4* above = p != nullptr ? &p->LocalToWorld() : nullptr;
            const bool finiteAbove = above == nullptr || FiniteTranslation(*above);
            // The local matrix's translation is written only here, where the whole of it is read (a
            // move reads the local position itself). Its bottom entry is TRS's and never changes.
            const Vector3& at = self.localPosition_;
            local.c3 = Lanes{at.x, at.y, at.z, local.c3[3]};
            self.local_.SetColumns(local);
            if (above != nullptr) {
                // Each entry as operator* sums it: from zero, over k in order.
                // A named copy, not a structured binding: clang 14 cannot capture those.
                const Matrix4x4::ColumnLanes a = above->LaneColumns();
                const auto column = [&a](const Lanes& c) {
                    Lanes sum = Lanes{} + a.c0 * c[0];
                    sum = sum + a.c1 * c[1];
                    sum = sum + a.c2 * c[2];
                    return sum + a.c3 * c[3];
                };
                self.localToWorld_.SetColumns(
                    {column(local.c0), column(local.c1), column(local.c2), column(local.c3)});
            } else {
                self.localToWorld_.SetColumns(local);
            }
            self.turnStamp_ = ++turnStamps;
            self.inverseSigns_ = -1;
            self.linearKnown_ = finiteAbove;
            // The chain learns it holds a cache, so that a turn above reaches this one.
            if (self.linearKnown_) {
                for (const Transform* t = &self; t != nullptr; t = t->parent()) t->cachesBelow_ = true;
            }
            if (self.scaleKnown_ && !finiteAbove) self.scaleKnown_ = false;
            if (p != nullptr) p->NoteFreshChild(&self);
            self.worldStale_ = false;
            self.inverseStale_ = true;
            return self.localToWorld_;
        }
    };
    // Nearly every refresh is a move: while the rotation and scale part stands and the parent's
    // translation is finite, only the translation column, summed as the full product sums it.
    if (localStale_ || !linearKnown_) [[unlikely]] return Whole::Of(*this);
    Transform* p = parent();
    if (p == nullptr) {
        // Stored whole: a child's refresh reads the column at once.
        const Vector3& at = localPosition_;
        const Matrix4x4::Lanes column = {at.x, at.y, at.z, local_.m(3, 3)};
        std::memcpy(&localToWorld_.data[12], &column, sizeof column);
    } else {
        const Matrix4x4& above = p->LocalToWorld();
        if (!FiniteTranslation(above)) [[unlikely]] return Whole::Of(*this);
        TranslationOfProduct(above, localPosition_, local_.m(3, 3), localToWorld_);
        p->NoteFreshChild(this);
    }
    worldStale_ = false;
    inverseStale_ = true;
    return localToWorld_;
}

bool detail::InvertUnturned(const Matrix4x4& forward, Matrix4x4& inverse) {
    // Each entry of the adjugate sums six products of three entries, at most one of them from the
    // translation column. With the identity's rotation and scale part at most one product of each
    // sum has no zero factor (1 on the diagonal, minus the translation's entry in its column); the
    // others are finite zeros, signed by the translation's signs alone. So the determinant is 1, and
    // each entry is that product, or a sum of zeros alone: +0 in every one of the 64 classes of
    // signs and zeros of the translation (the tests go through each). 0 - t gives both: -t for t not
    // zero, +0 for either zero.
    const float* f = forward.data.data();
    const __m128i c0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(f));
    const __m128i c1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(f + 4));
    const __m128i c2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(f + 8));
    const __m128i one = _mm_cvtsi32_si128(0x3f800000); // (1, +0, +0, +0)
    const __m128i same =
        _mm_and_si128(_mm_cmpeq_epi32(c0, one), _mm_and_si128(_mm_cmpeq_epi32(c1, _mm_slli_si128(one, 4)),
                                                              _mm_cmpeq_epi32(c2, _mm_slli_si128(one, 8))));
    if (_mm_movemask_ps(_mm_castsi128_ps(same)) != 0xf || !FiniteTranslation(forward) || f[15] != 1.0f) {
        return false;
    }
    // The bottom entry comes out of the same subtraction, 2 - 1 (f[15] is 1): the column is stored
    // once, whole, as the next point transformed through it reads it.
    using Lanes = Matrix4x4::Lanes;
    const Lanes t = Lanes{0, 0, 0, 2} - forward.LaneColumns().c3;
    const float columns[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    std::memcpy(&inverse.data[0], columns, sizeof columns);
    std::memcpy(&inverse.data[12], &t, sizeof t);
    return true;
}

const Matrix4x4& Transform::WorldToLocal() const {
    const Matrix4x4& forward = LocalToWorld();
    if (inverseStale_) {
        // Most inverses worked out again are those of UI objects that move under an unscaled canvas,
        // neither turned nor scaled: nothing of them needs naming for Retranslate.
        if (detail::InvertUnturned(forward, worldToLocal_)) {
            inverseSigns_ = -1;
            inverseStale_ = false;
            return worldToLocal_;
        }
        // A parent that only moves (a container carried along) has its inverse worked out again
        // for every move: the translation alone, where the signs of its components stand.
        // While the signs are kept, only the translation column changed since they were named.
        if (inverseSigns_ >= 0 && forward.RetranslatedSigns() == inverseSigns_) {
            forward.Retranslate(worldToLocal_, inverseDeterminant_);
        } else {
            const int signs = forward.TranslationSigns();
            worldToLocal_ = forward.inverse(inverseDeterminant_);
            inverseSigns_ = static_cast<std::int8_t>(signs);
        }
        inverseStale_ = false;
    }
    return worldToLocal_;
}

Transform::~Transform() {
    if (queued_) detail::g_movedTransforms.room[queueAt_] = nullptr;
}

void Transform::Queue(bool relinked) {
    relinked_ = relinked_ || relinked;
    if (queued_) return;
    queued_ = true;
    detail::g_movedTransforms.Push(this, queueAt_);
}

void Transform::MarkUnqueued() {
    // Every ancestor of a marked transform is marked: the walk up stops at the first one.
    // Each one marked is noted on its parent as well, so that the walks find it as they find the
    // children read.
    for (Transform* t = this; t != nullptr && !t->unqueuedBelow_; t = t->parent()) {
        t->unqueuedBelow_ = true;
        if (t->parent_ != nullptr) t->parent_->NoteFreshChild(t);
    }
}

void Transform::Invalidate() {
    positionKnown_ = false;
    if (worldStale_ && !unqueuedBelow_) return;
    InvalidateFromHere();
}

void Transform::InvalidateChild(Transform* t) {
    t->positionKnown_ = false;
    if (t->worldStale_ && !t->unqueuedBelow_) return;
    // A child whose walk would stop at its own children is marked here, as the walk would mark it.
    if (!t->childrenFresh_ && !t->unqueuedBelow_) {
        t->worldStale_ = true;
        if (t->follower_ >= 0) t->Queue(false);
    } else {
        t->InvalidateFromHere();
    }
}

void Transform::InvalidateFromHere() {
    worldStale_ = true;
    if (follower_ >= 0) Queue(false);
    const bool marked = unqueuedBelow_;
    unqueuedBelow_ = false;
    // Every child stale, unknown and without a mark already: the walk would change nothing there.
    const bool fresh = childrenFresh_;
    if (!fresh && !marked) return;
    childrenFresh_ = false;
    // The others are as the walk leaves them.
    if (fresh && freshChild_ != nullptr) return InvalidateChild(const_cast<Transform*>(freshChild_));
    for (const auto& child : GA::ChildrenWithHoles(*gameObject())) {
        if (child) InvalidateChild(child->transform());
    }
}

void Transform::InvalidateTurned() {
    // A stale transform is queued already when followed, and so is everything below it,
    // unless one was taken off the queue since; otherwise only the world rotations and
    // scales kept there need forgetting.
    positionKnown_ = false;
    if (worldStale_) {
        if (!cachesBelow_ && !unqueuedBelow_) return;
    } else {
        worldStale_ = true;
    }
    if (follower_ >= 0) Queue(false);
    rotationKnown_ = scaleKnown_ = linearKnown_ = cachesBelow_ = unqueuedBelow_ = childrenFresh_ = false;
    for (const auto& child : GA::ChildrenWithHoles(*gameObject())) {
        if (child) child->transform()->InvalidateTurned();
    }
}

void Transform::InvalidateMoved() {
    worldStale_ = true;
    positionKnown_ = false;
    rotationKnown_ = scaleKnown_ = linearKnown_ = cachesBelow_ = unqueuedBelow_ = childrenFresh_ = false;
    if (follower_ >= 0) Queue(true);
    for (const auto& child : GA::ChildrenWithHoles(*gameObject())) {
        if (child) child->transform()->InvalidateMoved();
    }
}

void Transform::Moved() { Invalidate(); }

void Transform::Turned() {
    localStale_ = true;
    InvalidateTurned();
}

void Transform::Touched() {
    // What a change would queue: the followed transforms down to the stale ones (queued already).
    if (worldStale_ && !unqueuedBelow_) return;
    TouchedFromHere();
}

void Transform::TouchChild(Transform* t) {
    if (t->worldStale_ && !t->unqueuedBelow_) return;
    // A child whose walk would stop at its own children is touched here, as the walk would touch it.
    if (!t->childrenFresh_ && !t->unqueuedBelow_) {
        if (t->follower_ >= 0) t->Queue(false);
    } else {
        t->TouchedFromHere();
    }
}

void Transform::TouchedFromHere() {
    if (follower_ >= 0) Queue(false);
    const bool marked = unqueuedBelow_;
    unqueuedBelow_ = false;
    // Every child stale and without a mark: none is followed and current.
    if (!childrenFresh_ && !marked) return;
    if (childrenFresh_ && freshChild_ != nullptr) return TouchChild(const_cast<Transform*>(freshChild_));
    for (const auto& child : GA::ChildrenWithHoles(*gameObject())) {
        if (child) TouchChild(child->transform());
    }
}

void Transform::SetLocalPosition(const Vector3& p) {
    if (SameBits(p, localPosition_)) return Touched();
    localPosition_ = p;
    Moved();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    // A length whose square is 1 or the float after it has the square root 1 exactly, and each
    // lane divided by 1 keeps its bits (finite, as that square is): the rotation is its own
    // normalisation. Most turns built from a sine and cosine land there, and skip the root and
    // the divisions.
    const float square = Quaternion::Dot(q, q);
    Quaternion n = square == 1.0f || square == 0x1.000002p0f ? q : q.normalized();
    // Lane by lane: the normalised rotation was just stored a float at a time, and a wider read
    // of it would wait for those stores.
    if (SameLanes(n, localRotation_)) return Touched();
    localRotation_ = n;
    Turned();
}

void Transform::SetLocalScale(const Vector3& s) {
    if (SameBits(s, localScale_)) return Touched();
    localScale_ = s;
    if (Transform* p = parent()) ++p->childScales_;
    Turned();
}

void detail::SetFollower(Transform* transform, int32_t value) {
    bool was = transform->follower_ >= 0;
    transform->follower_ = value;
    // Its matrix is brought up to date now, so that the next change reaches it.
    if (!was && value >= 0) transform->LocalToWorld();
}

int32_t detail::FollowerOf(const Transform* transform) { return transform->follower_; }

detail::StampedMatrix detail::TurnStampAndMatrix(const Transform& transform) {
    const Matrix4x4& m = transform.LocalToWorld();
    return {transform.turnStamp_, &m};
}

bool detail::AnyFollowedMoved() { return g_movedTransforms.count != 0; }

void detail::TouchFollowed(Transform* transform) {
    if (transform != nullptr && transform->follower_ >= 0) transform->Queue(false);
}

// A mark left on a transform whose matrix is then read is never looked at: it is cleared when
// the transform next turns stale (see Invalidate), so a taker that reads the matrices at once
// settles each one after its reads, and most need no mark.
void detail::TakeMovedTransforms(std::vector<MovedTransform>& out) {
    out.clear();
    MeasureMovedTransforms([&out](const MovedTransform& m) { out.push_back(m); });
}

Vector3 Transform::ComputePosition() const {
    // The parent's matrix is current from here on, so a change above reaches this one.
    Transform* p = parent();
    worldPosition_ = p ? p->TransformPoint(localPosition_) : localPosition_;
    if (p != nullptr) p->NoteFreshChild(this);
    positionKnown_ = true;
    return worldPosition_;
}

inline void Transform::SetPlacement(const Vector3& local, const Vector3& world) {
    const bool same = SameBits(local, localPosition_);
    localPosition_ = local;
    // Set before the walk of SetLocalPosition, which neither reads nor changes it.
    worldPosition_ = world;
    positionKnown_ = true;
    if (same) [[unlikely]] return Touched();
    if (!worldStale_ || unqueuedBelow_) return InvalidateFromHere();
}

inline void Transform::PlaceBelow(const Transform& p, const Vector3& position) {
    const Vector3 local = p.worldToLocal_.MultiplyPoint3x4(position);
    p.NoteFreshChild(this);
    // The parent's matrix is current and nothing since made it stale: the world position is
    // what ComputePosition would work out, and most writers read it next.
    SetPlacement(local, p.localToWorld_.MultiplyPoint3x4(local));
}

[[gnu::noinline]] void Transform::PlaceBelowStale(const Transform& p, const Vector3& position) {
    p.WorldToLocal();
    PlaceBelow(p, position);
}

void Transform::SetPosition(const Vector3& position) {
    Transform* p = parent();
    if (p == nullptr) return SetPlacement(position, position);
    // Nearly always both of the parent's matrices are current. Then this placement makes no call
    // but the walk below a transform not yet stale, and that one is a tail call.
    if (p->worldStale_ || p->inverseStale_) [[unlikely]] return PlaceBelowStale(*p, position);
    PlaceBelow(*p, position);
}

Quaternion Transform::ComputeRotation() const {
    Transform* p = parent();
    if (p == nullptr) return localRotation_;
    // Multiplied from the transform up, as ever; the chain learns it holds a cache.
    Quaternion q = localRotation_;
    cachesBelow_ = true;
    // A parent that knows its world rotation has its chain marked as holding a cache already, and
    // knows whether an ancestor above it is turned. Nearly always none is: the parent's own local
    // rotation is the only factor, and the identities above keep whatever q that leaves them as
    // it is; the walk is needed only when they would not.
    if (p->rotationKnown_ && !p->turnedAbove_) {
        const bool parentTurned = !SameTurn(p->localRotation_, Quaternion::identity());
        if (parentTurned || !KeptByIdentity(q)) q = p->localRotation_ * q;
        if (KeptByIdentity(q)) [[likely]] {
            turnedAbove_ = parentTurned;
            worldRotation_ = q;
            rotationKnown_ = true;
            return worldRotation_;
        }
        q = localRotation_;
    }
    bool turned = false;
    for (; p != nullptr; p = p->parent()) {
        // Most ancestors are not turned at all: their product would leave q as it is.
        const bool turnedHere = !SameTurn(p->localRotation_, Quaternion::identity());
        turned = turned || turnedHere;
        if (turnedHere || !KeptByIdentity(q)) q = p->localRotation_ * q;
        p->cachesBelow_ = true;
    }
    turnedAbove_ = turned;
    worldRotation_ = q;
    rotationKnown_ = true;
    return worldRotation_;
}

void Transform::SetRotation(const Quaternion& rotation) {
    Transform* p = parent();
    Quaternion n = (p ? Quaternion::Inverse(p->rotation()) * rotation : rotation).normalized();
    // Lane by lane: the normalised rotation was just stored a float at a time, and a wider read
    // of it would wait for those stores.
    if (SameLanes(n, localRotation_)) return Touched();
    localRotation_ = n;
    Turned();
}

namespace {

// SetRotationKept's set and what it keeps of it, apart from the test that nearly always spares it.
[[gnu::noinline]] void SetRotationAfresh(Transform& transform, Transform* p, const Quaternion& rotation,
                                         detail::KeptTurn& kept) {
    transform.SetRotation(rotation);
    const bool parented = p != nullptr;
    // Field by field, from the registers: a record built on the stack and copied would read its two
    // flags back as one word, which their two byte stores cannot hand on.
    kept.asked = rotation;
    kept.local = transform.localRotation();
    kept.parent = parented ? p->rotation() : Quaternion();
    kept.parented = parented;
    kept.known = true;
}

} // namespace

void detail::SetRotationKept(Transform& transform, const Quaternion& rotation, KeptTurn& kept) {
    Transform* p = transform.parent();
    // What p->rotation() gives, read where it stands: a copy handed back in registers would be
    // stored in two halves, and the compare's wide load of it would wait for both.
    const auto parentTurn = [](const Transform& parent) -> const Quaternion& {
        if (!parent.rotationKnown_) parent.ComputeRotation();
        return parent.rotationKnown_ ? parent.worldRotation_ : parent.localRotation_;  // a root's is its own
    };
    if (kept.known && SameTurn(rotation, kept.asked) && SameTurn(transform.localRotation_, kept.local) &&
        (p == nullptr ? !kept.parented : kept.parented && SameTurn(parentTurn(*p), kept.parent))) {
        return transform.Touched();
    }
    SetRotationAfresh(transform, p, rotation, kept);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::lossyScale() const {
    Transform* p = parent();
    if (p == nullptr) return localScale_;
    LocalToWorld();
    if (scaleKnown_) return worldScale_;
    // Strip the world rotation; what is left on the diagonal is the scale. Only the diagonal
    // of the product is worked out, in the order the full product would sum it.
    Matrix4x4 r = Matrix4x4::Rotate(Quaternion::Inverse(rotation()));
    const Matrix4x4& m = LocalToWorld();
    auto diagonal = [&](int j) {
        float sum = 0.0f;
        for (int k = 0; k < 4; ++k) sum += r.m(j, k) * m.m(k, j);
        return sum;
    };
    worldScale_ = {diagonal(0), diagonal(1), diagonal(2)};
    // rotation() marked the chain as holding a cache.
    scaleKnown_ = FiniteTranslation(p->LocalToWorld());
    return worldScale_;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* go = gameObject();
    if (newParent == parent()) return;
    if (GA::TearingDown(*go) || (newParent && GA::TearingDown(*newParent->gameObject()))) {
        Debug::LogWarning("SetParent \"" + go->name() + "\": the object is being destroyed");
        return;
    }
    if (newParent != nullptr && newParent->IsChildOf(this)) {
        Debug::LogError("SetParent \"" + go->name() + "\": \"" + newParent->gameObject()->name() +
                        "\" is the object itself or below it");
        return;
    }
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    bool before = detail::EffectiveActive(go);
    detail::SceneData* scene = GA::Scene(*go);
    detail::AttachOwned(detail::DetachOwned(go), newParent ? newParent->gameObject() : nullptr, scene);
    InvalidateMoved();
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        if (newParent == nullptr) {
            SetLocalScale(worldScale);
        } else {
            // The parent's scale as seen along the object's own axes.
            Matrix4x4 seen = Matrix4x4::Rotate(Quaternion::Inverse(worldRotation)) * newParent->LocalToWorld() *
                             Matrix4x4::Rotate(localRotation_);
            SetLocalScale({SafeDivide(worldScale.x, seen.m(0, 0)), SafeDivide(worldScale.y, seen.m(1, 1)),
                           SafeDivide(worldScale.z, seen.m(2, 2))});
        }
    }
    detail::RecomputeActive(go);
    if (before != detail::EffectiveActive(go)) detail::RefreshSubtree(go);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return const_cast<Transform*>(t);
}

int Transform::childCount() const { return static_cast<int>(GA::Children(*gameObject()).size()); }

Transform* Transform::GetChild(int index) const {
    auto& children = GA::Children(*gameObject());
    if (index < 0 || static_cast<size_t>(index) >= children.size()) return nullptr;
    return children[static_cast<size_t>(index)]->transform();
}

int Transform::GetSiblingIndex() const {
    GameObject* go = gameObject();
    SiblingList(go); // squeezes out holes, so the kept index is the place
    int index = GA::OwnerIndex(*go);
    return index < 0 ? 0 : index;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* go = gameObject();
    auto& list = SiblingList(go);
    int from = GetSiblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    detail::StructureChanged(go);  // the order of the hierarchy changes
    auto first = list.begin();
    if (from < to) {
        std::rotate(first + from, first + from + 1, first + to + 1);
    } else {
        std::rotate(first + to, first + from, first + from + 1);
    }
    for (int i = std::min(from, to); i <= std::max(from, to); ++i) GA::OwnerIndex(*list[static_cast<size_t>(i)]) = i;
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingList(gameObject()).size()) - 1); }

Transform* Transform::Find(std::string_view path) const {
    const Transform* node = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : GA::Children(*node->gameObject())) {
            if (child->name() == segment) {
                next = child->transform();
                break;
            }
        }
        if (next == nullptr) return nullptr;
        node = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return node == this ? nullptr : const_cast<Transform*>(node);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent()) {
        if (t == ancestor) return true;
    }
    return false;
}

void Transform::DetachChildren() {
    while (childCount() > 0) GetChild(0)->SetParent(nullptr, true);
}

Vector3 Transform::TransformVector(const Vector3& v) const { return LocalToWorld().MultiplyVector(v); }

Vector3 Transform::InverseTransformVector(const Vector3& v) const { return WorldToLocal().MultiplyVector(v); }

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 direction = worldPosition - position();
    if (direction.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (target != nullptr) LookAt(target->position(), worldUp);
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    Quaternion q = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    Vector3 worldAxis = relativeTo == Space::Self ? TransformDirection(axis) : axis;
    SetRotation(Quaternion::AngleAxis(angle, worldAxis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Translate(const Vector3& translation, const Transform* relativeTo) {
    SetPosition(position() + (relativeTo ? relativeTo->TransformDirection(translation) : translation));
}

} // namespace engine
