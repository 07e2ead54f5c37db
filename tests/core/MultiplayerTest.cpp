/*
 * Checks the list of opponent names and the random make-up of a bot opponent. Both parts draw 200
 * times from a seeded generator, so a run repeats exactly, and then test the set of results
 * against the allowed range.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/util/Random.h"
#include "modes/leaderboard/MultiplayerNames.h"
#include "tests/core/DataTestSupport.h"

namespace game {
namespace {

TEST(MultiplayerNames, AFixedListOfHandleLikeNames) {
    const auto& names = MultiplayerNames::Instance().multiplayerNames;
    ASSERT_EQ(names.size(), 220u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "names are distinct";
    int underscores = 0, apostrophes = 0;
    for (const auto& name : names) {
        EXPECT_GE(name.size(), 5u) << name;
        EXPECT_LE(name.size(), 22u) << name;
        for (char c : name) {
            // The comparison adds 1 or 0, so this counts characters over the whole list.
            underscores += c == '_';
            apostrophes += c == '\'';
            // The cast is needed because isalpha is undefined for negative char values.
            EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '\'') << name;
        }
    }
    EXPECT_EQ(underscores, 1);
    EXPECT_EQ(apostrophes, 1);
    engine::Random::InitState(11);
    std::set<std::string> drawn;
    for (int i = 0; i < 200; ++i)
        drawn.insert(MultiplayerNames::Instance().Generate());
    // Even draws of 200 from 220 names would give about 131 distinct ones, so more than 100 leaves
    // room for chance yet catches a generator stuck on few names.
    EXPECT_GT(drawn.size(), 100u);
    for (const auto& name : drawn)
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end());
}

class BotOpponent : public testing::DataTest {};

TEST_F(BotOpponent, RarityAndStatLevelsAroundThePlayers) {
    engine::Random::InitState(5);
    std::set<int> levels;
    std::set<std::string> kinds;
    for (int i = 0; i < 200; ++i) {
        // Average mount rarity Epic: offset -1..1 gives Rare, Epic or Legendary; the fixture has Epic only.
        MultiplayerBotData bot(Rarity::Epic,
                               [](PlayerStat stat) { return stat == PlayerStat::Damage ? 1 : 6; });
        EXPECT_FALSE(bot.Name.empty());
        ASSERT_EQ(bot.StatLevels.size(), 6u);
        levels.insert(bot.StatLevels[PlayerStat::Damage]);
        // The player's level 6 with an offset of -3..0 gives 3 to 6.
        EXPECT_GE(bot.StatLevels[PlayerStat::Hp], 3);
        EXPECT_LE(bot.StatLevels[PlayerStat::Hp], 6);
        kinds.insert(bot.DinoData.id);
    }
    // The set must equal {0, 1}, so both outcomes have to occur in the 200 draws, not merely stay
    // in range.
    EXPECT_EQ(levels, (std::set<int>{0, 1})) << "level 1 with -3..0 gives 0 or 1, never below 0";
    EXPECT_TRUE(kinds.count("dino_e_1"));
    EXPECT_TRUE(kinds.count("")) << "a rarity without kinds leaves the bot without one, safely";
}

} // namespace
} // namespace game
