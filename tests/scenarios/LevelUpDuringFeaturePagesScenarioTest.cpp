// A level-up that arrives while the feature pages of the one before are still
// open: the pages close, the land circle grows for every level gained, and the
// level-up screens shown again for the newest level grow it no further.
#include <gtest/gtest.h>

#include "core/scene/SceneCache.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"
#include "world/land/CircleLandController.h"
#include "world/player/PlayerLevelXPController.h"

namespace {

using support::GameHarness;

TEST(LevelUpDuringFeaturePagesScenario, TheCircleGrowsOnceForEveryLevelAndMatchesTheSave) {
    GameHarness game;
    scenario::BootToCamp(game);
    auto* circle = game::CircleLandController::Instance();
    ASSERT_NE(circle, nullptr);
    const float start = circle->Diameter;

    // Level 1: through the level-up panel onto the first of its two feature pages.
    ASSERT_TRUE(game.Run("cheat xp 100").ok);
    game.StepSeconds(6);
    ASSERT_TRUE(game.Run("press Continue").ok) << "the level-up panel";
    game.StepSeconds(1);
    ASSERT_TRUE(game.Run("press Continue").ok) << "the first feature page";
    game.StepSeconds(1);
    ASSERT_TRUE(game::SceneCache::Instance().IsAnyPanelOpen()) << "the second page waits";

    // Levels 2 and 3 at once, while that page is open.
    ASSERT_TRUE(game.Run("cheat xp 270").ok);
    ASSERT_EQ(game::PlayerLevelXPController::Instance().level(), 3);
    const float saved = game::CircleLandController::SavedDiameter();
    EXPECT_FLOAT_EQ(saved, start + 3 * 8.0f);
    for (int i = 0; i < 20 && game::SceneCache::Instance().IsAnyPanelOpen(); ++i) {
        game.Run("press Continue");
        game.StepSeconds(1.5);
    }
    ASSERT_FALSE(game::SceneCache::Instance().IsAnyPanelOpen());
    game.StepSeconds(10);
    EXPECT_FALSE(circle->IsAnimating);
    EXPECT_FLOAT_EQ(circle->Diameter, saved) << "the circle shows what the save holds";
    EXPECT_FLOAT_EQ(circle->currentDiameter, saved);
}

} // namespace
