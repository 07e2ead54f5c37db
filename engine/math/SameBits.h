#pragma once
// Bit-for-bit equality of plain values: what a cache compares its inputs by, so that a
// kept result is exactly the one a fresh computation would give (it tells -0 from +0 and
// NaN from itself, which == does not).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace engine {

template <class T>
bool SameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

/// The same test read 4 bytes at a time, for values made of floats (vectors, quaternions,
/// colours, boxes) that were just written a field at a time: the 8- or 16-byte loads of a
/// memcmp cannot take their bytes from several narrower stores still in flight and wait for
/// them to reach the cache, where a 4-byte read takes each field from its own store.
template <class T>
bool SameLanes(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    static_assert(sizeof(T) % sizeof(std::uint32_t) == 0, "a value of whole 4-byte lanes");
    const auto* x = reinterpret_cast<const unsigned char*>(&a);
    const auto* y = reinterpret_cast<const unsigned char*>(&b);
    for (std::size_t at = 0; at < sizeof(T); at += sizeof(std::uint32_t)) {
        std::uint32_t lane = 0, other = 0;
        std::memcpy(&lane, x + at, sizeof lane);
        std::memcpy(&other, y + at, sizeof other);
        if (lane != other) return false;
    }
    return true;
}

} // namespace engine
