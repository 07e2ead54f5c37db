/*
 * Checks the text-to-number parsers, which return no value for text they refuse, and the narrowing
 * from double to float.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "core/util/InvariantNumber.h"

namespace game {
namespace {

TEST(InvariantNumber, RealsInAnyNumberStyle) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // Overflow is not a failure: 1e400 becomes infinity and 1e-400 becomes 0. One literal is split
    // in two because a hex escape would otherwise swallow the digit 3.
    const Case cases[] = {
        {"12", 12},
        {"-0.5", -0.5},
        {"+.5", 0.5},
        {"5.", 5},
        {"1,234,567.25", 1234567.25},
        {"1e3", 1000},
        {"2.5E-2", 0.025},
        {"(12)", -12},
        {"12-", -12},
        {" \t7\n", 7},
        {"\xC2\xA4"
         "3",
         3},
        {"1e400", INFINITY},
        {"1e-400", 0},
        {"", std::nullopt},
        {",5", std::nullopt},
        {".", std::nullopt},
        {"1e", std::nullopt},
        {"1.2.3", std::nullopt},
        {"0x10", std::nullopt},
        {"12 3", std::nullopt},
        {"--1", std::nullopt},
        {"abc", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TryParseRealAnyStyle(c.text), c.value);
    }
    EXPECT_EQ(TryParseRealAnyStyle("-Infinity"), -INFINITY);
    // NaN never equals itself, so it cannot be a table row.
    EXPECT_TRUE(std::isnan(*TryParseRealAnyStyle("nan")));
}

TEST(InvariantNumber, Int32AndBool) {
    // Written as a subtraction because 2147483648 does not fit an int.
    EXPECT_EQ(TryParseInt32(" -2147483648 "), -2147483647 - 1);
    EXPECT_EQ(TryParseInt32("+7"), 7);
    EXPECT_EQ(TryParseInt32("2147483648"), std::nullopt);
    EXPECT_EQ(TryParseInt32("1.0"), std::nullopt);
    EXPECT_EQ(TryParseInt32("1,000"), std::nullopt);
    EXPECT_EQ(TryParseInt32("+-1"), std::nullopt);
    EXPECT_EQ(TryParseBool(" TrUe "), true);
    EXPECT_EQ(TryParseBool("FALSE"), false);
    EXPECT_EQ(TryParseBool("1"), std::nullopt);
    // A plain cast of a double beyond float's range is undefined.
    EXPECT_EQ(ToFloatSaturating(1e300), INFINITY);
    EXPECT_EQ(ToFloatSaturating(-1e300), -INFINITY);
}

} // namespace
} // namespace game
