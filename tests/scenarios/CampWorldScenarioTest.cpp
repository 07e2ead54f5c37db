// The camp as a player plays it through the console: walking by dragging,
// levelling up through the real screens, the circle growing, and the save.
#include <gtest/gtest.h>

#include <string>

#include "engine/loop/Engine.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneManager.h"
#include "screens/levelup/FeatureUnlockOverlay.h"
#include "screens/levelup/LevelUpPanelController.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"
#include "ui/hud/JoystickHUD.h"
#include "ui/hud/PlayerLevelHUD.h"
#include "ui/hud/PopulationHUD.h"
#include "ui/panels/DialogPanelController.h"
#include "world/camera/CameraController.h"
#include "world/camera/CameraHighlightController.h"
#include "world/land/CircleLandController.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerLevelXPController.h"
#include "world/dinos/DinoController.h"
#include "world/stats/PlayerStatController.h"

namespace {

using support::GameHarness;

game::PlayerController* Player() { return game::PlayerController::Instance(); }
engine::Vector3 PlayerAt() { return Player()->transform()->position(); }

using scenario::BootToCamp;
using scenario::SavedValue;

TEST(CampWorldScenario, DraggingWalksThePlayerInsideTheHealedCircleWithTheCameraFollowing) {
    GameHarness game;
    BootToCamp(game);
    const engine::Vector3 start = PlayerAt();
    // A drag up the screen walks the player toward +z; the joystick shows under the finger.
    ASSERT_TRUE(game.Run("drag 540 700 540 1100 2").ok);
    const engine::Vector3 walked = PlayerAt();
    EXPECT_GT(walked.z - start.z, 5.0f);
    EXPECT_NEAR(walked.x, start.x, 1.0f);
    EXPECT_NEAR(walked.y, 0.0f, 1e-3f);
    game.StepSeconds(2.0);
    auto* rig = game::CameraController::Instance();
    EXPECT_NEAR(rig->transform()->position().z, PlayerAt().z, 1.0f) << "the camera rig follows the player";

    // A long drag to the right ends on the healed circle's edge (diameter 30).
    ASSERT_TRUE(game.Run("drag 300 960 900 960 6").ok);
    const engine::Vector3 edge = PlayerAt();
    EXPECT_LE(edge.x * edge.x + edge.z * edge.z, 15.0f * 15.0f + 1e-2f);
    EXPECT_GT(edge.x * edge.x + edge.z * edge.z, 14.0f * 14.0f);
    // Released: the player stands still and the joystick is hidden.
    const engine::Vector3 released = PlayerAt();
    game.StepSeconds(1.0);
    EXPECT_NEAR((PlayerAt() - released).magnitude(), 0.0f, 0.3f);
    EXPECT_FALSE(game::JoystickHUD::Instance()->isActive());

    auto state = game.Run("state");
    EXPECT_NE(state.out.find("\"player\""), std::string::npos);
    EXPECT_NE(state.out.find("\"circle\""), std::string::npos);
}

TEST(CampWorldScenario, TwoLevelsInOneGrantRunOneLevelUpAndGrowTheCircleByBoth) {
    GameHarness game;
    BootToCamp(game);
    auto& levels = game::PlayerLevelXPController::Instance();
    auto* circle = game::CircleLandController::Instance();
    const float before = circle->Diameter;
    const float grow = 8.0f + 8.0f; // levels 1 and 2 each grow the camp by 8

    // 100 + 120 reach level 2, 30 are left over.
    auto cheat = game.Run("cheat xp 250");
    ASSERT_TRUE(cheat.ok) << cheat.err;
    EXPECT_EQ(levels.level(), 2);
    EXPECT_EQ(levels.currentXP(), 30);
    EXPECT_FLOAT_EQ(game::CircleLandController::SavedDiameter(), before + grow) << "saved at once";

    auto* panel = game::LevelUpPanelController::Instance();
    game.StepSeconds(6.0);
    ASSERT_TRUE(panel->IsOpen());
    EXPECT_TRUE(panel->sequenceDone());
    ASSERT_TRUE(game.TapUI("Canvas/Panels/levelup_panel/Container/Continue").ok);
    EXPECT_FALSE(panel->IsOpen());

    // Level 2 unlocks a dinosaur: its page waits for continue, then the circle grows.
    auto* overlay = game::FeatureUnlockOverlay::Instance();
    game.StepSeconds(1.0);
    ASSERT_TRUE(overlay->IsOpen());
    EXPECT_FALSE(circle->IsAnimating);
    for (int i = 0; i < 10 && overlay->IsOpen(); ++i) {
        game.TapUI("Canvas/Panels/feature_unlock_overlay/Container/Continue");
        game.StepSeconds(0.5);
    }
    ASSERT_FALSE(overlay->IsOpen());
    EXPECT_TRUE(game::CircleLandController::IsCircleAnimating());
    EXPECT_TRUE(Player()->DisableControl) << "the cinematic holds the player";
    game.StepSeconds(10.0);
    EXPECT_FALSE(game::CircleLandController::IsCircleAnimating());
    EXPECT_FLOAT_EQ(circle->Diameter, before + grow);
    EXPECT_FLOAT_EQ(circle->currentDiameter, before + grow);
    // Then the camera shows what the two levels opened, and gives the player back.
    auto* highlight = game::CameraHighlightController::Instance();
    for (int i = 0; i < 60 && highlight->IsAnimating(); ++i)
        game.StepSeconds(0.5);
    EXPECT_FALSE(highlight->IsAnimating());
    EXPECT_FALSE(Player()->DisableControl);

    // The level badge shows the new level; the save holds level, experience and circle.
    game.StepSeconds(3.0);
    EXPECT_EQ(game::PlayerLevelHUD::Instance()->levelValue, 2);
    ASSERT_TRUE(game.Run("save").ok);
    EXPECT_EQ(SavedValue(game, "player_level"), "2");
    EXPECT_EQ(SavedValue(game, "player_currentXP"), "30");
    EXPECT_EQ(SavedValue(game, "saved_diameter_Game_Scene"), "46.0");

    // A later run starts at that level with the grown circle.
    game.Restart();
    auto boot = game.Run("boot");
    ASSERT_TRUE(boot.ok) << boot.err;
    EXPECT_EQ(game::PlayerLevelXPController::Instance().level(), 2);
    EXPECT_FLOAT_EQ(game::CircleLandController::Instance()->currentDiameter, before + grow);
}

} // namespace


namespace {

TEST(CampWorldScenario, TheRiderStartsOnTheStarterMountAndTheHudHasItsPopulationCounter) {
    GameHarness game;
    BootToCamp(game);
    game::PlayerStatController* stats = Player()->PlayerStatController();
    ASSERT_NE(stats, nullptr);
    EXPECT_TRUE(stats->IsMounted);
    ASSERT_TRUE(stats->MountController);
    EXPECT_EQ(stats->MountController->gameObject()->name(), "dino_c_0(Clone)");
    ASSERT_NE(game::PopulationHUD::Instance(), nullptr);
    EXPECT_EQ(game::PopulationHUD::GetPopulation().second == 0,
              !game::PopulationHUD::Instance()->Container->activeSelf())
        << "shown exactly when the camp's harvest buildings have slots";
}

} // namespace
