#pragma once
// Ref<T>: a cheap, copyable, generation-checked handle to a game object or a
// component. It reads as none (`!ref`, Get() == nullptr) once the object is
// destroyed or marked for destruction, so it never dangles. Compare with ==,
// test with `if (ref)`, reach the object with -> or Get().
#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/object/Object.h"

namespace engine {

class RefBase;

namespace detail {
/// Set while Instantiate copies components: Refs constructed meanwhile are remembered
/// so they can be pointed at the copies afterwards.
inline bool g_trackRefs = false;
void TrackRef(RefBase* ref);
void UntrackRef(RefBase* ref);
} // namespace detail

class RefBase {
public:
    /// The object, or nullptr when none, destroyed or marked.
    Object* GetObject() const {
        if (slot_ == 0) return nullptr;
        const detail::ObjectSlot& s = detail::g_slots[slot_ - 1];
        return (s.generation == generation_ && !s.marked) ? s.object : nullptr;
    }
    explicit operator bool() const { return GetObject() != nullptr; }
    /// Points the handle at nothing.
    void Reset() { slot_ = generation_ = 0; }
    /// Identity of the handle's target (stable while the object lives), for hashing.
    uint64_t Key() const { return (static_cast<uint64_t>(slot_) << 32) | generation_; }

protected:
    RefBase() = default;
    explicit RefBase(const Object* o) {
        if (o != nullptr && o->IsAlive()) {
            slot_ = o->slot_;
            generation_ = detail::g_slots[slot_ - 1].generation;
        }
    }
    RefBase(const RefBase& o) : slot_(o.slot_), generation_(o.generation_) {
        if (detail::g_trackRefs) detail::TrackRef(this);
    }
    RefBase& operator=(const RefBase& o) = default;
    ~RefBase() {
        if (detail::g_trackRefs) detail::UntrackRef(this);
    }

private:
    friend struct ObjectAccess;
    friend struct RefRemapper;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}                              // NOLINT: implicit like a pointer
    Ref(const T* object) : RefBase(AsObject(object)) {}  // NOLINT: implicit like a pointer
    Ref(const T& object) : RefBase(AsObject(&object)) {} // NOLINT
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(const Ref<U>& other) : RefBase(other) {}  // NOLINT: upcast
    Ref(const Ref&) = default;
    Ref& operator=(const Ref&) = default;

    /// The object, or nullptr once it is destroyed.
    T* Get() const { return static_cast<T*>(GetObject()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    /// The target as another type (dynamic check); none when it is not one.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    /// Same object, or both none (a destroyed object reads as none).
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator<(const Ref& a, const Ref& b) { return a.Key() < b.Key(); }

private:
    static const Object* AsObject(const T* object) { return object; }
};

} // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& r) const noexcept { return std::hash<uint64_t>()(r.Key()); }
};
