// The raid of an enemy tribe: the army dealt into waves, the kill that starts the
// next wave, where units appear, the tribe's multipliers on armour and healing,
// the win saved before the win panel opens, a unit template that makes no enemy,
// and a raid on a tribe the sheet lacks.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/save/Database.h"
#include "core/scene/SceneCache.h"
#include "engine/util/Debug.h"
#include "modes/perks/PerkEffectors.h"
#include "modes/tribes/EnemyTribeEntranceController.h"
#include "modes/tribes/EnemyTribeSpawnerController.h"
#include "tests/modes/SquadFixture.h"
#include "world/enemies/NPCEnemyController.h"

namespace game::testing {
namespace {

using Units = std::vector<EnemyTribeUnitData>;
using Waves = std::vector<std::vector<EnemyTribeUnitData>>;

// One army and the deal expected of it. The even part is fixed wave by wave, while the scattered
// units are known only by their number, since their waves are not.
struct DealCase {
    const char* name;
    Units units;
    int32_t waves;
    /// Per wave, the groups of the types spread evenly (the single units come after them).
    std::map<size_t, Units> spread;
    /// Single units scattered, by type.
    std::map<std::string, int32_t> singles;
};

// Adds up the units, not the groups: a group of seven counts as seven.
int32_t UnitsIn(const Waves& waves) {
    int32_t n = 0;
    for (const auto& wave : waves)
        for (const auto& group : wave) n += group.Count;
    return n;
}

class DealIntoWaves : public ::testing::TestWithParam<DealCase> {};

// A type with at least as many units as there are waves is spread evenly. For 45 over 20 waves
// that is 2 in each, and the remaining 5 join the last wave, making 7. A type of 3 is too small
// for that and is dealt as single units.
TEST_P(DealIntoWaves, LargeTypesSpreadEvenlyWithTheRemainderLastSmallOnesOneAtATime) {
    const DealCase& c = GetParam();
    const Waves waves = EnemyTribeSpawnerController::PlaceUnitsIntoWaves(c.units, c.waves);
    // Zero or negative wave counts must give an empty list, so the expected size is clamped at
    // zero.
    ASSERT_EQ(waves.size(), static_cast<size_t>(std::max(c.waves, 0)));
    std::map<std::string, int32_t> singles;
    for (size_t i = 0; i < waves.size(); ++i) {
        // Waves without an entry of their own use the one under SIZE_MAX, and a missing one would
        // throw. Cases without waves may leave the map empty because the loop never runs for them.
        const Units expected = c.spread.count(i) ? c.spread.at(i) : c.spread.at(SIZE_MAX);
        ASSERT_GE(waves[i].size(), expected.size()) << "wave " << i;
        // Evenly spread groups come first in a wave, in the order of the army list, and a type of
        // count zero leaves no group.
        for (size_t g = 0; g < expected.size(); ++g) {
            EXPECT_EQ(waves[i][g].Prefab, expected[g].Prefab) << "wave " << i;
            EXPECT_EQ(waves[i][g].Count, expected[g].Count) << "wave " << i;
        }
        // Whatever follows the even groups must be a single unit. Its wave is not tested, just the
        // number per type over the whole raid.
        for (size_t g = expected.size(); g < waves[i].size(); ++g) {
            EXPECT_EQ(waves[i][g].Count, 1) << "a small type comes one unit at a time";
            ++singles[waves[i][g].Prefab];
        }
    }
    EXPECT_EQ(singles, c.singles);
    int32_t total = 0;
    for (const auto& u : c.units) total += u.Count;
    // Without waves there is nowhere to put the units, so the total is compared only when some
    // exist.
    if (c.waves > 0) {
        EXPECT_EQ(UnitsIn(waves), total) << "every unit comes, once";
    }
}

// SIZE_MAX: every wave not listed.
INSTANTIATE_TEST_SUITE_P(
    Raid, DealIntoWaves,
    ::testing::Values(
        DealCase{"A45_B3", {{"A", 45}, {"B", 3}}, 20, {{SIZE_MAX, {{"A", 2}}}, {19, {{"A", 7}}}}, {{"B", 3}}},
        DealCase{"CountEqualsWaves", {{"A", 20}, {"B", 40}}, 20, {{SIZE_MAX, {{"A", 1}, {"B", 2}}}}, {}},
        DealCase{"ZeroCount", {{"A", 0}, {"B", 5}}, 5, {{SIZE_MAX, {{"B", 1}}}}, {}},
        DealCase{"OneWave", {{"A", 45}, {"B", 3}}, 1, {{SIZE_MAX, {{"A", 45}, {"B", 3}}}}, {}},
        DealCase{"NoWaves", {{"A", 45}}, 0, {}, {}},
        DealCase{"NegativeWaves", {{"A", 45}}, -3, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Fixture for a raid. A test calls AddTribe to write the sheet row and choose it, then MakeRaid to
// wake a spawner that reads both, then SpawnUntil and Kill to drive the waves. The tribe must come
// first, because the raid looks it up and deals its army while waking.
class RaidTest : public SquadTest {
protected:
    static constexpr const char* kTribe = "raid_test";

    RaidTest() {
        for (const char* id : {"tribe_spear_0", "tribe_shaman_0", "tribe_chief_0"}) PrefabConfig::cache()[id] = {id};
    }

    /// A tribe row of the sheet, raided next.
    static void AddTribe(Units units, float hpMult = 1.0f) {
        EnemyTribeData& row = data().EnemyTribeData.GetOrAdd(kTribe);
        // Starts from a fresh row, so nothing an earlier call set in it remains.
        row = EnemyTribeData(kTribe);
        row.Units = std::move(units);
        // The total is summed from the units so that it agrees with the army that is dealt.
        row.TotalUnits = 0;
        for (const auto& u : row.Units) row.TotalUnits += u.Count;
        row.HpMult = hpMult;
        row.DmgMult = 1.0f;
        row.SpeedMult = 1.0f;
        row.UnlockLevel = 13;
        row.Reward = {RewardMap("hc_item", 50)};
        auto active = std::make_shared<ActiveEnemyTribeData>();
        active->Id = kTribe;
        // The raid holds on to nothing passed by the test: it finds its tribe through this entry,
        // and later marks the win there.
        SceneCache::Instance().ActiveEnemyTribe = active;
    }

    /// The raid with its spawn points (under one parent), awake and started.
    EnemyTribeSpawnerController* MakeRaid(int32_t waves, std::vector<engine::Vector3> points = {{0, 0, 15}}) {
        engine::GameObject* go = Dormant("raid", 0);
        engine::GameObject* parent = Child(go, "Points");
        auto* raid = go->AddComponent<EnemyTribeSpawnerController>();
        // Set while the object is still inactive, because the army is dealt on activation and the
        // waves can be read as soon as this method returns.
        raid->Waves = waves;
        for (size_t i = 0; i < points.size(); ++i) {
            engine::GameObject* point = Child(parent, "Point" + std::to_string(i));
            // Places the point in world space, so the distances in a test are those of the
            // coordinates it passes.
            point->transform()->SetPosition(points[i]);
            raid->EnemySpawnPoints.emplace_back(point->transform());
        }
        go->SetActive(true);
        return raid;
    }

    /// Steps until the raid stops spawning with `alive` units standing.
    void SpawnUntil(EnemyTribeSpawnerController& raid, int32_t alive) {
        // Waits for both conditions, since the count can be reached while the wave is still marked
        // as spawning. The step limit keeps a stuck raid from hanging the test.
        for (int i = 0; i < 1000 && (raid.isSpawning || raid.LivingCount() < alive); ++i) Step();
        // A fatal assertion leaves just this helper, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_EQ(raid.LivingCount(), alive);
        ASSERT_FALSE(raid.isSpawning);
    }

    // Strikes the first living enemy with far more than its health. The list must not be empty.
    // The dead leave it at once, so calls in a row hit different enemies without a step between
    // them.
    static void Kill(EnemyTribeSpawnerController& raid) {
        raid.livingEnemies.front()->GetHPController()->Hit(100000, nullptr);
    }
};

TEST_F(RaidTest, WithTwelveAliveTheThirdKillStartsTheNextWaveAndKillsWhileItSpawnsStartNothing) {
    // 36 units over 3 waves make 12 in each.
    AddTribe({{"tribe_spear_0", 36}});
    EnemyTribeSpawnerController* raid = MakeRaid(3);
    ASSERT_EQ(raid->waves.size(), 3u);
    StepSeconds(2.9);
    EXPECT_EQ(raid->LivingCount(), 0) << "the start banner's three seconds first";
    ASSERT_NO_FATAL_FAILURE(SpawnUntil(*raid, 12));
    EXPECT_EQ(raid->currentWave, 0);

    Kill(*raid);
    Kill(*raid);
    EXPECT_EQ(raid->currentWave, 0) << "10 left is not fewer than 10";
    EXPECT_FALSE(raid->isSpawning);
    // The kills take the count from 12 to 9, and the next wave starts when fewer than ten are
    // left. It does so within the kill, as no step follows.
    Kill(*raid);
    EXPECT_EQ(raid->currentWave, 1) << "9 left";
    EXPECT_TRUE(raid->isSpawning);
    // Lets the second wave get under way, so the fourth kill falls while it is spawning.
    StepSeconds(0.6);
    Kill(*raid);
    EXPECT_EQ(raid->currentWave, 1) << "a kill while the wave spawns starts nothing";
    // Of the first 12 and the second 12, four have died, so 20 stand when the spawning ends. Were
    // the ignored kill acted on later, a third wave would raise both the count and the wave index.
    ASSERT_NO_FATAL_FAILURE(SpawnUntil(*raid, 8 + 12));
    EXPECT_EQ(raid->TotalKills, 4);
    EXPECT_EQ(raid->currentWave, 1) << "nor is it remembered once the spawning is over";
}

TEST_F(RaidTest, TheWinComesAfterTheLastKillAndSavesTheDefeatAndTheUnpaidWin) {
    AddTribe({{"tribe_spear_0", 2}});
    EnemyTribeSpawnerController* raid = MakeRaid(1);
    ASSERT_NO_FATAL_FAILURE(SpawnUntil(*raid, 2));
    // The last wave started: the next qualifying death would start the win watcher.
    Kill(*raid);
    Kill(*raid);
    EXPECT_EQ(raid->TotalKills, 2);
    Database& db = Database::Instance();
    const std::string completed = EnemyTribeEntranceController::CompletedKey(kTribe);
    // The delays add up to 2 + 0.5 + 2.5 = 5 seconds. The test looks at 4.9 and again at 5.1.
    StepSeconds(4.9);
    EXPECT_FALSE(db.GetData(completed, false)) << "2 s, 0.5 s, the end banner, 2.5 s";
    StepSeconds(0.2);
    EXPECT_TRUE(db.GetData(completed, false));
    // The win is stored as unpaid together with the defeat, so the reward is still owed if the
    // game stops before it is collected.
    EXPECT_TRUE(db.GetData(EnemyTribeSpawnerController::UnpaidKey(kTribe), false));
    EXPECT_TRUE(db.IsSaved(completed));
    EXPECT_TRUE(SceneCache::Instance().ActiveEnemyTribe->IsWon);
}

TEST_F(RaidTest, UnitsComeFromTheTwoPointsFarthestFromThePlayerAtTheirDistanceFromTheCentre) {
    // The rider has to be in place before units spawn, because the points are ranked by distance
    // from the player.
    MakeRider({20, 0, 0});
    AddTribe({{"tribe_spear_0", 12}});
    // Distances from the player: 10, 32, 24.4, 4, 26.9: the farthest two lie 12 and 18 from the centre.
    EnemyTribeSpawnerController* raid = MakeRaid(1, {{10, 0, 0}, {-12, 0, 0}, {0, 0, 14}, {16, 0, 0}, {0, 0, -18}});
    StepSeconds(3.0);
    int32_t seen = 0;
    // Looks after each step, so a unit is measured close to where it appeared, before it has
    // walked far. The tolerance of 0.3 allows for a little movement.
    for (int i = 0; i < 200 && seen < 12; ++i) {
        Step();
        for (const auto& enemy : raid->livingEnemies) {
            // Renaming marks a unit as measured. Without it the same unit would be measured again
            // after it had moved.
            if (!enemy || enemy->gameObject()->name() == "seen") continue;
            const engine::Vector3 p = enemy->transform()->position();
            const float r = engine::Vector3(p.x, 0, p.z).magnitude();
            EXPECT_TRUE(std::abs(r - 12.0f) < 0.3f || std::abs(r - 18.0f) < 0.3f) << "at " << r;
            EXPECT_NEAR(p.y, 0.0f, 0.1f);
            // Units are placed under the parent of the points, not under the point they came from.
            EXPECT_EQ(enemy->transform()->parent()->gameObject()->name(), "Points");
            enemy->gameObject()->SetName("seen");
            ++seen;
        }
    }
    EXPECT_EQ(seen, 12);
}

// The authored value is written to the template, and the expected one is read from the spawned
// unit.
struct ScaleCase {
    const char* name;
    const char* unit;
    float hpMult;
    int32_t authored;
    int32_t expected;
};

// The raid fixture is not parameterised itself, so the parameter comes in through the separate
// interface.
class RaidScaling : public RaidTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(RaidScaling, TheTribesHealthMultiplierScalesArmourAndHealingRoundedHalvesToEven) {
    const ScaleCase& c = GetParam();
    engine::GameObject* model = PrefabConfig::GetPrefabTemplate(c.unit);
    ASSERT_NE(model, nullptr);
    // Changes the template itself, so it must happen before the raid spawns from it. Each unit
    // used here carries one of the two effectors, and the other lookup finds nothing.
    if (auto* armor = model->GetComponent<ArmorPerkEffector>()) armor->MaxArmor = c.authored;
    if (auto* healer = model->GetComponent<AoEHealingPerkEffector>()) healer->HealingAmount = c.authored;
    AddTribe({{c.unit, 1}}, c.hpMult);
    EnemyTribeSpawnerController* raid = MakeRaid(1);
    ASSERT_NO_FATAL_FAILURE(SpawnUntil(*raid, 1));
    engine::GameObject* unit = raid->livingEnemies.front()->gameObject();
    if (auto* armor = unit->GetComponent<ArmorPerkEffector>()) {
        EXPECT_EQ(armor->MaxArmor, c.expected);
        // The unit has to start with its armour full at the scaled value, not at the authored one.
        EXPECT_EQ(armor->CurrentArmor, c.expected);
    } else {
        ASSERT_NE(unit->GetComponent<AoEHealingPerkEffector>(), nullptr);
        EXPECT_EQ(unit->GetComponent<AoEHealingPerkEffector>()->HealingAmount, c.expected);
    }
}

// The products all end in a half: 25 x 1.5 = 37.5 gives 38, 10 x 1.25 = 12.5 gives 12, and 11 x
// 1.5 = 16.5 gives 16. The first rules out cutting off the fraction, the other two rule out
// rounding halves up.
INSTANTIATE_TEST_SUITE_P(Raid, RaidScaling,
                         ::testing::Values(ScaleCase{"ChiefArmour", "tribe_chief_0", 1.5f, 25, 38},
                                           ScaleCase{"ShamanHeal", "tribe_shaman_0", 1.25f, 10, 12},
                                           ScaleCase{"ShamanHealUp", "tribe_shaman_0", 1.5f, 11, 16}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaidTest, ARaidOnATribeTheSheetLacksSaysSoAndNeverWins) {
    auto active = std::make_shared<ActiveEnemyTribeData>();
    active->Id = "no_such_tribe";
    SceneCache::Instance().ActiveEnemyTribe = active;
    // The capture has to start before the raid is made, since the error is logged while it wakes.
    engine::LogCapture log;
    EnemyTribeSpawnerController* raid = MakeRaid(20);
    EXPECT_TRUE(log.Contains("no enemy tribe \"no_such_tribe\"", engine::LogLevel::Error));
    EXPECT_FALSE(raid->HasTribe());
    // Ten seconds outlast the three of the start and the five of the win. With no army, zero kills
    // would equal zero units, and that must not pass for a victory.
    StepSeconds(10);
    EXPECT_FALSE(raid->IsWinning());
    EXPECT_FALSE(active->IsWon);
}

TEST_F(RaidTest, AUnitTemplateThatMakesNoEnemyIsNamedAndCountedAsFallenSoTheRaidStillEnds) {
    // The template is registered, so looking it up succeeds and the failure comes from what it
    // spawns.
    PrefabConfig::cache()["icon_prefab"] = {"icon_prefab"};
    AddTribe({{"icon_prefab", 1}, {"tribe_spear_0", 1}});
    engine::LogCapture log;
    EnemyTribeSpawnerController* raid = MakeRaid(1);
    ASSERT_NO_FATAL_FAILURE(SpawnUntil(*raid, 1));
    EXPECT_TRUE(log.Contains("the unit template \"icon_prefab\" of \"raid_test\" makes no enemy with health",
                             engine::LogLevel::Error));
    // The unit that could not be made is already counted, although nothing was killed yet. The
    // kill below brings the count to 2, the size of the army.
    EXPECT_EQ(raid->TotalKills, 1);
    // The last wave's death starts the win watcher; the broken unit does not hold it.
    Kill(*raid);
    StepSeconds(5.5);
    EXPECT_TRUE(SceneCache::Instance().ActiveEnemyTribe->IsWon);
}

TEST_F(RaidTest, WithoutAChosenTribeTheRaidIsOnTheFirstTribe) {
    SceneCache::Instance().ActiveEnemyTribe.reset();
    EnemyTribeSpawnerController* raid = MakeRaid(20);
    // The raid writes its fallback choice into the scene cache, so code that reads the active
    // tribe later sees the same one.
    ASSERT_NE(SceneCache::Instance().ActiveEnemyTribe, nullptr);
    EXPECT_EQ(SceneCache::Instance().ActiveEnemyTribe->Id, "tribe_0");
    EXPECT_EQ(raid->tribeData.Id, "tribe_0");
    // Compares the dealt units with the total of the sheet's own row, so it also fails if that
    // total and the unit list disagree.
    EXPECT_EQ(UnitsIn(raid->waves), raid->tribeData.TotalUnits);
}

} // namespace
} // namespace game::testing
