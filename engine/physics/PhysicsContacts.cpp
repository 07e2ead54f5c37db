// Contact tracking between steps and the enter/stay/exit callbacks.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/SameBits.h"
#include "engine/object/Access.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

Collider* ColliderOf(const detail::ObjectHandle& h) {
    return static_cast<Collider*>(h.Get());
}

uint32_t CallbackBit(bool trigger, int kind) {
    static constexpr uint32_t kTrigger[] = {detail::kOnTriggerEnter, detail::kOnTriggerStay,
                                            detail::kOnTriggerExit};
    static constexpr uint32_t kCollision[] = {detail::kOnCollisionEnter, detail::kOnCollisionStay,
                                              detail::kOnCollisionExit};
    return trigger ? kTrigger[kind] : kCollision[kind];
}

void Call(Component& c, bool trigger, int kind, Collider& other, const Collision* collision) {
    if (trigger) {
        if (kind == 0) ComponentAccess::OnTriggerEnter(c, other);
        if (kind == 1) ComponentAccess::OnTriggerStay(c, other);
        if (kind == 2) ComponentAccess::OnTriggerExit(c, other);
        return;
    }
    if (kind == 0) ComponentAccess::OnCollisionEnter(c, *collision);
    if (kind == 1) ComponentAccess::OnCollisionStay(c, *collision);
    if (kind == 2) ComponentAccess::OnCollisionExit(c, *collision);
}

// The places of an object's components that take contact callbacks, as its side's listener cache
// found them at a structure stamp: while that stands, no component outside them takes one.
struct ListenedSpan {
    size_t from = 0, to = 0;
    const std::uint64_t* stamp = nullptr; // the world's
    std::uint64_t at = 0;
    bool Stands() const { return *stamp == at; }
};

// Every component overriding the callback, on an object that is alive and active.
// A component's own enabled flag does not matter, so a disabled script can still
// react (and, for instance, enable itself). Whether any component was called.
// With a span, the components outside it are passed over while it stands.
// The components of the object from place i on (past `last` only once the span no longer stands).
bool SendFrom(GameObject* go, size_t i, size_t last, const ListenedSpan* span, bool trigger, int kind,
              Collider& other, const Collision* collision) {
    const uint32_t bit = CallbackBit(trigger, kind);
    bool called = false;
    for (; i < go->componentCount(); ++i) {
        if (i > last) {
            if (span->Stands()) break;
            last = SIZE_MAX; // a callback changed the object's world: every later component is looked at
        }
        Component* c = go->GetComponentAt(i);
        if (c == nullptr || !c->IsAlive() || (ComponentAccess::Mask(*c) & bit) == 0) continue;
        called = true;
        Call(*c, trigger, kind, other, collision);
        if (!go->IsAlive() || !go->activeInHierarchy()) return true;
    }
    return called;
}

bool SendTo(GameObject* go, bool trigger, int kind, Collider& other, const Collision* collision,
            const ListenedSpan* span = nullptr) {
    if (go == nullptr || !go->IsAlive() || !go->activeInHierarchy()) return false;
    uint32_t bit = CallbackBit(trigger, kind);
    if ((GameObjectAccess::Hooks(*go) & bit) == 0) return false;
    if (span != nullptr && span->Stands()) return SendFrom(go, span->from, span->to, span, trigger, kind, other, collision);
    return SendFrom(go, 0, SIZE_MAX, span, trigger, kind, other, collision);
}

// As a side's cache found its components that take callbacks: the places of the first and the last,
// and the one taking trigger stays when it is the only one.
struct Listening {
    std::uint32_t from = 1, to = 0;
    std::uint32_t stays = 0; // components taking trigger stays
    Component* stayTaker = nullptr;
    std::uint32_t stayPlace = 0;
};

// The places of the side's cache as the spans of a delivery at the current structure stamp.
template <class Cache>
void SpansOf(const Cache& l, const std::uint64_t* stamp, ListenedSpan (&spans)[2]) {
    spans[0] = {l.ownFrom, l.ownTo, stamp, *stamp};
    spans[1] = {l.bodyFrom, l.bodyTo, stamp, *stamp};
}

// The contact callback bits that some component of the object takes (Listens for every bit), and
// the places of the first and the last such component (`from` past `to` for none), with those of
// them that take trigger stays.
uint32_t ListenerBits(GameObject* go, Listening& found) {
    constexpr uint32_t kContactBits = detail::kOnTriggerEnter | detail::kOnTriggerStay | detail::kOnTriggerExit |
                                      detail::kOnCollisionEnter | detail::kOnCollisionStay |
                                      detail::kOnCollisionExit;
    found = {};
    if (go == nullptr || !go->IsAlive() || !go->activeInHierarchy()) return 0;
    if ((GameObjectAccess::Hooks(*go) & kContactBits) == 0) return 0;
    uint32_t bits = 0;
    for (size_t i = 0; i < go->componentCount(); ++i) {
        Component* c = go->GetComponentAt(i);
        if (c == nullptr) continue;
        const uint32_t mask = ComponentAccess::Mask(*c);
        bits |= mask;
        if ((mask & kContactBits) == 0) continue;
        if (found.from > found.to) found.from = static_cast<std::uint32_t>(i);
        found.to = static_cast<std::uint32_t>(i);
        if ((mask & detail::kOnTriggerStay) == 0) continue;
        ++found.stays;
        found.stayTaker = c;
        found.stayPlace = static_cast<std::uint32_t>(i);
    }
    return bits & kContactBits;
}

// A side's cache worked out afresh from its objects (out of line: most asks find it standing).
template <class Cache>
[[gnu::noinline]] uint32_t FindListeners(Cache& l, std::uint64_t stamp, GameObject* own, GameObject* bodyObject,
                                         const detail::ObjectHandle& collider, const detail::ObjectHandle& body) {
    Listening found[2];
    const uint32_t bits = ListenerBits(own, found[0]) | ListenerBits(bodyObject, found[1]);
    l = Cache{collider, body, stamp, bits};
    l.ownFrom = found[0].from;
    l.ownTo = found[0].to;
    l.bodyFrom = found[1].from;
    l.bodyTo = found[1].to;
    l.bodyObject = bodyObject;
    if (found[0].stays + found[1].stays == 1) {
        l.stayOnBody = found[1].stays == 1;
        l.stayTaker = found[l.stayOnBody ? 1 : 0].stayTaker;
        l.stayPlace = found[l.stayOnBody ? 1 : 0].stayPlace;
    }
    return bits;
}

bool Listens(GameObject* go, uint32_t bit) {
    if (go == nullptr || !go->IsAlive() || !go->activeInHierarchy()) return false;
    // The object's hooks hold the callback bits of every component it ever had.
    if ((GameObjectAccess::Hooks(*go) & bit) == 0) return false;
    for (size_t i = 0; i < go->componentCount(); ++i) {
        Component* c = go->GetComponentAt(i);
        if (c != nullptr && (ComponentAccess::Mask(*c) & bit) != 0) return true;
    }
    return false;
}

bool SameHandle(const detail::ObjectHandle& x, const detail::ObjectHandle& y) {
    return x.slot == y.slot && x.generation == y.generation;
}

Rigidbody* BodyOf(const Collider& c, const detail::ObjectHandle& known, bool isKnown) {
    return isKnown ? static_cast<Rigidbody*>(known.Get()) : c.attachedRigidbody();
}

// One side of a pair: the collider's object, then its body's object when that is another one.
// `self` and `other` are the colliders the handles name as the call begins; the handles are read
// again after each call, since a callback may destroy either collider.
// Bodies come from the step's records when known (enter, stay), else are looked up. A trigger's
// callbacks read neither the contact nor the velocity. Whether any component was called (none:
// nothing can have changed).
bool DeliverSide(Collider* self, Collider* other, const detail::ObjectHandle& selfHandle,
                 const detail::ObjectHandle& otherHandle, const detail::ObjectHandle& selfBody,
                 const detail::ObjectHandle& otherBody, bool bodiesKnown, bool trigger, int kind,
                 const ContactPoint* contact, const Vector3& relativeVelocity,
                 const ListenedSpan* ownSpan = nullptr, const ListenedSpan* bodySpan = nullptr) {
    if (self == nullptr || other == nullptr) return false;
    GameObject* own = self->gameObject();
    Rigidbody* body = BodyOf(*self, selfBody, bodiesKnown);
    GameObject* bodyObject = body != nullptr && body->gameObject() != own ? body->gameObject() : nullptr;
    // A trigger's callbacks take no collision, and SendTo finds who takes them itself; a collision is
    // put together only for a side on which someone asks for it.
    std::optional<Collision> collision;
    if (!trigger) {
        uint32_t bit = CallbackBit(trigger, kind);
        if (!Listens(own, bit) && !Listens(bodyObject, bit)) return false; // the common case: nobody asks
        collision.emplace();
        collision->collider = other;
        collision->rigidbody = BodyOf(*other, otherBody, bodiesKnown);
        collision->relativeVelocity = relativeVelocity;
        if (contact != nullptr) collision->contacts.push_back(*contact);
    }
    const Collision* told = collision ? &*collision : nullptr;
    bool called = SendTo(own, trigger, kind, *other, told, ownSpan);
    if (bodyObject == nullptr) return called;
    other = ColliderOf(otherHandle);
    if (ColliderOf(selfHandle) == nullptr || other == nullptr) return called;
    return SendTo(bodyObject, trigger, kind, *other, told, bodySpan) || called;
}

// Appends a copy of the note, field by field: it was just put together from the registers, and a
// copy as a whole would read it back with wide loads that wait for its narrow stores.
template <class Note>
void PushNote(std::vector<Note>& notes, const Note& note) {
    Note& n = notes.emplace_back();
    n.key = note.key;
    n.pair = note.pair;
    n.place = note.place;
    n.trigger = note.trigger;
}

ContactPoint Mirrored(const ContactPoint& c) {
    ContactPoint m = c;
    m.normal = -c.normal;
    std::swap(m.thisCollider, m.otherCollider);
    return m;
}

} // namespace

PhysicsWorld::PendingEvent PhysicsWorld::ExitOf(std::uint64_t key, const ContactState& state) {
    PendingEvent e{};
    e.key = key;
    e.kind = EventKind::Exit;
    e.trigger = state.trigger;
    e.entered = state.entered;
    e.a = state.a;
    e.b = state.b;
    return e;
}

void PhysicsWorld::FillEvent(PendingEvent& e, const CandidatePair& p, std::uint64_t key, bool trigger,
                             std::uint32_t place) {
    const ColliderEntry& a = colliders_[p.a];
    const ColliderEntry& b = colliders_[p.b];
    e.key = key;
    e.trigger = trigger;
    e.a = detail::HandleOf(a.collider);
    e.b = detail::HandleOf(b.collider);
    if (a.body >= 0) e.bodyA = detail::HandleOf(bodies_[static_cast<size_t>(a.body)].body);
    if (b.body >= 0) e.bodyB = detail::HandleOf(bodies_[static_cast<size_t>(b.body)].body);
    FillMotion(e, p);
    e.slotA = p.a;
    e.slotB = p.b;
    e.place = place;
}

void PhysicsWorld::FillMotion(PendingEvent& e, const CandidatePair& p) {
    // A trigger's callbacks read neither the contact nor the velocity (Dispatch hands them neither),
    // so its event carries none.
    if (e.trigger) return;
    const ColliderEntry& a = colliders_[p.a];
    const ColliderEntry& b = colliders_[p.b];
    const ShapeContact& c = p.contact;
    e.contact = {c.point, c.normal, c.separation, a.collider, b.collider};
    Vector3 va = a.body >= 0 ? bodies_[static_cast<size_t>(a.body)].stepVelocity : Vector3::zero();
    Vector3 vb = b.body >= 0 ? bodies_[static_cast<size_t>(b.body)].stepVelocity : Vector3::zero();
    e.relativeVelocity = va - vb;
}

inline std::uint32_t PhysicsWorld::ListenersOfSlot(std::uint32_t slot) {
    // As Dispatch asks, with the handles FillEvent would give the event.
    const ColliderEntry& e = colliders_[slot];
    const Rigidbody* body = e.body >= 0 ? bodies_[static_cast<size_t>(e.body)].body : nullptr;
    const ListenCache& l = listens_[slot];
    if (l.stamp == *structureStamp_ && l.colliderAt == e.collider && l.bodyAt == body) return l.bits;
    return RelistenSlot(slot, body);
}

std::uint32_t PhysicsWorld::RelistenSlot(std::uint32_t slot, const Rigidbody* body) {
    const ColliderEntry& e = colliders_[slot];
    ListenCache& l = listens_[slot];
    // As ListenersOf with the handles FillEvent would give: a registered collider and body are the
    // objects their handles name.
    const std::uint32_t bits =
        RefreshListeners(l, *structureStamp_, e.collider, body, detail::HandleOf(e.collider), detail::HandleOf(body));
    l.colliderAt = e.collider;
    l.bodyAt = body;
    return bits;
}

// Asked for nearly every pair of every step, so kept to the two cache reads above; the
// lookups behind them are out of line. Both sides are asked, so that after a walk each side's cache
// holds the answer the walk told its pairs by (see ListSidesAsWalked).
inline bool PhysicsWorld::QuietStayOf(const CandidatePair& p, bool trigger) {
    const std::uint32_t bit = CallbackBit(trigger, static_cast<int>(EventKind::Stay));
    const std::uint32_t a = ListenersOfSlot(p.a), b = ListenersOfSlot(p.b);
    return ((a | b) & bit) == 0;
}

inline void PhysicsWorld::PlanStay(const QuietStay& note, bool quiet, std::uint8_t& fate) {
    ContactPlan& plan = contactPlan_;
    if (quiet) {
        PushNote(plan.notes, note);
        fate |= kQuietStay;
    } else {
        HeardStay& heard = plan.heard.emplace_back();
        heard.pair = note.pair;
        heard.place = note.place;
        heard.quietBefore = static_cast<std::uint32_t>(plan.notes.size());
        fate |= kHeardStay;
    }
}

inline bool PhysicsWorld::StandsElseFetch(const CandidatePair& p) {
    // As ContactOf, then ContactAfresh, tell that the pair's own contact stands.
    const ColliderEntry* const entries = colliders_.data();
    if (p.stampA != 0 && p.stampA == entries[p.a].shapeStamp && p.stampB == entries[p.b].shapeStamp) return true;
    const std::uint64_t stampA = StampOf(p.a), stampB = StampOf(p.b);
    if (p.stampA == stampA && p.stampB == stampB) return true;
    // The table is far larger than a core's nearest caches and its places are scattered, so each
    // look-up would wait for memory on its own; started ahead of the reads, the waits overlap. An
    // entry may straddle two cache lines.
    const KeptContact* const at = keptContacts_.data() + (KeptHash(stampA, stampB) & keptMask_);
    __builtin_prefetch(at);
    __builtin_prefetch(reinterpret_cast<const char*>(at + 1) - 1);
    return false;
}

void PhysicsWorld::FetchKeptContacts() {
    // Each pair is read in this order by the walk, so its shapes are stamped here in the order the
    // reads would stamp them.
    for (const CandidatePair& p : pairs_)
        StandsElseFetch(p);
}

void PhysicsWorld::UpdateContacts() {
    events_.clear();
    quietNotes_.clear();
    if (listens_.size() < colliders_.size()) listens_.resize(colliders_.size());
    // Last step's contacts and this step's pairs are both in key order: one walk meets them,
    // and the contacts that go on are written to the next list in the same order.
    // Neither list changes during the walk: the callbacks wait for its end.
    // Most steps every contact goes on and none begins: while that holds the list stays where it
    // is, and the next one is written beside it only from the first pair that begins or ends.
    std::size_t at = 0;
    const std::size_t known = contacts_.size();
    const auto* const was = contacts_.data();
    bool inPlace = true; // contacts_[0, at) go on, as the next list's start
    auto diverge = [&] {
        if (!inPlace) return;
        inPlace = false;
        contactsNext_.assign(was, was + at);
    };
    auto emitExit = [&] {
        diverge();
        events_.push_back(ExitOf(was[at].first, was[at].second));
        events_.back().quietBefore = static_cast<std::uint32_t>(quietNotes_.size());
        ++at;
    };
    const auto pairCount = static_cast<std::uint32_t>(pairs_.size());
    const bool planned = FollowPlan();
    ContactPlan& plan = contactPlan_;
    // A followed plan lends its notes to the step, and holds again once the callbacks are done (below).
    plan.holds = false;
    if (!planned) {
        plan.fates.resize(pairCount);
        plan.tests.resize(pairCount);
        plan.offset = contactOffset_;
        plan.heard.clear();
        plan.heardEvents.clear();
        plan.notes.clear();
        plan.enters.clear();
        FetchKeptContacts();
    }
    for (std::uint32_t i = 0; i < pairCount && !planned; ++i) {
        CandidatePair& p = pairs_[i];
        const ColliderEntry& a = colliders_[p.a];
        const ColliderEntry& b = colliders_[p.b];
        bool trigger = a.trigger || b.trigger;
        const ShapeContact& c = ContactOf(p);
        std::uint8_t& fate = plan.fates[i];
        fate = trigger ? kTriggerPair : kApart;
        ContactPlan::PairTest& test = plan.tests[i];
        test.reach = trigger ? 0.0f : contactOffset_;
        test.apart = c.separation > test.reach;
        if (test.apart) continue;
        std::uint64_t key = PairKey(a.id, b.id);
        while (at < known && was[at].first < key)
            emitExit();
        bool goesOn = false;
        if (at < known && was[at].first == key) {
            if (was[at].second.trigger != trigger)
                emitExit();
            else
                goesOn = true;
        }

        if (goesOn) {
            const auto place = static_cast<std::uint32_t>(inPlace ? at : contactsNext_.size());
            const QuietStay note{key, i, place, trigger};
            // A pair whose enter went out stays; one whose enter could not go out yet enters.
            const bool quiet = was[at].second.entered && QuietStayOf(p, trigger);
            if (quiet) {
                PushNote(quietNotes_, note);
            } else {
                PendingEvent& e = events_.emplace_back();
                FillEvent(e, p, key, trigger, place);
                e.kind = EventKind::Stay;
                e.quietBefore = static_cast<std::uint32_t>(quietNotes_.size());
            }
            PlanStay(note, quiet, fate);
            if (!inPlace) contactsNext_.push_back(was[at]);
            ++at;
        } else {
            diverge();
            const auto place = static_cast<std::uint32_t>(contactsNext_.size());
            PendingEvent& e = events_.emplace_back();
            FillEvent(e, p, key, trigger, place);
            e.kind = EventKind::Enter;
            e.quietBefore = static_cast<std::uint32_t>(quietNotes_.size());
            contactsNext_.emplace_back(key, ContactState{e.a, e.b, trigger, false});
            // Once its enter has gone out, the next walk finds the pair entered, and makes it a stay.
            PlanStay({key, i, place, trigger}, QuietStayOf(p, trigger), fate);
            plan.enters.push_back(place);
        }
    }
    while (at < known && !planned)
        emitExit();
    if (!inPlace) contacts_.swap(contactsNext_);
    const std::uint64_t walk = ++plan.walks, drops = plan.drops;
    // The walk's plan is of the list it leaves: one that began contacts holds once their enters
    // have gone out (below).
    if (!planned) {
        plan.holds = plan.enters.empty();
        plan.stamp = *structureStamp_;
        plan.contacts = contacts_.size();
        plan.sidesListed = false;
    }

    // Callbacks may add, remove or move colliders and even step queries: work on a copy.
    std::vector<PendingEvent> events;
    events.swap(events_);
    QuietStays quiet;
    quiet.notes.swap(planned ? plan.notes : quietNotes_);
    quiet.stamp = *structureStamp_;
    if (!quiet.notes.empty()) openQuiet_ = &quiet;
    std::size_t note = 0;
    for (const PendingEvent& e : events) {
        // While the notes are open and the stamp stands, nobody can hear them: DispatchQuiet
        // would pass over each.
        if (openQuiet_ == &quiet && *structureStamp_ == quiet.stamp) note = e.quietBefore;
        for (; note < e.quietBefore; ++note)
            DispatchQuiet(quiet, note);
        Dispatch(e);
    }
    if (openQuiet_ == &quiet && *structureStamp_ == quiet.stamp) note = quiet.notes.size();
    for (; note < quiet.notes.size(); ++note)
        DispatchQuiet(quiet, note);
    if (openQuiet_ == &quiet) openQuiet_ = nullptr;
    // While no step ran from a callback and nothing dropped the plan, a followed one takes its notes
    // back, and a walk's that began contacts holds once every enter has gone out.
    const bool stands = plan.walks == walk && plan.drops == drops;
    if (planned && stands) {
        plan.notes.swap(quiet.notes);
        plan.holds = true;
    } else if (!planned && stands && !plan.enters.empty() && EntersWentOut()) {
        plan.holds = true;
    }
    // Keep the buffers for the next step: the roomier of each two (a followed plan's notes went back
    // to it, leaving quiet.notes the empty one it lent them for).
    events.clear();
    if (events_.empty() && events_.capacity() < events.capacity()) events_.swap(events);
    quiet.notes.clear();
    if (quietNotes_.empty() && quietNotes_.capacity() < quiet.notes.capacity()) quietNotes_.swap(quiet.notes);
}

bool PhysicsWorld::EntersWentOut() const {
    const ContactPlan& plan = contactPlan_;
    // Contacts leave the list only outside walks, so one as long as the walk left it is that list.
    if (contacts_.size() != plan.contacts) return false;
    return std::all_of(plan.enters.begin(), plan.enters.end(),
                       [this](std::uint32_t place) { return contacts_[place].second.entered; });
}

// Flattened as the pushes are: most steps follow the plan, and each pair it reads whose shape
// changed looks its contact up afresh, a short look-up next to its call.
__attribute__((flatten)) bool PhysicsWorld::FollowPlan() {
    ContactPlan& plan = contactPlan_;
    // The pairs are the walk's; the contacts stand with their enters (a contact that ends outside a
    // walk, or a stay that goes out as an enter, drops the plan).
    if (!plan.holds || !pairsKept_ || plan.fates.size() != pairs_.size() || plan.contacts != contacts_.size())
        return false;
    // Once the structure stamp has moved on, who listens is asked again, once every pair touches as
    // planned: of each side of the touching pairs while its cache tells it, else of each touching
    // pair as the walk asks it.
    const std::size_t pairCount = pairs_.size();
    // Working out a contact resizes neither list.
    CandidatePair* const pairs = pairs_.data();
    const std::uint8_t* const fates = plan.fates.data();
    // A collider that joined or left the sweep, or changed its flags, leaves the pairs as they were
    // but may have changed a side's trigger flag, which the walk tells a pair's kind by (a side's
    // body changes only along with the structure stamp, which has its listeners asked again).
    if (!pairsStand_) {
        for (std::size_t i = 0; i < pairCount; ++i) {
            const bool trigger = colliders_[pairs[i].a].trigger || colliders_[pairs[i].b].trigger;
            if (trigger != ((fates[i] & kTriggerPair) != 0)) return false;
        }
    }
    // Each pair is told apart as the walk told it, by the offset it used.
    if (!SameBits(plan.offset, contactOffset_)) return false;
    const ContactPlan::PairTest* const tests = plan.tests.data();
    // The pairs whose contacts no longer stand are read after the others, once their shapes are
    // stamped and the kept contacts they look up are on their way (StandsElseFetch). They are read
    // in order, and none past a pair that touches otherwise than planned, as one walk in order
    // would read them: a read changes no other pair, and stamps nothing (they are all stamped).
    std::vector<std::uint32_t>& afresh = plan.afresh;
    afresh.clear();
    std::size_t i = 0;
    for (; i < pairCount; ++i) {
        if (!StandsElseFetch(pairs[i])) {
            afresh.push_back(static_cast<std::uint32_t>(i));
            continue;
        }
        if ((pairs[i].contact.separation > tests[i].reach) != tests[i].apart) break;
    }
    for (const std::uint32_t k : afresh) {
        if ((ContactAfresh(pairs[k]).separation > tests[k].reach) != tests[k].apart) return false;
    }
    if (i < pairCount) return false;
    if (plan.stamp != *structureStamp_) {
        // Most moves of the stamp leave every side as it was; else each touching pair is asked. The
        // first ask after the walk lists the sides, with the answers the walk told their pairs by
        // while every side's cache still holds one.
        const bool noted = plan.sidesListed || ListSidesAsWalked();
        if (!noted || !PlannedSidesStand()) {
            // The list holds the touching pairs alone, in order.
            std::size_t place = 0;
            for (std::size_t i = 0; i < pairCount; ++i) {
                const std::uint8_t fate = plan.fates[i] & kFateMask;
                if (fate == kApart) continue;
                const bool quiet = contacts_[place++].second.entered &&
                                   QuietStayOf(pairs_[i], (plan.fates[i] & kTriggerPair) != 0);
                if (quiet != (fate == kQuietStay)) return false;
            }
            NotePlanSides();
        }
        plan.stamp = *structureStamp_;
    }
    // Every touching pair goes on in its place in the list, which holds them alone.
    const bool filled = plan.heardAt == *structureStamp_ && plan.heardEvents.size() == plan.heard.size();
    if (!filled) {
        plan.heardEvents.clear();
        plan.heardAt = *structureStamp_;
    }
    for (std::size_t k = 0; k < plan.heard.size(); ++k) {
        const HeardStay& h = plan.heard[k];
        const CandidatePair& p = pairs_[h.pair];
        if (filled) {
            FillMotion(events_.emplace_back(plan.heardEvents[k]), p);
            continue;
        }
        // The step's event and the plan's copy are each written field by field: a copy of the event
        // just stored would read it back with wide loads that wait for its narrow stores.
        const std::uint64_t key = PairKey(colliders_[p.a].id, colliders_[p.b].id);
        const bool trigger = (plan.fates[h.pair] & kTriggerPair) != 0;
        const auto fill = [&](PendingEvent& e) {
            FillEvent(e, p, key, trigger, h.place);
            e.kind = EventKind::Stay;
            e.quietBefore = h.quietBefore;
        };
        fill(events_.emplace_back());
        fill(plan.heardEvents.emplace_back());
    }
    return true;
}

constexpr std::uint32_t kStayBits = detail::kOnTriggerStay | detail::kOnCollisionStay;

void PhysicsWorld::NotePlanSides() {
    if (!contactPlan_.sidesListed) ListPlanSides();
    NoteSideBits();
}

bool PhysicsWorld::ListSidesAsWalked() {
    ListPlanSides();
    // The walk asked both sides of each touching pair at the plan's stamp (QuietStayOf); a cache
    // still at that stamp holds what it answered.
    ContactPlan& plan = contactPlan_;
    plan.sideBits.resize(plan.sides.size());
    for (std::size_t k = 0; k < plan.sides.size(); ++k) {
        const ListenCache& l = listens_[plan.sides[k]];
        if (l.stamp != plan.stamp) return false;
        plan.sideBits[k] = l.bits & kStayBits;
    }
    return true;
}

void PhysicsWorld::ListPlanSides() {
    ContactPlan& plan = contactPlan_;
    plan.sidesListed = true;
    plan.sides.clear();
    const std::uint64_t listing = ++plan.listings;
    auto take = [&](std::uint32_t slot) {
        std::uint64_t& in = listens_[slot].sideIn;
        if (in == listing) return;
        in = listing;
        plan.sides.push_back(slot);
    };
    for (std::size_t i = 0; i < plan.fates.size(); ++i) {
        if ((plan.fates[i] & kFateMask) == kApart) continue;
        take(pairs_[i].a);
        take(pairs_[i].b);
    }
}

void PhysicsWorld::NoteSideBits() {
    ContactPlan& plan = contactPlan_;
    plan.sideBits.resize(plan.sides.size());
    for (std::size_t k = 0; k < plan.sides.size(); ++k)
        plan.sideBits[k] = ListenersOfSlot(plan.sides[k]) & kStayBits;
}

bool PhysicsWorld::PlannedSidesStand() {
    // The plan's fates were told from its sides' stay bits as noted at its stamp, and (while it
    // holds) from entered flags that have not changed since. So while each side's bits stand, each
    // touching pair makes the stay it did. Most sides stand as RefreshListeners finds one without a
    // look at the components: the same collider and body, and neither object stamped since its
    // cache; one whose objects changed is asked again, as ListenersOfSlot would ask it.
    ContactPlan& plan = contactPlan_;
    const std::uint64_t stamp = *structureStamp_;
    for (std::size_t k = 0; k < plan.sides.size(); ++k) {
        const std::uint32_t slot = plan.sides[k];
        const ColliderEntry& e = colliders_[slot];
        if (e.collider == nullptr) return false;
        const Rigidbody* body = e.body >= 0 ? bodies_[static_cast<size_t>(e.body)].body : nullptr;
        ListenCache& l = listens_[slot];
        const GameObject* own = e.collider->gameObject();
        const GameObject* bodyObject = body != nullptr && body->gameObject() != own ? body->gameObject() : nullptr;
        if (!CacheStands(l, own, bodyObject, detail::HandleOf(e.collider), detail::HandleOf(body))) {
            if ((RelistenSlot(slot, body) & kStayBits) != plan.sideBits[k]) return false;
            continue;
        }
        if ((l.bits & kStayBits) != plan.sideBits[k]) return false;
        // As RelistenSlot leaves the cache.
        l.stamp = stamp;
        l.colliderAt = e.collider;
        l.bodyAt = body;
    }
    return true;
}

void PhysicsWorld::DispatchQuiet(QuietStays& quiet, std::size_t n) {
    if (openQuiet_ != &quiet) {
        Dispatch(quiet.settled[n]);
        return;
    }
    // Nobody listens while the stamp stands; once it moves on, the note still reads what the step left.
    if (*structureStamp_ == quiet.stamp) return;
    const QuietStay& q = quiet.notes[n];
    PendingEvent e;
    FillEvent(e, pairs_[q.pair], q.key, q.trigger, q.place);
    e.kind = EventKind::Stay;
    Dispatch(e);
}

void PhysicsWorld::SettleQuietStays(QuietStays& quiet) {
    openQuiet_ = nullptr;
    quiet.settled.resize(quiet.notes.size());
    for (std::size_t n = 0; n < quiet.notes.size(); ++n) {
        const QuietStay& q = quiet.notes[n];
        FillEvent(quiet.settled[n], pairs_[q.pair], q.key, q.trigger, q.place);
        quiet.settled[n].kind = EventKind::Stay;
    }
}

PhysicsWorld::ContactState* PhysicsWorld::FindContact(std::uint64_t key, std::uint32_t place) {
    if (place < contacts_.size() && contacts_[place].first == key) return &contacts_[place].second;
    auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key,
                               [](const auto& kv, std::uint64_t k) { return kv.first < k; });
    return it != contacts_.end() && it->first == key ? &it->second : nullptr;
}

inline std::uint32_t PhysicsWorld::ListenersOf(std::uint32_t slot, const detail::ObjectHandle& collider,
                                               const detail::ObjectHandle& body) {
    // Whether anyone listens changes only with the hierarchy, the components or what is active
    // or alive, all of which move the structure stamp on (RefreshListeners tells whether they
    // changed it here).
    const std::uint64_t stamp = *structureStamp_;
    ListenCache& l = listens_[slot];
    if (l.stamp == stamp && SameHandle(l.collider, collider) && SameHandle(l.body, body)) return l.bits;
    return RefreshListeners(l, stamp, ColliderOf(collider), static_cast<const Rigidbody*>(body.Get()), collider, body);
}

inline bool PhysicsWorld::CacheStands(const ListenCache& l, const GameObject* own, const GameObject* bodyObject,
                                      const detail::ObjectHandle& collider, const detail::ObjectHandle& body) {
    // Who listens on an object changes only with its components or with what is alive or active
    // there, and each such change stamps the object with the structure stamp it moves the world on
    // to: while neither object has been stamped since the cache was worked out, it stands.
    auto unstamped = [&l](const GameObject* go) {
        return go == nullptr || GameObjectAccess::SubtreeStamp(*go) <= l.stamp;
    };
    return l.stamp != 0 && SameHandle(l.collider, collider) && SameHandle(l.body, body) && unstamped(own) &&
           unstamped(bodyObject);
}

std::uint32_t PhysicsWorld::RefreshListeners(ListenCache& l, std::uint64_t stamp, const Collider* self,
                                             const Rigidbody* rigidbody, const detail::ObjectHandle& collider,
                                             const detail::ObjectHandle& body) {
    // As DeliverSide finds the two objects of a side.
    std::uint32_t bits = 0;
    if (self != nullptr) {
        GameObject* own = self->gameObject();
        GameObject* bodyObject =
            rigidbody != nullptr && rigidbody->gameObject() != own ? rigidbody->gameObject() : nullptr;
        if ((rigidbody != nullptr || body.slot == 0) && CacheStands(l, own, bodyObject, collider, body)) {
            l.stamp = stamp;
            return l.bits;
        }
        return FindListeners(l, stamp, own, bodyObject, collider, body);
    }
    l = ListenCache{collider, body, stamp, bits};
    return bits;
}

void PhysicsWorld::Dispatch(const PendingEvent& e) {
    Collider* a = ColliderOf(e.a);
    Collider* b = ColliderOf(e.b);
    if (a == nullptr || b == nullptr) return;
    int kind = static_cast<int>(e.kind);
    if (e.kind != EventKind::Exit) {
        // A callback earlier in this step may have ended the pair already.
        ContactState* state = FindContact(e.key, e.place);
        if (state == nullptr || !a->IsAlive() || !b->IsAlive()) return;
        // A pair whose enter could not go out yet (a side was being destroyed) enters now.
        if (!state->entered) {
            kind = static_cast<int>(EventKind::Enter);
            // The walk planned a stay of one not entered, and the next one would find it entered.
            if (e.kind != EventKind::Enter) DropPlan();
        }
        state->entered = true;
        // A side nobody on which listens is not delivered to: DeliverSide would call nobody.
        const std::uint32_t bit = CallbackBit(e.trigger, kind);
        const bool heardA = (ListenersOf(e.slotA, e.a, e.bodyA) & bit) != 0;
        if (bit == detail::kOnTriggerStay && DeliverStayHeardOnce(e, heardA, a, b)) return;
        // A side that called nobody changed nothing: the pair and both colliders stand as checked.
        // The side's cache has just been found to stand, and its spans with it.
        if (heardA) {
            ListenedSpan spans[2];
            SpansOf(listens_[e.slotA], structureStamp_, spans);
            if (DeliverSide(a, b, e.a, e.b, e.bodyA, e.bodyB, true, e.trigger, kind, &e.contact, e.relativeVelocity,
                            &spans[0], &spans[1]) &&
                !PairStandsAfterFirstSide(e, a, b))
                return;
        }
        DeliverSecondSide(e, a, b, kind, bit);
        return;
    }
    if (!e.entered) return; // nobody heard it begin
    DeliverSide(a, b, e.a, e.b, {}, {}, false, e.trigger, kind, nullptr, Vector3::zero());
    DeliverSide(ColliderOf(e.b), ColliderOf(e.a), e.b, e.a, {}, {}, false, e.trigger, kind, nullptr, Vector3::zero());
}

bool PhysicsWorld::PairStandsAfterFirstSide(const PendingEvent& e, Collider*& a, Collider*& b) {
    if (FindContact(e.key, e.place) == nullptr) return false;
    a = ColliderOf(e.a);
    b = ColliderOf(e.b);
    return a != nullptr && b != nullptr && a->IsAlive() && b->IsAlive();
}

void PhysicsWorld::DeliverSecondSide(const PendingEvent& e, Collider* a, Collider* b, int kind, std::uint32_t bit) {
    if ((ListenersOf(e.slotB, e.b, e.bodyB) & bit) == 0) return;
    ListenedSpan spans[2];
    SpansOf(listens_[e.slotB], structureStamp_, spans);
    if (e.trigger) {
        DeliverSide(b, a, e.b, e.a, e.bodyB, e.bodyA, true, true, kind, nullptr, Vector3::zero(), &spans[0], &spans[1]);
        return;
    }
    const ContactPoint mirrored = Mirrored(e.contact);
    DeliverSide(b, a, e.b, e.a, e.bodyB, e.bodyA, true, false, kind, &mirrored, -e.relativeVelocity, &spans[0],
                &spans[1]);
}

bool PhysicsWorld::DeliverStayHeardOnce(const PendingEvent& e, bool heardA, Collider* a, Collider* b) {
    // Asked here rather than after the first side: at the same stamp the answer is the same, and
    // once a callback has moved the stamp on the second side is asked again (below).
    const bool heardB = (ListenersOf(e.slotB, e.b, e.bodyB) & detail::kOnTriggerStay) != 0;
    if (heardA == heardB) return false;
    const ListenCache& l = listens_[heardA ? e.slotA : e.slotB];
    Component* const taker = l.stayTaker;
    if (taker == nullptr) return false;
    // What the delivery reads, before a callback can move the cache.
    GameObject* const holder = l.stayOnBody ? l.bodyObject : taker->gameObject();
    GameObject* const bodyObject = l.stayOnBody ? nullptr : l.bodyObject;
    const std::size_t next = l.stayPlace + std::size_t{1};
    Collider* const other = heardA ? b : a;
    const int kind = static_cast<int>(EventKind::Stay);
    // SendTo passes over a component marked for destruction: nobody hears the stay, and nothing changed.
    if (!taker->IsAlive()) return true;
    const std::uint64_t stamp = *structureStamp_;
    Call(*taker, true, kind, *other, nullptr);
    // While the structure stands, the rest of the delivery would look only at components that take
    // no stay, on both sides.
    if (*structureStamp_ == stamp) return true;
    // The callback changed the structure: the delivery goes on as DeliverSide and Dispatch go on
    // from that call, every later component looked at.
    if (holder->IsAlive() && holder->activeInHierarchy()) SendFrom(holder, next, SIZE_MAX, nullptr, true, kind, *other, nullptr);
    if (bodyObject != nullptr) {
        Collider* const otherNow = ColliderOf(heardA ? e.b : e.a);
        if (ColliderOf(heardA ? e.a : e.b) != nullptr && otherNow != nullptr)
            SendTo(bodyObject, true, kind, *otherNow, nullptr);
    }
    if (heardA && PairStandsAfterFirstSide(e, a, b)) DeliverSecondSide(e, a, b, kind, detail::kOnTriggerStay);
    return true;
}

void PhysicsWorld::DeliverExitsOf(const Collider& collider) {
    int id = collider.GetInstanceID();
    std::vector<PendingEvent> exits;
    for (const auto& [key, state] : contacts_) {
        if (Involves(key, id)) exits.push_back(ExitOf(key, state));
    }
    if (!exits.empty()) {
        std::erase_if(contacts_, [id](const auto& kv) { return Involves(kv.first, id); });
        DropPlan();
    }
    for (const PendingEvent& e : exits)
        Dispatch(e);
}

} // namespace engine
