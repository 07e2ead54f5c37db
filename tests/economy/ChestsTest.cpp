// World chests (walking in opens them, inside the healed circle and after their
// first second; a one-time chest never comes back; a produce chest shares the
// level's count out over the ready kinds), the two boosts and their pickups,
// and the chest spawner's clocks, choice of chest and payment.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/lifetime/AutoDestroyController.h"
#include "core/save/Database.h"
#include "economy/ads/AdsUtils.h"
#include "economy/chests/ChestBootSpawnController.h"
#include "economy/chests/ChestController.h"
#include "economy/chests/ChestMinigameController.h"
#include "economy/chests/ChestRVController.h"
#include "economy/chests/ChestRVSpawnController.h"
#include "economy/iap/IAPManager.h"
#include "engine/object/Find.h"
#include "engine/object/Lifetime.h"
#include "tests/camp/CampFixture.h"

namespace game::testing {
namespace {

// Drives chests, boosts and the chest spawner through simulated time in a small camp scene, then
// reads the outcome from the inventory, the save, the task progress and the objects left standing.
// This base fixture queues a chest-opening task and builds chests; BoostPickupTest adds the pickup
// settings and ChestSpawnerTest the spawner's. A chest opens through its trigger as frames pass or
// by a direct Reward call, and the spawner drops chests by its clock, on a harvest hit or by a
// direct DropNow call. Much of the state is static, so setup has to reset what an earlier test may
// have left.
class ChestsTest : public CampTest {
protected:
    // The level's tasks are replaced before they are queued, so the chest task is the one that
    // runs. Its amount of 50 is far above the single chest these tests open, so the task stays
    // ongoing and its progress can be read.
    ChestsTest() {
        data().TaskData[0] = {Row(TaskType::OpenChest, 50)};
        TaskController::Instance().QueueTasksForLevel(0);
    }
    // Purchases are static: without this the VIP removal bought in one test would change chest
    // periods and prices in the next.
    ~ChestsTest() override { IAPManager::ResetForTests(); }

    static TaskData Row(TaskType type, int32_t amount) {
        TaskData row;
        row.Type = type;
        row.Amount = amount;
        return row;
    }
    /// Chests counted by the chest task.
    static int32_t ChestsCounted() {
        for (const auto& task : *TaskController::Instance().OngoingTasks)
            if (task.Type == TaskType::OpenChest) return task.Progress;
        // -1 tells a missing task from one with no progress, which gives 0.
        return -1;
    }
    /// A chest with a trigger of radius 1 holding `contents`.
    template <class T = ChestController>
    static T* MakeChest(engine::Vector3 at, std::vector<RewardMap> contents, uint32_t id = 77, bool oneTime = false) {
        // The object stays dormant until its fields are set. A one-time chest checks the save as
        // it is made, so RewardOneTime has to be in place before SetActive(true).
        engine::GameObject* go = Dormant("chest", id, at);
        auto* trigger = go->AddComponent<engine::SphereCollider>();
        trigger->SetRadius(1.0f);
        trigger->SetIsTrigger(true);
        T* chest = go->AddComponent<T>();
        chest->GuaranteedResources = std::move(contents);
        chest->RewardOneTime = oneTime;
        chest->HighlightOnTrigger = false;
        go->SetActive(true);
        return chest;
    }
    static size_t Count(const char* name) {
        size_t n = 0;
        for (auto* go : engine::FindObjectsOfType<engine::Transform>())
            if (go->gameObject()->name() == name) ++n;
        return n;
    }
};

// ---- world chests ----

TEST_F(ChestsTest, AnEmptyChestOpensCountsForTheTaskAndGoesAtOnce) {
    MakePlayer({0, 0, 0});
    ChestController* chest = MakeChest({0, 0, 0}, {});
    // The chest destroys itself during the steps below and the plain pointer then dangles; the Ref
    // turns false instead and can still be asked.
    engine::Ref<ChestController> ref(chest);
    StepSeconds(0.5);
    EXPECT_FALSE(chest->Rewarded()) << "shut for its first second";
    // 0.5 s and 0.6 s make 1.1 s, just past the first second in which the chest stays shut
    // although the player stands in it.
    StepSeconds(0.6);
    EXPECT_FALSE(ref) << "empty: destroyed when it opened";
    EXPECT_EQ(ChestsCounted(), 1);
    // 77 is the default id of MakeChest. The key is saved for a chest that is not one-time as
    // well; what differs is who reads it.
    EXPECT_TRUE(Database::Instance().GetData(std::string("rewarded_77"), false));
}

TEST_F(ChestsTest, AChestOutsideTheHealedCircleStaysShutUntilTheCircleGrowsOverIt) {
    // A diameter of 10 reaches 5 from the centre and leaves the chest at 8 outside; the later 20
    // reaches 10 and covers it.
    CircleLandController* circle = MakeCircle(10.0f);
    // The player may stand outside; the circle does not push it in.
    MakePlayer({8, 0, 0})->GetComponent<PlayerController>()->IgnoreCircleBoundaries = true;
    ChestController* chest = MakeChest({8, 0, 0}, {{"wood", 2}});
    // Two seconds are past the chest's shut first second, so the circle is the one thing still
    // holding it.
    StepSeconds(2.0);
    EXPECT_FALSE(chest->Rewarded());
    EXPECT_FALSE(chest->IsInCircle());
    circle->OverrideDiameter(20.0f, 40.0f, false);
    // The player has been inside the trigger all along, so the chest must open without a new entry
    // into it.
    StepSeconds(0.1);
    EXPECT_TRUE(chest->IsInCircle());
    EXPECT_TRUE(chest->Rewarded());
    EXPECT_EQ(ChestsCounted(), 1);
}

TEST_F(ChestsTest, AChestBurstsItsContentsAsProduceThatReachesTheHarvester) {
    // The produce objects are looked up by these names, the item's id with "_produce" after it, so
    // they are registered before the chest opens.
    PrefabConfig::cache()["wood_produce"] = {"wood_produce"};
    PrefabConfig::cache()["stone_produce"] = {"stone_produce"};
    HarvesterController* player = MakePlayer({0, 0, 0});
    ChestController* chest = MakeChest({0, 0, 0}, {{"wood", 3}, {"stone", 2}, {"wood", 1}});
    // The total runs over all entries, 3 + 2 + 1 = 6, while the items to spawn merge the two wood
    // entries into 3 + 1 = 4.
    EXPECT_EQ(chest->GetTotalRewardAmount(), 6);
    EXPECT_EQ(chest->GetSpawnItems().at("wood"), 4) << "entries of one item add up";
    StepSeconds(1.2);
    // The player has already opened the chest by walking in. A second Reward gives 0, and the 4
    // wood and 2 stone below show that it added nothing.
    EXPECT_FLOAT_EQ(chest->Reward(false), 0.0f) << "already open";
    // Time for the produce to burst out and travel to the harvester; the inventory is credited on
    // arrival.
    StepSeconds(8.0);
    EXPECT_EQ(inventory().GetAmount("wood"), 4);
    EXPECT_EQ(inventory().GetAmount("stone"), 2);
    (void)player;
}

TEST_F(ChestsTest, AOneTimeChestNeverComesBackOnceRewarded) {
    // Reward called directly needs neither the player nor the first second, and it saves the key
    // for id 91 that the next chests are measured against.
    MakeChest({0, 0, 0}, {{"wood", 2}}, 91, true)->Reward(false);
    engine::Ref<ChestController> again(MakeChest({0, 0, 0}, {{"wood", 2}}, 91, true));
    engine::Ref<ChestController> other(MakeChest({0, 0, 0}, {{"wood", 2}}, 92, true));
    engine::Ref<ChestController> plain(MakeChest({0, 0, 0}, {{"wood", 2}}, 91, false));
    EXPECT_FALSE(again) << "rewarded before: gone as it is made";
    EXPECT_TRUE(other);
    EXPECT_TRUE(plain) << "only a one-time chest reads the key";
}

// The level's produce count (10 at level 0) is shared out over the kinds ready inside the
// circle whose first source was not ready from the start; the guaranteed ones come too.
TEST_F(ChestsTest, AProduceChestSharesTheLevelsCountOverTheReadyKinds) {
    // The shares checked below rest on this count, so a change in the level data stops the test
    // here with a clear cause.
    ASSERT_EQ(PlayerLevelXPController::Instance().LevelXPData().chestProduceSpawnCount, 10);
    // A static map shared by all harvestables; it is cleared so that the kinds below are the only
    // ones to share.
    auto& inCircle = HarvestableController::InCircleHarvestableControllers();
    inCircle.clear();
    for (const char* id : {"wood", "stone", "fiber", "clay"}) {
        HarvestableController* h = MakeHarvestable(id, {30, 0, 0}, 1, 1);
        h->SetReadyAwake = std::string(id) == "clay";  // clay stood ready from the start
        inCircle[id] = {engine::Ref<HarvestableController>(h)};
    }
    // A kind with no source at all must be passed over, not have its first element read.
    inCircle["amber"] = {};
    auto* chest = MakeChest<ChestRandomProduceController>({0, 0, 0}, {{"wood", 1}});
    chest->Reward(false);
    // Wood, stone and fiber are the ready kinds and get 3 each out of 10; the guaranteed 1 lifts
    // wood to 4.
    EXPECT_EQ(chest->GetSpawnItems().at("wood"), 4);
    EXPECT_EQ(chest->GetSpawnItems().at("stone"), 3);
    EXPECT_EQ(chest->GetSpawnItems().at("fiber"), 3);
    EXPECT_FALSE(chest->GetSpawnItems().contains("clay"));
    EXPECT_FALSE(chest->GetSpawnItems().contains("amber"));
}

// ---- boosts ----

TEST_F(ChestsTest, ABoostGrantedTwiceRunsBothDurationsAndSpeedsThePlayerForTheLonger) {
    HarvesterController* player = MakePlayer({0, 0, 0});
    ChestBootSpawnController::ActivateAttack(180.0f);
    // A negative duration stands for the configured one, and a grant adds to the time left: 180 +
    // 180 = 360.
    ChestBootSpawnController::ActivateAttack(-1.0f);
    EXPECT_FLOAT_EQ(*ChestBootSpawnController::AttackBoostTime, 360.0f) << "-1 adds the configured 180";
    const NPCController* npc = player->GetComponent<NPCController>();
    EXPECT_FLOAT_EQ(npc->movementSpeedBoostDuration, 360.0f);
    ChestBootSpawnController::ActivateHarvest(100.0f);
    // The speed boost takes the larger of the two times, 360 against 100. It is neither their sum
    // of 460 nor overwritten by the later grant.
    EXPECT_FLOAT_EQ(npc->movementSpeedBoostDuration, 360.0f) << "the larger time";
    EXPECT_TRUE(ChestBootSpawnController::IsAttackBoostActive());
    EXPECT_TRUE(ChestBootSpawnController::IsHarvestBoostActive());
}

// Adds two pickup prefabs and an unlock level of 3 to the chest fixture, so a test sets the
// player's level before it expects a pickup.
class BoostPickupTest : public ChestsTest {
protected:
    BoostPickupTest() {
        config().RVBoostAttackPrefab = "boost_attack_pickup";
        config().RVBoostHarvestPrefab = "boost_harvest_pickup";
        config().UnlockRVBoostAt = 3;
        PrefabConfig::cache()["boost_attack_pickup"] = {"boost_attack_pickup"};
        PrefabConfig::cache()["boost_harvest_pickup"] = {"boost_harvest_pickup"};
    }
    // The flags are set while the object is dormant, so they are already in place for the
    // controller's first frame.
    ChestBootSpawnController* MakeBoosts(bool onlyAttack = false, bool onlyHarvest = false) {
        engine::GameObject* go = Dormant("boosts", 0);
        auto* boosts = go->AddComponent<ChestBootSpawnController>();
        boosts->OnlyAttackBoost = onlyAttack;
        boosts->OnlyHarvestBoost = onlyHarvest;
        go->SetActive(true);
        return boosts;
    }
    /// The pickup standing now ("" when none), taken away so that the next one may come.
    static std::string TakePickup(ChestBootSpawnController& boosts) {
        if (!boosts.activeInstance) return "";
        // The name is copied before the object is destroyed and cut at the first '(', which drops
        // the suffix of an instantiated copy. A name without one stays whole, since substr takes
        // npos as "to the end".
        std::string name = boosts.activeInstance->name();
        engine::Destroy(boosts.activeInstance.Get());
        return name.substr(0, name.find('('));
    }
};

TEST_F(BoostPickupTest, BelowTheUnlockLevelNoPickupComesAndTheCountdownWaits) {
    MakePlayer({0, 0, 0});
    SetPlayerLevel(2);
    ChestBootSpawnController* boosts = MakeBoosts();
    // Longer than the 80 s between pickups, so a pickup that was only waiting for the clock would
    // have come by now.
    StepSeconds(100.0);
    EXPECT_FALSE(boosts->activeInstance);
    SetPlayerLevel(3);
    Step();
    EXPECT_EQ(TakePickup(*boosts), "boost_harvest_pickup") << "the first comes at once";
    // The countdown starts again at the full 80 s with the first pickup; 79 s and then 1.1 s below
    // fall on either side of its end.
    EXPECT_FLOAT_EQ(boosts->currentSpawnTimer, 80.0f);
    StepSeconds(79.0);
    EXPECT_FALSE(boosts->activeInstance);
    StepSeconds(1.1);
    EXPECT_EQ(TakePickup(*boosts), "boost_attack_pickup") << "the kinds alternate";
}

TEST_F(BoostPickupTest, WithBothOnlyFlagsTheFirstIsAnAttackPickupAndTheRestHarvest) {
    MakePlayer({0, 0, 0});
    SetPlayerLevel(5);
    ChestBootSpawnController* boosts = MakeBoosts(true, true);
    std::vector<std::string> kinds;
    for (int i = 0; i < 3; ++i) {
        // The first pickup comes almost at once, the next two after 80 s each. Each is taken away
        // in the same pass, because one still standing would hold back the next.
        StepSeconds(i == 0 ? 0.1 : 80.1);
        kinds.push_back(TakePickup(*boosts));
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"boost_attack_pickup", "boost_harvest_pickup", "boost_harvest_pickup"}));
}

TEST_F(BoostPickupTest, APickupLiesBehindAStandingPlayerAndGrowsIn) {
    HarvesterController* player = MakePlayer({2, 0, 3});
    // A turn of 90 degrees about y points the forward axis from +z to +x, so 5 behind the player
    // at x = 2 is x = -3, with z unchanged at 3.
    player->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    SetPlayerLevel(5);
    ChestBootSpawnController* boosts = MakeBoosts();
    Step();
    ASSERT_TRUE(boosts->activeInstance);
    const engine::Vector3 at = boosts->activeInstance->transform()->position();
    EXPECT_NEAR(at.x, -3.0f, 1e-3f) << "facing +x, standing: 5 behind";
    EXPECT_NEAR(at.z, 3.0f, 1e-3f);
    // Checked on the frame of its appearance, while it is still small; 0.4 s later it has its full
    // size.
    EXPECT_LT(boosts->activeInstance->transform()->localScale().x, 0.5f);
    StepSeconds(0.4);
    EXPECT_NEAR(boosts->activeInstance->transform()->localScale().x, 1.0f, 1e-3f);
}

TEST_F(BoostPickupTest, AStandingPickupStopsThePickupsAndItsOwnSelfDestructComesFirst) {
    // Present so that the pickup's own lifetime is counted down; here nobody calls TakePickup, and
    // the pickup has to go by itself.
    engine::GameObject::Create("lifetimes")->AddComponent<AutoDestroyController>();
    MakePlayer({0, 0, 0});
    SetPlayerLevel(5);
    ChestBootSpawnController* boosts = MakeBoosts();
    Step();
    ASSERT_TRUE(boosts->activeInstance);
    StepSeconds(79.0);
    EXPECT_FALSE(boosts->activeInstance) << "the pickup's own countdown ends before the next one is due";
    StepSeconds(1.1);
    EXPECT_TRUE(boosts->activeInstance) << "so the next one comes";
}

// ---- the spawner ----

class ChestSpawnerTest : public ChestsTest {
protected:
    // The last number of a row is its frequency: the first row matches at every spawn count, the
    // second when the count divides by 3. The frame clock is static and would otherwise carry over
    // from an earlier test, so it goes back to 0 before a spawner is made.
    ChestSpawnerTest() {
        for (const char* id : {"chest_rv_0", "chest_choice_0", "chest_wheel_0"}) PrefabConfig::cache()[id] = {id};
        config().ChestSpawnParameters = {{"chest_rv_0", 2, 29, 1}, {"chest_choice_0", 4, 29, 3}};
        SetPlayerLevel(2);
        *ChestRVSpawnController::frameSpawnTime = 0.0f;
    }
    // The object is active from the start, unlike the dormant ones above, so settings the spawner
    // takes up when created must be in place before this call.
    ChestRVSpawnController* MakeSpawner() {
        return engine::GameObject::Create("spawner")->AddComponent<ChestRVSpawnController>();
    }
    // Searches the scene anew each time, so a result must not be kept across a frame in which a
    // chest is destroyed.
    static std::vector<ChestRVController*> Dropped() { return engine::FindObjectsOfType<ChestRVController>(); }
};

TEST_F(ChestSpawnerTest, TheFirstChestDropsAfterHalfAPeriodThenOneAPeriodWhileNoneStands) {
    MakePlayer({0, 0, 0});
    ChestRVSpawnController* spawner = MakeSpawner();
    // The period is 80 s and the first wait half of it; 39.9 s stops just short of 40.
    StepSeconds(39.9);
    EXPECT_TRUE(Dropped().empty());
    // Steps frame by frame and stops at the one in which the chest appears, to catch it before it
    // lands; a longer step could miss that moment.
    for (int i = 0; i < 20 && Dropped().empty(); ++i) Step();
    ASSERT_EQ(Dropped().size(), 1u);
    EXPECT_FALSE(Dropped()[0]->Interactable) << "while it drops";
    StepSeconds(0.5);
    EXPECT_TRUE(Dropped()[0]->Interactable) << "landed";
    EXPECT_EQ(spawner->spawnCount, 1);
    EXPECT_EQ(Database::Instance().GetData(std::string(ChestRVSpawnController::kSpawnCountKey), 0), 1);
    // More than two periods go by. Still, only one chest comes when the standing one is removed,
    // and after that a full period has to pass again: nothing at 79.5 s, one at 80.5 s.
    StepSeconds(200.0);
    EXPECT_EQ(Dropped().size(), 1u) << "a standing chest holds the clock back";
    engine::Destroy(Dropped()[0]->gameObject());
    Step(2);
    EXPECT_EQ(Dropped().size(), 1u) << "the clock kept counting: the next comes at once";
    engine::Destroy(Dropped()[0]->gameObject());
    StepSeconds(79.5);
    EXPECT_TRUE(Dropped().empty());
    StepSeconds(1.0);
    EXPECT_EQ(Dropped().size(), 1u);
}

TEST_F(ChestSpawnerTest, ALevelWithoutVideoChestDrawsRetriesEveryTwelveSeconds) {
    MakePlayer({0, 0, 0});
    SetPlayerLevel(0);
    // The premise of the test: with no rewards to draw, every attempt to drop a chest at this
    // level fails.
    ASSERT_EQ(data().GetDynamicRVData(0)->chestRVRewardCount, 0);
    MakeSpawner();
    StepSeconds(40.1);
    // A failed attempt sets the clock to 80 - 12 = 68, so it is due again 12 s later; after the
    // next failure it is back at 68. The tolerance covers the fraction of a second run past the
    // attempt.
    EXPECT_NEAR(*ChestRVSpawnController::frameSpawnTime, 68.0f, 0.2f);
    StepSeconds(12.0);
    EXPECT_NEAR(*ChestRVSpawnController::frameSpawnTime, 68.0f, 0.2f) << "tried again after 12 s";
    EXPECT_TRUE(Dropped().empty());
}

TEST_F(ChestSpawnerTest, GemAndFreeChestsFollowTheSpawnCount) {
    MakePlayer({0, 0, 0});
    ChestRVSpawnController* spawner = MakeSpawner();
    for (bool shortOfGems : {false, true}) {
        // The inventory keeps its gems between the two rounds, so it is emptied first and then
        // filled only for the round that can pay.
        inventory().RemoveItems("hc_item", inventory().GetAmount("hc_item"));
        if (!shortOfGems) inventory().AddItem("hc_item", 100);
        std::vector<int32_t> gem, free;
        for (int32_t count = 0; count < 40; ++count) {
            // Set in each pass so that the result depends on this count alone, whatever a drop
            // does to it.
            spawner->spawnCount = count;
            engine::GameObject* chest = spawner->DropNow("chest_rv_0", false);
            ASSERT_NE(chest, nullptr);
            const auto* rv = chest->GetComponent<ChestRVController>();
            if (rv->IsHC) gem.push_back(count);
            if (rv->IsFree) free.push_back(count);
            engine::Destroy(chest);
        }
        // A gem chest comes at each multiple of 4, whether the gems suffice or not. Free chests
        // come at multiples of 19, and only when the player is short of gems; count 0 is then
        // both.
        EXPECT_EQ(gem, (std::vector<int32_t>{0, 4, 8, 12, 16, 20, 24, 28, 32, 36}));
        const std::vector<int32_t> expectedFree = shortOfGems ? std::vector<int32_t>{0, 19, 38} : std::vector<int32_t>{};
        EXPECT_EQ(free, expectedFree) << shortOfGems;
    }
}

TEST_F(ChestSpawnerTest, APaidGemChestHoldsTwiceTheKindsAtFourTimesAndBones) {
    MakePlayer({0, 0, 0});
    DynamicRVData& row = data().DynamicRVData[2];
    // Two draws at this level: a plain chest holds 2 kinds, a gem chest 4 of the 5 listed, which
    // leaves one kind out.
    row.chestRVRewardCount = 2;
    row.dynamicChestResourceMap = {{"wood", 50}, {"stone", 10}, {"fiber", 60}, {"clay", 70}, {"amber", 80}};
    inventory().AddItem("hc_item", 100);
    ChestRVSpawnController* spawner = MakeSpawner();
    // Count 0 makes a gem chest, since 0 divides by 4, and count 1 a plain one to compare it with.
    for (int32_t count : {0, 1}) {
        spawner->spawnCount = count;
        const auto* chest = spawner->DropNow("chest_rv_0", false)->GetComponent<ChestRVController>();
        int32_t kinds = 0;
        for (const auto& [id, amount] : chest->GetRewardItems()) {
            // Bones come on top of the drawn kinds and are checked by themselves below, so they
            // must not count as kinds.
            if (id == "bone_0" || id == "bone_1") continue;
            ++kinds;
            const int32_t base = id == "stone" ? 30 : id == "wood" ? 50 : id == "fiber" ? 60 : id == "clay" ? 70 : 80;
            // The minimum is applied before the factor: stone goes from 10 to 30 and then to 120
            // in a gem chest, where 10 * 4 = 40 would mean the wrong order. Which kinds were drawn
            // is left open, so the check follows whatever is there.
            EXPECT_EQ(amount, base * (count == 0 ? 4 : 1)) << id << " (stone raised to the minimum of 30)";
        }
        EXPECT_EQ(kinds, count == 0 ? 4 : 2);
        const auto& items = chest->GetRewardItems();
        // at() throws on a missing key, and the plain chest has no bones, so contains() is asked
        // first.
        EXPECT_EQ(items.contains("bone_0") ? items.at("bone_0") : 0, count == 0 ? 20 : 0);
        EXPECT_EQ(items.contains("bone_1") ? items.at("bone_1") : 0, count == 0 ? 1 : 0);
        engine::Destroy(chest->gameObject());
        Step();
    }
}

TEST_F(ChestSpawnerTest, TheLastMatchingRowChoosesAndAZeroFrequencyMatchesNothing) {
    SetPlayerLevel(5);
    ChestRVSpawnController* spawner = MakeSpawner();
    // At count 0 both rows match and the later one wins; at 1 only the first matches, as 1 % 3 is
    // not 0; at 3 both match again.
    const std::vector<std::pair<int32_t, std::string>> cases = {{0, "chest_choice_0"}, {1, "chest_rv_0"},
                                                                {3, "chest_choice_0"}};
    for (const auto& [count, chosen] : cases) {
        spawner->spawnCount = count;
        EXPECT_EQ(spawner->ChooseChest(), chosen) << count;
    }
    config().ChestSpawnParameters = {{"chest_rv_0", 2, 29, 0}};
    spawner->spawnCount = 0;
    EXPECT_EQ(spawner->ChooseChest(), "") << "no modulo by 0";
    config().HCChestEverySpawn = 0;
    // The spawner keeps its own copy of the gem interval, so the changed setting takes effect
    // through this call. The rows need no such call: ChooseChest above already followed the new
    // ones.
    spawner->RefreshParameters("");
    config().ChestSpawnParameters = {{"chest_rv_0", 2, 29, 1}};
    MakePlayer({0, 0, 0});
    inventory().AddItem("hc_item", 100);
    // Count 0 and 100 gems would give a gem chest at the usual interval of 4; an interval of 0
    // turns gem chests off and must not be divided by.
    EXPECT_FALSE(spawner->DropNow("chest_rv_0", false)->GetComponent<ChestRVController>()->IsHC);
}

TEST_F(ChestSpawnerTest, BuyingTheVipRemovalSwitchesTheSpawnerWithoutASceneChange) {
    ChestRVSpawnController* spawner = MakeSpawner();
    EXPECT_FLOAT_EQ(spawner->frameChestSpawnPeriod, 80.0f);
    EXPECT_EQ(spawner->hcSpawnInterval, 4);
    // The purchase is recorded before the event is raised, so a listener that looks up what is
    // owned finds it there.
    IAPManager::purchasedNonConsumables().insert(std::string(GameConfig::VIPNoAdsId));
    AdsUtils::onNoAdsPurchased->Invoke(std::string(GameConfig::VIPNoAdsId));
    // The VIP period is three times the usual one, 3 * 80 = 240, and it reaches the existing
    // spawner through the event alone.
    EXPECT_FLOAT_EQ(spawner->frameChestSpawnPeriod, 240.0f);
    EXPECT_FLOAT_EQ(spawner->harvestChestSpawnPeriod, 240.0f);
    EXPECT_EQ(spawner->hcSpawnInterval, 3);
    MakePlayer({0, 0, 0});
    EXPECT_TRUE(spawner->DropNow("chest_rv_0", false)->GetComponent<ChestRVController>()->IsFree) << "VIP: free";
}

// A harvest hit drops a chest on its arc without waiting for the standing one, which goes
// when the new one lands; only the player's hits count, at most one a harvest period.
TEST_F(ChestSpawnerTest, AHarvestDropReplacesTheStandingChestWhenItLands) {
    HarvesterController* player = MakePlayer({0, 0, 0});
    HarvesterController* worker = MakeHarvester({3, 0, 0}, 1.0f, 1.0f);
    ChestRVSpawnController* spawner = MakeSpawner();
    StepSeconds(40.5);
    ASSERT_EQ(Dropped().size(), 1u);
    // Held as a Ref because this chest is destroyed further down, and the test has to ask whether
    // it is gone.
    engine::Ref<engine::GameObject> first(Dropped()[0]->gameObject());
    StepSeconds(20.0);
    HarvesterController::onPositiveHit->Invoke(*worker);
    Step();
    EXPECT_EQ(Dropped().size(), 1u) << "a worker's hit drops nothing";
    HarvesterController::onPositiveHit->Invoke(*player);
    Step();
    EXPECT_EQ(Dropped().size(), 2u) << "on its arc";
    // The second chest found is the new one, still in the air; the first stays until it lands, so
    // for a moment two exist.
    EXPECT_GT(Dropped()[1]->transform()->position().y, 1.0f);
    EXPECT_TRUE(first);
    StepSeconds(1.1);
    EXPECT_FALSE(first) << "replaced when the new one landed";
    ASSERT_EQ(Dropped().size(), 1u);
    EXPECT_NEAR(Dropped()[0]->transform()->position().y, 0.0f, 1e-4f);
    // The clock reads about the 1.1 s stepped since the hit, so it was set back when the chest was
    // dropped, not when it landed.
    EXPECT_NEAR(*ChestRVSpawnController::frameSpawnTime, 1.1f, 0.1f) << "the frame clock starts again";
    HarvesterController::onPositiveHit->Invoke(*player);
    Step();
    EXPECT_EQ(Dropped().size(), 1u) << "within the harvest period";
    // The spawner's reference has moved on to the new chest, the one that a later drop would have
    // to replace.
    EXPECT_EQ(spawner->spawnedChestInstance.Get(), Dropped()[0]->gameObject());
}

} // namespace
} // namespace game::testing
