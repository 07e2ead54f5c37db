// The arena's screens in the camp: the result of a match read once from the
// scene cache (a rank of 0 is no result), the rank's reward with trophies, and
// the entry panel's looks at 3/3 and at 0/3.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/config/GameConfig.h"
#include "core/scene/SceneCache.h"
#include "modes/arena/LastManStandingAttempts.h"
#include "screens/arena/LastManStandingScreens.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"
#include "world/stats/PlayerStatSingleton.h"
#include "engine/ui/Image.h"

namespace {

using support::GameHarness;

// Boots the game to the camp and checks the arena's completion and entry panels through their
// singletons. For the completion panel, ReturnWithRank leaves a rank in the scene cache and loads
// the scene, and the test then looks at what the panel made of it. Expected rewards come from the
// rank table of the current configuration, not from fixed numbers, so they follow a change of the
// table. The helpers are called inside ASSERT_NO_FATAL_FAILURE because a failed ASSERT in a helper
// returns from that helper alone and the test would run on.
void ReturnWithRank(GameHarness& game, int32_t rank) {
    auto result = std::make_shared<game::ActiveMultiplayerData>();
    result->PlayerRank = rank;
    game::SceneCache::Instance().ActiveMultiplayer = result;
    ASSERT_TRUE(game.LoadScene("Game_Scene"));
    game.StepFrames(3);
}

TEST(ArenaScreens, ARankOfZeroIsNoResultAndAnyOtherOpensThePanelOnce) {
    GameHarness game;
    ASSERT_NO_FATAL_FAILURE(scenario::BootToCamp(game));
    ASSERT_NO_FATAL_FAILURE(ReturnWithRank(game, 0));
    auto* panel = game::LastManStandingCompletePanel::Instance();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(game::SceneCache::Instance().ActiveMultiplayer, nullptr) << "the record is cleared";

    ASSERT_NO_FATAL_FAILURE(ReturnWithRank(game, 7));
    // Fetched again after the second load, since a pointer from the earlier scene may not outlive
    // it.
    panel = game::LastManStandingCompletePanel::Instance();
    ASSERT_TRUE(panel->IsOpen());
    EXPECT_EQ(panel->RankLabel->text(), "#7");
    // GetRewards(7) counts the trophy entry too, so the trophies need a component of their own
    // here.
    EXPECT_EQ(panel->rewardResults().SpawnRewardComponents.size(),
              game::LastManStandingCompletePanel::GetRewards(7).size())
        << "the rank's trophies and rewards shown";
    EXPECT_EQ(game::SceneCache::Instance().ActiveMultiplayer, nullptr);
}

TEST(ArenaScreens, ARankPastTheTableTakesTheLastEntryWithItsTrophiesFirst) {
    GameHarness game;
    ASSERT_NO_FATAL_FAILURE(scenario::BootToCamp(game));
    const auto& table = game::GameConfig::Current().MultiplayerRankRewards;
    ASSERT_FALSE(table.empty());
    // The rank is built from the table's size, so it stays past the end however long the table
    // gets: 10 rows give rank 15, which reads row 10.
    const auto rewards = game::LastManStandingCompletePanel::GetRewards(static_cast<int32_t>(table.size()) + 5);
    ASSERT_FALSE(rewards.empty());
    EXPECT_EQ(rewards.front().id, "trophy");
    EXPECT_EQ(rewards.front().amount, table.back().Trophies);
    // The extra one is the trophy entry in front: a row with 2 rewards gives a list of 3.
    EXPECT_EQ(rewards.size(), table.back().Rewards.size() + 1);
    // Ranks count from 1, so rank 1 reads the table's first row.
    EXPECT_EQ(game::LastManStandingCompletePanel::GetRewards(1).front().amount, table.front().Trophies);
}

TEST(ArenaScreens, TheEntryPanelGlowsAtThreeAndTurnsGreyWithTheVideoAtNone) {
    GameHarness game;
    ASSERT_NO_FATAL_FAILURE(scenario::BootToCamp(game));
    auto* entry = game::LastManStandingEntryPanel::Instance();
    ASSERT_NE(entry, nullptr);
    entry->Display();
    game.StepFrames(2);
    EXPECT_EQ(entry->AttemptsLabel->text(), "3/3");
    EXPECT_FALSE(entry->CountdownContainer->activeSelf());
    EXPECT_FALSE(entry->EnterRVButton->gameObject()->activeSelf());
    entry->Close();
    game.StepFrames(2);
    // Set while the panel is closed, so that the second Display has to read the new count.
    game::LastManStandingAttempts::SetAttempts(0);
    // An hour ahead, so the refresh does not fall due within the few frames this test steps.
    game::LastManStandingAttempts::SetRefreshTime(game::LastManStandingAttempts::NowUnix() + 3600);
    entry->Display();
    game.StepFrames(2);
    EXPECT_EQ(entry->AttemptsLabel->text(), "0/3");
    EXPECT_TRUE(entry->CountdownContainer->activeSelf());
    EXPECT_TRUE(entry->EnterRVButton->gameObject()->activeSelf()) << "a video entry for a player with adverts";
    EXPECT_FALSE(entry->EnterButton->GetComponent<engine::Image>()->materialName.empty()) << "greyed";
    ASSERT_TRUE(game.Run("press Enter").ok);
    EXPECT_EQ(game::LastManStandingAttempts::Attempts(), 0) << "no attempt to take";
    EXPECT_TRUE(entry->IsOpen());
}


// The entry panel's rows show the top ranks' rewards (meat scaled by the level, the
// trophies on a label of their own); a rank past the table reads its last entry.
TEST(ArenaScreens, TheEntryPanelShowsEachTopRanksRewardsAndTrophies) {
    GameHarness game;
    ASSERT_NO_FATAL_FAILURE(scenario::BootToCamp(game));
    const auto& table = game::GameConfig::Current().MultiplayerRankRewards;
    // Ranks 1, 3 and 8 must lie inside the table, which leaves size + 2 as the one rank past it.
    ASSERT_GE(table.size(), 8u);
    for (const int32_t rank : {1, 3, 8, static_cast<int32_t>(table.size()) + 2}) {
        SCOPED_TRACE(rank);
        // Clamps the rank and then turns it into an index: with 10 rows, rank 3 reads index 2, and
        // rank 12 becomes 10 and reads index 9.
        const auto& entry = table[static_cast<size_t>(std::min<int32_t>(rank, static_cast<int32_t>(table.size())) - 1)];
        const auto rewards = game::LastManStandingEntryPanel::GetRewards(rank);
        ASSERT_EQ(rewards.size(), entry.Rewards.size()) << "no trophy entry";
        for (size_t k = 0; k < rewards.size(); ++k) {
            EXPECT_EQ(rewards[k].id, entry.Rewards[k].id);
            EXPECT_EQ(rewards[k].amount,
                      entry.Rewards[k].id == "meat"
                          ? game::PlayerStatSingleton::Instance().GetMeatMultiplier(
                                static_cast<float>(entry.Rewards[k].amount))
                          : entry.Rewards[k].amount);
        }
    }

    auto* panel = game::LastManStandingEntryPanel::Instance();
    ASSERT_NE(panel, nullptr);
    panel->Display();
    game.StepFrames(2);
    ASSERT_EQ(panel->RewardParents.size(), 3u);
    ASSERT_EQ(panel->TrophyParents.size(), 3u);
    ASSERT_EQ(panel->rewardResults().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Row i belongs to rank i + 1.
        EXPECT_EQ(panel->TrophyParents[i]->text(), std::to_string(table[i].Trophies));
        std::vector<std::string> shown;
        for (const auto& [widget, id] : panel->rewardResults()[i].SpawnRewardComponents) {
            ASSERT_TRUE(widget);
            EXPECT_EQ(widget->transform()->parent(), panel->RewardParents[i].Get()) << id;
            shown.push_back(id);
        }
        std::vector<std::string> expected;
        for (const auto& reward : table[i].Rewards) expected.push_back(reward.id);
        // Comparing vectors checks the order of the widgets as well as their ids.
        EXPECT_EQ(shown, expected);
    }
    // A rebuild replaces the widgets rather than adding to them.
    const int before = panel->RewardParents[0]->childCount();
    panel->RefreshRewards();
    // One frame passes before the count, so that a removal put off to the frame's end is done by
    // then.
    game.StepFrames(1);
    EXPECT_EQ(panel->RewardParents[0]->childCount(), before);
}

} // namespace
