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

// The floor of v / cell, clamped to the limit. Truncation and a step down stand in for
// std::floor, which is a call on the baseline instruction set; both give the same integer.
int CellCoordinate(float v, float inverseCell) {
    constexpr int kLimit = static_cast<int>(kCellLimit);
    const float f = v * inverseCell;
    if (!(f > -2.0f * kCellLimit)) return -kLimit; // also NaN
    if (!(f < 2.0f * kCellLimit)) return kLimit;
    int c = static_cast<int>(f);
    if (static_cast<float>(c) > f) --c;
    return c < -kLimit ? -kLimit : c > kLimit ? kLimit : c;
}

} // namespace

SpatialGrid::SpatialGrid(float cellSize)
    : cellSize_(cellSize > 0.0f ? cellSize : 1.0f), inverseCell_(1.0f / cellSize_) {}

SpatialGrid::CellRange SpatialGrid::RangeOf(const Vector3& min, const Vector3& max) const {
    return {CellCoordinate(min.x, inverseCell_), CellCoordinate(min.z, inverseCell_),
            CellCoordinate(max.x, inverseCell_), CellCoordinate(max.z, inverseCell_)};
}

// Cells go to buckets in tiles of 4 x 4: the cells of one tile fill 16 neighbouring
// buckets, so a query over a few cells reads a few cache lines; tiles are hashed.
std::uint32_t SpatialGrid::BucketOf(int x, int z, std::uint32_t mask) {
    auto tile = static_cast<std::uint32_t>(x >> 2) * 73856093u ^ static_cast<std::uint32_t>(z >> 2) * 19349663u;
    auto within = static_cast<std::uint32_t>(x & 3) | static_cast<std::uint32_t>(z & 3) << 2;
    return (tile << 4 | within) & mask;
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
        *slot = more.back();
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
    for (std::uint32_t item : members_)
        slots_[item] = Slot{};
    members_.clear();
    std::fill(places_.begin(), places_.end(), Place::Out);
    for (Bucket& bucket : loose_)
        bucket = Bucket{};
    overflow_.clear();
    freeOverflow_.clear();
    packed_.clear();
    std::fill(packedStart_.begin(), packedStart_.end(), 0u);
    oversized_.clear();
    itemCount_ = packedItems_ = stalePacked_ = looseItems_ = 0;
}

void SpatialGrid::Build(std::span<const Box> boxes) {
    Clear();
    for (std::uint32_t i = 0; i < boxes.size(); ++i)
        Set(i, boxes[i]);
    Pack();
}

void SpatialGrid::Pack() {
    // Four buckets for each item written in a cell: tiles of cells seldom share buckets.
    std::size_t entries = 0;
    for (std::uint32_t item : members_) {
        const Slot& s = slots_[item];
        if (places_[item] == Place::Oversized || s.range.count() > kMaxCellsPerItem) continue;
        entries += static_cast<std::size_t>(s.range.count());
    }
    std::uint32_t buckets = kMinBuckets;
    while (buckets < entries * 4)
        buckets *= 2;
    packedMask_ = buckets - 1;
    // The loose table holds at most a quarter of the items before they are packed again.
    std::uint32_t looseBuckets = kMinBuckets;
    while (looseBuckets < itemCount_ / 2)
        looseBuckets *= 2;
    looseMask_ = looseBuckets - 1;
    loose_.assign(looseBuckets, Bucket{});
    overflow_.clear();
    freeOverflow_.clear();
    looseItems_ = 0;
    scratch_.clear();
    packedItems_ = 0;
    for (std::uint32_t item : members_) {
        if (places_[item] == Place::Oversized) continue;
        if (slots_[item].range.count() > kMaxCellsPerItem) {
            Insert(item);  // a newcomer too large for the cells: aside
            continue;
        }
        places_[item] = Place::Packed;
        ++packedItems_;
        const CellRange& r = slots_[item].range;
        for (int x = r.x0; x <= r.x1; ++x) {
            for (int z = r.z0; z <= r.z1; ++z)
                scratch_.push_back(static_cast<std::uint64_t>(BucketOf(x, z, packedMask_)) << 32 | item);
        }
    }
    // Counting sort by bucket (a query sorts what it finds, so the order within one is free).
    packedStart_.assign(buckets + 1, 0);
    for (std::uint64_t e : scratch_)
        ++packedStart_[(e >> 32) + 1];
    for (std::uint32_t b = 0; b < buckets; ++b)
        packedStart_[b + 1] += packedStart_[b];
    packed_.resize(scratch_.size());
    cursor_.assign(packedStart_.begin(), packedStart_.end() - 1);
    for (std::uint64_t e : scratch_) {
        auto item = static_cast<std::uint32_t>(e);
        packed_[cursor_[e >> 32]++] = {slots_[item].reach, item};
    }
    stalePacked_ = 0;
}

void SpatialGrid::Insert(std::uint32_t item) {
    Slot& s = slots_[item];
    if (s.range.count() > kMaxCellsPerItem) {
        places_[item] = Place::Oversized;
        s.oversizedAt = static_cast<std::uint32_t>(oversized_.size());
        oversized_.push_back(item);
        return;
    }
    places_[item] = Place::Loose;
    ++looseItems_;
    for (int x = s.range.x0; x <= s.range.x1; ++x) {
        for (int z = s.range.z0; z <= s.range.z1; ++z)
            Push(loose_[BucketOf(x, z, looseMask_)], item);
    }
}

void SpatialGrid::Erase(std::uint32_t item) {
    Slot& s = slots_[item];
    switch (places_[item]) {
    case Place::Oversized: {
        std::uint32_t last = oversized_.back();
        oversized_[s.oversizedAt] = last;
        slots_[last].oversizedAt = s.oversizedAt;
        oversized_.pop_back();
        break;
    }
    case Place::Loose:
        --looseItems_;
        for (int x = s.range.x0; x <= s.range.x1; ++x) {
            for (int z = s.range.z0; z <= s.range.z1; ++z)
                Pull(loose_[BucketOf(x, z, looseMask_)], item);
        }
        break;
    case Place::Packed:
        // Its entries stay in the packed table as gaps until it is packed again.
        --packedItems_;
        ++stalePacked_;
        for (int x = s.range.x0; x <= s.range.x1; ++x) {
            for (int z = s.range.z0; z <= s.range.z1; ++z) {
                const std::uint32_t b = BucketOf(x, z, packedMask_);
                for (std::uint32_t k = packedStart_[b]; k < packedStart_[b + 1]; ++k) {
                    if (packed_[k].item == item) packed_[k].item = kGone;
                }
            }
        }
        break;
    case Place::Out: break;
    }
    places_[item] = Place::Out;
}

void SpatialGrid::Set(std::uint32_t item, const Box& box) {
    if (item >= slots_.size()) {
        slots_.resize(item + 1);
        places_.resize(item + 1, Place::Out);
    }
    CellRange range = RangeOf(box.min, box.max);
    Slot& s = slots_[item];
    s.reach = Reach(box);
    if (s.in) {
        if (s.range == range) {
            // Still in the same cells: only the box written in the packed table changes.
            if (places_[item] == Place::Packed) {
                for (int x = range.x0; x <= range.x1; ++x) {
                    for (int z = range.z0; z <= range.z1; ++z) {
                        const std::uint32_t b = BucketOf(x, z, packedMask_);
                        for (std::uint32_t k = packedStart_[b]; k < packedStart_[b + 1]; ++k) {
                            if (packed_[k].item == item) packed_[k].reach = s.reach;
                        }
                    }
                }
            }
            return;
        }
        Erase(item);
    } else {
        s.in = true;
        s.memberAt = static_cast<std::uint32_t>(members_.size());
        members_.push_back(item);
        ++itemCount_;
    }
    s.range = range;
    if (loose_.empty()) {
        Pack(); // the first item: the tables get their buckets
        return;
    }
    Insert(item);
    // Loose buckets stay short: past one loose item a bucket, everything is packed again.
    if (looseItems_ > loose_.size()) Pack();
}

void SpatialGrid::Remove(std::uint32_t item) {
    if (!Contains(item)) return;
    Erase(item);
    const std::uint32_t last = members_.back();
    members_[slots_[item].memberAt] = last;
    slots_[last].memberAt = slots_[item].memberAt;
    members_.pop_back();
    slots_[item] = Slot{};
    --itemCount_;
}

void SpatialGrid::Query(const Vector3& min, const Vector3& max, std::vector<std::uint32_t>& out) {
    out.clear();
    Gather(min, max, out);
    // An item over several of the cells, or in colliding buckets, comes once.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

void SpatialGrid::Gather(const Vector3& min, const Vector3& max, std::vector<std::uint32_t>& out) {
    if (itemCount_ == 0) return;
    const Reach query(Box{min, max});
    CellRange r = RangeOf(min, max);
    if (r.count() > kMaxCellsPerQuery) {
        for (std::uint32_t item : members_) {
            if (slots_[item].reach.Meets(query)) out.push_back(item);
        }
        return;
    }
    // Pack again once the loose items and the left-over packed entries are many.
    if (looseItems_ + stalePacked_ > 64 && (looseItems_ + stalePacked_) * 4 > packedItems_) Pack();
    auto take = [&](std::uint32_t item) {
        if (slots_[item].reach.Meets(query)) out.push_back(item);
    };
    for (std::uint32_t item : oversized_) take(item);
    for (int x = r.x0; x <= r.x1; ++x) {
        for (int z = r.z0; z <= r.z1; ++z) {
            if (packedItems_ != 0) {
                const std::uint32_t b = BucketOf(x, z, packedMask_);
                for (std::uint32_t k = packedStart_[b]; k < packedStart_[b + 1]; ++k) {
                    const Packed& p = packed_[k];
                    if (p.item != kGone && p.reach.Meets(query)) out.push_back(p.item);
                }
            }
            if (looseItems_ != 0) {
                const Bucket& bucket = loose_[BucketOf(x, z, looseMask_)];
                const std::uint32_t inPlace = bucket.count < kInBucket ? bucket.count : kInBucket;
                for (std::uint32_t i = 0; i < inPlace; ++i) take(bucket.items[i]);
                if (bucket.count > kInBucket) {
                    for (std::uint32_t item : overflow_[bucket.overflow]) take(item);
                }
            }
        }
    }
}

} // namespace engine
