#pragma once
// A uniform grid over the ground plane (x and z) that answers "which boxes may
// touch this box". Items are dense indices with axis-aligned boxes, put in,
// moved and taken out one by one: a world where a few things move among many
// still ones pays only for what moved, and a move that stays within the same
// cells costs nothing.
//
// Most items sit in a packed table (each bucket's items side by side, with
// their boxes), which a query reads in a few cache lines; an item that moves to
// other cells (or comes in) goes to a small loose table instead, and the packed
// one is built again once the loose items are many. Buffers are kept, so steady
// use allocates nothing.
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/util/BulkMemory.h"

#include "engine/math/Vector3.h"

namespace engine {

class SpatialGrid {
public:
    struct Box {
        Vector3 min, max;
    };
    /// Room for rounding: boxes this close still count as meeting (v: the coordinate of a max corner).
    static float Slack(float v) { return 1e-3f + 1e-5f * std::fabs(v); }
    /// A box as the meeting test reads it: the max corner grown by its slack.
    struct Reach {
        Vector3 min, max;
        Reach() = default;
        explicit Reach(const Box& b)
            : min(b.min), max(b.max.x + Slack(b.max.x), b.max.y + Slack(b.max.y), b.max.z + Slack(b.max.z)) {}
        bool Meets(const Reach& o) const {
            return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
                   min.z <= o.max.z && o.min.z <= max.z;
        }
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

    /// Indices of the items whose boxes meet the box (or come within rounding of it, as
    /// Reach::Meets tells), each once, in ascending order. The caller tests the candidates
    /// exactly. Clears `out` first.
    void Query(const Vector3& min, const Vector3& max, std::vector<std::uint32_t>& out);
    /// The same items appended to `out`, in no order, an item over several cells once for each
    /// (for a caller that merges several grids and puts the lot in order once).
    void Gather(const Vector3& min, const Vector3& max, std::vector<std::uint32_t>& out);

    /// Number of items in.
    std::size_t size() const { return itemCount_; }
    float cellSize() const { return cellSize_; }

private:
    struct CellRange {
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
        long long count() const { return static_cast<long long>(x1 - x0 + 1) * (z1 - z0 + 1); }
        bool operator==(const CellRange&) const = default;
    };
    enum class Place : std::uint8_t { Out, Packed, Loose, Oversized };
    struct Slot {
        CellRange range;
        Reach reach;
        bool in = false;
        std::uint32_t oversizedAt = 0; // its place in oversized_
        std::uint32_t memberAt = 0;    // its place in members_
    };
    struct Packed {
        Reach reach;
        std::uint32_t item; // kGone once the item left the packed table
    };
    static constexpr std::uint32_t kGone = UINT32_MAX;
    // A loose bucket holds its first items in place and the rest in a list of overflow_.
    static constexpr std::uint32_t kInBucket = 6;
    static constexpr std::uint32_t kNoOverflow = UINT32_MAX;
    struct Bucket {
        std::uint32_t count = 0;
        std::uint32_t items[kInBucket] = {};
        std::uint32_t overflow = kNoOverflow; // index into overflow_
    };

    CellRange RangeOf(const Vector3& min, const Vector3& max) const;
    static std::uint32_t BucketOf(int x, int z, std::uint32_t mask);
    /// Files the item (its range set) loose or aside.
    void Insert(std::uint32_t item);
    /// Takes the item out of wherever it is filed.
    void Erase(std::uint32_t item);
    void Push(Bucket& bucket, std::uint32_t item);
    void Pull(Bucket& bucket, std::uint32_t item);
    /// Packs every item in (but the oversized) again, emptying the loose table.
    void Pack();

    float cellSize_;
    float inverseCell_;
    std::size_t itemCount_ = 0;
    std::uint32_t packedMask_ = 0;
    std::uint32_t looseMask_ = 0;
    detail::BulkVector<Slot> slots_;          // per item index
    detail::BulkVector<std::uint32_t> members_; // the items in, in no order (a sparse grid packs only these)
    detail::BulkVector<Place> places_;        // per item index (apart: a query reads it for each candidate)
    // The packed table: bucket b's items are packed_[packedStart_[b] .. packedStart_[b + 1]).
    // An item that left it (moved or out) leaves kGone behind.
    detail::BulkVector<std::uint32_t> packedStart_;
    detail::BulkVector<Packed> packed_;
    std::size_t packedItems_ = 0;      // items whose place is Packed
    std::size_t stalePacked_ = 0;      // items written in packed_ that are no longer Packed
    detail::BulkVector<Bucket> loose_;        // the loose table (fewer buckets than the packed one)
    std::vector<std::vector<std::uint32_t>> overflow_;
    std::vector<std::uint32_t> freeOverflow_;
    std::size_t looseItems_ = 0;
    std::vector<std::uint32_t> oversized_; // items spanning too many cells; always candidates
    std::vector<std::uint64_t> scratch_;   // packing: bucket << 32 | item
    std::vector<std::uint32_t> cursor_;    // packing: the next free entry of each bucket
};

} // namespace engine
