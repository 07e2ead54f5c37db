#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/boot/BootLoader.h"
#include "core/boot/UpdateMigration.h"
#include "core/net/InternetConnectivityCheck.h"
#include "core/save/Database.h"
#include "core/session/GamePlaytimeController.h"
#include "core/session/PlayerData.h"
#include "economy/ads/MediationAdManager.h"
#include "engine/io/Application.h"
#include "engine/scene/SceneManager.h"
#include "platform/ads/AdMediationStandIn.h"
#include "platform/consent/ConsentFormStandIn.h"
#include "platform/notifications/LocalNotificationsStandIn.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"

namespace {

using support::GameHarness;

std::string Scene() { return engine::SceneManager::GetActiveScene().name(); }

using scenario::SavedValue;

/// Boots through the console's own command and checks it reached the camp.
support::CommandResult Boot(GameHarness& game) {
    // The checks are EXPECTs, as the function returns a value: after a failed boot the calling
    // test still goes on with the result.
    support::CommandResult r = game.Run("boot");
    EXPECT_TRUE(r.ok) << r.err;
    EXPECT_EQ(Scene(), "Game_Scene");
    return r;
}

TEST(StartUpScenario, FirstStartPlaysConsentAndIntroThenLaterStartsGoStraightToTheCamp) {
    GameHarness game;
    support::CommandResult first = Boot(game);
    EXPECT_NE(first.out.find("player: taps Accept on the consent screen"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("scene: Game_Intro"), std::string::npos);
    EXPECT_NE(first.out.find("leaves the intro"), std::string::npos);
    EXPECT_EQ(SavedValue(game, "intro_story_loaded"), "true");
    EXPECT_TRUE(std::filesystem::exists(game.dataDir() / "savefile.sav")) << "the camp saves as it starts";
    EXPECT_TRUE(game.standIns().ads->HasUserConsent());

    game.Restart();
    support::CommandResult second = Boot(game);
    // The intro is left out because the first run saved intro_story_loaded as true.
    EXPECT_EQ(second.out.find("Game_Intro"), std::string::npos) << second.out;
    // The ad SDK kept the consent on the device: the second start does not ask again.
    EXPECT_EQ(second.out.find("taps Accept"), std::string::npos) << second.out;
    EXPECT_TRUE(game.standIns().ads->HasUserConsent());
}

TEST(StartUpScenario, AWithdrawnConsentIsAskedForAgainAtTheNextStart) {
    GameHarness game;
    Boot(game);
    game.Restart();
    // This second start is the control: it shows the consent was really kept, so the question
    // after the withdrawal comes from the withdrawal and not from the restart.
    ASSERT_EQ(Boot(game).out.find("taps Accept"), std::string::npos) << "kept from the first start";

    // Withdrawn (as the settings' data deletion does): the SDK keeps that too.
    game::MediationAdManager::Asset()->SetConsent(false);
    game.Restart();
    // Read before the boot, during which the player taps Accept and gives the consent again.
    EXPECT_FALSE(game.standIns().ads->HasUserConsent());
    EXPECT_NE(Boot(game).out.find("taps Accept"), std::string::npos);
}

TEST(StartUpScenario, AConsentFormComesBeforeTheStoredConsent) {
    GameHarness::Options options;
    std::string error;
    ASSERT_TRUE(options.settings.Set("consent.form_available", "true", error));
    ASSERT_TRUE(options.settings.Set("consent.status", "required", error));
    GameHarness game(options);
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        support::CommandResult boot = Boot(game);
        // The count is 1 in both rounds, not 1 and then 2, because the restart at the end of a
        // round begins a new call log.
        EXPECT_EQ(game.standIns().consent->Log().Count("ShowConsentForm"), 1u) << "the service's form, each start";
        EXPECT_EQ(boot.out.find("taps Accept"), std::string::npos) << boot.out;
        game.Restart();
    }
}

TEST(StartUpScenario, APauseOfAMinuteOrMoreCountsAsAReturnAndEveryResumeSaves) {
    GameHarness game;
    Boot(game);
    game.StepSeconds(5);
    // 59 and 60 seconds stand on either side of the limit. Each round sets the interval to 100 and
    // removes the save file, so what is found afterwards comes from this pause and not from the
    // boot or the round before.
    for (double seconds : {59.0, 60.0}) {
        game::PlayerData::adFreeGameplayInterval() = 100;
        std::filesystem::remove(game.dataDir() / "savefile.sav");
        size_t cancels = game.standIns().notifications->Log().Count("CancelAll");
        support::CommandResult r = game.Run("pause " + std::to_string(seconds));
        ASSERT_TRUE(r.ok) << r.err;
        // Both sides are truth values: after 59 seconds the interval must not be 0, after 60 it
        // must be. The cancelled notifications and the new save below are expected in both rounds.
        EXPECT_EQ(game::PlayerData::adFreeGameplayInterval() == 0, seconds >= 60) << seconds;
        EXPECT_EQ(game.standIns().notifications->Log().Count("CancelAll"), cancels + 1) << seconds;
        EXPECT_TRUE(std::filesystem::exists(game.dataDir() / "savefile.sav")) << seconds;
    }
}

TEST(StartUpScenario, ReturningOfflineShowsNoAdvertAndChecksAgain) {
    GameHarness::Options options;
    std::string error;
    ASSERT_TRUE(options.settings.Set("net.online", "false", error));
    GameHarness game(options);
    Boot(game);
    game.StepSeconds(2);
    auto check = game::InternetConnectivityCheck::Instance();
    ASSERT_TRUE(check);
    EXPECT_FALSE(check->internetAvailable);
    size_t shows = game.standIns().ads->Log().Count("ShowInterstitial");
    ASSERT_TRUE(game.Run("pause 120").ok);
    // The interval back at 0 proves that the pause counted as a return, so the advert stays away
    // for lack of a connection and not because the pause was too short.
    EXPECT_FLOAT_EQ(game::PlayerData::adFreeGameplayInterval(), 0);
    // Two more seconds give a late advert the time to show up in the log before it is counted.
    game.StepSeconds(2);
    EXPECT_EQ(game.standIns().ads->Log().Count("ShowInterstitial"), shows);
}

TEST(StartUpScenario, AnUpgradeRunsItsMigrationAtTheNextStart) {
    GameHarness game;
    // Set before the first boot, so that the save records 0.0.1 as the last version that ran.
    engine::Application::SetVersion("0.0.1");
    Boot(game);
    EXPECT_EQ(SavedValue(game, "last_loaded_game_version"), "\"0.0.1\"");
    game.Run("quit");

    game.Restart();  // the new build runs the project's version
    // The list is static and outlives the game object. The copy is put back after the boot, or
    // later tests would run a migration that refers to this test's own counter.
    auto saved = game::UpdateMigrationController::migrations();
    int ran = 0;
    // Version 0.0.2 lies above the saved 0.0.1, so this migration is due at the next start. It has
    // to be in the list before Boot, which is when migrations run.
    game::UpdateMigrationController::migrations().push_back({*game::GameVersion::Parse("0.0.2"), [&] { ++ran; }});
    Boot(game);
    game::UpdateMigrationController::migrations() = saved;
    EXPECT_EQ(ran, 1);
    // Text values come back from the save with their quotes, hence the quotes added around the
    // version.
    EXPECT_EQ(SavedValue(game, "last_loaded_game_version"), "\"" + engine::Application::version() + "\"");
}

TEST(StartUpScenario, AKilledRunLosesNothingThatWasSaved) {
    GameHarness game;
    Boot(game);
    game.StepSeconds(90);
    ASSERT_TRUE(game.Run("save").ok);
    // These values are taken right after the save and before the 30 seconds played on top, so they
    // are what the next start must at least find.
    std::string playtime = SavedValue(game, "savefile_playtime");
    std::string adFree = SavedValue(game, "ad_free_time");
    std::string firstStart = SavedValue(game, "first_session_start_time");
    game.StepSeconds(30);  // played after the last save: a kill loses only this

    game.Restart();  // killed: no quit path
    Boot(game);
    EXPECT_EQ(SavedValue(game, "first_session_start_time"), firstStart);
    EXPECT_EQ(SavedValue(game, "intro_story_loaded"), "true");
    // The new run adds time of its own and saves as the camp starts, so the two times may have
    // grown but not shrunk. The first start time above has to match exactly, as a new value there
    // would mean that the save was not read.
    EXPECT_GE(std::stod(SavedValue(game, "savefile_playtime")), std::stod(playtime));
    EXPECT_GE(std::stod(SavedValue(game, "ad_free_time")), std::stod(adFree));
    EXPECT_GE(game::GamePlaytimeController::Instance().PlayTime, std::stod(playtime));
}

} // namespace
