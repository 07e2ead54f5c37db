/*
 * Drives the worker slots of a single building and reads the result back through the population
 * counter, whose text is assigned workers over usable slots. Slot rules come from a sheet put into
 * the shared data tables, and the building level is read from the save database under the hut's
 * unique id. A worker moves between the pool and a slot through one shared controller. The last
 * test writes the save, restarts the game and drops the managers, so what it then reads has to
 * come from the save.
 */
#include <string>

#include "camp/buildings/BuildingHarvestController.h"
#include "camp/buildings/BuildingsSlotController.h"
#include "core/save/Database.h"
#include "engine/ui/Text.h"
#include "tests/camp/CampFixture.h"
#include "ui/hud/PopulationHUD.h"

namespace game::testing {
namespace {

class PopulationTest : public CampTest {
protected:
    static constexpr uint32_t kHut = 11;

    /// Slot sheet of "hut": slot 0 free, slot 1 free from building level 5, slot 2 costs 50.
    static void AddHutSlots() {
        auto& sheet = data().BuildingSlotData.GetOrAdd("hut");
        sheet.BuildingId = "hut";
        sheet.SlotData = {{0, {0, 0, 0}}, {1, {1, 5, 0}}, {2, {2, 0, 50}}};
        AddBuildingRows("hut", {{{}, 0}, {{}, 0}});
    }
    static BuildingHarvestController* MakeHut() {
        // The object stays inactive until Id is set, so code that runs on waking already finds the
        // sheet's key.
        engine::GameObject* go = Dormant("Hut", kHut);
        auto* hut = go->AddComponent<BuildingHarvestController>();
        hut->Id = "hut";
        go->SetActive(true);
        return hut;
    }
    PopulationHUD* MakeHud() {
        engine::GameObject* go = engine::GameObject::Create("PopulationHUD");
        // Inactive while it is wired up; otherwise the HUD could wake without its container and
        // text.
        go->SetActive(false);
        auto* hud = go->AddComponent<PopulationHUD>();
        container_ = Child(go, "Container");
        text_ = container_->AddComponent<engine::Text>();
        hud->Container = container_;
        hud->PopulationText = text_;
        go->SetActive(true);
        return hud;
    }
    static BuildingsSlotController& slots() { return BuildingsSlotController::Instance(); }

    engine::GameObject* container_ = nullptr;
    engine::Text* text_ = nullptr;
};

TEST_F(PopulationTest, ACampWithoutHarvestBuildingsKeepsTheCounterHidden) {
    MakeHud();
    Step(2);
    EXPECT_FALSE(container_->activeSelf());
    EXPECT_EQ(PopulationHUD::GetPopulation(), (std::pair<int32_t, int32_t>{0, 0}));
}

TEST_F(PopulationTest, TheCounterFollowsAssignmentsOverThePurchasedSlots) {
    AddHutSlots();
    MakeHut();
    MakeHud();
    Step();
    ASSERT_TRUE(container_->activeSelf()) << "one usable slot at level 0";
    // Only slot 0 counts at level 0: slot 1 wants level 5 and slot 2 has a price.
    EXPECT_EQ(text_->text(), "0/1");

    const WorkerInstance worker = BuildingsSlotController::CreateWorkerInstance("worker_gatherer");
    EXPECT_EQ(worker.uniqueId, 1) << "the first worker is number 1";
    slots().AddWorkerToPool(worker);
    // No frame is stepped before the text is read, so the assignment itself has to refresh the
    // counter and take the worker out of the pool.
    slots().AssignWorkerInstance("hut", kHut, worker, false, std::nullopt);
    EXPECT_EQ(text_->text(), "1/1");
    EXPECT_FALSE(slots().IsInPool(worker));

    // A second worker finds no purchased empty slot and stays in the pool.
    const WorkerInstance second = BuildingsSlotController::CreateWorkerInstance("worker_gatherer");
    EXPECT_EQ(second.uniqueId, 2);
    slots().AddWorkerToPool(second);
    slots().AssignWorkerInstance("hut", kHut, second, false, std::nullopt);
    EXPECT_TRUE(slots().IsInPool(second));
    EXPECT_EQ(slots().GetAssignedWorkers("hut", kHut).size(), 1u);

    // At building level 5 the second free slot opens; the slot that costs something stays shut.
    Database::Instance().SetData(std::string(BuildingController::kLevelKeyPrefix) + std::to_string(kHut), 5, true);
    EXPECT_FALSE(slots().IsSlotPurchased("hut", kHut, 2));
    // An unknown index reads as purchased, so a true answer is no proof that the slot exists.
    EXPECT_TRUE(slots().IsSlotPurchased("hut", kHut, 7)) << "an index the table lacks";
    slots().RemoveWorkerInstance("hut", kHut, worker);
    EXPECT_EQ(text_->text(), "0/2");
    // Removing a worker who is already out must not pool him again: the pool holds the two
    // workers, not three entries.
    slots().RemoveWorkerInstance("hut", kHut, worker);
    EXPECT_EQ(slots().GetWorkerPool().size(), 2u) << "pooled once";
}

TEST_F(PopulationTest, SlotTablesAndWorkerNumbersSurviveARestart) {
    AddHutSlots();
    const WorkerInstance worker = BuildingsSlotController::CreateWorkerInstance("worker_runner");
    slots().AssignWorkerInstance("hut", kHut, worker, false, std::nullopt);
    Database::Instance().ForceWriteSave();
    game_.Restart();
    ForgetManagers();
    const auto assigned = slots().GetAssignedWorkers("hut", kHut);
    ASSERT_EQ(assigned.size(), 1u);
    EXPECT_EQ(assigned[0].id, "worker_runner");
    EXPECT_EQ(assigned[0].uniqueId, worker.uniqueId);
    // The number counter has to be saved too; starting over at 1 would give a new worker the
    // number of the one still assigned.
    EXPECT_EQ(BuildingsSlotController::GenerateWorkerUniqueId(), worker.uniqueId + 1);
}

} // namespace
} // namespace game::testing
