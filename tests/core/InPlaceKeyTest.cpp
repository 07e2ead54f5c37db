#include "core/util/InPlaceKey.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

namespace game {
namespace {

// Pairs of lengths around the word sizes (common parts of 0 to 20 bytes), differing at each
// byte in turn by a high-bit byte (signed char would order it first) followed by a low one
// (a word read least significant byte first would let it decide), or not at all: the order
// must be that of std::string's < both ways round.
TEST(InPlaceKeyTest, OrdersAsTheLibraryForEveryLengthAndChangedByte) {
    for (size_t n = 0; n <= 20; ++n)
        for (size_t extra : {0u, 1u, 5u}) {
            std::string shorter(n, 'a');
            for (size_t i = 0; i < n; ++i) shorter[i] = static_cast<char>('a' + i);
            const std::string longer = shorter + std::string(extra, 'q');
            for (size_t at = 0; at <= n; ++at) {
                std::string other = longer;
                if (at < n) other[at] = static_cast<char>(0xE9);
                if (at + 1 < n) other[at + 1] = '\x01';
                for (const auto& [x, y] : {std::pair{shorter, other}, std::pair{other, shorter}}) {
                    EXPECT_EQ(TextBefore(x, y), std::string_view(x) < std::string_view(y))
                        << '"' << x << "\" < \"" << y << '"';
                }
            }
        }
}

// A map searched through the key finds each stored entry and nothing for texts between them.
TEST(InPlaceKeyTest, FindsWhatTheMapsOwnFindFinds) {
    std::map<std::string, int, std::less<>> table;
    const char* keys[] = {"", "a", "ab", "abc", "abcd", "abce", "button_click", "button_clicks",
                          "player_speed_level", "player_speed_levels", "z\xE9"};
    for (int i = 0; const char* key : keys) table.emplace(key, i++);
    for (std::string_view probe : {"", "a", "aa", "abc", "abcc", "abce", "button_click", "button_clickr",
                                   "player_speed_level", "player_speed_leve", "z", "z\xE9", "zz"}) {
        const auto found = table.find(InPlaceKey{probe});
        const auto expected = table.find(probe);
        EXPECT_EQ(found, expected) << probe;
    }
}

} // namespace
} // namespace game
