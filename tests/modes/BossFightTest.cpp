// The boss fight: its waves in order and their timing, where wave dinosaurs
// appear, the boss wounded by earlier attempts, rewards between waves, the win.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "camp/dinos/EliteDinoController.h"
#include "core/scene/SceneCache.h"
#include "engine/loop/Time.h"
#include "engine/util/Random.h"
#include "modes/boss/BossController.h"
#include "modes/boss/BossSpawnerController.h"
#include "screens/boss/BossOverlayController.h"
#include "screens/boss/BossWinPanelController.h"
#include "tests/modes/SquadFixture.h"
#include "world/enemies/NPCEnemyController.h"

namespace game::testing {
namespace {

// The names serve twice, as template ids and as the prefix by which the timing test tells one
// entry's dinosaurs from the other's.
constexpr const char* kMinion = "dino_c_3_enemy";
constexpr const char* kOther = "dino_u_1_enemy";
constexpr const char* kBossTemplate = "dino_r_1_boss"; // health 160

// One entry of a wave. The hp argument multiplies the template's health, as 160 x 6.25 shows for
// the boss, and the last field stays at 1.
BossWaveDinoSpawnData Entry(const char* prefab, int32_t count, float hp = 1.0f) { return {prefab, count, hp, 1.0f}; }

// Fixture for the boss fight. The constructor fills the template table and two boss rows, SetUp
// places the rider, and a test then calls Spawner, which wakes a fight that reads all of this.
// That order matters, because the spawner takes up its boss while it is being activated.
class BossFightTest : public SquadTest {
protected:
    // Templates go into the table before a fight exists, since the spawned dinosaurs and the
    // boss's total health both come from them.
    BossFightTest() {
        for (const char* id : {kMinion, kOther, kBossTemplate}) PrefabConfig::cache()[id] = {id};
        // Two waves: A x3 and B x2, then the boss wave: a minion and the boss (160 x 6.25 = 1000).
        BossData& boss = data().BossData.GetOrAdd("boss_test");
        boss.Id = "boss_test";
        // The leading number of a wave is the sum of its entries' counts, 3 + 2 = 5 here and 1 + 1
        // = 2 for the boss wave. Keep the two in step when changing an entry, since the test
        // expects the wave to clear at the fifth kill.
        boss.Waves = {BossWaveData{5, {Entry(kMinion, 3), Entry(kOther, 2)}, {RewardMap("meat", 10), RewardMap("dino_c_1", 1)}},
                      BossWaveData{2, {Entry(kMinion, 1), Entry(kBossTemplate, 1, 6.25f)}, {RewardMap("hc_item", 40)}}};
        BossData& solo = data().BossData.GetOrAdd("boss_solo");
        solo.Id = "boss_solo";
        // A single wave with the same boss and no reward, so a test can reach the boss and the win
        // without clearing another wave first.
        solo.Waves = {BossWaveData{2, {Entry(kMinion, 1), Entry(kBossTemplate, 1, 6.25f)}, {}}};
    }

    void SetUp() override {
        // The rider stands off centre on purpose: distances from the player and from the origin
        // then differ, and the placement rule uses both.
        rider_ = MakeRider({0, 0, -3});
        // A million health keeps the rider standing through the many seconds of fighting the tests
        // step through.
        rider_->GetComponent<HPController>()->OverrideHP(1000000, true, true);
    }

    /// A spawner for the boss with `points` ring points (distances 10, 11, ...) and two boss points.
    BossSpawnerController* Spawner(const std::string& boss, int points = 6) {
        // The chosen boss is set before the component is added, because the spawner looks it up as
        // it wakes.
        SceneCache::Instance().ActiveBoss = std::make_shared<ActiveBossData>();
        SceneCache::Instance().ActiveBoss->Id = boss;
        engine::GameObject* go = engine::GameObject::Create("BossFight");
        // While the object is inactive the spawner does not wake, so its points can be added
        // first. Activating it at the end starts the fight with both lists filled.
        go->SetActive(false);
        auto* spawner = go->AddComponent<BossSpawnerController>();
        for (int i = 0; i < points; ++i) {
            engine::GameObject* p = engine::GameObject::Create("Point" + std::to_string(i));
            p->transform()->SetParent(go->transform(), false);
            // The angle grows by 1.1 radians and the radius by 1, so no two points share a
            // distance from the origin and that distance alone identifies a point. Point 0 lies at
            // (0, 0, 10), which is 13 from the rider at z = -3.
            const float a = static_cast<float>(i) * 1.1f;
            const float r = 10.0f + static_cast<float>(i);
            p->transform()->SetLocalPosition({r * std::sin(a), 0.0f, r * std::cos(a)});
            spawner->DinoSpawnPoints.emplace_back(p->transform());
        }
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* p = engine::GameObject::Create("BossPoint" + std::to_string(i));
            p->transform()->SetParent(go->transform(), false);
            p->transform()->SetLocalPosition({i == 0 ? -5.0f : 5.0f, 0.0f, 12.0f});
            spawner->BossSpawnPoints.emplace_back(p->transform());
        }
        go->SetActive(true);
        return spawner;
    }

    // Built inactive like the spawner, so the panel already has its container when it wakes.
    static BossWinPanelController* WinPanel() {
        engine::GameObject* root = engine::GameObject::Create("Win");
        root->SetActive(false);
        auto* panel = root->AddComponent<BossWinPanelController>();
        panel->Container = engine::GameObject::Create("Container");
        panel->Container->transform()->SetParent(root->transform(), false);
        root->SetActive(true);
        return panel;
    }

    // Hits for exactly the health that is left, so a kill adds no overshoot to the stored
    // progress: a boss with 500 left adds 500. The hit names no attacker.
    static void Kill(NPCEnemyController* enemy) {
        HPController* hp = enemy->GetHPController();
        hp->Hit(hp->GetCurrentHP(), nullptr);
    }

    PlayerController* rider_ = nullptr;
};

TEST_F(BossFightTest, AWavesEntriesComeInOrderTheirDinosaursApartAndTheFifthKillClearsIt) {
    BossSpawnerController* fight = Spawner("boss_test");
    std::vector<double> appeared;
    std::vector<std::string> names;
    // The step limit ends the loop if a dinosaur fails to appear, and the size assertion below
    // then reports it.
    for (int i = 0; i < 1500 && appeared.size() < 5; ++i) {
        Step();
        const auto living = fight->LivingDinos();
        // Records each newcomer with the time of the step that first shows it. This relies on the
        // list being in order of appearance and on nothing dying meanwhile, so that a new index
        // means a new dinosaur.
        while (appeared.size() < living.size()) {
            appeared.push_back(engine::Time::time());
            names.push_back(living[appeared.size() - 1]->gameObject()->name());
        }
    }
    ASSERT_EQ(appeared.size(), 5u);
    EXPECT_GE(appeared[0], BossSpawnerController::kStartSeconds + 0.2 - 1e-3) << "three seconds of start banner, then a draw";
    // Index 3 is left out because it opens the second entry and has its own longer wait. The slack
    // of 0.021 is there because times are read once per step, not at the moment of spawning.
    for (size_t i : {1u, 2u, 4u}) {
        EXPECT_GE(appeared[i] - appeared[i - 1], 0.2 - 0.021) << i;
        EXPECT_LE(appeared[i] - appeared[i - 1], 0.4 + 0.021) << i;
    }
    // The bounds are 5 + 0.2 and 5 + 0.4 seconds. The upper slack is doubled because two waits
    // follow each other here and each can end late by part of a step.
    EXPECT_GE(appeared[3] - appeared[2], 5.2 - 0.021) << "five seconds after the first entry, then B's draw";
    EXPECT_LE(appeared[3] - appeared[2], 5.4 + 0.041);
    // Searching backwards from position 0 is a test for a prefix, so whatever follows the template
    // id in the object's name does not matter.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(names[i].rfind(kMinion, 0), 0u) << names[i];
    for (size_t i = 3; i < 5; ++i) EXPECT_EQ(names[i].rfind(kOther, 0), 0u) << names[i];

    // The list is copied before the kills, so a death cannot shift the indexes used below.
    const auto living = fight->LivingDinos();
    const int32_t meat = inventory().GetAmount("meat");
    for (size_t i = 0; i < 4; ++i) Kill(living[i]);
    EXPECT_EQ(fight->CurrentWave, 0);
    EXPECT_EQ(fight->CurrentWaveKills, 4);
    // No step is taken between this kill and the expectations, so the wave index, the kill count
    // and the reward must all change within the hit itself.
    Kill(living[4]);
    EXPECT_EQ(fight->CurrentWave, 1);
    EXPECT_EQ(fight->CurrentWaveKills, 0);
    EXPECT_EQ(inventory().GetAmount("meat"), meat + 10) << "the cleared wave's items";
    EXPECT_FALSE(DinoInventoryController::Instance().Has("dino_c_1")) << "a dinosaur in a wave reward is skipped";
    StepSeconds(3.9);
    EXPECT_TRUE(fight->LivingDinos().empty()) << "four seconds of reward before the next wave";
    // That makes 5.4 seconds since the wave was cleared, which leaves room for the four seconds
    // and a draw of up to 0.4.
    StepSeconds(1.5);
    EXPECT_FALSE(fight->LivingDinos().empty());
}

TEST_F(BossFightTest, AWaveDinosaurComesFromOneOfTheFarthestHalfOnThatPointsRing) {
    // Five points give a half of 5 / 2 = 2. One point gives 0, which must be raised to 1 or there
    // would be nowhere to appear.
    for (int points : {5, 1}) {
        SCOPED_TRACE(points);
        BossSpawnerController* fight = Spawner("boss_test", points);
        const engine::Vector3 player(0, 0, -3);
        // With five points the distances from the player are about 13.0, 12.6, 10.5, 10.1 and
        // 13.4. The farthest two are the last and the first, so the rings are 14 and 10, not the
        // two largest radii.
        std::vector<std::pair<float, float>> byDistance; // (distance from the player, from the origin)
        for (const auto& p : fight->DinoSpawnPoints)
            byDistance.emplace_back((p->position() - player).magnitude(), p->position().magnitude());
        // Sorting through reverse iterators puts the largest distance from the player first.
        std::sort(byDistance.rbegin(), byDistance.rend());
        std::set<int> radii;
        // Two hundred draws make it practically certain that both allowed rings turn up, so the
        // sets can be compared for equality. Radii are kept as whole hundredths because raw floats
        // would not match exactly.
        for (int i = 0; i < 200; ++i) {
            const engine::Vector3 place = fight->PickDinoPlace(player);
            EXPECT_FLOAT_EQ(place.y, 0.0f);
            radii.insert(static_cast<int>(std::lround(place.magnitude() * 100)));
        }
        std::set<int> expected;
        for (size_t i = 0; i < std::max<size_t>(1, byDistance.size() / 2); ++i)
            expected.insert(static_cast<int>(std::lround(byDistance[i].second * 100)));
        EXPECT_EQ(radii, expected);
        // The old fight is destroyed and a step passes before the next round builds its own.
        engine::Destroy(fight->gameObject());
        Step();
    }
}

TEST_F(BossFightTest, TheBossEntersWoundedItsHitsAreStoredMinionsCountNothingAndTheWinPanelFollows) {
    BossController& bosses = BossController::Instance();
    auto record = bosses.GetOngoingBossData("boss_solo");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->TotalProgress, 1000);
    // Written through the shared record before the fight exists, because the boss's starting
    // health is worked out from it. The later expectations read the same record as the fight
    // updates it.
    record->Progress = 400;
    // The panel is made ahead of the fight so that it is there to be opened when the win comes.
    BossWinPanelController* win = WinPanel();
    BossSpawnerController* fight = Spawner("boss_solo");
    for (int i = 0; i < 600 && fight->BossDino() == nullptr; ++i) Step();
    ASSERT_NE(fight->BossDino(), nullptr);
    NPCEnemyController* boss = fight->BossDino();
    NPCEnemyController* minion = nullptr;
    // The minion is found by elimination: the wave has two dinosaurs and one of them is the boss.
    for (NPCEnemyController* e : fight->LivingDinos())
        if (e != boss) minion = e;
    ASSERT_NE(minion, nullptr);
    EXPECT_EQ(boss->GetHPController()->GetCurrentHP(), 600) << "1000 less the 400 dealt before";
    EXPECT_EQ(minion->GetComponent<EliteDinoController>(), nullptr) << "the minion is no boss";
    EXPECT_EQ(minion->GetHPController()->GetCurrentHP(), minion->GetHPController()->GetCurrentMaxHP());

    minion->GetHPController()->Hit(5, rider_->gameObject());
    EXPECT_EQ(record->Progress, 400) << "a minion's hits are not the boss's";
    boss->GetHPController()->Hit(100, rider_->gameObject());
    EXPECT_EQ(record->Progress, 500);
    Kill(minion);
    EXPECT_EQ(record->Progress, 500) << "a minion's death completes nothing";
    EXPECT_FALSE(bosses.IsCompleted("boss_solo"));
    Kill(boss);
    EXPECT_EQ(record->Progress, 1000);
    EXPECT_TRUE(bosses.IsCompleted("boss_solo"));
    // One past the index of the only wave, so the fight has no further wave to start.
    EXPECT_EQ(fight->CurrentWave, 1);
    // The panel is due six seconds after the kill. The test looks at 5.9 and again at 6.1 seconds.
    StepSeconds(5.9);
    EXPECT_FALSE(win->IsOpen());
    StepSeconds(0.2);
    EXPECT_TRUE(win->IsOpen()) << "three seconds, the end banner, three seconds";
}

TEST_F(BossFightTest, ABossSceneWithoutAChosenBossFightsTheFirstAndAnUnknownOneOpensNothing) {
    SceneCache::Instance().ActiveBoss.reset();
    engine::GameObject* go = engine::GameObject::Create("Fight");
    // Added to an active object, the spawner wakes within this call, so the boss it fell back to
    // can be read at once.
    auto* fight = go->AddComponent<BossSpawnerController>();
    EXPECT_EQ(fight->CurrentBoss, "boss_0");
    engine::Destroy(go);
    Step();

    BossWinPanelController* win = WinPanel();
    BossSpawnerController* unknown = Spawner("nobody");
    // Twelve seconds outlast the three of the start and the six between a win and its panel, so a
    // fight that wrongly began or won would show.
    StepSeconds(12);
    EXPECT_TRUE(unknown->LivingDinos().empty());
    EXPECT_FALSE(win->IsOpen());
}

} // namespace
} // namespace game::testing
