// The registry of colliders and bodies and its synchronisation with the
// transforms: world shapes, body membership and the spatial grids. Colliders
// and bodies live in slots that never move, so a registration, a removal or a
// move touches only its own slot; creation order (the instance ids) decides
// every order the callers see.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <emmintrin.h>

#include "engine/loop/Engine.h"
#include "engine/object/Access.h"
#include "engine/object/MovedTransforms.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

const Vector3 kDefaultGravity(0.0f, -9.81f, 0.0f);

template <class Slots>
std::uint32_t TakeSlot(Slots& slots, std::vector<std::uint32_t>& free) {
    if (!free.empty()) {
        std::uint32_t slot = free.back();
        free.pop_back();
        return slot;
    }
    slots.emplace_back();
    return static_cast<std::uint32_t>(slots.size() - 1);
}

bool EarlierCreated(const Object* a, const Object* b) { return a->GetInstanceID() < b->GetInstanceID(); }

std::uint32_t Bits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

bool SameBits(const Vector3& a, const Vector3& b) {
    return ((Bits(a.x) ^ Bits(b.x)) | (Bits(a.y) ^ Bits(b.y)) | (Bits(a.z) ^ Bits(b.z))) == 0;
}

// Whether the two shapes are of one kind and their first kWords words of floats from the centre on
// are equal bit for bit.
template <std::size_t kWords>
bool SameWords(const WorldShape& a, const WorldShape& b) {
    constexpr std::size_t kFrom = offsetof(WorldShape, center);
    const auto* pa = reinterpret_cast<const unsigned char*>(&a) + kFrom;
    const auto* pb = reinterpret_cast<const unsigned char*>(&b) + kFrom;
    std::uint64_t differ = 0;
    for (std::size_t i = 0; i < kWords; ++i) {
        std::uint64_t x, y;
        std::memcpy(&x, pa + i * 8, 8);
        std::memcpy(&y, pb + i * 8, 8);
        differ |= x ^ y;
    }
    return a.kind == b.kind && differ == 0;
}

// Equal bit for bit, so that whatever was worked out from one holds for the other. Every field
// after the kind is a float, so they are compared as one run of words.
bool SameShape(const WorldShape& a, const WorldShape& b) {
    constexpr std::size_t kBytes = offsetof(WorldShape, halfExtents) + sizeof(Vector3) - offsetof(WorldShape, center);
    static_assert(kBytes % 8 == 0);
    return SameWords<kBytes / 8>(a, b);
}

// SameShape of two shapes of one sphere or capsule collider: only their cores can differ (its
// axes and half extents are the ones every round shape is made with, and no writer moves them).
bool SameRoundShape(const WorldShape& a, const WorldShape& b) {
    static_assert(offsetof(WorldShape, center) + sizeof(ShapeCore) == offsetof(WorldShape, axes));
    return SameWords<sizeof(ShapeCore) / 8>(a, b);
}

// SameShape of a collider's shape and one of its recent ones, of the same kind.
bool SameRecentShape(const WorldShape& recent, const WorldShape& shape) {
    return shape.kind != ShapeKind::Box ? SameRoundShape(recent, shape) : SameShape(recent, shape);
}

// Tells most unequal shapes apart before they are compared in full. A sphere's or box's segment is
// its centre; a capsule's ends can move by a bit while its centre, worked out from them, stays. So:
// the ends, and a box's first axis for one turning on the spot.
std::uint32_t ShapeKey(const WorldShape& s) {
    return Bits(s.segmentA.x) * 0x9E3779B1u ^ Bits(s.segmentA.y) * 0x85EBCA77u ^ Bits(s.segmentA.z) * 0xC2B2AE3Du ^
           Bits(s.segmentB.y) * 0x27D4EB2Fu ^ Bits(s.axes[0].x) * 0x165667B1u;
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
    SettleQuietStays();
    DropChangeLog(); // of slots that go now
    gravity_ = kDefaultGravity;
    queriesHitTriggers_ = true;
    contactOffset_ = 0.01f;
    solverIterations_ = 4;
    for (ColliderEntry& e : colliders_) {
        if (e.collider == nullptr) continue;
        e.collider->physicsSlot_.value = -1;
        detail::SetFollower(e.collider->transform(), -1);
    }
    for (BodyEntry& b : bodies_) {
        if (b.body != nullptr) b.body->physicsSlot_.value = -1;
    }
    colliders_.clear();
    records_.clear();
    freeColliders_.clear();
    liveColliders_ = 0;
    pendingColliders_.clear();
    bodies_.clear();
    bodyTransforms_.clear();
    freeBodies_.clear();
    bodyOrder_.clear();
    liveBodies_ = 0;
    pendingBodies_.clear();
    orphans_.clear();
    shifted_.clear();
    refile_.clear();
    pairs_.clear();
    previousPairs_.clear();
    pairsOfSlot_.clear();
    recentShapes_.clear();
    freeRecentShapes_.clear();
    keptContacts_.clear();
    DropLists();
    listing_.clear();
    listsKept_ = true;
    pushedPairs_.clear();
    pushGroupSize_ = 1;
    pushGroupsDue_ = 0;
    contacts_.clear();
    contactsNext_.clear();
    events_.clear();
    listens_.clear();
    staticMarks_.clear();
    staticsChanged_ = true;
    staticNotes_.clear();
    staticSweep_.clear();
    nearStatics_.clear();
    sweep_.clear();
    inSweep_.clear();
    sweepNotes_.clear();
    sweepNoted_.clear();
    sweptMoved_.clear();
    sweepMemos_.clear();
    pairsSwept_ = 0;
    ignoredPairs_.clear();
    ignoring_.clear();
    std::fill(std::begin(layerIgnore_), std::end(layerIgnore_), 0u);
    structureDirty_ = false;
    bodyFlagsDirty_ = false;
    for (SpatialGrid& grid : grids_) grid.Clear();
    // Empties the queue of moved transforms: nothing is measured now.
    detail::MeasureMovedTransforms([](const detail::MovedTransform&) {});
}

void PhysicsWorld::AddCollider(Collider& collider) {
    pendingColliders_.push_back(&collider);
    structureDirty_ = true;
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (std::erase(pendingColliders_, &collider) > 0) return;
    int slot = SlotOf(collider);
    if (slot < 0) return;
    FreeCollider(static_cast<std::uint32_t>(slot));
    DeliverExitsOf(collider);
}

void PhysicsWorld::ForgetCollider(const Collider& collider) {
    int id = collider.GetInstanceID();
    std::erase(pendingColliders_, &collider);
    int slot = SlotOf(collider);
    if (slot >= 0) FreeCollider(static_cast<std::uint32_t>(slot));
    if (!contacts_.empty()) std::erase_if(contacts_, [id](const auto& kv) { return Involves(kv.first, id); });
    // Its rules go with it without moving pairRules_ on: no collider has its id again, so they decide
    // no pair from now on, and the pairs it was in leave with its slot (FreeCollider notes it).
    if (!ignoredPairs_.empty()) std::erase_if(ignoredPairs_, [id](std::uint64_t key) { return Involves(key, id); });
}

void PhysicsWorld::ColliderChanged(const Collider& collider) {
    // A pending collider is measured when it joins.
    int slot = SlotOf(collider);
    if (slot >= 0) Measure(static_cast<std::uint32_t>(slot));
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    pendingBodies_.push_back(&body);
    structureDirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    if (std::erase(pendingBodies_, &body) > 0) return;
    int slot = body.physicsSlot_.value;
    if (slot < 0 || static_cast<std::size_t>(slot) >= bodies_.size() || bodies_[static_cast<size_t>(slot)].body != &body)
        return;
    SettleQuietStays();
    BodyEntry& b = bodies_[static_cast<size_t>(slot)];
    // Its colliders count as static until the next sync finds their body again (this may
    // run while the hierarchy is being torn down, where it cannot be walked).
    std::vector<std::uint32_t> colliders = std::move(b.colliders);
    for (std::uint32_t c : colliders) {
        ColliderEntry& e = colliders_[c];
        e.body = -1;
        if (e.collider != nullptr) {
            NoteSweepItem(c); // its item holds the body
            Place(c);
            orphans_.push_back(c);
        }
    }
    b = BodyEntry{};
    body.physicsSlot_.value = -1;
    freeBodies_.push_back(static_cast<std::uint32_t>(slot));
    std::erase(bodyOrder_, static_cast<std::uint32_t>(slot));
    --liveBodies_;
    structureDirty_ = true;
}

size_t PhysicsWorld::colliderCount() {
    EnsureSynced();
    return liveColliders_;
}

size_t PhysicsWorld::bodyCount() {
    EnsureSynced();
    return liveBodies_;
}

void PhysicsWorld::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    std::uint64_t key = PairKey(a.GetInstanceID(), b.GetInstanceID());
    // A rule given again, or taken where there was none, changes no pair.
    if (ignore ? !ignoredPairs_.contains(key) : ignoredPairs_.contains(key)) ++pairRules_;
    if (ignore) {
        ignoredPairs_.insert(key);
        for (int id : {a.GetInstanceID(), b.GetInstanceID()}) {
            const auto u = static_cast<std::uint32_t>(id);
            if (u / 64 >= ignoring_.size()) ignoring_.resize(u / 64 + 1, 0);
            ignoring_[u / 64] |= std::uint64_t{1} << (u % 64);
        }
    } else {
        ignoredPairs_.erase(key);
    }
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
    return Ignored(a.GetInstanceID(), b.GetInstanceID());
}

bool PhysicsWorld::Ignored(int idA, int idB) const { return ignoredPairs_.contains(PairKey(idA, idB)); }

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return;
    if (GetIgnoreLayerCollision(layerA, layerB) != ignore) ++pairRules_;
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

bool PhysicsWorld::Involves(std::uint64_t key, int id) {
    auto u = static_cast<std::uint32_t>(id);
    return static_cast<std::uint32_t>(key >> 32) == u || static_cast<std::uint32_t>(key) == u;
}

int PhysicsWorld::SlotOf(const Collider& collider) const {
    int slot = collider.physicsSlot_.value;
    if (slot < 0 || static_cast<std::size_t>(slot) >= colliders_.size()) return -1;
    return colliders_[static_cast<size_t>(slot)].collider == &collider ? slot : -1;
}

int PhysicsWorld::FindBodyIndex(const Rigidbody* body) const {
    if (body == nullptr) return -1;
    int slot = body->physicsSlot_.value;
    if (slot < 0 || static_cast<std::size_t>(slot) >= bodies_.size()) return -1;
    const BodyEntry& b = bodies_[static_cast<size_t>(slot)];
    return b.body == body && body->IsAlive() ? slot : -1;
}

void PhysicsWorld::MassChanged(const Rigidbody& body) {
    // A body still waiting for the sync takes its mass there.
    const int slot = body.physicsSlot_.value;
    if (slot < 0 || static_cast<std::size_t>(slot) >= bodies_.size()) return;
    BodyEntry& b = bodies_[static_cast<size_t>(slot)];
    if (b.body == &body) b.inverseMass = body.inverseMass_;
}

void PhysicsWorld::RefreshBodyFlags(BodyEntry& b) {
    const bool wasDynamic = b.dynamic, wasDetecting = b.detects;
    b.detects = b.body != nullptr && b.body->IsAlive() && b.body->detectCollisions();
    b.dynamic = b.detects && !b.body->isKinematic();
    // Its colliders are filed by it (see GridKind).
    if (b.dynamic != wasDynamic) {
        for (std::uint32_t slot : b.colliders) {
            NoteSweepItem(slot); // its item holds the flags
            Place(slot);
        }
    } else if (b.detects != wasDetecting) {
        for (std::uint32_t slot : b.colliders) NoteSweepItem(slot);
    }
}

int PhysicsWorld::GridOf(const ColliderEntry& e) const {
    if (e.body < 0) return e.trigger ? kStaticTriggers : kStaticSolids;
    return e.trigger || bodies_[static_cast<size_t>(e.body)].dynamic ? kOtherBodies : kKinematicSolids;
}

void PhysicsWorld::Place(std::uint32_t slot) { PlaceInline(slot); }

// Inline in Measure, which places nearly every collider it measures, and in PlaceShifted.
[[gnu::always_inline]] inline void PhysicsWorld::PlaceInline(std::uint32_t slot, bool gridStands) {
    NoteStaticChange(slot);
    ColliderEntry& e = colliders_[slot];
    NoteQueried(e, e.layer);
    // The box is built in a local and written to the entry and the record from the registers: a
    // copy of the entry's box just stored field by field would wait for those stores.
    SpatialGrid::Box box;
    if (e.shape.kind == ShapeKind::Sphere) {
        // Aabb without its comparisons: a sphere's segment ends are its centre, bit for bit (every
        // writer leaves them so), and the lesser and the greater of two equal floats are either.
        const Vector3 r(e.shape.radius, e.shape.radius, e.shape.radius);
        box.min = e.shape.center - r;
        box.max = e.shape.center + r;
    } else {
        e.shape.Aabb(box.min, box.max);
    }
    e.box = box;
    records_[slot].box = box;
    BoxChanged(slot);
    // Of what the sweep reads, Place writes the box and the grid (every other writer notes the
    // slot itself): an item whose grid stands is read for its box alone.
    if (gridStands) {
        NoteSweepBox(slot);
    } else {
        const int grid = GridOf(e);
        if (grid != e.grid)
            NoteSweepItem(slot);
        else
            NoteSweepBox(slot);
        e.grid = grid;
    }
    // The grids are read only by the queries and steps of a large world: they catch up then.
    if (!e.refile) {
        e.refile = true;
        refile_.push_back(slot);
    }
}

void PhysicsWorld::FileInGrids() {
    for (std::uint32_t slot : refile_) {
        ColliderEntry& e = colliders_[slot];
        if (!e.refile) continue; // freed since, or filed already
        e.refile = false;
        if (e.filedIn != e.grid) {
            if (e.filedIn >= 0) grids_[e.filedIn].Remove(slot);
            e.filedIn = e.grid;
        }
        grids_[e.grid].Set(slot, e.box);
    }
    refile_.clear();
}

void PhysicsWorld::Measure(std::uint32_t slot) { Measure(slot, *colliders_[slot].collider->transform()); }

void PhysicsWorld::Measure(std::uint32_t slot, const Transform& own) {
    ColliderEntry& e = colliders_[slot];
    // A transform reported as moved often leaves the shape as it was (set to where it stood, or
    // a parent's move undone): the stamp stays, so the contacts worked out from it still hold.
    bool same;
    // A collider is filed in the list of its layer by its first measure, and stays there (or the
    // lists are dropped, or all filed again) until its layer changes or it leaves (see List).
    bool relist = false;
    QueryRecord& r = records_[slot];
    // The record's copy of the centre and radius, written from the values the shape was just
    // compared with or written from, a lane at a time: read back from the shape, wider than the
    // stores that just wrote it, it would wait for them.
    const auto copyRound = [&r](const Vector3& centre, float radius) {
        r.centre.x = centre.x;
        r.centre.y = centre.y;
        r.centre.z = centre.z;
        r.radius = radius;
    };
    // A sphere or capsule measured before: only its core can differ from the shape it holds
    // (every other writer moves only the core too). A moved collider's centre has nearly always
    // moved with it.
    const auto take = [&](const ShapeCore& core) {
        same = SameBits(core.center, e.shape.center) && e.shape.HoldsCore(core);
        if (!same) {
            ShapeChanging(e);
            e.shape.SetCore(core);
        }
        copyRound(core.center, core.radius); // equal to the shape's, bit for bit
    };
    if (!e.measured || !e.collider->MeasureCore(own, take)) {
        const WorldShape shape = e.collider->ComputeWorldShape();
        same = e.measured && SameBits(shape.center, e.shape.center) && SameShape(shape, e.shape);
        if (!same) {
            ShapeChanging(e);
            e.shape = shape;
            e.measured = true;
        }
        copyRound(shape.center, shape.radius);
        // What the slot's record holds for as long as the slot holds the collider (FreeCollider
        // clears both, and the next measure comes here).
        r.collider = e.collider;
        r.id = e.id;
        r.sphere = e.shape.kind == ShapeKind::Sphere;
        relist = true;
    }
    // The entry's trigger flag and layer are the record's (written only here, and cleared together).
    const bool trigger = e.collider->isTrigger();
    const int layer = e.collider->gameObject()->layer();
    const bool alive = e.collider->IsAlive();
    if (layer != e.layer || alive != r.alive || trigger != r.trigger) {
        NoteQueried(e, layer);
        // Pairs with the statics are taken over while their list stands (see SweepMemo), and a
        // static's layer and liveness decide them as much as its box does.
        if (layer != e.layer || alive != r.alive) NoteStaticChange(slot);
        NoteSweepItem(slot); // the box: Place
        relist = relist || layer != e.layer;
        e.trigger = trigger;
        e.layer = layer;
        r.trigger = trigger;
        r.layer = layer;
        r.alive = alive;
    }
    if (!same || e.grid != GridOf(e)) PlaceInline(slot);
    if (relist) List(slot); // a new collider or a new layer changes its list
}

void PhysicsWorld::Detach(std::uint32_t slot) {
    ColliderEntry& e = colliders_[slot];
    if (e.body < 0) return;
    SettleQuietStays();
    auto& list = bodies_[static_cast<size_t>(e.body)].colliders;
    std::uint32_t last = list.back();
    list[e.bodyPlace] = last;
    colliders_[last].bodyPlace = e.bodyPlace;
    list.pop_back();
    e.body = -1;
}

void PhysicsWorld::Relink(std::uint32_t slot) {
    ColliderEntry& e = colliders_[slot];
    int body = FindBodyIndex(e.collider->attachedRigidbody());
    if (body == e.body) return;
    SettleQuietStays();
    Detach(slot);
    if (body >= 0) {
        auto& list = bodies_[static_cast<size_t>(body)].colliders;
        e.body = body;
        e.bodyPlace = static_cast<std::uint32_t>(list.size());
        list.push_back(slot);
    }
    NoteSweepItem(slot); // its item holds the body
    Place(slot);
}

void PhysicsWorld::RelinkSubtree(GameObject* go) {
    for (size_t i = 0; i < go->componentCount(); ++i) {
        if (auto* c = detail::ComponentAs<Collider>(go->GetComponentAt(i))) {
            int slot = SlotOf(*c);
            if (slot >= 0) Relink(static_cast<std::uint32_t>(slot));
        }
    }
    for (const auto& child : GameObjectAccess::Children(*go)) {
        if (child) RelinkSubtree(child.get());
    }
}

void PhysicsWorld::FreeCollider(std::uint32_t slot) {
    SettleQuietStays();
    NoteStaticChange(slot);
    NoteSweepItem(slot);
    ColliderEntry& e = colliders_[slot];
    NoteQueried(e, e.layer);
    // Out of its object's list of colliders; the last one out stops following the transform.
    Transform* t = e.collider->transform();
    int at = detail::FollowerOf(t);
    if (at == static_cast<int>(slot)) {
        detail::SetFollower(t, e.nextOnObject);
    } else {
        while (at >= 0 && colliders_[static_cast<size_t>(at)].nextOnObject != static_cast<int>(slot))
            at = colliders_[static_cast<size_t>(at)].nextOnObject;
        if (at >= 0) colliders_[static_cast<size_t>(at)].nextOnObject = e.nextOnObject;
    }
    Detach(slot);
    Unlist(slot);
    if (e.filedIn >= 0) grids_[e.filedIn].Remove(slot);
    if (e.recent >= 0) freeRecentShapes_.push_back(e.recent);
    e.collider->physicsSlot_.value = -1;
    e = ColliderEntry{};
    records_[slot] = QueryRecord{};
    freeColliders_.push_back(slot);
    --liveColliders_;
}

void PhysicsWorld::LogChange(ColliderEntry& e) {
    // Kept lines too long unread are cast afresh, so that the log stays short.
    if (changeLog_.size() >= kChangeLogKept) DropChangeLog();
    changeLog_.push_back(static_cast<std::uint32_t>(&e - colliders_.data()));
    e.logged = true;
}

void PhysicsWorld::EnsureSynced() {
    // Queries come by the dozen between changes: nearly always there is nothing to sync.
    if (structureDirty_ || bodyFlagsDirty_) SyncStructure();
    if (detail::AnyFollowedMoved()) ApplyMoves(false);
}

void PhysicsWorld::SyncStructure() {
    if (structureDirty_) {
        structureDirty_ = false;
        if (!pendingBodies_.empty()) {
            std::vector<Rigidbody*> added;
            added.swap(pendingBodies_);
            for (Rigidbody* body : added) {
                std::uint32_t slot = TakeSlot(bodies_, freeBodies_);
                BodyEntry& b = bodies_[slot];
                b.body = body;
                b.id = body->GetInstanceID();
                b.inverseMass = body->inverseMass_;
                if (bodyTransforms_.size() < bodies_.size()) bodyTransforms_.resize(bodies_.size());
                bodyTransforms_[slot] = body->transform();
                b.alive = body->IsAlive();
                RefreshBodyFlags(b);
                body->physicsSlot_.value = static_cast<int>(slot);
                bodyOrder_.push_back(slot);
                ++liveBodies_;
            }
            std::sort(bodyOrder_.begin(), bodyOrder_.end(),
                      [this](std::uint32_t x, std::uint32_t y) { return bodies_[x].id < bodies_[y].id; });
            // Colliders on and below a new body may belong to it now.
            for (Rigidbody* body : added) {
                if (body->physicsSlot_.value >= 0) RelinkSubtree(body->gameObject());
            }
        }
        if (!pendingColliders_.empty()) {
            std::vector<Collider*> added;
            added.swap(pendingColliders_);
            std::sort(added.begin(), added.end(), EarlierCreated);
            for (Collider* collider : added) {
                std::uint32_t slot = TakeSlot(colliders_, freeColliders_);
                // Everything kept by slot has room for every slot (none is told apart from a
                // default one past the end), so that a note or a placing asks no size.
                const auto room = [n = colliders_.size()](auto& bySlot) {
                    if (bySlot.size() < n) bySlot.resize(n);
                };
                room(records_);
                room(sweepNoted_);
                room(staticMarks_);
                room(listing_);
                ColliderEntry& e = colliders_[slot];
                e.collider = collider;
                e.id = collider->GetInstanceID();
                collider->physicsSlot_.value = static_cast<int>(slot);
                ++liveColliders_;
                // From now on a move of its transform (or above) reaches the world.
                e.nextOnObject = detail::FollowerOf(collider->transform());
                detail::SetFollower(collider->transform(), static_cast<int>(slot));
                e.body = -1;
                Measure(slot);  // static until its body is found
                Relink(slot);
            }
        }
        std::vector<std::uint32_t> orphans;
        orphans.swap(orphans_);
        for (std::uint32_t slot : orphans) {
            if (colliders_[slot].collider != nullptr) Relink(slot);
        }
    }
    if (bodyFlagsDirty_) {
        bodyFlagsDirty_ = false;
        for (std::uint32_t slot : bodyOrder_) RefreshBodyFlags(bodies_[slot]);
    }
}

void PhysicsWorld::ApplyMoves(bool keepShifted) {
    // Measures and relinks read matrices and change no transform.
    detail::MeasureMovedTransforms([this, keepShifted](const detail::MovedTransform& m) {
        for (int slot = m.follower; slot >= 0;) {
            auto s = static_cast<std::uint32_t>(slot);
            slot = colliders_[s].nextOnObject;
            if (m.relinked) Relink(s);
            if (keepShifted && colliders_[s].shifted) continue;
            Measure(s, *m.transform);
        }
    });
}

void PhysicsWorld::PlaceShifted() {
    // The entries are scattered by slot, and each is waited for on its own: the lines read of
    // the one a few places on are started while this one is placed.
    constexpr std::size_t kAhead = 3;
    const std::size_t count = shifted_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t slot = shifted_[i];
        if (i + kAhead < count) {
            const char* const ahead = reinterpret_cast<const char*>(&colliders_[shifted_[i + kAhead]]);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
            __builtin_prefetch(ahead + 128);
            __builtin_prefetch(ahead + sizeof(ColliderEntry) - 1); // an entry may straddle four lines
            __builtin_prefetch(&records_[shifted_[i + kAhead]], 1);
        }
        ColliderEntry& e = colliders_[slot];
        e.shifted = false;
        if (e.collider == nullptr) continue;
        records_[slot].centre = e.shape.center;
        // Its grid stands: a collider on a body is placed again, grid and all, by every change of
        // what GridOf reads (its body: Relink; its body's flags: RefreshBodyFlags; its trigger flag:
        // Measure), and nothing changes them between the pushes and here.
        PlaceInline(slot, true);
    }
    shifted_.clear();
}

void PhysicsWorld::QueryGrids(const Vector3& min, const Vector3& max, std::vector<std::uint32_t>& out,
                              unsigned grids) {
    out.clear();
    FileInGrids();
    for (int g = 0; g < kGridKinds; ++g) {
        if ((grids >> g & 1u) != 0) grids_[g].Gather(min, max, out);
    }
    // A collider is in one grid, so the copies found of it (one for each of its cells met)
    // share its id and stand side by side once in order.
    const QueryRecord* records = records_.data();
    std::sort(out.begin(), out.end(),
              [records](std::uint32_t x, std::uint32_t y) { return records[x].id < records[y].id; });
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

} // namespace engine

namespace engine {

void PhysicsWorld::KeepFirstShape(ColliderEntry& e) {
    // A collider stamped once (most static ones) keeps no list until its shape changes.
    if (freeRecentShapes_.empty()) {
        e.recent = static_cast<int>(recentShapes_.size());
        recentShapes_.emplace_back();
    } else {
        e.recent = freeRecentShapes_.back();
        freeRecentShapes_.pop_back();
    }
    RecentShapes& fresh = recentShapes_[static_cast<std::size_t>(e.recent)];
    fresh = RecentShapes{};
    fresh.key[0] = ShapeKey(e.shape);
    fresh.shape[0] = e.shape;
    fresh.stamp[0] = e.shapeStamp;
    fresh.next = 1;
    e.stampPlace = 0;
}

std::uint64_t PhysicsWorld::Stamp(std::uint32_t slot) {
    ColliderEntry& e = colliders_[slot];
    if (e.recent < 0) return e.shapeStamp = ++shapeStamps_;
    RecentShapes& r = recentShapes_[static_cast<std::size_t>(e.recent)];
    auto found = [&](int place) {
        const std::uint64_t stamp = r.stamp[place];
        e.shapeStamp = stamp;
        e.stampPlace = static_cast<std::uint8_t>(place);
        if (e.pushedOnce) {
            // The one push since a stamped shape led to this one. Kept whole from the noted push's
            // fields and the registers: a copy of the noted push just given its stamp would wait
            // for that store.
            e.pushedOnce = false;
            r.pushes[r.nextPush] = {r.pushed.from, stamp, r.pushed.by, static_cast<std::uint32_t>(place)};
            r.nextPush = r.nextPush + 1 == kKeptPushes ? 0 : r.nextPush + 1;
        }
        return stamp;
    };
    const std::uint32_t key = ShapeKey(e.shape);
    // A shape joins the list only when none there equals it, so any order finds the same one: the
    // keys are all compared at once, and only the places whose key matches are looked at. Tried one
    // by one, where the match stands (it moves round the list) was a branch mispredicted often.
    static_assert(kRecentShapes == 8);
    const __m128i wanted = _mm_set1_epi32(static_cast<int>(key));
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r.key));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r.key + 4));
    unsigned matches = static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(low, wanted)))) |
                       static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(high, wanted)))) << 4;
    for (; matches != 0; matches &= matches - 1) {
        const int i = __builtin_ctz(matches);
        if (r.stamp[i] != 0 && SameRecentShape(r.shape[i], e.shape)) return found(i);
    }
    const int place = r.next;
    r.key[place] = key;
    r.shape[place] = e.shape;
    r.stamp[place] = ++shapeStamps_;
    r.next = place + 1 == kRecentShapes ? 0 : place + 1;
    return found(place);
}

void PhysicsWorld::SizeKeptContacts() {
    // Each pair comes back to several pairs of stamps, and a contact lost to another pair's place
    // costs far more than the place (a contact is worked out in about 450 instructions): a small
    // world keeps room for many (768 KB). In the half-hour default run, 8192 places lost 65 000
    // contacts that had been worked out before and 16384 lose 28 000; 32768 lose 12 000, but no
    // longer fit beside the step's other data in a core's cache, which then misses as often.
    std::size_t wanted = 16384;
    while (wanted < pairs_.size() * 8)
        wanted *= 2;
    if (keptContacts_.size() < wanted) keptContacts_.assign(wanted, KeptContact{});
    keptMask_ = keptContacts_.size() - 1;
}

} // namespace engine
