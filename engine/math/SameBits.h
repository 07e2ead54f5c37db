#pragma once
// Bit-for-bit equality of plain values: what a cache compares its inputs by, so that a
// kept result is exactly the one a fresh computation would give (it tells -0 from +0 and
// NaN from itself, which == does not).
#include <cstring>
#include <type_traits>

namespace engine {

template <class T>
bool SameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

} // namespace engine
