/*
 * Fixes the exact text that ConversionUtils produces for large amounts and time spans, and the
 * results of its rounding to multiples. Each test walks a table of inputs and expected outputs, or
 * checks a few calls directly. The rounding rules differ between functions: amounts are floored,
 * the dynamic timer sends halves to the even second, and MRound sends them up, so the tables
 * include values that tell these apart.
 */
#include "core/util/ConversionUtils.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <string>

namespace game {
namespace {

struct AACase {
    int64_t value;
    const char* text;
};

TEST(ConversionUtilsTest, ToAAAbbreviatesAtEachPowerOfAThousand) {
    // 1999 is divided by 1000 and floored at two decimals, giving "1.99K"; trailing zeros are
    // dropped, so 1500 gives "1.5K". After T the suffixes go on with aa and ab. Negative amounts
    // are printed in full, whatever their size.
    const AACase cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1K"},
        {1050, "1.05K"},
        {1500, "1.5K"},
        {1999, "1.99K"},
        {999'999, "999.99K"},
        {1'000'000, "1M"},
        {2'250'000, "2.25M"},
        {1'000'000'000, "1B"},
        {1'000'000'000'000, "1T"},
        {1'000'000'000'000'000, "1aa"},
        {999'999'999'999'999, "0.99aa"},  // the double logarithm already reaches exponent 5
        {1'000'000'000'000'000'000, "1ab"},
        {INT64_MAX, "9.22ab"},
        {-999, "-999"},
        {-5000, "-5000"},
        {-1'234'567, "-1234567"},
    };
    for (const auto& c : cases) EXPECT_EQ(ConversionUtils::ToAA(c.value, 2), c.text) << c.value;
}

TEST(ConversionUtilsTest, ToAAFloorsToTheAskedDecimals) {
    EXPECT_EQ(ConversionUtils::ToAA(1999, 0), "1K");
    EXPECT_EQ(ConversionUtils::ToAA(1999, 1), "1.9K");
    EXPECT_EQ(ConversionUtils::ToAA(1234, 3), "1.234K");
}

TEST(ConversionUtilsTest, ToAAUsesTheInvariantSeparatorInAnyLocale) {
    // Copied into a string because the pointer from setlocale may be overwritten by the next call.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // A comma-decimal locale when the machine has one; the text must not change either way.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(ConversionUtils::ToAA(1500, 2), "1.5K");
    EXPECT_EQ(ConversionUtils::ToSecondsTimer(2.5f, "F1"), "2.5s");
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_NUMERIC, previous.c_str());
}

struct TimerCase {
    int seconds;
    const char* timer;
    const char* dynamic;
};

TEST(ConversionUtilsTest, TimersSplitTheSpanIntoUnits) {
    // ToTimer has no day field, so its hours grow past 24: 90000 seconds is "25:00:00". The
    // dynamic form shows the largest unit and the next one and drops the rest, so 3725 seconds, or
    // 1 h 2 m 5 s, becomes "01h 02m".
    const TimerCase cases[] = {
        {0, "00:00:00", "00s"},
        {5, "00:00:05", "05s"},
        {59, "00:00:59", "59s"},
        {60, "00:01:00", "01m 00s"},
        {125, "00:02:05", "02m 05s"},
        {303, "00:05:03", "05m 03s"},
        {3600, "01:00:00", "01h 00m"},
        {3725, "01:02:05", "01h 02m"},
        {86399, "23:59:59", "23h 59m"},
        {86400, "24:00:00", "1d 00h"},
        {90000, "25:00:00", "1d 01h"},
        {360000, "100:00:00", "4d 04h"},
        // Negative spans: every field signed, two digits at least; the dynamic form falls
        // through to seconds.
        {-5, "00:00:-05", "-05s"},
        {-90, "00:-01:-30", "-30s"},
        {-3725, "-01:-02:-05", "-05s"},
        {-90000, "-25:00:00", "00s"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConversionUtils::ToTimer(c.seconds), c.timer) << c.seconds;
        EXPECT_EQ(ConversionUtils::ToDynamicTimer(c.seconds), c.dynamic) << c.seconds;
    }
}

TEST(ConversionUtilsTest, DynamicTimerOfFloatRoundsHalvesToEven) {
    // 89.5 and 90.5 both round to 90 and give "01m 30s". Rounding comes before the split into
    // units, so 89.5 never shows half a second.
    const std::pair<float, const char*> cases[] = {
        {2.5f, "02s"}, {3.5f, "04s"}, {2.49f, "02s"}, {89.5f, "01m 30s"},
        {90.5f, "01m 30s"}, {-4.5f, "-04s"}, {-5.5f, "-06s"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(ConversionUtils::ToDynamicTimer(seconds), text) << seconds;
}

TEST(ConversionUtilsTest, SecondsTimerFormatsThenAppendsTheUnit) {
    EXPECT_EQ(ConversionUtils::ToSecondsTimer(3.0f, "F0"), "3s");
    EXPECT_EQ(ConversionUtils::ToSecondsTimer(2.4f, "F0"), "2s");
    EXPECT_EQ(ConversionUtils::ToSecondsTimer(0.0f, "F0"), "0s");
    EXPECT_EQ(ConversionUtils::ToSecondsTimer(-1.2f, "F0"), "-1s");
    // 12.25 is exact in binary, so this is a true tie, and the format rounds it away from zero
    // rather than to the even 12.2.
    EXPECT_EQ(ConversionUtils::ToSecondsTimer(12.25f, "F1"), "12.3s");
}

TEST(ConversionUtilsTest, MRoundRoundsToTheNearestMultiple) {
    struct IntCase {
        int number, multiple, result;
    };
    // 13 / 5 is 2.6, which rounds to 3 and gives 15; 5 / 10 is a half and goes up to 10. A
    // negative number or a multiple of zero or less returns the number unchanged. Floats near two
    // billion lie 128 apart, so 2'000'000'001 becomes 2'000'000'000 before any rounding.
    const IntCase ints[] = {
        {12, 5, 10}, {13, 5, 15}, {15, 5, 15}, {0, 5, 0}, {-7, 5, -7}, {7, 0, 7}, {7, -5, 7}, {1, 10, 0}, {5, 10, 10},
        {2'000'000'001, 2, 2'000'000'000},  // single precision: the number itself is not representable
    };
    for (const auto& c : ints) EXPECT_EQ(ConversionUtils::MRound(c.number, c.multiple), c.result) << c.number;

    struct FloatCase {
        float number, multiple, result;
    };
    // 12.5 / 5 is 2.5 and goes up to 3, giving 15, where rounding to even would give 10.
    // Fractional multiples work too: 7 / 2.5 is 2.8, so the result is 3 * 2.5 = 7.5.
    const FloatCase floats[] = {
        {12.5f, 5.0f, 15.0f}, {12.4f, 5.0f, 10.0f}, {0.0f, 5.0f, 0.0f}, {-7.0f, 5.0f, -7.0f},
        {3.0f, 0.0f, 3.0f},   {0.26f, 0.5f, 0.5f},  {7.0f, 2.5f, 7.5f},
    };
    for (const auto& c : floats) EXPECT_FLOAT_EQ(ConversionUtils::MRound(c.number, c.multiple), c.result) << c.number;
}

} // namespace
} // namespace game
