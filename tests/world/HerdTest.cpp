// Player stats, herds, egg drops and elites on objects built in code.
#include <string>
#include <vector>

#include "camp/dinos/DinoInventoryController.h"
#include "camp/dinos/DroppedEggController.h"
#include "camp/dinos/EliteDinoController.h"
#include "camp/harvest/HarvestableProduceController.h"
#include "camp/harvest/HarvesterController.h"
#include "camp/tasks/TaskController.h"
#include "camp/tribe/TribeController.h"
#include "core/config/GameConfig.h"
#include "core/data/EnumNames.h"
#include "core/ids/UniqueID.h"
#include "core/save/Database.h"
#include "engine/object/Find.h"
#include "tests/world/CombatFixture.h"
#include "world/combat/ProjectileController.h"
#include "world/enemies/DinoGroupSpawnPoint.h"
#include "world/enemies/EnemyGroupController.h"
#include "world/enemies/EnemyGroupEggDropper.h"
#include "world/stats/PlayerStatController.h"

namespace game::testing {
namespace {

// ---- stats ----

class StatsTest : public CombatTest {};

// The level keys are built once per stat: each stat must still read and repair its own
// saved key, and the keys keep their saved form.
TEST_F(StatsTest, EachStatReadsItsOwnSavedLevel) {
    PlayerStatSingleton& stats = PlayerStatSingleton::Instance();
    Database& db = Database::Instance();
    EXPECT_EQ(PlayerStatSingleton::LevelKey(PlayerStat::MovementSpeed), "player_MovementSpeed_level");
    int32_t level = 1;
    // Each stat gets a different level, counting up from 1, so a stat that read another's key
    // would return the wrong number.
    for (PlayerStat stat : kAllPlayerStats) db.SetData(PlayerStatSingleton::LevelKey(stat), level++, true);
    level = 1;
    for (PlayerStat stat : kAllPlayerStats) EXPECT_EQ(stats.GetStatLevel(stat), level++) << EnumName(stat);
    db.SetData(PlayerStatSingleton::LevelKey(PlayerStat::Hp), int32_t{-3}, true);
    EXPECT_EQ(stats.GetStatLevel(PlayerStat::Hp), 0);
    // The default of -1 tells a stored 0 apart from a missing key, which shows that reading the
    // level also repaired the saved value.
    EXPECT_EQ(db.GetData(PlayerStatSingleton::LevelKey(PlayerStat::Hp), int32_t{-1}), 0) << "rewritten as 0";
    // Damage still has the level from the first loop, so the repair touched only the Hp key.
    EXPECT_EQ(stats.GetStatLevel(PlayerStat::Damage), 5);
}

TEST_F(StatsTest, AStatUpgradeNeedsTheWholeMeatCost) {
    PlayerStatSingleton& stats = PlayerStatSingleton::Instance();
    const PlayerUpgrade* row = stats.GetCurrentUpgrade(PlayerStat::Damage);
    ASSERT_NE(row, nullptr);
    // A cost above 1 keeps the "one short" amount below positive, so the refusal is tested with
    // some meat in hand.
    ASSERT_GT(row->cost, 1);
    InventoryController::Instance().AddItem("meat", row->cost - 1);
    EXPECT_FALSE(stats.CanUpgradeStat(PlayerStat::Damage));
    EXPECT_FALSE(stats.UpgradeStat(PlayerStat::Damage));
    // A refused upgrade must not take part of the cost.
    EXPECT_EQ(InventoryController::Instance().GetAmount("meat"), row->cost - 1);
    InventoryController::Instance().AddItem("meat", 1);
    int raised = 0;
    stats.onStatUpgrade.Add([&](PlayerStat) { ++raised; });
    EXPECT_TRUE(stats.UpgradeStat(PlayerStat::Damage));
    EXPECT_EQ(InventoryController::Instance().GetAmount("meat"), 0);
    EXPECT_EQ(stats.GetStatLevel(PlayerStat::Damage), 1);
    EXPECT_EQ(raised, 1);
}

TEST_F(StatsTest, TheLastLevelTakesItsRowsCostThenReadsTheClampedRow) {
    PlayerStatSingleton& stats = PlayerStatSingleton::Instance();
    const auto& table = DataLoader::Instance().PlayerUpgradeData;
    // The table is ordered by level, so its last entry holds the highest level that has a row.
    const int32_t last = table.rbegin()->first;
    Database::Instance().SetData(PlayerStatSingleton::LevelKey(PlayerStat::Hp), last, true);
    const int32_t cost = table.at(last).cost;
    // Three more than the cost: exactly 3 left over shows that this row's cost was charged and
    // nothing else.
    InventoryController::Instance().AddItem("meat", cost + 3);
    ASSERT_TRUE(stats.UpgradeStat(PlayerStat::Hp));
    EXPECT_EQ(InventoryController::Instance().GetAmount("meat"), 3);
    EXPECT_TRUE(stats.IsMaxLevel(PlayerStat::Hp));
    // Past the table's end the lookup still returns the last row instead of null, so callers can
    // go on reading it, while CanUpgradeStat refuses.
    EXPECT_EQ(stats.GetCurrentUpgrade(PlayerStat::Hp), &table.at(last));
    EXPECT_FALSE(stats.CanUpgradeStat(PlayerStat::Hp));
}

TEST_F(StatsTest, PowerFromKillsGrowsEveryTotalAndHealsOnlyTheLiving) {
    PlayerMeleeAttackController* melee = MakeBiter();
    auto* stats = melee->gameObject()->AddComponent<PlayerStatController>();
    stats->IsMounted = false;
    // These values are taken before any power is added, because the checks below compare growth
    // and not fixed totals.
    const int32_t damage = melee->MeleeAttackDamage;
    const int32_t hp = stats->GetCalculatedHp();
    const float speed = melee->MeleeAttackSpeed;
    const float attackPerc = stats->GetCalculatedAttackSpeedPerc();
    int changes = 0;
    stats->onStrengthLevelChange.Add([&] { ++changes; });
    HPController* health = melee->GetComponent<HPController>();
    // The wound makes the heal visible: without it, current points would already be at the
    // maximum.
    health->Hit(30, nullptr);
    stats->AddPowerFromKills(1.0f);
    EXPECT_EQ(melee->MeleeAttackDamage, damage + 1);
    EXPECT_EQ(stats->GetCalculatedHp(), hp + static_cast<int32_t>(GameConfig::Current().PowerHPMult));
    EXPECT_FLOAT_EQ(stats->GetCalculatedAttackSpeedPerc(), attackPerc + 1.0f);
    // The old bonus is divided out before the new one is applied, so bonuses do not compound. With
    // a bonus of 10 percent, the speed is divided by 1.10 and multiplied by 1.11.
    EXPECT_FLOAT_EQ(melee->MeleeAttackSpeed, speed / (1 + attackPerc / 100) * (1 + (attackPerc + 1) / 100));
    EXPECT_GT(health->GetCurrentHP(), health->GetCurrentMaxHP() - 30);  // the kill healed
    EXPECT_EQ(changes, 1);
    stats->RefreshStats(false);
    EXPECT_EQ(changes, 1);  // the same power raises nothing
    health->Hit(100000, nullptr);
    stats->AddPowerFromKills(1.0f);
    EXPECT_TRUE(health->IsDead());
    // Two points of power give two points of damage: the second one counts although the character
    // is dead, only the healing is left out.
    EXPECT_EQ(stats->GetDamage(), damage + 2);
    EXPECT_FLOAT_EQ(stats->GetAttackRange(), melee->MeleeAttackRadius);
}

// ---- herds ----

class HerdTest : public CombatTest {
protected:
    // The rig stands at the origin, well inside the 50 unit activation distance that MakeHerd
    // sets, so herds built near it are awake from the start.
    void SetUp() override {
        CombatTest::SetUp();
        SetLevelRows(2, [](LevelXPData& row) { row.resourceTimeRegeMult = 1.0f; });
        MakeRig(10.0f, {0, 0, 0});
    }

    // Builds a herd of members with 20 points and 2 damage each, standing 2 units apart and 3
    // units in front of the herd: the second member of a herd at the origin is at (2, 0, 3). Each
    // kill is set to pay 3 meat and 4 experience. With egg set, the herd also gets a dropper for
    // two eggs of dino_c_1.
    EnemyGroupController* MakeHerd(int members, engine::Vector3 at = {0, 0, 0}, bool egg = false) {
        engine::GameObject* go = engine::GameObject::Create("herd");
        // The object stays inactive until its settings and members are in place, so the herd
        // starts with the complete list; the two frames at the end let it start and settle before
        // a test uses it.
        go->SetActive(false);
        go->transform()->SetPosition(at);
        auto* group = go->AddComponent<EnemyGroupController>();
        if (egg) {
            auto* dropper = go->AddComponent<EnemyGroupEggDropper>();
            dropper->DropId = "dino_c_1";
            dropper->DropCount = 2;
        }
        group->ActivationDistance = 50.0f;
        group->CooldownTimer = 10.0f;
        group->AnimateEnemySpawn = false;
        group->OnKillRewardItemId = {"meat"};
        group->OnKillItemCount = 3;
        group->OnKillXpReward = 4;
        for (int i = 0; i < members; ++i) {
            NPCEnemyController* e =
                MakeEnemy("m" + std::to_string(i), at + engine::Vector3(static_cast<float>(i) * 2.0f, 0, 3), 20, 2);
            e->transform()->SetParent(go->transform(), true);
            group->NPCEnemyControllers.emplace_back(e);
        }
        go->SetActive(true);
        engine::Engine::StepFrames(2);
        return group;
    }

    /// A killer that carries produce like the player's rider.
    HarvesterController* MakeKiller() {
        HPController* health = MakeFighter("killer", {0, 0, -3}, 100, "player", 0);
        // This component is what makes a kill pay: a killer without it gets neither produce nor
        // experience from the same herd.
        auto* harvester = health->gameObject()->AddComponent<HarvesterController>();
        harvester->IsPlayer = true;
        // Produce goes to the global inventory, which is where the tests read what a kill paid.
        harvester->SyncWithGlobalInventory = true;
        harvester->DisableAutoHarvest = true;
        return harvester;
    }
};

TEST_F(HerdTest, AKillOfTwentyFiveProduceFliesTwentyAndAddsFiveAtOnce) {
    EnemyGroupController* herd = MakeHerd(2);
    herd->OnKillItemCount = 25;
    HarvesterController* killer = MakeKiller();
    herd->NPCEnemyControllers[0]->GetHPController()->Hit(100, killer->gameObject());
    // Read before any frame runs: of the 25, only the 5 beyond the twenty flying pieces are
    // credited directly.
    EXPECT_EQ(InventoryController::Instance().GetAmount("meat"), 5);
    engine::Engine::StepFrames(30);
    EXPECT_EQ(engine::FindObjectsOfType<HarvestableProduceController>().size(), 20u);
    // Experience is paid once for the one member killed, whatever the number of items.
    EXPECT_EQ(PlayerLevelXPController::Instance().currentXP(), 4);
}

TEST_F(HerdTest, AKillerWithoutHarvesterPaysNothingButGainsPower) {
    EnemyGroupController* herd = MakeHerd(2, {}, true);
    PlayerMeleeAttackController* biter = MakeBiter({0, 0, -3});
    auto* stats = biter->gameObject()->AddComponent<PlayerStatController>();
    stats->IsMounted = false;
    stats->CanCollectPower = true;
    herd->NPCEnemyControllers[0]->GetHPController()->Hit(100, biter->gameObject());
    // The same wait as in the paying case above, so finding no produce is not just a matter of
    // looking too early.
    engine::Engine::StepFrames(30);
    EXPECT_TRUE(engine::FindObjectsOfType<HarvestableProduceController>().empty());
    EXPECT_EQ(PlayerLevelXPController::Instance().currentXP(), 0);
    EXPECT_FLOAT_EQ(stats->PowerFromKills, GameConfig::Current().PowerLevelFromDinoKills);
}

// The herd's chance to attack and the state every member must take when one of them is hit.
struct ChanceCase {
    float chance;
    NPCEnemyController::State state;
};

class HerdChance : public HerdTest, public ::testing::WithParamInterface<ChanceCase> {};

TEST_P(HerdChance, TheWholeHerdAttacksOrFleesAsOne) {
    EnemyGroupController* herd = MakeHerd(3);
    herd->ChanceToAttack = GetParam().chance;
    HPController* hunter = MakeFighter("hunter", {0, 0, -3}, 100, "player", 0);
    // Each round puts the members back to idle, since members that are already busy ignore the
    // call. Five hits of 1 leave the struck member 15 of its 20 points, so no death disturbs the
    // rounds.
    for (int i = 0; i < 5; ++i) {
        for (auto& m : herd->NPCEnemyControllers) m->SetState(NPCEnemyController::State::Idle);
        herd->NPCEnemyControllers[0]->GetHPController()->Hit(1, hunter->gameObject());
        for (auto& m : herd->NPCEnemyControllers) EXPECT_EQ(m->CurrentState, GetParam().state);
    }
}

// Only the two ends of the range are used, where the outcome is certain and the test cannot vary
// between runs.
INSTANTIATE_TEST_SUITE_P(Combat, HerdChance,
                         ::testing::Values(ChanceCase{0.0f, NPCEnemyController::State::Flee},
                                           ChanceCase{1.0f, NPCEnemyController::State::Attack}));

TEST_F(HerdTest, OnlyIdleMembersAreRetold) {
    EnemyGroupController* herd = MakeHerd(2);
    HPController* first = MakeFighter("first", {0, 0, -3}, 100, "player", 0);
    HPController* second = MakeFighter("second", {0, 0, 6}, 100, "player", 0);
    // The first member is busy before the second is hit, so the herd's call must leave its target
    // alone and give the new attacker only to the idle one.
    herd->NPCEnemyControllers[0]->AttackTarget(first);
    herd->NPCEnemyControllers[1]->GetHPController()->Hit(1, second->gameObject());
    EXPECT_EQ(herd->NPCEnemyControllers[0]->TargetHPController.Get(), first);
    EXPECT_EQ(herd->NPCEnemyControllers[1]->TargetHPController.Get(), second);
}

// A copy of a member that has been read is another object: it is placed and walks from its own spot.
TEST_F(HerdTest, ACopiedMemberIsCentredAndWalksFromItsOwnPosition) {
    EnemyGroupController* herd = MakeHerd(1);
    NPCEnemyController* original = herd->NPCEnemyControllers[0].Get();
    // With a single member the centre is that member's position, (0, 0, 3), plus the offset.
    // Reading it here also makes sure the original has been used before it is copied.
    ExpectNear(herd->GetLocalCenterGroup(), engine::Vector3(0, 0, 3) + herd->contextUIOffset);
    engine::GameObject* copy = engine::Instantiate(original->gameObject(), engine::Vector3(20, 0, 0),
                                                   original->transform()->rotation());
    auto* twin = copy->GetComponent<NPCEnemyController>();
    // The list now holds the copy alone, so the centre can come only from the copy's position.
    herd->NPCEnemyControllers = {twin};
    // Read before the copy's first step: the copy's own position, not the original's.
    ExpectNear(herd->GetLocalCenterGroup(), engine::Vector3(20, 0, 0) + herd->contextUIOffset);
    engine::Engine::Step(); // the copy starts and picks a wander point
    // Set after the first step, because that step picks a wander point and would replace this one.
    // The target lies 5 units straight behind the copy, so the expected direction is (0, 0, -1).
    twin->idlePos = {20, 0, -5};
    engine::Engine::Step();
    // Walking from the original's spot (0, 0, 3) would head along (20, 0, -8) instead.
    ExpectNear(twin->GetNPCController()->GetMovementDirection().normalized(), {0, 0, -1}, 1e-2f);
}

TEST_F(HerdTest, AClearedHerdComesBackOnlyAfterItsCooldown) {
    EnemyGroupController* herd = MakeHerd(2);
    HarvesterController* killer = MakeKiller();
    std::vector<engine::Vector3> cleared;
    // Collects one position per event: two members die, but the herd must report being cleared
    // only once.
    herd->onGroupCleared.Add([&](const engine::Vector3& at) { cleared.push_back(at); });
    for (auto& m : herd->NPCEnemyControllers) m->GetHPController()->Hit(100, killer->gameObject());
    ASSERT_TRUE(herd->allKilled);
    EXPECT_EQ(cleared.size(), 1u);
    EXPECT_FALSE(herd->NPCEnemyControllers[0]->gameObject()->activeSelf());
    CameraController* rig = CameraController::Instance();
    rig->transform()->SetPosition({200, 0, 0});  // away and back during the cooldown
    // Each of these waits lasts 50 x 0.02 = 1 second, so the camera is back after about two of the
    // ten seconds and the herd must still be gone.
    engine::Engine::StepFrames(50);
    rig->transform()->SetPosition({0, 0, 0});
    engine::Engine::StepFrames(50);
    EXPECT_FALSE(herd->NPCEnemyControllers[0]->gameObject()->activeSelf());
    // 500 frames add ten seconds to the two already spent, which puts the next return of the
    // camera safely after the cooldown.
    engine::Engine::StepFrames(500);  // past the ten seconds
    rig->transform()->SetPosition({200, 0, 0});
    engine::Engine::StepFrames(5);
    rig->transform()->SetPosition({0, 0, 0});
    engine::Engine::StepFrames(5);
    EXPECT_FALSE(herd->allKilled);
    for (auto& m : herd->NPCEnemyControllers) {
        EXPECT_TRUE(m->gameObject()->activeSelf());
        // Members come back with full points, not with the zero they died on.
        EXPECT_EQ(m->GetHPController()->GetCurrentHP(), m->GetHPController()->GetCurrentMaxHP());
    }
}

// The wake test is the camera's distance against the activation distance, the root rounded to
// float: at the edge, one unit in the last place decides, and a squared distance right at the
// edge takes the root itself.
struct WakeCase {
    float limit;
    engine::Vector3 camera;
    bool awake;
};

class HerdWake : public HerdTest, public ::testing::WithParamInterface<WakeCase> {};

TEST_P(HerdWake, TheCameraWakesTheHerdOnlyStrictlyWithinTheDistance) {
    const WakeCase c = GetParam();
    EnemyGroupController* herd = MakeHerd(1);
    // The herd has already woken under the default 50 units with the camera at the origin, so a
    // case that expects false also shows that a waking herd is put back to sleep.
    herd->ActivationDistance = c.limit;
    CameraController::Instance()->transform()->SetPosition(c.camera);
    engine::Engine::StepFrames(1);
    EXPECT_EQ(herd->active, c.awake);
}

// In the case with limit 11, the exact distance is about 10.9999997; the nearest floats are 11 and
// 10.999999, so it rounds to 11 and is not under the limit. 1e19 squared is 1e38 and still fits a
// float, while 2e19 squared is 4e38 and becomes infinity, which no limit exceeds. With a limit of
// 0 even a camera on the spot does not wake the herd, because the comparison is strict.
INSTANTIATE_TEST_SUITE_P(
    Herds, HerdWake,
    ::testing::Values(WakeCase{50.0f, {50, 0, 0}, false},            // the root is the limit
                      WakeCase{50.0f, {49.9999962f, 0, 0}, true},    // the float under it
                      WakeCase{50.0f, {49.9999962f, 0, 0.015625f}, true},  // rounds down to the float under
                      WakeCase{63.99999f, {63.99999f, 0, 0}, false}, // rounds up to the limit
                      WakeCase{11.0f, {10.999999f, 0, 0.00390625f}, false},  // under its square, rounds up
                      WakeCase{3e38f, {1e19f, 0, 0}, true},
                      WakeCase{3e38f, {2e19f, 0, 0}, false},         // the square overflows
                      WakeCase{0.0f, {0, 0, 0}, false}));

// The herd reaches the camera's position through the transform it kept from the camera; once the
// camera is gone that transform must not be read, whatever its memory still holds.
TEST_F(HerdTest, AHerdBesideADestroyedCameraGoesToSleep) {
    EnemyGroupController* herd = MakeHerd(1);
    // The herd must be awake first, otherwise finding it asleep at the end would prove nothing.
    ASSERT_TRUE(herd->active);
    engine::Destroy(CameraController::Instance()->gameObject());
    engine::Engine::StepFrames(3);
    EXPECT_FALSE(herd->active);
}

TEST_F(HerdTest, AOneOffHerdClearedStaysClearedAfterAReload) {
    EnemyGroupController* herd = MakeHerd(1);
    herd->PersistWhenCleared = true;
    engine::GameObject* idHolder = engine::GameObject::Create("point");
    auto* id = idHolder->AddComponent<UniqueID>();
    // The id becomes the end of the saved key: 4242 gives cleared_enemy_group_4242.
    id->_id = 4242;
    herd->SetUniqueId(id);
    HarvesterController* killer = MakeKiller();
    herd->NPCEnemyControllers[0]->GetHPController()->Hit(100, killer->gameObject());
    EXPECT_TRUE(Database::Instance().GetData(std::string("cleared_enemy_group_4242"), false));

    // A second herd with the same id plays the part of the reloaded scene: it finds the saved flag
    // and removes its object.
    engine::GameObject* again = engine::GameObject::Create("again");
    again->SetActive(false);
    auto* group = again->AddComponent<EnemyGroupController>();
    group->PersistWhenCleared = true;
    group->SetUniqueId(id);
    // Taken before activation, because the object may be gone once it has started and the raw
    // pointer could no longer be used.
    engine::Ref<engine::GameObject> ref(again);
    again->SetActive(true);
    engine::Engine::StepFrames(2);
    EXPECT_FALSE(ref);
}

TEST_F(HerdTest, AOneOffHerdWithoutIdIsKeptAndWarns) {
    EnemyGroupController* herd = MakeHerd(1);
    herd->PersistWhenCleared = true;
    HarvesterController* killer = MakeKiller();
    herd->NPCEnemyControllers[0]->GetHPController()->Hit(100, killer->gameObject());
    EXPECT_TRUE(herd->allKilled);
    // No id was set, so there is no key to save the clearing under, and the herd stays in the
    // scene as cleared.
    EXPECT_EQ(herd->ClearedKey(), "");
}

TEST_F(HerdTest, ASpawnPointWithAnUnknownRowOrTemplateBuildsNothingAndGoesOn) {
    engine::GameObject* go = engine::GameObject::Create("point");
    auto* point = go->AddComponent<DinoGroupSpawnPoint>();
    point->Id = "no_such_row";
    point->Generate();
    // The point counts as generated even though nothing was built, so the failed lookup is not
    // repeated on the next call.
    EXPECT_TRUE(point->IsGenerated);
    EXPECT_FALSE(point->enemyGroupController);
    point->Generate();  // once only
    EXPECT_EQ(go->transform()->childCount(), 0);
}

TEST_F(HerdTest, ARowNamingAMissingTemplateMakesAnEmptyHerd) {
    DinoSpawnData row;
    row.Id = "test_missing_enemy";
    row.Prefab = "no_such_enemy_template";
    // Equal bounds fix the herd size at three, so the empty list can only come from the missing
    // template.
    row.MinDinos = row.MaxDinos = 3;
    row.DifficultyMultiplier = 1.0f;
    DataLoader::Instance().DinoSpawnData.Add(row.Id, row);
    engine::GameObject* go = engine::GameObject::Create("point");
    auto* point = go->AddComponent<DinoGroupSpawnPoint>();
    point->Id = row.Id;
    point->Generate();
    // Unlike an unknown row, a known row with a missing template still creates the group, only
    // without members.
    ASSERT_TRUE(point->enemyGroupController);
    EXPECT_TRUE(point->enemyGroupController->NPCEnemyControllers.empty());
    engine::Engine::StepFrames(3);
    // An empty herd counts as all dead, so code that waits for a herd to be cleared does not wait
    // for members that never existed.
    EXPECT_TRUE(point->enemyGroupController->AreAllDead());
}

// The target is 10 units away, a distance that speed 0 would never cover, so the shot has to land
// without flying: 30 - 10 = 20.
TEST_F(HerdTest, AProjectileOfSpeedZeroArrivesAtOnce) {
    HPController* shooter = MakeFighter("Shooter", {-5, 0, 0}, 100, "player", 0);
    HPController* target = MakeFighter("target", {5, 0, 0}, 30);
    engine::GameObject* shot = engine::GameObject::Create("shot");
    shot->AddComponent<ProjectileController>()->Shoot(target, 10, 0, 0.0f, "", shooter->gameObject(), 0.0f, false);
    engine::Engine::StepFrames(3);
    EXPECT_EQ(target->GetCurrentHP(), 20);
}

// ---- eggs and elites ----

TEST_F(HerdTest, AFinishedDinosaurDropsOneFallbackPerInterval) {
    EnemyGroupController* a = MakeHerd(1, {0, 0, 0}, true);
    EnemyGroupController* b = MakeHerd(1, {5, 0, 0}, true);
    for (EnemyGroupController* g : {a, b}) {
        // With an unknown dinosaur id there is no egg to give, which leaves the fallback as the
        // only possible drop.
        g->GetEggDropper()->DropId = "no_such_dino";
        g->GetEggDropper()->FallbackDropId = "meat_produce";
    }
    // The time of the last drop is shared by all droppers. Setting it far into the past lets the
    // first herd drop whatever ran before.
    EnemyGroupEggDropper::spawnTime() = -10000.0f;
    HarvesterController* killer = MakeKiller();
    a->NPCEnemyControllers[0]->GetHPController()->Hit(100, killer->gameObject());
    b->NPCEnemyControllers[0]->GetHPController()->Hit(100, killer->gameObject());
    EXPECT_TRUE(a->GetEggDropper()->lastDrop);
    // The second herd dies in the same moment, inside the interval the first drop has just
    // started, so it drops nothing.
    EXPECT_FALSE(b->GetEggDropper()->lastDrop);
}

TEST_F(HerdTest, AClearedHerdOfACollectableKindDropsItsEgg) {
    EnemyGroupController* herd = MakeHerd(1, {0, 0, 0}, true);
    HarvesterController* killer = MakeKiller();
    herd->NPCEnemyControllers[0]->GetHPController()->Hit(100, killer->gameObject());
    ASSERT_TRUE(herd->GetEggDropper()->lastDrop);
    auto* egg = herd->GetEggDropper()->lastDrop->GetComponent<DroppedEggController>();
    ASSERT_NE(egg, nullptr);
    // Id and count are the ones MakeHerd gave the dropper, so they must travel unchanged from the
    // herd to the egg.
    EXPECT_EQ(egg->DinoId, "dino_c_1");
    EXPECT_EQ(egg->Count, 2);
}

TEST_F(HerdTest, AnEggOfCountZeroStillGrantsOneStack) {
    engine::GameObject* go = engine::GameObject::Create("egg");
    auto* egg = go->AddComponent<DroppedEggController>();
    egg->Initialize("dino_c_1", 0, true, false);
    std::vector<RewardMap> shown;
    // The listener copies the rewards out of the event, so they can be checked after OnHatch has
    // returned.
    DroppedEggController::onHatchReward().Add(go, [&](const DroppedEggController::HatchReward& r) {
        shown = r.rewards;
        EXPECT_EQ(r.chestId, "egg_0");
    });
    egg->OnHatch();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].id, "dino_c_1");
    EXPECT_EQ(shown[0].amount, 1);
    // Emptied so that a second event would show up as new content.
    shown.clear();
    egg->OnHatch();  // a second tap while the panel shows the first hatch grants nothing more
    EXPECT_TRUE(shown.empty());
}

// The base damage of an enemy and its damage after scaling by 2.5.
struct EliteCase {
    int32_t damage;
    int32_t expected;
};

class EliteScaling : public CombatTest, public ::testing::WithParamInterface<EliteCase> {};

TEST_P(EliteScaling, DamageAndHealthRoundHalvesToEven) {
    NPCEnemyController* enemy = MakeEnemy("elite", {}, 100, GetParam().damage);
    auto* elite = enemy->gameObject()->AddComponent<EliteDinoController>();
    elite->Setup("dino_c_4", 2.5f, false);
    engine::Engine::StepFrames(1);
    EXPECT_EQ(enemy->Damage, GetParam().expected);
    // Health uses the same factor: 100 x 2.5 = 250.
    EXPECT_EQ(enemy->GetHPController()->GetCurrentMaxHP(), 250);
    EXPECT_FLOAT_EQ(enemy->AttackDelay, 0.75f);
    EXPECT_FLOAT_EQ(enemy->GetNPCController()->MovementSpeed, 20.0f);
}

// 3 x 2.5 = 7.5 goes up to 8 and 5 x 2.5 = 12.5 goes down to 12; rounding halves upwards would
// give 13 for the second. 100 gives 250 with nothing to round.
INSTANTIATE_TEST_SUITE_P(Combat, EliteScaling, ::testing::Values(EliteCase{3, 8}, EliteCase{5, 12}, EliteCase{100, 250}));

TEST_F(CombatTest, AnEliteDestroyedWithItsGroupIsNoKill) {
    engine::GameObject* tribeObject = engine::GameObject::Create("tribe");
    auto* tribe = tribeObject->AddComponent<TribeController>();
    tribe->Id = "tribe_fisher";
    tribe->taskIndex = 3;  // hunt two elite dino_c_4
    NPCEnemyController* killed = MakeEnemy("killed", {}, 10, 2);
    // A factor of 1 keeps the enemy at its 10 points, so the single hit below kills it.
    killed->gameObject()->AddComponent<EliteDinoController>()->Setup("dino_c_4", 1.0f, false);
    NPCEnemyController* removed = MakeEnemy("removed", {3, 0, 0}, 10, 2);
    removed->gameObject()->AddComponent<EliteDinoController>()->Setup("dino_c_4", 1.0f, false);
    engine::Engine::StepFrames(1);
    killed->GetHPController()->Hit(100, nullptr);
    EXPECT_EQ(tribe->OngoingTaskProgress(), 1);
    // Destroying a living character also raises its death event, marked as coming from the
    // destruction; the task must not count that as a hunt.
    engine::Destroy(removed->gameObject());
    engine::Engine::StepFrames(1);
    EXPECT_EQ(tribe->OngoingTaskProgress(), 1);
}

} // namespace
} // namespace game::testing
