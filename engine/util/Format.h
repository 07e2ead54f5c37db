#pragma once
// Composite formatting with the invariant culture, and the text forms of
// floating-point numbers.
//
//   Format("{0}/{1}", 3, 10)        -> "3/10"
//   Format("{0:D2}:{1:D2}", 5, -5)  -> "05:-05"
//   Format("{0:F1}", 2.25)          -> "2.3"
//   Format("{0:N0}", 1234567)       -> "1,234,567"
//   Format("{0,5}|{0,-5}|", 42)     -> "   42|42   |"
//   Format("{{{0}}}", 1)            -> "{1}"
//
// Placeholders: {index[,alignment][:format]}. Formats for numbers: none, "G"
// or "R" (integers in decimal, floats in their shortest text, see ToString),
// "Dn" (integers only: at least n digits, the sign in front), "Fn" and "Nn"
// (n decimals, default 2; "N" groups thousands with ","), "Xn" (integers,
// hexadecimal), and custom patterns of "0", "#", "." and "," such as "0.##".
// Booleans print "True"/"False" and texts print as they are, whatever the format.
//
// Rounding: "F", "N" and custom patterns round the value's shortest decimal
// text (the digits ToString shows) half away from zero: 2.5 -> "3" with F0,
// 2.675 -> "2.68" with F2, 0.125f -> "0.13". A result whose digits are all
// zero has no minus sign ("-0.001" with F2 is "0.00").
//
// Never throws: a placeholder whose index has no argument, whose format does
// not apply to the argument, or that is malformed is copied to the result as
// written, so the fault shows in the text.
#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace engine {

/// One argument of Format, type-erased. Signed integers of 32 bits or fewer keep their
/// width, so that hexadecimal shows a negative one in 8 digits ("FFFFFFFF" for -1).
using FormatArg = std::variant<int64_t, uint64_t, float, double, bool, char, std::string_view, int32_t>;

namespace detail {

template <class T>
FormatArg MakeFormatArg(const T& value) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool>) return FormatArg(value);
    else if constexpr (std::is_same_v<U, char>) return FormatArg(value);
    else if constexpr (std::is_integral_v<U> && std::is_signed_v<U> && sizeof(U) <= sizeof(int32_t))
        return FormatArg(static_cast<int32_t>(value));
    else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) return FormatArg(static_cast<int64_t>(value));
    else if constexpr (std::is_integral_v<U>) return FormatArg(static_cast<uint64_t>(value));
    else if constexpr (std::is_same_v<U, float>) return FormatArg(value);
    else if constexpr (std::is_floating_point_v<U>) return FormatArg(static_cast<double>(value));
    else if constexpr (std::is_convertible_v<const U&, const char*>) {
        const char* text = value;
        return FormatArg(std::string_view(text ? text : ""));
    } else if constexpr (std::is_convertible_v<const U&, std::string_view>) return FormatArg(std::string_view(value));
    else static_assert(sizeof(U) == 0, "Format: unsupported argument type");
}

} // namespace detail

/// Formats `fmt` with the given arguments (see the header comment).
std::string FormatArgs(std::string_view fmt, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view fmt, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{detail::MakeFormatArg(args)...};
    return FormatArgs(fmt, std::span<const FormatArg>(list.data(), list.size()));
}

/// Formats one value with a format as in a placeholder ("D2", "F1", "0.##"); false when the
/// format does not apply to the value (then `out` is untouched).
bool FormatValue(const FormatArg& value, std::string_view format, std::string& out);

/// The shortest text that reads back to the same value: fixed notation for magnitudes
/// from 1e-5 up to 1e15 ("2.5", "10", "0.1", "0.0001"), otherwise the exponent form
/// ("1e+20", "1e-07"). NaN and infinities print "NaN", "Infinity", "-Infinity".
std::string ToString(float value);
std::string ToString(double value);

/// As ToString, but always with a decimal point or an exponent ("3.0", "2.5", "1e-07"):
/// the form numbers take in saved documents.
std::string ToStringRoundTrip(float value);
std::string ToStringRoundTrip(double value);

} // namespace engine
