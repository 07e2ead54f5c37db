#pragma once
// KeptRef<T>: a Ref for a link that is read again and again (a sibling component read
// every step) and keeps the object it last read. A handle turns to none only when a slot
// is marked or released, and each of those moves detail::g_handleEpoch; while the epoch
// stands, the Ref would read what it read before, so the slot table is not looked at again.
#include <cstddef>
#include <cstdint>

#include "engine/object/Ref.h"

namespace engine {

template <class T>
class KeptRef {
public:
    KeptRef() = default;
    KeptRef(std::nullptr_t) {}                      // NOLINT: implicit like a pointer
    KeptRef(const T* object) : ref_(object) {}      // NOLINT: implicit like a pointer
    KeptRef(const Ref<T>& ref) : ref_(ref) {}       // NOLINT: implicit like a Ref
    /// A copy reads afresh: Instantiate points a copied Ref at the copy's objects only after
    /// the copy is made, which leaves no epoch behind.
    KeptRef(const KeptRef& other) : ref_(other.ref_) {}
    KeptRef& operator=(const KeptRef& other) { return Assign(other.ref_); }
    KeptRef& operator=(const Ref<T>& ref) { return Assign(ref); }
    KeptRef& operator=(const T* object) { return Assign(Ref<T>(object)); }
    KeptRef& operator=(std::nullptr_t) { return Assign(Ref<T>()); }

    /// The object, or nullptr once it is destroyed (what the Ref reads).
    T* Get() const {
        if (epoch_ != detail::g_handleEpoch) [[unlikely]]
            Read();
        return object_;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    /// The handle itself.
    const Ref<T>& ref() const { return ref_; }
    void Reset() { Assign(Ref<T>()); }

private:
    static constexpr uint64_t kNothingKept = UINT64_MAX; // the epoch never gets there

    KeptRef& Assign(const Ref<T>& ref) {
        ref_ = ref;
        epoch_ = kNothingKept;
        return *this;
    }
    void Read() const {
        object_ = ref_.Get();
        epoch_ = detail::g_handleEpoch;
    }

    Ref<T> ref_;
    mutable T* object_ = nullptr;
    mutable uint64_t epoch_ = kNothingKept;
};

} // namespace engine
