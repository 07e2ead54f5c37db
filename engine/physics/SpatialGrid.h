#pragma once
// A uniform grid over the ground plane (x and z) that answers "which boxes may
// touch this box". Items are dense indices with axis-aligned boxes. Items are
// put in, moved and taken out one by one, so a world where a few things move
// among many still ones pays only for what moved; a move that stays within the
// same cells costs nothing. Buffers are kept, so steady use allocates nothing.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class SpatialGrid {
public:
    struct Box {
        Vector3 min, max;
    };

    /// cellSize: the side of a square cell in world units (must be positive).
    explicit SpatialGrid(float cellSize = 4.0f);

    /// Replaces the contents: item i has boxes[i].
    void Build(std::span<const Box> boxes);
    /// Takes every item out.
    void Clear();
    /// Puts the item in with this box, or moves it there when it is in already.
    void Set(std::uint32_t item, const Box& box);
    /// Takes the item out; nothing when it is not in.
    void Remove(std::uint32_t item);
    bool Contains(std::uint32_t item) const { return item < slots_.size() && slots_[item].in; }

    /// Indices of the items whose cells meet the box, each once, in ascending
    /// order. The caller tests the candidates exactly. Clears `out` first.
    void Query(const Vector3& min, const Vector3& max, std::vector<std::uint32_t>& out);

    /// Number of items in.
    std::size_t size() const { return itemCount_; }
    float cellSize() const { return cellSize_; }

private:
    struct CellRange {
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
        long long count() const { return static_cast<long long>(x1 - x0 + 1) * (z1 - z0 + 1); }
        bool operator==(const CellRange&) const = default;
    };
    struct Slot {
        CellRange range;
        bool in = false;
        bool oversized = false;      // kept aside instead of in its cells
        std::uint32_t oversizedAt = 0; // its place in oversized_
    };
    // A bucket holds its first items in place (one cache line serves a typical query
    // cell) and the rest in a list of overflow_.
    static constexpr std::uint32_t kInBucket = 6;
    static constexpr std::uint32_t kNoOverflow = UINT32_MAX;
    struct Bucket {
        std::uint32_t count = 0;
        std::uint32_t items[kInBucket] = {};
        std::uint32_t overflow = kNoOverflow; // index into overflow_
    };
    void Push(Bucket& bucket, std::uint32_t item);
    void Pull(Bucket& bucket, std::uint32_t item);
    CellRange RangeOf(const Vector3& min, const Vector3& max) const;
    std::uint32_t BucketOf(int x, int z) const;
    void Insert(std::uint32_t item);
    void Erase(std::uint32_t item);
    void Rehash(std::uint32_t buckets);

    float cellSize_;
    float inverseCell_;
    std::size_t itemCount_ = 0;
    std::uint32_t bucketMask_ = 0;
    std::vector<Bucket> buckets_; // items written into each bucket's cells
    std::vector<std::vector<std::uint32_t>> overflow_;
    std::vector<std::uint32_t> freeOverflow_;
    std::vector<Slot> slots_;                        // per item index
    std::vector<std::uint32_t> oversized_;           // items spanning too many cells; always candidates
};

} // namespace engine
