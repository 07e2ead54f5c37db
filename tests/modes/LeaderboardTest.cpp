// The arena's leaderboard: bots' scores sliding over the period, the stable
// ranking with the player's trophies, the end of a period and a new one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/save/Database.h"
#include "engine/util/Clock.h"
#include "modes/leaderboard/LeaderboardController.h"
#include "tests/camp/CampFixture.h"

namespace game::testing {
namespace {

// Three days in seconds, 3 x 86400.
constexpr int32_t kDuration = 259200;

// Sets a small known configuration and writes profiles and the end date straight into the save. A
// test can so start from chosen scores and any point of a period, without the random draws of
// ResetLeaderboard().
class LeaderboardTest : public CampTest {
protected:
    LeaderboardTest() {
        config().LeaderboardDuration = kDuration;
        config().LeaderboardBotCount = 9;
        config().MultiplayerRankRewards = {MultiplayerRankReward{40, {}}};
    }
    static LeaderboardController& Board() { return LeaderboardController::Instance(); }
    static int32_t Trophies() { return inventory().GetAmount(GameConfig::TrophyId); }
    static void SetProfiles(std::vector<LeaderboardProfile> profiles) {
        Database::Instance().SetData(LeaderboardController::kProfilesKey,
                                     std::make_shared<std::vector<LeaderboardProfile>>(std::move(profiles)), true);
    }
    // A negative value puts the end into the past.
    static void SetEndIn(double seconds) {
        Database::Instance().SetData(LeaderboardController::kEndDateKey, engine::Clock::Now().AddSeconds(seconds), true);
    }
    // The current score is left unset: it follows from start, end and time once
    // UpdateBotProfiles() runs.
    static LeaderboardProfile Bot(const std::string& name, int32_t start, int32_t end) {
        LeaderboardProfile p;
        p.name = name;
        p.botStartScore = start;
        p.botEndScore = end;
        return p;
    }
    // The player's profile carries no score of its own; the ranking takes it from the trophies in
    // the inventory.
    static LeaderboardProfile Player() {
        LeaderboardProfile p;
        p.name = "You";
        p.isPlayer = true;
        return p;
    }
};

struct SlideCase {
    double remaining;
    int32_t score;
};

TEST_F(LeaderboardTest, ABotFromFourToFortySlidesWithTheElapsedPeriod) {
    // The score goes from 4 to 40 in proportion to the elapsed time: at half the period 4 + 36 x
    // 0.5 = 22. More time left than the period's length, as in the opening grace hour, holds the
    // start score, and a date in the past holds the end score instead of running on.
    for (const SlideCase c : {SlideCase{kDuration + 3600.0, 4}, SlideCase{kDuration + 10.0, 4},
                              SlideCase{kDuration * 0.5, 22}, SlideCase{0.0, 40}, SlideCase{-5000.0, 40}}) {
        SCOPED_TRACE(c.remaining);
        SetProfiles({Bot("a", 4, 40), Player()});
        SetEndIn(c.remaining);
        Board().UpdateBotProfiles();
        const auto profiles = Board().GetActiveProfiles();
        ASSERT_EQ(profiles.size(), 2u);
        EXPECT_EQ(profiles[0].botCurrentScore, c.score);
        // Ranks count from 0.
        EXPECT_EQ(profiles[0].rank, 0);
        EXPECT_EQ(profiles[1].rank, 1) << "the player with no trophies";
        // The timer stops at zero, also for the case whose end lies 5000 s back.
        EXPECT_GE(Board().GetTimer(), 0);
    }
}

TEST_F(LeaderboardTest, ThePlayerKeepsItsPlaceAmongEqualScoresAndMovesWithTrophies) {
    // This lies within the grace hour, so the bots stand at their start scores 0, 5 and 0 and the
    // order below can be told exactly.
    SetEndIn(kDuration + 3600.0);
    SetProfiles({Bot("zero_a", 0, 30), Bot("five", 5, 30), Player(), Bot("zero_b", 0, 30)});
    Board().UpdateBotProfiles();
    auto names = [] {
        std::vector<std::string> out;
        for (const auto& p : Board().GetActiveProfiles()) out.push_back(p.name);
        return out;
    };
    // The one with 5 moves to the front, and the three with 0 keep the order in which they were
    // stored. An unstable sort could change the player's place from one update to the next.
    EXPECT_EQ(names(), (std::vector<std::string>{"five", "zero_a", "You", "zero_b"}));
    inventory().AddItem(std::string(GameConfig::TrophyId), 6);
    // The new trophies count in the ranking after an update. With 6 the player passes the bot at
    // 5.
    Board().UpdateBotProfiles();
    EXPECT_EQ(names(), (std::vector<std::string>{"You", "five", "zero_a", "zero_b"}));
    ASSERT_NE(Board().GetPlayerProfile(), nullptr);
    EXPECT_EQ(Board().GetPlayerProfile()->rank, 0);
}

TEST_F(LeaderboardTest, RewardsAreDueOnlyAfterAPeriodThatRanAndANewOneTakesTheTrophies) {
    // With no end date saved the board counts as ended, yet no reward is due. RewardEnd() thus
    // needs a period that ran, not merely the absence of a running one.
    EXPECT_EQ(Board().GetTimer(), 0) << "no period yet";
    EXPECT_TRUE(Board().HasEnded());
    EXPECT_FALSE(Board().RewardEnd()) << "nothing ran";
    EXPECT_EQ(Board().GetPlayerProfile(), nullptr);

    inventory().AddItem(std::string(GameConfig::TrophyId), 15);
    Board().ResetLeaderboard();
    EXPECT_EQ(Trophies(), 0);
    // The three days plus the grace hour, 259200 + 3600 = 262800 s.
    EXPECT_NEAR(Board().GetTimer(), 3 * 86400 + 3600, 2);
    EXPECT_FALSE(Board().RewardEnd()) << "running";
    const auto profiles = Board().GetActiveProfiles();
    ASSERT_EQ(profiles.size(), 10u);
    int32_t players = 0;
    int32_t zeroStarts = 0;
    for (const auto& p : profiles) {
        if (p.isPlayer) {
            ++players;
            EXPECT_EQ(p.name, "You");
            continue;
        }
        EXPECT_FALSE(p.name.empty());
        // A start score is either 0 or from 2 to 39. The zeros are counted here and checked after
        // the loop.
        if (p.botStartScore == 0) {
            ++zeroStarts;
        } else {
            EXPECT_TRUE(p.botStartScore >= 2 && p.botStartScore < 40) << p.botStartScore;
        }
        EXPECT_EQ(p.botEndScore % 3, 0) << "three days of matches";
        // The highest end allowed is 3 x 3 x 39 = 351.
        EXPECT_TRUE(p.botEndScore >= 9 && p.botEndScore <= 3 * 3 * 39) << p.botEndScore;
        EXPECT_EQ(p.botCurrentScore, p.botStartScore) << "the grace hour";
    }
    EXPECT_EQ(players, 1);
    // Four of the nine bots start at zero. With a single bot, in the next test, none does.
    EXPECT_EQ(zeroStarts, 4);

    // One second past the end of a period that did run, which is what makes the rewards due.
    engine::Clock::Advance(Board().GetTimer() + 1.0);
    EXPECT_TRUE(Board().RewardEnd());
}

TEST_F(LeaderboardTest, OneBotStartsAtADrawnScoreAndAPeriodOfNoLengthHasEnded) {
    config().LeaderboardBotCount = 1;
    Board().ResetLeaderboard();
    auto profiles = Board().GetActiveProfiles();
    ASSERT_EQ(profiles.size(), 2u);
    // The list is ordered by rank, so the bot is found by its flag rather than by position.
    const auto& bot = profiles[0].isPlayer ? profiles[1] : profiles[0];
    EXPECT_TRUE(bot.botStartScore >= 2 && bot.botStartScore < 40) << bot.botStartScore;

    // With no length there is nothing to divide the elapsed time by. The period must count as
    // ended at once, and the bots must stand at their end scores.
    config().LeaderboardDuration = 0;
    Board().ResetLeaderboard();
    EXPECT_TRUE(Board().HasEnded());
    Board().UpdateBotProfiles();
    for (const auto& p : Board().GetActiveProfiles()) {
        if (!p.isPlayer) {
            EXPECT_EQ(p.botCurrentScore, p.botEndScore);
        }
    }
}

} // namespace
} // namespace game::testing
