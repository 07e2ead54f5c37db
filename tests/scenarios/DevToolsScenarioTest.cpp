// The developer console's cheats as a developer uses them in the camp: the
// resources given and taken back, a level gained exactly, the soft currency
// that only the cheat earns and that the save keeps.
#include <gtest/gtest.h>

#include <string>

#include "core/session/PlayerData.h"
#include "engine/input/InputInjector.h"
#include "engine/io/Application.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Json.h"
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

/// The developer presses a key for `seconds` (0: one frame), through the input the console's
/// keys reach, and the frames go on until it is lifted.
void Key(GameHarness& game, engine::KeyCode key, float seconds = 0.0f) {
    engine::InputInjector::HoldKey(key, seconds);
    game.StepSeconds(seconds + 0.05);
}

/// `show devtools` as JSON.
engine::Json DevTools(GameHarness& game) {
    support::CommandResult r = game.Run("show devtools");
    EXPECT_TRUE(r.ok) << r.err;
    const std::string prefix = "devtools: ";
    EXPECT_EQ(r.out.rfind(prefix, 0), 0u) << r.out;
    return engine::Json::parse(r.out.substr(prefix.size()));
}

void OpenScene(GameHarness& game, const char* name) {
    support::CommandResult r = game.Run(std::string("scene ") + name);
    ASSERT_TRUE(r.ok) << r.err;
    game.StepFrames(2);
}

TEST(DevToolsScenario, TheDinosaurSceneStepsTheModelByKeysAndTheWheelZoomsItsCamera) {
    GameHarness game;
    OpenScene(game, "Dev_Dino");
    engine::Json dino = DevTools(game)["dinos"].at(0);
    EXPECT_EQ(dino["object"], "dino_c_0");
    EXPECT_EQ(dino["eyeShapes"], 5) << "the eyes' authored shapes";
    EXPECT_EQ(dino["age"], 10.0);

    Key(game, engine::KeyCode::D);
    dino = DevTools(game)["dinos"].at(0);
    EXPECT_EQ(dino["dinoState"], 1);
    EXPECT_EQ(dino["animatorState"], 1);

    Key(game, engine::KeyCode::Q);
    Key(game, engine::KeyCode::Q);
    Key(game, engine::KeyCode::E);
    dino = DevTools(game)["dinos"].at(0);
    EXPECT_EQ(dino["age"], 9.0);
    EXPECT_NEAR(dino["scale"].get<double>(), 0.95, 1e-3) << "nine tenths from the baby's half size";
    EXPECT_NEAR(dino["youngBody"].get<double>(), 10.0, 1e-3);

    Key(game, engine::KeyCode::C);
    game.StepSeconds(1);
    dino = DevTools(game)["dinos"].at(0);
    EXPECT_EQ(dino["eyeShape"], 1);
    EXPECT_NEAR(dino["eyeLeft"]["Happy"].get<double>(), 100.0, 0.5) << "eased in within a second";
    EXPECT_EQ(dino["eyeRight"], dino["eyeLeft"]);

    engine::Json camera = DevTools(game)["cameras"].at(0);
    EXPECT_EQ(camera["kind"], "CamHolder");
    EXPECT_EQ(camera["target"], "dino_c_0");
    const double fov = camera["fieldOfView"].get<double>();
    engine::InputInjector::ScrollFor({0, -1}, 0.5f);
    game.StepSeconds(1);
    EXPECT_NEAR(DevTools(game)["cameras"].at(0)["fieldOfView"].get<double>(), fov + 3 * 0.5, 0.1)
        << "wheel down widens by 3 degrees a second";
    const engine::Json scroll = DevTools(game)["spriteScrolls"].at(0);
    EXPECT_EQ(scroll["scrolling"], true);
    EXPECT_GT(scroll["scroll"][0].get<double>(), 0.0);
}

TEST(DevToolsScenario, TheCameraSceneFliesForwardOnWAndTurnsOnQOverItsGrounds) {
    GameHarness game;
    OpenScene(game, "Dev_Camera");
    engine::Json tools = DevTools(game);
    EXPECT_EQ(tools["grounds"].at(0),
              engine::Json({{"GlobalLand", "GlobalLand"}, {"GlobalWater", "GlobalWater"}, {"TempIslands", "TempIslands"}}));
    const engine::Json before = tools["cameras"].at(0);
    ASSERT_EQ(before["kind"], "CamController");

    Key(game, engine::KeyCode::W, 0.99f);
    const engine::Json moved = DevTools(game)["cameras"].at(0);
    // The scene's speed of 8 a second, along the camera's own x (pitched, not turned: the world's x).
    EXPECT_NEAR(moved["position"][0].get<double>() - before["position"][0].get<double>(), 8.0, 0.2);
    EXPECT_EQ(moved["position"][2], before["position"][2]);

    Key(game, engine::KeyCode::Q, 0.99f);
    // 45 degrees a second about its own (pitched) vertical axis.
    const engine::Vector3 turned =
        (engine::Quaternion::Euler(30, 0, 0) * engine::Quaternion::Euler(0, 45, 0)).eulerAngles();
    const engine::Json rotation = DevTools(game)["cameras"].at(0)["rotation"];
    EXPECT_NEAR(rotation[0].get<double>(), turned.x, 0.5);
    EXPECT_NEAR(rotation[1].get<double>(), turned.y, 0.5);
}

} // namespace
