#pragma once
// What Instantiate copied: original object -> its copy, for the whole copied
// hierarchy (game objects, transforms, components). Refs held by the copied
// components are already pointed at the copies when OnCloned runs; the map is
// for anything else a component wants to fix up (raw pointers, keys).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/object/Ref.h"

namespace engine {

class CloneMap {
public:
    /// The copy of `original`, or nullptr when it is not part of the copied hierarchy.
    Object* Find(const Object* original) const {
        if (original == nullptr || slots_.empty()) return nullptr;
        const size_t mask = slots_.size() - 1;
        for (size_t i = Hash(original) & mask;; i = (i + 1) & mask) {
            const Entry& e = slots_[i];
            if (e.original == original) return e.copy;
            if (e.original == nullptr) return nullptr;
        }
    }
    template <class T>
    T* Find(const T* original) const {
        return static_cast<T*>(Find(static_cast<const Object*>(original)));
    }
    /// Points `ref` at the copy of its target when the target was copied.
    template <class T>
    void Remap(Ref<T>& ref) const {
        if (T* copy = Find(ref.Get())) ref = Ref<T>(copy);
    }
    void Add(const Object* original, Object* copy) {
        if (original == nullptr) return;
        if ((size_ + 1) * 4 > slots_.size() * 3) Rehash(slots_.empty() ? 64 : slots_.size() * 2);
        const size_t mask = slots_.size() - 1;
        for (size_t i = Hash(original) & mask;; i = (i + 1) & mask) {
            Entry& e = slots_[i];
            if (e.original == original) {
                e.copy = copy;
                return;
            }
            if (e.original == nullptr) {
                e = {original, copy};
                ++size_;
                used_.push_back(static_cast<uint32_t>(i));
                return;
            }
        }
    }
    /// Room for `count` entries without growing.
    void Reserve(size_t count) {
        size_t capacity = 64;
        while (capacity * 3 < count * 4) capacity *= 2;
        if (capacity > slots_.size()) Rehash(capacity);
    }
    size_t size() const { return size_; }
    /// Forgets every entry and keeps the table, so a map used for one copy after another
    /// allocates once. Only the slots in use are visited, however large the table grew.
    void Clear() {
        for (uint32_t i : used_) slots_[i] = Entry{};
        used_.clear();
        size_ = 0;
    }

private:
    // Copying a hierarchy adds a few hundred entries and looks up as many: an open table of
    // pointers makes neither allocate per entry.
    struct Entry {
        const Object* original = nullptr;
        Object* copy = nullptr;
    };

    static size_t Hash(const Object* o) {
        return static_cast<size_t>((reinterpret_cast<uintptr_t>(o) >> 4) * 0x9E3779B97F4A7C15ull >> 16);
    }

    void Rehash(size_t capacity) {
        std::vector<Entry> old(capacity);
        old.swap(slots_);
        size_ = 0;
        used_.clear();
        for (const Entry& e : old)
            if (e.original != nullptr) Add(e.original, e.copy);
    }

    std::vector<Entry> slots_;  // size a power of two, or empty
    std::vector<uint32_t> used_;  // the slots holding an entry
    size_t size_ = 0;
};

} // namespace engine
