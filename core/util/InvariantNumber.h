#pragma once
// Parsing of numbers and flags written as text (stored preferences, remote
// values) in the invariant culture, whatever the machine's locale.
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

/// A real number in any number style: surrounding white space, a leading or
/// trailing sign or parentheses for a negative, the currency sign "¤",
/// thousands separators "," in the whole part, a decimal point ".", an
/// exponent, and "Infinity" / "NaN" in any letter case. A value beyond the
/// range of a double gives an infinity. None when the text is not a number.
std::optional<double> TryParseRealAnyStyle(std::string_view text);

/// A 32-bit integer: surrounding white space and a leading sign, then digits.
std::optional<std::int32_t> TryParseInt32(std::string_view text);

/// "true" or "false" in any letter case, with surrounding white space.
std::optional<bool> TryParseBool(std::string_view text);

/// The real as a float, rounded to nearest; only values that round beyond the largest
/// float become infinities (the text of FLT_MAX reads back as FLT_MAX).
float ToFloatSaturating(double value);

} // namespace game
