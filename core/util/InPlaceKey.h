#pragma once
// A look-up key for std::map<std::string, V, std::less<>> (config caches, the save store)
// searched every frame: each node's key is ordered against it in place up to 16 bytes,
// where the library's compare is a call whose set-up costs more than the compare. The
// order is exactly that of std::string's < (bytes as unsigned char, then length), so
// map.find(InPlaceKey{id}) finds what map.find(id) finds.
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace game {

/// a < b, as std::string_view's < gives it. The shorter length m bounds every load: with
/// m >= 8 (or 4) the first and the last word of the common part are read, most significant
/// byte first; the second overlaps the first, which has compared equal by then.
inline bool TextBefore(std::string_view a, std::string_view b) {
    const size_t m = a.size() < b.size() ? a.size() : b.size();
    if (m > 16) return a < b;
    const char* p = a.data();
    const char* q = b.data();
    if (m >= 8) {
        std::uint64_t p0, p1, q0, q1;
        std::memcpy(&p0, p, 8);
        std::memcpy(&q0, q, 8);
        std::memcpy(&p1, p + m - 8, 8);
        std::memcpy(&q1, q + m - 8, 8);
        if constexpr (std::endian::native == std::endian::little) {
            p0 = __builtin_bswap64(p0), q0 = __builtin_bswap64(q0);
            p1 = __builtin_bswap64(p1), q1 = __builtin_bswap64(q1);
        }
        if (p0 != q0) return p0 < q0;
        if (p1 != q1) return p1 < q1;
    } else if (m >= 4) {
        std::uint32_t p0, p1, q0, q1;
        std::memcpy(&p0, p, 4);
        std::memcpy(&q0, q, 4);
        std::memcpy(&p1, p + m - 4, 4);
        std::memcpy(&q1, q + m - 4, 4);
        if constexpr (std::endian::native == std::endian::little) {
            p0 = __builtin_bswap32(p0), q0 = __builtin_bswap32(q0);
            p1 = __builtin_bswap32(p1), q1 = __builtin_bswap32(q1);
        }
        if (p0 != q0) return p0 < q0;
        if (p1 != q1) return p1 < q1;
    } else {
        for (size_t i = 0; i < m; ++i)
            if (p[i] != q[i]) return static_cast<unsigned char>(p[i]) < static_cast<unsigned char>(q[i]);
    }
    return a.size() < b.size();
}

struct InPlaceKey {
    std::string_view text;
};

inline bool operator<(const std::string& stored, InPlaceKey key) { return TextBefore(stored, key.text); }
inline bool operator<(InPlaceKey key, const std::string& stored) { return TextBefore(key.text, stored); }

} // namespace game
