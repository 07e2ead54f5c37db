/*
 * Pins down the arithmetic, calendar, Unix-time and text rules of TimeSpan and DateTime, mostly
 * through tables of inputs and expected results. Values count ticks of 100 ns and carry a kind
 * that equality ignores, so tests that care about the kind check it separately. Conversions
 * between local and UTC, and the text of local values, depend on the offset held by Clock. Tests
 * that set that offset use the fixture, which restores the clock afterwards.
 */
#include "engine/util/Clock.h"
#include "engine/util/DateTime.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class DateTimeTest : public ::testing::Test {
protected:
    // The offset is shared static state; left in place, it would shift local conversions in
    // whichever test runs next.
    void TearDown() override { Clock::Reset(); }
};

TEST(TimeSpanTest, ComponentsCarryTheSign) {
    struct Case {
        TimeSpan span;
        int days, hours, minutes, seconds;
    };
    // Excess seconds carry upwards: 3725 is 1 h 2 min 5 s, and 90000 is one day and one hour.
    // Negative spans split towards zero, so -90 s gives -1 min and -30 s, not -2 min and +30 s.
    const Case cases[] = {
        {TimeSpan(0, 0, 0, 3725), 0, 1, 2, 5},
        {TimeSpan(0, 0, 0, 90000), 1, 1, 0, 0},
        {TimeSpan(0, 0, 0, -90), 0, 0, -1, -30},
        {TimeSpan::FromDays(-1.5), -1, -12, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.span.Days(), c.days);
        EXPECT_EQ(c.span.Hours(), c.hours);
        EXPECT_EQ(c.span.Minutes(), c.minutes);
        EXPECT_EQ(c.span.Seconds(), c.seconds);
    }
    EXPECT_EQ(TimeSpan::FromSeconds(1.25).Milliseconds(), 250);
    EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(90).TotalHours(), 1.5);
    // This is half a tick, so truncating would give 0.
    EXPECT_EQ(TimeSpan::FromSeconds(0.00000005).Ticks(), 1); // nearest tick
    EXPECT_LT(TimeSpan::FromHours(1), TimeSpan::FromMinutes(61));
    EXPECT_EQ(TimeSpan::FromHours(1) - TimeSpan::FromMinutes(30), TimeSpan::FromSeconds(1800));
}

TEST(DateTimeCalendarTest, ComponentsOfKnownDates) {
    struct Case {
        DateTime value;
        int year, month, day, dayOfYear;
        DayOfWeek weekday;
    };
    // The rows cover both ends of the range and leap days: 29 February is day 60 (31 + 29), and 31
    // December is day 366 in 2024 but 365 in 9999.
    const Case cases[] = {
        {DateTime(1, 1, 1), 1, 1, 1, 1, DayOfWeek::Monday},
        {DateTime(1970, 1, 1), 1970, 1, 1, 1, DayOfWeek::Thursday},
        {DateTime(2000, 2, 29), 2000, 2, 29, 60, DayOfWeek::Tuesday},
        {DateTime(2024, 12, 31), 2024, 12, 31, 366, DayOfWeek::Tuesday},
        {DateTime(2026, 1, 1, 9), 2026, 1, 1, 1, DayOfWeek::Thursday},
        {DateTime(9999, 12, 31), 9999, 12, 31, 365, DayOfWeek::Friday},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.Year(), c.year);
        EXPECT_EQ(c.value.Month(), c.month);
        EXPECT_EQ(c.value.Day(), c.day);
        EXPECT_EQ(c.value.DayOfYear(), c.dayOfYear);
        EXPECT_EQ(c.value.DayOfWeek(), c.weekday) << c.value.ToRoundTripString();
    }
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    // The last representable value is one tick short of year 10000, hence 9,999,999 ticks past the
    // final whole second.
    EXPECT_EQ(DateTime::MaxValue().Ticks(), DateTime(9999, 12, 31, 23, 59, 59).Ticks() + 9'999'999);
}

TEST(DateTimeCalendarTest, ArithmeticAcrossMonthsAndLeapYears) {
    struct Case {
        DateTime result, expected;
    };
    // Century years are leap only when divisible by 400, so 28 February is followed by 1 March in
    // 1900 but by the 29th in 2000. Adding months or years clamps the day to the length of the
    // target month and keeps the time of day: 31 January 08:00 plus one month is 28 February 08:00
    // in 2023.
    const Case cases[] = {
        {DateTime(2024, 2, 28).AddDays(1), DateTime(2024, 2, 29)},
        {DateTime(2023, 2, 28).AddDays(1), DateTime(2023, 3, 1)},
        {DateTime(1900, 2, 28).AddDays(1), DateTime(1900, 3, 1)},
        {DateTime(2000, 2, 28).AddDays(1), DateTime(2000, 2, 29)},
        {DateTime(2025, 12, 31, 23, 30).AddMinutes(45), DateTime(2026, 1, 1, 0, 15)},
        {DateTime(2024, 3, 1).AddHours(-1), DateTime(2024, 2, 29, 23)},
        {DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29)},
        {DateTime(2023, 1, 31, 8).AddMonths(1), DateTime(2023, 2, 28, 8)},
        {DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28)},
        {DateTime(2024, 5, 6, 13, 14, 15).Date(), DateTime(2024, 5, 6)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.result, c.expected) << c.result.ToRoundTripString();
    EXPECT_EQ((DateTime(2025, 1, 1) - DateTime(2024, 1, 1)).Days(), 366);
    // 1e12 seconds is over 31,000 years, far below year 1, and the result stops at the minimum
    // instead of throwing or wrapping.
    EXPECT_EQ(DateTime(2024, 1, 1).AddSeconds(-1e12), DateTime::MinValue()); // saturates
    EXPECT_EQ(DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc).AddDays(1).Kind(), DateTimeKind::Utc);
}

TEST(DateTimeCalendarTest, ConstructorRejectsImpossibleComponents) {
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 24), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    // TryCreate reports the impossible 31 April through an empty result, where the constructor
    // throws.
    EXPECT_FALSE(DateTime::TryCreate(2024, 4, 31, 0, 0, 0, 0, DateTimeKind::Utc));
}

TEST_F(DateTimeTest, UnixSecondsOfEachKindReadTheirOwnClock) {
    Clock::SetLocalOffsetMinutes(120);
    const DateTime utc(2026, 1, 1, 9, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(utc.ToUnixSeconds(), 1767258000);
    // A local value counts local wall-clock seconds: two hours more.
    EXPECT_EQ(utc.ToLocalTime().ToUnixSeconds(), 1767258000 + 7200);
    // The kind only labels the result here: with the offset at 120 minutes the hour is still 9,
    // not 11. This mirrors ToUnixSeconds, which applies no offset either.
    EXPECT_EQ(DateTime::FromUnixSeconds(1767258000, DateTimeKind::Local), DateTime(2026, 1, 1, 9));
    EXPECT_EQ(DateTime::FromUnixSeconds(0, DateTimeKind::Utc).Ticks(), DateTime::UnixEpochTicks);
    // Before 1970, rounded down.
    EXPECT_EQ(DateTime::FromTicks(DateTime::UnixEpochTicks - 1).ToUnixSeconds(), -1);
}

TEST_F(DateTimeTest, KindConversionsUseTheClockOffset) {
    Clock::SetLocalOffsetMinutes(-300);
    const DateTime local(2026, 3, 1, 1, 0, 0, DateTimeKind::Local);
    // Going to UTC subtracts the offset: 01:00 minus -300 minutes is 06:00. Converting a value
    // already of the target kind leaves it unchanged.
    const DateTime utc = local.ToUniversalTime();
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(utc, DateTime(2026, 3, 1, 6));
    EXPECT_EQ(utc.ToLocalTime(), local);
    EXPECT_EQ(utc.ToUniversalTime(), utc);
    EXPECT_EQ(local.ToLocalTime().Kind(), DateTimeKind::Local);
    // Unspecified reads as local going to UTC, and as UTC going to local.
    EXPECT_EQ(DateTime(2026, 3, 1, 1).ToUniversalTime(), DateTime(2026, 3, 1, 6));
    EXPECT_EQ(DateTime(2026, 3, 1, 6).ToLocalTime(), DateTime(2026, 3, 1, 1));
}

TEST_F(DateTimeTest, RoundTripTextOfEveryKind) {
    struct Case {
        int offset;
        DateTime value;
        const char* text;
    };
    const DateTime base(2026, 7, 4, 5, 6, 7);
    // UTC text ends in Z, local text in the signed clock offset (-570 minutes is -09:30), and text
    // of unspecified kind in nothing. The fraction has up to seven digits with trailing zeros
    // dropped, so 5,000,000 ticks print as .5 and a whole second prints none.
    const Case cases[] = {
        {0, base.SpecifyKind(DateTimeKind::Utc), "2026-07-04T05:06:07Z"},
        {0, base, "2026-07-04T05:06:07"},
        {120, base.SpecifyKind(DateTimeKind::Local), "2026-07-04T05:06:07+02:00"},
        {-570, base.SpecifyKind(DateTimeKind::Local), "2026-07-04T05:06:07-09:30"},
        {0, base.SpecifyKind(DateTimeKind::Local), "2026-07-04T05:06:07+00:00"},
        {0, base.AddTicks(5'000'000), "2026-07-04T05:06:07.5"},
        {0, base.AddTicks(1), "2026-07-04T05:06:07.0000001"},
        {0, base.AddTicks(1'234'560).SpecifyKind(DateTimeKind::Utc), "2026-07-04T05:06:07.123456Z"},
        {0, DateTime::MinValue(), "0001-01-01T00:00:00"},
        {0, DateTime::MaxValue(), "9999-12-31T23:59:59.9999999"},
    };
    for (const auto& c : cases) {
        // The offset must be set before both formatting and parsing, since each reads it for local
        // values; the same offset on both sides is what brings the original ticks back.
        Clock::SetLocalOffsetMinutes(c.offset);
        EXPECT_EQ(c.value.ToRoundTripString(), c.text);
        const auto back = DateTime::TryParseRoundTrip(c.text);
        ASSERT_TRUE(back) << c.text;
        EXPECT_EQ(back->Ticks(), c.value.Ticks()) << c.text;
        // Ticks alone would not tell +00:00, which parses as local, from Z, which parses as UTC.
        EXPECT_EQ(back->Kind(), c.value.Kind()) << c.text;
    }
}

TEST_F(DateTimeTest, ParsedOffsetIsConvertedToTheLocalOffset) {
    Clock::SetLocalOffsetMinutes(60);
    const auto value = DateTime::TryParseRoundTrip("2026-01-01T23:30:00-02:00");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->Kind(), DateTimeKind::Local);
    EXPECT_EQ(*value, DateTime(2026, 1, 2, 2, 30)); // 01:30Z is 02:30 at +01:00
    // Fraction digits count from the left, so .25 is 250 ms, not 25.
    EXPECT_EQ(DateTime::TryParseRoundTrip("2026-01-01T12:00:00.25")->Millisecond(), 250);
}

TEST_F(DateTimeTest, ParseRejectsMalformedText) {
    // Each entry breaks one rule: fixed field widths and separators, fields within range (2026 has
    // no 29 February), a fraction of one to seven digits, a capital Z, or an offset written as
    // sign, two digits, colon, two digits. An offset of 15 hours is refused, as is any leading or
    // trailing text.
    const char* bad[] = {
        "",
        "2026-01-01",
        "2026-01-01 09:00:00",
        "2026-1-01T09:00:00",
        "26-01-01T09:00:00",
        "2026-01-01T09:00",
        "2026-13-01T09:00:00",
        "2026-02-29T09:00:00",
        "2026-01-01T24:00:00",
        "2026-01-01T09:60:00",
        "2026-01-01T09:00:60",
        "2026-01-01T09:00:00.",
        "2026-01-01T09:00:00.12345678",
        "2026-01-01T09:00:00z",
        "2026-01-01T09:00:00Z ",
        " 2026-01-01T09:00:00",
        "2026-01-01T09:00:00+2:00",
        "2026-01-01T09:00:00+02",
        "2026-01-01T09:00:00+0200",
        "2026-01-01T09:00:00+15:00",
        "2026-01-01T09:00:00+02:60",
        "2026-01-01T09:00:00ZZ",
        "0000-01-01T00:00:00",
        "0001-01-01T00:00:00+01:00", // before the first representable instant at offset 0
        "2026-01-01T09:0a:00",
        "2026-01-01T09:00:00.-5",
    };
    for (const char* text : bad) EXPECT_FALSE(DateTime::TryParseRoundTrip(text)) << text;
}

} // namespace
} // namespace engine
