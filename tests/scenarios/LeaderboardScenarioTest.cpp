// The leaderboard as a player meets it: back from an arena match, "#N" and
// Collect pay the place's trophies and the leaderboard opens for the first time
// (its dialogue, a new period: the player against nine bots). The HUD button
// counts down; once the wall clock passes the period's end it carries a dot, and
// tapping it shows the final podium and pays an egg by the player's place before
// the next period opens. The profiles and the end date outlive a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "camp/dinos/DinoInventoryController.h"
#include "core/config/GameConfig.h"
#include "core/data/EnumNames.h"
#include "core/save/Database.h"
#include "core/scene/SceneCache.h"
#include "modes/leaderboard/LeaderboardController.h"
#include "screens/arena/LastManStandingScreens.h"
#include "screens/leaderboard/LeaderboardScreens.h"
#include "screens/rewards/RewardPanelController.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"
#include "ui/panels/DialogPanelController.h"
#include "world/inventory/InventoryController.h"

namespace {

using support::GameHarness;

/// Grows with every dinosaur granted: a new kind, a stack or a stage.
int32_t DinoHoldings() {
    int32_t total = 0;
    for (const auto& [id, record] : game::DinoInventoryController::Instance().GetAllDinos())
        if (record) total += 1 + record->stacks + record->stage;
    return total;
}

int32_t Trophies() { return game::InventoryController::Instance().GetAmount("trophy"); }

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& profile : game::LeaderboardController::Instance().GetActiveProfiles())
        names.push_back(profile.name + ":" + std::to_string(profile.botStartScore) + ":" +
                        std::to_string(profile.botEndScore));
    std::sort(names.begin(), names.end());
    return names;
}

/// Opens the reward panel's chest and continues, as a player taps through it.
void TakeReward(GameHarness& game) {
    auto* reward = game::RewardPanelController::Instance();
    ASSERT_NE(reward, nullptr);
    for (int i = 0; i < 20 && reward->IsOpen(); ++i) {
        if (!game.Run("press \"Tap to open\"").ok) game.Run("press Continue");
        game.StepSeconds(1.0);
    }
    ASSERT_FALSE(reward->IsOpen()) << game.Run("show screen").out;
}

TEST(LeaderboardScenario, AMatchsTrophiesOpenTheFirstPeriodWhoseEndPaysAnEggAndAResartKeepsTheProfiles) {
    GameHarness game;
    ASSERT_NO_FATAL_FAILURE(scenario::BootToCamp(game));
    auto* hud = engine::FindObjectOfType<game::LeaderboardHUD>();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->Button && hud->Notif && hud->TimerContainer && hud->TimerText);
    EXPECT_FALSE(hud->Button->gameObject()->activeSelf()) << "locked below the unlock level";
    ASSERT_TRUE(game.Run("cheat xp 4000").ok);
    game.StepFrames(2);
    ASSERT_NO_FATAL_FAILURE(scenario::AnswerScreens(game));
    scenario::CloseOffers(game);
    game.StepSeconds(30.0);
    ASSERT_NO_FATAL_FAILURE(scenario::AnswerScreens(game));
    EXPECT_TRUE(hud->Button->gameObject()->activeSelf()) << "shown from the unlock level on";
    EXPECT_FALSE(hud->TimerContainer->activeSelf()) << "no period runs yet";

    // The match's hand-off to the camp: its placement in the scene cache, then the camp loads.
    constexpr int32_t kRank = 3;
    auto result = std::make_shared<game::ActiveMultiplayerData>();
    result->PlayerRank = kRank;
    game::SceneCache::Instance().ActiveMultiplayer = result;
    ASSERT_TRUE(game.LoadScene("Game_Scene"));
    game.StepSeconds(1.0);
    hud = engine::FindObjectOfType<game::LeaderboardHUD>();
    ASSERT_NE(hud, nullptr) << "the new camp's button";
    auto* complete = game::LastManStandingCompletePanel::Instance();
    ASSERT_TRUE(complete != nullptr && complete->IsOpen()) << game.Run("show screen").out;
    EXPECT_EQ(complete->RankLabel->text(), "#3");
    const int32_t won = game::GameConfig::Current().GetMultiplayerRankReward(kRank).Trophies;
    ASSERT_GT(won, 0);
    ASSERT_TRUE(game.Run("press Collect").ok) << game.Run("buttons").out;
    game.StepSeconds(1.0);
    ASSERT_NO_FATAL_FAILURE(TakeReward(game));

    // The first opening: its dialogue and a new period that keeps the match's trophies.
    auto* panel = game::LeaderboardPanelController::Instance();
    ASSERT_NE(panel, nullptr);
    game.StepFrames(2);
    EXPECT_TRUE(panel->IsOpen()) << game.Run("show screen").out;
    EXPECT_TRUE(game::DialogPanelController::Instance()->IsActive()) << "the first-time dialogue";
    for (int i = 0; i < 10 && game::DialogPanelController::Instance()->IsActive(); ++i) {
        game.Tap(540, 960);
        game.StepSeconds(0.5);
    }
    EXPECT_EQ(Trophies(), won);
    const auto& board = game::LeaderboardController::Instance();
    ASSERT_EQ(board.GetActiveProfiles().size(), 10u);
    EXPECT_FALSE(board.HasEnded());
    EXPECT_EQ(panel->PodiumRanks.size(), 3u);
    EXPECT_EQ(panel->LeaderboardRanks().size(), 7u);
    EXPECT_NE(panel->PlayerPinnedRank->NameText->text().find(">You<"), std::string::npos);
    EXPECT_EQ(panel->PlayerPinnedRank->ScoreText->text(), std::to_string(won));
    const std::string shown = game.Run("show leaderboard").out;
    EXPECT_NE(shown.find("\"rewardDue\":false"), std::string::npos) << shown;
    ASSERT_TRUE(game.Run("press Close").ok) << game.Run("buttons").out;
    game.StepFrames(2);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_TRUE(hud->TimerContainer->activeSelf()) << "the HUD counts down";
    EXPECT_FALSE(hud->Notif->activeSelf());
    EXPECT_EQ(hud->TimerText->text(), "3d 00h") << "three days and the hour of grace";

    // The period runs out on the wall clock: the HUD button carries its dot.
    ASSERT_TRUE(game.Run("clock +" + std::to_string(board.GetTimer() + 5)).ok);
    game.StepFrames(3);
    EXPECT_TRUE(board.RewardEnd());
    EXPECT_TRUE(hud->Notif->activeSelf()) << "the badge of an ended period";
    EXPECT_FALSE(hud->TimerContainer->activeSelf());

    // Offers that the clock's jump renewed are declined first.
    ASSERT_NO_FATAL_FAILURE(scenario::AnswerScreens(game));
    EXPECT_TRUE(hud->Notif->activeSelf());
    // The final standings are fixed once the period has ended: the bots stand at their end scores.
    game::LeaderboardController::Instance().UpdateBotProfiles();
    const int32_t place = board.GetPlayerProfile()->rank;
    const auto egg = game::LeaderboardFinishedOverlayController::RarityForRank(place);
    const int32_t dinosBefore = DinoHoldings();
    const int32_t bonesBefore = game::InventoryController::Instance().GetAmount("bone_0");
    ASSERT_TRUE(game.TapUI("Canvas/HUD/hud_leaderboard_button/Leaderboard").ok);
    game.StepSeconds(1.0);
    auto* overlay = game::LeaderboardFinishedOverlayController::Instance();
    ASSERT_TRUE(overlay != nullptr && overlay->IsOpen()) << game.Run("show screen").out;
    EXPECT_EQ(overlay->PlayerRank->text(), "#" + std::to_string(place + 1));
    EXPECT_EQ(overlay->rarityReward(), egg);
    ASSERT_TRUE(game.Run("press Continue").ok) << game.Run("buttons").out;
    game.StepSeconds(1.0);
    EXPECT_FALSE(board.HasEnded()) << "the next period has started";
    EXPECT_EQ(Trophies(), 0);
    auto* reward = game::RewardPanelController::Instance();
    ASSERT_EQ(reward->Rewards.size(), 1u);
    EXPECT_EQ(reward->Rewards.begin()->first, std::string(game::EnumName(egg)) + "?1");
    EXPECT_EQ(reward->chest3DId, "egg_" + std::to_string(static_cast<int>(egg)));
    ASSERT_NO_FATAL_FAILURE(TakeReward(game));
    game.StepFrames(2);
    EXPECT_TRUE(DinoHoldings() > dinosBefore ||
                game::InventoryController::Instance().GetAmount("bone_0") > bonesBefore)
        << "the egg hatched a dinosaur, or its stand-in";
    ASSERT_TRUE(panel->IsOpen()) << "the new period's leaderboard";
    EXPECT_EQ(panel->PlayerPinnedRank->ScoreText->text(), "0");
    EXPECT_FALSE(hud->Notif->activeSelf());
    ASSERT_TRUE(game.Run("press Close").ok);

    const std::vector<std::string> profiles = Names();
    const auto end = game::Database::Instance().GetData(game::LeaderboardController::kEndDateKey, engine::DateTime());
    ASSERT_TRUE(game.Run("save").ok);
    game.Restart();
    ASSERT_NO_FATAL_FAILURE(scenario::BootToCamp(game));
    EXPECT_EQ(Names(), profiles);
    EXPECT_EQ(game::Database::Instance().GetData(game::LeaderboardController::kEndDateKey, engine::DateTime()), end);
    EXPECT_GT(game::LeaderboardController::Instance().GetTimer(), 0);
}

} // namespace
