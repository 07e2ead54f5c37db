// The dinosaur inventory's operations that rewards, eggs and the dinosaur
// screens call: adding stacks (new marks and the change events), growth, the
// growth queries, upgrades; and the queries the navigation dots ask of the
// squad, the upgrade tree and the player's stats.
#include <gtest/gtest.h>

#include "camp/dinos/DinoInventoryController.h"
#include "camp/tasks/TaskController.h"
#include "camp/upgrades/PlayerUpgradeTreeController.h"
#include "core/save/Database.h"
#include "core/session/PlayerData.h"
#include "economy/chests/ChestBootSpawnController.h"
#include "engine/util/Clock.h"
#include "modes/squad/PlayerSquadController.h"
#include "tests/camp/CampFixture.h"
#include "world/player/PlayerMountSwapper.h"
#include "world/stats/PlayerStatSingleton.h"

namespace game::testing {
namespace {

// Drives the dinosaur inventory through adding, growing, upgrading and granting, with a small test
// kind whose costs are easy to sum. Each operation changes an owned record, which the tests read
// back directly along with the events it raised and the tasks it moved. Some tests write a
// record's fields by hand to reach a state quickly, and then refresh its caches before reading
// values derived from them. Reload tests drop the process state and put the test kind back into
// the data tables before touching the inventory. The later tests ask the squad, the player's
// stats, the upgrade tree and the attack boost the same kind of questions.
class DinoInventoryTest : public CampTest {
protected:
    DinoInventoryTest() {
        // Three stages costing 10, 20 and 0, growing in 60 s each; two upgrades of 5.
        DinoData kind;
        kind.id = "dino_test";
        kind.rarity = Rarity::Rare;
        kind.stages = {DinoStageData{10, 60, {}}, DinoStageData{20, 60, {}}, DinoStageData{0, 0, {}}};
        kind.upgrades = {DinoUpgradeData{}, DinoUpgradeData{}};
        for (auto& upgrade : kind.upgrades)
            upgrade.stackCost = 5;
        // Kept so that Reload can restore the kind, because the data tables are lost with the
        // process state.
        kind_ = kind;
        data().DinoData.GetOrAdd("dino_test") = kind;
    }
    /// A new run of the process reading the save back, with the test kind in the sheets again.
    void Reload() {
        // The kind must be back in the tables before the inventory is used again, since loading
        // checks the saved stage against it. References to records from before this call are no
        // longer valid.
        ForgetManagers();
        data().DinoData.GetOrAdd("dino_test") = kind_;
    }
    DinoData kind_;
    // The boost time is static and outlives the fixture, so it is cleared here for the sums in the
    // boost test to start from 0.
    ~DinoInventoryTest() override { *ChestBootSpawnController::AttackBoostTime = 0.0f; }
    static DinoInventoryController& dinos() { return DinoInventoryController::Instance(); }
    // Dereferences the lookup without a check, so dino_test has to be owned first. It looks the
    // record up on each call, which keeps it usable after a Reload.
    static DinoDataInstance& Test() { return *dinos().Get("dino_test"); }
};

// Other tests lean on this state: the starter is an adult that refuses to grow, and it is the one
// dinosaur that can be ridden at first.
TEST_F(DinoInventoryTest, ANewSaveOwnsTheStarterAsAnAdult) {
    ASSERT_EQ(dinos().GetAllDinos().size(), 1u);
    DinoDataInstance* starter = dinos().Get("dino_c_0");
    ASSERT_NE(starter, nullptr);
    EXPECT_TRUE(starter->IsMaxStage());
    EXPECT_EQ(starter->stacks, 0);
}

TEST_F(DinoInventoryTest, AddingMarksNewSavesAndRaisesTheRecordsEventFirst) {
    std::vector<std::string> heard;
    dinos().onUpdated.Add(this, [&] { heard.push_back("inventory"); });
    dinos().Add("dino_test", 5);
    // The record does not exist until the first Add, so its listener can only be attached now. The
    // first Add is therefore heard by the inventory alone, and the second by the record and then
    // the inventory.
    Test().onUpdated.Add(this, [&] { heard.push_back("record"); });
    dinos().Add("dino_test", 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"inventory", "record", "inventory"}));
    EXPECT_TRUE(dinos().IsNew("dino_test"));
    EXPECT_FALSE(dinos().IsNew("dino_c_0"));
    dinos().UnmarkNew("dino_test");
    EXPECT_FALSE(dinos().IsNew("dino_test"));
    EXPECT_EQ(Test().stacks, 6);
    Test().RefreshCaches();
    // What the dinosaur still needs in total: three stage costs and two upgrades make 40, less the
    // 6 stacks held, which gives 34.
    EXPECT_EQ(Test().remainingDropsCache, 10 + 20 + 0 + 5 + 5 - 6);
    EXPECT_TRUE(Database::Instance().HasKey(DinoInventoryController::DB_KEY));
}

TEST_F(DinoInventoryTest, TheLastGrowthIsReachableOnlyOneStageBelowWithItsCost) {
    std::vector<std::string> maxed;
    dinos().onDinoMaxStage.Add(this, [&](const std::string& id) { maxed.push_back(id); });
    // Exactly the first stage's cost. Starting the growth takes all 10 at once, and the later
    // steps of that growth charge nothing more.
    dinos().Add("dino_test", 10);
    EXPECT_FALSE(Test().IsMaxStageUpgradable()) << "stage 0, whatever it holds";
    ASSERT_TRUE(dinos().StartGrowth("dino_test"));
    EXPECT_EQ(Test().stacks, 0);
    EXPECT_TRUE(Test().IsGrowingStarted());
    EXPECT_FALSE(Test().IsGrowingComplete());
    // The tolerance of one second allows for time passing between the start and this read.
    EXPECT_NEAR(Test().GetRemainingDuration(), 60.0, 1.0);
    // Speeding up ends the wait but leaves the stage alone; GrowUp is what moves it from 0 to 1.
    ASSERT_TRUE(dinos().SpeedUp("dino_test"));
    EXPECT_TRUE(Test().IsGrowingComplete());
    ASSERT_TRUE(dinos().GrowUp("dino_test"));
    EXPECT_EQ(Test().stage, 1);
    EXPECT_FALSE(Test().IsMaxStageUpgradable()) << "stage 1 with no stacks";
    EXPECT_TRUE(maxed.empty());
    // The 20 stacks equal the cost of the last growth. The max-stage event is raised by this Add,
    // when the growth becomes affordable, and not first when the adult is reached.
    dinos().Add("dino_test", 20);
    EXPECT_TRUE(Test().IsMaxStageUpgradable()) << "holds the last growth's cost";
    EXPECT_EQ(maxed, std::vector<std::string>{"dino_test"});
    ASSERT_TRUE(dinos().StartGrowth("dino_test"));
    dinos().SpeedUp("dino_test");
    ASSERT_TRUE(dinos().GrowUp("dino_test"));
    EXPECT_TRUE(Test().IsMaxStage());
    EXPECT_FALSE(dinos().GrowUp("dino_test")) << "an adult grows no more";
    EXPECT_FALSE(dinos().StartGrowth("dino_test"));
}

TEST_F(DinoInventoryTest, UpgradesAndRemovalsCheckWhatIsOwned) {
    EXPECT_FALSE(dinos().UnlockUpgrade("dino_test", 0)) << "not owned";
    dinos().Add("dino_test", 7);
    // Costs 5 of the 7 stacks and leaves 2. Upgrade 1 is unlocked while upgrade 0 is not, so the
    // marks read "01", one character per upgrade from index 0.
    EXPECT_TRUE(dinos().UnlockUpgrade("dino_test", 1));
    EXPECT_EQ(Test().upgrades, "01");
    EXPECT_FALSE(dinos().UnlockUpgrade("dino_test", 1)) << "already unlocked, charged nothing";
    EXPECT_FALSE(dinos().UnlockUpgrade("dino_test", 0)) << "2 stacks left";
    EXPECT_FALSE(dinos().UnlockUpgrade("dino_test", 7)) << "no such upgrade";
    EXPECT_EQ(Test().stacks, 2);
    // Asking for more than is held takes what there is: 50 from 2 leaves 0, and the call still
    // succeeds. For a kind that is not owned, it returns false.
    EXPECT_TRUE(dinos().Remove("dino_test", 50));
    EXPECT_EQ(Test().stacks, 0);
    EXPECT_FALSE(dinos().Remove("dino_none", 1));
    EXPECT_FALSE(Test().IsFullyUpgraded());
}

TEST_F(DinoInventoryTest, AnUnlockPadsTheUpgradeMarksWithLockedOnes) {
    struct Case {
        const char* before;
        int index;
        const char* after;
    };
    dinos().Add("dino_test", 1);
    // Missing places are filled with 0 up to the index. An empty string with index 2 becomes
    // "001", and "01" with index 3 gains one 0 and then the 1. Marks that already exist stay as
    // they were.
    for (const Case& c : {Case{"", 2, "001"}, Case{"0100", 0, "1100"}, Case{"1", 0, "1"}, Case{"01", 3, "0101"}}) {
        Test().upgrades = c.before;
        // Sets the mark without the checks of UnlockUpgrade: one stack is held where an upgrade
        // costs 5, and indices 2 and 3 lie beyond the kind's two upgrades.
        Test().UnlockUpgradeWithoutNotifying(c.index);
        EXPECT_EQ(Test().upgrades, c.after) << "\"" << c.before << "\" + " << c.index;
        EXPECT_TRUE(Test().IsUpgradeUnlocked(c.index));
    }
}

// Whether the adult is reached or its last growth can start now, and the stacks still
// needed to finish the dinosaur (stages 10, 20 and 0; both upgrades of 5 unlocked below).
TEST_F(DinoInventoryTest, TheLastGrowthQueryAndTheStacksStillNeeded) {
    struct Case {
        int stage;
        int32_t stacks;
        bool started;
        bool lastGrowthReachable;
        int32_t remaining;
    };
    dinos().Add("dino_test", 1);
    // With both upgrades unlocked, only the stage costs count in the remaining stacks.
    Test().upgrades = "11";
    // Remaining is the cost from the current stage on, less the stacks. Stage 0 with 5 gives 30 -
    // 5 = 25, and with 100 it gives -70, as the value is not cut at 0. Stage 1 with 20 gives 0. A
    // started growth still counts its cost, so stage 1 with no stacks gives 20.
    for (const Case& c : {Case{0, 5, false, false, 25}, Case{0, 100, false, false, -70}, Case{1, 10, false, false, 10},
                          Case{1, 20, false, true, 0}, Case{1, 0, true, true, 20}, Case{2, 0, false, true, 0}}) {
        Test().stage = c.stage;
        Test().stacks = c.stacks;
        // A value of -1 means that no growth is running. A started one ends 30 seconds from now,
        // so it is under way but not complete.
        Test().growthEndTime = c.started ? engine::Clock::Now().ToUnixSeconds() + 30 : -1;
        // The fields were written directly, so the cached remainder is out of date until this
        // call.
        Test().RefreshCaches();
        EXPECT_EQ(Test().IsMaxStageUpgradable(), c.lastGrowthReachable) << c.stage << " with " << c.stacks;
        EXPECT_EQ(Test().remainingDropsCache, c.remaining) << c.stage << " with " << c.stacks;
        EXPECT_EQ(Test().IsAllowedToDrop(), c.remaining > 0) << c.stage << " with " << c.stacks;
    }
}

// One growth task step for each stage grown; an adult's refused growth counts nothing.
TEST_F(DinoInventoryTest, EachStageGrownCountsOneGrowthTaskStep) {
    OngoingTaskData task;
    task.Type = TaskType::GrowDino;
    task.Amount = 5;
    TaskController::Instance().OngoingTasks->push_back(task);
    // Reads the last task in the list, the one pushed just above, afresh on each call.
    const auto progress = [] { return TaskController::Instance().OngoingTasks->back().Progress; };
    // 30 stacks pay for exactly the two growths, 10 and then 20.
    dinos().Add("dino_test", 30);
    for (int stage = 0; stage < 2; ++stage) {
        ASSERT_TRUE(dinos().StartGrowth("dino_test"));
        ASSERT_TRUE(dinos().SpeedUp("dino_test"));
        ASSERT_TRUE(dinos().GrowUp("dino_test"));
        EXPECT_EQ(progress(), stage + 1);
    }
    // Three refusals follow: a dinosaur that has just become adult, one that was adult from the
    // start and one that is not owned. The count stays at 2.
    EXPECT_FALSE(dinos().GrowUp("dino_test")) << "adult";
    EXPECT_FALSE(dinos().GrowUp("dino_c_0")) << "the starter is adult";
    EXPECT_FALSE(dinos().GrowUp("dino_none"));
    EXPECT_EQ(progress(), 2);
}

TEST_F(DinoInventoryTest, UnknownKindsAndNegativeAmountsAreRefused) {
    dinos().Add("dino_none", 3);
    EXPECT_FALSE(dinos().Has("dino_none"));
    dinos().Add("dino_test", 4);
    // A negative amount is ignored and does not work as a removal; likewise a negative Remove
    // below adds nothing. The 4 stacks stay as they are.
    dinos().Add("dino_test", -3);
    EXPECT_EQ(Test().stacks, 4);
    EXPECT_FALSE(dinos().Remove("dino_test", -2));
    EXPECT_EQ(Test().stacks, 4);
    // An unknown kind cannot be granted, and the attempt leaves no empty record behind.
    EXPECT_FALSE(dinos().GrantAdult("dino_none"));
    EXPECT_FALSE(dinos().Has("dino_none"));
}

TEST_F(DinoInventoryTest, APaidAdultIsSavedAndAnnouncedWithoutATaskStep) {
    std::vector<std::string> heard;
    // Added before the listeners are attached, so the list further down holds the grant's own
    // events and nothing else.
    dinos().Add("dino_test", 3);
    ASSERT_TRUE(dinos().StartGrowth("dino_test") == false); // 3 of 10: no growth
    Test().onUpdated.Add(this, [&] { heard.push_back("record"); });
    dinos().onUpdated.Add(this, [&] { heard.push_back("inventory"); });
    dinos().onDinoMaxStage.Add(this, [&](const std::string& id) { heard.push_back("max " + id); });
    // Sums the progress of the growth tasks in the list, so the comparison does not depend on
    // which tasks the player currently has.
    const auto tracked = [] {
        int32_t sum = 0;
        for (const OngoingTaskData& task : *TaskController::Instance().OngoingTasks)
            if (task.Type == TaskType::GrowDino) sum += task.Progress;
        return sum;
    };
    const int32_t before = tracked();
    ASSERT_TRUE(dinos().GrantAdult("dino_test"));
    // The record reports first, then the inventory, then the max-stage event, so a listener to the
    // last one finds the record already updated.
    EXPECT_EQ(heard, (std::vector<std::string>{"record", "inventory", "max dino_test"}));
    EXPECT_EQ(Test().stage, 2) << "the last stage, never past it";
    EXPECT_EQ(Test().growthEndTime, -1);
    // The grant takes no stacks: the 3 held before are still there.
    EXPECT_EQ(Test().stacks, 3);
    EXPECT_EQ(tracked(), before);
    // Written to the device: a fresh run of the process reads it back.
    Reload();
    ASSERT_NE(dinos().Get("dino_test"), nullptr);
    EXPECT_EQ(dinos().Get("dino_test")->stage, 2);
    // Granting an adult again succeeds and leaves the stage at 2, the last index of three stages.
    ASSERT_TRUE(dinos().GrantAdult("dino_test"));
    EXPECT_EQ(dinos().Get("dino_test")->stage, 2);
}

TEST_F(DinoInventoryTest, ASavedStagePastTheSheetIsBroughtBackAtLoad) {
    dinos().Add("dino_test", 1);
    // Stage 9 is far beyond the kind's last index of 2. It is written straight into the record
    // because the inventory's own calls stop at the last stage.
    Test().stage = 9;
    // Both saves have to run before Reload, which discards the process state and the edited record
    // with it.
    dinos().Save();
    PlayerData::Save();
    Reload();
    ASSERT_NE(dinos().Get("dino_test"), nullptr);
    EXPECT_EQ(dinos().Get("dino_test")->stage, 2);
}

TEST_F(DinoInventoryTest, TheSquadCountsFreeUnlockedSlotsAndUnusedAdults) {
    // One unlock level per slot. The first two slots are open from level 0, and the third needs
    // level 5, which a new player has not reached.
    config().SquadSlotUnlockLevels = {0, 0, 5};
    PlayerSquadController& squad = PlayerSquadController::Instance();
    std::vector<int32_t> changed;
    squad.onSquadChanged.Add(this, [&](int32_t index) { changed.push_back(index); });
    EXPECT_EQ(squad.GetSquadMembersWithoutMountCount(), 2) << "the third slot is locked";
    PlayerMountSwapper::Instance().SetMount("dino_c_0", false);
    EXPECT_FALSE(squad.CanAssignUnusedMount()) << "the only adult is ridden";
    EXPECT_FALSE(squad.CanAssignAnyMount());
    DinoDataInstance* adult = nullptr;
    // Adding 0 stacks still creates the record, so the lookup below finds it. The stage is then
    // set by hand to make it an adult.
    dinos().Add("dino_test", 0);
    ASSERT_TRUE(dinos().TryGet("dino_test", adult));
    adult->stage = 2;
    EXPECT_TRUE(squad.CanAssignUnusedMount());
    squad.ChangeDino(0, "dino_test");
    EXPECT_EQ(changed, std::vector<int32_t>{0});
    EXPECT_EQ(squad.GetSquadMembersWithoutMountCount(), 1);
    // The two queries part here. The starter is ridden and dino_test sits in slot 0, so no adult
    // is unused. The second query still accepts an adult that is in the squad, but not the one
    // being ridden.
    EXPECT_FALSE(squad.CanAssignUnusedMount()) << "ridden or in the squad";
    EXPECT_TRUE(squad.CanAssignAnyMount());
    // There are three slots, so index 9 is ignored and raises no event.
    squad.ChangeDino(9, "dino_c_0");
    EXPECT_EQ(changed.size(), 1u) << "no such slot";
}

TEST_F(DinoInventoryTest, StatUpgradesNeedTheirMeatAndTheTreeAnnouncesPurchases) {
    // Replaces the whole cost table, so the first upgrade costs 500 meat whatever the shipped
    // content says. 499 is one short, and one more makes exactly 500, which is enough.
    data().PlayerUpgradeData = {{0, PlayerUpgrade{0, 500}}, {1, PlayerUpgrade{1, 800}}};
    inventory().AddItem("meat", 499);
    EXPECT_FALSE(PlayerStatSingleton::Instance().CanUpgradeStat(PlayerStat::Damage));
    inventory().AddItem("meat", 1);
    EXPECT_TRUE(PlayerStatSingleton::Instance().CanUpgradeStat(PlayerStat::Damage));

    UpgradeTreeData node;
    node.Id = "node_test";
    node.Stat = UpgradeTreeStat::PlayerDamage;
    node.Value = 1.5f;
    data().UpgradeTreeData.GetOrAdd("node_test") = node;
    std::vector<std::string> heard;
    PlayerUpgradeTreeController::Instance().onUpgrade.Add(
        this, [&](const std::string& id) { heard.push_back(id); });
    PlayerUpgradeTreeController::Instance().Upgrade("node_test");
    // The same node can be bought repeatedly. Each purchase raises the event and adds 1.5, so two
    // give 3.0.
    PlayerUpgradeTreeController::Instance().Upgrade("node_test");
    EXPECT_EQ(heard, (std::vector<std::string>{"node_test", "node_test"}));
    EXPECT_FLOAT_EQ(PlayerUpgradeTreeController::Instance().GetStat(UpgradeTreeStat::PlayerDamage), 3.0f);
    Database::Instance().ForceWriteSave();
    ForgetManagers();
    // The saved levels say how often a node was bought, while its value comes from this row, so
    // the row must be back before the stat is read.
    data().UpgradeTreeData.GetOrAdd("node_test") = node;
    EXPECT_FLOAT_EQ(PlayerUpgradeTreeController::Instance().GetStat(UpgradeTreeStat::PlayerDamage), 3.0f)
        << "read back from the saved levels";
}

TEST_F(DinoInventoryTest, BoostGrantsAddUpAndANegativeOneTakesTheConfiguredLength) {
    ChestBootSpawnController::ActivateAttack(180.0f);
    ChestBootSpawnController::ActivateAttack(180.0f);
    EXPECT_FLOAT_EQ(*ChestBootSpawnController::AttackBoostTime, 360.0f);
    // A negative length does not subtract. It stands for the configured duration, which is added
    // to the 180 + 180 = 360 already running.
    ChestBootSpawnController::ActivateAttack(-1.0f);
    EXPECT_FLOAT_EQ(*ChestBootSpawnController::AttackBoostTime, 360.0f + config().RVBoostBoostDuration);
    EXPECT_TRUE(ChestBootSpawnController::IsAttackBoostActive());
}

} // namespace
} // namespace game::testing
