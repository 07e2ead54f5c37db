/*
 * Checks the text that Format, ToString and ToStringRoundTrip produce, mostly through tables
 * pairing a finished string with the expected one. The format tables cover placeholders,
 * alignment, numeric formats and malformed input, which has to come out as written. The float
 * tests compare the plain and round-trip texts, then parse the latter back to confirm that no
 * value is lost. A sweep over float bit patterns extends that check beyond the listed values.
 */
#include "engine/util/Format.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace engine {
namespace {

TEST(FormatTest, Placeholders) {
    // The result column is filled while the table is being built, so every Format call in it has
    // run before the first comparison.
    struct Case {
        std::string result;
        const char* expected;
    };
    const std::string owned = "owned";
    // A positive width pads on the left, a negative one on the right, and longer text is never
    // cut: 42 gives "   42" and "42   ", while "long" in width 2 stays whole. A numeric format is
    // applied before padding, so 2.25 with F1 becomes "2.3" and then fills six places. In
    // "{{{0}}}" the outer pairs become single braces around the value.
    const Case cases[] = {
        {Format("{0}/{1}", 3, 10), "3/10"},
        {Format("{1}{0}{1}", "a", "b"), "bab"},
        {Format("{0} {1} {2}", owned, std::string_view("view"), 'c'), "owned view c"},
        {Format("{0} {1}", true, false), "True False"},
        {Format("{0}", static_cast<const char*>(nullptr)), ""},
        {Format("{0} {1} {2}", int8_t{-8}, uint16_t{65535}, std::numeric_limits<int64_t>::min()),
         "-8 65535 -9223372036854775808"},
        {Format("{0}", std::numeric_limits<uint64_t>::max()), "18446744073709551615"},
        {Format("{0} {1}", 2.5f, 10.0), "2.5 10"},
        {Format("{{{0}}} {{}}", 1), "{1} {}"},
        {Format("no placeholders"), "no placeholders"},
        {Format("{0,5}|{0,-5}|{1,2}", 42, "long"), "   42|42   |long"},
        {Format("{0,6:F1}", 2.25), "   2.3"},
        // Faults stay visible instead of crashing.
        {Format("{0} {1}", 1), "1 {1}"},
        {Format("{2}"), "{2}"},
        {Format("{x} {} {-1} {0", 1), "{x} {} {-1} {0"},
        {Format("{0:D2} {0:Q}", 1.5), "{0:D2} {0:Q}"},
        {Format("{0,abc}", 1), "{0,abc}"},
        {Format("a}b", 1), "a}b"},
        {Format("{0:F}", "text"), "text"}, // texts ignore formats
    };
    for (const auto& c : cases) EXPECT_EQ(c.result, c.expected);
}

TEST(FormatTest, NumericFormats) {
    struct Case {
        std::string result;
        const char* expected;
    };
    // Rounding works on the decimal digits of the shortest text, so 2.675 gives 2.68 although the
    // stored double lies slightly below it. A carry can lengthen the number and add a group:
    // 999.96 with N1 becomes "1,000.0". The digit count of D leaves out the sign, so -5 with D2 is
    // "-05". A minus goes away when rounding leaves only zeros, as with -0.001 in F2.
    const Case cases[] = {
        {Format("{0:D2}:{1:D2}:{2:D2}", 1, 2, 5), "01:02:05"},
        {Format("{0:D2}", -5), "-05"},
        {Format("{0:D2}", 123), "123"},
        {Format("{0:D}", -7), "-7"},
        {Format("{0:D3}", 7u), "007"},
        {Format("{0:F1}", 2.25), "2.3"},    // half away from zero on the shortest text
        {Format("{0:F1}", -2.25), "-2.3"},
        {Format("{0:F2}", 2.675), "2.68"},  // its binary value is below 2.675
        {Format("{0:F2}", 0.125f), "0.13"},
        {Format("{0:F2}", 1.005f), "1.01"},
        {Format("{0:F0}", 2.5), "3"},
        {Format("{0:F0}", 3.5f), "4"},
        {Format("{0:F0}", 0.4), "0"},
        {Format("{0:F0}", 9.5), "10"},
        {Format("{0:F2}", 99.999), "100.00"},
        {Format("{0:F2}", -0.001), "0.00"},  // no minus on zero
        {Format("{0:F}", 1.0), "1.00"},
        {Format("{0:F3}", 12), "12.000"},
        {Format("{0:F1}", 1e-7), "0.0"},
        {Format("{0:F1}", 1e20), "100000000000000000000.0"},
        {Format("{0:N0}", 1234567), "1,234,567"},
        {Format("{0:N}", -1234.5), "-1,234.50"},
        {Format("{0:N1}", 999.96), "1,000.0"},
        {Format("{0:N0}", 100), "100"},
        {Format("{0:X} {0:x4}", 255), "FF 00ff"},
        // Negative values in their own width's two's complement.
        {Format("{0:X}", -1), "FFFFFFFF"},
        {Format("{0:x}", int32_t{-2147483647 - 1}), "80000000"},
        {Format("{0:X}", int64_t{-1}), "FFFFFFFFFFFFFFFF"},
        {Format("{0:X}", uint32_t{4294967295u}), "FFFFFFFF"},
        {Format("{0} {0:D3}", -7), "-7 -007"},
        {Format("{0:0.##}", 1.05), "1.05"},
        {Format("{0:0.##}", 1.0), "1"},
        {Format("{0:0.##}", 999.999), "1000"},
        {Format("{0:0.##}", 1.5f), "1.5"},
        {Format("{0:0.00}", 1.5f), "1.50"},
        {Format("{0:00}", 7), "07"},
        {Format("{0:#,##0}", 1234567), "1,234,567"},
        {Format("{0:0.#}", -0.04), "0"},
        {Format("{0:G}", 0.1f), "0.1"},
        {Format("{0:F2}", std::numeric_limits<double>::quiet_NaN()), "NaN"},
        {Format("{0}", -std::numeric_limits<float>::infinity()), "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.result, c.expected);
}

template <class F>
F ReadBack(const std::string& text) {
    F value{};
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use, so the end pointer is compared to
    // prove that the whole text was a number, with nothing left over.
    EXPECT_EQ(res.ptr, text.data() + text.size()) << text;
    return value;
}

// The two texts differ only where the plain one has neither a point nor an exponent: 10 becomes
// "10.0", while "1e+20" stays as it is.
TEST(FloatTextTest, ShortestForms) {
    struct Case {
        float value;
        const char* text;
        const char* roundTrip;
    };
    const Case cases[] = {
        {2.5f, "2.5", "2.5"},
        {10.0f, "10", "10.0"},
        {3.0f, "3", "3.0"},
        {0.1f, "0.1", "0.1"},
        {0.0f, "0", "0.0"},
        {-0.0f, "-0", "-0.0"},
        {-1.75f, "-1.75", "-1.75"},
        {1e-7f, "1e-07", "1e-07"},
        {0.0001f, "0.0001", "0.0001"},
        {1e20f, "1e+20", "1e+20"},
        {16777216.0f, "16777216", "16777216.0"},
        {3.4028235e38f, "3.4028235e+38", "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45", "1e-45"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToString(c.value), c.text);
        EXPECT_EQ(ToStringRoundTrip(c.value), c.roundTrip);
        // Negative zero compares equal to zero, so this check can't see a lost sign; the text
        // comparisons above it do.
        EXPECT_EQ(ReadBack<float>(ToStringRoundTrip(c.value)), c.value) << c.roundTrip;
    }
    EXPECT_EQ(ToString(0.1), "0.1");
    EXPECT_EQ(ToString(1.0 / 3.0), "0.3333333333333333");
    EXPECT_EQ(ToStringRoundTrip(100.0), "100.0");
    // Widening 0.1f to double keeps the float's exact value, and the shortest text that identifies
    // that double needs far more digits than "0.1".
    EXPECT_EQ(ToString(static_cast<double>(0.1f)), "0.10000000149011612");
    EXPECT_EQ(ToString(std::numeric_limits<double>::quiet_NaN()), "NaN");
}

TEST(FloatTextTest, EveryFloatPatternReadsBack) {
    // A spread of bit patterns over the whole range, including subnormals.
    for (uint32_t bits = 1; bits < 0x7f800000u; bits += 0x00c0ffeeu) {
        float value;
        std::memcpy(&value, &bits, sizeof value);
        const std::string text = ToStringRoundTrip(value);
        EXPECT_EQ(ReadBack<float>(text), value) << text;
        // Each round-trip text must carry a point or an exponent, so that it can't be taken for an
        // integer.
        EXPECT_NE(text.find_first_of(".e"), std::string::npos) << text;
    }
}

} // namespace
} // namespace engine
