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
constexpr std::uint32_t kMinBuckets = 256;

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

void SpatialGrid::Push(Bucket& bucket, std::uint32_t item) {
    if (bucket.count < kInBucket) {
        bucket.items[bucket.count++] = item;
        return;
    }
    if (bucket.overflow == kNoOverflow) {
        if (freeOverflow_.empty()) {
            bucket.overflow = static_cast<std::uint32_t>(overflow_.size());
            overflow_.emplace_back();
        } else {
            bucket.overflow = freeOverflow_.back();
            freeOverflow_.pop_back();
        }
    }
    overflow_[bucket.overflow].push_back(item);
    ++bucket.count;
}

// Takes one copy of the item out (a bucket holds it once for each of its cells there).
void SpatialGrid::Pull(Bucket& bucket, std::uint32_t item) {
    std::uint32_t last;
    std::uint32_t* slot = nullptr;
    for (std::uint32_t i = 0; i < bucket.count && i < kInBucket; ++i) {
        if (bucket.items[i] == item) {
            slot = &bucket.items[i];
            break;
        }
    }
    if (bucket.count > kInBucket) {
        auto& more = overflow_[bucket.overflow];
        if (slot == nullptr) {
            auto it = std::find(more.begin(), more.end(), item);
            if (it == more.end()) return;
            slot = &*it;
        }
        last = more.back();
        *slot = last;
        more.pop_back();
        if (more.empty()) {
            freeOverflow_.push_back(bucket.overflow);
            bucket.overflow = kNoOverflow;
        }
    } else {
        if (slot == nullptr) return;
        *slot = bucket.items[bucket.count - 1];
    }
    --bucket.count;
}

void SpatialGrid::Clear() {
    for (Bucket& bucket : buckets_)
        bucket = Bucket{};
    for (auto& more : overflow_)
        more.clear();
    freeOverflow_.clear();
    for (std::uint32_t i = static_cast<std::uint32_t>(overflow_.size()); i-- > 0;)
        freeOverflow_.push_back(i);
    for (Slot& s : slots_)
        s = Slot{};
    oversized_.clear();
    itemCount_ = 0;
}

void SpatialGrid::Build(std::span<const Box> boxes) {
    Clear();
    std::uint32_t buckets = kMinBuckets;
    while (buckets < boxes.size())
        buckets *= 2;
    if (buckets != buckets_.size()) Rehash(buckets);
    for (std::uint32_t i = 0; i < boxes.size(); ++i)
        Set(i, boxes[i]);
}

void SpatialGrid::Rehash(std::uint32_t buckets) {
    buckets_.assign(buckets, Bucket{});
    overflow_.clear();
    freeOverflow_.clear();
    bucketMask_ = buckets - 1;
    for (std::uint32_t item = 0; item < slots_.size(); ++item) {
        if (slots_[item].in && !slots_[item].oversized) {
            const CellRange& r = slots_[item].range;
            for (int x = r.x0; x <= r.x1; ++x) {
                for (int z = r.z0; z <= r.z1; ++z)
                    Push(buckets_[BucketOf(x, z)], item);
            }
        }
    }
}

void SpatialGrid::Insert(std::uint32_t item) {
    Slot& s = slots_[item];
    if (s.range.count() > kMaxCellsPerItem) {
        s.oversized = true;
        s.oversizedAt = static_cast<std::uint32_t>(oversized_.size());
        oversized_.push_back(item);
        return;
    }
    s.oversized = false;
    for (int x = s.range.x0; x <= s.range.x1; ++x) {
        for (int z = s.range.z0; z <= s.range.z1; ++z)
            Push(buckets_[BucketOf(x, z)], item);
    }
}

void SpatialGrid::Erase(std::uint32_t item) {
    Slot& s = slots_[item];
    if (s.oversized) {
        std::uint32_t last = oversized_.back();
        oversized_[s.oversizedAt] = last;
        slots_[last].oversizedAt = s.oversizedAt;
        oversized_.pop_back();
        return;
    }
    for (int x = s.range.x0; x <= s.range.x1; ++x) {
        for (int z = s.range.z0; z <= s.range.z1; ++z)
            Pull(buckets_[BucketOf(x, z)], item);
    }
}

void SpatialGrid::Set(std::uint32_t item, const Box& box) {
    if (item >= slots_.size()) slots_.resize(item + 1);
    CellRange range = RangeOf(box.min, box.max);
    Slot& s = slots_[item];
    if (s.in) {
        if (s.range == range) return; // still in the same cells
        Erase(item);
    } else {
        ++itemCount_;
        if (buckets_.empty() || itemCount_ > buckets_.size()) {
            Rehash(buckets_.empty() ? kMinBuckets : static_cast<std::uint32_t>(buckets_.size() * 2));
        }
    }
    Slot& slot = slots_[item];
    slot.in = true;
    slot.range = range;
    Insert(item);
}

void SpatialGrid::Remove(std::uint32_t item) {
    if (!Contains(item)) return;
    Erase(item);
    slots_[item] = Slot{};
    --itemCount_;
}

void SpatialGrid::Query(const Vector3& min, const Vector3& max, std::vector<std::uint32_t>& out) {
    out.clear();
    if (itemCount_ == 0) return;
    CellRange r = RangeOf(min, max);
    if (r.count() > kMaxCellsPerQuery) {
        for (std::uint32_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].in) out.push_back(i);
        }
        return;
    }
    out.insert(out.end(), oversized_.begin(), oversized_.end());
    for (int x = r.x0; x <= r.x1; ++x) {
        for (int z = r.z0; z <= r.z1; ++z) {
            const Bucket& bucket = buckets_[BucketOf(x, z)];
            const std::uint32_t inPlace = bucket.count < kInBucket ? bucket.count : kInBucket;
            out.insert(out.end(), bucket.items, bucket.items + inPlace);
            if (bucket.count > kInBucket) {
                const auto& more = overflow_[bucket.overflow];
                out.insert(out.end(), more.begin(), more.end());
            }
        }
    }
    // An item over several of the cells, or in colliding buckets, comes once.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

} // namespace engine
