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

#include "core/util/SameText.h"

namespace game {

namespace detail {

/// How the first `m` bytes at `p` and `q` (m >= sizeof(Word)) order: by their first words, then
/// by their last, each read most significant byte first. The last overlaps the first, which has
/// compared equal by then. Negative when p's come first, 0 when the bytes are equal.
template <class Word>
inline int OrderEnds(const char* p, const char* q, size_t m) {
    Word p0, p1, q0, q1;
    EndWords(p, m, p0, p1);
    EndWords(q, m, q0, q1);
    if constexpr (std::endian::native == std::endian::little) {
        auto swap = [](Word w) -> Word {
            if constexpr (sizeof(Word) == 8) return __builtin_bswap64(w);
            else return __builtin_bswap32(w);
        };
        p0 = swap(p0), q0 = swap(q0), p1 = swap(p1), q1 = swap(q1);
    }
    if (p0 != q0) return p0 < q0 ? -1 : 1;
    if (p1 != q1) return p1 < q1 ? -1 : 1;
    return 0;
}

} // namespace detail

/// a < b, as std::string_view's < gives it. The shorter length m bounds every load.
inline bool TextBefore(std::string_view a, std::string_view b) {
    const size_t m = a.size() < b.size() ? a.size() : b.size();
    if (m > 16) return a < b;
    const char* p = a.data();
    const char* q = b.data();
    if (m >= 8) {
        if (const int order = detail::OrderEnds<std::uint64_t>(p, q, m)) return order < 0;
    } else if (m >= 4) {
        if (const int order = detail::OrderEnds<std::uint32_t>(p, q, m)) return order < 0;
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
