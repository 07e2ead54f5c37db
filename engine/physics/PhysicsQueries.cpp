// Overlap, ray and sweep queries. Candidates come from the layer lists of a
// small world or the grid of a large one, in creation order, and are tested
// exactly; ray hits are sorted nearest first, ties in creation order.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/math/SameBits.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// A box around a sweep from origin over maxDistance, grown by radius. Infinite or huge
// reaches give an infinite box, which makes the grid hand back every collider.
void SweepBox(const Vector3& origin, const Vector3& direction, float maxDistance, float radius, Vector3& min,
              Vector3& max) {
    Vector3 r(radius, radius, radius);
    if (!(maxDistance < 1e7f)) {
        min = Vector3::negativeInfinity();
        max = Vector3::positiveInfinity();
        return;
    }
    Vector3 end = origin + direction * maxDistance;
    min = Vector3::Min(origin, end) - r;
    max = Vector3::Max(origin, end) + r;
}

#if defined(__SSE2__)
// A max corner grown as SpatialGrid::Reach grows it (SpatialGrid::Slack), lane by lane: the same
// operations in the same order, so the same bits.
__m128 Grown(__m128 v) {
    const __m128 sign = _mm_set1_ps(-0.0f), per = _mm_set1_ps(1e-5f), least = _mm_set1_ps(1e-3f);
    return _mm_add_ps(v, _mm_add_ps(least, _mm_mul_ps(per, _mm_andnot_ps(sign, v))));
}
#endif

// A query's box as the layer lists' scan tests it, against a group of four boxes at once:
// the grid's test (SpatialGrid::Reach::Meets) on each, with the query's max corner grown.
struct ScanQuery {
#if defined(__SSE2__)
    __m128 minX, minY, minZ, maxX, maxY, maxZ;
    __m128 span; // max x, max z, -min x, -min z: a group's span meets it when less or equal in all four
    explicit ScanQuery(const SpatialGrid::Box& box)
        : minX(_mm_set1_ps(box.min.x)), minY(_mm_set1_ps(box.min.y)), minZ(_mm_set1_ps(box.min.z)) {
        const __m128 max = Grown(_mm_setr_ps(box.max.x, box.max.y, box.max.z, 0.0f));
        maxX = _mm_shuffle_ps(max, max, 0x00);
        maxY = _mm_shuffle_ps(max, max, 0x55);
        maxZ = _mm_shuffle_ps(max, max, 0xaa);
        span = _mm_movelh_ps(_mm_unpacklo_ps(max, maxZ), _mm_setr_ps(-box.min.x, -box.min.z, 0.0f, 0.0f));
    }
    /// Whether any box of the group may meet the query: false only when none does.
    template <class Group> bool MayMeet(const Group& g) const {
        return _mm_movemask_ps(_mm_cmple_ps(_mm_load_ps(g.span), span)) == 0xf;
    }
    /// Bit k set when box k of the group meets the query.
    template <class Group> unsigned Meets(const Group& g) const {
        const __m128 x =
            _mm_and_ps(_mm_cmple_ps(_mm_load_ps(g.minX), maxX), _mm_cmple_ps(minX, _mm_load_ps(g.maxX)));
        const __m128 y =
            _mm_and_ps(_mm_cmple_ps(_mm_load_ps(g.minY), maxY), _mm_cmple_ps(minY, _mm_load_ps(g.maxY)));
        const __m128 z =
            _mm_and_ps(_mm_cmple_ps(_mm_load_ps(g.minZ), maxZ), _mm_cmple_ps(minZ, _mm_load_ps(g.maxZ)));
        return static_cast<unsigned>(_mm_movemask_ps(_mm_and_ps(x, _mm_and_ps(y, z))));
    }
#else
    Vector3 min, max;
    explicit ScanQuery(const SpatialGrid::Box& box) {
        const SpatialGrid::Reach reach(box);
        min = reach.min;
        max = reach.max;
    }
    template <class Group> bool MayMeet(const Group& g) const {
        return g.span[0] <= max.x && g.span[1] <= max.z && -min.x >= g.span[2] && -min.z >= g.span[3];
    }
    template <class Group> unsigned Meets(const Group& g) const {
        unsigned met = 0;
        for (unsigned k = 0; k < 4; ++k) {
            const bool meets = g.minX[k] <= max.x && min.x <= g.maxX[k] && g.minY[k] <= max.y &&
                               min.y <= g.maxY[k] && g.minZ[k] <= max.z && min.z <= g.maxZ[k];
            met |= static_cast<unsigned>(meets) << k;
        }
        return met;
    }
#endif
};

// A box that meets nothing: every comparison with NaN fails.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
const SpatialGrid::Box kNoBox{{kNaN, kNaN, kNaN}, {kNaN, kNaN, kNaN}};

// Writes four boxes into a group as the scan reads them: the min corner, and the max corner
// grown as SpatialGrid::Reach grows it.
template <class Group> void FillGroup(Group& g, const SpatialGrid::Box* const (&boxes)[4]) {
#if defined(__SSE2__)
    // The four boxes' min corners and max.x, one register a box, turned into one a field; then
    // their max.y and max.z likewise.
    __m128 minX = _mm_loadu_ps(&boxes[0]->min.x), minY = _mm_loadu_ps(&boxes[1]->min.x);
    __m128 minZ = _mm_loadu_ps(&boxes[2]->min.x), maxX = _mm_loadu_ps(&boxes[3]->min.x);
    _MM_TRANSPOSE4_PS(minX, minY, minZ, maxX);
    // (An unaligned load of the two floats, as they lie side by side.)
    auto yz = [](const SpatialGrid::Box* box) {
        return _mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(&box->max.y));
    };
    const __m128 low = _mm_unpacklo_ps(yz(boxes[0]), yz(boxes[1]));
    const __m128 high = _mm_unpacklo_ps(yz(boxes[2]), yz(boxes[3]));
    const __m128 maxY = _mm_movelh_ps(low, high), maxZ = _mm_movehl_ps(high, low);
    const __m128 grownX = Grown(maxX), grownZ = Grown(maxZ);
    _mm_store_ps(g.minX, minX);
    _mm_store_ps(g.minY, minY);
    _mm_store_ps(g.minZ, minZ);
    _mm_store_ps(g.maxX, grownX);
    _mm_store_ps(g.maxY, Grown(maxY));
    _mm_store_ps(g.maxZ, grownZ);
    // The span: each box's minX, minZ, -maxX and -maxZ side by side, the least of each over the
    // boxes. A lane's minimum keeps the one so far when the new one is NaN.
    const __m128 sign = _mm_set1_ps(-0.0f);
    __m128 box0 = minX, box1 = minZ, box2 = _mm_xor_ps(grownX, sign), box3 = _mm_xor_ps(grownZ, sign);
    _MM_TRANSPOSE4_PS(box0, box1, box2, box3);
    __m128 span = _mm_set1_ps(std::numeric_limits<float>::infinity());
    for (const __m128 box : {box0, box1, box2, box3}) span = _mm_min_ps(box, span);
    _mm_store_ps(g.span, span);
#else
    for (std::size_t k = 0; k < 4; ++k) {
        const SpatialGrid::Reach r(*boxes[k]);
        g.minX[k] = r.min.x;
        g.minY[k] = r.min.y;
        g.minZ[k] = r.min.z;
        g.maxX[k] = r.max.x;
        g.maxY[k] = r.max.y;
        g.maxZ[k] = r.max.z;
    }
    // A comparison with NaN fails, so a NaN bound never replaces the span's.
    constexpr float kInf = std::numeric_limits<float>::infinity();
    float lowX = kInf, lowZ = kInf, highX = -kInf, highZ = -kInf;
    for (std::size_t k = 0; k < 4; ++k) {
        if (g.minX[k] < lowX) lowX = g.minX[k];
        if (g.minZ[k] < lowZ) lowZ = g.minZ[k];
        if (g.maxX[k] > highX) highX = g.maxX[k];
        if (g.maxZ[k] > highZ) highZ = g.maxZ[k];
    }
    g.span[0] = lowX;
    g.span[1] = lowZ;
    g.span[2] = -highX;
    g.span[3] = -highZ;
#endif
}

// The spans of the groups together: each bound the least of theirs (a group's span is never NaN).
template <class Group> void SpanOf(const std::vector<Group>& groups, float (&span)[4]) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
#if defined(__SSE2__)
    __m128 together = _mm_set1_ps(kInf);
    for (const Group& g : groups) together = _mm_min_ps(_mm_load_ps(g.span), together);
    _mm_store_ps(span, together);
#else
    float together[4] = {kInf, kInf, kInf, kInf};
    for (const Group& g : groups) {
        for (std::size_t k = 0; k < 4; ++k) together[k] = g.span[k] < together[k] ? g.span[k] : together[k];
    }
    std::copy(std::begin(together), std::end(together), span);
#endif
}

bool ValidDirection(const Vector3& direction, Vector3& unit) {
    unit = direction.normalized();
    return unit.sqrMagnitude() > 0.5f;
}

// A shape cast whose caller wants the nearest hit alone: the cast keeps that one hit
// instead of gathering every hit and sorting them.
template <class Cast>
struct NearestOnly {
    Cast& cast;
    bool operator()(const WorldShape& shape, const Vector3& o, const Vector3& d, float reach, SurfaceHit& s) const {
        return cast(shape, o, d, reach, s);
    }
};
// Spelled out for compilers that deduce no aggregate's arguments (clang 14).
template <class Cast>
NearestOnly(Cast&) -> NearestOnly<Cast>;
template <class Cast>
inline constexpr bool kNearestOnly = false;
template <class Cast>
inline constexpr bool kNearestOnly<NearestOnly<Cast>> = true;

// The cast of a sphere of `radius` against one shape.
auto SphereCaster(float radius) {
    return [radius](const WorldShape& shape, const Vector3& o, const Vector3& d, float reach, SurfaceHit& s) {
        return SphereCastShape(shape, o, d, radius, reach, s);
    };
}

} // namespace

bool PhysicsWorld::Accepts(const QueryRecord& r, int layerMask, QueryTriggerInteraction triggers) const {
    if (r.collider == nullptr) return false;
    // The record's copies of the collider's trigger flag, layer and life are kept current.
    if (r.trigger) {
        bool hit = triggers == QueryTriggerInteraction::Collide ||
                   (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers_);
        if (!hit) return false;
    }
    int layer = r.layer;
    return layer >= 0 && layer < 32 && ((static_cast<std::uint32_t>(layerMask) >> layer) & 1u) != 0 && r.alive;
}

bool PhysicsWorld::MeetsSphere(std::uint32_t slot, const Vector3& center, float radius) const {
    const QueryRecord& q = records_[slot];
    // A sphere is tested from the record's copy of it, without reading the entry.
    if (q.sphere) return SphereOverlapsSphere(q.centre, q.radius, center, radius);
    return SphereOverlapsShape(colliders_[slot].shape, center, radius);
}

void PhysicsWorld::ListAfresh(std::uint32_t slot) {
    const ColliderEntry& e = colliders_[slot];
    const int layer = ListedLayer(e);
    if (slot >= listing_.size()) listing_.resize(slot + 1);
    Listing& at = listing_[slot];
    if (!listsKept_ || at.layer == layer) return;
    if (liveColliders_ > kScanQueriesUpTo) {
        // Grown past scanning: the grid answers, and the lists would only cost upkeep.
        DropLists();
        return;
    }
    Unlist(slot);
    if (layer < 0) return;
    LayerList& list = lists_[layer];
    // Into its part (a static among the statics), in creation order there; new colliders come
    // last, so this is nearly always the part's end.
    const bool still = e.body < 0;
    const std::size_t first = still ? 0 : list.statics, end = still ? list.statics : list.slots.size();
    std::size_t place = end;
    if (place > first && list.ids[place - 1] > e.id)
        place = static_cast<std::size_t>(std::lower_bound(list.ids.begin() + static_cast<std::ptrdiff_t>(first),
                                                          list.ids.begin() + static_cast<std::ptrdiff_t>(end), e.id) -
                                         list.ids.begin());
    list.ids.insert(list.ids.begin() + static_cast<std::ptrdiff_t>(place), e.id);
    list.slots.insert(list.slots.begin() + static_cast<std::ptrdiff_t>(place), slot);
    for (std::size_t k = place + 1; k < list.slots.size(); ++k) ++listing_[list.slots[k]].place;
    if (still) ++list.statics;
    at.layer = layer;
    at.place = static_cast<std::uint32_t>(place);
    records_[slot].listMark = MarkOf(layer, still);
    listedLayers_ |= 1u << layer;
    staleMarks_[MarkOf(layer, true)] = 1;
}

void PhysicsWorld::Unlist(std::uint32_t slot) {
    if (!listsKept_ || slot >= listing_.size()) return;
    Listing& at = listing_[slot];
    if (at.layer < 0) return;
    LayerList& list = lists_[at.layer];
    const auto place = static_cast<std::ptrdiff_t>(at.place);
    list.ids.erase(list.ids.begin() + place);
    list.slots.erase(list.slots.begin() + place);
    for (std::size_t k = at.place; k < list.slots.size(); ++k) --listing_[list.slots[k]].place;
    if (at.place < list.statics) --list.statics;
    if (list.slots.empty()) listedLayers_ &= ~(1u << at.layer);
    staleMarks_[MarkOf(at.layer, true)] = 1;
    at.layer = -1;
    records_[slot].listMark = kNoListMark;
}

void PhysicsWorld::DropLists() {
    for (LayerList& list : lists_) {
        list.ids.clear();
        list.slots.clear();
        list.statics = 0;
    }
    for (Listing& at : listing_) at.layer = -1;
    for (QueryRecord& r : records_) r.listMark = kNoListMark;
    listedLayers_ = 0;
    std::fill(std::begin(staleMarks_), std::end(staleMarks_), std::uint8_t{0});
    listsKept_ = false;
}

void PhysicsWorld::SplitList(LayerList& list, int layer) {
    // Each part keeps its order: the statics, then the colliders on bodies, each in creation order.
    const std::size_t n = list.slots.size();
    std::size_t statics = 0;
    bool stand = true;
    for (std::size_t k = 0; k < n; ++k) {
        const bool still = colliders_[list.slots[k]].body < 0;
        stand = stand && still == (k < list.statics);
        statics += still;
    }
    if (stand) return;
    std::vector<std::uint32_t> slots(list.slots);
    std::stable_sort(slots.begin(), slots.end(), [this](std::uint32_t x, std::uint32_t y) {
        const bool xStill = colliders_[x].body < 0, yStill = colliders_[y].body < 0;
        return xStill != yStill ? xStill : colliders_[x].id < colliders_[y].id;
    });
    list.statics = static_cast<std::uint32_t>(statics);
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint32_t slot = slots[k];
        list.slots[k] = slot;
        list.ids[k] = colliders_[slot].id;
        Listing& at = listing_[slot];
        at.place = static_cast<std::uint32_t>(k);
        records_[slot].listMark = MarkOf(layer, k < statics);
    }
}

void PhysicsWorld::CopyBoxes(LayerList& list, int layer) {
    static_assert(kListGroup == 4, "a group is one wide register a field");
    const std::size_t n = list.slots.size(), groups = (n + kListGroup - 1) / kListGroup;
    // Only the groups that hold colliders on bodies are copied again while no static moved, and the
    // list's structure stands (which keeps the number of groups).
    std::size_t g = 0;
    if (staleMarks_[MarkOf(layer, true)] != 0 || list.groups.size() != groups) {
        SplitList(list, layer);
        list.groups.resize(groups);
    } else {
        g = list.statics / kListGroup;
    }
    const std::uint32_t* slots = list.slots.data();
    for (std::size_t k = g * kListGroup; g < groups; ++g) {
        // The last group is filled up with boxes that meet nothing.
        const SpatialGrid::Box* boxes[kListGroup];
        for (const SpatialGrid::Box*& box : boxes) box = k < n ? &records_[slots[k++]].box : &kNoBox;
        FillGroup(list.groups[g], boxes);
    }
    SpanOf(list.groups, list.span);
}

void PhysicsWorld::RebuildLists() {
    // Back from a size the grid answered: every collider is filed afresh, in creation order.
    listsKept_ = true;
    std::vector<std::uint32_t> live;
    for (std::uint32_t slot = 0; slot < colliders_.size(); ++slot) {
        if (colliders_[slot].collider != nullptr) live.push_back(slot);
    }
    std::sort(live.begin(), live.end(),
              [this](std::uint32_t x, std::uint32_t y) { return colliders_[x].id < colliders_[y].id; });
    for (std::uint32_t slot : live) List(slot);
}

void PhysicsWorld::Candidates(const Vector3& min, const Vector3& max, int layerMask) {
    EnsureSynced();
    if (liveColliders_ > kScanQueriesUpTo) {
        // The grid answers; lists kept at this size would only cost upkeep.
        if (listsKept_) DropLists();
        QueryGrids(min, max, candidates_);
        return;
    }
    if (!listsKept_) RebuildLists();
    // The grid's test on every collider of the layers asked for, the query's side worked out once.
    const ScanQuery query(SpatialGrid::Box{min, max});
    candidates_.clear();
    int listsMet = 0;
    const QueryRecord* records = records_.data();
    for (std::uint32_t layers = listedLayers_ & static_cast<std::uint32_t>(layerMask); layers != 0;
         layers &= layers - 1) {
        const int layer = std::countr_zero(layers);
        LayerList& list = lists_[layer];
        // Both marks of the list at once, as one word.
        std::uint8_t* const marks = staleMarks_ + static_cast<std::size_t>(layer) * kListMarks;
        std::uint16_t stale;
        std::memcpy(&stale, marks, sizeof stale);
        if (stale != 0) {
            CopyBoxes(list, layer);
            std::memset(marks, 0, sizeof stale);
        }
        if (!query.MayMeet(list)) continue;
        const std::size_t before = candidates_.size();
        const BoxGroup* groups = list.groups.data();
        const std::uint32_t* slots = list.slots.data();
        const std::size_t statics = list.statics;
        bool staticMet = false, bodyMet = false;
        // Few boxes meet a query: a group is looked into only when one of its boxes does (the
        // filler boxes never do, so no place past the list's end is read).
        for (std::size_t g = 0, end = list.groups.size(); g < end; ++g) {
            if (!query.MayMeet(groups[g])) continue;
            for (unsigned met = query.Meets(groups[g]); met != 0; met &= met - 1) {
                const std::size_t place = g * kListGroup + static_cast<unsigned>(std::countr_zero(met));
                candidates_.push_back(slots[place]);
                (place < statics ? staticMet : bodyMet) = true;
            }
        }
        // Colliders met in both parts are merged as those of two lists.
        if (candidates_.size() > before) listsMet += staticMet && bodyMet ? 2 : 1;
    }
    // Each list's part is in creation order; colliders from several are merged into it.
    if (listsMet > 1) {
        std::sort(candidates_.begin(), candidates_.end(),
                  [records](std::uint32_t x, std::uint32_t y) { return records[x].id < records[y].id; });
    }
}

template <class Cast, class Hit>
bool PhysicsWorld::CastCandidates(const Vector3& origin, const Vector3& direction, float maxDistance, float radius,
                                  int layerMask, QueryTriggerInteraction triggers, Cast&& cast, Vector3& unit,
                                  bool unitKnown, SpatialGrid::Box& box, Hit&& hit) {
    // A known unit takes ValidDirection's test alone, on the unit it gave for the same bits.
    const bool valid = unitKnown ? unit.sqrMagnitude() > 0.5f : ValidDirection(direction, unit);
    if (!valid || !(maxDistance >= 0.0f)) return false;
    SweepBox(origin, unit, maxDistance, radius, box.min, box.max);
    Candidates(box.min, box.max, layerMask);
    for (std::uint32_t i : candidates_) {
        if (!Accepts(records_[i], layerMask, triggers)) continue;
        SurfaceHit s;
        if (cast(colliders_[i].shape, origin, unit, maxDistance, s) && hit(i, s)) break;
    }
    return true;
}

bool PhysicsWorld::CastLine(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                            QueryTriggerInteraction triggers, KeptLine& line) {
    // The line's unit is always its direction's (both start at zero, and every cast writes the
    // two together), so a line along the same direction as before skips the sqrt and divisions
    // of working it out: a walker moving straight on casts that way from each new place.
    const bool turned = !SameLanes(direction, line.direction);
    line.origin = origin;
    line.direction = direction;
    line.maxDistance = maxDistance;
    line.layerMask = layerMask;
    line.triggers = triggers;
    line.hits = false;
    line.hitSlot = -1;
    // The unit and box are worked out once for the cast and the line: any hit will do.
    SpatialGrid::Box box;
    const auto hit = [&](std::uint32_t slot, const SurfaceHit&) {
        line.hits = true;
        line.hitSlot = static_cast<int>(slot);
        return true;
    };
    const bool asked = CastCandidates(origin, direction, maxDistance, 0.0f, layerMask, triggers, RaycastShape,
                                      line.unit, !turned, box, hit);
    if (!asked) {
        line.mark = 0; // it asked the world nothing, and never will
        return false;
    }
    line.reach = SpatialGrid::Reach(box);
    // From now on the changes on its layers are listed; the cast left nothing pending.
    watchedLayers_ |= static_cast<std::uint32_t>(layerMask);
    line.mark = TakeLogEnd();
    return line.hits;
}

bool PhysicsWorld::LineHitsSlot(const KeptLine& line, std::uint32_t slot) const {
    // As CastAll tests a candidate, and as Candidates finds one (the grid's test of the boxes).
    const QueryRecord& r = records_[slot];
    if (!Accepts(r, line.layerMask, line.triggers) || !SpatialGrid::Reach(r.box).Meets(line.reach)) return false;
    SurfaceHit s;
    return RaycastShape(colliders_[slot].shape, line.origin, line.unit, line.maxDistance, s);
}

bool PhysicsWorld::LineSince(KeptLine& line) {
    if (line.mark == 0) return false;
    EnsureSynced(); // as Candidates does first
    // A collider unchanged since the cast meets the line as it did then, so a line that hit nothing
    // hits what a changed one hits now; one that hit still hits while the collider it hit is
    // unchanged. Past the log's start, what changed is not known.
    if (line.mark >= logBase_) {
        const std::uint32_t* slots = changeLog_.data();
        bool hitChanged = false;
        for (std::size_t i = line.mark - logBase_, end = changeLog_.size(); i < end; ++i) {
            const std::uint32_t slot = slots[i];
            if (LineHitsSlot(line, slot)) {
                line.hits = true;
                line.hitSlot = static_cast<int>(slot);
                line.mark = TakeLogEnd();
                return true;
            }
            hitChanged = hitChanged || static_cast<int>(slot) == line.hitSlot;
        }
        if (!line.hits || !hitChanged) {
            line.mark = TakeLogEnd();
            return line.hits;
        }
    }
    return CastLine(line.origin, line.direction, line.maxDistance, line.layerMask, line.triggers, line);
}

void PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                 QueryTriggerInteraction triggers, std::vector<Collider*>& out) {
    out.clear();
    if (!(radius >= 0.0f)) return;
    Vector3 r(radius, radius, radius);
    Candidates(center - r, center + r, layerMask);
    for (std::uint32_t i : candidates_) {
        const QueryRecord& q = records_[i];
        if (Accepts(q, layerMask, triggers) && MeetsSphere(i, center, radius)) {
            out.push_back(q.collider);
        }
    }
}

bool PhysicsWorld::CheckSphere(const Vector3& center, float radius, int layerMask,
                               QueryTriggerInteraction triggers) {
    if (!(radius >= 0.0f)) return false;
    Vector3 r(radius, radius, radius);
    Candidates(center - r, center + r, layerMask);
    for (std::uint32_t i : candidates_) {
        const QueryRecord& q = records_[i];
        if (Accepts(q, layerMask, triggers) && MeetsSphere(i, center, radius))
            return true;
    }
    return false;
}

template <class Cast>
void PhysicsWorld::CastAll(const Vector3& origin, const Vector3& direction, float maxDistance, float radius,
                           int layerMask, QueryTriggerInteraction triggers, Cast&& cast,
                           std::vector<RaycastHit>& out) {
    out.clear();
    Vector3 unit;
    SpatialGrid::Box box;
    CastCandidates(origin, direction, maxDistance, radius, layerMask, triggers, cast, unit, false, box,
                   [&](std::uint32_t slot, const SurfaceHit& s) {
                       Collider* collider = colliders_[slot].collider;
                       if constexpr (kNearestOnly<std::remove_cvref_t<Cast>>) {
                           // Candidates come in creation order, so the first of the nearest is the
                           // hit the stable sort below would put in front.
                           if (!out.empty()) {
                               if (s.distance < out.front().distance)
                                   out.front() = {s.point, s.normal, s.distance, collider};
                               return false;
                           }
                       }
                       out.push_back({s.point, s.normal, s.distance, collider});
                       return false;
                   });
    if constexpr (!kNearestOnly<std::remove_cvref_t<Cast>>) {
        // Candidates are in creation order, so a stable sort leaves ties in that order.
        std::stable_sort(out.begin(), out.end(),
                         [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
    }
}

void PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                              int layerMask, QueryTriggerInteraction triggers, std::vector<RaycastHit>& out) {
    CastAll(origin, direction, maxDistance, 0.0f, layerMask, triggers, RaycastShape, out);
}

void PhysicsWorld::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                 float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                                 std::vector<RaycastHit>& out) {
    CastAll(origin, direction, maxDistance, Mathf::Max(radius, 0.0f), layerMask, triggers, SphereCaster(radius), out);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers, RaycastHit& hit) {
    CastAll(origin, direction, maxDistance, 0.0f, layerMask, triggers, NearestOnly{RaycastShape}, hitScratch_);
    if (hitScratch_.empty()) return false;
    hit = hitScratch_.front();
    return true;
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                              float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                              RaycastHit& hit) {
    auto cast = SphereCaster(radius);
    CastAll(origin, direction, maxDistance, Mathf::Max(radius, 0.0f), layerMask, triggers, NearestOnly{cast},
            hitScratch_);
    if (hitScratch_.empty()) return false;
    hit = hitScratch_.front();
    return true;
}

} // namespace engine
