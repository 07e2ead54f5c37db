// The camp economy through the console: its state sections and the "complete" entries.
#include <gtest/gtest.h>

#include "camp/buildings/BuildingController.h"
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

    cheat = game.Run("cheat complete_tasks");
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

} // namespace
