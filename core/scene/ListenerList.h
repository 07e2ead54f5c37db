#pragma once
// An ordered list of callbacks that keeps duplicates (registering twice runs
// twice) and removes the first equal entry. Entries are member functions of an
// object, compared by (object, function); one whose object is a destroyed scene
// object is skipped and dropped.
#include <array>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/object/Ref.h"

namespace game {

template <class... Args>
class ListenerList {
public:
    template <class T>
    void Add(T* target, void (T::*method)(Args...)) {
        Entry e = MakeEntry(target, method);
        e.fn = [target, method](Args... args) { (target->*method)(args...); };
        entries_.push_back(std::move(e));
    }

    /// Removes the first entry of target->method; nothing when absent.
    template <class T>
    void Remove(T* target, void (T::*method)(Args...)) {
        Entry probe = MakeEntry(target, method);
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->target == probe.target && *it->methodType == *probe.methodType && it->method == probe.method) {
                entries_.erase(it);
                return;
            }
        }
    }

    /// Calls every entry in list order over a snapshot (a listener that registers or
    /// unregisters changes the next relay, not this one).
    void Invoke(Args... args) {
        std::vector<Entry> snapshot = entries_;
        bool lapsed = false;
        for (const Entry& e : snapshot) {
            if (e.tied && !e.owner) {
                lapsed = true;
                continue;
            }
            e.fn(args...);
        }
        if (lapsed) {
            std::erase_if(entries_, [](const Entry& e) { return e.tied && !e.owner; });
        }
    }

    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        const void* target = nullptr;
        std::array<unsigned char, 16> method{};
        const std::type_info* methodType = nullptr;
        bool tied = false;
        engine::Ref<engine::Object> owner;
        std::function<void(Args...)> fn;
    };

    template <class T, class M>
    static Entry MakeEntry(T* target, M method) {
        static_assert(sizeof(M) <= 16, "member function pointer too large");
        Entry e;
        e.target = static_cast<const void*>(target);
        std::memcpy(e.method.data(), &method, sizeof(M));
        e.methodType = &typeid(M);
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            e.tied = true;
            e.owner = engine::Ref<engine::Object>(static_cast<const engine::Object*>(target));
        }
        return e;
    }

    std::vector<Entry> entries_;
};

} // namespace game
