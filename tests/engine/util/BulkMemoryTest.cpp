#include "engine/util/BulkMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

using engine::detail::AllocatePermanent;
using engine::detail::BulkVector;
using engine::detail::kBulkThreshold;

namespace {

bool AlignedTo(const void* p, std::size_t alignment) {
    return reinterpret_cast<std::uintptr_t>(p) % alignment == 0;
}

} // namespace

// A vector grows from the heap into large-page runs and back (each buffer is returned the
// way it was taken, by its size), keeping every element through each move.
TEST(BulkMemoryTest, AVectorKeepsItsElementsAcrossTheThresholdBothWays) {
    BulkVector<std::uint64_t> v;
    const std::size_t large = kBulkThreshold / sizeof(std::uint64_t) * 3 + 17;
    for (std::size_t i = 0; i < large; ++i) v.push_back(i * 7);
    ASSERT_EQ(v.size(), large);
    EXPECT_TRUE(AlignedTo(v.data(), alignof(std::uint64_t)));
    for (std::size_t i = 0; i < large; i += 4099) ASSERT_EQ(v[i], i * 7);
    EXPECT_EQ(v.back(), (large - 1) * 7);

    v.resize(100);
    v.shrink_to_fit();  // back to a heap buffer
    for (std::size_t i = 0; i < v.size(); ++i) ASSERT_EQ(v[i], i * 7);

    BulkVector<std::uint64_t> copy(large, 5);  // a fresh large buffer starts as asked
    EXPECT_EQ(std::accumulate(copy.begin(), copy.end(), std::uint64_t{0}), large * 5);
    copy.swap(v);
    EXPECT_EQ(v.size(), large);
    EXPECT_EQ(copy.size(), 100u);
}

// Permanent blocks honour their alignment, never overlap, and a request larger than a
// whole run gets a run of its own.
TEST(BulkMemoryTest, PermanentBlocksAreAlignedAndApart) {
    struct Case {
        std::size_t bytes, alignment;
    };
    const Case cases[] = {{24, 8}, {64 * 3, 64}, {1, 1}, {4096, 128}, {std::size_t{65} << 20, 64}, {200, 64}};
    // Held for the whole process, as the pools hold theirs (the sanitizer's heap counts
    // what nothing points to as lost).
    static auto* kept = new std::vector<void*>;
    unsigned char* previous = nullptr;
    std::size_t previousBytes = 0;
    unsigned char fill = 0;
    for (const Case& c : cases) {
        auto* p = static_cast<unsigned char*>(AllocatePermanent(c.bytes, c.alignment));
        ASSERT_NE(p, nullptr);
        kept->push_back(p);
        EXPECT_TRUE(AlignedTo(p, c.alignment)) << c.bytes;
        ++fill;  // its two ends are writable
        p[0] = fill;
        p[c.bytes - 1] = fill;
        if (previous != nullptr) {
            EXPECT_TRUE(p >= previous + previousBytes || p + c.bytes <= previous) << c.bytes;
            EXPECT_EQ(previous[0], fill - 1) << c.bytes;  // the block before was not overwritten
            EXPECT_EQ(previous[previousBytes - 1], fill - 1) << c.bytes;
        }
        previous = p;
        previousBytes = c.bytes;
    }
}
