#pragma once
// A uniform grid over the ground plane (x and z) that answers "which boxes may
// touch this box". Items are dense indices with axis-aligned boxes; the grid is
// rebuilt whole when they move, which for a few thousand items is cheaper than
// tracking moves one by one, and allocates nothing once its buffers have grown.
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

    /// Indices of the items whose cells meet the box, each once, in ascending
    /// order. The caller tests the candidates exactly. Clears `out` first.
    void Query(const Vector3& min, const Vector3& max, std::vector<std::uint32_t>& out);

    std::size_t size() const { return itemCount_; }
    float cellSize() const { return cellSize_; }

private:
    struct CellRange {
        int x0, z0, x1, z1;
        long long count() const { return static_cast<long long>(x1 - x0 + 1) * (z1 - z0 + 1); }
    };
    CellRange RangeOf(const Vector3& min, const Vector3& max) const;
    std::uint32_t BucketOf(int x, int z) const;
    void Take(std::uint32_t item, std::vector<std::uint32_t>& out);

    float cellSize_;
    float inverseCell_;
    std::size_t itemCount_ = 0;
    std::uint32_t bucketMask_ = 0;
    std::vector<std::uint32_t> bucketStart_; // bucketMask_ + 2 entries: offsets into items_
    std::vector<std::uint32_t> items_;
    std::vector<std::uint32_t> oversized_; // items spanning too many cells; always candidates
    std::vector<std::uint64_t> entries_;   // build scratch: bucket << 32 | item
    std::vector<std::uint32_t> cursor_;    // build scratch: write position per bucket
    std::vector<std::uint32_t> seen_;      // per item: the query that last took it
    std::uint32_t queryId_ = 0;
};

} // namespace engine
