// Harvest buildings and their workers, slots and stack boxes, the stack box's
// widget, worker cages and the stranded worker.
#include <string>

#include "camp/buildings/BuildingHarvestController.h"
#include "camp/buildings/BuildingsSlotController.h"
#include "camp/buildings/CageWorkerController.h"
#include "camp/upgrades/PlayerUpgradeTreeController.h"
#include "core/lifetime/AutoDestroy.h"
#include "core/save/Database.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/Text.h"
#include "engine/util/Clock.h"
#include "tests/camp/CampFixture.h"
#include "ui/widgets/BuildingUpgradeContextUI.h"
#include "ui/widgets/CageContextUI.h"
#include "ui/widgets/ContextUIAttacher.h"
#include "ui/widgets/StackBoxContextUI.h"
#include "world/inclusion/WorkerCircleInclusionHighlightController.h"
#include "world/stack/StackBox.h"
#include "world/workers/NPCWorkerController.h"

namespace game::testing {
namespace {

// Row i fills row i of the building's upgrade sheet. The zero defaults mean something on their
// own: a unitCount of 0 seats nobody, and a stackMaxSize of 0 switches the stack box off.
struct Row {
    int32_t unitCount = 0;
    int32_t stackMaxSize = 0;
};

class WorkersTest : public CampTest {
protected:
    // Slots, the saved level and the box's saved counts are keyed by this id, so a test can write
    // the save before the building exists, as long as the building is made with the same id.
    static constexpr uint32_t kHut = 21;

    // The 30 seconds are the interval behind the expected numbers of the offline cases further
    // down; changing it changes those results. The cache entry makes the worker prefab name known
    // before a building or a test spawns one.
    WorkersTest() {
        config().CollectOfflineResourceEverySec = 30.0f;
        PrefabConfig::cache()["worker_gatherer"] = {"worker_gatherer"};
    }

    /// Rows of "hut" (wood, worker_gatherer) and one free slot per unit of the largest count.
    static void AddHut(std::vector<Row> rows) {
        // Gives each row the same order of 5 wood with no construction time. The sheet rows have
        // to be there before the loop below writes the worker and stack fields into them.
        AddBuildingRows("hut", std::vector<std::pair<std::vector<Order>, int32_t>>(rows.size(), {{{"wood", 5, 0}}, 0}));
        auto& sheet = data().BuildingUpgradeData.GetOrAdd("hut");
        int32_t slots = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            sheet[i].unitCount = rows[i].unitCount;
            sheet[i].stackMaxSize = rows[i].stackMaxSize;
            sheet[i].harvestId = "wood";
            sheet[i].unitPrefab = "worker_gatherer";
            // The slot sheet belongs to the whole building kind, not to one level, so it is sized
            // by the largest row: counts of 1, 2 and 3 give three slots, and the current row's
            // unitCount then limits how many of them are usable.
            slots = std::max(slots, rows[i].unitCount);
        }
        auto& slotSheet = data().BuildingSlotData.GetOrAdd("hut");
        slotSheet.BuildingId = "hut";
        // AddHut may run twice in one test. Without the clear, slots from a larger first call
        // would remain beside the new ones.
        slotSheet.SlotData.clear();
        // The three fields are the index, the building level that unlocks the slot, and its price.
        // Level 0 and price 0 open the slot at once, without a purchase.
        for (int32_t i = 0; i < slots; ++i) slotSheet.SlotData[i] = {i, 0, 0};
    }
    // Writes the saved level directly, so no order has to be filled. A building that already runs
    // is not told about the change; the slot checks read the level from the save when they are
    // asked.
    static void SetLevel(int32_t level, uint32_t id = kHut) {
        Database::Instance().SetData(BuildingController::kLevelKeyPrefix + std::to_string(id), level, true);
    }
    /// A harvest building with a stack box child (template capacity 10) and its idle pivot.
    BuildingHarvestController* MakeHut(int32_t startUnits = 0, engine::Vector3 at = {}) {
        // The object is assembled while switched off. The components start at SetActive(true)
        // below, and by then Id, StackBox and StartUnitCount have to be in place.
        engine::GameObject* go = Dormant("Hut", kHut, at);
        engine::GameObject* boxObject = Child(go, "StackBox");
        boxObject->transform()->SetLocalPosition({3, 0, 0});
        // The zone is a trigger, so a player can stand inside the box and be noticed instead of
        // being pushed out. It is centred on the box, which is why placing the player at the box's
        // position is enough for a handover.
        auto* zone = boxObject->AddComponent<engine::BoxCollider>();
        zone->SetSize({2, 2, 2});
        zone->SetIsTrigger(true);
        // Each call replaces box_, so it refers to the latest building's box. After a test
        // destroys that building, the pointer must not be used until MakeHut has run again.
        box_ = boxObject->AddComponent<StackBox>();
        box_->WorkerIdlePivot = Child(boxObject, "Idle");
        auto* hut = go->AddComponent<BuildingHarvestController>();
        hut->Id = "hut";
        hut->StackBox = box_;
        hut->StartUnitCount = startUnits;
        go->SetActive(true);
        return hut;
    }
    static BuildingsSlotController& slots() { return BuildingsSlotController::Instance(); }
    static std::string Saved(const std::string& prefix) { return prefix + std::to_string(kHut); }

    StackBox* box_ = nullptr;
};

// ---- slots ----

TEST_F(WorkersTest, CapacityCountsPurchasedSlotsBelowTheLevelsUnitCount) {
    AddHut({{2, 10}});
    // Slots 0 and 1 cost nothing, while 2 and 3 cost 30 and need the forced purchases. With four
    // slots open, the row's unitCount of 2 still limits the free count to 2, and the total stays
    // 4.
    data().BuildingSlotData.GetOrAdd("hut").SlotData = {{0, {0, 0, 0}}, {1, {1, 0, 0}}, {2, {2, 0, 30}}, {3, {3, 0, 30}}};
    slots().ForcePuchaseSlot("hut", kHut, 2);
    slots().ForcePuchaseSlot("hut", kHut, 3);
    EXPECT_EQ(slots().GetFreeWorkerSlotCount("hut", kHut), 2);
    EXPECT_EQ(slots().GetTotalSlotCount("hut", kHut), 4);
    EXPECT_TRUE(slots().HasFreeWorkerSlots("hut", kHut));
    EXPECT_EQ(slots().GetFreeWorkerSlotCount("nothing", kHut), 0) << "a kind without slot rows";
}

TEST_F(WorkersTest, AFreeSlotOfUnlockLevelTwoOpensAtBuildingLevelTwoWithoutPurchase) {
    AddHut({{1, 10}, {1, 10}, {2, 10}});
    // Replaces the slot made by AddHut with one of price 0 and unlock level 2. At level 1 it is
    // neither owned nor for sale; at level 2 it counts as owned because nothing has to be paid.
    data().BuildingSlotData.GetOrAdd("hut").SlotData = {{0, {0, 2, 0}}};
    SetLevel(1);
    EXPECT_FALSE(slots().IsSlotPurchased("hut", kHut, 0));
    EXPECT_FALSE(slots().CanPuchaseSlot("hut", kHut, 0));
    SetLevel(2);
    EXPECT_TRUE(slots().IsSlotPurchased("hut", kHut, 0));
    EXPECT_TRUE(slots().CanPuchaseSlot("hut", kHut, 0));
    EXPECT_FALSE(slots().CanPuchaseSlot("hut", kHut, 5)) << "an absent index cannot be bought";
}

// ---- harvest buildings ----

TEST_F(WorkersTest, StartingWorkersFollowTheUnitCountUpToStartUnitCount) {
    // Two limits meet here: the unitCount of the current row and the StartUnitCount of 2. The
    // spawned count goes 0, 1, 2 and stays there, although later rows would allow 3.
    AddHut({{0, 0}, {1, 20}, {2, 25}, {3, 30}, {3, 30}});
    BuildingHarvestController* hut = MakeHut(2);
    Step();
    EXPECT_EQ(hut->SpawnedWorkerCount(), 0);
    // Finishes an upgrade directly, without delivering wood or waiting, so each call moves the
    // building on by one row.
    hut->CompleteUpgradeInternal();
    EXPECT_EQ(hut->SpawnedWorkerCount(), 1) << "the first row's unitCount caps the grant";
    hut->CompleteUpgradeInternal();
    EXPECT_EQ(hut->SpawnedWorkerCount(), 2);
    // Moved away, the workers are not granted again.
    for (const WorkerInstance& w : slots().GetAssignedWorkers("hut", kHut)) slots().RemoveWorkerInstance("hut", kHut, w);
    Step();
    EXPECT_EQ(hut->SpawnedWorkerCount(), 0);
    // Two more upgrades with the slots empty again. A grant computed from the number of workers
    // present would hand out new ones here.
    hut->CompleteUpgradeInternal();
    hut->CompleteUpgradeInternal();
    EXPECT_EQ(hut->SpawnedWorkerCount(), 0);
    // The saved total of workers granted so far is what stops a second grant: it stays 2 after the
    // workers have left. The workers taken out of their slots are kept in the pool, hence the 2
    // there.
    EXPECT_EQ(Database::Instance().GetData(Saved(BuildingHarvestController::kAddedSoFarPrefix), 0), 2);
    EXPECT_EQ(slots().GetWorkerPool().size(), 2u);
}

TEST_F(WorkersTest, AssigningASpawnedWorkerSpawnsNoSecondCharacterAndRemovingDestroysIt) {
    AddHut({{2, 20}});
    BuildingHarvestController* hut = MakeHut();
    const WorkerInstance worker = BuildingsSlotController::CreateWorkerInstance("worker_gatherer");
    // The assignment already puts a character into the running building, so the direct SpawnWorker
    // call for the same instance on the next line must change nothing. A duplicate would show up
    // in three places: the building's count, the box's offline multiplier and the global list of
    // characters.
    slots().AssignWorkerInstance("hut", kHut, worker, false, std::nullopt);
    hut->SpawnWorker(worker, false, std::nullopt);
    EXPECT_EQ(hut->SpawnedWorkerCount(), 1);
    EXPECT_EQ(box_->OfflineEarningsMult, 1);
    NPCWorkerController* spawned = hut->ActiveWorkerControllers[0].Get();
    EXPECT_EQ(spawned->index, -1) << "the first worker of a building";
    EXPECT_EQ(slots().AllInstantiatedWorkers.size(), 1u);
    slots().RemoveWorkerInstance("hut", kHut, worker);
    // The character leaves the building and the global list together; an entry left in
    // AllInstantiatedWorkers would refer to a destroyed object.
    Step(2);
    EXPECT_EQ(hut->SpawnedWorkerCount(), 0);
    EXPECT_TRUE(slots().AllInstantiatedWorkers.empty());
}

TEST_F(WorkersTest, ARowWithoutStackHidesTheBoxAndItsOfflineCollection) {
    // A worker is allowed but the stack size is 0. The building passes that 0 on to the box,
    // replacing the template's capacity of 10, so MaxSize must read 0 and not 10.
    AddHut({{1, 0}});
    MakeHut();
    Step();
    EXPECT_FALSE(box_->gameObject()->activeSelf());
    EXPECT_FALSE(box_->enableOfflineCollect);
    EXPECT_EQ(box_->MaxSize, 0);
}

TEST_F(WorkersTest, WorkersFillTheBoxThenQueueAndOneItemOutSendsOneOut) {
    // A diameter of 60 reaches 30 from the centre. The farthest tree below stands at x = -15, z =
    // 4, about 15.5 away, so the four trees are inside.
    MakeCircle(60.0f);
    AddHut({{2, 4}});
    SetLevel(0);
    // Readiness inside the circle is decided at their first frame.
    for (int i = 0; i < 4; ++i) {
        auto* tree = MakeHarvestable("wood", {-6.0f - 3.0f * i, 0, 4}, 20, 1);
        tree->SetReadyAwake = false;
        // One item per harvest lets the box reach its capacity of 4 in small steps, with both
        // workers taking part.
        tree->SpawnProducePerHarvest = 1;
    }
    BuildingHarvestController* hut = MakeHut();
    for (int i = 0; i < 2; ++i) {
        slots().AssignWorkerInstance("hut", kHut, BuildingsSlotController::CreateWorkerInstance("worker_gatherer"),
                                     false, std::nullopt);
    }
    ASSERT_EQ(hut->SpawnedWorkerCount(), 2);
    NPCWorkerController* a = hut->ActiveWorkerControllers[0].Get();
    NPCWorkerController* b = hut->ActiveWorkerControllers[1].Get();
    // The workers need a few frames before they set off, since the trees become ready at their
    // first frame. The loop is bounded, so a worker that stays idle fails the assertion below
    // instead of hanging the test.
    for (int i = 0; i < 5 && a->CurrentState == NPCWorkerController::State::Idle; ++i) Step();
    ASSERT_EQ(a->CurrentState, NPCWorkerController::State::GotoHarvest);
    ASSERT_EQ(b->CurrentState, NPCWorkerController::State::GotoHarvest);
    EXPECT_NE(a->harvestable.Get(), b->harvestable.Get()) << "two workers never share a target";
    // Again a bounded wait: if the box does not fill within 3000 steps, the assertion after it
    // reports that.
    for (int i = 0; i < 3000 && !box_->IsMax(); ++i) Step();
    ASSERT_TRUE(box_->IsMax());
    // Leaves time for a worker still under way when the box became full to come back and settle
    // into Idle.
    StepSeconds(3);
    EXPECT_EQ(a->CurrentState, NPCWorkerController::State::Idle);
    EXPECT_EQ(b->CurrentState, NPCWorkerController::State::Idle);
    // One item out: one worker goes out again, the other keeps its place.
    (*box_->collectedHarvestProduce)["wood"] = 3;
    // The stored counts are set to 3 first, then the visible stack is cleared and rebuilt with 3
    // items, so counts and items agree. With 3 of 4 places taken, exactly one place is free.
    box_->Cleanup(false);
    box_->AddStack(3, "wood");
    Step();
    // The comparisons add up as 0 or 1 each. Which of the two workers leaves is left open; what
    // matters is that one free place does not send both.
    const int out = (a->CurrentState != NPCWorkerController::State::Idle) + (b->CurrentState != NPCWorkerController::State::Idle);
    EXPECT_EQ(out, 1);
}

TEST_F(WorkersTest, ACarryNodeRaisesTheCarryOfWorkersAlreadyWalking) {
    AddHut({{1, 20}});
    BuildingHarvestController* hut = MakeHut();
    slots().AssignWorkerInstance("hut", kHut, BuildingsSlotController::CreateWorkerInstance("worker_gatherer"), false,
                                 std::nullopt);
    NPCWorkerController* worker = hut->ActiveWorkerControllers[0].Get();
    // The check is relative to this value, so it holds whatever carry the worker prefab starts
    // with.
    const int32_t before = worker->maxHarvestCarry;
    UpgradeTreeData node;
    node.Id = "carry_test";
    node.Stat = UpgradeTreeStat::WorkerCarry;
    node.Value = 3;
    // Five levels are possible but one is bought, so the gain is a single Value of 3. The node
    // must be in the data before Upgrade looks it up by its id.
    node.Levels = 5;
    data().UpgradeTreeData.Add("carry_test", node);
    PlayerUpgradeTreeController::Instance().Upgrade("carry_test");
    EXPECT_EQ(worker->maxHarvestCarry, before + 3);
}

// ---- the stack box ----

TEST_F(WorkersTest, SavedItemsRestoreOnceTheBuildingSetsTheCapacity) {
    AddHut({{0, 20}});
    // 12 lies between the template's capacity of 10 and the row's 20. A box that restored its
    // items before the building had set the capacity would end up with 10.
    StackBox::Counts saved;
    saved["wood"] = 12;
    Database::Instance().SetData(Saved(StackBox::kCountsKeyPrefix), std::make_shared<StackBox::Counts>(saved), true);
    MakeHut();
    Step();
    EXPECT_EQ(box_->CurrentStack(), 12) << "not cut to the template's 10";

    // A capacity of 10 keeps 10 and saves 10.
    box_->Cleanup(true);
    AddHut({{0, 10}});
    // Writes the 12 again so that the second building starts from the same save as the first, this
    // time with a row capacity of 10.
    Database::Instance().SetData(Saved(StackBox::kCountsKeyPrefix), std::make_shared<StackBox::Counts>(saved), true);
    // The box's parent is the building itself. It goes first, with a step to complete the removal,
    // because two buildings with id 21 would work on the same saved keys.
    engine::Destroy(box_->transform()->parent()->gameObject());
    Step();
    MakeHut();
    Step();
    EXPECT_EQ(box_->CurrentStack(), 10);
    // The default is an empty map, not null, so a missing entry would read as 0 and fail the check
    // instead of crashing the test.
    auto kept = Database::Instance().GetData(Saved(StackBox::kCountsKeyPrefix), std::make_shared<StackBox::Counts>());
    EXPECT_EQ((*kept)["wood"], 10);
}

// One absence: how long it lasted, how many workers were seated during it, and the items the box
// should hold afterwards.
struct OfflineCase {
    double secondsAway;
    int32_t workers;
    int32_t expected;
};

// Adding the parameter interface to WorkersTest keeps AddHut, MakeHut and box_ available to the
// parameterised cases.
class StackBoxOfflineTest : public WorkersTest, public ::testing::WithParamInterface<OfflineCase> {};

TEST_P(StackBoxOfflineTest, ProducesOneItemPerIntervalAndWorkerRoundedUp) {
    const OfflineCase c = GetParam();
    AddHut({{2, 50}});
    const engine::DateTime then = engine::Clock::UtcNow();
    // The saved time marks the start of the absence. It and the worker assignments are written
    // before the building exists, so the box meets them at its start as it would after a real
    // restart.
    Database::Instance().SetData(Saved(StackBox::kTimeKeyPrefix), then, true);
    for (int32_t i = 0; i < c.workers; ++i) {
        slots().AssignWorkerInstance("hut", kHut, BuildingsSlotController::CreateWorkerInstance("worker_gatherer"),
                                     false, std::nullopt);
    }
    // The clock has to move before MakeHut: the box compares the saved time with the present one
    // when the building starts.
    engine::Clock::Advance(c.secondsAway);
    MakeHut();
    Step();
    EXPECT_EQ(box_->CurrentStack(), c.expected);
    // The interval is never counted twice (also with no workers: that time is lost).
    const engine::DateTime saved = Database::Instance().GetData(Saved(StackBox::kTimeKeyPrefix), engine::DateTime());
    EXPECT_GT(saved, then);
}

// With 30 seconds per item and worker, 95 s and 2 workers give 95 / 30 * 2 = 6.33, rounded up to
// 7. Half a second with one worker still rounds up to 1, and no workers give 0. 3000 s would give
// 200 items, but the row's capacity holds it to 50.
INSTANTIATE_TEST_SUITE_P(Cases, StackBoxOfflineTest,
                         ::testing::Values(OfflineCase{95.0, 2, 7}, OfflineCase{0.5, 1, 1}, OfflineCase{95.0, 0, 0},
                                           OfflineCase{3000.0, 2, 50}));

TEST_F(WorkersTest, ItemsTakeRowsThenColumnsThenFloors) {
    AddHut({{0, 60}});
    MakeHut();
    Step();
    // One floor has 5 * 5 = 25 cells, so 26 items fill it and put one on the next. Item i lies in
    // row i % 5 and column i / 5 % 5 of floor i / 25: item 5 starts the second column, item 25 the
    // second floor.
    box_->MaxRows = 5;
    box_->MaxColumns = 5;
    box_->MaxFloor = 2;
    std::vector<engine::Vector3> cells;
    for (int i = 0; i < 26; ++i) {
        engine::GameObject* item = engine::GameObject::Create("item");
        box_->Add3DStack(item, "wood", false);
        cells.push_back(item->transform()->localPosition());
    }
    EXPECT_EQ(cells[0], engine::Vector3(0, 0, 0));
    EXPECT_EQ(cells[4], engine::Vector3(4, 0, 0));
    EXPECT_EQ(cells[5], engine::Vector3(0, 0, 2)) << "columns are twice the column size apart";
    EXPECT_EQ(cells[25], engine::Vector3(0, 1, 0));
}

TEST_F(WorkersTest, ThePlayerTakesEverythingAtOnceAndTheBoxSavesEmpty) {
    AddHut({{0, 20}});
    MakeHut();
    Step();
    // Ten items of two kinds stay below the capacity of 20, so nothing is refused before the
    // player arrives. The two kinds show that the amounts are handed over separately.
    for (int i = 0; i < 6; ++i) box_->AddStack(1, "wood");
    for (int i = 0; i < 4; ++i) box_->AddStack(1, "stone");
    // The player is created inside the trigger zone and needs no walking; the short step after
    // this lets the physics report the contact.
    HarvesterController* player = MakePlayer(box_->transform()->position());
    StepSeconds(0.1);
    EXPECT_EQ(inventory().GetAmount("wood"), 6);
    EXPECT_EQ(inventory().GetAmount("stone"), 4);
    EXPECT_EQ(box_->CurrentStack(), 0);
    auto kept = Database::Instance().GetData(Saved(StackBox::kCountsKeyPrefix), std::make_shared<StackBox::Counts>());
    EXPECT_TRUE(kept->empty());
    // Standing in the zone, a later drop is handed over at the next physics step.
    box_->AddStack(1, "wood");
    StepSeconds(0.05);
    EXPECT_EQ(inventory().GetAmount("wood"), 7);
    (void)player;
}

// ---- the stack box's widget ----

TEST_F(WorkersTest, TheBoxWidgetShowsGrowthButNotAtFirstAndTheFullMarker) {
    AddHut({{0, 20}, {0, 25}});
    MakeHut();
    Step();
    engine::GameObject* go = engine::GameObject::Create("widget");
    // The widget stays off until its containers, labels and the label's lifetime are connected, so
    // it does not start with missing references.
    go->SetActive(false);
    auto* widget = go->AddComponent<StackBoxContextUI>();
    widget->Container = Child(go, "Container");
    widget->MaxContainer = Child(widget->Container.Get(), "Max");
    widget->MaxContainer->SetActive(false);
    widget->UpgradedContainer = Child(widget->Container.Get(), "Upgraded");
    widget->UpgradedAutoDestroy = widget->UpgradedContainer->AddComponent<AutoDestroy>();
    // The growth label waits until the widget starts it, and at the end of its time it is switched
    // off instead of destroyed, so that it can serve the next growth as well.
    widget->UpgradedAutoDestroy->autoStart = false;
    widget->UpgradedAutoDestroy->disableInsteadOfDestroy = true;
    widget->StackCounterText = Child(widget->Container.Get(), "Counter")->AddComponent<engine::Text>();
    widget->UpgradedStackText = Child(widget->UpgradedContainer.Get(), "Label")->AddComponent<engine::Text>();
    go->SetActive(true);
    widget->Setup(box_->gameObject(), nullptr, ContextUIMap{});
    for (int i = 0; i < 12; ++i) box_->AddStack(1, "wood");
    widget->UpdateContextUI();
    EXPECT_EQ(widget->StackCounterText->text(), "12/20");
    EXPECT_FALSE(widget->UpgradedContainer->activeSelf()) << "the first update shows no growth";
    // Raises the capacity directly, without an upgrade. The widget compares it with the capacity
    // seen at its previous update: 25 - 20 gives the label +5.
    box_->SetMaxSize(25);
    widget->UpdateContextUI();
    EXPECT_EQ(widget->UpgradedStackText->text(), "+5");
    EXPECT_TRUE(widget->UpgradedContainer->activeSelf());
    // 12 + 13 = 25 fills the raised capacity exactly. The full marker then takes the place of the
    // counter.
    for (int i = 0; i < 13; ++i) box_->AddStack(1, "wood");
    widget->UpdateContextUI();
    EXPECT_TRUE(widget->MaxContainer->activeSelf());
    EXPECT_FALSE(widget->StackCounterText->gameObject()->activeSelf());
    box_->SetMaxSize(0);
    widget->UpdateContextUI();
    EXPECT_FALSE(widget->Container->activeSelf()) << "a box without capacity shows no widget";
}

// ---- cages ----

class WorkerCageTest : public WorkersTest {
protected:
    CageWorkerController* MakeCage(engine::Vector3 at, int32_t workers, int32_t price, bool byCircle) {
        // Every cage made here has id 31, so cages built one after another share one saved release
        // flag. The release test relies on this.
        engine::GameObject* go = Dormant("Cage", 31, at);
        auto* attacher = go->AddComponent<ContextUIAttacher>();
        // No widget is attached automatically; tests that need one create it and call Setup
        // themselves.
        attacher->AutoAttach = false;
        auto* cage = go->AddComponent<CageWorkerController>();
        cage->WorkerCount = workers;
        cage->HCPricePerWorker = price;
        // Links the cage to the building kind that AddHut sets up, which is where released workers
        // look for a seat.
        cage->AutoAssignBuildingId = "hut";
        cage->IsToggledByCircle = byCircle;
        go->SetActive(true);
        return cage;
    }
};

TEST_F(WorkerCageTest, ThePriceGoesToTheNearestMultipleOfFive) {
    // 3 * 7 = 21 goes down to 20 and, on the next line, 2 * 9 = 18 goes up to 20, so both
    // directions of the rounding are covered.
    EXPECT_EQ(MakeCage({}, 3, 7, false)->GetHCPrice(), 20);
    EXPECT_EQ(MakeCage({}, 2, 9, false)->GetHCPrice(), 20);
}

TEST_F(WorkerCageTest, ACageOutsideTheCircleUnlocksOnceTheCircleReachesIt) {
    CircleLandController* circle = MakeCircle(10.0f);
    // The cage stands 8 from the centre. A diameter of 10 reaches 5 and leaves it outside; the
    // later diameter of 20 reaches 10 and takes it in.
    CageWorkerController* cage = MakeCage({8, 0, 0}, 2, 5, true);
    Step();
    EXPECT_FALSE(cage->IsUnlocked);
    EXPECT_FALSE(cage->CanRelease());
    circle->OverrideDiameter(20.0f, 50.0f, false);
    Step();
    EXPECT_TRUE(cage->IsUnlocked);
}

TEST_F(WorkerCageTest, AFullBuildingIsNotChargedAndKeepsTheCage) {
    // One seat, taken by the assignment below, leaves no room for the cage's two workers. The
    // price of 2 * 10 = 20 is well within the 50 the player owns, so a lack of money cannot be
    // what stops the release.
    AddHut({{1, 10}});
    BuildingHarvestController* hut = MakeHut();
    slots().AssignWorkerInstance("hut", kHut, BuildingsSlotController::CreateWorkerInstance("worker_gatherer"), false,
                                 std::nullopt);
    CageWorkerController* cage = MakeCage({5, 0, 5}, 2, 10, false);
    Step();
    inventory().AddItem("hc_item", 50);
    auto* widget = engine::GameObject::Create("cage_widget")->AddComponent<CageContextUI>();
    widget->Setup(cage->gameObject(), nullptr, ContextUIMap{});
    // Takes the same path as pressing the pay button. The refusal has to come before the payment
    // and the saved flag, as the checks on the balance and on CageKey show.
    widget->OnHC();
    Step();
    EXPECT_EQ(inventory().GetAmount("hc_item"), 50) << "nothing charged";
    EXPECT_TRUE(cage->IsAlive());
    EXPECT_FALSE(Database::Instance().GetData(cage->CageKey(), false));
    EXPECT_EQ(hut->SpawnedWorkerCount(), 1);
}

TEST_F(WorkerCageTest, AReleaseSeatsWhatFitsPoolsTheRestAndNeverComesBack) {
    // One seat for three workers: a partly fitting release goes ahead, seating 1 and pooling 2.
    // The price is 3 * 7 = 21, rounded to 20, which leaves 5 of the 25.
    AddHut({{1, 10}});
    BuildingHarvestController* hut = MakeHut();
    CageWorkerController* cage = MakeCage({5, 0, 5}, 3, 7, false);
    Step();
    inventory().AddItem("hc_item", 25);
    auto* widget = engine::GameObject::Create("cage_widget")->AddComponent<CageContextUI>();
    widget->Setup(cage->gameObject(), nullptr, ContextUIMap{});
    widget->OnHC();
    Step();
    EXPECT_EQ(inventory().GetAmount("hc_item"), 5);
    EXPECT_EQ(hut->SpawnedWorkerCount(), 1);
    EXPECT_EQ(slots().GetWorkerPool().size(), 2u) << "the unseated workers are owned, not lost";
    // The key is put together by hand because the released cage may be destroyed by now and cannot
    // be asked for it.
    EXPECT_TRUE(Database::Instance().GetData(std::string(CageWorkerController::kCagePrefix) + "31", false));
    // A new cage with the same id finds the saved flag and removes itself. The empty search result
    // covers the first cage too.
    MakeCage({5, 0, 5}, 3, 7, false);
    Step();
    EXPECT_TRUE(engine::FindObjectsOfType<CageWorkerController>().empty()) << "a freed cage never comes back";
}

// ---- the stranded worker ----

TEST_F(WorkersTest, AStrandedWorkerWithoutASeatIsPooled) {
    // With a unitCount of 0 the building has no slot at all, so the worker cannot be seated
    // although AssignToBuilding names this building.
    AddHut({{0, 10}});
    BuildingHarvestController* hut = MakeHut();
    CircleLandController* circle = MakeCircle(10.0f);
    engine::GameObject* go = engine::Prefabs::Instantiate("worker_gatherer", {12, 0, 0}, engine::Quaternion::identity());
    // Switched off while the id and the controller are added, so that the controller starts with
    // both set. The id 41 becomes part of the saved key checked at the end.
    go->SetActive(false);
    go->AddComponent<UniqueID>()->_id = 41;
    auto* stranded = go->AddComponent<WorkerCircleInclusionHighlightController>();
    stranded->WorkerId = "worker_gatherer";
    stranded->AssignToBuilding = hut;
    go->SetActive(true);
    Step();
    // The worker stands 12 from the centre. The first diameter of 10 reaches 5, the new one
    // reaches 15 and includes it.
    circle->OverrideDiameter(30.0f, 50.0f, false);
    Step();
    EXPECT_EQ(hut->SpawnedWorkerCount(), 0);
    ASSERT_EQ(slots().GetWorkerPool().size(), 1u);
    EXPECT_TRUE(Database::Instance().GetData("included_41", false));
}

} // namespace
} // namespace game::testing

namespace game::testing {
namespace {

// ---- the building and camp markers ----

class BuildingMarkerTest : public CampTest {
protected:
    // Works for a marker type that has a Container and a Setup with these arguments. The container
    // is set before activation; Setup then connects the marker to the building's object.
    template <class T>
    T* MakeMarker(BuildingController* building) {
        engine::GameObject* go = engine::GameObject::Create("marker");
        go->SetActive(false);
        auto* marker = go->AddComponent<T>();
        marker->Container = Child(go, "Container");
        go->SetActive(true);
        marker->Setup(building->gameObject(), nullptr, ContextUIMap{});
        return marker;
    }
};

TEST_F(BuildingMarkerTest, TheMarkerStandsBackWhileTheOrderWidgetShows) {
    AddBuildingRows("hut", {{{{"wood", 5, 0}}, 30}, {{{"wood", 5, 0}}, 30}});
    BuildingController* hut = MakeBuilding("hut", 51);
    Step();
    auto* marker = MakeMarker<BuildingUpgradeContextUI>(hut);
    EXPECT_TRUE(marker->IsActive()) << "an open order calls the player";
    engine::GameObject* orderWidget = engine::GameObject::Create("order_widget");
    auto* order = orderWidget->AddComponent<ContextUI>();
    order->Container = Child(orderWidget, "Container");
    // From here the marker gives way as long as the order widget's container is active. Switching
    // off that container alone, with the widget object still on, is enough to bring the marker
    // back.
    marker->OrderContextUI = order;
    EXPECT_FALSE(marker->IsActive());
    order->Container->SetActive(false);
    EXPECT_TRUE(marker->IsActive());
    // A full order under construction shows no marker until its time is over.
    hut->AddToOrder("wood", 5);
    Step();
    ASSERT_TRUE(hut->isUpgradeOngoing());
    EXPECT_FALSE(marker->IsActive());
    // 40 seconds are more than the 30 of the construction. No step follows, so IsActive itself has
    // to judge the end from the clock.
    engine::Clock::Advance(40);
    EXPECT_TRUE(marker->IsActive());
}

TEST_F(BuildingMarkerTest, TheCampMarkerTurnsToItsCampLookFarAway) {
    AddBuildingRows("hut", {{{{"wood", 5, 0}}, 30}});
    BuildingController* hut = MakeBuilding("hut", 52);
    MakePlayer({0, 0, 0});
    Step();
    auto* marker = MakeMarker<CampContextUI>(hut);
    // The player's later position, 20 away, counts as beyond this 100. The numbers fit a
    // comparison with the squared distance, 20 * 20 = 400, so the value should not be read as
    // plain world units.
    marker->ShowCampDistance = 100.0f;
    marker->EnableObjects = {Child(marker->gameObject(), "Camp")};
    marker->DisableObject = {Child(marker->gameObject(), "Near")};
    marker->UpdateContextUI();
    EXPECT_FALSE(marker->IsOutOfMinShowDistance);
    PlayerController::Instance()->transform()->SetPosition({20, 0, 0});
    // The look changes during an update, not when the player moves, so the marker is updated again
    // after the move.
    marker->UpdateContextUI();
    EXPECT_TRUE(marker->IsOutOfMinShowDistance);
    EXPECT_TRUE(marker->EnableObjects[0]->activeSelf());
    EXPECT_FALSE(marker->DisableObject[0]->activeSelf());
    EXPECT_TRUE(marker->IsActive()) << "always on in camp mode";
}

} // namespace
} // namespace game::testing
