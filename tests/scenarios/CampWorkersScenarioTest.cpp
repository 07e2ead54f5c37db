// The camp's workers as a player meets them: the keep's first level brings a
// worker who stacks wood in the keep's box, walking in takes it; the growing
// circle reaches a stranded worker, who is hired; a cage is freed for gems;
// and a restart later finds what the boxes made meanwhile, the slots, the pool
// and the worker numbers as they were, and the cage gone for good.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "app/CampAutoPlay.h"
#include "camp/buildings/BuildingHarvestController.h"
#include "camp/buildings/BuildingsSlotController.h"
#include "camp/buildings/CageWorkerController.h"
#include "engine/object/Find.h"
#include "engine/ui/UI.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"
#include "ui/widgets/CageContextUI.h"
#include "ui/widgets/ContextUIController.h"
#include "world/inventory/InventoryController.h"
#include "world/stack/StackBox.h"

namespace {

using support::GameHarness;

game::BuildingHarvestController* Harvest(std::string_view id) {
    return dynamic_cast<game::BuildingHarvestController*>(scenario::FindBuilding(id));
}
int32_t Held(const char* item) { return game::InventoryController::Instance().GetAmount(item); }

/// The default run's player plays until `done` holds (or the frames run out).
template <class Done>
bool PlayUntil(GameHarness& game, app::CampAutoPlay& player, int frames, Done done) {
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        player.BeforeFrame();
        game.StepFrames(1);
    }
    return done();
}

using scenario::WalkTo;

TEST(CampWorkersScenario, WorkersFillBoxesGetHiredAndFreedAndKeepWorkingWhileAway) {
    GameHarness game;
    scenario::BootToCamp(game);
    if (HasFatalFailure()) return;
    game::BuildingHarvestController* keep = Harvest("keep");
    ASSERT_NE(keep, nullptr);
    std::ostringstream said;
    {
        app::CampAutoPlay player(said);
        // The keep's first level brings its worker, who stacks wood in the keep's box.
        ASSERT_TRUE(PlayUntil(game, player, 20000, [&] { return keep->level >= 1; })) << said.str();
        game.StepFrames(2);
        EXPECT_EQ(keep->SpawnedWorkerCount(), 1);
        // The next player level grows the circle over the stranded worker: hired by the keep.
        ASSERT_TRUE(PlayUntil(game, player, 30000, [&] { return keep->SpawnedWorkerCount() >= 2; })) << said.str();
        EXPECT_EQ(scenario::SavedValue(game, "included_1009"), "true");
        // The lumber hut's first level opens seats for the cage's workers.
        ASSERT_TRUE(PlayUntil(game, player, 40000, [&] { return Harvest("lumber_hut")->level >= 1; })) << said.str();
    }
    // Walking into the keep's box takes everything in it at once.
    game::StackBox* box = keep->StackBox.Get();
    ASSERT_NE(box, nullptr);
    game.StepSeconds(1);
    for (int i = 0; i < 120 && box->CurrentStack() < 3; ++i) game.StepSeconds(1);
    ASSERT_GE(box->CurrentStack(), 3) << game.Run("show workers boxes").out;
    const int32_t wood = Held("wood");
    const int32_t stacked = box->CurrentStack();
    ASSERT_NO_FATAL_FAILURE(WalkTo(game, box->transform()->position(), 0.5f));
    game.StepSeconds(0.5);
    EXPECT_GE(Held("wood"), wood + stacked);
    EXPECT_LT(box->CurrentStack(), stacked);
    ASSERT_NO_FATAL_FAILURE(WalkTo(game, box->transform()->position() + engine::Vector3(0, 0, -6), 1.0f));

    // The cage by the lumber hut, freed for gems.
    auto cages = engine::FindObjectsOfType<game::CageWorkerController>();
    ASSERT_EQ(cages.size(), 1u);
    game::CageWorkerController* cage = cages[0];
    ASSERT_TRUE(cage->IsUnlocked);
    ASSERT_TRUE(cage->CanRelease());
    game::InventoryController::Instance().AddItem("hc_item", cage->GetHCPrice());  // bought in the store
    const int32_t gems = Held("hc_item");
    ASSERT_NO_FATAL_FAILURE(WalkTo(game, cage->transform()->position() + engine::Vector3(2.5f, 0, 0), 1.0f));
    game.StepSeconds(0.5);
    auto* widget = game::ContextUIController::Instance()->GetContext<game::CageContextUI>(cage->gameObject());
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->Container->activeSelf());
    ASSERT_TRUE(widget->HCButton->gameObject()->activeInHierarchy());
    auto tap = game.TapUI(engine::UI::PathOf(widget->HCButton->gameObject()));
    ASSERT_TRUE(tap.ok) << tap.err;
    game.StepSeconds(1);
    EXPECT_EQ(Held("hc_item"), gems - 20);
    EXPECT_TRUE(engine::FindObjectsOfType<game::CageWorkerController>().empty());
    EXPECT_EQ(Harvest("lumber_hut")->SpawnedWorkerCount(), 2);
    EXPECT_EQ(scenario::SavedValue(game, "worker_cage_1008"), "true");

    // Ten minutes in the background: the boxes fill on their own.
    const std::string workerIndex = scenario::SavedValue(game, "worker_index");
    auto& slots = game::BuildingsSlotController::Instance();
    const size_t assigned = slots.GetAllBuildingAssignedWorkers().size();
    const size_t pooled = slots.GetWorkerPool().size();
    auto away = game.Run("pause 600");
    ASSERT_TRUE(away.ok) << away.err;
    game.StepFrames(2);
    EXPECT_EQ(box->CurrentStack(), box->MaxSize) << "two workers, an item each 20 s";
    EXPECT_GT(Harvest("lumber_hut")->StackBox->CurrentStack(), 0);
    const int32_t lumber = Harvest("lumber_hut")->StackBox->CurrentStack();

    // Closed and started again: the boxes, slots, pool and worker numbers are as they were.
    ASSERT_TRUE(game.Run("save").ok);
    game.Restart();
    scenario::BootToCamp(game);
    if (HasFatalFailure()) return;
    keep = Harvest("keep");
    EXPECT_EQ(keep->SpawnedWorkerCount(), 2);
    EXPECT_EQ(keep->StackBox->CurrentStack(), keep->StackBox->MaxSize);
    EXPECT_EQ(Harvest("lumber_hut")->SpawnedWorkerCount(), 2);
    EXPECT_GE(Harvest("lumber_hut")->StackBox->CurrentStack(), lumber);
    auto& after = game::BuildingsSlotController::Instance();
    EXPECT_EQ(after.GetAllBuildingAssignedWorkers().size(), assigned);
    EXPECT_EQ(after.GetWorkerPool().size(), pooled);
    EXPECT_EQ(scenario::SavedValue(game, "worker_index"), workerIndex);
    EXPECT_TRUE(engine::FindObjectsOfType<game::CageWorkerController>().empty()) << "a freed cage stays freed";
}

} // namespace
