// The registry of colliders and bodies and its synchronisation with the
// transforms: world shapes, body membership and the spatial grid.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/loop/Engine.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

const Vector3 kDefaultGravity(0.0f, -9.81f, 0.0f);

template <class Entry> auto FindById(std::vector<Entry>& entries, int id) {
    auto it = std::lower_bound(entries.begin(), entries.end(), id,
                               [](const Entry& e, int value) { return e.id < value; });
    return it != entries.end() && it->id == id ? it : entries.end();
}

// Merges pending registrations into a registry sorted by id, dropping removed entries.
template <class Entry, class Item>
void MergePending(std::vector<Entry>& entries, std::vector<Item*>& pending, Item* Entry::*field) {
    std::erase_if(entries, [field](const Entry& e) { return e.*field == nullptr; });
    if (pending.empty()) return;
    size_t old = entries.size();
    for (Item* item : pending) {
        Entry e;
        e.*field = item;
        e.id = item->GetInstanceID();
        entries.push_back(e);
    }
    pending.clear();
    auto byId = [](const Entry& a, const Entry& b) { return a.id < b.id; };
    std::sort(entries.begin() + static_cast<std::ptrdiff_t>(old), entries.end(), byId);
    std::inplace_merge(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(old), entries.end(),
                       byId);
}

} // namespace

PhysicsWorld& PhysicsWorld::Instance() {
    static PhysicsWorld world;
    static const bool hooked = [] {
        Engine::AddResetHandler([] { PhysicsWorld::Instance().Reset(); });
        return true;
    }();
    (void)hooked;
    return world;
}

PhysicsWorld* PhysicsWorld::IfAlive() {
    return destroyed_ ? nullptr : &Instance();
}

PhysicsWorld::PhysicsWorld() : gravity_(kDefaultGravity) {}

PhysicsWorld::~PhysicsWorld() {
    destroyed_ = true;
}

void PhysicsWorld::Reset() {
    gravity_ = kDefaultGravity;
    queriesHitTriggers_ = true;
    contactOffset_ = 0.01f;
    solverIterations_ = 4;
    colliders_.clear();
    pendingColliders_.clear();
    bodies_.clear();
    pendingBodies_.clear();
    bodyColliders_.clear();
    pairs_.clear();
    contacts_.clear();
    events_.clear();
    ignoredPairs_.clear();
    std::fill(std::begin(layerIgnore_), std::end(layerIgnore_), 0u);
    structureDirty_ = false;
    shapesDirty_ = true;
    nestedBodies_ = false;
    stepCount_ = 0;
    RebuildGrids(true);
}

void PhysicsWorld::AddCollider(Collider& collider) {
    pendingColliders_.push_back(&collider);
    structureDirty_ = true;
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    structureDirty_ = true;
    if (std::erase(pendingColliders_, &collider) > 0) return;
    auto it = FindById(colliders_, collider.GetInstanceID());
    if (it == colliders_.end()) return;
    it->collider = nullptr;
    DeliverExitsOf(collider);
}

void PhysicsWorld::ForgetCollider(const Collider& collider) {
    int id = collider.GetInstanceID();
    structureDirty_ = true;
    std::erase(pendingColliders_, &collider);
    auto it = FindById(colliders_, id);
    if (it != colliders_.end()) it->collider = nullptr;
    std::erase_if(contacts_, [id](const auto& kv) { return Involves(kv.first, id); });
    std::erase_if(ignoredPairs_, [id](std::uint64_t key) { return Involves(key, id); });
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    pendingBodies_.push_back(&body);
    structureDirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    structureDirty_ = true;
    if (std::erase(pendingBodies_, &body) > 0) return;
    auto it = FindById(bodies_, body.GetInstanceID());
    if (it != bodies_.end()) it->body = nullptr;
}

size_t PhysicsWorld::colliderCount() {
    EnsureSynced();
    return colliders_.size();
}

size_t PhysicsWorld::bodyCount() {
    EnsureSynced();
    return bodies_.size();
}

void PhysicsWorld::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    std::uint64_t key = PairKey(a.GetInstanceID(), b.GetInstanceID());
    if (ignore) {
        ignoredPairs_.insert(key);
    } else {
        ignoredPairs_.erase(key);
    }
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
    return ignoredPairs_.contains(PairKey(a.GetInstanceID(), b.GetInstanceID()));
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return;
    auto set = [ignore](std::uint32_t& row, int bit) {
        row = ignore ? (row | (1u << bit)) : (row & ~(1u << bit));
    };
    set(layerIgnore_[layerA], layerB);
    set(layerIgnore_[layerB], layerA);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return (layerIgnore_[layerA] >> layerB) & 1u;
}

std::uint64_t PhysicsWorld::PairKey(int idA, int idB) {
    if (idA > idB) std::swap(idA, idB);
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(idA)) << 32 |
           static_cast<std::uint32_t>(idB);
}

bool PhysicsWorld::Involves(std::uint64_t key, int id) {
    auto u = static_cast<std::uint32_t>(id);
    return static_cast<std::uint32_t>(key >> 32) == u || static_cast<std::uint32_t>(key) == u;
}

bool PhysicsWorld::Participates(const ColliderEntry& e) const {
    return e.collider != nullptr && e.collider->IsAlive();
}

void PhysicsWorld::EnsureSynced() {
    if (structureDirty_ || shapesDirty_ || syncedTransformStamp_ != Transform::changeStamp()) Sync();
}

void PhysicsWorld::CompactRegistry() {
    MergePending(colliders_, pendingColliders_, &ColliderEntry::collider);
    MergePending(bodies_, pendingBodies_, &BodyEntry::body);
    structureDirty_ = false;
}

int PhysicsWorld::FindBodyIndex(const Rigidbody* body) const {
    if (body == nullptr) return -1;
    int id = body->GetInstanceID();
    auto it = std::lower_bound(bodies_.begin(), bodies_.end(), id,
                               [](const BodyEntry& e, int value) { return e.id < value; });
    if (it == bodies_.end() || it->id != id || it->body == nullptr || !it->body->IsAlive()) return -1;
    return static_cast<int>(it - bodies_.begin());
}

void PhysicsWorld::Sync() {
    if (structureDirty_) CompactRegistry();
    nestedBodies_ = false;
    for (BodyEntry& b : bodies_) {
        b.colliderCount = 0;
        b.detects = b.body != nullptr && b.body->IsAlive() && b.body->detectCollisions();
        b.dynamic = b.detects && !b.body->isKinematic();
        if (b.body != nullptr && !nestedBodies_) {
            Transform* parent = b.body->transform()->parent();
            nestedBodies_ = parent != nullptr && parent->GetComponentInParent<Rigidbody>(true) != nullptr;
        }
    }
    for (ColliderEntry& e : colliders_) {
        if (!Participates(e)) {
            e.body = -1;
            continue;
        }
        e.shape = e.collider->ComputeWorldShape();
        e.trigger = e.collider->isTrigger();
        e.body = FindBodyIndex(e.collider->attachedRigidbody());
        if (e.body >= 0) ++bodies_[static_cast<size_t>(e.body)].colliderCount;
    }
    // Colliders of each body, contiguous and in creation order.
    std::uint32_t offset = 0;
    for (BodyEntry& b : bodies_) {
        b.firstCollider = offset;
        offset += b.colliderCount;
        b.colliderCount = 0;
    }
    bodyColliders_.resize(offset);
    for (std::uint32_t i = 0; i < colliders_.size(); ++i) {
        const ColliderEntry& e = colliders_[i];
        if (e.body < 0 || !Participates(e)) continue;
        BodyEntry& b = bodies_[static_cast<size_t>(e.body)];
        bodyColliders_[b.firstCollider + b.colliderCount++] = i;
    }
    RebuildGrids(true);
    shapesDirty_ = false;
    syncedTransformStamp_ = Transform::changeStamp();
}

void PhysicsWorld::RebuildGrids(bool includeStatic) {
    boxes_.resize(colliders_.size());
    auto rebuild = [this](GridPart& part, bool bodies) {
        part.items.clear();
        part.boxes.clear();
        for (std::uint32_t i = 0; i < colliders_.size(); ++i) {
            const ColliderEntry& e = colliders_[i];
            if ((e.body >= 0) != bodies || !Participates(e)) continue;
            e.shape.Aabb(boxes_[i].min, boxes_[i].max);
            part.items.push_back(i);
            part.boxes.push_back(boxes_[i]);
        }
        part.grid.Build(part.boxes);
    };
    if (includeStatic) rebuild(staticGrid_, false);
    rebuild(bodyGrid_, true);
}

void PhysicsWorld::QueryGrids(const Vector3& min, const Vector3& max, std::vector<std::uint32_t>& out) {
    for (GridPart* part : {&staticGrid_, &bodyGrid_}) {
        part->grid.Query(min, max, part->found);
        for (std::uint32_t& k : part->found)
            k = part->items[k];
    }
    out.resize(staticGrid_.found.size() + bodyGrid_.found.size());
    std::merge(staticGrid_.found.begin(), staticGrid_.found.end(), bodyGrid_.found.begin(),
               bodyGrid_.found.end(), out.begin());
}

void PhysicsWorld::MoveBody(std::uint32_t bodyIndex, const Vector3& delta) {
    BodyEntry& b = bodies_[bodyIndex];
    if (b.body == nullptr) return;
    Transform* t = b.body->transform();
    t->SetPosition(t->position() + delta);
    for (std::uint32_t k = 0; k < b.colliderCount; ++k) {
        WorldShape& s = colliders_[bodyColliders_[b.firstCollider + k]].shape;
        s.center += delta;
        s.segmentA += delta;
        s.segmentB += delta;
    }
}

} // namespace engine
