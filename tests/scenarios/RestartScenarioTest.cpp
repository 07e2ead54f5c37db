// A played camp restarted twice: a new run starts with nothing a run kept in
// process-wide state (managers, class-wide registries, event subscribers,
// timers), and each later run's registries hold just what that run made.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "camp/buildings/BuildingController.h"
#include "camp/buildings/BuildingHarvestController.h"
#include "camp/harvest/HarvestableController.h"
#include "camp/harvest/HarvesterController.h"
#include "camp/orders/OrderController.h"
#include "core/ProcessLocal.h"
#include "core/boot/Main.h"
#include "core/localization/LocalizationService.h"
#include "core/save/Database.h"
#include "core/scene/SceneAttachment.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/DateTime.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"
#include "world/characters/HPController.h"
#include "world/player/PlayerMountSwapper.h"
#include "world/player/PlayerSpawnerController.h"

namespace {

using support::GameHarness;

/// What the class-wide registries and events hold, by name.
std::map<std::string, size_t> Registries() {
    // A registry maps an id to a list, so its own size would count ids. Adding up the lists counts
    // the entries: two ids with lists of 3 and 2 give 5, and an id whose list is empty adds
    // nothing.
    auto entries = [](const game::HarvestableController::Registry& registry) {
        size_t n = 0;
        for (const auto& [id, list] : registry)
            n += list.size();
        return n;
    };
    size_t health = 0;
    for (const auto& [team, list] : game::HPController::HPControllers())
        health += list.size();
    // The names are used twice: a failed check prints them, and the test looks up "harvestables"
    // with at(), which throws when the name is not there.
    return {
        {"harvestables", entries(game::HarvestableController::HarvestableControllers())},
        {"harvestables in the circle",
         entries(game::HarvestableController::InCircleHarvestableControllers())},
        {"health by team", health},
        {"harvest buildings", game::BuildingHarvestController::ActiveBuildings().size()},
        {"language listeners", game::LocalizationService::onLanguageChange->Count()},
        {"order listeners", game::OrderController::onGlobalOrderUpdate->Count()},
        {"upgrade listeners", game::BuildingController::staticOnUpgrade->Count()},
        {"hit listeners", game::HarvesterController::onPositiveHit->Count()},
        {"spawn listeners", game::PlayerSpawnerController::onPlayerSpawn().Count()},
        {"mount listeners", game::PlayerMountSwapper::onMountSwap().Count()},
        {"scene unload listeners", engine::SceneManager::sceneUnloaded().Count()},
        {"scene load listeners", engine::SceneManager::sceneLoaded().Count()},
    };
}

// The separator goes in front of a name once something is already written, so "a" and "b" give "a,
// b" and an empty list gives "".
std::string Join(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names)
        out += (out.empty() ? "" : ", ") + name;
    return out;
}

/// Boots to the camp, walks, plays and leaves the game for a while, as a player does.
void Play(GameHarness& game) {
    // A fatal failure in this helper or in BootToCamp returns only from the function it happens
    // in, so the test checks HasFatalFailure() after each Play.
    scenario::BootToCamp(game);
    ASSERT_TRUE(game.Run("drag 540 700 540 1100 2").ok);
    game.StepSeconds(20);
    ASSERT_TRUE(game.Run("pause 90").ok);
    game.StepSeconds(5);
    ASSERT_TRUE(game.Run("save").ok);
}

/// Right after a restart: every registered state is fresh, and so are the registries.
void ExpectFreshRun() {
    // Must run between Restart and the next boot, since a booted camp fills these registries
    // again. The checks are EXPECTs, so one run reports every state that was left over.
    EXPECT_TRUE(game::ProcessLocals::NotPristine().empty()) << Join(game::ProcessLocals::NotPristine());
    for (const auto& [name, count] : Registries())
        EXPECT_EQ(count, 0u) << name;
    EXPECT_EQ(game::Main::lastPausedTime(), engine::DateTime::MinValue());
    EXPECT_FALSE(game::Database::HasInstance());
    EXPECT_FALSE(game::SceneAttachment::HasInstance());
}

TEST(RestartScenario, EachRestartStartsFromAFreshProcessStateAndTheNextRunMakesTheSameAgain) {
    GameHarness game;
    Play(game);
    if (HasFatalFailure()) return;
    // Read before the restart as a counter-check: the empty list expected afterwards means
    // something only if these states were in use. The names are compared whole, so they must match
    // the registered ones exactly.
    const std::vector<std::string> played = game::ProcessLocals::NotPristine();
    for (const char* name : {"HarvestableController::HarvestableControllers", "HPController::HPControllers",
                             "Main::lastPausedTime", "Singleton<game::Database>",
                             "MonoBehaviourSingleton<game::PlayerController>", "SceneAttachment::instance"})
        EXPECT_NE(std::find(played.begin(), played.end(), name), played.end()) << name << " was not in use";

    game.Restart();
    ExpectFreshRun();
    Play(game);
    if (HasFatalFailure()) return;
    // The second run is the one to compare with, because it and the third both boot after an
    // earlier run has saved, while the first has no run before it.
    const std::map<std::string, size_t> second = Registries();
    // Keeps the final comparison from passing on two camps without harvestables.
    EXPECT_GT(second.at("harvestables"), 0u);

    game.Restart();
    ExpectFreshRun();
    Play(game);
    if (HasFatalFailure()) return;
    // Compares names and counts at the same point of the same steps. A listener kept from an
    // earlier run would make a count one too high; something set up only once per process would
    // make it too low.
    EXPECT_EQ(Registries(), second)
        << "the same start, the same registries: nothing of an earlier run in them";
}

} // namespace
