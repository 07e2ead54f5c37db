#pragma once
// Integer arithmetic that stops at the type's limits instead of overflowing,
// for sums of numbers that come from outside the code (a save, a sheet): an
// amount that cannot grow further stays at the largest value.
//
//   count = SaturatingAdd(count, added);   // INT_MAX + 1 stays INT_MAX
#include <cmath>
#include <concepts>
#include <limits>

namespace engine {

/// a + b, or the nearest limit of T when the sum does not fit.
template <std::integral T> constexpr T SaturatingAdd(T a, T b) {
    T r{};
    if (!__builtin_add_overflow(a, b, &r)) return r;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

/// a - b, or the nearest limit of T when the difference does not fit.
template <std::integral T> constexpr T SaturatingSub(T a, T b) {
    T r{};
    if (!__builtin_sub_overflow(a, b, &r)) return r;
    return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

/// The integer T nearest to v's whole part (truncation toward zero); the
/// limits of T beyond its range, 0 for NaN. The plain cast is undefined there.
template <std::integral T> T SaturatingCast(double v) {
    if (std::isnan(v)) return 0;
    // The limits as doubles: max() rounds up to a power of two, which is
    // itself out of range, hence >=.
    if (v >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    if (v <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    return static_cast<T>(v);
}

} // namespace engine
