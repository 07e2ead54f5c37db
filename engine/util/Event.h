#pragma once
// Event<Args...>: a multicast callback.
//
//   Event<int> onDamage;
//   onDamage.Add(this, &Health::OnDamage);      // identity: (this, &Health::OnDamage)
//   onDamage.Remove(this, &Health::OnDamage);   // absent handler: nothing happens
//   onDamage.Add(this, [this](int d) { ... });  // identity: the key `this`; Remove(this)
//   auto token = onDamage.Add([](int) { ... }); // anonymous; Remove(token)
//   onDamage.Invoke(5);                         // or onDamage(5)
//
// Like a delegate: adding twice subscribes twice, Remove takes the most recent
// matching subscription, so "remove, then add" always leaves exactly one.
// Invoke runs over a snapshot: handlers may add or remove subscriptions while it
// runs; the change applies to the next Invoke. When the target or key is a game
// object or component, the subscription lapses once that object is destroyed:
// it is never called again. A copy of an event starts without subscribers
// (subscriptions belong to the instance, not to its value).
//
// Adding and removing cost O(1) amortised however many subscribe: a removal
// leaves a hole that raises skip. Holes at either end are dropped at once without
// moving anything (the oldest leave from the front, the newest from the back);
// holes in between are squeezed out once they are many. An event with many
// subscribers finds the most recent subscription of an identity through a small
// hash index.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/object/Ref.h"

namespace engine {

/// Handle of an anonymous subscription.
struct EventToken {
    uint64_t id = 0;
    bool operator==(const EventToken&) const = default;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    /// Subscribes target->method.
    template <class T, class M>
        requires std::is_member_function_pointer_v<M>
    void Add(T* target, M method) {
        Entry e = MakeEntry(target, &kMemberOps<std::remove_cv_t<T>, M>);
        StoreMethod(e.method.data(), method);
        Push(std::move(e));
    }
    /// Removes the most recent subscription of target->method, if any.
    template <class T, class M>
        requires std::is_member_function_pointer_v<M>
    void Remove(T* target, M method) {
        Identity probe;
        probe.target = static_cast<const void*>(target);
        probe.methodType = &typeid(M);
        StoreMethod(probe.words, method);
        RemoveLast(probe);
    }

    /// Subscribes a callable under `key` (its identity for Remove(key)).
    template <class K, class F>
        requires(!std::is_member_function_pointer_v<std::decay_t<F>> && std::is_invocable_v<F&, Args...>)
    void Add(K* key, F&& fn) {
        Entry e = MakeEntry(key, &kFunctionOps<kTied<K>>);
        e.fn = {new Box{Handler(std::forward<F>(fn))}, 0};
        Push(std::move(e));
    }
    /// Removes the most recent callable subscribed under `key`, if any.
    template <class K>
    void Remove(K* key) {
        Identity probe;
        probe.target = static_cast<const void*>(key);
        RemoveLast(probe);
    }
    /// Removes every subscription whose target or key is `key`.
    template <class K>
    void RemoveAll(K* key) {
        const void* k = static_cast<const void*>(key);
        if (!list_) return;
        auto matches = [k](const Entry& e) { return e.ops != nullptr && e.target == k; };
        if (std::none_of(list_->entries.begin() + list_->head, list_->entries.end(), matches)) return;
        EraseWhere(Mutable(), matches);
    }

    /// Anonymous subscription; keep the token to remove it.
    EventToken Add(Handler fn) {
        Entry e;
        EventToken token{++nextToken_};
        e.ops = &kFunctionOps<false>;
        e.fn = {new Box{std::move(fn)}, token.id};
        Push(std::move(e));
        return token;
    }
    void Remove(EventToken token) {
        if (token.id == 0) return;
        Identity probe;
        probe.words[1] = token.id;
        RemoveLast(probe);
    }

    /// Calls every subscriber of the moment, in subscription order.
    void Invoke(Args... args) {
        if (!list_ || list_->entries.empty()) return;
        std::shared_ptr<List> snapshot = list_;
        bool lapsed = false;
        const std::vector<Entry>& entries = snapshot->entries;
        for (size_t i = snapshot->head, n = entries.size(); i < n; ++i) {
            const Entry& e = entries[i];
            if (e.ops == nullptr) continue;
            if (e.ops->tied && !e.owner) {
                lapsed = true;
                continue;
            }
            e.ops->call(e, args...);
        }
        // Let go of the snapshot first, so that pruning need not copy the list.
        snapshot.reset();
        if (lapsed) Prune();
    }
    void operator()(Args... args) { Invoke(args...); }

    /// Live subscriptions.
    size_t Count() const {
        if (!list_) return 0;
        size_t n = 0;
        for (size_t i = list_->head; i < list_->entries.size(); ++i) n += IsLapsedOrHole(list_->entries[i]) ? 0 : 1;
        return n;
    }
    bool empty() const { return Count() == 0; }
    void Clear() { list_.reset(); }

private:
    static constexpr uint32_t kNone = UINT32_MAX;

    struct Entry;
    // What a kind of subscription shares: how to call it, the member function's type (its
    // part in the identity; none for a callable) and whether it is tied to a game object.
    struct Ops {
        void (*call)(const Entry&, Args...);
        const std::type_info* methodType;
        bool tied;
    };
    // A callable, out of line and shared by the lists (an event and its snapshots) that
    // hold it; counted without atomics, as the event itself belongs to one thread.
    struct Box {
        Handler fn;
        uint32_t holders = 1;
    };

    // A subscription, small so that large events stay in the caches.
    struct Entry {
        const void* target = nullptr;
        union {
            std::array<unsigned char, 16> method{};  // a member function
            struct {
                Box* box;
                uint64_t token;  // anonymous ones; 0 when keyed
            } fn;                // a callable
        };
        const Ops* ops = nullptr;  // nullptr: removed, a hole
        Ref<Object> owner;
        uint32_t hash = 0;
        // The place of the subscription of the same identity before this one (index link).
        uint32_t prevSame = kNone;
    };

    // What Remove matches: the target (or key) and member function, or the token.
    struct Identity {
        const void* target = nullptr;
        const std::type_info* methodType = nullptr;  // nullptr: a callable
        uint64_t words[2] = {0, 0};                  // the member function, or {0, token}
    };

    /// Below this many live subscriptions a removal scans from the end; from it on, the
    /// index answers.
    static constexpr size_t kIndexFrom = 32;

    // An index slot: an identity's hash and the place of its most recent live subscription.
    struct Slot {
        uint32_t hash = 0;
        uint32_t place = kNone;  // kNone: free
    };
    // A place names a subscription for the index and survives the leading holes being
    // dropped: it is `base` plus the position in `entries`.
    struct List {
        std::vector<Entry> entries;
        size_t head = 0;   // entries before it are holes, dropped when the storage grows
        size_t holes = 0;  // holes after head (never the last entry)
        uint32_t base = 0;
        // Open addressing with linear probing; empty while the list is small.
        std::vector<Slot> index;
        size_t indexed = 0;  // identities in the index

        List() = default;
        // The copy a raise's snapshot forces: the same places, each callable held once more.
        List(const List& other)
            : entries(other.entries.begin() + other.head, other.entries.end()), holes(other.holes),
              base(other.base + static_cast<uint32_t>(other.head)), index(other.index), indexed(other.indexed) {
            for (const Entry& e : entries) {
                if (e.ops != nullptr && e.ops->methodType == nullptr) ++e.fn.box->holders;
            }
        }
        List& operator=(const List&) = delete;
        ~List() {
            for (size_t i = head; i < entries.size(); ++i) {
                if (entries[i].ops != nullptr) Release(entries[i]);
            }
        }
        Entry& At(uint32_t place) { return entries[place - base]; }
        const Entry& At(uint32_t place) const { return entries[place - base]; }
        size_t Live() const { return entries.size() - head - holes; }
    };

    template <class T>
    static constexpr bool kTied = std::is_base_of_v<Object, std::remove_cv_t<T>>;

    template <class T, class M>
    static void CallMember(const Entry& e, Args... args) {
        M method;
        std::memcpy(&method, e.method.data(), sizeof(M));
        auto* target = const_cast<T*>(static_cast<const T*>(e.target));
        (target->*method)(args...);
    }
    static void CallFunction(const Entry& e, Args... args) { e.fn.box->fn(args...); }

    template <class T, class M>
    static constexpr Ops kMemberOps{&CallMember<T, M>, &typeid(M), kTied<T>};
    template <bool Tied>
    static constexpr Ops kFunctionOps{&CallFunction, nullptr, Tied};

    template <class M>
    static void StoreMethod(void* to, M method) {
        static_assert(sizeof(M) <= sizeof(Identity::words), "member function pointer too large");
        std::memcpy(to, &method, sizeof(M));
    }

    template <class T>
    static Entry MakeEntry(T* target, const Ops* ops) {
        Entry e;
        e.target = static_cast<const void*>(target);
        e.ops = ops;
        if constexpr (kTied<T>) e.owner = Ref<Object>(static_cast<const Object*>(target));
        return e;
    }

    static bool IsLapsedOrHole(const Entry& e) { return e.ops == nullptr || (e.ops->tied && !e.owner); }

    static void Release(Entry& e) {
        if (e.ops->methodType == nullptr && --e.fn.box->holders == 0) delete e.fn.box;
    }

    static Identity IdentityOf(const Entry& e) {
        Identity id;
        id.target = e.target;
        id.methodType = e.ops->methodType;
        if (id.methodType != nullptr) {
            std::memcpy(id.words, e.method.data(), sizeof id.words);
        } else {
            id.words[1] = e.fn.token;
        }
        return id;
    }
    static bool SameIdentity(const Entry& e, const Identity& id) {
        if (e.target != id.target) return false;
        const std::type_info* type = e.ops->methodType;
        if (type == nullptr || id.methodType == nullptr) return type == id.methodType && id.words[1] == e.fn.token;
        return std::memcmp(e.method.data(), id.words, sizeof id.words) == 0 && *type == *id.methodType;
    }
    // The member function's type takes no part in the hash (hashing its name would cost
    // more than it saves).
    static uint32_t HashOf(const Identity& id) {
        uint64_t h = reinterpret_cast<uintptr_t>(id.target) ^ (id.words[0] * 0xBF58476D1CE4E5B9ull) ^
                     (id.words[1] * 0x94D049BB133111EBull);
        h ^= h >> 31;
        h *= 0xD6E8FEB86659FD93ull;
        h ^= h >> 32;
        return static_cast<uint32_t>(h);
    }

    // Copy on write: an Invoke in progress keeps iterating its own snapshot.
    List& Mutable() {
        if (!list_) {
            list_ = std::make_shared<List>();
        } else if (list_.use_count() > 1) {
            list_ = std::make_shared<List>(*list_);
        }
        return *list_;
    }

    // The index slot of the identity, or of the free slot where it would go.
    static size_t Probe(const List& list, const Identity& id, uint32_t hash) {
        const size_t mask = list.index.size() - 1;
        for (size_t s = hash & mask;; s = (s + 1) & mask) {
            const Slot& slot = list.index[s];
            if (slot.place == kNone) return s;
            if (slot.hash == hash && SameIdentity(list.At(slot.place), id)) return s;
        }
    }

    // Files the subscription at `place` as the most recent of its identity.
    static void Link(List& list, uint32_t place) {
        Entry& e = list.At(place);
        size_t s = Probe(list, IdentityOf(e), e.hash);
        e.prevSame = list.index[s].place;
        if (e.prevSame != kNone) {
            list.index[s].place = place;
            return;
        }
        list.index[s] = {e.hash, place};
        if (++list.indexed * 2 > list.index.size()) Grow(list);
    }

    // Doubles the index; its identities are distinct, so they move without being compared.
    static void Grow(List& list) {
        std::vector<Slot> old(list.index.size() * 2);
        old.swap(list.index);
        const size_t mask = list.index.size() - 1;
        for (const Slot& slot : old) {
            if (slot.place == kNone) continue;
            size_t s = slot.hash & mask;
            while (list.index[s].place != kNone) s = (s + 1) & mask;
            list.index[s] = slot;
        }
    }

    // Builds the index again for the live subscriptions, in order.
    static void Reindex(List& list) {
        size_t size = 64;
        while (size < list.Live() * 4) size *= 2;
        list.index.assign(size, Slot{});
        list.indexed = 0;
        for (size_t i = list.head; i < list.entries.size(); ++i) {
            if (list.entries[i].ops != nullptr) Link(list, list.base + static_cast<uint32_t>(i));
        }
    }

    // Takes slot s out of the index, moving later members of its probe run back.
    static void Unindex(List& list, size_t s) {
        const size_t mask = list.index.size() - 1;
        list.index[s] = Slot{};
        --list.indexed;
        for (size_t k = (s + 1) & mask; list.index[k].place != kNone; k = (k + 1) & mask) {
            size_t home = list.index[k].hash & mask;
            // Move it back when its home is not in the (cyclic) stretch after the gap.
            if (((k - home) & mask) >= ((k - s) & mask)) {
                list.index[s] = list.index[k];
                list.index[k] = Slot{};
                s = k;
            }
        }
    }

    void Push(Entry e) {
        e.hash = HashOf(IdentityOf(e));
        List& list = Mutable();
        if (list.head > 0 && list.entries.size() == list.entries.capacity()) DropLeadingHoles(list);
        list.entries.push_back(std::move(e));
        const uint32_t place = list.base + static_cast<uint32_t>(list.entries.size() - 1);
        if (!list.index.empty()) {
            Link(list, place);
        } else if (list.Live() > kIndexFrom) {
            Reindex(list);
        }
    }

    // Instead of growing the storage, or while it grows anyway, leaves the holes before
    // head behind. The places stay as they are.
    static void DropLeadingHoles(List& list) {
        const auto dropped = static_cast<uint32_t>(list.head);
        const auto first = list.entries.begin() + static_cast<std::ptrdiff_t>(list.head);
        if (list.head * 2 >= list.entries.size()) {
            list.entries.erase(list.entries.begin(), first);
        } else {
            std::vector<Entry> grown;
            grown.reserve(list.entries.capacity() * 2);
            grown.insert(grown.end(), std::make_move_iterator(first), std::make_move_iterator(list.entries.end()));
            list.entries.swap(grown);
        }
        list.head = 0;
        list.base += dropped;
        if (list.base > (UINT32_MAX >> 1)) Renumber(list);
    }

    // Places from 0 again (after the holes are squeezed out, or before they run out).
    static void Renumber(List& list) {
        list.base = 0;
        if (!list.index.empty()) Reindex(list);
    }

    // Takes the live subscription at `place` out of the index; `slot` is its identity's
    // index slot when known.
    static void Unlink(List& list, uint32_t place, size_t slot = SIZE_MAX) {
        if (list.index.empty()) return;
        Entry& e = list.At(place);
        if (slot == SIZE_MAX) slot = Probe(list, IdentityOf(e), e.hash);
        uint32_t& newest = list.index[slot].place;
        if (newest == place) {
            // The most recent of its identity: the one before takes its place, if any.
            if (e.prevSame != kNone) {
                newest = e.prevSame;
            } else {
                Unindex(list, slot);
            }
        } else {
            uint32_t later = newest;
            while (list.At(later).prevSame != place) later = list.At(later).prevSame;
            list.At(later).prevSame = e.prevSame;
        }
    }

    // Turns the unlinked subscription at `place` into a hole, letting go of its handler.
    static void Vacate(List& list, uint32_t place) {
        Entry& e = list.At(place);
        Release(e);
        e.ops = nullptr;
        e.owner.Reset();
        const size_t at = place - list.base;
        if (at + 1 == list.entries.size()) {
            list.entries.pop_back();
            while (list.entries.size() > list.head && list.entries.back().ops == nullptr) {
                list.entries.pop_back();
                --list.holes;
            }
            if (list.entries.size() == list.head) {
                list.entries.clear();
                list.index.clear();
                list.indexed = 0;
                list.head = list.holes = 0;
                list.base = 0;
            }
        } else if (at == list.head) {
            ++list.head;
            while (list.entries[list.head].ops == nullptr) {
                ++list.head;
                --list.holes;
            }
        } else {
            ++list.holes;
        }
    }

    // Squeezes the holes in between out once they are as many as the live subscriptions.
    static void Settle(List& list) {
        if (list.holes < 16 || list.holes < list.Live()) return;
        std::erase_if(list.entries, [](const Entry& e) { return e.ops == nullptr; });
        list.head = list.holes = 0;
        Renumber(list);
    }

    // Erases every live subscription that `matches`: out of the index the most recent
    // first, so that each is the newest of its identity when it goes, then their handlers
    // let go in subscription order.
    template <class Pred>
    static void EraseWhere(List& list, Pred matches) {
        for (size_t i = list.entries.size(); i-- > list.head;) {
            if (matches(list.entries[i])) Unlink(list, list.base + static_cast<uint32_t>(i));
        }
        for (size_t i = list.head; i < list.entries.size(); ++i) {
            if (matches(list.entries[i])) Vacate(list, list.base + static_cast<uint32_t>(i));
        }
        Settle(list);
    }

    // Removes the most recent subscription with the identity, if any.
    void RemoveLast(const Identity& probe) {
        if (!list_) return;
        const uint32_t hash = HashOf(probe);
        const List& current = *list_;
        uint32_t found = kNone;
        size_t slot = SIZE_MAX;
        if (!current.index.empty()) {
            slot = Probe(current, probe, hash);
            found = current.index[slot].place;
        } else {
            for (size_t i = current.entries.size(); i-- > current.head;) {
                const Entry& e = current.entries[i];
                if (e.ops != nullptr && e.hash == hash && SameIdentity(e, probe)) {
                    found = current.base + static_cast<uint32_t>(i);
                    break;
                }
            }
        }
        if (found == kNone) return;
        // A copy keeps the places and the index as they are.
        List& list = Mutable();
        Unlink(list, found, slot);
        Vacate(list, found);
        Settle(list);
    }

    void Prune() {
        EraseWhere(Mutable(), [](const Entry& e) { return e.ops != nullptr && e.ops->tied && !e.owner; });
    }

    std::shared_ptr<List> list_;
    uint64_t nextToken_ = 0;
};

} // namespace engine
