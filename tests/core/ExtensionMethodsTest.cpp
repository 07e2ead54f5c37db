#include "core/util/ExtensionMethods.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "engine/util/Clock.h"

namespace game {
namespace {

using Strings = std::vector<std::string>;

TEST(ExtensionMethodsTest, StringListQueries) {
    EXPECT_TRUE(ExtensionMethods::ContainsAtLeastOneSame({"a", "b"}, {"c", "b"}));
    EXPECT_FALSE(ExtensionMethods::ContainsAtLeastOneSame({"a", "b"}, {"A", "c"}));  // ordinal
    EXPECT_FALSE(ExtensionMethods::ContainsAtLeastOneSame({}, {"a"}));
    EXPECT_FALSE(ExtensionMethods::ContainsAtLeastOneSame({"a"}, {}));

    const Strings array{"meat", "wood"};
    EXPECT_TRUE(ExtensionMethods::Contains(array, "wood"));
    EXPECT_FALSE(ExtensionMethods::Contains(array, "Wood"));
    EXPECT_FALSE(ExtensionMethods::Contains({}, ""));
}

TEST(ExtensionMethodsTest, CollectKeepsTheCollectionsOrderAndDuplicates) {
    const Strings collection{"c", "a", "b", "a", "d"};
    EXPECT_EQ(ExtensionMethods::Collect(collection, {"a", "c", "a"}), (Strings{"c", "a", "a"}));
    EXPECT_TRUE(ExtensionMethods::Collect(collection, {}).empty());
}

TEST(ExtensionMethodsTest, ShuffleIsAPermutationReproducibleOnTheSimulatedClock) {
    engine::Clock::Reset();
    std::vector<int> first(20);
    std::iota(first.begin(), first.end(), 0);
    std::vector<int> second = first;
    ExtensionMethods::Shuffle(first);
    ExtensionMethods::Shuffle(second);
    EXPECT_EQ(first, second);  // same clock reading, same order
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(20);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(sorted, expected);
    EXPECT_NE(first, expected);

    std::vector<int> one{7};
    ExtensionMethods::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});
}

} // namespace
} // namespace game
