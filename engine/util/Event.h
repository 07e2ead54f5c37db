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
        e.fn = [target, method](Args... args) { (target->*method)(args...); };
        Push(std::move(e));
    }
    /// Removes the most recent subscription of target->method, if any.
    template <class T, class M>
        requires std::is_member_function_pointer_v<M>
    void Remove(T* target, M method) {
        Entry probe;
        probe.target = static_cast<const void*>(target);
        SetMethod(probe, method);
        RemoveLast([&](const Entry& e) { return SameIdentity(e, probe); });
    }

    /// Subscribes a callable under `key` (its identity for Remove(key)).
    template <class K, class F>
        requires(!std::is_member_function_pointer_v<std::decay_t<F>> && std::is_invocable_v<F&, Args...>)
    void Add(K* key, F&& fn) {
        Entry e = MakeEntry(key);
        e.fn = Handler(std::forward<F>(fn));
        Push(std::move(e));
    }
    /// Removes the most recent callable subscribed under `key`, if any.
    template <class K>
    void Remove(K* key) {
        const void* k = static_cast<const void*>(key);
        RemoveLast([k](const Entry& e) { return e.target == k && e.methodType == nullptr && e.token == 0; });
    }
    /// Removes every subscription whose target or key is `key`.
    template <class K>
    void RemoveAll(K* key) {
        const void* k = static_cast<const void*>(key);
        auto& list = Mutable();
        list.erase(std::remove_if(list.begin(), list.end(), [k](const Entry& e) { return e.target == k; }), list.end());
    }

    /// Anonymous subscription; keep the token to remove it.
    EventToken Add(Handler fn) {
        Entry e;
        EventToken token{++nextToken_};
        e.token = token.id;
        e.fn = std::move(fn);
        Push(std::move(e));
        return token;
    }
    void Remove(EventToken token) {
        if (token.id == 0) return;
        RemoveLast([&](const Entry& e) { return e.token == token.id; });
    }

    /// Calls every subscriber of the moment, in subscription order.
    void Invoke(Args... args) {
        if (!list_ || list_->empty()) return;
        std::shared_ptr<std::vector<Entry>> snapshot = list_;
        bool lapsed = false;
        for (const Entry& e : *snapshot) {
            if (e.tied && !e.owner) {
                lapsed = true;
                continue;
            }
            e.fn(args...);
        }
        if (lapsed) Prune();
    }
    void operator()(Args... args) { Invoke(args...); }

    /// Live subscriptions.
    size_t Count() const {
        if (!list_) return 0;
        size_t n = 0;
        for (const Entry& e : *list_) n += (!e.tied || e.owner) ? 1 : 0;
        return n;
    }
    bool empty() const { return Count() == 0; }
    void Clear() { list_.reset(); }

private:
    struct Entry {
        const void* target = nullptr;
        std::array<unsigned char, 16> method{};
        const std::type_info* methodType = nullptr;
        uint64_t token = 0;
        bool tied = false;
        Ref<Object> owner;
        Handler fn;
    };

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

    static bool SameIdentity(const Entry& a, const Entry& b) {
        return a.target == b.target && a.token == 0 && a.methodType != nullptr && *a.methodType == *b.methodType &&
               a.method == b.method;
    }

    // Copy on write: an Invoke in progress keeps iterating its own snapshot.
    std::vector<Entry>& Mutable() {
        if (!list_) {
            list_ = std::make_shared<std::vector<Entry>>();
        } else if (list_.use_count() > 1) {
            list_ = std::make_shared<std::vector<Entry>>(*list_);
        }
        return *list_;
    }

    void Push(Entry e) { Mutable().push_back(std::move(e)); }

    template <class Pred>
    void RemoveLast(Pred pred) {
        if (!list_) return;
        for (size_t i = list_->size(); i-- > 0;) {
            if (pred((*list_)[i])) {
                auto& list = Mutable();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    void Prune() {
        auto& list = Mutable();
        list.erase(std::remove_if(list.begin(), list.end(), [](const Entry& e) { return e.tied && !e.owner; }),
                   list.end());
    }

    std::shared_ptr<std::vector<Entry>> list_;
    uint64_t nextToken_ = 0;
};

} // namespace engine
