/*
 * Reads numbers and booleans from text in the invariant culture's forms, independent of the
 * device's locale, and narrows doubles to float. Each parser trims its text, works on views into
 * the caller's characters and returns an empty optional when anything is left unread. The real
 * parser peels off brackets, currency sign and number sign from the outside in, then copies the
 * remaining digits into a plain form that std::from_chars accepts.
 */
#include "core/util/InvariantNumber.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace game {
namespace {

bool IsWhite(char c) {
    // The range from tab to carriage return also covers line feed, vertical tab and form feed.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsWhite(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsWhite(s.back()))
        s.remove_suffix(1);
    return s;
}

// Folds ASCII letters only; other bytes have to match exactly.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr std::string_view kCurrency = "\xC2\xA4"; // the invariant culture's currency sign

bool TakePrefix(std::string_view& s, std::string_view p) {
    // substr shortens itself when s is the shorter one, so no length check is needed here.
    if (s.substr(0, p.size()) != p) return false;
    s.remove_prefix(p.size());
    return true;
}

bool TakeSuffix(std::string_view& s, std::string_view p) {
    // The length is checked first because the unsigned difference would otherwise wrap and substr
    // would throw.
    if (s.size() < p.size() || s.substr(s.size() - p.size()) != p) return false;
    s.remove_suffix(p.size());
    return true;
}

} // namespace

std::optional<double> TryParseRealAnyStyle(std::string_view text) {
    std::string_view s = Trim(text);
    bool negative = false, signSeen = false;
    if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
        // Brackets stand for a minus and count as the sign, so "(5)" is -5, while "(-5)" is
        // refused because its minus is never taken off.
        negative = signSeen = true;
        s = Trim(s.substr(1, s.size() - 2));
    }
    // The currency sign is looked for both before and after the number sign is removed, so it may
    // stand on either side of it.
    if (TakePrefix(s, kCurrency) || TakeSuffix(s, kCurrency)) s = Trim(s);
    if (!signSeen && !s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        signSeen = true;
        s = Trim(s.substr(1));
    } else if (!signSeen && !s.empty() && (s.back() == '+' || s.back() == '-')) {
        negative = s.back() == '-';
        signSeen = true;
        s = Trim(s.substr(0, s.size() - 1));
    }
    if (TakePrefix(s, kCurrency) || TakeSuffix(s, kCurrency)) s = Trim(s);
    if (EqualsNoCase(s, "infinity") || s == "\xE2\x88\x9E")
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    if (EqualsNoCase(s, "nan")) return std::numeric_limits<double>::quiet_NaN();

    std::string digits;
    std::size_t i = 0;
    bool anyDigit = false;
    // Commas are dropped after the first digit without a check of group sizes: "1,2,3" reads as
    // 123, but ",5" is refused.
    while (i < s.size() && (IsDigit(s[i]) || (s[i] == ',' && anyDigit))) {
        if (s[i] != ',') {
            digits += s[i];
            anyDigit = true;
        }
        ++i;
    }
    if (i < s.size() && s[i] == '.') {
        digits += '.';
        ++i;
        while (i < s.size() && IsDigit(s[i])) {
            digits += s[i++];
            anyDigit = true;
        }
    }
    if (!anyDigit) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
        // An "e" needs at least one digit after it, which also means that digits[e + 1] further
        // down is always there.
        if (j >= s.size() || !IsDigit(s[j])) return std::nullopt;
        while (j < s.size() && IsDigit(s[j]))
            exponent += s[j++];
        digits += exponent;
        i = j;
    }
    if (i != s.size()) return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Too small rounds to zero, too large to infinity.
        const std::size_t e = digits.find('e');
        // from_chars leaves value untouched when out of range, so the result is chosen here:
        // "1e-400" gives 0 and "1e400" gives infinity.
        const bool tiny = e != std::string::npos && digits[e + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (ec != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    // The sign is applied last, so "(1,234.5)" is read as 1234.5 and returned as -1234.5.
    return negative ? -value : value;
}

std::optional<std::int32_t> TryParseInt32(std::string_view text) {
    std::string_view s = Trim(text);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        // from_chars does not accept a leading plus, so it is removed by hand; the digit check
        // then keeps "+-5" from passing as -5.
        if (s.empty() || !IsDigit(s.front())) return std::nullopt;
    }
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Empty text and values outside the 32-bit range both end here: "2147483648" gives no value
    // rather than the nearest limit.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

std::optional<bool> TryParseBool(std::string_view text) {
    std::string_view s = Trim(text);
    if (EqualsNoCase(s, "true")) return true;
    if (EqualsNoCase(s, "false")) return false;
    return std::nullopt;
}

float ToFloatSaturating(double value) {
    // Only what rounds past the largest float is infinite: the text of FLT_MAX
    // ("3.4028235e38") is a little above it as a double and still reads as FLT_MAX.
    // The threshold is FLT_MAX plus half its last step (a tie rounds to the even 2^128).
    const double overflow = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    if (value >= overflow) return std::numeric_limits<float>::infinity();
    if (value <= -overflow) return -std::numeric_limits<float>::infinity();
    // Values between FLT_MAX and the threshold are set by hand, because converting a double beyond
    // the float range is undefined. NaN fails all four comparisons and passes through the cast as
    // NaN.
    if (value > static_cast<double>(FLT_MAX)) return FLT_MAX;
    if (value < -static_cast<double>(FLT_MAX)) return -FLT_MAX;
    return static_cast<float>(value);
}

} // namespace game
