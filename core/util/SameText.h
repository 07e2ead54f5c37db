#pragma once
// Equality of short strings (ids, timer texts) compared every frame. Up to 16 bytes the
// compare is done in place with two overlapping word loads each side, all inside both
// strings; the library's compare is a call whose set-up costs more than such a compare.
// Longer strings go to the library. The answer is always that of a == b.
#include <cstdint>
#include <cstring>
#include <string_view>

namespace game {

inline bool SameText(std::string_view a, std::string_view b) {
    const size_t n = a.size();
    if (n != b.size()) return false;
    if (n > 16) return a == b;
    const char* p = a.data();
    const char* q = b.data();
    if (n >= 8) {
        std::uint64_t p0, p1, q0, q1;
        std::memcpy(&p0, p, 8);
        std::memcpy(&q0, q, 8);
        std::memcpy(&p1, p + n - 8, 8);
        std::memcpy(&q1, q + n - 8, 8);
        return ((p0 ^ q0) | (p1 ^ q1)) == 0;
    }
    if (n >= 4) {
        std::uint32_t p0, p1, q0, q1;
        std::memcpy(&p0, p, 4);
        std::memcpy(&q0, q, 4);
        std::memcpy(&p1, p + n - 4, 4);
        std::memcpy(&q1, q + n - 4, 4);
        return ((p0 ^ q0) | (p1 ^ q1)) == 0;
    }
    for (size_t i = 0; i < n; ++i)
        if (p[i] != q[i]) return false;
    return true;
}

} // namespace game
