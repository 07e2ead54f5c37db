// Overlap, ray and sweep queries. Candidates come from the grid in creation
// order and are tested exactly; ray hits are sorted nearest first, ties in
// creation order.
#include <algorithm>
#include <cmath>
#include <limits>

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

bool ValidDirection(const Vector3& direction, Vector3& unit) {
    unit = direction.normalized();
    return unit.sqrMagnitude() > 0.5f;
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

namespace {
// Room for rounding: the exact tests work on the shapes, the box only rules out what is
// clearly apart.
float Slack(float v) { return 1e-3f + 1e-5f * std::fabs(v); }

// A free slot's box: every comparison with it fails, so it meets nothing (an infinite one too).
constexpr float kNoBox = std::numeric_limits<float>::quiet_NaN();
} // namespace

bool PhysicsWorld::Near(const QueryRecord& r, const Vector3& min, const Vector3& max) {
    const SpatialGrid::Box& b = r.box;
    return b.min.x <= max.x + Slack(max.x) && min.x <= b.max.x + Slack(b.max.x) && b.min.y <= max.y + Slack(max.y) &&
           min.y <= b.max.y + Slack(b.max.y) && b.min.z <= max.z + Slack(max.z) && min.z <= b.max.z + Slack(b.max.z);
}

bool PhysicsWorld::MeetsSphere(std::uint32_t slot, const Vector3& center, float radius) const {
    const QueryRecord& q = records_[slot];
    // A sphere is tested from the record's copy of it, without reading the entry.
    if (q.sphere) return SphereOverlapsShape(WorldShape::Sphere(q.centre, q.radius), center, radius);
    return SphereOverlapsShape(colliders_[slot].shape, center, radius);
}

void PhysicsWorld::ScanBoxes::Clear() {
    for (auto* v : {&minX, &minY, &minZ, &maxX, &maxY, &maxZ}) v->clear();
}

void PhysicsWorld::ScanBoxes::Set(std::uint32_t slot, const SpatialGrid::Box& box) {
    if (slot >= minX.size()) {
        for (auto* v : {&minX, &minY, &minZ, &maxX, &maxY, &maxZ}) v->resize(slot + 1, kNoBox);
    }
    minX[slot] = box.min.x;
    minY[slot] = box.min.y;
    minZ[slot] = box.min.z;
    maxX[slot] = box.max.x + Slack(box.max.x);
    maxY[slot] = box.max.y + Slack(box.max.y);
    maxZ[slot] = box.max.z + Slack(box.max.z);
}

void PhysicsWorld::ScanBoxes::Empty(std::uint32_t slot) {
    if (slot >= minX.size()) return;
    minX[slot] = minY[slot] = minZ[slot] = maxX[slot] = maxY[slot] = maxZ[slot] = kNoBox;
}

void PhysicsWorld::Candidates(const Vector3& min, const Vector3& max) {
    EnsureSynced();
    if (liveColliders_ > kScanQueriesUpTo) {
        QueryGrids(min, max, candidates_);
        return;
    }
    // Near on every slot, the query's side worked out once.
    const float x1 = max.x + Slack(max.x), y1 = max.y + Slack(max.y), z1 = max.z + Slack(max.z);
    const std::size_t n = scan_.minX.size();
    scan_.meets.resize(n);
    const float *ax = scan_.minX.data(), *ay = scan_.minY.data(), *az = scan_.minZ.data();
    const float *bx = scan_.maxX.data(), *by = scan_.maxY.data(), *bz = scan_.maxZ.data();
    std::uint32_t* hit = scan_.meets.data();
    for (std::size_t k = 0; k < n; ++k) {
        hit[k] = static_cast<std::uint32_t>((ax[k] <= x1) & (min.x <= bx[k]) & (ay[k] <= y1) & (min.y <= by[k]) &
                                            (az[k] <= z1) & (min.z <= bz[k]));
    }
    candidates_.clear();
    for (std::uint32_t k = 0; k < n; ++k) {
        if (hit[k] != 0) candidates_.push_back(k);
    }
    const QueryRecord* records = records_.data();
    std::sort(candidates_.begin(), candidates_.end(),
              [records](std::uint32_t x, std::uint32_t y) { return records[x].id < records[y].id; });
}

void PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                 QueryTriggerInteraction triggers, std::vector<Collider*>& out) {
    out.clear();
    if (!(radius >= 0.0f)) return;
    Vector3 r(radius, radius, radius);
    Candidates(center - r, center + r);
    for (std::uint32_t i : candidates_) {
        const QueryRecord& q = records_[i];
        if (Near(q, center - r, center + r) && Accepts(q, layerMask, triggers) && MeetsSphere(i, center, radius)) {
            out.push_back(q.collider);
        }
    }
}

bool PhysicsWorld::CheckSphere(const Vector3& center, float radius, int layerMask,
                               QueryTriggerInteraction triggers) {
    if (!(radius >= 0.0f)) return false;
    Vector3 r(radius, radius, radius);
    Candidates(center - r, center + r);
    for (std::uint32_t i : candidates_) {
        const QueryRecord& q = records_[i];
        if (Near(q, center - r, center + r) && Accepts(q, layerMask, triggers) && MeetsSphere(i, center, radius))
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
    if (!ValidDirection(direction, unit) || !(maxDistance >= 0.0f)) return;
    Vector3 min, max;
    SweepBox(origin, unit, maxDistance, radius, min, max);
    Candidates(min, max);
    for (std::uint32_t i : candidates_) {
        const QueryRecord& q = records_[i];
        if (!Near(q, min, max) || !Accepts(q, layerMask, triggers)) continue;
        const ColliderEntry& e = colliders_[i];
        SurfaceHit s;
        if (!cast(e.shape, origin, unit, maxDistance, s)) continue;
        out.push_back({s.point, s.normal, s.distance, e.collider});
    }
    // Candidates are in creation order, so a stable sort leaves ties in that order.
    std::stable_sort(out.begin(), out.end(),
                     [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
}

void PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                              int layerMask, QueryTriggerInteraction triggers, std::vector<RaycastHit>& out) {
    CastAll(origin, direction, maxDistance, 0.0f, layerMask, triggers, RaycastShape, out);
}

void PhysicsWorld::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                 float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                                 std::vector<RaycastHit>& out) {
    auto cast = [radius](const WorldShape& shape, const Vector3& o, const Vector3& d, float reach,
                         SurfaceHit& s) { return SphereCastShape(shape, o, d, radius, reach, s); };
    CastAll(origin, direction, maxDistance, Mathf::Max(radius, 0.0f), layerMask, triggers, cast, out);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers, RaycastHit& hit) {
    RaycastAll(origin, direction, maxDistance, layerMask, triggers, hitScratch_);
    if (hitScratch_.empty()) return false;
    hit = hitScratch_.front();
    return true;
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                              float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                              RaycastHit& hit) {
    SphereCastAll(origin, radius, direction, maxDistance, layerMask, triggers, hitScratch_);
    if (hitScratch_.empty()) return false;
    hit = hitScratch_.front();
    return true;
}

} // namespace engine
