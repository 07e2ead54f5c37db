// The uniform choice among a list's entries: the same draws as the integer range
// it replaced, so seeded runs and replays keep their numbers.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "engine/util/Random.h"

namespace {

using engine::Random;

TEST(RandomPick, PickIndexDrawsExactlyWhatTheIntegerRangeDraws) {
    for (size_t count : {1u, 2u, 3u, 7u, 1000u}) {
        // Both runs start from the same seed, so the ranged numbers and the picks can be compared
        // one by one.
        Random::InitState(11);
        std::vector<int> ranged;
        for (int i = 0; i < 50; ++i) ranged.push_back(Random::Range(0, static_cast<int>(count)));
        const Random::State after = Random::state();
        Random::InitState(11);
        for (int i = 0; i < 50; ++i) ASSERT_EQ(Random::PickIndex(count), static_cast<size_t>(ranged[i])) << count;
        // Equal values alone would not show equal use of the generator. With a count of 1 the only
        // valid index is 0, yet the state must still advance as it does for Range.
        EXPECT_EQ(Random::state(), after) << "one draw a pick, count " << count;
    }
}

// The 0 returned here is no valid index into an empty list, so a caller has to check for emptiness
// before using it.
TEST(RandomPick, AnEmptyCountGivesZeroWithoutDrawing) {
    Random::InitState(3);
    const Random::State before = Random::state();
    EXPECT_EQ(Random::PickIndex(0), 0u);
    EXPECT_EQ(Random::state(), before);
}

TEST(RandomPick, PickReturnsTheEntryAtTheDrawnIndexAndReachesEveryEntry) {
    const std::vector<std::string> names{"a", "b", "c", "d"};
    std::set<std::string> seen;
    Random::InitState(5);
    for (int i = 0; i < 200; ++i) {
        const Random::State before = Random::state();
        const std::string& picked = Random::Pick(names);
        // Rewinding lets PickIndex repeat the draw that Pick just made. It also leaves the state
        // one pick further on, so the loop moves forward.
        Random::SetState(before);
        EXPECT_EQ(&picked, &names[Random::PickIndex(names.size())]) << "a reference into the list, not a copy";
        seen.insert(picked);
    }
    EXPECT_EQ(seen.size(), names.size());
}

TEST(RandomPick, PickWritesThroughToAMutableList) {
    // With a single entry, whatever is drawn must land on index 0.
    std::array<int, 1> one{4};
    Random::Pick(one) = 9;
    EXPECT_EQ(one[0], 9);
}

} // namespace
