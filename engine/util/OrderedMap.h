#pragma once
// A hash map that iterates in slot order: entries are appended in insertion
// order, and an erased entry frees its slot, which the next insertion takes
// (the most recently freed slot first). Game rules that walk a map depend on
// exactly this order after removals. clear() forgets the freed slots too.
// Lookups are O(1) on average; erasing never moves other entries.
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

template <class K, class V, class Hash = std::hash<K>, class Eq = std::equal_to<K>>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;
    using size_type = size_t;

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    struct Slot {
        std::optional<value_type> entry;
        uint32_t nextFree = kNone;
    };

    template <bool Const>
    class Iter {
        using Slots = std::conditional_t<Const, const std::vector<Slot>, std::vector<Slot>>;

    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = OrderedMap::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<Const, const value_type*, value_type*>;
        using reference = std::conditional_t<Const, const value_type&, value_type&>;

        Iter() = default;
        Iter(Slots* slots, size_t index) : slots_(slots), index_(index) { Skip(); }
        /// A mutable iterator converts to a const one.
        operator Iter<true>() const { return Iter<true>(slots_, index_); }

        reference operator*() const { return *(*slots_)[index_].entry; }
        pointer operator->() const { return &*(*slots_)[index_].entry; }
        Iter& operator++() {
            ++index_;
            Skip();
            return *this;
        }
        Iter operator++(int) {
            Iter old = *this;
            ++*this;
            return old;
        }
        bool operator==(const Iter& o) const { return index_ == o.index_; }
        size_t SlotIndex() const { return index_; }

    private:
        void Skip() {
            while (slots_ && index_ < slots_->size() && !(*slots_)[index_].entry) ++index_;
        }
        Slots* slots_ = nullptr;
        size_t index_ = 0;
    };

public:
    using iterator = Iter<false>;
    using const_iterator = Iter<true>;

    OrderedMap() = default;
    OrderedMap(const OrderedMap&) = default;
    OrderedMap(OrderedMap&&) noexcept = default;
    // The stored pairs have const keys, so assignment rebuilds instead of assigning slots.
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) {
            OrderedMap copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    OrderedMap& operator=(OrderedMap&&) noexcept = default;
    OrderedMap(std::initializer_list<std::pair<K, V>> items) {
        for (const auto& [k, v] : items) insert({k, v});
    }

    size_t size() const { return index_.size(); }
    bool empty() const { return index_.empty(); }

    iterator begin() { return iterator(&slots_, 0); }
    iterator end() { return iterator(&slots_, slots_.size()); }
    const_iterator begin() const { return const_iterator(&slots_, 0); }
    const_iterator end() const { return const_iterator(&slots_, slots_.size()); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    iterator find(const K& key) {
        const auto it = index_.find(key);
        return it == index_.end() ? end() : iterator(&slots_, it->second);
    }
    const_iterator find(const K& key) const {
        const auto it = index_.find(key);
        return it == index_.end() ? end() : const_iterator(&slots_, it->second);
    }
    bool contains(const K& key) const { return index_.find(key) != index_.end(); }
    size_t count(const K& key) const { return contains(key) ? 1 : 0; }

    /// Throws std::out_of_range for a missing key.
    V& at(const K& key) {
        const auto it = index_.find(key);
        if (it == index_.end()) throw std::out_of_range("OrderedMap::at: no such key");
        return slots_[it->second].entry->second;
    }
    const V& at(const K& key) const { return const_cast<OrderedMap&>(*this).at(key); }

    /// The value under `key`, inserting a default one when missing.
    V& operator[](const K& key) { return try_emplace(key).first->second; }

    /// Inserts when the key is missing; otherwise leaves the map unchanged.
    std::pair<iterator, bool> insert(const value_type& item) { return try_emplace(item.first, item.second); }
    std::pair<iterator, bool> insert(value_type&& item) { return try_emplace(item.first, std::move(item.second)); }
    template <class... Args>
    std::pair<iterator, bool> emplace(const K& key, Args&&... args) {
        return try_emplace(key, std::forward<Args>(args)...);
    }
    template <class... Args>
    std::pair<iterator, bool> try_emplace(const K& key, Args&&... args) {
        const auto it = index_.find(key);
        if (it != index_.end()) return {iterator(&slots_, it->second), false};
        uint32_t slot;
        if (freeHead_ != kNone) {
            slot = freeHead_;
            freeHead_ = slots_[slot].nextFree;
        } else {
            slot = static_cast<uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        slots_[slot].entry.emplace(std::piecewise_construct, std::forward_as_tuple(key),
                                   std::forward_as_tuple(std::forward<Args>(args)...));
        slots_[slot].nextFree = kNone;
        index_.emplace(key, slot);
        return {iterator(&slots_, slot), true};
    }
    /// Inserts or replaces; a replaced value keeps its slot.
    template <class M>
    std::pair<iterator, bool> insert_or_assign(const K& key, M&& value) {
        auto result = try_emplace(key, std::forward<M>(value));
        if (!result.second) result.first->second = std::forward<M>(value);
        return result;
    }

    /// False (and no change) when the key is already present.
    bool TryAdd(const K& key, V value) { return try_emplace(key, std::move(value)).second; }
    /// Copies the value into `out` when present.
    bool TryGetValue(const K& key, V& out) const {
        const auto it = index_.find(key);
        if (it == index_.end()) return false;
        out = slots_[it->second].entry->second;
        return true;
    }

    /// Removes the key; returns how many entries went (0 or 1).
    size_t erase(const K& key) {
        const auto it = index_.find(key);
        if (it == index_.end()) return 0;
        FreeSlot(it->second);
        index_.erase(it);
        return 1;
    }
    /// Removes the entry at `pos`; returns the iterator after it.
    iterator erase(const_iterator pos) {
        const size_t slot = pos.SlotIndex();
        index_.erase(slots_[slot].entry->first);
        FreeSlot(static_cast<uint32_t>(slot));
        return iterator(&slots_, slot + 1);
    }

    void clear() {
        slots_.clear();
        index_.clear();
        freeHead_ = kNone;
    }
    void reserve(size_t n) {
        slots_.reserve(n);
        index_.reserve(n);
    }

private:
    void FreeSlot(uint32_t slot) {
        slots_[slot].entry.reset();
        slots_[slot].nextFree = freeHead_;
        freeHead_ = slot;
    }

    std::vector<Slot> slots_;
    std::unordered_map<K, uint32_t, Hash, Eq> index_;
    uint32_t freeHead_ = kNone;
};

} // namespace engine
