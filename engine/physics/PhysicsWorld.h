#pragma once
// PhysicsWorld: every live collider and body, stepped once per fixed step.
//
// A step integrates the dynamic bodies (gravity, forces, drag), pushes them out
// of solid colliders and lifts them onto the ground plane y = 0, then reports
// trigger and collision enter/stay/exit to the components of both objects.
//
// Ordering rules (all deterministic):
//  - colliders are ordered by creation (instance id); overlap results come in
//    that order, ray hits nearest first with ties in that order;
//  - a pair is ordered by its earlier collider; the step's callbacks follow the
//    pairs in that order, and within a pair the earlier collider's side first;
//    on one side the collider's object is served before its body's object, and
//    an object's components in their order on it.
//
// Pairs: a pair needs a Rigidbody on at least one side (not the same one on
// both), bodies with detectCollisions on, and no IgnoreCollision between them.
// A trigger on either side makes a trigger pair; two solid colliders make a
// collision pair, reported and pushed only when a dynamic (non-kinematic) body
// takes part. Stay fires every step while the pair touches (also while a body
// sleeps). Exit fires when the pair parts, and at once when a collider is
// disabled, its object deactivated or destroyed.
//
// Colliders and bodies register themselves while enabled and active; the
// engine calls Step from the fixed step. Queries see every change made since
// the last one: a moved transform is picked up by the next query or step.
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <unordered_set>
#include <utility>
#include <span>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Transform.h"
#include "engine/object/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Shape.h"
#include "engine/physics/SpatialGrid.h"
#include "engine/util/BulkMemory.h"

namespace engine {

class Collider;
class Rigidbody;

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class PhysicsWorld {
public:
    /// The world every component and Physics query uses. The first use hooks it into the
    /// engine's fixed step and reset.
    static PhysicsWorld& Instance();
    /// The world, or null once it has been destroyed at process exit (objects torn down
    /// after it must not reach it).
    static PhysicsWorld* IfAlive();

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Forgets every collider, body, contact and ignore rule and restores the settings
    /// (for tests and full resets).
    void Reset();

    // ---- settings ----
    Vector3 gravity() const { return gravity_; }
    void SetGravity(const Vector3& g) { gravity_ = g; }
    /// Whether queries with UseGlobal report triggers (default true).
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) {
        queriesHitTriggers_ = hit;
        DropChangeLog();
    }
    /// Solid colliders closer than this still count as touching (default 0.01), so a body
    /// resting against another stays in contact instead of flickering.
    float contactOffset() const { return contactOffset_; }
    void SetContactOffset(float offset) { contactOffset_ = offset < 0.0f ? 0.0f : offset; }
    /// Pushes are resolved in this many passes a step (default 4).
    int solverIterations() const { return solverIterations_; }
    void SetSolverIterations(int n) { solverIterations_ = n < 1 ? 1 : n; }

    /// One fixed step of `dt` seconds.
    void Step(float dt);

    // ---- pair rules ----
    void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
    bool GetIgnoreCollision(const Collider& a, const Collider& b) const;
    /// Colliders on these two layers never pair (triggers included).
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // ---- queries (see Physics for the documented forms) ----
    void OverlapSphere(const Vector3& center, float radius, int layerMask, QueryTriggerInteraction triggers,
                       std::vector<Collider*>& out);
    bool CheckSphere(const Vector3& center, float radius, int layerMask, QueryTriggerInteraction triggers);
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers, RaycastHit& hit);
    void RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                    QueryTriggerInteraction triggers, std::vector<RaycastHit>& out);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                    int layerMask, QueryTriggerInteraction triggers, RaycastHit& hit);
    void SphereCastAll(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                       int layerMask, QueryTriggerInteraction triggers, std::vector<RaycastHit>& out);

    /// A line cast for whether it hits, kept to be asked again (see LineSince).
    struct KeptLine {
        Vector3 origin, direction, unit; // the unit direction as the cast works it out
        float maxDistance = 0.0f;
        SpatialGrid::Reach reach; // of the cast's box, as its candidates are found by
        int layerMask = 0;
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
        bool hits = false;
        int hitSlot = -1;       // while it hits: the slot of a collider it hits
        // The change log's end as the cast found it (ends start at 1): 0 for a cast without a
        // direction, which asks the world nothing.
        std::uint64_t mark = 0;
    };
    /// Raycast for whether anything is hit, into `line` to be asked again.
    bool CastLine(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                  QueryTriggerInteraction triggers, KeptLine& line);
    /// Whether the line hits, as a cast asked now would answer: from the colliders of its layers
    /// changed since it was cast (or last asked), each tested as the cast tests it, when those
    /// settle it; else by a cast. Pending changes are brought in as a query brings them in.
    bool LineSince(KeptLine& line);

    // ---- registration, called by the components ----
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    /// A collider's authored shape or trigger flag changed.
    void ColliderChanged(const Collider& collider);
    /// A collider is being destroyed: drop it without callbacks (it can no longer be
    /// handed to anyone), with its contacts and ignore rules.
    void ForgetCollider(const Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    /// A body's participation changed (kinematic or detectCollisions flag).
    void BodyChanged() { bodyFlagsDirty_ = true; }
    /// A body's mass changed: its entry, if it has one, takes the inverse mass.
    void MassChanged(const Rigidbody& body);

    /// Number of registered colliders and bodies (for tests and diagnostics).
    size_t colliderCount();
    size_t bodyCount();

private:
    struct ColliderEntry {
        Collider* collider = nullptr; // null while the slot is free; valid while registered
        int id = 0;
        WorldShape shape;
        SpatialGrid::Box box;       // around shape
        int body = -1;              // slot in bodies_, -1 for a static collider
        std::uint32_t bodyPlace = 0; // place in its body's list
        bool trigger = false;
        bool shifted = false; // moved with its body by a push this step: the shape is current
        int layer = 0;        // its object's layer (a layer change is reported like a move)
        int nextOnObject = -1; // the next registered collider on the same object (see detail::SetFollower)
        int grid = -1;         // the grid it belongs in (-1 until placed)
        int filedIn = -1;      // the grid holding it as FileInGrids last left it
        bool refile = false;   // placed since: waits in refile_ for FileInGrids
        std::uint64_t shapeStamp = 0; // names the shape's content (see StampOf); 0 until asked for
        std::uint64_t lostStamp = 0;  // while shapeStamp is 0: the stamp the shape held last (see StampIfBack)
        int recent = -1;              // its place in recentShapes_ once a stamped shape has changed
        bool measured = false;        // the shape has been worked out once
        bool pushedOnce = false;      // the shape is its list's pushed one (see RecentShapes), unstamped
        std::uint8_t stampPlace = 0;  // where its recent shapes hold shapeStamp, or while that is 0 lostStamp
        bool logged = false;          // listed in the change log since the latest end a line took
    };
    // The stale mark of a collider listed nowhere (see ListMark).
    static constexpr std::uint32_t kNoListMark = 64;
    // What a query reads of each candidate before its exact test, kept apart from the rest
    // of the entry so that a query touches little memory.
    struct alignas(64) QueryRecord {
        SpatialGrid::Box box;
        Collider* collider = nullptr;
        int id = 0;
        int layer = 0;
        bool trigger = false;
        bool alive = false;  // not marked for destruction (a mark is reported like a move)
        bool sphere = false; // the shape is the sphere below (else the entry's shape is read)
        Vector3 centre;
        float radius = 0.0f;
        // The stale mark its box's changes set (as MarkOf gives it), kept here beside the box
        // Place writes just before.
        std::uint32_t listMark = kNoListMark;
    };
    static_assert(sizeof(QueryRecord) == 64, "a record is one cache line");
    /// Whether the collider's shape meets the sphere (the exact test of OverlapSphere).
    bool MeetsSphere(std::uint32_t slot, const Vector3& center, float radius) const;
    // Colliders are filed by what they can pair with. A solid on a body that is not dynamic
    // pairs only with triggers and dynamic bodies, so it never looks at the static solids nor
    // at the other solids of such bodies (a crowd of fighters moved by code costs nothing).
    enum GridKind { kStaticSolids, kStaticTriggers, kKinematicSolids, kOtherBodies, kGridKinds };
    static constexpr unsigned kAllGrids = (1u << kGridKinds) - 1;
    int GridOf(const ColliderEntry& e) const;
    struct BodyEntry {
        Rigidbody* body = nullptr; // null while the slot is free; valid while registered
        int id = 0;
        // The body's inverse mass, written by the sync that files it and by SetMass (its only
        // writer) while it is filed: a push weighs its sides by it, and reading it through the
        // body would put the body's line on the chain from the contact to the move.
        float inverseMass = 1.0f;
        Vector3 stepVelocity; // velocity as integrated this step, before pushes
        bool dynamic = false; // non-kinematic and detecting collisions
        bool detects = false;
        bool alive = true;    // not yet seen marked for destruction
        bool liftDue = false; // its shapes moved since LiftOntoGround last looked at them
        std::uint64_t pushGroups = 0;  // the groups of pushedPairs_ holding a pair of it, as bits (see pushGroupSize_)
        std::vector<std::uint32_t> colliders; // slots of its solid and trigger colliders
    };
    static_assert(sizeof(BodyEntry) <= 64, "an entry is one cache line");
    struct CandidatePair {
        std::uint32_t a, b; // collider slots, a the earlier created
        int idA, idB;
        // The last contact worked out for the pair, and the shapes' stamps it was worked out at:
        // a pass of pushes that left both shapes as they were reads it instead.
        std::uint64_t stampA = 0, stampB = 0;
        ShapeContact contact;
    };
    /// ContactBetween of the pair's shapes as they stand (kept while neither changes).
    const ShapeContact& ContactOf(CandidatePair& p) { return ContactOf(p, colliders_.data()); }
    /// ContactOf with the entries of colliders_ at hand (working out a contact moves none of them).
    const ShapeContact& ContactOf(CandidatePair& p, const ColliderEntry* entries) {
        // Stamps are never 0, so a pair whose stamps match its shapes' has its contact.
        if (p.stampA != 0 && p.stampA == entries[p.a].shapeStamp && p.stampB == entries[p.b].shapeStamp)
            return p.contact;
        return ContactAfresh(p);
    }
    /// ContactOf once a shape has changed: its stamp is looked up, and the contact found again.
    const ShapeContact& ContactAfresh(CandidatePair& p);
    /// ContactAfresh that also gives the contact's separation from where it was worked out or read.
    const ShapeContact& ContactAfresh(CandidatePair& p, float& separation);
    // A world with at most this many colliders finds its pairs by a sweep of the filed colliders on
    // bodies, cheaper there than the grid queries (both find exactly the colliders whose boxes
    // meet). The sweep meets the statics through the lists kept near each body, and the other
    // bodies' colliders through those kept near each (see SweepNear), so its cost follows the
    // colliders that moved: with the camp at its fullest (some 160 colliders) a step sweeps for
    // well under a quarter of what the grid queries cost.
    static constexpr std::size_t kScanPairsUpTo = 192;
    struct SweepItem {
        SpatialGrid::Box box;  // a copy, so that the sweep reads one array
        Vector3 reach;         // the box's max corner grown by the margin (a static's: the max corner)
        std::uint32_t slot = 0;
        int id = 0;           // its collider's
        int body = -1;        // its body's slot
        int layer = 0;        // its collider's
        // gridBit(), grids() << 4, and the PairFlags that Pairable reads (for a static: gridBit(),
        // its trigger flag and liveness)
        std::uint32_t flags = 0;
        // Twice the last sweep that found it moved (or first read it), plus 1 once that sweep met it
        // with the items near it: it stands as the last sweep found it (see SweepMemo) while this is
        // below twice the current sweep. Kept in the item, so that the meeting reads one array.
        std::uint64_t mark = 0;
        /// The grid it is filed in, as a bit.
        unsigned gridBit() const { return flags & 0xfu; }
        /// The grids it looks for partners in (GridsSearchedBy).
        unsigned grids() const { return flags >> 4 & 0xfu; }
    };
    // What Pairable reads of one side of a pair: its collider's id and layer, its body's slot, and
    // its PairFlags.
    struct PairSide {
        int id = 0;
        int body = -1;
        int layer = 0;
        std::uint32_t flags = 0;
    };
    static constexpr std::uint32_t kTriggerFlag = 1u << 8, kAliveFlag = 1u << 9, kDetectsFlag = 1u << 10,
                                   kDynamicFlag = 1u << 11;
    /// The collider's trigger flag, whether it participates, and its body's detecting and dynamic
    /// flags (false for none), as flags.
    static std::uint32_t PairFlags(bool trigger, bool alive, bool detects, bool dynamic) {
        return static_cast<std::uint32_t>(trigger) << 8 | static_cast<std::uint32_t>(alive) << 9 |
               static_cast<std::uint32_t>(detects) << 10 | static_cast<std::uint32_t>(dynamic) << 11;
    }
    PairSide SideOf(const ColliderEntry& e) const;
    static PairSide SideOf(const SweepItem& s) { return {s.id, s.body, s.layer, s.flags}; }
    // A pair as found, before the pairs are put in order: by PairKey, then the slots.
    struct FoundPair {
        // A constructor, not an aggregate: clang 14 cannot emplace an aggregate.
        FoundPair() = default;
        FoundPair(std::uint64_t k, std::uint32_t first, std::uint32_t second) : key(k), a(first), b(second) {}
        std::uint64_t key;
        std::uint32_t a, b;
    };
    std::vector<FoundPair> foundPairs_;
    // Pairs with a static the sweep knows to be listed as found (see SweepPairs): counted here,
    // not put in foundPairs_, unless the list is built anew (ListCountedPairs).
    std::size_t foundListed_ = 0;
    // Set in NearStatic::found by the sweep that found the pair and counted it in foundListed_:
    // sweeps are numbered from 1 upwards, so no number holds it otherwise.
    static constexpr std::uint64_t kFoundListed = std::uint64_t{1} << 63;
    /// Puts the pairs this sweep counted in foundListed_ among the found ones, for a list built anew.
    void ListCountedPairs();
    struct ContactState {
        detail::ObjectHandle a, b; // the colliders (found even while marked for destruction)
        bool trigger = false;
        bool entered = false; // the enter callbacks have gone out
    };
    enum class EventKind : std::uint8_t { Enter, Stay, Exit };
    struct PendingEvent {
        std::uint64_t key = 0;
        EventKind kind = EventKind::Enter;
        bool trigger = false;
        bool entered = false;              // for exits: whether anyone heard the pair begin
        detail::ObjectHandle a, b;         // the pair's colliders, earlier one first
        detail::ObjectHandle bodyA, bodyB; // their bodies as the step found them (enter, stay)
        ContactPoint contact;              // seen from a: normal from b towards a
        Vector3 relativeVelocity;          // a's body velocity minus b's
        std::uint32_t slotA = 0, slotB = 0; // the colliders' slots as the step found them (enter, stay)
        std::uint32_t place = 0;            // where the step left the pair's state in contacts_
        std::uint32_t quietBefore = 0;      // the step's quiet stays that go before it
    };
    // A stay that nobody on either side listens for when the step finds it goes out only once the
    // world's structure stamp moves on (a callback added a listener, say); until then it is a
    // note of where its event would come from, and stays a note while the pair, its colliders and
    // their bodies stand as the step left them. Anything that would change them first turns the
    // step's notes into events (SettleQuietStays).
    struct QuietStay {
        std::uint64_t key = 0;
        std::uint32_t pair = 0;  // place in pairs_
        std::uint32_t place = 0; // as PendingEvent::place
        bool trigger = false;
    };
    struct QuietStays {
        std::vector<QuietStay> notes;
        std::vector<PendingEvent> settled; // by note, once settled
        std::uint64_t stamp = 0;           // the structure stamp the notes were taken at
    };
    // Who on one side of a pair takes contact callbacks (see ListenersOf).
    struct ListenCache {
        detail::ObjectHandle collider, body;
        std::uint64_t stamp = 0; // the world's structure stamp it was last found to hold at
        std::uint32_t bits = 0;  // callback bits taken by the collider's object or its body's
        // The objects the handles name, once QuietStayOf has looked: while the stamp stands no
        // object has gone or come, so the same addresses are the same objects.
        const Collider* colliderAt = nullptr;
        const Rigidbody* bodyAt = nullptr;
        std::uint64_t sideIn = 0; // the last listing of the plan's sides (ContactPlan::listings) it is in
        // The places, on the collider's object and on its body's, of the first and the last component
        // taking a contact callback, as `bits` was worked out (from past to: none). The callbacks look
        // at no other component of the two while the structure stamp stands.
        std::uint32_t ownFrom = 1, ownTo = 0, bodyFrom = 1, bodyTo = 0;
        // The side's body's object as DeliverSide finds it (null when the collider's own or none),
        // and, when one component alone of the two objects takes trigger stays, that one and its
        // place on its object. Like the places, they hold while `bits` does: neither object has
        // changed since.
        GameObject* bodyObject = nullptr;
        Component* stayTaker = nullptr;
        std::uint32_t stayPlace = 0;
        bool stayOnBody = false;
    };
    using ContactList = std::vector<std::pair<std::uint64_t, ContactState>>; // by key
    // What the next walk of the contacts makes of each pair, as the last walk found it: a next walk
    // over the same pairs, touching as they did, with the contacts that walk left and the same
    // listeners, makes a stay of each touching pair (a pair it began too, once its enter has gone
    // out). It then works out no key and meets no contact, and while the structure stamp stands
    // asks no listener: it only tells the pairs' contacts.
    // The pairs are the walk's while FindCandidatePairs keeps them (pairsKept_); their sides' trigger
    // flags are checked against the fates unless pairsStand_ tells they stand.
    enum PairFate : std::uint8_t {
        kApart = 0,
        kQuietStay = 1,
        kHeardStay = 2,
        kFateMask = 3,
        kTriggerPair = 4
    };
    struct HeardStay {
        std::uint32_t pair = 0;        // place in pairs_
        std::uint32_t place = 0;       // as PendingEvent::place
        std::uint32_t quietBefore = 0; // as PendingEvent::quietBefore
    };
    struct ContactPlan {
        bool holds = false;
        std::uint64_t stamp = 0;  // the structure stamp its listeners were last asked at
        std::size_t contacts = 0; // the length of the contact list its walk left
        std::uint64_t walks = 0;  // walks of the contacts so far, planned or not
        std::uint64_t drops = 0;  // times it was dropped (DropPlan)
        // By place in pairs_: a PairFate, with kTriggerPair for a trigger pair.
        std::vector<std::uint8_t> fates;
        // By place in pairs_: how its walk told the pair apart, so that a step reads one record a pair.
        struct PairTest {
            float reach = 0.0f; // apart beyond this separation: 0 for a trigger pair, else `offset`
            bool apart = false; // the walk found it apart
        };
        std::vector<PairTest> tests;
        float offset = 0.0f; // the contact offset its walk told the solid pairs by
        std::vector<HeardStay> heard; // its stay events, in order
        // Those events as a followed step filled them at the structure stamp `heardAt` (empty until
        // then): the pairs, their colliders and bodies stand with the stamp, so a step with it
        // fills in only their motion.
        std::vector<PendingEvent> heardEvents;
        std::uint64_t heardAt = 0;
        std::vector<std::uint32_t> afresh; // scratch: the pairs a followed step works out afresh, in order
        std::vector<QuietStay> notes; // its quiet stays
        std::vector<std::uint32_t> enters; // places in the list of the contacts its walk began
        // The collider slots of its touching pairs, each once, and the stay callback bits taken on
        // each (as ListenersOfSlot gave them at `stamp`): while no side's differ, neither does any
        // touching pair's stay (see PlannedSidesStand).
        std::vector<std::uint32_t> sides;
        std::vector<std::uint32_t> sideBits;
        bool sidesListed = false;   // listed since its walk (at the first ask after it)
        std::uint64_t listings = 0; // listings of its sides so far
    };
    /// Notes the stay a walk makes of a touching pair (quiet or heard) in the plan, and its fate.
    void PlanStay(const QuietStay& note, bool quiet, std::uint8_t& fate);
    /// Whether every contact the plan's walk began has entered, in the list that walk left.
    bool EntersWentOut() const;
    /// Lists the plan's sides (from its fates), unless listed since its walk, and notes who on each
    /// takes stays now.
    void NotePlanSides();
    /// Lists the plan's sides (from its fates).
    void ListPlanSides();
    /// Lists the plan's sides at the first ask after its walk, and notes who on each took stays as
    /// the walk found it: whether every side's cache still told that.
    bool ListSidesAsWalked();
    /// Notes who on each of the plan's sides takes stays now.
    void NoteSideBits();
    /// Whether who takes stays on each of the plan's sides is as noted, as far as the sides' caches
    /// tell it without a look at the components (else the pairs are asked again).
    bool PlannedSidesStand();
    /// The plan no longer holds: the next step walks the contacts.
    void DropPlan() {
        contactPlan_.holds = false;
        ++contactPlan_.drops;
    }
    /// The events of the step's walk from the last walk's plan, when the plan holds and the pairs
    /// touch as planned (its notes are the step's quiet stays); whether it did.
    bool FollowPlan();

    // registry and sync (PhysicsWorld.cpp)
    /// Applies the registrations, removals, body changes and moves since the last sync.
    void EnsureSynced();
    /// The registrations, removals and body changes alone (moves wait for ApplyMoves).
    void SyncStructure();
    /// Shapes and links of the colliders whose transforms moved; with keepShifted, shapes moved
    /// along with a pushed body stay as they are.
    void ApplyMoves(bool keepShifted);
    void RefreshBodyFlags(BodyEntry& b);
    /// The slot of a registered body that is alive, or -1.
    int FindBodyIndex(const Rigidbody* body) const;
    /// The slot of a registered collider, or -1.
    int SlotOf(const Collider& collider) const;
    bool Participates(const ColliderEntry& e) const;
    /// Shape and trigger flag of a slot from its collider as it stands now, and its cells.
    void Measure(std::uint32_t slot);
    /// Measure with the collider's transform, `own`, at hand (the walk of moved transforms holds it).
    void Measure(std::uint32_t slot, const Transform& own);
    /// The slot's box from its shape, and the grid it belongs in (see FileInGrids).
    void Place(std::uint32_t slot);
    /// `gridStands`: the grid it belongs in is the one it is in (see PlaceShifted).
    void PlaceInline(std::uint32_t slot, bool gridStands = false);
    /// Places the colliders the step's pushes moved (shifted_), and empties that list.
    void PlaceShifted();
    /// Finds the slot's body again (its hierarchy or its bodies changed).
    void Relink(std::uint32_t slot);
    /// Relinks every registered collider on `go` and below it.
    void RelinkSubtree(GameObject* go);
    /// Takes the slot out of its body's list (it counts as static until relinked).
    void Detach(std::uint32_t slot);
    void FreeCollider(std::uint32_t slot);
    /// Collider slots whose grid cells meet the box, in creation order, into `out`; from the
    /// grids in `grids` (bits of GridKind).
    /// Brings the grids up to date with the places of the colliders placed since the last call.
    void FileInGrids();
    void QueryGrids(const Vector3& min, const Vector3& max, std::vector<std::uint32_t>& out,
                    unsigned grids = kAllGrids);

    // step (PhysicsStep.cpp)
    void Integrate(float dt);
    void FindCandidatePairs();
    /// The pairs of a small world: each moved collider on a body met with the ones kept near it
    /// (see SweepNear) and with the statics near it, but for those it takes over from the last
    /// step's (see SweepMemo); whether the ones with statics are taken over too.
    bool SweepPairs(float margin);
    /// The grids (bits of GridKind) in which the collider looks for partners, of those in `among`:
    /// none unless it is on a body that detects collisions.
    unsigned GridsSearchedBy(const ColliderEntry& e, unsigned among = kAllGrids) const;
    /// The grids a collider with that trigger flag on that detecting body looks in.
    static unsigned GridsSearchedFrom(const BodyEntry& body, bool trigger);
    /// Records the pair of collider slot i, looking, with j, found, unless j finds it itself.
    void AddPairFrom(std::uint32_t i, std::uint32_t j) {
        FoundPair pair;
        if (PairFrom(i, j, pair)) foundPairs_.push_back(pair);
    }
    /// Whether AddPairFrom records a pair, and which.
    bool PairFrom(std::uint32_t i, std::uint32_t j, FoundPair& pair) const;
    bool Pairable(const PairSide& a, const PairSide& b) const;
    /// One pass over the solid pairs (the step's first reads them all); whether anything was pushed.
    bool ResolvePushes(bool firstPass);
    /// Whether any body was lifted: of all bodies, or only of those moved since the last lift.
    bool LiftOntoGround(bool everyBody);
    /// Moves the body's transform and its colliders' shapes by `delta` (a push or a lift): the
    /// shapes stand where the push leaves them until the step places them.
    void MoveBody(std::uint32_t body, const Vector3& delta);
    /// MoveBody of the entry at that slot, whose body is there; `push` tells a push from a lift.
    /// The caller marks the body's push groups due.
    void MoveBodyOf(BodyEntry& b, std::uint32_t body, const Vector3& delta, bool push);

    // contacts and callbacks (PhysicsContacts.cpp)
    void UpdateContacts();
    /// The stay or enter event of the pair (its kind and quietBefore left as they are).
    void FillEvent(PendingEvent& e, const CandidatePair& p, std::uint64_t key, bool trigger, std::uint32_t place);
    /// The parts of the pair's event that change from step to step: its contact and relative velocity.
    void FillMotion(PendingEvent& e, const CandidatePair& p);
    /// Whether no component on either side of the pair listens for its stay callback now.
    bool QuietStayOf(const CandidatePair& p, bool trigger);
    /// ListenersOf the slot's side as the registry links it now.
    std::uint32_t ListenersOfSlot(std::uint32_t slot);
    /// ListenersOfSlot once its cache no longer holds (`body`: the slot's body now).
    [[gnu::noinline]] std::uint32_t RelistenSlot(std::uint32_t slot, const Rigidbody* body);
    /// Sends the stay of note n of the step's quiet stays, if anyone may hear it by now.
    void DispatchQuiet(QuietStays& quiet, std::size_t n);
    /// Turns the notes of the step being dispatched, if any, into events: what they read is about
    /// to change.
    void SettleQuietStays() {
        if (openQuiet_ != nullptr) SettleQuietStays(*openQuiet_);
    }
    void SettleQuietStays(QuietStays& quiet);
    void Dispatch(const PendingEvent& event);
    /// Dispatch of a trigger stay that one component alone hears, on one side, the other side taking
    /// no stay (`heardA`: whether the first side's cache takes it): whether it was such a stay.
    bool DeliverStayHeardOnce(const PendingEvent& e, bool heardA, Collider* a, Collider* b);
    /// After the event's first side called someone: whether the pair and both colliders still stand
    /// (`a` and `b` are found again).
    bool PairStandsAfterFirstSide(const PendingEvent& e, Collider*& a, Collider*& b);
    /// The event's second side, as Dispatch delivers it after the first.
    void DeliverSecondSide(const PendingEvent& e, Collider* a, Collider* b, int kind, std::uint32_t bit);
    /// The state of the pair, or null; `place` is where it was last seen.
    ContactState* FindContact(std::uint64_t key, std::uint32_t place);
    /// The contact callback bits that the components of the collider's object and of its body's
    /// take, as the hierarchy stands (kept by slot until a change stamps one of the two objects).
    std::uint32_t ListenersOf(std::uint32_t slot, const detail::ObjectHandle& collider,
                              const detail::ObjectHandle& body);
    /// Whether the cache, worked out for the handles' collider and body (whose objects are `own` and
    /// `bodyObject`, the latter null when the same or none), still tells who listens on them.
    static bool CacheStands(const ListenCache& l, const GameObject* own, const GameObject* bodyObject,
                            const detail::ObjectHandle& collider, const detail::ObjectHandle& body);
    /// ListenersOf once the cache's stamp or handles differ (`self`, `rigidbody`: the objects the
    /// handles name, or null).
    std::uint32_t RefreshListeners(ListenCache& cache, std::uint64_t stamp, const Collider* self,
                                   const Rigidbody* rigidbody, const detail::ObjectHandle& collider,
                                   const detail::ObjectHandle& body);
    void DeliverExitsOf(const Collider& collider);
    static std::uint64_t PairKey(int idA, int idB) {
        if (idA > idB) std::swap(idA, idB);
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(idA)) << 32 | static_cast<std::uint32_t>(idB);
    }
    static bool Involves(std::uint64_t key, int id);
    static PendingEvent ExitOf(std::uint64_t key, const ContactState& state);

    // queries (PhysicsQueries.cpp)
    bool Accepts(const QueryRecord& r, int layerMask, QueryTriggerInteraction triggers) const;
    /// Collider slots whose boxes meet the box (within the grid's rounding slack, see
    /// SpatialGrid::Reach), in creation order, into candidates_: the exact tests follow. It may
    /// leave out colliders whose layer is not in `layerMask` (Accepts turns them away anyway).
    void Candidates(const Vector3& min, const Vector3& max, int layerMask);
    // A world with at most this many colliders answers a query by testing the box of every
    // collider on the layers asked for: at that size it is cheaper than the grid, whose cells
    // a wide query (a bomb's reach, a long ray) walks by the dozen. It finds the colliders
    // whose boxes come near the query's, as the grid does, in creation order. Up to this size a
    // scan of the lists asked for costs far less than the grid's cells and sort.
    static constexpr std::size_t kScanQueriesUpTo = 192;
    template <class Cast>
    void CastAll(const Vector3& origin, const Vector3& direction, float maxDistance, float radius,
                 int layerMask, QueryTriggerInteraction triggers, Cast&& cast, std::vector<RaycastHit>& out);
    /// The cast's steps: its unit direction and swept box into `unit` and `box`, then
    /// `hit(slot, surface)` for each candidate it hits, in creation order, until `hit` returns
    /// true. False, having asked the world nothing, for no direction or a negative distance.
    /// With `unitKnown`, `unit` already holds the direction's unit and is not worked out again.
    template <class Cast, class Hit>
    bool CastCandidates(const Vector3& origin, const Vector3& direction, float maxDistance, float radius,
                        int layerMask, QueryTriggerInteraction triggers, Cast&& cast, Vector3& unit,
                        bool unitKnown, SpatialGrid::Box& box, Hit&& hit);

    Vector3 gravity_;
    bool queriesHitTriggers_ = true;
    float contactOffset_ = 0.01f;
    int solverIterations_ = 4;

    detail::BulkVector<ColliderEntry> colliders_; // by slot
    detail::BulkVector<QueryRecord> records_;     // by slot
    std::vector<std::uint32_t> freeColliders_;
    std::size_t liveColliders_ = 0;
    std::vector<Collider*> pendingColliders_;
    detail::BulkVector<BodyEntry> bodies_; // by slot
    // By slot: the transform of the body filed there, written by the sync that files it (a body's
    // object and its transform stay the same all its life). Integration and pushes move it, and
    // reaching it through the body and its object would put two more lines on their chains.
    std::vector<Transform*> bodyTransforms_;
    std::vector<std::uint32_t> freeBodies_;
    std::vector<std::uint32_t> bodyOrder_; // live body slots in creation order
    std::size_t liveBodies_ = 0;
    std::vector<Rigidbody*> pendingBodies_;
    std::vector<std::uint32_t> orphans_;  // collider slots whose body left
    std::vector<std::uint32_t> shifted_;  // collider slots moved with a pushed body this step
    std::vector<std::uint32_t> refile_;   // collider slots placed since the grids were brought up to date
    bool structureDirty_ = false;
    bool bodyFlagsDirty_ = false;

    SpatialGrid grids_[kGridKinds]; // items are collider slots
    std::vector<std::uint32_t> candidates_;
    // A small world's colliders by layer, each list in creation order, for the scanning query:
    // a query reads only the lists of the layers in its mask. A list changes only when a
    // collider comes, goes or changes layer. It keeps its colliders' boxes (the minimum corner,
    // and the maximum corner grown by the grid's slack) in groups of kListGroup, one array of
    // four per field, so that a group is tested in one pass of wide registers; a list whose
    // colliders moved is marked stale and copies their boxes again at its next query, so a
    // list of walls is copied once and a list of walkers once a frame at most. The lists are
    // kept only while the world is small enough to be scanned (see kScanQueriesUpTo), so none
    // holds more than that many, and rebuilt by the first query after it shrinks back.
    // The last group is filled up with boxes that meet nothing, so that a query tests whole
    // groups alone. Most groups lie away from a query along the ground, so each also keeps the
    // span its boxes cover along x and z, tested first in one comparison; and so does the list.
    static constexpr std::size_t kListGroup = 4;
    struct alignas(16) BoxGroup {
        float minX[kListGroup], minY[kListGroup], minZ[kListGroup];
        float maxX[kListGroup], maxY[kListGroup], maxZ[kListGroup];
        // The least minX and minZ and the greatest maxX and maxZ, the last two negated; a NaN
        // bound is passed over (its box meets nothing).
        float span[4];
    };
    // A list holds its statics first, then the colliders on bodies, each part in creation order
    // (the statics' groups are copied again only when one of them moves). A collider keeps its
    // part until a static of its list moves: then the parts are made again as the colliders
    // stand. Colliders met in both parts are put in creation order as those of two lists are.
    struct LayerList {
        std::vector<int> ids; // the colliders' instance ids, ascending in each part
        std::vector<std::uint32_t> slots;
        std::vector<BoxGroup> groups; // place k in groups[k / kListGroup], while not stale
        std::uint32_t statics = 0;    // the places before hold the static part
        alignas(16) float span[4] = {}; // its groups' spans together (as BoxGroup::span), while not stale
    };
    // Each list has two stale marks, one byte each, so that a move marks its list with one store:
    // kBodiesMoved, set when a collider of the part on bodies moved, and kStaticMoved, when one
    // of the statics did (or the list changed). A collider listed nowhere marks a byte past them.
    enum ListMark : std::uint32_t { kBodiesMoved = 0, kStaticMoved = 1, kListMarks = 2 };
    static_assert(kNoListMark == 32 * kListMarks, "the mark past every list's");
    struct Listing {
        int layer = -1; // the list holding the slot, -1 for none
        std::uint32_t place = 0;
    };
    /// The mark a move in the list's part sets.
    static std::uint32_t MarkOf(int layer, bool statics) {
        return static_cast<std::uint32_t>(layer) * kListMarks + (statics ? kStaticMoved : kBodiesMoved);
    }
    /// The slot's box was set anew (called wherever it is): its list copies it again.
    void BoxChanged(std::uint32_t slot) { staleMarks_[records_[slot].listMark] = 1; }
    /// The list a collider belongs in: its layer, -1 for none.
    static int ListedLayer(const ColliderEntry& e) { return e.layer >= 0 && e.layer < 32 ? e.layer : -1; }
    /// Files the slot in the list of its layer as it stands, if it is not there already. Every
    /// measure asks, and nearly always it is there.
    void List(std::uint32_t slot) {
        if (slot < listing_.size() && (!listsKept_ || listing_[slot].layer == ListedLayer(colliders_[slot]))) return;
        ListAfresh(slot);
    }
    void ListAfresh(std::uint32_t slot);
    /// Takes the slot out of its list.
    void Unlist(std::uint32_t slot);
    /// Copies the boxes of a stale list: those of its colliders on bodies, or all.
    void CopyBoxes(LayerList& list, int layer);
    /// Makes the list's parts again if a collider's place among the statics or not changed.
    void SplitList(LayerList& list, int layer);
    void RebuildLists();
    [[gnu::noinline]] void DropLists(); // seldom: kept out of the query it is called from
    LayerList lists_[32];
    detail::BulkVector<Listing> listing_; // by slot
    std::uint32_t listedLayers_ = 0; // bit n set while list n holds a collider
    // List n's marks at n * kListMarks: the one at kBodiesMoved set while it must copy the boxes
    // of its colliders on bodies again, the one at kStaticMoved while it must copy all of them.
    alignas(2) std::uint8_t staleMarks_[32 * kListMarks + 1] = {};
    bool listsKept_ = true;          // the lists hold every registered collider
    std::vector<CandidatePair> pairs_;
    std::vector<CandidatePair> previousPairs_; // the last step's, for the contacts they hold
    // 1 + the place of each pair in pairs_ as last built (0: none), open addressed by its key.
    std::vector<std::uint32_t> pairPlaces_;
    unsigned pairPlaceBits_ = 0;
    std::size_t PairPlaceOf(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9e3779b97f4a7c15ull) >> (64 - pairPlaceBits_));
    }
    /// Places the pairs of pairs_ as built anew, and counts each slot's.
    void PlacePairs();
    // By slot: how many pairs of pairs_ (of previousPairs_ while the step finds its pairs) it is a
    // side of, counted with every build of the list (a slot past the end is in none).
    std::vector<std::uint32_t> pairsOfSlot_;
    /// Whether the found pairs (with those counted in foundListed_) are in previousPairs_ as they
    /// are, and each pair there that was not found is taken over (by `taken`): what the walk that
    /// matches them calls the same.
    /// `counted`: the sweep took over every item and static but the moved items, so a pair is
    /// taken over just when neither side moved (see FindCandidatePairs).
    template <class Taken>
    bool FoundPairsListed(const Taken& taken, bool counted);
    std::vector<std::uint64_t> pairMet_; // by place in previousPairs_: the walk that last met it
    std::uint64_t pairWalks_ = 0;
    // The colliders on bodies, kept from step to step.
    std::vector<SweepItem> sweep_;
    /// Whether the slot belongs in the sweep: a registered collider on a body, filed, with a box.
    bool Sweepable(std::uint32_t slot) const;
    detail::BulkVector<std::uint32_t> inSweep_; // by slot: 1 + its item's place in sweep_, 0 for none
    // A sweep reads again only the items something may have changed since the one before, and the
    // ones that one found moved (they are still now unless read otherwise).
    /// Something an item of the slot holds or Sweepable reads (its grid, trigger flag, layer,
    /// liveness, body, its body's flags or its id) may have changed, or the slot was freed: every
    /// writer calls this, and the next sweep reads the slot again.
    void NoteSweepItem(std::uint32_t slot) {
        std::uint8_t& noted = sweepNoted_[slot];
        if (noted == 0) sweepNotes_.push_back(slot);
        noted = kSweepNotedAll;
    }
    /// The slot's box was placed again, and nothing else NoteSweepItem names was written (Place):
    /// the next sweep reads its box, and takes the rest of a swept item as the item holds it.
    void NoteSweepBox(std::uint32_t slot) {
        std::uint8_t& noted = sweepNoted_[slot];
        if (noted != 0) return;
        noted = kSweepNotedBox;
        sweepNotes_.push_back(slot);
    }
    static constexpr std::uint8_t kSweepNotedBox = 1, kSweepNotedAll = 2;
    std::vector<std::uint32_t> sweepNotes_;       // slots noted since the last sweep, once each
    detail::BulkVector<std::uint8_t> sweepNoted_; // by slot: its note while sweepNotes_ holds it, else 0
    // Slots of the items the last sweep found moved.
    std::vector<std::uint32_t> sweptMoved_;
    // Most colliders on bodies rest between steps, and a pair of two that stand as they stood, by
    // everything Pairable and BoxesMeet read, is found or not found as the last step found it. So
    // each item in sweep_ holds what the last sweep read of it; an item read equal to it is still,
    // two still items are not tested again, and neither is a still one against the statics while
    // their list stands: their pairs are taken over from the last step's list. The memo tells the
    // taking over which slots were still.
    // An item is still from the sweep after the one that last found it moved (or first read it) for
    // as long as it stays in the sweep.
    struct SweepMemo {
        int id = 0;              // the collider it was written for (0: the slot left the sweep)
        std::uint64_t moved = 0; // the last sweep that found the item moved
    };
    /// Whether the two boxes are equal bit for bit.
    static bool SameBox(const SpatialGrid::Box& x, const SpatialGrid::Box& y);
    std::vector<SweepMemo> sweepMemos_; // by slot
    std::uint64_t pairsSwept_ = 0;      // the sweep that found pairs_ (0: found otherwise, or none)
    std::uint64_t sweptStatics_ = 0;    // staticVersion_ at that sweep
    float sweptMargin_ = 0.0f;
    std::uint64_t pairRules_ = 0;       // moves on with every ignore rule given or taken (that changes one)
    std::uint64_t sweptRules_ = 0;      // pairRules_ at that sweep
    std::uint64_t sweeps_ = 0;
    // The sweep read every item as the one before it did, but for its box, and the statics'
    // list stood: no pair's sides changed their ids, bodies, trigger flags or bodies' flags.
    bool sweptItemsStand_ = false;
    // The sweep took over the last one's items and statics: none came, went or was built again.
    bool sweptAllKept_ = false;
    std::size_t sweptBothMoved_ = 0; // pairs it found of two items it found moved
    // The step's pairs are the last step's, and so are their sides' trigger flags and bodies:
    // the pushed pairs stand.
    bool pairsStand_ = false;
    // The step's pairs are the last step's, pair for pair (their sides' flags may have changed).
    bool pairsKept_ = false;
    // Each item in sweep_ keeps a reach, its box grown by kNearItemSlack (kNearItemRise up and
    // down) when it was last found outside it, and the items whose reaches meet it, grown by the
    // margin, that it may pair with (ItemsMayPair): every pair of items whose boxes meet so grown is
    // among those while each box is in its reach (the near statics' argument). Whether two items
    // may pair is settled by all they hold but their boxes and by the pair rules, so an item read
    // with any of that changed finds those near it anew. The relation is kept both ways, and only
    // between items in sweep_; a sweep that takes nothing over (the first after Reset, under
    // another margin or other rules) starts it anew. The slack is twice the statics': the items
    // near one are few, and most of them move. Bodies rise and fall by far more than they stand
    // above one another (jumps, lifts onto the ground), so the reach is tall: an item then seldom
    // leaves it, and gains few near ones.
    struct SweepNear {
        SpatialGrid::Box reach;
        std::vector<std::uint32_t> items; // their slots, in no order
        bool linked = false;              // the slot's item holds a reach, and is among the items of the others
    };
    /// Whether the two items pair once their boxes meet (as AddPairFrom reads it, from the items).
    bool ItemsMayPair(const SweepItem& x, const SweepItem& y) const;
    std::vector<SweepNear> sweepNear_; // by slot
    static constexpr float kNearItemSlack = 1.0f, kNearItemRise = 6.0f;
    /// The slot's item takes its reach from its box as it stands, and finds the items near it.
    void LinkNearItems(std::uint32_t slot, float margin);
    /// The slot leaves the items near it (and they leave it).
    void UnlinkNearItems(std::uint32_t slot);
    // The sweep's static colliders (on no body) never move between steps: they are kept in their
    // own list in order of their boxes' left sides, built again only when one of them is added,
    // removed, moved, reshaped or refiled (NoteStaticChange); each collider on a body that looks for partners keeps the
    // statics near its box (within kNearSlack, kNearRise up and down) until its box leaves that
    // reach, or a static that changed with the list's last build meets the reach. Only the colliders
    // on bodies are swept each step. The reach is tall for the items' reason (see SweepNear).
    static constexpr float kNearSlack = 0.5f, kNearRise = 4.0f;
    struct StaticMark {
        int id = 0;              // 0: the slot is not in the static list
        std::uint32_t place = 0; // its place there
    };
    // Whether a collider on a body pairs with a static is settled by what the static list holds of
    // the static, the pair rules and the body side's item (its flags, layer and body): so the near
    // statics are those it pairs with, each with the pair it makes once the boxes meet.
    struct NearStatic {
        Vector3 min, reach; // the static's box: its min corner, and its max corner grown by the margin
        FoundPair pair;
        // The last sweep that found the pair (0: none since the list was made), with kFoundListed
        // when it only counted it.
        std::uint64_t found = 0;
    };
    struct NearStatics {
        // The collider they were found for, 0 once its item is read with another id, body, layer
        // or flags, or a sweep takes nothing over (another margin or other pair rules): what
        // decides its pairs with statics, but for its box, stands while it holds.
        int id = 0;
        std::uint64_t version = 0;    // of the static list they were last found or checked in
        SpatialGrid::Box reach;       // its box grown by kNearSlack and kNearRise
        std::vector<NearStatic> statics; // of those whose boxes meet the reach, in the list's order
        // The last sweep that met the item with them, while every sweep since took its pairs with
        // them over (0: the item looked for no partner since, or none met it).
        std::uint64_t met = 0;
    };
    void BuildStaticSweep();
    /// Finds again the statics near the sweep item's box, once it has left their reach or what
    /// decides its pairs changed (seldom: out of the sweep's line).
    [[gnu::noinline]] void FindNearStatics(NearStatics& near, const SweepItem& s, float margin);
    /// Whether the near statics hold in the static list as it stands (brought up to its version if so).
    bool NearStaticsStand(NearStatics& near, float margin) const;
    /// The slot's box, shape, grid or body is written, or it is freed (Place, FreeCollider): the
    /// static list is built again if it is or was a static.
    void NoteStaticChange(std::uint32_t slot) {
        if (colliders_[slot].body < 0 || staticMarks_[slot].id != 0) {
            if (staticNotes_.size() < kStaticNotesKept)
                staticNotes_.push_back(slot);
            else
                staticsChanged_ = true;
        }
    }
    /// Whether a slot noted since the last build is a static now or was one in the list: a collider
    /// new on a body is measured as a static before its body is found, and changes nothing there.
    bool StaticNotesMatter() const;
    bool staticsChanged_ = true; // the list is built again whatever the notes say
    static constexpr std::size_t kStaticNotesKept = 64;
    std::vector<std::uint32_t> staticNotes_; // slots NoteStaticChange noted since the last build
    detail::BulkVector<StaticMark> staticMarks_;  // by slot: which slots the static list holds
    std::vector<SweepItem> staticSweep_;   // by left side
    // The statics' list in blocks of kStaticBlock places: the rightmost right side in each, so that
    // FindNearStatics passes over a block of statics far to the left at once.
    static constexpr std::uint32_t kStaticBlock = 8;
    std::vector<float> staticBlockRight_;
    std::vector<SweepItem> previousStatics_; // the list before its last build
    // The boxes, before and after, of the statics that came, went or changed with the last build.
    std::vector<SpatialGrid::Box> staticChanges_;
    std::uint64_t staticVersion_ = 0;
    detail::BulkVector<NearStatics> nearStatics_; // by slot
    std::uint64_t shapeStamps_ = 0;

    // ---- shape stamps and kept contacts ----
    // A body at rest, or pushed back to where it stood, comes back to shapes it had a moment ago.
    // So a stamp names a shape's content: a shape written equal, bit for bit, to one of its
    // collider's last few gets that one's stamp back (a new content gets a new stamp). A contact
    // is a function of the two shapes alone, so contacts are kept by the pair of stamps.
    // A body resting on a box comes back to a shape after up to seven others (the step's fall and
    // push, a few steps round), so the list holds eight.
    static constexpr int kRecentShapes = 8;
    // A push moves every point of a shape by one offset, so the same push of the same content
    // gives the same content, bit for bit: a body pushed round a cycle of places meets the same
    // pushes again, and the stamp they lead to is known without comparing shapes.
    static constexpr int kKeptPushes = 8;
    struct KeptPush {
        std::uint64_t from = 0, to = 0; // the stamps before and after (from 0: empty)
        Vector3 by;
        std::uint32_t place = 0; // where the recent shapes hold `to` (while they do)
    };
    // The keys and the place to look from share the first line, and the stamps the next: a look-up
    // that had to fetch the place before the keys would wait for two lines one after the other.
    struct alignas(64) RecentShapes {
        std::uint32_t key[kRecentShapes] = {}; // of each shape (see ShapeKey), compared first
        int next = 0; // the place the next new shape takes
        int nextPush = 0;
        alignas(64) std::uint64_t stamp[kRecentShapes] = {};
        WorldShape shape[kRecentShapes];
        KeptPush pushes[kKeptPushes];
        KeptPush pushed; // while the entry's pushedOnce holds: the push that made its shape (no `to` yet)
    };
    // Only contacts read stamps, so a shape gets its stamp when a contact first asks for it: a
    // collider that pairs with nothing (a walker among statics) never looks one up.
    /// The stamp of the slot's shape.
    std::uint64_t StampOf(std::uint32_t slot) {
        const std::uint64_t stamp = colliders_[slot].shapeStamp;
        return stamp != 0 ? stamp : Stamp(slot);
    }
    /// Gives the slot's shape its stamp: a recent one's when equal to it, else a new one.
    std::uint64_t Stamp(std::uint32_t slot);
    /// The slot's shape is about to be replaced by another: a stamped one is kept among its recent shapes.
    void ShapeChanging(ColliderEntry& e) {
        e.pushedOnce = false; // the push noted no longer made the shape
        if (e.shapeStamp == 0) return; // never asked for: nothing to keep
        if (e.recent < 0) KeepFirstShape(e);
        e.lostStamp = e.shapeStamp;
        e.shapeStamp = 0;
    }
    /// The entry's lost stamp if its shape is back, bit for bit, to the one that stamp names (its
    /// recent shapes hold that one while it is among them), else 0. `core` holds the words the
    /// shape's core was just written from, and is compared in their place.
    template <class Core>
    std::uint64_t StampIfBack(const ColliderEntry& e, const Core& core) const;
    /// Starts the entry's list of recent shapes with its stamped one.
    void KeepFirstShape(ColliderEntry& e);
    /// The entry's shape, stamped `from`, has just been moved by `by`: its stamp if a kept push
    /// tells it, else 0 (and the push is noted, to be kept with the stamp Stamp gives).
    std::uint64_t PushedStamp(ColliderEntry& e, std::uint64_t from, const Vector3& by);
    struct KeptContact {
        std::uint64_t stampA = 0, stampB = 0; // 0: empty
        ShapeContact contact;
    };
    /// The place of the contact of two stamps in keptContacts_, before the mask.
    static std::uint64_t KeptHash(std::uint64_t stampA, std::uint64_t stampB) {
        std::uint64_t h = stampA * 0x9E3779B97F4A7C15ull ^ stampB * 0xC2B2AE3D27D4EB4Full;
        return h ^ h >> 29;
    }
    /// Whether the pair's own contact stands, once its shapes are stamped; if not, starts the load of
    /// the kept contact that ContactAfresh will look up.
    bool StandsElseFetch(const CandidatePair& p);
    /// StandsElseFetch of every pair, in order.
    void FetchKeptContacts();
    /// Makes keptContacts_ roomy enough for the step's pairs.
    void SizeKeptContacts();
    std::vector<RecentShapes> recentShapes_; // lists of the colliders whose shapes changed
    std::vector<int> freeRecentShapes_;
    std::vector<KeptContact> keptContacts_; // direct-mapped by the pair of stamps (size: a power of 2), see ContactAfresh
    std::size_t keptMask_ = 0;              // its size less one, as SizeKeptContacts left it
    std::uint64_t keptStampsBefore_ = 0;    // shapeStamps_ as keptContacts_ was last written: no entry holds a later stamp

    // ---- the pushes of a step ----
    // Only pushes and lifts move shapes between the passes of a step, and only those of dynamic
    // bodies. A pair that stood apart when a pass read it stands so until one of its dynamic bodies
    // moves (and one that was pushed has moved), so a later pass reads only the pairs whose bodies
    // moved since a pass last read them. The pushed pairs are cut into at most 64 groups of
    // consecutive ones (a group is a single pair while there are no more than 64); a move marks
    // its body's groups due, and a pass reads each due group whole, in order.
    struct PushedPair {
        std::uint32_t pair = 0;             // place in pairs_
        int dynamicA = -1, dynamicB = -1;   // slots of its dynamic bodies, -1 for a side without one
        int bodyA = -1, bodyB = -1;         // slots of its sides' bodies, -1 for a static side
    };
    /// The solid pairs with a dynamic body: the only ones pushed.
    void FindPushedPairs();
    std::vector<PushedPair> pushedPairs_;
    static constexpr std::size_t kPushGroups = 64; // the bits of a group mask
    std::uint32_t pushGroupSize_ = 1; // pushed pairs to a group, as FindPushedPairs last cut them
    std::uint64_t pushGroupsDue_ = 0; // groups with a body moved since the pass read them, as bits
    // Slots of the bodies whose liftDue MoveBody set since the last lift (the step's first lift
    // finds every body due and looks at them all), and the list that lift goes over.
    std::vector<std::uint32_t> liftDue_, liftNow_;

    ContactList contacts_;
    ContactList contactsNext_; // the next step's, built beside them
    std::vector<PendingEvent> events_;
    std::vector<QuietStay> quietNotes_;
    QuietStays* openQuiet_ = nullptr; // the notes of the step being dispatched, while not settled
    ContactPlan contactPlan_;
    detail::BulkVector<ListenCache> listens_; // by collider slot
    const std::uint64_t* structureStamp_ = nullptr; // the world's, from the first Step on (it lives as long as the process)
    std::uint64_t bodiesLookedAt_ = 0; // the structure stamp at which Step last looked for marked bodies

    std::unordered_set<std::uint64_t> ignoredPairs_; // PairKey of collider instance ids
    // Bit n set once collider id n has been given an ignore rule (kept until Reset): a pair with a
    // side never given one is not looked up in ignoredPairs_, so most pairs found skip the hash.
    std::vector<std::uint64_t> ignoring_;
    /// Whether the pair of collider ids has an ignore rule (kept apart from the few callers'
    /// loops: most pairs never get this far).
    bool Ignored(int idA, int idB) const;
    bool MayIgnore(int id) const {
        const auto u = static_cast<std::uint32_t>(id);
        return u / 64 < ignoring_.size() && (ignoring_[u / 64] >> (u % 64) & 1u) != 0;
    }
    std::uint32_t layerIgnore_[32] = {};

    std::vector<RaycastHit> hitScratch_;

    static inline bool destroyed_ = false;

    // By place in pairs_ as last built (see pairPlaces_): each pair's ids, as its key, and its
    // slots, four to a line where the pairs take one each, so that FoundPairsListed matches the
    // pairs found against the list reading a few lines. The list is only ever the one last built
    // or empty, so these hold its pairs while it is not.
    std::vector<FoundPair> placedPairs_;
    std::vector<FoundPair> foundScratch_; // the found pairs' sort merges into it

    // ---- the change log of kept lines ----
    // A kept line is asked again about the colliders changed since, alone: the locked fighters on
    // the walls' layer fall and are lifted back every step, and only the one a line starts in meets
    // it. The log lists the slots whose box (so shape: every new shape is placed before a query
    // comes), layer, trigger flag or liveness changed, on the layers a kept line was cast on (other
    // colliders list nothing); a slot is listed once after each end a line took (later lines read
    // it from there on).
    /// The slot changes, or has just changed, what a query of the layer it is on, or `layer`, could see.
    void NoteQueried(ColliderEntry& e, int layer) {
        if (((watchedLayers_ >> (e.layer & 31) | watchedLayers_ >> (layer & 31)) & 1u) == 0 || e.logged) return;
        LogChange(e);
    }
    [[gnu::noinline]] void LogChange(ColliderEntry& e);
    /// The log's end, taken by a line: it reads the slots listed from there on.
    std::uint64_t TakeLogEnd() {
        UnmarkLogged();
        return logTaken_ = logBase_ + changeLog_.size();
    }
    /// The slots listed since the latest end taken are listed again by their next change.
    void UnmarkLogged() {
        for (std::size_t i = logTaken_ - logBase_, end = changeLog_.size(); i < end; ++i)
            colliders_[changeLog_[i]].logged = false;
    }
    /// Every kept line is cast afresh (a setting they all read changed, or the world was reset).
    void DropChangeLog() {
        UnmarkLogged();
        logBase_ += changeLog_.size() + 1; // no line holds an end past the old one
        changeLog_.clear();
        logTaken_ = logBase_;
    }
    /// Whether a cast of the line would count the slot's collider, as it stands, a hit.
    bool LineHitsSlot(const KeptLine& line, std::uint32_t slot) const;
    std::vector<std::uint32_t> changeLog_; // slots
    std::uint64_t logBase_ = 1;  // the place of changeLog_[0] (places before it are dropped)
    std::uint64_t logTaken_ = 1; // the latest end a line took
    std::uint32_t watchedLayers_ = 0; // the layers kept lines were cast on, as bits
    static constexpr std::size_t kChangeLogKept = 4096;
};

} // namespace engine
