#pragma once
// The short texts the HUD, widgets and panels show for amounts and durations:
// abbreviated amounts (1.5K, 2.25M), countdown timers, and rounding of prices
// and reward amounts to a multiple. Pure functions; every decimal separator is
// the invariant "." whatever the device's locale.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace game {

class ConversionUtils {
public:
    /// The character code of "a", base of the generated two-letter suffixes.
    static constexpr int CharA = 97;

    /// Suffix by exponent of 1000: "" K M B T aa ab.
    static const std::map<int, std::string>& PredefinedSuffixes();

    /// Abbreviated amount: plain digits from -999 to 999; otherwise the mantissa over the
    /// largest power of 1000 (floored to maxFractionalDigits decimals, trailing zeros
    /// dropped) and its suffix. Amounts below -999 print plain.
    static std::string ToAA(int64_t value, int maxFractionalDigits);

    /// "hh:mm:ss" with total hours (more than two digits past 99). Negative spans give
    /// negative fields, each in the "D2" form ("-05").
    static std::string ToTimer(int seconds);

    /// The two largest units: "1d 01h", "01h 02m", "02m 05s", else "05s". A negative span
    /// falls through to the seconds form with a signed "D2" field ("-05s").
    static std::string ToDynamicTimer(int seconds);
    /// Rounded to whole seconds (halves to even), then the int form.
    static std::string ToDynamicTimer(float seconds);

    /// The number in the given numeric format ("F0") followed by "s".
    static std::string ToSecondsTimer(float seconds, std::string_view formatSpecifier);

    /// Rounds a positive number to the nearest multiple (a remainder of exactly half
    /// rounds up); a non-positive number or multiple gives the number unchanged.
    static float MRound(float number, float multiple);
    /// The float form in single precision, truncated to int.
    static int MRound(int number, int multiple);
};

} // namespace game
