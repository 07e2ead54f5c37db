#include "core/util/SameText.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace game {
namespace {

// Every length through the word-load sizes and past the library's threshold, each byte
// changed in turn. The strings sit inside buffers whose bytes around them differ, so a load
// that strayed outside a string would change the answer.
TEST(SameTextTest, AgreesWithEqualityForEveryLengthAndChangedByte) {
    for (size_t n = 0; n <= 24; ++n) {
        std::string left(n + 16, 'x');
        std::string right(n + 16, 'y');
        for (size_t i = 0; i < n; ++i) left[8 + i] = right[8 + i] = static_cast<char>('a' + i);
        const std::string_view a(left.data() + 8, n);
        std::string_view b(right.data() + 8, n);
        EXPECT_TRUE(SameText(a, b)) << "length " << n;
        for (size_t i = 0; i < n; ++i) {
            right[8 + i] ^= 0x20;
            EXPECT_FALSE(SameText(a, b)) << "length " << n << ", byte " << i;
            EXPECT_FALSE(SameText(b, a)) << "length " << n << ", byte " << i;
            right[8 + i] ^= 0x20;
        }
        if (n > 0) {
            b = std::string_view(right.data() + 8, n - 1);
            EXPECT_EQ(SameText(a, b), a == b) << "length " << n << " against one less";
        }
    }
}

TEST(SameTextTest, IdsAndTimerTexts) {
    const struct {
        std::string a, b;
        bool same;
    } cases[] = {
        {"", "", true},
        {"battle_pass_0", "battle_pass_0", true},
        {"battle_pass_0", "battle_pass_1", false},
        {"starter_pack_0", "gem_sale_0____", false},
        {"stoneclaw_banner", "stoneclaw_banner", true},
        {"stoneclaw_banner", "Stoneclaw_banner", false},
        {"treasure_tower_0_floor_1", "treasure_tower_0_floor_2", false},
        {"59s", "59s", true},
        {"1m 5s", "1m 4s", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SameText(c.a, c.b), c.same) << c.a << " / " << c.b;
        EXPECT_EQ(SameText(c.b, c.a), c.same) << c.b << " / " << c.a;
    }
}

} // namespace
} // namespace game
