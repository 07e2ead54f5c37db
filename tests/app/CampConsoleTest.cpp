// The camp economy through the console: its state sections, "complete" and "CompleteVisibleTasks".
#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "camp/buildings/BuildingController.h"
#include "core/data/GameUtils.h"
#include "engine/loop/Time.h"
#include "ui/hud/PlayerLevelHUD.h"
#include "engine/object/Find.h"
#include "engine/scene/Json.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"

namespace {

game::BuildingController* Keep() { return scenario::FindBuilding("keep"); }

TEST(CampConsole, StateShowsTheCampAndCheatCompleteFinishesTheConstruction) {
    support::GameHarness game;
    // Booted as a player would, past the camp's opening dialogue (which holds the camp still).
    scenario::BootToCamp(game);
    game::BuildingController* keep = Keep();
    ASSERT_NE(keep, nullptr);

    auto state = game.Run("state");
    ASSERT_TRUE(state.ok) << state.err;
    const engine::Json json = engine::Json::parse(state.out.substr(state.out.find('{')));
    ASSERT_TRUE(json.contains("buildings"));
    EXPECT_EQ(json["buildings"][0]["id"], "keep");
    EXPECT_EQ(json["buildings"][0]["order"][0]["target"], 40);
    EXPECT_GE(json["harvestables"].size(), 20u);
    EXPECT_EQ(json["harvestables"][0]["stacks"], json["harvestables"][0]["maxStacks"]);
    EXPECT_TRUE(json["pile"].contains("carried"));
    EXPECT_FALSE(json["tasks"].empty());

    keep->ForceCompleteOrder();
    ASSERT_TRUE(keep->isUpgradeOngoing());
    state = game.Run("state");
    const engine::Json building = engine::Json::parse(state.out.substr(state.out.find('{')))["buildings"][0];
    EXPECT_TRUE(building["constructing"].get<bool>());
    EXPECT_GT(building["constructionSecondsLeft"].get<double>(), 0.0);

    auto cheat = game.Run("cheat complete");
    ASSERT_TRUE(cheat.ok) << cheat.err;
    EXPECT_EQ(keep->level, 1);
    EXPECT_FALSE(keep->isUpgradeOngoing());

    cheat = game.Run("cheat CompleteVisibleTasks");
    ASSERT_TRUE(cheat.ok) << cheat.err;
    state = game.Run("state");
    const engine::Json tasks = engine::Json::parse(state.out.substr(state.out.find('{')))["tasks"];
    ASSERT_FALSE(tasks.empty());
    for (const auto& task : tasks) {
        if (task["visible"].get<bool>()) {
            EXPECT_TRUE(task["collectable"].get<bool>()) << task.dump();
        }
    }
}

// People read one level number, the HUD's (from 1): the progress line, `show player` and
// `cheat` say it too; only the save keeps its own count (from 0).
TEST(CampConsole, EveryLineSaysTheLevelAsTheHudShowsIt) {
    support::GameHarness game;
    scenario::BootToCamp(game);
    auto cheat = game.Run("cheat xp 250");  // 100 + 120: up two levels, 30 over
    ASSERT_TRUE(cheat.ok) << cheat.err;
    EXPECT_EQ(cheat.out, "xp = level 3, 30 xp\n");
    game.StepSeconds(20.0);
    game::PlayerLevelHUD* hud = game::PlayerLevelHUD::Instance();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->LevelText->text(), "3");

    auto show = game.Run("show player");
    ASSERT_TRUE(show.ok) << show.err;
    const engine::Json player = engine::Json::parse(show.out.substr(show.out.find('{')));
    EXPECT_EQ(player["level"], 3);
    EXPECT_EQ(player["mountFigure"], "dino_c_0(Clone)") << "the starter carries the rider";
    EXPECT_EQ(player["seated"], true);
    EXPECT_NE(app::CampStatus().find("; level 3, xp 30/"), std::string::npos) << app::CampStatus();
    EXPECT_EQ(game.Run("cheat xp").out, "xp = level 3, 30 xp\n");

    ASSERT_TRUE(game.Run("save").ok);
    EXPECT_NE(game.Run("keys").out.find("player_level = 2\n"), std::string::npos);
}

} // namespace

// Unlock animations take control one after another (each one about 2.5 s, the first a quiet
// second after it is asked for): a walk under way waits them out and goes on, with the finger
// put down again, rather than calling the rider stuck.
TEST(CampConsole, WalkGoesOnAfterTheGameHoldsThePlayerOnTheWay) {
    support::GameHarness game;
    scenario::BootToCamp(game);
    game::PlayerLevelHUD* hud = game::PlayerLevelHUD::Instance();
    ASSERT_NE(hud, nullptr);
    game::GameUtils::FocusAnimateUI(hud->transform(), nullptr);
    game::GameUtils::FocusAnimateUI(hud->transform(), nullptr);
    const double start = engine::Time::unscaledTime();
    auto walk = game.Run("walk 2 -13 2");
    ASSERT_TRUE(walk.ok) << walk.err;
    EXPECT_GT(engine::Time::unscaledTime() - start, 6.0) << "the holds fell within the walk: " << walk.out;
}
