#pragma once
// Equality of short strings (ids, timer texts) compared every frame. Up to 16 bytes the
// compare is done in place with two overlapping word loads each side, all inside both
// strings; the library's compare is a call whose set-up costs more than such a compare.
// Longer strings go to the library. The answer is always that of a == b.
#include <cstdint>
#include <cstring>
#include <string_view>

namespace game {

namespace detail {

/// The first and the last Word of the `n` bytes at `p` (n >= sizeof(Word)): two loads, both
/// inside the bytes, which overlap when n < 2 * sizeof(Word).
template <class Word>
inline void EndWords(const char* p, size_t n, Word& first, Word& last) {
    std::memcpy(&first, p, sizeof(Word));
    std::memcpy(&last, p + n - sizeof(Word), sizeof(Word));
}

template <class Word>
inline bool SameEnds(const char* p, const char* q, size_t n) {
    Word p0, p1, q0, q1;
    EndWords(p, n, p0, p1);
    EndWords(q, n, q0, q1);
    return ((p0 ^ q0) | (p1 ^ q1)) == 0;
}

} // namespace detail

inline bool SameText(std::string_view a, std::string_view b) {
    const size_t n = a.size();
    if (n != b.size()) return false;
    if (n > 16) return a == b;
    const char* p = a.data();
    const char* q = b.data();
    if (n >= 8) return detail::SameEnds<std::uint64_t>(p, q, n);
    if (n >= 4) return detail::SameEnds<std::uint32_t>(p, q, n);
    for (size_t i = 0; i < n; ++i)
        if (p[i] != q[i]) return false;
    return true;
}

} // namespace game
