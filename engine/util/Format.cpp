/*
 * Turns typed arguments into text and fills the placeholders of a format string with them.
 * FormatArgs parses each placeholder and hands the argument to FormatValue, which prints it
 * plainly or passes it to NumberText. Fixed and custom number formats work on a Decimal, a string
 * of digits with a point position, so rounding happens on decimal text and not on binary values. A
 * format that does not apply travels back as an empty optional, then as false, and FormatArgs then
 * copies the placeholder unchanged.
 */
#include "engine/util/Format.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace engine {
namespace {

// A finite number as its decimal digits: value = 0.digits x 10^pointPos
// (pointPos digits stand before the decimal point; may be <= 0 or > size).
struct Decimal {
    bool negative = false;
    std::string digits;
    int pointPos = 0;
};

// All digits of an integer stand before the point, so 1200 becomes "1200" with pointPos 4.
Decimal FromUnsigned(uint64_t magnitude, bool negative) {
    Decimal d;
    d.negative = negative;
    d.digits = std::to_string(magnitude);
    d.pointPos = static_cast<int>(d.digits.size());
    return d;
}

Decimal FromSigned(int64_t value) {
    // Negating after the cast to unsigned also works for the lowest int64_t, whose magnitude does
    // not fit in int64_t.
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    return FromUnsigned(magnitude, value < 0);
}

template <class F>
Decimal FromFloating(F value) {
    char buf[64];
    // Without a precision, to_chars writes the fewest digits that read back to the same F, so
    // 0.125 arrives here as "1.25e-01".
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string_view text(buf, static_cast<size_t>(res.ptr - buf));
    Decimal d;
    size_t i = 0;
    if (text[i] == '-') {
        d.negative = true;
        ++i;
    }
    const size_t e = text.find('e');
    for (; i < e; ++i)
        if (text[i] != '.') d.digits.push_back(text[i]);
    int exponent = 0;
    // from_chars accepts a minus sign but no plus, so a '+' after the 'e' has to be skipped first.
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
    // Scientific form has one digit before the point, hence the 1: "1.25e-01" gives digits "125"
    // and pointPos 0.
    d.pointPos = exponent + 1;
    return d;
}

// Integer and fraction digit strings rounded half away from zero to `decimals` digits.
void ToFixed(const Decimal& d, int decimals, std::string* intPart, std::string* fracPart) {
    std::string all;
    int intDigits = d.pointPos;
    // A negative pointPos means zeros between the point and the first digit. They are written out
    // so that indexes into the string match decimal places: 0.001 has digits "1" and pointPos -2,
    // and becomes "001".
    if (intDigits < 0) {
        all.assign(static_cast<size_t>(-intDigits), '0');
        intDigits = 0;
    }
    all += d.digits;
    // Only the first dropped digit decides the rounding. For 1.125 with 2 decimals, keep is 3, the
    // dropped digit is '5', and "112" becomes "113".
    const size_t keep = static_cast<size_t>(intDigits + decimals);
    if (all.size() < keep) all.append(keep - all.size(), '0');
    const bool roundUp = all.size() > keep && all[keep] >= '5';
    all.resize(keep);
    if (roundUp) {
        // The carry turns trailing nines into zeros. If it runs off the front, a new leading 1
        // lengthens the integer part: 9.99 with 1 decimal goes from "99" to "100", read as 10.0.
        // With nothing kept, as for 0.5 with 0 decimals, the result is just that 1.
        size_t i = keep;
        while (i > 0 && all[i - 1] == '9') all[--i] = '0';
        if (i == 0) {
            all.insert(all.begin(), '1');
            ++intDigits;
        } else {
            ++all[i - 1];
        }
    }
    *intPart = all.substr(0, static_cast<size_t>(intDigits));
    *fracPart = all.substr(static_cast<size_t>(intDigits));
    // Leading zeros go, so an integer part of zero comes back empty. Callers decide whether to
    // show a 0 there.
    const size_t nz = intPart->find_first_not_of('0');
    intPart->erase(0, nz == std::string::npos ? intPart->size() : nz);
}

void Group(std::string& digits) {
    // Working from the right keeps the positions still to come valid: 1234567 gets its commas at
    // index 4, then at 1.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<size_t>(i), 1, ',');
}

// An empty string counts as zero, which covers an integer part stripped by ToFixed.
bool AllZero(const std::string& a, const std::string& b) {
    return a.find_first_not_of('0') == std::string::npos && b.find_first_not_of('0') == std::string::npos;
}

// Fixed notation with `decimals` digits, optionally grouping thousands.
std::string FixedText(const Decimal& d, int decimals, bool group) {
    std::string intPart, fracPart;
    ToFixed(d, decimals, &intPart, &fracPart);
    if (intPart.empty()) intPart.push_back('0');
    // The sign is decided after rounding, and before grouping, because AllZero would take a comma
    // for a nonzero digit.
    const bool negative = d.negative && !AllZero(intPart, fracPart);
    if (group) Group(intPart);
    std::string out = negative ? "-" : "";
    out += intPart;
    if (!fracPart.empty()) {
        out.push_back('.');
        out += fracPart;
    }
    return out;
}

// Custom patterns made of '0', '#', '.' and ',' only ("0.##", "#,##0.00", "00").
std::optional<std::string> CustomText(const Decimal& d, std::string_view pattern) {
    int minInt = 0, minFrac = 0, maxFrac = 0;
    bool group = false, inFraction = false, anyPlaceholder = false;
    for (const char c : pattern) {
        if (c == '.') {
            // A second point, or a comma after the point, makes the whole pattern invalid.
            if (inFraction) return std::nullopt;
            inFraction = true;
        } else if (c == ',') {
            if (inFraction) return std::nullopt;
            group = true;
        } else if (c == '0' || c == '#') {
            anyPlaceholder = true;
            if (!inFraction) minInt += c == '0';
            else {
                ++maxFrac;
                // The last '0' after the point sets the minimum, so "0.#0" requires two decimals
                // even though its first placeholder is optional. Zeros beyond that minimum are
                // trimmed below: 2.5 under "0.0##" is rounded to "500" and cut back to "5".
                if (c == '0') minFrac = maxFrac;
            }
        } else {
            return std::nullopt;
        }
    }
    if (!anyPlaceholder) return std::nullopt;
    std::string intPart, fracPart;
    ToFixed(d, maxFrac, &intPart, &fracPart);
    while (static_cast<int>(fracPart.size()) > minFrac && fracPart.back() == '0') fracPart.pop_back();
    // Padding comes before grouping so that the added zeros get commas too: 12 under "0,000" gives
    // "0,012".
    if (static_cast<int>(intPart.size()) < minInt) intPart.insert(0, static_cast<size_t>(minInt) - intPart.size(), '0');
    const bool negative = d.negative && !AllZero(intPart, fracPart);
    if (group) Group(intPart);
    std::string out = negative ? "-" : "";
    out += intPart;
    if (!fracPart.empty()) {
        out.push_back('.');
        out += fracPart;
    }
    // A pattern without any '0', such as "#.##", leaves no digits for a zero value, which still
    // prints as "0".
    if (out.empty() || out == "-") {
        out.clear();
        out.push_back('0');
    }
    return out;
}

// Reads the precision after a standard format letter; -1 when absent, nullopt when malformed.
std::optional<int> Precision(std::string_view digits) {
    if (digits.empty()) return -1;
    int value = 0;
    const auto res = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The number must take up all of the text and be at most 99. For "D100" the result is empty,
    // so NumberText tries it as a custom pattern, where the 'D' is refused.
    if (res.ec != std::errc() || res.ptr != digits.data() + digits.size() || value > 99) return std::nullopt;
    return value;
}

template <class F>
std::string ShortestText(F value) {
    // These names are written here because to_chars spells them "nan" and "inf".
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    const F magnitude = std::fabs(value);
    // The bounds are converted to F so that a float is compared with the float nearest to 1e-5.
    // Zero is listed apart because it lies below the lower bound and would print as "0e+00".
    const bool fixed = magnitude == 0 || (magnitude >= F(1e-5) && magnitude < F(1e15));
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, value,
                                   fixed ? std::chars_format::fixed : std::chars_format::scientific);
    return std::string(buf, static_cast<size_t>(res.ptr - buf));
}

template <class F>
std::string RoundTripText(F value) {
    std::string text = ShortestText(value);
    if (text.find_first_of(".eNI") == std::string::npos) text += ".0";
    return text;
}

// A numeric argument prepared for formatting. For an integer exactly one of signedValue and
// unsignedValue is set, which the hexadecimal format relies on; for a floating-point value neither
// is.
struct Numeric {
    Decimal decimal;
    bool integer = false;
    std::optional<int64_t> signedValue;
    std::optional<uint64_t> unsignedValue;
    /// The argument was a signed integer of 32 bits or fewer.
    bool narrow = false;
};

std::optional<Numeric> AsNumeric(const FormatArg& value) {
    Numeric n;
    if (const auto* i32 = std::get_if<int32_t>(&value)) {
        n.decimal = FromSigned(*i32);
        n.integer = true;
        n.signedValue = *i32;
        n.narrow = true;
    } else if (const auto* i = std::get_if<int64_t>(&value)) {
        n.decimal = FromSigned(*i);
        n.integer = true;
        n.signedValue = *i;
    } else if (const auto* u = std::get_if<uint64_t>(&value)) {
        n.decimal = FromUnsigned(*u, false);
        n.integer = true;
        n.unsignedValue = *u;
    } else if (const auto* f = std::get_if<float>(&value)) {
        // NaN and infinities have no decimal digits. FormatValue detects this empty result and
        // prints their names.
        if (!std::isfinite(*f)) return std::nullopt;
        n.decimal = FromFloating(*f);
    } else if (const auto* d = std::get_if<double>(&value)) {
        if (!std::isfinite(*d)) return std::nullopt;
        n.decimal = FromFloating(*d);
    } else {
        return std::nullopt;
    }
    return n;
}

std::string DefaultText(const FormatArg& value) {
    // Each alternative of FormatArg has an exact overload, so a bool or char is not converted to a
    // number on the way.
    struct Visitor {
        std::string operator()(int64_t v) const { return std::to_string(v); }
        std::string operator()(int32_t v) const { return std::to_string(v); }
        std::string operator()(uint64_t v) const { return std::to_string(v); }
        std::string operator()(float v) const { return ShortestText(v); }
        std::string operator()(double v) const { return ShortestText(v); }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(char v) const { return std::string(1, v); }
        std::string operator()(std::string_view v) const { return std::string(v); }
    };
    return std::visit(Visitor{}, value);
}

// Expects a non-empty format, since it reads the first character at once; FormatValue handles the
// empty one.
std::optional<std::string> NumberText(const FormatArg& value, std::string_view format) {
    const char letter = format[0];
    const auto precision = Precision(format.substr(1));
    const auto numeric = AsNumeric(value);
    // A tail that is no valid precision sends the format to the default case, which is how "0.##"
    // reaches CustomText. "00" parses as a precision but gets there too, as '0' is no format
    // letter.
    switch (precision ? letter : '\0') {
    case 'G': case 'g': case 'R': case 'r':
        return DefaultText(value);
    case 'D': case 'd': {
        if (!numeric || !numeric->integer) return std::nullopt;
        std::string digits = numeric->decimal.digits;
        // Precision counts digits without the sign. An absent one is -1 and so never pads.
        if (static_cast<int>(digits.size()) < *precision) digits.insert(0, static_cast<size_t>(*precision) - digits.size(), '0');
        return (numeric->decimal.negative ? "-" : "") + digits;
    }
    case 'F': case 'f': case 'N': case 'n':
        if (!numeric) return std::nullopt;
        return FixedText(numeric->decimal, *precision < 0 ? 2 : *precision, letter == 'N' || letter == 'n');
    case 'X': case 'x': {
        if (!numeric || !numeric->integer) return std::nullopt;
        // A negative 32-bit value shows its own two's complement, not the 64-bit one.
        const uint64_t bits = !numeric->signedValue ? *numeric->unsignedValue
                              : numeric->narrow     ? static_cast<uint64_t>(static_cast<uint32_t>(*numeric->signedValue))
                                                    : static_cast<uint64_t>(*numeric->signedValue);
        char buf[20];
        const auto res = std::to_chars(buf, buf + sizeof buf, bits, 16);
        std::string digits(buf, static_cast<size_t>(res.ptr - buf));
        // to_chars writes hexadecimal letters in lower case, so only 'X' needs a conversion.
        if (letter == 'X')
            for (char& c : digits) c = static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
        if (static_cast<int>(digits.size()) < *precision) digits.insert(0, static_cast<size_t>(*precision) - digits.size(), '0');
        return digits;
    }
    default:
        if (!numeric) return std::nullopt;
        return CustomText(numeric->decimal, format);
    }
}

} // namespace

bool FormatValue(const FormatArg& value, std::string_view format, std::string& out) {
    // Booleans, characters and texts leave here whatever the format, so only numbers reach
    // NumberText.
    if (format.empty() || std::holds_alternative<bool>(value) || std::holds_alternative<char>(value) ||
        std::holds_alternative<std::string_view>(value)) {
        out = DefaultText(value);
        return true;
    }
    auto text = NumberText(value, format);
    if (!text) {
        // Non-finite floats print their names under any numeric format.
        if (!AsNumeric(value) && (std::holds_alternative<float>(value) || std::holds_alternative<double>(value))) {
            out = DefaultText(value);
            return true;
        }
        return false;
    }
    // Assigned only on success, which keeps `out` unchanged when false is returned.
    out = std::move(*text);
    return true;
}

std::string FormatArgs(std::string_view fmt, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(fmt.size() + 8 * args.size());
    size_t i = 0;
    while (i < fmt.size()) {
        const char c = fmt[i];
        // A doubled '}' prints one, and a single '}' outside a placeholder is kept as it is.
        if (c == '}') {
            out.push_back('}');
            i += i + 1 < fmt.size() && fmt[i + 1] == '}' ? 2 : 1;
            continue;
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < fmt.size() && fmt[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        // The first '}' ends the placeholder, so a format cannot contain a brace.
        const size_t close = fmt.find('}', i);
        if (close == std::string_view::npos) {
            out.append(fmt.substr(i));
            break;
        }
        const std::string_view whole = fmt.substr(i, close + 1 - i);
        const std::string_view body = fmt.substr(i + 1, close - i - 1);
        i = close + 1;

        // The colon is split off first, so that the comma in "{0:#,##0}" belongs to the format and
        // is not read as an alignment.
        const size_t colon = body.find(':');
        const std::string_view head = body.substr(0, colon);
        const std::string_view format = colon == std::string_view::npos ? std::string_view() : body.substr(colon + 1);
        const size_t comma = head.find(',');
        const std::string_view indexText = head.substr(0, comma);
        size_t index = 0;
        int alignment = 0;
        auto res = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        // Comparing res.ptr with the end rejects trailing characters: "{0x}" would otherwise pass
        // as index 0. The range check must hold before args[index] is read below.
        bool ok = !indexText.empty() && res.ec == std::errc() && res.ptr == indexText.data() + indexText.size() &&
                  index < args.size();
        if (ok && comma != std::string_view::npos) {
            const std::string_view alignText = head.substr(comma + 1);
            const auto ar = std::from_chars(alignText.data(), alignText.data() + alignText.size(), alignment);
            ok = !alignText.empty() && ar.ec == std::errc() && ar.ptr == alignText.data() + alignText.size() &&
                 alignment > -1000 && alignment < 1000;
        }
        std::string text;
        // FormatValue runs only when the index and alignment are valid, because `ok` is tested
        // first.
        if (!ok || !FormatValue(args[index], format, text)) {
            out.append(whole);
            continue;
        }
        // Width counts bytes, so a text with multi-byte characters gets fewer spaces. Longer text
        // is never cut.
        const size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
        if (alignment > 0 && text.size() < width) out.append(width - text.size(), ' ');
        out += text;
        if (alignment < 0 && text.size() < width) out.append(width - text.size(), ' ');
    }
    return out;
}

// Each type uses its own instantiation: 0.1f prints "0.1", while widening it to double first would
// expose more digits.
std::string ToString(float value) { return ShortestText(value); }
std::string ToString(double value) { return ShortestText(value); }
std::string ToStringRoundTrip(float value) { return RoundTripText(value); }
std::string ToStringRoundTrip(double value) { return RoundTripText(value); }

} // namespace engine
