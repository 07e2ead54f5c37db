#pragma once
// A table of records keyed by id that remembers the order in which rows were
// added: several getters walk a table "in sheet order".
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/util/SameText.h"
#include "engine/util/TextHash.h"

namespace game {

using engine::TextHash;

template <class K>
using DataTableHash = std::conditional_t<std::is_same_v<K, std::string>, TextHash, std::hash<K>>;

/// Moves on whenever any table is made, copied, destroyed or handed out for writing (every
/// non-const member), so a row found earlier stands while it has not moved (see KeptRow).
/// Never reset: a table made again at a freed one's address still moves it.
inline uint64_t g_dataTableChanges = 1;

template <class K, class V> class DataTable {
public:
    DataTable() { ++g_dataTableChanges; }
    DataTable(const DataTable& other) : entries_(other.entries_), index_(other.index_) { ++g_dataTableChanges; }
    DataTable(DataTable&& other) : entries_(std::move(other.entries_)), index_(std::move(other.index_)) {
        ++g_dataTableChanges;
    }
    DataTable& operator=(const DataTable& other) {
        ++g_dataTableChanges;
        entries_ = other.entries_;
        index_ = other.index_;
        return *this;
    }
    DataTable& operator=(DataTable&& other) {
        ++g_dataTableChanges;
        entries_ = std::move(other.entries_);
        index_ = std::move(other.index_);
        return *this;
    }
    ~DataTable() { ++g_dataTableChanges; }

    /// Adds a record under a new key; false (and no change) when the key is taken.
    bool Add(const K& key, V value) {
        ++g_dataTableChanges;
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
        ++g_dataTableChanges; // the caller may write through the pointer
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].value;
    }
    /// The record of `key`, added empty at the first use of the key.
    V& GetOrAdd(const K& key) {
        ++g_dataTableChanges;
        if (V* v = Find(key)) return *v;
        Add(key, V{});
        return entries_.back().value;
    }

    template <class Q> bool Contains(const Q& key) const { return index_.find(key) != index_.end(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() {
        ++g_dataTableChanges;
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

/// What `table.Find(key)` gave, kept for a look-up asked again and again with the same key
/// (a record's row, read every frame): it is given again without hashing while the key is
/// the same, the table is the same object and no table changed since (g_dataTableChanges).
template <class K, class V> class KeptRow {
public:
    template <class Q> const V* Find(const DataTable<K, V>& table, const Q& key) const {
        if (changes_ == g_dataTableChanges && table_ == &table && SameKey(key)) [[likely]]
            return row_;
        row_ = table.Find(key);
        key_ = K(key);
        table_ = &table;
        changes_ = g_dataTableChanges;
        return row_;
    }

private:
    // A text key is compared in place: the library compare is a call that costs more than
    // the short ids these rows are kept for.
    template <class Q> bool SameKey(const Q& key) const {
        if constexpr (std::is_same_v<K, std::string>) return SameText(key_, std::string_view(key));
        else return key_ == key;
    }

    mutable uint64_t changes_ = 0; // a value the count never has: nothing kept yet
    mutable const DataTable<K, V>* table_ = nullptr;
    mutable K key_{};
    mutable const V* row_ = nullptr;
};

} // namespace game
