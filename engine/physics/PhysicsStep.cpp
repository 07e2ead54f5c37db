// The fixed step: integration, candidate pairs, pushes and the ground plane.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/math/SameBits.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

Vector3 Frozen(const Vector3& v, RigidbodyConstraints c, RigidbodyConstraints fx, RigidbodyConstraints fy,
               RigidbodyConstraints fz) {
    return {HasConstraint(c, fx) ? 0.0f : v.x, HasConstraint(c, fy) ? 0.0f : v.y,
            HasConstraint(c, fz) ? 0.0f : v.z};
}

Vector3 FreezeMove(const Vector3& v, RigidbodyConstraints c) {
    // Most bodies freeze no position (some freeze a turn): every part stays as it is.
    constexpr auto kPosition = static_cast<unsigned>(RigidbodyConstraints::FreezePosition);
    if ((static_cast<unsigned>(c) & kPosition) == 0) return v;
    return Frozen(v, c, RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
                  RigidbodyConstraints::FreezePositionZ);
}

Vector3 FreezeTurn(const Vector3& v, RigidbodyConstraints c) {
    return Frozen(v, c, RigidbodyConstraints::FreezeRotationX, RigidbodyConstraints::FreezeRotationY,
                  RigidbodyConstraints::FreezeRotationZ);
}

// x * w / total: the share of a push's depth a side of inverse mass w is moved by. Against a side of
// no weight, total is w itself (0 + w), and most inverse masses are powers of two: the product then
// only scales x, exactly while it is a finite normal float (past the least normal, a product that
// rounded would round to it or below), and the quotient scales it back to x, bit for bit. So x is
// taken as it is, and the division, long and on the chain from the contact to the move, is passed
// over; any other weight, or a product out of that range, is divided as before.
float ShareOf(float x, float w, float total) {
    std::uint32_t wBits, totalBits;
    std::memcpy(&wBits, &w, sizeof wBits);
    std::memcpy(&totalBits, &total, sizeof totalBits);
    // Positive, finite and normal, with no fraction bits.
    const bool powerOfTwo = (wBits & 0x807fffffu) == 0 && wBits - 0x00800000u < 0x7f000000u;
    const float scaled = x * w;
    const float size = std::fabs(scaled);
    if (powerOfTwo && totalBits == wBits && size > std::numeric_limits<float>::min() &&
        size <= std::numeric_limits<float>::max()) [[likely]]
        return x;
    return scaled / total;
}

bool BoxesMeet(const SpatialGrid::Box& a, const SpatialGrid::Box& b, float margin) {
    return a.min.x <= b.max.x + margin && b.min.x <= a.max.x + margin && a.min.y <= b.max.y + margin &&
           b.min.y <= a.max.y + margin && a.min.z <= b.max.z + margin && b.min.z <= a.max.z + margin;
}

// BoxesMeet of two boxes, each given by its min corner and its max corner grown by the margin
// (worked out once, as BoxesMeet works it out: the same floats). Without SSE2 it is HeldReach's test.
[[maybe_unused]] bool ReachesMeet(const Vector3& minA, const Vector3& reachA, const Vector3& minB, const Vector3& reachB) {
    return minA.x <= reachB.x && minB.x <= reachA.x && minA.y <= reachB.y && minB.y <= reachA.y &&
           minA.z <= reachB.z && minB.z <= reachA.z;
}

// ReachesMeet of one box, read once, with each of many: the stores a loop over the others makes
// would have its corners read again each time. The three comparisons of each kind at once: each
// corner is read four floats wide, so each must be followed by at least one more float in its
// object (the fourth lane is not looked at). Every comparison with NaN fails, as above.
class HeldReach {
public:
    HeldReach(const Vector3& min, const Vector3& reach)
#if defined(__SSE2__)
        : min_(_mm_loadu_ps(&min.x)), reach_(_mm_loadu_ps(&reach.x)) {
    }
#else
        : min_(min), reach_(reach) {
    }
#endif
    bool Meets(const Vector3& minB, const Vector3& reachB) const { return Sides(minB, reachB) == kAllSides; }
    /// A bit for each axis along which the two meet: kAllSides when they meet.
    int Sides(const Vector3& minB, const Vector3& reachB) const {
#if defined(__SSE2__)
        const __m128 below = _mm_cmple_ps(min_, _mm_loadu_ps(&reachB.x));
        const __m128 above = _mm_cmple_ps(_mm_loadu_ps(&minB.x), reach_);
        return _mm_movemask_ps(_mm_and_ps(below, above)) & kAllSides;
#else
        return ReachesMeet(min_, reach_, minB, reachB) ? kAllSides : 0;
#endif
    }
    static constexpr int kAllSides = 0x7;

private:
#if defined(__SSE2__)
    __m128 min_, reach_;
#else
    Vector3 min_, reach_;
#endif
};

// BoxesMeet of one box, held with its max corner grown, with each of many. Each of the others is
// read as Inside reads it, four floats from its min corner and four from its min z (so every lane
// holds one of its floats), and the six comparisons are told by one branch. The same sums of the
// same floats, lane by lane; every comparison with NaN fails, as above.
class HeldBox {
public:
    HeldBox(const SpatialGrid::Box& box, float margin)
#if defined(__SSE2__)
        : min_(_mm_setr_ps(0.0f, box.min.x, box.min.y, box.min.z)),
          reach_(_mm_setr_ps(box.max.x + margin, box.max.y + margin, box.max.z + margin, 0.0f)),
          margin_(_mm_set1_ps(margin)) {
    }
#else
        : box_(box), margin_(margin) {
    }
#endif
    bool Meets(const SpatialGrid::Box& other) const {
#if defined(__SSE2__)
        static_assert(sizeof(SpatialGrid::Box) == 6 * sizeof(float));
        const float* const o = reinterpret_cast<const float*>(&other);
        // Its min corner against the held max grown (lanes 0 to 2), the held min corner against its
        // max grown (lanes 1 to 3 of the floats from min z).
        const int low = _mm_movemask_ps(_mm_cmple_ps(_mm_loadu_ps(o), reach_));
        const int high = _mm_movemask_ps(_mm_cmple_ps(min_, _mm_add_ps(_mm_loadu_ps(o + 2), margin_)));
        return ((low & 0x7) | (high & 0xe) << 3) == 0x77;
#else
        return BoxesMeet(box_, other, margin_);
#endif
    }

private:
#if defined(__SSE2__)
    __m128 min_, reach_, margin_;
#else
    SpatialGrid::Box box_;
    float margin_;
#endif
};

// Whether the box lies inside the reach, every side.
bool Inside(const SpatialGrid::Box& box, const SpatialGrid::Box& reach) {
#if defined(__SSE2__)
    // The same six comparisons, four at a time: the first four floats (the min corner and max x),
    // then the last four (min z and the max corner). Every comparison with NaN fails, as above.
    static_assert(sizeof(SpatialGrid::Box) == 6 * sizeof(float));
    const float* const b = reinterpret_cast<const float*>(&box);
    const float* const r = reinterpret_cast<const float*>(&reach);
    const int low = _mm_movemask_ps(_mm_cmpge_ps(_mm_loadu_ps(b), _mm_loadu_ps(r)));
    const int high = _mm_movemask_ps(_mm_cmple_ps(_mm_loadu_ps(b + 2), _mm_loadu_ps(r + 2)));
    return (low & 0x7) == 0x7 && (high & 0xe) == 0xe;
#else
    return box.min.x >= reach.min.x && box.min.y >= reach.min.y && box.min.z >= reach.min.z &&
           box.max.x <= reach.max.x && box.max.y <= reach.max.y && box.max.z <= reach.max.z;
#endif
}

// The max corner grown by the margin.
Vector3 Grown(const Vector3& max, float margin) { return {max.x + margin, max.y + margin, max.z + margin}; }

// A shape's core (centre, radius, ends): the 40 bytes SameRecentShape reads as 8-byte words, built
// from the registers. A word read across two narrower stores still in flight (the centre's z and
// the radius, an end's z and the other's x) would wait for both to reach the cache, so the core is
// stored as two 16-byte runs and one 8-byte word: whether the compare reads 8 or 16 bytes at a time
// (the builds differ), each read lies within one store.
struct CoreWords {
    static_assert(offsetof(WorldShape, radius) == offsetof(WorldShape, center) + sizeof(Vector3) &&
                  offsetof(WorldShape, segmentA) == offsetof(WorldShape, radius) + sizeof(float) &&
                  offsetof(WorldShape, segmentB) == offsetof(WorldShape, segmentA) + sizeof(Vector3));
    static const unsigned char* From(const WorldShape& s) {
        return reinterpret_cast<const unsigned char*>(&s) + offsetof(WorldShape, center);
    }
#if defined(__SSE2__)
    // The centre and radius, end A and end B's x, then end B's y and z (the last two lanes 0).
    __m128 first, second, last;

    CoreWords(const Vector3& center, float radius, const Vector3& segmentA, const Vector3& segmentB)
        : first(_mm_setr_ps(center.x, center.y, center.z, radius)),
          second(_mm_setr_ps(segmentA.x, segmentA.y, segmentA.z, segmentB.x)),
          last(_mm_setr_ps(segmentB.y, segmentB.z, 0.0f, 0.0f)) {}
    void Put(WorldShape& s) const {
        auto* const to = const_cast<unsigned char*>(From(s));
        _mm_storeu_ps(reinterpret_cast<float*>(to), first);
        _mm_storeu_ps(reinterpret_cast<float*>(to + 16), second);
        _mm_storel_pi(reinterpret_cast<__m64*>(to + 32), last);
    }
    // Bit for bit (as integers: a float compare would take -0 for +0 and fail NaN).
    bool HeldBy(const WorldShape& s) const {
        const unsigned char* const from = From(s);
        const __m128i differ = _mm_or_si128(
            _mm_or_si128(_mm_xor_si128(Load(from), _mm_castps_si128(first)),
                         _mm_xor_si128(Load(from + 16), _mm_castps_si128(second))),
            _mm_xor_si128(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(from + 32)), _mm_castps_si128(last)));
        return _mm_movemask_epi8(_mm_cmpeq_epi32(differ, _mm_setzero_si128())) == 0xffff;
    }
    /// SameBits of the centre and the shape's (the radius lane is not looked at).
    bool CentreHeldBy(const WorldShape& s) const {
        const __m128i same = _mm_cmpeq_epi32(Load(From(s)), _mm_castps_si128(first));
        return (_mm_movemask_ps(_mm_castsi128_ps(same)) & 0x7) == 0x7;
    }
    static __m128i Load(const unsigned char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }
#else
    static constexpr std::size_t kWords = 5;
    std::uint64_t word[kWords];

    CoreWords(const Vector3& center, float radius, const Vector3& segmentA, const Vector3& segmentB)
        : word{Pair(center.x, center.y), Pair(center.z, radius), Pair(segmentA.x, segmentA.y),
               Pair(segmentA.z, segmentB.x), Pair(segmentB.y, segmentB.z)} {}
    static std::uint64_t Pair(float low, float high) {
        std::uint32_t l, h;
        std::memcpy(&l, &low, sizeof l);
        std::memcpy(&h, &high, sizeof h);
        return std::uint64_t{l} | std::uint64_t{h} << 32; // in memory order (little-endian)
    }
    void Put(WorldShape& s) const {
        auto* const to = const_cast<unsigned char*>(From(s));
        for (std::size_t i = 0; i < kWords; ++i)
            std::memcpy(to + i * 8, &word[i], 8);
    }
    bool HeldBy(const WorldShape& s) const {
        std::uint64_t differ = 0;
        for (std::size_t i = 0; i < kWords; ++i) {
            std::uint64_t held;
            std::memcpy(&held, From(s) + i * 8, 8);
            differ |= held ^ word[i];
        }
        return differ == 0;
    }
    /// SameBits of the centre and the shape's.
    bool CentreHeldBy(const WorldShape& s) const {
        std::uint64_t xy;
        std::uint32_t z;
        std::memcpy(&xy, From(s), 8);
        std::memcpy(&z, From(s) + 8, 4);
        return ((xy ^ word[0]) | (z ^ static_cast<std::uint32_t>(word[1]))) == 0;
    }
#endif
};

// Whether two shapes' words past the core (a box's axes and half extents) are equal bit for bit.
bool SameFrame(const WorldShape& a, const WorldShape& b) {
    constexpr std::size_t kFrom = offsetof(WorldShape, axes);
    constexpr std::size_t kBytes = offsetof(WorldShape, halfExtents) + sizeof(Vector3) - kFrom;
    static_assert(kFrom == offsetof(WorldShape, center) + sizeof(ShapeCore) && kBytes % 8 == 0);
    const auto* pa = reinterpret_cast<const unsigned char*>(&a) + kFrom;
    const auto* pb = reinterpret_cast<const unsigned char*>(&b) + kFrom;
    std::uint64_t differ = 0;
    for (std::size_t i = 0; i < kBytes / 8; ++i) {
        std::uint64_t x, y;
        std::memcpy(&x, pa + i * 8, 8);
        std::memcpy(&y, pb + i * 8, 8);
        differ |= x ^ y;
    }
    return differ == 0;
}

// Sorts the pairs by key, merging runs of doubled length with the scratch beside them: which side
// of a merge gives the next pair follows no pattern, so it is taken by a select, where a sort that
// compares and branches mispredicts about every other time. Each pair is found once (and its key
// names its slots), so no two differ but by their places: the order is the one std::sort gave.
template <class FoundPair> void SortByKey(std::vector<FoundPair>& pairs, std::vector<FoundPair>& scratch) {
    const std::size_t n = pairs.size();
    if (n < 2) return;
    if (scratch.size() < n) scratch.resize(n);
    FoundPair* from = pairs.data();
    FoundPair* to = scratch.data();
    for (std::size_t width = 1; width < n; width *= 2) {
        for (std::size_t start = 0; start < n; start += 2 * width) {
            const FoundPair* left = from + start;
            const FoundPair* const leftEnd = from + std::min(n, start + width);
            const FoundPair* right = leftEnd;
            const FoundPair* const rightEnd = from + std::min(n, start + 2 * width);
            FoundPair* out = to + start;
            while (left != leftEnd && right != rightEnd) {
                // By a mask, not a conditional: g++ would branch on it.
                const std::ptrdiff_t takeRight = right->key < left->key;
                *out++ = left[-takeRight & (right - left)];
                right += takeRight;
                left += 1 - takeRight;
            }
            out = std::copy(left, leftEnd, out);
            std::copy(right, rightEnd, out);
        }
        std::swap(from, to);
    }
    if (from != pairs.data()) std::copy(from, from + n, pairs.data());
}

// Sweep items in order of their boxes' left sides.
constexpr auto LeftSideFirst = [](const auto& x, const auto& y) { return x.box.min.x < y.box.min.x; };

} // namespace

void PhysicsWorld::Step(float dt) {
    if (!(dt > 0.0f)) return;
    SettleQuietStays(); // stepped from a callback: the pairs and bodies are about to change
    // A body marked for destruction since the last step lets its colliders go: they belong
    // to the next body up, or are static, from now on. Objects are marked only along with a
    // move of the world's structure stamp, so while it stands no body can have been.
    if (structureStamp_ == nullptr) structureStamp_ = &detail::GetWorld().structureStamp;
    if (bodiesLookedAt_ != *structureStamp_) {
        bodiesLookedAt_ = *structureStamp_;
        for (std::uint32_t slot : bodyOrder_) {
            BodyEntry& b = bodies_[slot];
            if (!b.alive || b.body->IsAlive()) continue;
            b.alive = false;
            RefreshBodyFlags(b);
            std::vector<std::uint32_t> colliders = b.colliders;
            for (std::uint32_t c : colliders) Relink(c);
        }
    }
    // Integration reads no collider, so the moves made since the last sync and the ones it makes
    // are brought in together: a collider moved by both is measured once.
    SyncStructure();
    Integrate(dt);
    ApplyMoves(false);
    FindCandidatePairs();
    SizeKeptContacts();
    FindPushedPairs();
    for (int i = 0; i < solverIterations_; ++i) {
        bool pushed = ResolvePushes(i == 0);
        bool lifted = LiftOntoGround(i == 0);
        if (!pushed && !lifted) break;
    }
    // Pushes moved shapes along with their bodies and wrote their transforms: those shapes
    // stand as they are; anything else the pushes moved (a body below a pushed one) is
    // measured again. The grid follows.
    ApplyMoves(true);
    PlaceShifted();
    UpdateContacts();
}

void PhysicsWorld::Integrate(float dt) {
    // The same product for every body that falls (integration calls nothing that sets gravity).
    const Vector3 fall = gravity_ * dt;
    for (std::uint32_t slot : bodyOrder_) {
        BodyEntry& entry = bodies_[slot];
        entry.stepVelocity = Vector3::zero();
        entry.liftDue = true; // the step's first lift looks at every body
        Rigidbody* body = entry.body;
        if (body == nullptr || !body->IsAlive()) continue;
        Rigidbody& r = *body;
        Transform* t = bodyTransforms_[slot];
        Vector3 start = t->position();
        if (r.hasMovePosition_) {
            t->SetPosition(r.movePosition_);
            r.hasMovePosition_ = false;
        }
        if (r.hasMoveRotation_) {
            t->SetRotation(r.moveRotation_);
            r.hasMoveRotation_ = false;
        }
        Vector3 forces = r.forceAccumulated_, torques = r.torqueAccumulated_;
        r.forceAccumulated_ = r.torqueAccumulated_ = Vector3::zero();
        if (r.isKinematic_) {
            entry.stepVelocity = (t->position() - start) / dt;
            continue;
        }
        if (r.sleeping_) continue;

        Vector3 v = r.velocity_ + forces * dt;
        if (r.useGravity_) v += fall;
        v *= Mathf::Max(0.0f, 1.0f - r.drag_ * dt);
        v = FreezeMove(v, r.constraints_);
        r.velocity_ = v;
        if (v.sqrMagnitude() > 0.0f) {
            t->SetPosition(t->position() + v * dt);
        }
        entry.stepVelocity = v;
        // Most bodies never turn: with no spin and no torque (+0 bit for bit) and finite factors (the
        // kept share is never -0) the spin works out to +0 again and turns nothing: it stays as it is.
        const float turnKept = Mathf::Max(0.0f, 1.0f - r.angularDrag_ * dt);
        if (SameBits(r.angularVelocity_, Vector3::zero()) && SameBits(torques, Vector3::zero()) &&
            dt < Mathf::Infinity && turnKept < Mathf::Infinity)
            continue;
        Vector3 w = FreezeTurn((r.angularVelocity_ + torques * dt) * turnKept, r.constraints_);
        r.angularVelocity_ = w;
        float speed = w.magnitude();
        if (speed > 1e-9f) {
            t->SetRotation(Quaternion::AngleAxis(speed * dt * Mathf::Rad2Deg, w / speed) * t->rotation());
        }
    }
}

inline bool PhysicsWorld::Participates(const ColliderEntry& e) const {
    return e.collider != nullptr && e.collider->IsAlive();
}

inline PhysicsWorld::PairSide PhysicsWorld::SideOf(const ColliderEntry& e) const {
    const BodyEntry* b = e.body >= 0 ? &bodies_[static_cast<size_t>(e.body)] : nullptr;
    return {e.id, e.body, e.layer,
            PairFlags(e.trigger, Participates(e), b != nullptr && b->detects, b != nullptr && b->dynamic)};
}

inline bool PhysicsWorld::Pairable(const PairSide& a, const PairSide& b) const {
    if ((a.flags & b.flags & kAliveFlag) == 0) return false;
    if (a.body < 0 && b.body < 0) return false;
    if (a.body == b.body) return false; // colliders of one body never meet
    if ((a.body >= 0 && (a.flags & kDetectsFlag) == 0) || (b.body >= 0 && (b.flags & kDetectsFlag) == 0)) return false;
    // A trigger on either side, or a dynamic body (a side on none has no dynamic flag).
    if (((a.flags | b.flags) & (kTriggerFlag | kDynamicFlag)) == 0) return false;
    if (a.layer >= 0 && a.layer <= 31 && b.layer >= 0 && b.layer <= 31 && ((layerIgnore_[a.layer] >> b.layer) & 1u))
        return false; // as GetIgnoreLayerCollision
    return !MayIgnore(a.id) || !MayIgnore(b.id) || !Ignored(a.id, b.id);
}

const ShapeContact& PhysicsWorld::ContactAfresh(CandidatePair& p) {
    float separation;
    return ContactAfresh(p, separation);
}

// The separation comes from the registers (or the line) the contact was copied from: read back
// out of the pair just written, it would wait for that store, and a push pass tests it first.
inline const ShapeContact& PhysicsWorld::ContactAfresh(CandidatePair& p, float& separation) {
    // Stamps are never 0, so matching ones name the shapes the pair's contact was worked out for.
    const std::uint64_t stampA = StampOf(p.a), stampB = StampOf(p.b);
    if (p.stampA == stampA && p.stampB == stampB) {
        separation = p.contact.separation;
        return p.contact;
    }
    // ContactBetween of the two shapes, from keptContacts_ when worked out before.
    KeptContact& kept = keptContacts_[KeptHash(stampA, stampB) & keptMask_];
    // A stamp given since the table was last written is in none of its entries: the look-up would
    // fail, so it does not wait for the entry's line (a pair whose shape just moved somewhere new).
    const bool fresh = std::max(stampA, stampB) > keptStampsBefore_;
    if (fresh || kept.stampA != stampA || kept.stampB != stampB) {
        // Both homes are written from the contact just worked out, a float at a time: copied
        // whole (out of the kept one, or of the value), it would be read back with wide loads
        // right after its fields were stored, and wait for them.
        const ShapeContact c = ContactBetween(colliders_[p.a].shape, colliders_[p.b].shape);
        separation = c.separation;
        const float nx = c.normal.x, ny = c.normal.y, nz = c.normal.z;
        const float px = c.point.x, py = c.point.y, pz = c.point.z;
        auto put = [&](ShapeContact& to) {
            to.separation = separation;
            to.normal.x = nx;
            to.normal.y = ny;
            to.normal.z = nz;
            to.point.x = px;
            to.point.y = py;
            to.point.z = pz;
        };
        put(kept.contact);
        kept.stampA = stampA;
        kept.stampB = stampB;
        keptStampsBefore_ = shapeStamps_;
        put(p.contact);
    } else {
        separation = kept.contact.separation;
        p.contact = kept.contact;
    }
    p.stampA = stampA;
    p.stampB = stampB;
    return p.contact;
}

inline bool PhysicsWorld::PairFrom(std::uint32_t i, std::uint32_t j, FoundPair& pair) const {
    const ColliderEntry& e = colliders_[i];
    const ColliderEntry& other = colliders_[j];
    if (other.body >= 0 && other.id < e.id) return false; // found from j's side
    bool first = e.id < other.id;
    const ColliderEntry& a = first ? e : other;
    const ColliderEntry& b = first ? other : e;
    if (!Pairable(SideOf(a), SideOf(b))) return false;
    pair = {PairKey(a.id, b.id), first ? i : j, first ? j : i};
    return true;
}

unsigned PhysicsWorld::GridsSearchedBy(const ColliderEntry& e, unsigned among) const {
    if (e.body < 0) return 0;
    const BodyEntry& body = bodies_[static_cast<size_t>(e.body)];
    if (!body.detects) return 0;
    const unsigned grids = GridsSearchedFrom(body, e.trigger) & among;
    // The collider itself is read last: most bodies of a crowd have nothing to look in.
    return grids != 0 && Participates(e) ? grids : 0;
}

inline unsigned PhysicsWorld::GridsSearchedFrom(const BodyEntry& body, bool trigger) {
    // A solid on a body that is not dynamic pairs only with triggers and dynamic bodies.
    return trigger || body.dynamic ? kAllGrids : (1u << kStaticTriggers | 1u << kOtherBodies);
}

void PhysicsWorld::BuildStaticSweep() {
    staticsChanged_ = false;
    previousStatics_.swap(staticSweep_);
    staticSweep_.clear();
    for (std::uint32_t j = 0; j < colliders_.size(); ++j) {
        const ColliderEntry& o = colliders_[j];
        const SpatialGrid::Box& box = records_[j].box;
        // A box with no extent along x meets nothing (every comparison with NaN fails).
        if (o.collider == nullptr || o.grid < 0 || o.body >= 0 || std::isnan(box.min.x) || std::isnan(box.max.x))
            continue;
        const unsigned gridBit = 1u << o.grid;
        const std::uint32_t flags = gridBit | PairFlags(o.trigger, o.collider->IsAlive(), false, false);
        staticSweep_.push_back({box, box.max, j, o.id, -1, o.layer, flags});
    }
    std::sort(staticSweep_.begin(), staticSweep_.end(), LeftSideFirst);
    staticBlockRight_.assign((staticSweep_.size() + kStaticBlock - 1) / kStaticBlock, -Mathf::Infinity);
    for (std::size_t k = 0; k < staticSweep_.size(); ++k) {
        float& right = staticBlockRight_[k / kStaticBlock];
        right = std::max(right, staticSweep_[k].box.max.x);
    }
    ++staticVersion_;
    // The boxes of the statics that came, went or changed, as they were and as they are: the
    // marks still tell where each slot stood in the list before.
    staticChanges_.clear();
    std::vector<bool> carried(previousStatics_.size());
    for (const SweepItem& st : staticSweep_) {
        const StaticMark was = st.slot < staticMarks_.size() ? staticMarks_[st.slot] : StaticMark{};
        if (was.id != 0) {
            const SweepItem& before = previousStatics_[was.place];
            carried[was.place] = true;
            if (before.id == st.id && SameBox(before.box, st.box) && before.layer == st.layer &&
                before.flags == st.flags)
                continue;
            staticChanges_.push_back(before.box);
        }
        staticChanges_.push_back(st.box);
    }
    for (std::size_t k = 0; k < previousStatics_.size(); ++k) {
        if (!carried[k]) staticChanges_.push_back(previousStatics_[k].box);
    }
    staticMarks_.assign(colliders_.size(), StaticMark{});
    for (std::uint32_t k = 0; k < staticSweep_.size(); ++k) staticMarks_[staticSweep_[k].slot] = {staticSweep_[k].id, k};
}

bool PhysicsWorld::StaticNotesMatter() const {
    for (std::uint32_t slot : staticNotes_) {
        const ColliderEntry& e = colliders_[slot];
        if ((e.collider != nullptr && e.body < 0) || (slot < staticMarks_.size() && staticMarks_[slot].id != 0))
            return true;
    }
    return false;
}

bool PhysicsWorld::NearStaticsStand(NearStatics& near, float margin) const {
    if (near.version == staticVersion_) return true;
    if (near.version + 1 != staticVersion_) return false;
    // The list was built again since: the statics near stand as they were unless one that
    // changed meets the reach, before or after.
    for (const SpatialGrid::Box& box : staticChanges_) {
        if (BoxesMeet(near.reach, box, margin)) return false;
    }
    near.version = staticVersion_;
    return true;
}

void PhysicsWorld::FindNearStatics(NearStatics& near, const SweepItem& s, float margin) {
    // Every static whose box meets the box grown by the margin also meets the reach so
    // grown, while the box stays inside the reach.
    near.id = s.id;
    near.version = staticVersion_;
    const Vector3 slack(kNearSlack, kNearRise, kNearSlack);
    const SpatialGrid::Box reach{s.box.min - slack, s.box.max + slack};
    near.reach = reach;
    near.statics.clear();
    // Read from the registers and through locals: the statics pushed below would have near's reach
    // and the lists read again each time.
    const HeldBox held(reach, margin);
    const float left = reach.min.x, right = reach.max.x + margin;
    const unsigned grids = s.grids();
    const SweepItem* const statics = staticSweep_.data();
    const float* const blockRight = staticBlockRight_.data();
    const std::uint32_t count = static_cast<std::uint32_t>(staticSweep_.size());
    for (std::uint32_t k = 0; k < count; ++k) {
        // A block whose rightmost right side, grown by the margin as BoxesMeet grows each, ends
        // before the reach's left side holds no static that meets it.
        if (k % kStaticBlock == 0 && blockRight[k / kStaticBlock] + margin < left) {
            k += kStaticBlock - 1;
            continue;
        }
        const SweepItem& st = statics[k];
        if (st.box.min.x > right) break; // and every later one
        FoundPair pair;
        if ((grids & st.gridBit()) != 0 && held.Meets(st.box) && PairFrom(s.slot, st.slot, pair))
            near.statics.push_back({st.box.min, Grown(st.box.max, margin), pair});
    }
}

inline bool PhysicsWorld::SameBox(const SpatialGrid::Box& x, const SpatialGrid::Box& y) {
    // Bit for bit, as three words.
    static_assert(sizeof(SpatialGrid::Box) == 24);
    // Word by word, each read on its own: read as arrays, the words went through the stack.
    auto differ = [&x, &y](std::size_t at) {
        std::uint64_t a, b;
        std::memcpy(&a, reinterpret_cast<const char*>(&x) + at, sizeof a);
        std::memcpy(&b, reinterpret_cast<const char*>(&y) + at, sizeof b);
        return a ^ b;
    };
    return (differ(0) | differ(8) | differ(16)) == 0;
}

inline bool PhysicsWorld::Sweepable(std::uint32_t slot) const {
    const ColliderEntry& o = colliders_[slot];
    const SpatialGrid::Box& box = records_[slot].box;
    // A box with no extent along x meets nothing (every comparison with NaN fails).
    return o.body >= 0 && o.collider != nullptr && o.grid >= 0 && !std::isnan(box.min.x) && !std::isnan(box.max.x);
}

bool PhysicsWorld::SweepPairs(float margin) {
    // HeldReach reads each corner four floats wide: the layouts keep a float of the same object
    // after every corner it is given (a box's min by its max, a reach by what follows it).
    static_assert(offsetof(SweepItem, box) < offsetof(SweepItem, reach) &&
                  offsetof(SweepItem, reach) + 4 * sizeof(float) <= sizeof(SweepItem));
    static_assert(offsetof(NearStatic, min) < offsetof(NearStatic, reach) &&
                  offsetof(NearStatic, reach) + 4 * sizeof(float) <= sizeof(NearStatic));
    if (staticsChanged_ || (!staticNotes_.empty() && StaticNotesMatter())) BuildStaticSweep();
    staticNotes_.clear();
    // The pairs of still items are taken over from the sweep just before this one, under the
    // same rules; the pairs of still items with statics while the statics' list stands too.
    const std::uint64_t last = sweeps_, current = last + 1;
    const bool keep = last != 0 && pairsSwept_ == last && sweptMargin_ == margin && sweptRules_ == pairRules_;
    const bool staticsStand = keep && sweptStatics_ == staticVersion_;
    if (sweepMemos_.size() < colliders_.size()) sweepMemos_.resize(colliders_.size());
    // The colliders on bodies are swept; the statics are met through the lists kept near them.
    // The items stay where they stand, each read again there (or dropped), and the colliders new
    // to the sweep follow in body order.
    if (inSweep_.size() < colliders_.size()) inSweep_.resize(colliders_.size());
    // An item already in the sweep holds what the last one read of it (see SweepMemo): it is
    // still when read equal to that, and only an item that is not is written again.
    bool itemsStand = keep; // every item is read as the last sweep read it, but for its box
    sweptMoved_.clear();
    // An item whose pairs may be settled otherwise finds those near it anew (see SweepNear).
    if (sweepNear_.size() < colliders_.size()) sweepNear_.resize(colliders_.size());
    // So do its statics (see NearStatics::id).
    if (nearStatics_.size() < colliders_.size()) nearStatics_.resize(colliders_.size());
    const std::uint64_t movedMark = current * 2, metMark = movedMark + 1;
    auto read = [&](SweepItem& s, std::uint32_t j, bool known) {
        const ColliderEntry& o = colliders_[j];
        const BodyEntry& b = bodies_[static_cast<std::size_t>(o.body)];
        const SpatialGrid::Box& box = records_[j].box;
        // GridsSearchedBy(o), from the body and liveness read here once (o is on a body and has
        // its collider: it is sweepable).
        const bool alive = o.collider->IsAlive();
        const unsigned gridBit = 1u << o.grid,
                       grids = b.detects && alive ? GridsSearchedFrom(b, o.trigger) & kAllGrids : 0;
        const std::uint32_t flags = gridBit | grids << 4 | PairFlags(o.trigger, alive, b.detects, b.dynamic);
        const bool same = known && s.id == o.id && s.body == o.body && s.flags == flags;
        itemsStand = itemsStand && same;
        const bool alike = same && s.layer == o.layer;
        if (keep && alike && SameBox(s.box, box)) return; // still
        if (!alike) {
            sweepNear_[j].linked = false;
            nearStatics_[j].id = 0;
        }
        s = {box, Grown(box.max, margin), j, o.id, o.body, o.layer, flags, movedMark};
        sweepMemos_[j] = {o.id, current};
        sweptMoved_.push_back(j);
    };
    // Under the same rules an item nothing was noted of since the last sweep is read as it read
    // it: still. So only the noted ones are read.
    bool dropped = false, joined = !keep;
    // An item noted for its box alone holds all else as it stands (see NoteSweepBox): it was
    // sweepable, and stays so while its box has an extent along x (as the box it holds has).
    auto readBox = [&](SweepItem& s, std::uint32_t j) {
        const SpatialGrid::Box& box = records_[j].box;
        if (SameBox(s.box, box)) return; // still
        if (std::isnan(box.min.x) || std::isnan(box.max.x)) {
            dropped = true;
            return;
        }
        s.box = box;
        s.reach = Grown(box.max, margin);
        s.mark = movedMark;
        sweepMemos_[j] = {s.id, current};
        sweptMoved_.push_back(j);
    };
    if (keep) {
        for (std::uint32_t j : sweepNotes_) {
            const std::uint8_t noted = sweepNoted_[j];
            sweepNoted_[j] = 0;
            const std::uint32_t place = inSweep_[j];
            if (place == 0)
                joined = joined || Sweepable(j);
            else if (noted == kSweepNotedBox)
                readBox(sweep_[place - 1], j);
            else if (!Sweepable(j))
                dropped = true;
            else
                read(sweep_[place - 1], j, true);
        }
    } else {
        // Under other rules or another margin every item finds its statics anew.
        for (NearStatics& near : nearStatics_) near.id = 0;
        for (SweepItem& s : sweep_) {
            if (Sweepable(s.slot))
                read(s, s.slot, true);
            else
                dropped = true;
        }
        for (std::uint32_t j : sweepNotes_) sweepNoted_[j] = 0;
    }
    sweepNotes_.clear();
    if (dropped) {
        itemsStand = false;
        std::size_t kept = 0;
        for (std::size_t k = 0; k < sweep_.size(); ++k) {
            const std::uint32_t j = sweep_[k].slot;
            if (!Sweepable(j)) {
                inSweep_[j] = 0;
                sweepMemos_[j].id = 0;
                UnlinkNearItems(j);
                continue;
            }
            if (kept != k) sweep_[kept] = sweep_[k];
            inSweep_[j] = static_cast<std::uint32_t>(++kept);
        }
        sweep_.resize(kept);
    }
    if (joined) {
        for (std::uint32_t bodySlot : bodyOrder_) {
            for (std::uint32_t j : bodies_[bodySlot].colliders) {
                if (inSweep_[j] != 0 || !Sweepable(j)) continue;
                read(sweep_.emplace_back(), j, false);
                inSweep_[j] = static_cast<std::uint32_t>(sweep_.size());
            }
        }
    }
    sweptItemsStand_ = itemsStand && staticsStand;
    sweptAllKept_ = staticsStand && !dropped && !joined;
    pairsSwept_ = current;
    sweptStatics_ = staticVersion_;
    sweptMargin_ = margin;
    sweptRules_ = pairRules_;
    // A sweep that takes over every item and static but the moved ones follows one that found
    // its pairs too, and after every sweep each pair it found is listed as found (the list is made
    // of the found pairs and of those taken over, and changes only when pairs are found). So a pair
    // with a static found at the last meeting of a moved item with its near statics is listed as
    // found: at every sweep since, the item and the statics stood, and the pair was taken over. It
    // is counted without being looked up (FoundPairsListed), and joins the found pairs only if the
    // list is built anew (ListCountedPairs).
    const std::uint64_t listedAfter = sweptAllKept_ ? 0 : ~std::uint64_t{0};
    auto meetStatics = [&](const SweepItem& s) {
        // Statics look for no partner, so a pair with one is found from the other side alone.
        const unsigned grids = s.grids();
        if (grids == 0) {
            // It finds no pair now, and none it had with a static is taken over.
            nearStatics_[s.slot].met = 0;
            return;
        }
        const SpatialGrid::Box& box = s.box;
        NearStatics& near = nearStatics_[s.slot];
        if (!Inside(box, near.reach) || near.id != s.id ||
            (near.version != staticVersion_ && !NearStaticsStand(near, margin)))
            FindNearStatics(near, s, margin);
        // (A static found anew holds no sweep that found its pair, so it is looked up.)
        const std::uint64_t listedAt = near.met > listedAfter ? near.met : ~std::uint64_t{0};
        const HeldReach reach(box.min, s.reach);
        for (NearStatic& st : near.statics) {
            // (Nearly every near static meets the reach: the test is done whole. The box's min
            // corner is followed by its max, the item's reach by its slot, the static's corners by
            // its reach and its pair.)
            if (!reach.Meets(st.min, st.reach)) continue;
            if ((st.found & ~kFoundListed) == listedAt) {
                ++foundListed_;
                st.found = current | kFoundListed;
            } else {
                foundPairs_.push_back(st.pair);
                st.found = current;
            }
        }
        near.met = current;
    };
    // Each item on a body keeps the items whose reaches meet its own (see SweepNear): while every
    // box stays in its reach, those are the only ones whose boxes (grown by the margin) it can
    // meet. So only the items that moved, each with those near it, are met: two still ones pair as
    // the last sweep found them. A sweep that takes nothing over finds every item's near ones anew.
    // A moved item finds those near it anew once its box leaves its reach.
    auto linkNear = [&](std::uint32_t j, const SpatialGrid::Box& box) {
        if (!Inside(box, sweepNear_[j].reach) || !sweepNear_[j].linked) LinkNearItems(j, margin);
    };
    // While the statics stand only the moved items look among them, the still ones' pairs taken
    // over (the pairs are put in order after); the sweep takes over the near items then too, so
    // one pass over the moved items serves both.
    if (staticsStand) {
        for (std::uint32_t j : sweptMoved_) {
            const SweepItem& s = sweep_[inSweep_[j] - 1];
            meetStatics(s);
            linkNear(j, s.box);
        }
    } else {
        for (const SweepItem& s : sweep_) meetStatics(s);
        if (!keep) {
            for (SweepNear& near : sweepNear_) {
                near.linked = false;
                near.items.clear();
            }
        }
        for (std::uint32_t j : sweptMoved_) linkNear(j, sweep_[inSweep_[j] - 1].box);
    }
    sweeps_ = current;
    std::size_t bothMoved = 0;
    // Read through locals: the pairs written below would have the arrays and the moved item's
    // corners looked up again for each near item.
    SweepItem* const items = sweep_.data();
    const std::uint32_t* const places = inSweep_.data();
    for (std::uint32_t j : sweptMoved_) {
        SweepItem& s = items[places[j] - 1];
        s.mark = metMark;
        const HeldReach reach(s.box.min, s.reach);
        const std::uint32_t sId = static_cast<std::uint32_t>(s.id), sSlot = s.slot;
        for (std::uint32_t i : sweepNear_[j].items) {
            const SweepItem& o = items[places[i] - 1];
            const std::uint64_t mark = o.mark;
            // One met from o's side is passed over. The two may pair (they are near): so they do
            // once their boxes meet, found from the earlier one. (The corners are read four floats
            // wide: the min corner is followed by the max, the reach by the slot.) Neither test
            // follows a pattern, so both are told by one branch (a bit past the sides' for a met one).
            const int met = static_cast<int>(mark == metMark) << 3;
            if ((reach.Sides(o.box.min, o.reach) | met) != HeldReach::kAllSides) continue;
            // The earlier one first (PairKey's order), by masks: which one is earlier follows no
            // pattern either.
            const std::uint32_t oId = static_cast<std::uint32_t>(o.id), oSlot = o.slot;
            const std::uint32_t swap = 0u - static_cast<std::uint32_t>(o.id < s.id);
            const std::uint32_t idSwap = (sId ^ oId) & swap, slotSwap = (sSlot ^ oSlot) & swap;
            // Made in its place: a pair built aside from three stores would be read back whole.
            foundPairs_.emplace_back(std::uint64_t{sId ^ idSwap} << 32 | (oId ^ idSwap), sSlot ^ slotSwap,
                                     oSlot ^ slotSwap);
            bothMoved += mark == movedMark; // moved, not met yet
        }
    }
    sweptBothMoved_ = bothMoved;
    return staticsStand;
}

inline bool PhysicsWorld::ItemsMayPair(const SweepItem& x, const SweepItem& y) const {
    // Both are on bodies: the pair is found from the earlier one, and colliders of one body never
    // pair. As AddPairFrom(first.slot, second.slot), from the items: each holds what Pairable reads
    // of its collider as it stands (an item read this sweep holds it afresh, and one that was not
    // had nothing noted since its last read).
    const bool xFirst = x.id < y.id;
    const SweepItem& first = xFirst ? x : y;
    const SweepItem& second = xFirst ? y : x;
    return (first.grids() & second.gridBit()) != 0 && x.body != y.body &&
           Pairable(SideOf(first), SideOf(second));
}

void PhysicsWorld::UnlinkNearItems(std::uint32_t slot) {
    if (slot >= sweepNear_.size()) return;
    SweepNear& near = sweepNear_[slot];
    for (std::uint32_t other : near.items) {
        std::vector<std::uint32_t>& items = sweepNear_[other].items;
        *std::find(items.begin(), items.end(), slot) = items.back();
        items.pop_back();
    }
    near.items.clear();
    near.linked = false;
}

void PhysicsWorld::LinkNearItems(std::uint32_t slot, float margin) {
    UnlinkNearItems(slot);
    SweepNear& near = sweepNear_[slot];
    const SweepItem& s = sweep_[inSweep_[slot] - 1];
    const Vector3 slack(kNearItemSlack, kNearItemRise, kNearItemSlack);
    const SpatialGrid::Box reach{s.box.min - slack, s.box.max + slack};
    near.reach = reach;
    near.linked = true;
    // Held from the registers: read back from near, just written, it would wait for the stores.
    const HeldBox held(reach, margin);
    for (const SweepItem& o : sweep_) {
        SweepNear& other = sweepNear_[o.slot];
        // Few items are near, but which of them lie to the left or right is unforeseeable: the
        // tests are told by one branch.
        const bool met = (o.slot != slot) & other.linked & held.Meets(other.reach);
        if (!met || !ItemsMayPair(s, o)) continue;
        near.items.push_back(o.slot);
        other.items.push_back(slot);
    }
}

void PhysicsWorld::PlacePairs() {
    // A quarter full at most, so that a look-up seldom passes another pair.
    unsigned bits = 4;
    while ((std::size_t{1} << bits) < pairs_.size() * 4) ++bits;
    pairPlaceBits_ = bits;
    pairPlaces_.assign(std::size_t{1} << bits, 0);
    const std::size_t mask = pairPlaces_.size() - 1;
    placedPairs_.resize(pairs_.size());
    for (std::uint32_t k = 0; k < pairs_.size(); ++k) {
        const CandidatePair& p = pairs_[k];
        std::size_t at = PairPlaceOf(PairKey(p.idA, p.idB));
        while (pairPlaces_[at] != 0) at = (at + 1) & mask;
        pairPlaces_[at] = k + 1;
        // The ids as they stand (the earlier first, as the list holds them), not as PairKey
        // orders them: keys equal just when both ids are.
        placedPairs_[k] = {std::uint64_t{static_cast<std::uint32_t>(p.idA)} << 32 | static_cast<std::uint32_t>(p.idB),
                           p.a, p.b};
    }
    pairsOfSlot_.assign(colliders_.size(), 0);
    for (const CandidatePair& p : pairs_) {
        ++pairsOfSlot_[p.a];
        ++pairsOfSlot_[p.b];
    }
}

template <class Taken>
bool PhysicsWorld::FoundPairsListed(const Taken& taken, bool counted) {
    const std::size_t count = previousPairs_.size();
    if (pairPlaces_.empty()) return false;
    if (pairMet_.size() < count) pairMet_.resize(count);
    const std::uint64_t mark = ++pairWalks_;
    const std::size_t mask = pairPlaces_.size() - 1;
    // Read through locals: the marks written below would have the arrays looked up again each pair.
    // The pairs are matched in placedPairs_, which holds those of previousPairs_ (the list last
    // built) at their places: every place k looked at is below count.
    const std::uint32_t* const places = pairPlaces_.data();
    const FoundPair* const listed = placedPairs_.data();
    std::uint64_t* const met = pairMet_.data();
    for (const FoundPair& f : foundPairs_) {
        // A place no longer in the list tells nothing: the list is walked.
        std::size_t at = PairPlaceOf(f.key), k;
        for (;; at = (at + 1) & mask) {
            k = places[at];
            if (k-- == 0 || k >= count) return false;
            if (listed[k].key == f.key) break;
        }
        const FoundPair& p = listed[k];
        // Found twice, the list would not stand either.
        if (p.a != f.a || p.b != f.b || met[k] == mark) return false;
        met[k] = mark;
    }
    if (counted) {
        // Every pair found has a side that moved, and is in the list once: so the list's pairs
        // with a moved side, which are not taken over, were all found when there are as many (a
        // pair found with both sides moved counted once).
        std::size_t listed = 0;
        for (std::uint32_t j : sweptMoved_) listed += j < pairsOfSlot_.size() ? pairsOfSlot_[j] : 0;
        return listed - sweptBothMoved_ == foundPairs_.size() + foundListed_;
    }
    for (std::size_t k = 0; k < count; ++k) {
        if (pairMet_[k] != mark && !taken(previousPairs_[k])) return false;
    }
    return true;
}

void PhysicsWorld::ListCountedPairs() {
    // Only the moved items met their near statics (a sweep counts only when it takes over every
    // other item), each once, so the statics this sweep counted are theirs.
    const std::uint64_t counted = sweeps_ | kFoundListed;
    for (std::uint32_t j : sweptMoved_) {
        for (const NearStatic& st : nearStatics_[j].statics) {
            if (st.found == counted) foundPairs_.push_back(st.pair);
        }
    }
}

void PhysicsWorld::FindCandidatePairs() {
    previousPairs_.swap(pairs_);
    pairs_.clear();
    foundPairs_.clear();
    foundListed_ = 0;
    const float m = contactOffset_;
    bool swept = false, staticsStand = false;
    if (liveColliders_ <= kScanPairsUpTo) {
        swept = true;
        staticsStand = SweepPairs(m);
    } else {
        pairsSwept_ = 0;
        FileInGrids();
        unsigned filled = 0;
        for (int g = 0; g < kGridKinds; ++g) {
            if (grids_[g].size() != 0) filled |= 1u << g;
        }
        for (std::uint32_t bodySlot : bodyOrder_) {
            for (std::uint32_t i : bodies_[bodySlot].colliders) {
                const ColliderEntry& e = colliders_[i];
                const unsigned grids = GridsSearchedBy(e, filled);
                if (grids == 0) continue;
                const SpatialGrid::Box& box = e.box;
                QueryGrids(box.min - Vector3(m, m, m), box.max + Vector3(m, m, m), candidates_, grids);
                for (std::uint32_t j : candidates_) {
                    if (j != i && BoxesMeet(box, records_[j].box, m)) AddPairFrom(i, j);
                }
            }
        }
    }
    // A pair met again keeps the contact of the last step; ContactOf tells by the stamps whether
    // it still holds. A pair the sweep took over (see SweepMemo) goes on as it is, and was not
    // found again.
    const std::uint64_t sweep = pairsSwept_;
    auto still = [&](std::uint32_t slot, int id) {
        return sweepMemos_[slot].moved < sweep && sweepMemos_[slot].id == id;
    };
    auto taken = [&](const CandidatePair& o) {
        if (!swept) return false;
        const bool a = still(o.a, o.idA), b = still(o.b, o.idB);
        auto standing = [&](std::uint32_t slot, int id) {
            return staticsStand && slot < staticMarks_.size() && staticMarks_[slot].id == id;
        };
        return (a || b) && (a || standing(o.a, o.idA)) && (b || standing(o.b, o.idB));
    };
    // Most steps find the last step's list again: each pair found is one it holds, with the same
    // slots, and each it holds that was not found is taken over. The list then stands as it is,
    // told without putting the found pairs in order.
    // With every item and static taken over but the moved items, a pair is taken over just when
    // neither side moved: each side that did not is a still item or a static in the list.
    if (swept && FoundPairsListed(taken, sweptAllKept_)) {
        pairs_.swap(previousPairs_);
        pairsKept_ = true;
        pairsStand_ = sweptItemsStand_;
        return;
    }
    if (foundListed_ != 0) ListCountedPairs();
    // In pair order (the key orders by the earlier id, then the later: ids are positive). Both
    // lists are in pair order, so one walk matches them.
    SortByKey(foundPairs_, foundScratch_);
    // The list is built only from the first pair that differs, the ones before it copied, and
    // otherwise left as it stands.
    auto old = previousPairs_.begin();
    bool same = true;
    auto differ = [&] {
        same = false;
        pairs_.reserve(foundPairs_.size() + previousPairs_.size());
        pairs_.assign(previousPairs_.begin(), old);
    };
    auto keepOld = [&] {
        if (!taken(*old)) {
            if (same) differ();
        } else if (!same) {
            pairs_.push_back(*old);
        }
    };
    for (const FoundPair& f : foundPairs_) {
        const int idA = static_cast<int>(f.key >> 32);
        const int idB = static_cast<int>(static_cast<std::uint32_t>(f.key));
        for (; old != previousPairs_.end() && (old->idA != idA ? old->idA < idA : old->idB < idB); ++old) keepOld();
        const bool met = old != previousPairs_.end() && old->idA == idA && old->idB == idB;
        if (same && met && old->a == f.a && old->b == f.b) {
            ++old;
            continue;
        }
        if (same) differ();
        CandidatePair& p = pairs_.emplace_back();
        p.a = f.a;
        p.b = f.b;
        p.idA = idA;
        p.idB = idB;
        if (met) {
            p.stampA = old->stampA;
            p.stampB = old->stampB;
            p.contact = old->contact;
            ++old;
        }
    }
    for (; old != previousPairs_.end(); ++old) keepOld();
    if (same)
        pairs_.swap(previousPairs_);
    else
        PlacePairs();
    pairsKept_ = same;
    pairsStand_ = same && swept && sweptItemsStand_;
}

void PhysicsWorld::FindPushedPairs() {
    // As the last step found them, with the same bodies: each body's groups stand too.
    if (pairsStand_) return;
    auto groupsOf = [this](int body) -> std::uint64_t& { return bodies_[static_cast<size_t>(body)].pushGroups; };
    auto clearGroups = [&] {
        for (const PushedPair& q : pushedPairs_) {
            if (q.dynamicA >= 0) groupsOf(q.dynamicA) = 0;
            if (q.dynamicB >= 0) groupsOf(q.dynamicB) = 0;
        }
    };
    clearGroups();
    pushedPairs_.clear();
    auto dynamicOf = [this](const ColliderEntry& e) {
        return e.body >= 0 && bodies_[static_cast<size_t>(e.body)].dynamic ? e.body : -1;
    };
    // One pair to a group while there are at most 64 (past that the bit is gone: they are cut below).
    std::uint64_t bit = 1;
    for (std::uint32_t i = 0; i < pairs_.size(); ++i) {
        const ColliderEntry& a = colliders_[pairs_[i].a];
        const ColliderEntry& b = colliders_[pairs_[i].b];
        if (a.trigger || b.trigger) continue;
        const int da = dynamicOf(a), db = dynamicOf(b);
        if (da < 0 && db < 0) continue;
        pushedPairs_.push_back({i, da, db, a.body, b.body});
        if (da >= 0) groupsOf(da) |= bit;
        if (db >= 0) groupsOf(db) |= bit;
        bit <<= 1;
    }
    pushGroupSize_ = 1;
    const std::size_t n = pushedPairs_.size();
    if (n <= kPushGroups) return;
    pushGroupSize_ = static_cast<std::uint32_t>((n + kPushGroups - 1) / kPushGroups);
    clearGroups();
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t group = std::uint64_t{1} << (i / pushGroupSize_);
        const PushedPair& q = pushedPairs_[i];
        if (q.dynamicA >= 0) groupsOf(q.dynamicA) |= group;
        if (q.dynamicB >= 0) groupsOf(q.dynamicB) |= group;
    }
}

// Flattened: the contacts of most pairs read are looked up afresh, and the lookup is short next
// to its call.
__attribute__((flatten)) bool PhysicsWorld::ResolvePushes(bool firstPass) {
    // The groups due are kept here for the pass and written back at its end: as the member, they
    // would go through memory at every pair, since any store of the moves might be to it. Nothing
    // the pass calls reads them.
    std::uint64_t due = firstPass ? 0 : pushGroupsDue_;
    // Pushes change places and velocities only, so the pairs pushed stay the same all step.
    // The push of a pair found overlapping. Nearly every pair pushed is a static collider (the
    // earlier created) against a dynamic body: that kind is written out with its sides known.
    auto push = [&](const PushedPair& q, const ShapeContact& c, float separation, auto staticA) {
        constexpr bool kStaticA = decltype(staticA)::value;
        BodyEntry* ba = !kStaticA && q.bodyA >= 0 ? &bodies_[static_cast<size_t>(q.bodyA)] : nullptr;
        // Against a static side, the other is dynamic: its body's slot is its dynamic one.
        BodyEntry* bb = kStaticA ? &bodies_[static_cast<size_t>(q.dynamicB)]
                                 : (q.bodyB >= 0 ? &bodies_[static_cast<size_t>(q.bodyB)] : nullptr);
        bool da = !kStaticA && q.dynamicA >= 0, db = kStaticA || q.dynamicB >= 0;
        float wa = da ? ba->inverseMass : 0.0f;
        float wb = db ? bb->inverseMass : 0.0f;
        float total = wa + wb;
        float depth = -separation;
        // A dynamic side's body was just read, so it is there: its entry is moved as it stands.
        if (da) {
            due |= ba->pushGroups;
            MoveBodyOf(*ba, static_cast<std::uint32_t>(q.dynamicA),
                       FreezeMove(c.normal * ShareOf(depth, wa, total), ba->body->constraints_), true);
        }
        if (db) {
            due |= bb->pushGroups;
            MoveBodyOf(*bb, static_cast<std::uint32_t>(q.dynamicB),
                       FreezeMove(c.normal * ShareOf(-depth, wb, total), bb->body->constraints_), true);
        }

        // Remove the approach along the normal (no bounce).
        Vector3 va = da ? ba->body->velocity_ : (ba != nullptr ? ba->stepVelocity : Vector3::zero());
        Vector3 vb = db ? bb->body->velocity_ : (bb != nullptr ? bb->stepVelocity : Vector3::zero());
        float approach = Vector3::Dot(va - vb, c.normal);
        if (approach < 0.0f) {
            float j = -approach / total;
            if (da) ba->body->velocity_ = FreezeMove(va + c.normal * (j * wa), ba->body->constraints_);
            if (db) bb->body->velocity_ = FreezeMove(vb - c.normal * (j * wb), bb->body->constraints_);
        }
        if (da) ba->body->sleeping_ = false;
        if (db) bb->body->sleeping_ = false;
    };
    auto read = [&](const PushedPair& q) {
        CandidatePair& p = pairs_[q.pair];
        // Most pairs read end apart, so the sides' entries are looked up only for a push. The
        // contact is read in place: moving the bodies writes no pair. Every pair read has a shape
        // moved since its contact was worked out (the fall, or a push of the pass before), so the
        // contact is sought by the stamps at once: ContactAfresh still returns the pair's own
        // when they match.
        float separation;
        const ShapeContact& c = ContactAfresh(p, separation);
        if (separation >= 0.0f) return false;
        if (q.bodyA < 0 && q.dynamicB >= 0)
            push(q, c, separation, std::true_type{});
        else
            push(q, c, separation, std::false_type{});
        return true;
    };
    // The first pass reads every pair; a later one the groups a move marked since they were read
    // (the first marks all it moves). A move while a group is read marks it again, for the next
    // pass; one ahead of the group being read marks it for this pass too. A pair left unread has
    // had its bodies stand since it was read apart: its shapes keep their stamps, so it would be
    // read apart again, and the read changes nothing.
    const std::size_t n = pushedPairs_.size();
    bool pushed = false;
    if (firstPass) {
        for (const PushedPair& q : pushedPairs_)
            if (read(q)) pushed = true;
    } else if (pushGroupSize_ == 1) {
        // The pairs past the one read last (no group bit stands past the list's end).
        std::uint64_t ahead = ~std::uint64_t{0};
        for (std::uint64_t next; (next = due & ahead) != 0;) {
            const unsigned i = static_cast<unsigned>(__builtin_ctzll(next));
            due &= ~(std::uint64_t{1} << i);
            ahead = ~std::uint64_t{1} << i;
            if (read(pushedPairs_[i])) pushed = true;
        }
    } else {
        const std::size_t size = pushGroupSize_;
        for (std::size_t g = 0; g * size < n; ++g) {
            const std::uint64_t ahead = due >> g;
            if (ahead == 0) break;
            g += static_cast<std::size_t>(__builtin_ctzll(ahead));
            due &= ~(std::uint64_t{1} << g);
            for (std::size_t i = g * size; i < std::min(n, (g + 1) * size); ++i)
                if (read(pushedPairs_[i])) pushed = true;
        }
    }
    pushGroupsDue_ = due;
    return pushed;
}

void PhysicsWorld::MoveBody(std::uint32_t bodyIndex, const Vector3& delta) {
    BodyEntry& b = bodies_[bodyIndex];
    if (b.body == nullptr) return;
    pushGroupsDue_ |= b.pushGroups;
    MoveBodyOf(b, bodyIndex, delta, false);
}

template <class Core>
inline std::uint64_t PhysicsWorld::StampIfBack(const ColliderEntry& e, const Core& core) const {
    // A lost stamp was given with a list (ShapeChanging starts one). A stamp keeps the place it was
    // given until a new one takes that place, and none is given twice: so the list holds the lost
    // stamp just when its place still does.
    const RecentShapes& r = recentShapes_[static_cast<std::size_t>(e.recent)];
    const WorldShape& was = r.shape[e.stampPlace];
    // The core against the registers it was just stored from: read back (the compare vectorised
    // wider than those stores), it would wait for them. The rest of the shape was not written.
    const bool back = r.stamp[e.stampPlace] == e.lostStamp && was.kind == e.shape.kind && core.HeldBy(was) &&
                      (e.shape.kind != ShapeKind::Box || SameFrame(was, e.shape));
    return back ? e.lostStamp : 0;
}

inline void PhysicsWorld::MoveBodyOf(BodyEntry& b, std::uint32_t bodyIndex, const Vector3& delta, bool push) {
    // A body the last lift looked at and left (standing clear of the ground, or not to be lifted)
    // stays so through a push by a finite offset that is not downward: every height grows or
    // stays, in floats too, and so does every bottom and their least. The next lift would find it
    // as this one did, so it need not look. A lift's own move is looked at again.
    if (!b.liftDue && !(push && delta.y >= 0.0f && delta.y < Mathf::Infinity)) {
        b.liftDue = true;
        liftDue_.push_back(bodyIndex);
    }
    for (std::uint32_t slot : b.colliders) {
        ColliderEntry& e = colliders_[slot];
        auto write = [&](const CoreWords& words) {
            const std::uint64_t from = e.shapeStamp;
            ShapeChanging(e);
            words.Put(e.shape);
            // A push or lift mostly undoes the step's fall bit for bit. A shape no pass asked about
            // since the fall (a trigger's) takes its stamp back then, so that its pairs read the
            // contacts they hold instead of looking its stamp up among its recent shapes.
            if (from != 0)
                e.shapeStamp = PushedStamp(e, from, delta);
            else if (e.lostStamp != 0)
                e.shapeStamp = StampIfBack(e, words);
        };
        // A push too small to change a coordinate leaves the pair's contact as it was.
        const Vector3 center = e.shape.center + delta;
        if (e.shape.kind == ShapeKind::Capsule) {
            // The radius is its own again: the words differ just where the centre or an end does.
            const CoreWords words(center, e.shape.radius, e.shape.segmentA + delta, e.shape.segmentB + delta);
            if (!words.HeldBy(e.shape)) write(words);
        } else {
            // A sphere's or box's segment is its centre, bit for bit (every writer leaves it so),
            // and the same sum keeps it so.
            const CoreWords words(center, e.shape.radius, center, center);
            if (!words.CentreHeldBy(e.shape)) write(words);
        }
        if (!e.shifted) {
            e.shifted = true;
            shifted_.push_back(slot);
        }
    }
    // The shapes were moved by the offset itself, so the transform can follow them: the write
    // reads and changes none of the world's entries.
    Transform* t = bodyTransforms_[bodyIndex];
    t->SetPosition(t->position() + delta);
}

std::uint64_t PhysicsWorld::PushedStamp(ColliderEntry& e, std::uint64_t from, const Vector3& by) {
    RecentShapes& r = recentShapes_[static_cast<std::size_t>(e.recent)]; // ShapeChanging made the list
    for (const KeptPush& k : r.pushes) {
        if (k.from == from && SameBits(k.by, by)) {
            e.stampPlace = static_cast<std::uint8_t>(k.place);
            return k.to;
        }
    }
    r.pushed = {from, 0, by};
    e.pushedOnce = true;
    return 0;
}

bool PhysicsWorld::LiftOntoGround(bool everyBody) {
    // The first lift of a step looks at every body; a later one only at those moved since the one
    // before (MoveBody lists them), in the same order: by id, as bodyOrder_ holds them.
    liftNow_.clear();
    liftNow_.swap(liftDue_);
    if (!everyBody) {
        std::sort(liftNow_.begin(), liftNow_.end(),
                  [this](std::uint32_t x, std::uint32_t y) { return bodies_[x].id < bodies_[y].id; });
    }
    bool lifted = false;
    for (std::uint32_t bi : everyBody ? bodyOrder_ : liftNow_) {
        BodyEntry& b = bodies_[bi];
        // A body whose shapes stand where this last found them above the ground stays there.
        if (!b.liftDue) continue;
        b.liftDue = false;
        if (!b.dynamic || b.body == nullptr) continue;
        float lowest = Mathf::Infinity;
        for (std::uint32_t slot : b.colliders) {
            const ColliderEntry& e = colliders_[slot];
            if (e.trigger) continue;
            lowest = Mathf::Min(lowest, e.shape.bottom());
        }
        // Few bodies reach below the ground, so the body itself is read only for those.
        if (!(lowest < 0.0f)) continue;
        if (!b.body->IsAlive() || HasConstraint(b.body->constraints_, RigidbodyConstraints::FreezePositionY)) continue;
        MoveBody(bi, Vector3(0.0f, -lowest, 0.0f));
        if (b.body->velocity_.y < 0.0f) b.body->velocity_.y = 0.0f;
        lifted = true;
    }
    return lifted;
}

} // namespace engine
