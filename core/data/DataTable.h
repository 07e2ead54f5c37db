#pragma once
// A table of records keyed by id that remembers the order in which rows were
// added: several getters walk a table "in sheet order".
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace game {

/// Hashes texts by their characters, so a table keyed by std::string can be
/// searched with a std::string_view.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

template <class K>
using DataTableHash = std::conditional_t<std::is_same_v<K, std::string>, TextHash, std::hash<K>>;

template <class K, class V> class DataTable {
public:
    /// Adds a record under a new key; false (and no change) when the key is taken.
    bool Add(const K& key, V value) {
        if (index_.find(key) != index_.end()) return false;
        index_.emplace(key, entries_.size());
        entries_.push_back({key, std::move(value)});
        return true;
    }

    /// The record of `key`, or null.
    template <class Q> const V* Find(const Q& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].value;
    }
    template <class Q> V* Find(const Q& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].value;
    }
    /// The record of `key`, added empty at the first use of the key.
    V& GetOrAdd(const K& key) {
        if (V* v = Find(key)) return *v;
        Add(key, V{});
        return entries_.back().value;
    }

    template <class Q> bool Contains(const Q& key) const { return index_.find(key) != index_.end(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() {
        entries_.clear();
        index_.clear();
    }

    struct Entry {
        K key;
        V value;
    };
    /// Records in the order they were added.
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    const Entry& at(size_t position) const { return entries_.at(position); }

private:
    std::vector<Entry> entries_;
    std::unordered_map<K, size_t, DataTableHash<K>, std::equal_to<>> index_;
};

} // namespace game
