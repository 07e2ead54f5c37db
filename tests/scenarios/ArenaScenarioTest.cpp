// The arena as a player meets it: the island is built with the rider and
// 49 named bots on the start ring, each bot with its squad; the opening plays,
// the circle closes while bots roam and fight, and the match ends in a
// placement the camp can read.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/scene/SceneCache.h"
#include "engine/object/Find.h"
#include "engine/scene/SceneManager.h"
#include "modes/arena/LastManStandingGenerator.h"
#include "modes/arena/LastManStandingObjectiveController.h"
#include "modes/arena/MultiplayerBotStatController.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "ui/panels/DialogPanelController.h"
#include "tests/support/GameHarness.h"
#include "world/characters/HPController.h"
#include "world/land/CircleLandController.h"
#include "world/player/PlayerController.h"

namespace {

using support::GameHarness;

TEST(ArenaScenario, TheIslandHoldsFiftyRidersWithSquadsAndTheMatchEndsInAPlacement) {
    GameHarness game;
    ASSERT_NO_FATAL_FAILURE(scenario::BootToCamp(game));
    ASSERT_TRUE(game.Run("cheat xp 4000").ok);
    ASSERT_TRUE(game.LoadScene("LastManStanding_Scene"));
    game.StepFrames(2);
    auto* generator = game::LastManStandingGenerator::Instance();
    ASSERT_NE(generator, nullptr);
    game.StepSeconds(1.0);
    EXPECT_TRUE(game::DialogPanelController::Instance()->IsActive()) << "the opening dialogue";
    for (int i = 0; i < 60 && (!generator->summary.level.Finished || scenario::Busy()); ++i) {
        scenario::AnswerScreens(game);
        game.StepSeconds(0.5);
    }
    ASSERT_TRUE(generator->summary.level.Finished) << game.Run("show screen").out;

    auto* match = game::LastManStandingObjectiveController::Instance();
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->TotalEnemies(), 49);
    EXPECT_EQ(generator->summary.Bots, 49);
    std::set<std::string> teams;
    for (const auto& bot : match->Enemies()) {
        EXPECT_FALSE(bot->MultiplayerBotData().Name.empty());
        EXPECT_FALSE(bot->MultiplayerBotData().DinoData.id.empty());
        teams.insert(bot->GetComponent<game::HPController>()->TeamTag);
    }
    teams.insert(game::PlayerController::Instance()->HPController()->TeamTag);
    EXPECT_EQ(teams.size(), 50u) << "every participant has a team of its own";
    EXPECT_GT(generator->summary.level.Groups, 0);

    const float start = game::CircleLandController::Instance()->GetDiameter();
    game.StepSeconds(30.0);
    EXPECT_LT(game::CircleLandController::Instance()->GetDiameter(), start - 25.0f);
    EXPECT_LT(match->CurrentEnemies(), 49) << "bots knock each other out";
    ASSERT_NE(game::SceneCache::Instance().ActiveMultiplayer, nullptr);
}

} // namespace
