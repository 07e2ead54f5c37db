// A tribe's chain and its tasks on small objects: starting, claiming (rewards,
// the tribe task step, the items a harvest takes), village objects, progress
// routed from kills and the inventory, and the elites of an elite hunt, which
// come back at every load at a spawn point of the tribe's region.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camp/dinos/EliteDinoController.h"
#include "camp/regions/RegionController.h"
#include "camp/tribe/TribeController.h"
#include "camp/tribe/TribeTaskController.h"
#include "core/save/Database.h"
#include "engine/object/Find.h"
#include "engine/util/Debug.h"
#include "tests/camp/CampFixture.h"
#include "world/characters/HPController.h"
#include "world/enemies/DinoGroupSpawnPoint.h"
#include "world/enemies/EnemyGroupController.h"
#include "world/enemies/EnemyGroupEggDropper.h"
#include "world/enemies/NPCEnemyController.h"

namespace game::testing {
namespace {

// The default reward of 3 "hc_item" makes paid claims countable in the inventory: one claim gives
// 3, two give 6.
TribeTaskData Row(TribeTaskType type, const std::string& objective, int32_t amount,
                  std::vector<RewardMap> rewards = {RewardMap("hc_item", 3)}) {
    TribeTaskData row;
    row.TaskType = type;
    row.Objective = objective;
    row.Amount = amount;
    row.Rewards = std::move(rewards);
    return row;
}

// Builds tribes and regions by hand and steps the frames itself. A tribe's position is its task
// index, which Unlock moves to 0 and each claim moves on by one; the index and the progress of the
// current task are both saved under keys ending in the tribe's id.
class TribeTest : public CampTest {
protected:
    /// A tribe of `id` (rows set before it wakes), with an optional region and village objects.
    TribeController* MakeTribe(const std::string& id, std::vector<TribeTaskData> rows,
                               RegionController* region = nullptr, std::vector<int32_t> unlockAt = {}) {
        // Without rows the table is not touched, which is how a test gets a tribe that has no
        // tasks at all.
        if (!rows.empty()) data().TribeTaskData.GetOrAdd(id) = std::move(rows);
        // Dormant until id, region and village objects are set; waking earlier, the tribe would
        // look for its rows and its saved index without an id.
        engine::GameObject* go = Dormant("tribe_" + id, 0);
        auto* tribe = go->AddComponent<TribeController>();
        tribe->Id = id;
        tribe->Region = region;
        for (int32_t index : unlockAt) {
            // Two children, because the reveal animates the children one after the other and not
            // the hut as a whole.
            engine::GameObject* hut = Child(go, "hut" + std::to_string(index));
            Child(hut, "wall");
            Child(hut, "roof");
            hut->SetActive(false);
            tribe->VisualUnlocks.push_back({index, engine::Ref<engine::GameObject>(hut)});
        }
        go->SetActive(true);
        return tribe;
    }

    /// An open region with `points` spawn points of the meat herd (no egg dropper).
    RegionController* MakeRegion(int points) {
        engine::GameObject* go = Dormant("region", 0);
        auto* region = go->AddComponent<RegionController>();
        for (int i = 0; i < points; ++i) {
            engine::GameObject* point = Child(go, "point" + std::to_string(i));
            // Each point gets a place of its own, at x 10, 20 and so on, so that groups do not
            // stand on top of each other.
            point->transform()->SetPosition({10.0f * static_cast<float>(i + 1), 0, 30});
            auto* spawn = point->AddComponent<DinoGroupSpawnPoint>();
            spawn->Id = "spawn_meat_0";
            region->SpawnPoints.emplace_back(spawn);
        }
        go->SetActive(true);
        return region;
    }

    /// The elites standing, asleep (no player near) or not.
    static std::vector<EliteDinoController*> Elites() { return engine::FindObjectsOfType<EliteDinoController>(true); }

};

TEST_F(TribeTest, UnlockStartsTheChainAtTaskZeroAndSavesIt) {
    TribeController* tribe = MakeTribe("t_unlock", {Row(TribeTaskType::HuntDino, "dino_c_0", 2)});
    EXPECT_TRUE(tribe->IsNotStarted());
    EXPECT_FALSE(tribe->IsFinished());
    tribe->Unlock();
    EXPECT_EQ(tribe->TaskIndex(), 0);
    EXPECT_EQ(tribe->OngoingTaskProgress(), 0);
    // The fallback of -5 is no value a tribe would save, so a missing key cannot pass for a saved
    // 0.
    EXPECT_EQ(Database::Instance().GetData("task_index_t_unlock", int32_t{-5}), 0);
    EXPECT_EQ(Database::Instance().GetData("task_progress_t_unlock", int32_t{-5}), 0);
}

TEST_F(TribeTest, TheLastClaimFinishesPaysAndCountsATribeTaskStep) {
    OngoingTaskData step;
    step.Type = TaskType::TribeTask;
    step.Amount = 2;
    // The step is put straight into the list, so the test does not depend on which tasks the
    // level's table holds.
    TaskController::Instance().OngoingTasks->push_back(std::move(step));
    TribeController* tribe =
        MakeTribe("t_last", {Row(TribeTaskType::HuntDino, "dino_c_0", 1), Row(TribeTaskType::HuntDino, "dino_c_1", 1)});
    std::vector<int32_t> finished;
    tribe->onTaskFinished.Add([&](int32_t index) { finished.push_back(index); });
    tribe->Unlock();
    // Sets the progress to the amount of 1 directly, since FinishCurrentTask is used here for
    // claiming and not for hunting.
    tribe->SetOngoingTaskProgress(1);
    tribe->FinishCurrentTask();
    tribe->SetOngoingTaskProgress(1);
    tribe->FinishCurrentTask();
    EXPECT_TRUE(tribe->IsFinished());
    EXPECT_EQ(tribe->TaskIndex(), 2);
    EXPECT_EQ(inventory().GetAmount("hc_item"), 6) << "both claims paid (no reward panel here: at once)";
    EXPECT_EQ(TaskController::Instance().OngoingTasks->back().Progress, 2);
    // One Unlock and two claims give three calls, with the indices the tribe steps through. The
    // last one, 2, equals the number of rows, which is what finished means.
    EXPECT_EQ(finished, (std::vector<int32_t>{0, 1, 2}));
    tribe->FinishCurrentTask();
    EXPECT_EQ(tribe->TaskIndex(), 3) << "a claim past the end advances the index but pays nothing";
    EXPECT_EQ(inventory().GetAmount("hc_item"), 6);
}

TEST_F(TribeTest, AVillageObjectShowsOnceItsTaskIsClaimed) {
    TribeController* tribe = MakeTribe("t_village",
                                       {Row(TribeTaskType::HuntDino, "dino_c_0", 1), Row(TribeTaskType::HuntDino, "dino_c_0", 1),
                                        Row(TribeTaskType::HuntDino, "dino_c_0", 1), Row(TribeTaskType::HuntDino, "dino_c_0", 1)},
                                       nullptr, {2});
    engine::GameObject* hut = tribe->VisualUnlocks.front().Object.Get();
    for (int claim = 0; claim < 3; ++claim) {
        EXPECT_FALSE(hut->activeSelf()) << "before claim " << claim;
        EXPECT_FALSE(tribe->WillHighlight());
        // Moves the index without any progress or payment. The tribe was not unlocked, so the
        // first call only starts the chain: three calls lead to 0, 1 and 2, and task 2 is still
        // open after the loop.
        tribe->AdvanceTask();
        tribe->RefreshVisuals(false);
    }
    EXPECT_FALSE(tribe->WillHighlight()) << "index 2: task 1 was just claimed";
    tribe->AdvanceTask();  // task 2 claimed: index 3
    EXPECT_TRUE(tribe->WillHighlight());
    tribe->Highlight();  // the camera arrives
    EXPECT_TRUE(hut->activeSelf());
    // Animated: every child pops from nothing, the second one later.
    EXPECT_EQ(hut->transform()->GetChild(0)->localScale(), engine::Vector3::zero());
    // Long enough for the later start of the second child as well, which then stands at full size.
    StepSeconds(1.0);
    EXPECT_EQ(hut->transform()->GetChild(1)->localScale(), engine::Vector3::one());
}

TEST_F(TribeTest, ProgressAboveTheAmountStillClaims) {
    TribeController* tribe = MakeTribe("t_over", {Row(TribeTaskType::HuntDino, "dino_c_0", 3)});
    tribe->Unlock();
    // Goes through the routing by type and objective instead of setting the number, so a cap on
    // that path would show too.
    TribeTaskController::Instance().Add(TribeTaskType::HuntDino, "dino_c_0", 5);
    EXPECT_EQ(tribe->OngoingTaskProgress(), 5) << "not capped";
    EXPECT_TRUE(tribe->IsCurrentTaskClaimable());
    tribe->FinishCurrentTask();
    EXPECT_TRUE(tribe->IsFinished());
    EXPECT_EQ(inventory().GetAmount("hc_item"), 3);
}

TEST_F(TribeTest, ATribeWithoutRowsIsFinishedOnceStarted) {
    TribeController* tribe = MakeTribe("t_none", {});
    EXPECT_EQ(tribe->TotalTasks(), 0);
    // Asked before the chain starts and with no row to read, the answer has to be a plain no.
    EXPECT_FALSE(tribe->IsCurrentTaskClaimable());
    tribe->Unlock();
    // With no rows the index 0 that Unlock sets already equals the task count of 0.
    EXPECT_TRUE(tribe->IsFinished());
    EXPECT_FALSE(tribe->CanFindObjective());
}

TEST_F(TribeTest, AHarvestTaskCountsWhatIsHeldAndTakesItWhenClaimed) {
    // The wood is in the inventory before the tribe exists, so no later report could account for
    // the 30; Unlock has to look up the amount held.
    inventory().AddItem("wood", 30);
    TribeController* tribe = MakeTribe("t_wood", {Row(TribeTaskType::Harvest, "wood", 50)});
    tribe->Unlock();
    EXPECT_EQ(tribe->OngoingTaskProgress(), 30) << "the task starts at what is held";
    EXPECT_FALSE(tribe->IsCurrentTaskClaimable());
    inventory().AddItem("wood", 20);
    EXPECT_TRUE(tribe->IsCurrentTaskClaimable());
    // Goes 5 past the target, so the claim must take the amount asked for and not everything held:
    // 55 - 50 leaves 5.
    inventory().AddItem("wood", 5);
    tribe->FinishCurrentTask();
    EXPECT_EQ(inventory().GetAmount("wood"), 5) << "the claim takes the 50 asked for";
}

TEST_F(TribeTest, SpendingTheItemLowersAHarvestTask) {
    inventory().AddItem("stone", 40);
    TribeController* tribe = MakeTribe("t_stone", {Row(TribeTaskType::Harvest, "stone", 50)});
    tribe->Unlock();
    // A harvest task follows the amount held in both directions, 40 - 25 = 15, so a task that
    // could be claimed may stop being claimable. The lower number is saved as well.
    inventory().RemoveItems("stone", 25);  // an order took some
    EXPECT_EQ(tribe->OngoingTaskProgress(), 15);
    EXPECT_EQ(Database::Instance().GetData("task_progress_t_stone", int32_t{0}), 15);
}

TEST_F(TribeTest, OneKillMovesTwoTribesHuntingTheSameKind) {
    TribeController* a = MakeTribe("t_a", {Row(TribeTaskType::HuntDino, "dino_c_2", 3)});
    TribeController* b = MakeTribe("t_b", {Row(TribeTaskType::HuntDino, "dino_c_2", 2)});
    TribeController* other = MakeTribe("t_c", {Row(TribeTaskType::HuntDino, "dino_c_3", 2)});
    TribeController* notStarted = MakeTribe("t_d", {Row(TribeTaskType::HuntDino, "dino_c_2", 2)});
    a->Unlock();
    b->Unlock();
    other->Unlock();
    // One report reaches each started tribe whose current task has this type and this objective.
    // The third tribe hunts another kind and the fourth has not started, so both stay at 0.
    TribeTaskController::Instance().Add(TribeTaskType::HuntDino, "dino_c_2", 1);
    TribeTaskController::Instance().Add(TribeTaskType::HuntElite, "dino_c_2", 1);  // another type
    EXPECT_EQ(a->OngoingTaskProgress(), 1);
    EXPECT_EQ(b->OngoingTaskProgress(), 1);
    EXPECT_EQ(other->OngoingTaskProgress(), 0);
    EXPECT_EQ(notStarted->OngoingTaskProgress(), 0);
}

TEST_F(TribeTest, ReloadingAnEliteHuntSpawnsTheEliteAnewAndKeepsTheKills) {
    // Three elites at twice the power and no reward; the 2.0 is what turns up below as each
    // elite's powerMultiplier.
    const TribeTaskData hunt{TribeTaskType::HuntElite, "dino_c_1", 3, 2.0f, {}};
    RegionController* region = MakeRegion(2);
    TribeController* tribe = MakeTribe("t_elite", {hunt}, region);
    tribe->Unlock();
    Step(2);
    ASSERT_EQ(Elites().size(), 3u);
    EnemyGroupController* group = TribeController::FindEliteGroup("dino_c_1");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->NPCEnemyControllers.size(), 3u);
    EXPECT_EQ(group->GetComponent<EnemyGroupEggDropper>(), nullptr) << "elites drop no eggs";
    EXPECT_TRUE(tribe->CanFindObjective());
    for (EliteDinoController* elite : Elites()) EXPECT_FLOAT_EQ(elite->powerMultiplier, 2.0f);
    // No camera here to wake the group: the first elite stands up by itself.
    EliteDinoController* first = Elites().front();
    first->gameObject()->SetActive(true);
    // The elite sets itself up in a frame after waking. The hit waits for that, which the
    // assertion below makes sure of.
    Step();
    ASSERT_TRUE(first->IsApplied());
    // The kill counts although no attacker is given.
    first->GetComponent<HPController>()->Hit(100000, nullptr);
    Step();
    EXPECT_EQ(tribe->OngoingTaskProgress(), 1);

    // The next launch: the save read back, the camp built anew.
    Database::Instance().ForceWriteSave();
    // The objects go only after the save is written, and the managers are forgotten only after the
    // objects are gone, so the new region and tribe do not meet anything left from the first run.
    engine::Destroy(region->gameObject());
    engine::Destroy(tribe->gameObject());
    Step();
    EXPECT_TRUE(Elites().empty());
    ForgetManagers();
    region = MakeRegion(2);
    tribe = MakeTribe("t_elite", {hunt}, region);
    // There is no Unlock this time: the tribe picks up index 0 from the save and spawns its elites
    // by itself.
    Step(2);
    EXPECT_EQ(tribe->TaskIndex(), 0);
    EXPECT_EQ(tribe->OngoingTaskProgress(), 1);
    // The full amount of 3 comes back, not the 2 kills still open, so there are more elites than
    // the task needs.
    EXPECT_EQ(Elites().size(), 3u) << "three new elites; the kill counted stays";
}

TEST_F(TribeTest, ClaimingAnEliteHuntRemovesItsElitesWithoutCountingThem) {
    RegionController* region = MakeRegion(1);
    TribeController* tribe = MakeTribe(
        "t_claim", {TribeTaskData{TribeTaskType::HuntElite, "dino_c_1", 2, 1.0f, {}}, Row(TribeTaskType::HuntDino, "x", 1)},
        region);
    tribe->Unlock();
    Step(2);
    ASSERT_EQ(Elites().size(), 2u);
    // The point outlives the claim, as its region is not destroyed, so the pointer can still be
    // used at the end.
    DinoGroupSpawnPoint* point = region->SpawnPoints.front().Get();
    // Set by hand so that both elites are still standing when the claim removes them; a removal
    // taken for a kill would then have two chances to show.
    tribe->SetOngoingTaskProgress(2);
    tribe->FinishCurrentTask();
    Step(2);
    EXPECT_TRUE(Elites().empty());
    EXPECT_EQ(tribe->TaskIndex(), 1);
    EXPECT_EQ(tribe->OngoingTaskProgress(), 0) << "their removal is no kill for the next task";
    // The group is tested before it is used, so a herd that did not return fails the check instead
    // of crashing the run.
    EXPECT_TRUE(point->enemyGroupController && point->enemyGroupController->gameObject()->activeSelf())
        << "the point's own herd is back";
}

TEST_F(TribeTest, AnEliteHuntWithoutSpawnPointsLogsTheTribeAndSpawnsNothing) {
    engine::LogCapture log;
    TribeController* bare = MakeTribe("t_bare", {TribeTaskData{TribeTaskType::HuntElite, "dino_c_1", 2, 1.0f, {}}});
    bare->Unlock();
    // The two tribes cover both ways to have no spawn point: the first has no region at all, this
    // one has a region with an empty list.
    TribeController* empty =
        MakeTribe("t_empty", {TribeTaskData{TribeTaskType::HuntElite, "dino_c_1", 2, 1.0f, {}}}, MakeRegion(0));
    empty->Unlock();
    Step(2);
    EXPECT_TRUE(Elites().empty());
    // The search includes the quotation marks, so the warning has to name the tribe's id and not
    // merely contain similar text.
    EXPECT_TRUE(log.Contains("\"t_bare\"", engine::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("\"t_empty\"", engine::LogLevel::Warning));
    EXPECT_FALSE(bare->CanFindObjective());
}

} // namespace
} // namespace game::testing
