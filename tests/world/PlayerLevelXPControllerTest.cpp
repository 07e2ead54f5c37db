/*
 * Feeds experience into PlayerLevelXPController against small threshold tables and checks the
 * level, the leftover, the events and the stored values. Each threshold is the price of leaving
 * its level, so the last entry marks the top level, where added experience is dropped. The second
 * test writes the save, drops the managers and reloads the preferences, in that order, to stand
 * for a restart.
 */
#include <string>
#include <vector>

#include "tests/world/WorldFixture.h"

namespace game::testing {
namespace {

struct XPCase {
    std::string name;
    std::vector<int32_t> thresholds;  // owned: an initializer_list member would dangle
    int32_t startLevel, startXP, add;
    int32_t level, xp;
    int levelUps, xpUps;
};

class LevelTest : public WorldTest {};

TEST_F(LevelTest, ExperienceOverflowCarriesAcrossLevels) {
    // In the fourth row 300 pays 100 and 120 for two levels and leaves 80, under the 140 needed
    // next.
    const std::vector<XPCase> cases = {
        {"one level with leftover", {100, 100, 100}, 0, 90, 30, 1, 20, 1, 1},
        {"exact hit raises no experience event", {100, 100, 100}, 0, 90, 10, 1, 0, 1, 0},
        {"two levels in one call", {100, 100, 100, 100}, 0, 0, 250, 2, 50, 2, 1},
        {"thresholds differ per level", {100, 120, 140, 170}, 0, 0, 300, 2, 80, 2, 1},
        {"zero below the threshold", {100, 100}, 0, 40, 0, 0, 40, 0, 1},
        {"overflow into the last level is dropped", {100, 100}, 0, 0, 250, 1, 0, 1, 0},
        {"at the last level nothing counts", {100, 100}, 1, 0, 500, 1, 0, 0, 0},
    };
    for (const XPCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs a fresh controller: the callbacks of the row before refer to counters
        // that no longer exist.
        ForgetManagers();
        SetLevels(c.thresholds);
        auto& levels = PlayerLevelXPController::Instance();
        levels.Override(c.startLevel, c.startXP);
        int levelUps = 0, xpUps = 0;
        std::vector<int32_t> levelsSeen;
        levels.onLevelUp.Add([&] {
            ++levelUps;
            levelsSeen.push_back(levels.level());
        });
        levels.onXPUp.Add([&] { ++xpUps; });
        levels.AddXP(c.add);
        EXPECT_EQ(levels.level(), c.level);
        EXPECT_EQ(levels.currentXP(), c.xp);
        EXPECT_EQ(levelUps, c.levelUps);
        EXPECT_EQ(xpUps, c.xpUps);
        // The level is already raised when the event fires: from level 0, two level-ups report 1
        // and then 2.
        for (size_t i = 0; i < levelsSeen.size(); ++i) EXPECT_EQ(levelsSeen[i], c.startLevel + 1 + static_cast<int>(i));
        if (c.levelUps > 0) {
            EXPECT_EQ(Database::Instance().GetData(PlayerLevelXPController::kLevelKey, -1), c.level);
        }
        // Storage is checked just for rows that raised an event. The default of -1 matches no
        // expected value, so a missing key fails.
        if (c.levelUps + c.xpUps > 0) {
            EXPECT_EQ(Database::Instance().GetData(PlayerLevelXPController::kXPKey, -1), c.xp);
        }
    }
}

TEST_F(LevelTest, LevelAndExperienceSurviveARestartAndTheRowFollowsTheLevel) {
    SetLevels({100, 200, 300});
    PlayerLevelXPController::Instance().AddXP(150);
    EXPECT_TRUE(Database::Instance().GetData(PlayerLevelXPController::kSentFirstLevelKey, false));
    Database::Instance().ForceWriteSave();
    ForgetManagers();
    engine::PlayerPrefs::Reload();
    auto& levels = PlayerLevelXPController::Instance();
    EXPECT_EQ(levels.level(), 1);
    EXPECT_EQ(levels.currentXP(), 50);
    EXPECT_EQ(levels.LevelXPData().xpThreshold, 200);
    EXPECT_FALSE(levels.isMax());
    levels.Override(2, 0);
    EXPECT_TRUE(levels.isMax());
}

} // namespace
} // namespace game::testing
