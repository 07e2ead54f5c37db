#include "engine/physics/SpatialGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// An item covering more cells than this is kept aside instead of being written
// into every cell (a large floor or wall would otherwise flood the grid).
constexpr long long kMaxCellsPerItem = 32;
// A query covering more cells than this visits every item instead.
constexpr long long kMaxCellsPerQuery = 1024;
// Cell coordinates are clamped so that huge or infinite boxes stay finite.
constexpr float kCellLimit = 1.0e6f;

int CellCoordinate(float v, float inverseCell) {
    float c = std::floor(v * inverseCell);
    if (!(c > -kCellLimit)) return static_cast<int>(-kCellLimit); // also NaN
    if (c > kCellLimit) return static_cast<int>(kCellLimit);
    return static_cast<int>(c);
}

} // namespace

SpatialGrid::SpatialGrid(float cellSize)
    : cellSize_(cellSize > 0.0f ? cellSize : 1.0f), inverseCell_(1.0f / cellSize_) {}

SpatialGrid::CellRange SpatialGrid::RangeOf(const Vector3& min, const Vector3& max) const {
    return {CellCoordinate(min.x, inverseCell_), CellCoordinate(min.z, inverseCell_),
            CellCoordinate(max.x, inverseCell_), CellCoordinate(max.z, inverseCell_)};
}

std::uint32_t SpatialGrid::BucketOf(int x, int z) const {
    auto h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(z) * 19349663u;
    return h & bucketMask_;
}

void SpatialGrid::Build(std::span<const Box> boxes) {
    itemCount_ = boxes.size();
    std::uint32_t buckets = 256;
    while (buckets < itemCount_ * 2)
        buckets *= 2;
    bucketMask_ = buckets - 1;

    entries_.clear();
    oversized_.clear();
    for (std::uint32_t i = 0; i < itemCount_; ++i) {
        CellRange r = RangeOf(boxes[i].min, boxes[i].max);
        if (r.count() > kMaxCellsPerItem) {
            oversized_.push_back(i);
            continue;
        }
        for (int x = r.x0; x <= r.x1; ++x) {
            for (int z = r.z0; z <= r.z1; ++z) {
                entries_.push_back(static_cast<std::uint64_t>(BucketOf(x, z)) << 32 | i);
            }
        }
    }
    // Counting sort of the entries by bucket.
    bucketStart_.assign(buckets + 1, 0);
    for (std::uint64_t e : entries_)
        ++bucketStart_[(e >> 32) + 1];
    for (std::uint32_t b = 0; b < buckets; ++b)
        bucketStart_[b + 1] += bucketStart_[b];
    items_.resize(entries_.size());
    seen_.assign(itemCount_, 0);
    queryId_ = 0;
    cursor_.assign(bucketStart_.begin(), bucketStart_.end() - 1);
    for (std::uint64_t e : entries_)
        items_[cursor_[e >> 32]++] = static_cast<std::uint32_t>(e);
}

void SpatialGrid::Take(std::uint32_t item, std::vector<std::uint32_t>& out) {
    if (seen_[item] == queryId_) return;
    seen_[item] = queryId_;
    out.push_back(item);
}

void SpatialGrid::Query(const Vector3& min, const Vector3& max, std::vector<std::uint32_t>& out) {
    out.clear();
    if (itemCount_ == 0) return;
    CellRange r = RangeOf(min, max);
    if (r.count() > kMaxCellsPerQuery) {
        for (std::uint32_t i = 0; i < itemCount_; ++i)
            out.push_back(i);
        return;
    }
    if (++queryId_ == 0) { // the counter wrapped: forget old marks
        std::fill(seen_.begin(), seen_.end(), 0);
        queryId_ = 1;
    }
    for (std::uint32_t item : oversized_)
        Take(item, out);
    for (int x = r.x0; x <= r.x1; ++x) {
        for (int z = r.z0; z <= r.z1; ++z) {
            std::uint32_t b = BucketOf(x, z);
            for (std::uint32_t k = bucketStart_[b]; k < bucketStart_[b + 1]; ++k)
                Take(items_[k], out);
        }
    }
    std::sort(out.begin(), out.end());
}

} // namespace engine
