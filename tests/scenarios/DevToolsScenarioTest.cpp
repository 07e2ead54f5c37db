// The developer console's cheats as a developer uses them in the camp: the
// resources given and taken back, a level gained exactly, the soft currency
// that only the cheat earns and that the save keeps.
#include <gtest/gtest.h>

#include <string>

#include "core/session/PlayerData.h"
#include "engine/io/Application.h"
#include "platform/ads/AdMediationStandIn.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"
#include "world/inventory/InventoryController.h"
#include "world/player/PlayerLevelXPController.h"

namespace {

using scenario::BootToCamp;
using support::GameHarness;

int Held(const char* id) { return game::InventoryController::Instance().GetAmount(id); }

void Cheat(GameHarness& game, const std::string& entry) {
    support::CommandResult r = game.Run("cheat " + entry);
    ASSERT_TRUE(r.ok) << entry << ": " << r.err;
}

std::string Wallet(GameHarness& game) {
    support::CommandResult screen = game.Run("show screen");
    const std::string key = "\"wallet\":\"";
    const size_t at = screen.out.find(key);
    if (at == std::string::npos) return "";
    return screen.out.substr(at + key.size(), screen.out.find('"', at + key.size()) - at - key.size());
}

TEST(DevToolsScenario, ResourcesComeAndGoOnlyForTheKindsTheHudShows) {
    GameHarness game;
    BootToCamp(game);
    const int tickets = Held("boss_ticket");
    Cheat(game, "GetResources");
    EXPECT_GE(Held("wood"), 200);
    EXPECT_GE(Held("meat"), 200);
    EXPECT_EQ(Held("boss_ticket"), tickets) << "not shown on the HUD";
    // More taken than held: down to nothing, never below.
    game::InventoryController::Instance().RemoveItems("stone", Held("stone") - 150);
    ASSERT_EQ(Held("stone"), 150);
    Cheat(game, "LoseResources");
    EXPECT_EQ(Held("stone"), 0);
    EXPECT_EQ(Held("boss_ticket"), tickets);
}

TEST(DevToolsScenario, LevelUpGivesExactlyTheMissingExperience) {
    GameHarness game;
    BootToCamp(game);
    auto& levels = game::PlayerLevelXPController::Instance();
    ASSERT_TRUE(game.Run("cheat xp 30").ok);
    const int level = levels.level();
    Cheat(game, "LevelUp");
    EXPECT_EQ(levels.level(), level + 1);
    EXPECT_EQ(levels.currentXP(), 0);
}

TEST(DevToolsScenario, SoftCurrencyShowsZeroUntilTheCheatAndSurvivesARestart) {
    GameHarness game;
    BootToCamp(game);
    EXPECT_EQ(Wallet(game), "0");
    Cheat(game, "GainSC");
    game.StepFrames(2);
    EXPECT_EQ(Wallet(game), "2.14B");
    ASSERT_TRUE(game.Run("save").ok);
    game.Restart();
    BootToCamp(game);
    EXPECT_EQ(game::PlayerData::scWallet(), 2147483647);
    EXPECT_EQ(Wallet(game), "2.14B");
    Cheat(game, "GainSC");
    game.StepFrames(2);
    EXPECT_EQ(Wallet(game), "4.29B");
}

TEST(DevToolsScenario, ResetProgressEmptiesTheSaveWithoutTheAdvertFreeTimeAndQuits) {
    GameHarness game;
    BootToCamp(game);
    ASSERT_TRUE(game.Run("cheat xp 30").ok);
    ASSERT_TRUE(game.Run("save").ok);
    ASSERT_NE(scenario::SavedValue(game, "ad_free_time"), "");
    Cheat(game, "ResetProgress");
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    EXPECT_TRUE(game.standIns().ads->HasUserConsent()) << "unlike the settings panel's delete, no consent call";
    game.Restart();
    EXPECT_EQ(scenario::SavedValue(game, "ad_free_time"), "");
    EXPECT_EQ(scenario::SavedValue(game, "player_currentXP"), "");
}

} // namespace
