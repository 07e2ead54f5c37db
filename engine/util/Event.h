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
// leaves a hole that raises skip and that is squeezed out once holes are many,
// and an event with many subscribers finds the most recent subscription of an
// identity through a small hash index.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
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
        Entry e = MakeEntry(target);
        SetMethod(e, method);
        e.call = &CallMember<T, M>;
        Push(std::move(e));
    }
    /// Removes the most recent subscription of target->method, if any.
    template <class T, class M>
        requires std::is_member_function_pointer_v<M>
    void Remove(T* target, M method) {
        Entry probe;
        probe.target = static_cast<const void*>(target);
        SetMethod(probe, method);
        RemoveLast(probe);
    }

    /// Subscribes a callable under `key` (its identity for Remove(key)).
    template <class K, class F>
        requires(!std::is_member_function_pointer_v<std::decay_t<F>> && std::is_invocable_v<F&, Args...>)
    void Add(K* key, F&& fn) {
        Entry e = MakeEntry(key);
        e.fn = std::make_shared<Handler>(std::forward<F>(fn));
        e.call = &CallFunction;
        Push(std::move(e));
    }
    /// Removes the most recent callable subscribed under `key`, if any.
    template <class K>
    void Remove(K* key) {
        Entry probe;
        probe.target = static_cast<const void*>(key);
        RemoveLast(probe);
    }
    /// Removes every subscription whose target or key is `key`.
    template <class K>
    void RemoveAll(K* key) {
        const void* k = static_cast<const void*>(key);
        if (!list_) return;
        bool any = false;
        for (const Entry& e : list_->entries) any = any || (e.live && e.target == k);
        if (!any) return;
        List& list = Mutable();
        for (uint32_t i = 0; i < list.entries.size(); ++i) {
            if (list.entries[i].live && list.entries[i].target == k) Erase(list, i);
        }
        Settle(list);
    }

    /// Anonymous subscription; keep the token to remove it.
    EventToken Add(Handler fn) {
        Entry e;
        EventToken token{++nextToken_};
        e.token = token.id;
        e.fn = std::make_shared<Handler>(std::move(fn));
        e.call = &CallFunction;
        Push(std::move(e));
        return token;
    }
    void Remove(EventToken token) {
        if (token.id == 0) return;
        Entry probe;
        probe.token = token.id;
        RemoveLast(probe);
    }

    /// Calls every subscriber of the moment, in subscription order.
    void Invoke(Args... args) {
        if (!list_ || list_->entries.empty()) return;
        std::shared_ptr<List> snapshot = list_;
        bool lapsed = false;
        for (const Entry& e : snapshot->entries) {
            if (!e.live) continue;
            if (e.tied && !e.owner) {
                lapsed = true;
                continue;
            }
            e.call(e, args...);
        }
        if (lapsed) Prune();
    }
    void operator()(Args... args) { Invoke(args...); }

    /// Live subscriptions.
    size_t Count() const {
        if (!list_) return 0;
        size_t n = 0;
        for (const Entry& e : list_->entries) n += (e.live && (!e.tied || e.owner)) ? 1 : 0;
        return n;
    }
    bool empty() const { return Count() == 0; }
    void Clear() { list_.reset(); }

private:
    static constexpr uint32_t kNone = UINT32_MAX;

    struct Entry {
        const void* target = nullptr;
        std::array<unsigned char, 16> method{};
        const std::type_info* methodType = nullptr;
        uint64_t token = 0;
        bool tied = false;
        bool live = true;  // false: removed, a hole until the list is squeezed
        uint32_t hash = 0;
        // The subscriptions of the same identity before and after this one (index links).
        uint32_t prevSame = kNone, nextSame = kNone;
        Ref<Object> owner;
        void (*call)(const Entry&, Args...) = nullptr;
        // Callables only (a member function is called through `method`); shared, so that a
        // snapshot's copy costs no allocation.
        std::shared_ptr<Handler> fn;

        Entry() = default;
        Entry(const Entry&) = default;
        Entry& operator=(const Entry&) = default;
        Entry(Entry&&) noexcept = default;
        Entry& operator=(Entry&&) noexcept = default;
    };

    /// Below this many live subscriptions a removal scans from the end; from it on, the
    /// index answers.
    static constexpr size_t kIndexFrom = 32;

    // An index slot: an identity's hash and the place of its most recent live subscription.
    struct Slot {
        uint32_t hash = 0;
        uint32_t place = kNone;  // kNone: free
    };
    struct List {
        std::vector<Entry> entries;
        size_t holes = 0;
        // Open addressing with linear probing; empty while the list is small.
        std::vector<Slot> index;
        size_t indexed = 0;  // identities in the index
    };

    template <class T, class M>
    static void CallMember(const Entry& e, Args... args) {
        M method;
        std::memcpy(&method, e.method.data(), sizeof(M));
        auto* target = const_cast<std::remove_cv_t<T>*>(static_cast<const std::remove_cv_t<T>*>(e.target));
        (target->*method)(args...);
    }
    static void CallFunction(const Entry& e, Args... args) { (*e.fn)(args...); }

    template <class T>
    static Entry MakeEntry(T* target) {
        Entry e;
        e.target = static_cast<const void*>(target);
        if constexpr (std::is_base_of_v<Object, std::remove_cv_t<T>>) {
            e.tied = true;
            e.owner = Ref<Object>(static_cast<const Object*>(target));
        }
        return e;
    }

    template <class M>
    static void SetMethod(Entry& e, M method) {
        static_assert(sizeof(M) <= sizeof(e.method), "member function pointer too large");
        std::memcpy(e.method.data(), &method, sizeof(M));
        e.methodType = &typeid(M);
    }

    // Identity: the target (or key) and member function, or the token. The member function's
    // type takes no part in the hash (hashing its name would cost more than it saves).
    static bool SameIdentity(const Entry& a, const Entry& b) {
        if (a.target != b.target || a.token != b.token || a.method != b.method) return false;
        if (a.methodType == nullptr || b.methodType == nullptr) return a.methodType == b.methodType;
        return *a.methodType == *b.methodType;
    }
    static uint32_t HashOf(const Entry& e) {
        uint64_t words[2];
        std::memcpy(words, e.method.data(), sizeof words);
        uint64_t h = reinterpret_cast<uintptr_t>(e.target) ^ (e.token * 0x9E3779B97F4A7C15ull) ^
                     (words[0] * 0xBF58476D1CE4E5B9ull) ^ (words[1] * 0x94D049BB133111EBull);
        h ^= h >> 31;
        h *= 0xD6E8FEB86659FD93ull;
        h ^= h >> 32;
        return static_cast<uint32_t>(h);
    }

    // Copy on write: an Invoke in progress keeps iterating its own snapshot. The copy
    // leaves the holes behind and indexes its subscriptions again.
    List& Mutable() {
        if (!list_) {
            list_ = std::make_shared<List>();
        } else if (list_.use_count() > 1) {
            auto copy = std::make_shared<List>();
            copy->entries.reserve(list_->entries.size() - list_->holes);
            for (const Entry& e : list_->entries) {
                if (e.live) copy->entries.push_back(e);
            }
            if (!list_->index.empty()) Reindex(*copy);
            list_ = std::move(copy);
        }
        return *list_;
    }

    // The index slot of e's identity, or of the free slot where it would go.
    static size_t Probe(const List& list, const Entry& e) {
        const size_t mask = list.index.size() - 1;
        for (size_t s = e.hash & mask;; s = (s + 1) & mask) {
            const Slot& slot = list.index[s];
            if (slot.place == kNone) return s;
            if (slot.hash == e.hash && SameIdentity(list.entries[slot.place], e)) return s;
        }
    }

    // Files the subscription at `place` as the most recent of its identity.
    static void Link(List& list, uint32_t place) {
        Entry& e = list.entries[place];
        e.prevSame = e.nextSame = kNone;
        size_t s = Probe(list, e);
        if (list.index[s].place != kNone) {
            e.prevSame = list.index[s].place;
            list.entries[e.prevSame].nextSame = place;
            list.index[s].place = place;
            return;
        }
        list.index[s] = {e.hash, place};
        if (++list.indexed * 2 > list.index.size()) Reindex(list);
    }

    // Builds the index again for the live subscriptions, in order.
    static void Reindex(List& list) {
        size_t size = 64;
        while (size < (list.entries.size() - list.holes) * 4) size *= 2;
        list.index.assign(size, Slot{});
        list.indexed = 0;
        for (uint32_t i = 0; i < list.entries.size(); ++i) {
            if (list.entries[i].live) Link(list, i);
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
        e.hash = HashOf(e);
        List& list = Mutable();
        list.entries.push_back(std::move(e));
        const auto place = static_cast<uint32_t>(list.entries.size() - 1);
        if (!list.index.empty()) {
            Link(list, place);
        } else if (list.entries.size() - list.holes > kIndexFrom) {
            Reindex(list);
        }
    }

    // Turns a live subscription into a hole.
    static void Erase(List& list, uint32_t place) {
        Entry& e = list.entries[place];
        if (!list.index.empty()) {
            if (e.prevSame != kNone) list.entries[e.prevSame].nextSame = e.nextSame;
            if (e.nextSame != kNone) {
                list.entries[e.nextSame].prevSame = e.prevSame;
            } else {
                // The most recent of its identity: the one before takes its place, if any.
                size_t s = Probe(list, e);
                if (e.prevSame != kNone) {
                    list.index[s].place = e.prevSame;
                } else {
                    Unindex(list, s);
                }
            }
        }
        e.live = false;
        e.fn = nullptr;
        e.owner.Reset();
        ++list.holes;
    }

    // Squeezes the holes out once they are as many as the live subscriptions.
    static void Settle(List& list) {
        if (list.holes == list.entries.size()) {
            list.entries.clear();
            list.index.clear();
            list.indexed = 0;
            list.holes = 0;
            return;
        }
        if (list.holes < 16 || list.holes * 2 < list.entries.size()) return;
        std::erase_if(list.entries, [](const Entry& e) { return !e.live; });
        list.holes = 0;
        if (!list.index.empty()) Reindex(list);
    }

    // Removes the most recent subscription with probe's identity, if any.
    void RemoveLast(Entry& probe) {
        if (!list_) return;
        probe.hash = HashOf(probe);
        const List& current = *list_;
        uint32_t found = kNone;
        if (!current.index.empty()) {
            size_t s = Probe(current, probe);
            found = current.index[s].place;
        } else {
            for (size_t i = current.entries.size(); i-- > 0;) {
                const Entry& e = current.entries[i];
                if (e.live && SameIdentity(e, probe)) {
                    found = static_cast<uint32_t>(i);
                    break;
                }
            }
        }
        if (found == kNone) return;
        const bool shared = list_.use_count() > 1;
        List& list = Mutable();
        if (shared) {
            // The copy has no holes: the subscription sits earlier by the holes before it.
            uint32_t before = 0;
            for (uint32_t i = 0; i < found; ++i) before += current.entries[i].live ? 0 : 1;
            found -= before;
        }
        Erase(list, found);
        Settle(list);
    }

    void Prune() {
        List& list = Mutable();
        for (uint32_t i = 0; i < list.entries.size(); ++i) {
            const Entry& e = list.entries[i];
            if (e.live && e.tied && !e.owner) Erase(list, i);
        }
        Settle(list);
    }

    std::shared_ptr<List> list_;
    uint64_t nextToken_ = 0;
};

} // namespace engine
