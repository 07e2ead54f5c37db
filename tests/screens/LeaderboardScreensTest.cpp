// The leaderboard's screens in the shipped camp: the panel's podium, rows and
// pinned row; the end-of-period overlay's place, the player's row and the egg by
// place; the first opening; the HUD button's unlock and its badge on resume.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/config/GameConfig.h"
#include "core/save/Database.h"
#include "core/util/ConversionUtils.h"
#include "engine/object/Find.h"
#include "engine/util/Clock.h"
#include "modes/arena/LastManStandingBuildingController.h"
#include "modes/leaderboard/LeaderboardController.h"
#include "world/camera/CameraHighlightController.h"
#include "screens/leaderboard/LeaderboardScreens.h"
#include "screens/rewards/RewardPanelController.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"
#include "ui/panels/DialogPanelController.h"
#include "world/inventory/InventoryController.h"
#include "world/player/PlayerLevelXPController.h"

namespace game {
namespace {

// Start and end score are equal, so the bot's score stays the same however much of the period has
// passed, and the places in these tests do not drift with time.
LeaderboardProfile Bot(const std::string& name, int32_t score) {
    LeaderboardProfile profile;
    profile.name = name;
    profile.botStartScore = score;
    profile.botEndScore = score;
    return profile;
}

// Carries no score of its own: the player's score comes from the trophies in the inventory, which
// Field sets.
LeaderboardProfile You() {
    LeaderboardProfile profile;
    profile.name = "You";
    profile.isPlayer = true;
    return profile;
}

class LeaderboardScreensTest : public ::testing::Test {
protected:
    void SetUp() override { scenario::BootToCamp(game_); }
    // Drops a config installed by EditConfig, so an edit does not outlive its test.
    void TearDown() override { GameConfig::SetCurrent(nullptr); }

    template <class Edit> void EditConfig(Edit edit) {
        // The edit is made on a copy that is then installed as a whole, so the config that was
        // current before stays untouched.
        auto copy = std::make_shared<GameConfig>(GameConfig::Current());
        edit(*copy);
        GameConfig::SetCurrent(copy);
    }
    /// Nine bots scoring 90, 80, ... 10 and the player, with `trophies`, in a period ending in `seconds`.
    static void Field(int32_t trophies, double seconds) {
        std::vector<LeaderboardProfile> profiles;
        // Scores fall by ten from bot0 with 90 to bot8 with 10. The player's place therefore
        // follows from the trophies alone: 65 lies between 70 and 60 and gives place 4.
        for (int32_t i = 0; i < 9; ++i) profiles.push_back(Bot("bot" + std::to_string(i), 90 - 10 * i));
        profiles.push_back(You());
        Database::Instance().SetData(LeaderboardController::kProfilesKey,
                                     std::make_shared<std::vector<LeaderboardProfile>>(std::move(profiles)), true);
        // A negative `seconds` puts the end date in the past, which makes a period that has ended
        // but is not settled yet.
        Database::Instance().SetData(LeaderboardController::kEndDateKey, engine::Clock::Now().AddSeconds(seconds),
                                     true);
        InventoryController& inventory = InventoryController::Instance();
        // Everything held is removed first, so the player ends up with exactly `trophies`, even
        // when Field is called again within the same game. With zero trophies nothing is added.
        inventory.RemoveItems(std::string(GameConfig::TrophyId), inventory.GetAmount(GameConfig::TrophyId));
        if (trophies > 0) inventory.AddItem(std::string(GameConfig::TrophyId), trophies);
    }
    static int32_t Trophies() { return InventoryController::Instance().GetAmount(GameConfig::TrophyId); }

    support::GameHarness game_;
};

TEST_F(LeaderboardScreensTest, ThreeOnThePodiumSevenRowsAndThePlayerPinnedBelowWithItsOwnRowUnpinned) {
    Field(55, 86400.0);
    LeaderboardPanelController::TryOpenLeaderboard();
    game_.StepFrames(2);
    auto* panel = LeaderboardPanelController::Instance();
    ASSERT_TRUE(panel != nullptr && panel->IsOpen());
    ASSERT_EQ(panel->PodiumRanks.size(), 3u);
    const std::vector<std::string> podium{"90", "80", "70"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(panel->PodiumRanks[i].Score->text(), podium[i]);
        EXPECT_EQ(panel->PodiumRanks[i].PlayerName->text(), "bot" + std::to_string(i));
    }
    const auto& rows = panel->LeaderboardRanks();
    // Ten profiles less the three on the podium leave seven rows, so row i shows place i + 4.
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0]->RankText->text(), "#4");
    // The player's 55 falls between 60 and 50: the 5th place, the second of the rows.
    const LeaderboardRank& own = *rows[1];
    EXPECT_TRUE(own.LeaderboardProfile().isPlayer);
    EXPECT_EQ(own.RankText->text(), "#5");
    EXPECT_EQ(own.ScoreText->text(), "55");
    EXPECT_EQ(own.NameText->text(), "<color=#50BC31>You</color>");
    // The pin marker belongs to the separate pinned row. The player's own entry among the seven
    // stays unmarked, even though both show the same place and name.
    for (const auto& row : rows) EXPECT_FALSE(row->isPlayerPin->activeSelf()) << row->NameText->text();
    EXPECT_TRUE(panel->PlayerPinnedRank->isPlayerPin->activeSelf());
    EXPECT_EQ(panel->PlayerPinnedRank->RankText->text(), "#5");
    EXPECT_EQ(panel->PlayerPinnedRank->NameText->text(), own.NameText->text());
    // The expected text comes from the same timer and formatter as the label, and is searched for
    // inside it because the label may hold other words too.
    const std::string left = ConversionUtils::ToDynamicTimer(LeaderboardController::Instance().GetTimer());
    EXPECT_NE(panel->TimerText->text().find(left), std::string::npos) << panel->TimerText->text();

    // Opened again: the rows are built afresh, never added to.
    panel->Close();
    LeaderboardPanelController::TryOpenLeaderboard();
    game_.StepFrames(2);
    EXPECT_EQ(panel->LeaderboardRanks().size(), 7u);
    // Counts the rank objects in the whole scene, not just the panel's list, so rows that were
    // dropped from the list but left alive would be noticed.
    EXPECT_EQ(engine::FindObjectsOfType<LeaderboardRank>().size(), 7u + 1u) << "the rows and the pinned row";

    // The arena button closes the panel and flies the camera to the camp's arena building.
    ASSERT_TRUE(game_.TapUI("Canvas/Panels/leaderboard_panel/Container/Window/Find").ok) << game_.Run("buttons").out;
    game_.StepFrames(2);
    EXPECT_FALSE(panel->IsOpen());
    auto* highlight = CameraHighlightController::Instance();
    ASSERT_NE(highlight, nullptr);
    EXPECT_TRUE(highlight->IsAnimating());
    ASSERT_FALSE(highlight->queueHighlightable.empty());
    // The cast makes both sides pointers to the same base type, so the comparison asks whether the
    // first queued highlight is the arena building.
    EXPECT_EQ(highlight->queueHighlightable.front().Get(),
              static_cast<HighlightableObject*>(LastManStandingBuildingController::Instance()));
}

// `rowShown` says whether the player's own row is expected under the podium: it is hidden for a
// place the podium already shows.
struct EndCase {
    int32_t trophies;
    std::string place;
    bool rowShown;
    Rarity egg;
};

TEST_F(LeaderboardScreensTest, TheEndOfAPeriodShowsThePlaceAndPaysTheEggOfThatPlace) {
    EditConfig([](GameConfig& config) {
        // The list has one egg per rank index and ends at the third. Later places take the last
        // entry, which is why places 4, 5 and 10 all expect Rare below.
        config.LeaderboardRankIndexEggRarityRewards = {Rarity::Legendary, Rarity::Epic, Rarity::Rare};
    });
    // Against bots from 90 down to 10, 95 trophies beat them all, 85 fall behind one bot, 65
    // behind three, 55 behind four and 0 behind all nine, which gives place 10.
    for (const EndCase& c : {EndCase{95, "#1", false, Rarity::Legendary}, EndCase{85, "#2", false, Rarity::Epic},
                             EndCase{65, "#4", true, Rarity::Rare}, EndCase{55, "#5", true, Rarity::Rare},
                             EndCase{0, "#10", true, Rarity::Rare}}) {
        SCOPED_TRACE(c.place);
        Field(c.trophies, -10.0);
        ASSERT_TRUE(LeaderboardController::Instance().RewardEnd());
        LeaderboardPanelController::TryOpenLeaderboard();
        game_.StepFrames(2);
        auto* overlay = LeaderboardFinishedOverlayController::Instance();
        ASSERT_TRUE(overlay != nullptr && overlay->IsOpen());
        EXPECT_FALSE(LeaderboardPanelController::Instance()->IsOpen()) << "the panel opens after the egg";
        EXPECT_EQ(overlay->PlayerRank->text(), c.place);
        EXPECT_EQ(overlay->LeaderboardRank->gameObject()->activeSelf(), c.rowShown);
        // With 95 trophies the player takes the top step from bot0; in the other cases the top
        // score stays 90.
        EXPECT_EQ(overlay->PodiumRanks[0].Score->text(), c.trophies > 90 ? std::to_string(c.trophies) : "90");
        EXPECT_EQ(overlay->rarityReward(), c.egg);
        // Showing the overlay settles nothing by itself. The period has to stay due until Continue
        // is pressed, so that quitting here costs the player nothing.
        EXPECT_TRUE(LeaderboardController::Instance().RewardEnd()) << "settled by the overlay's Continue";
        ASSERT_TRUE(game_.Run("press Continue").ok);
        game_.StepFrames(2);
        EXPECT_EQ(Trophies(), 0) << "the next period has begun";
        EXPECT_FALSE(LeaderboardController::Instance().HasEnded());
        auto* reward = RewardPanelController::Instance();
        ASSERT_TRUE(reward->IsRegistered());
        EXPECT_EQ(reward->chest3DId, "egg_" + std::to_string(static_cast<int>(c.egg)));
        EXPECT_EQ(reward->payload.replace_max_gacha, std::optional<std::string>("bone_0"));
        // Each pass tries to open the egg first and presses Continue if there is nothing to open.
        // The limit of 20 passes makes a stuck panel fail the checks below instead of hanging the
        // test.
        for (int i = 0; i < 20 && reward->IsRegistered(); ++i) {
            if (!game_.Run("press \"Tap to open\"").ok) game_.Run("press Continue");
            game_.StepSeconds(1.0);
        }
        auto* panel = LeaderboardPanelController::Instance();
        ASSERT_TRUE(panel->IsOpen()) << "the new period's leaderboard";
        EXPECT_EQ(panel->PlayerPinnedRank->ScoreText->text(), "0");
        // All cases run in one game, so the panel has to be closed again before the next case sets
        // up its own field.
        panel->Close();
        game_.StepFrames(2);
    }
}

// A quit on the overlay leaves the period due, so its egg comes at the next opening; a quit on
// the egg's reward panel shows the egg again at the next start of the camp.
TEST_F(LeaderboardScreensTest, AQuitBeforeTheEggIsTakenLosesNeitherThePeriodNorTheEgg) {
    Field(65, -86400.0);
    // The ended period is written to the save first, so that the restart below brings it back
    // instead of the state before Field.
    ASSERT_TRUE(game_.Run("save").ok);
    LeaderboardPanelController::TryOpenLeaderboard();
    game_.StepFrames(2);
    ASSERT_TRUE(LeaderboardFinishedOverlayController::Instance()->IsOpen());
    game_.Restart();
    scenario::BootToCamp(game_);
    ASSERT_TRUE(LeaderboardController::Instance().RewardEnd()) << "still due after the restart";
    LeaderboardPanelController::TryOpenLeaderboard();
    game_.StepFrames(2);
    auto* overlay = LeaderboardFinishedOverlayController::Instance();
    ASSERT_TRUE(overlay->IsOpen());
    // Remembered now, because the restart destroys the overlay and the pending reward has to be
    // compared with the egg it announced.
    const Rarity egg = overlay->rarityReward();
    ASSERT_TRUE(game_.Run("press Continue").ok);
    game_.StepFrames(2);
    ASSERT_EQ(RewardPanelController::PendingPaidRewards().size(), 1u);
    // This time no save command runs before the restart. The pending egg and the new period must
    // already have been stored when Continue was pressed.
    game_.Restart();
    scenario::BootToCamp(game_);
    EXPECT_FALSE(LeaderboardController::Instance().HasEnded()) << "the new period was kept";
    const auto pending = RewardPanelController::PendingPaidRewards();
    ASSERT_EQ(pending.size(), 1u) << "the egg waits for its Continue";
    EXPECT_EQ(pending[0].chest3DId, "egg_" + std::to_string(static_cast<int>(egg)));
}

TEST_F(LeaderboardScreensTest, TheFirstOpeningPlaysItsDialogueAndStartsAPeriodKeepingTheTrophiesWonBefore) {
    InventoryController::Instance().AddItem(std::string(GameConfig::TrophyId), 15);
    // Before the first opening no period has been started, so the timer counts as ended although
    // no reward is due. Telling the two apart keeps a new player from getting an egg for a period
    // that never ran.
    ASSERT_TRUE(LeaderboardController::Instance().HasEnded());
    ASSERT_FALSE(LeaderboardController::Instance().RewardEnd());
    LeaderboardPanelController::TryOpenLeaderboard();
    game_.StepFrames(2);
    EXPECT_TRUE(DialogPanelController::Instance()->IsActive());
    EXPECT_TRUE(LeaderboardPanelController::Instance()->IsOpen());
    EXPECT_FALSE(LeaderboardFinishedOverlayController::Instance()->IsOpen()) << "no period ran: no egg";
    EXPECT_EQ(Trophies(), 15);
    const auto player = LeaderboardController::Instance().GetPlayerProfile();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(LeaderboardController::Instance().GetActiveProfiles().size(), 10u);
    EXPECT_GT(LeaderboardController::Instance().GetTimer(), 3 * 86400);
}

TEST_F(LeaderboardScreensTest, TheButtonShowsFromTheUnlockLevelAndBadgesAPeriodEndedWhileAway) {
    // One level below the threshold, set before the scene loads, so the button has to start out
    // hidden.
    PlayerLevelXPController::Instance().Override(GameConfig::Current().UnlockLeaderboardAt - 1, 0);
    ASSERT_TRUE(game_.LoadScene("Game_Scene"));
    game_.StepFrames(3);
    auto* hud = engine::FindObjectOfType<LeaderboardHUD>();
    ASSERT_NE(hud, nullptr);
    EXPECT_FALSE(hud->Button->gameObject()->activeSelf());
    // The level is gained while the camp is running. The HUD has to react to the level-up itself,
    // as no scene load follows that would set the button up again.
    ASSERT_TRUE(game_.Run("cheat xp 1500").ok);
    game_.StepFrames(2);
    ASSERT_GE(PlayerLevelXPController::Instance().level(), GameConfig::Current().UnlockLeaderboardAt);
    EXPECT_TRUE(hud->Button->gameObject()->activeSelf()) << "the level-up shows it";
    // The level-up brings up screens of its own; they are answered first so that they do not stand
    // in the way of the checks below.
    ASSERT_NO_FATAL_FAILURE(scenario::AnswerScreens(game_));

    Field(0, 3600.0);
    game_.StepFrames(2);
    EXPECT_FALSE(hud->Notif->activeSelf());
    EXPECT_TRUE(hud->TimerContainer->activeSelf());
    // The period was set to 3600 seconds and two frames have passed, so a little less than an hour
    // is left and the display rounds down to 59m 59s.
    EXPECT_EQ(hud->TimerText->text(), "59m 59s");
    // The application sleeps past the period's end; on resume the button carries its dot.
    ASSERT_TRUE(game_.Run("pause 3700").ok);
    game_.StepFrames(1);
    EXPECT_TRUE(hud->Notif->activeSelf());
    EXPECT_FALSE(hud->TimerContainer->activeSelf());
}

} // namespace
} // namespace game
