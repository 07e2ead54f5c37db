/*
 * Turns amounts and durations into short display texts and rounds numbers to multiples. The timers
 * share Split, which breaks a count of seconds into days, hours, minutes and seconds, and then
 * differ in which fields they print. ToAA works out a power of 1000, cuts the scaled number to the
 * wanted decimals and adds the suffix for that power.
 */
#include "core/util/ConversionUtils.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/util/DateTime.h"
#include "engine/util/Format.h"

namespace game {
namespace {

// The span's fields: for a negative span each one carries the sign.
struct Span {
    int64_t days, hours, minutes, seconds;
};

// The time span carries whole units upwards: 90061 seconds become 1 day, 1 hour, 1 minute and 1
// second.
Span Split(int total) {
    const engine::TimeSpan span(0, 0, 0, total);
    return {span.Days(), span.Hours(), span.Minutes(), span.Seconds()};
}

} // namespace

const std::map<int, std::string>& ConversionUtils::PredefinedSuffixes() {
    static const std::map<int, std::string> suffixes{{0, ""}, {1, "K"}, {2, "M"}, {3, "B"},
                                                     {4, "T"}, {5, "aa"}, {6, "ab"}};
    return suffixes;
}

std::string ConversionUtils::ToAA(int64_t value, int maxFractionalDigits) {
    if (value >= -999 && value <= 999) return std::to_string(value);
    const double x = static_cast<double>(value);
    // The logarithm of a negative amount is undefined: such amounts keep exponent 0.
    int e = 0;
    if (x > 0) e = std::max(0, static_cast<int>(std::floor(std::log(x) / std::log(1000.0))));
    const auto& suffixes = PredefinedSuffixes();
    std::string suffix;
    if (e < static_cast<int>(suffixes.size())) {
        suffix = suffixes.at(e);
    } else {
        suffix.push_back(static_cast<char>(CharA + (e - 7) / 26));
        suffix.push_back(static_cast<char>(CharA + (e - 7) % 26));
    }
    const int digits = std::max(0, maxFractionalDigits);
    const double scale = std::pow(10.0, digits);
    // Flooring, unlike rounding, never shows more than the amount: 999999 with one decimal gives
    // 999.9K and not 1000K. For 1234567 with two decimals, e is 2, 1.234567 * 100 is floored to
    // 123, and the text is 1.23M.
    const double mantissa = std::floor(x / std::pow(1000.0, e) * scale) / scale;
    std::string pattern = "0.";
    pattern.append(static_cast<size_t>(digits), '#');
    std::string text;
    engine::FormatValue(engine::FormatArg(mantissa), pattern, text);
    return text + suffix;
}

std::string ConversionUtils::ToTimer(int seconds) {
    const Span s = Split(seconds);
    // Days are folded into the hours, so 90061 seconds print as 25:01:01.
    return engine::Format("{0:D2}:{1:D2}:{2:D2}", s.days * 24 + s.hours, s.minutes, s.seconds);
}

std::string ConversionUtils::ToDynamicTimer(int seconds) {
    const Span s = Split(seconds);
    if (s.days > 0) return engine::Format("{0}d {1:D2}h", s.days, s.hours);
    if (s.hours > 0) return engine::Format("{0:D2}h {1:D2}m", s.hours, s.minutes);
    if (s.minutes > 0) return engine::Format("{0:D2}m {1:D2}s", s.minutes, s.seconds);
    return engine::Format("{0:D2}s", s.seconds);
}

std::string ConversionUtils::ToDynamicTimer(float seconds) {
    // Rounding comes before the split so that it can carry into the next unit: 59.6 becomes 60 and
    // prints as "01m 00s".
    return ToDynamicTimer(engine::Mathf::RoundToInt(seconds));
}

std::string ConversionUtils::ToSecondsTimer(float seconds, std::string_view formatSpecifier) {
    std::string text;
    // A format that FormatValue turns down falls back to the number's default text.
    if (!engine::FormatValue(engine::FormatArg(seconds), formatSpecifier, text)) text = engine::ToString(seconds);
    return text + "s";
}

float ConversionUtils::MRound(float number, float multiple) {
    // The negated comparisons also catch NaN, which is returned as it came, and a zero multiple
    // never reaches fmod.
    if (!(number > 0.0f) || !(multiple > 0.0f)) return number;
    const float r = std::fmod(number, multiple);
    // With a multiple of 5, 17 leaves 2, which is below 2.5, and goes down to 15; 18 leaves 3 and
    // goes up to 20.
    return r >= multiple / 2.0f ? number + (multiple - r) : number - r;
}

int ConversionUtils::MRound(int number, int multiple) {
    return engine::Mathf::TruncateToInt(MRound(static_cast<float>(number), static_cast<float>(multiple)));
}

} // namespace game
