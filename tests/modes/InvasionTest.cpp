// Camp invasions on the shipped camp: the circle's size from the healed circle,
// a fresh band of ten and a fighting leader, an interrupted invasion's return, a
// countdown run out outside the circle, and the leader's timeline.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/save/Database.h"
#include "engine/loop/Time.h"
#include "engine/object/Find.h"
#include "engine/scene/Prefabs.h"
#include "modes/invasion/InvasionSpawner.h"
#include "modes/invasion/NPCInvasionControllers.h"
#include "tests/support/GameHarness.h"
#include "ui/panels/DialogPanelController.h"
#include "world/characters/HPController.h"
#include "world/land/CircleLandController.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerLevelXPController.h"

namespace {

using game::Database;
using game::InvasionSpawner;
using support::GameHarness;

/// The camp at a saved level (0-based), with saved invasion keys given first.
InvasionSpawner* Camp(GameHarness& game, int32_t level = 9) {
    // Camp() returns a value, so its checks are EXPECTs and do not stop it. The callers assert
    // that the spawner is not null before they use it.
    auto boot = game.Run("boot");
    EXPECT_TRUE(boot.ok) << boot.err;
    // The level is set between the boot and the load: the camp's scene starts with it, and the
    // invasion's cooldown is taken from this level's data.
    game::PlayerLevelXPController::Instance().Override(level, 0);
    std::string error;
    EXPECT_TRUE(game.LoadScene("Game_Scene", &error)) << error;
    game.StepFrames(2);
    // The welcome dialogue read, so camera highlights run.
    for (int i = 0; i < 20 && game::DialogPanelController::Instance()->IsActive(); ++i) {
        game.Tap(540, 960);
        game.StepSeconds(0.3);
    }
    return InvasionSpawner::Instance();
}

// Counts the invasion enemies present in the scene rather than the spawner's own list. A leader
// who fights is one of them, so a band of four with its leader reads as 5.
size_t Arrived() {
    return engine::FindObjectsOfType<game::NPCInvasionEnemyController>().size();
}

/// Steps until the band has landed (the leader's calls end within a few seconds).
void Land(GameHarness& game) {
    game.StepSeconds(8.0);
}

// Both values are diameters. The tests of the rim halve them to get the radius.
struct DiameterCase {
    float healed;
    float invasion;
};

class InvasionCircle : public ::testing::TestWithParam<DiameterCase> {};

TEST_P(InvasionCircle, TheCircleIsThreeTenthsOfTheHealedCircleAtMostThirty) {
    GameHarness game;
    InvasionSpawner* spawner = Camp(game);
    ASSERT_NE(spawner, nullptr);
    // The healed circle is set before the invasion starts, because the invasion's size is taken
    // from it at that moment.
    game::CircleLandController::Instance()->OverrideDiameter(GetParam().healed, GetParam().healed, false);
    spawner->StartInvasion();
    EXPECT_FLOAT_EQ(spawner->SpawnDiameter(), GetParam().invasion);
    // The distance is measured on the ground: a point 5 units up still counts as inside. For a
    // diameter of 15 the radius is 7.5, so 7.49 along x is inside and 7.51 along z, below, is
    // outside.
    EXPECT_TRUE(spawner->IsInside(
        spawner->SpawnCenter() + engine::Vector3{GetParam().invasion / 2 - 0.01f, 5, 0}, true));
    EXPECT_FALSE(spawner->IsInside(
        spawner->SpawnCenter() + engine::Vector3{0, 0, GetParam().invasion / 2 + 0.01f}, true));
    // With true the question is one of distance alone. With false an enemy must also have joined,
    // so before the landing even the centre is refused.
    EXPECT_FALSE(spawner->IsInside(spawner->SpawnCenter(), false))
        << "nothing is inside before an enemy joined";
}

// 50 x 0.3 = 15 and 80 x 0.3 = 24 stay under the limit. 200 x 0.3 would be 60 and is cut to 30.
INSTANTIATE_TEST_SUITE_P(Invasion, InvasionCircle,
                         ::testing::Values(DiameterCase{50, 15}, DiameterCase{200, 30},
                                           DiameterCase{80, 24}));

TEST(Invasion, AFreshBandIsTenAndTheLeaderFightsWithThem) {
    GameHarness game;
    InvasionSpawner* spawner = Camp(game);
    ASSERT_NE(spawner, nullptr);
    // The player away from every circle, so nobody fights while the band lands; the circle by the trees.
    game::PlayerController::Instance()->transform()->SetPosition({21, 0, 14});
    // With one spawn position left the spawner has no choice, so the circle lies at a known place
    // away from the player set down above.
    spawner->SpawnPositions.resize(1);
    spawner->StartInvasion();
    Land(game);
    // Ten of the band and the leader make eleven, while the saved count below is the band's size
    // without the leader.
    EXPECT_EQ(spawner->Enemies().size(), 11u);
    EXPECT_EQ(Database::Instance().GetData(InvasionSpawner::kEnemyCount, 0), 10)
        << "saved at the band's size";
    EXPECT_GT(spawner->LockedCount(), 0u);
    // A death saves the count left, the leader included.
    game::HPController* first = spawner->Enemies()[0]->GetHPController();
    // Ten times the maximum is sure to be more than the health left, so one hit is enough whatever
    // the enemy's level.
    first->Hit(first->GetCurrentMaxHP() * 10, nullptr);
    game.StepFrames(2);
    // 11 - 1 = 10 are still alive, so the number reads the same as before the death although it
    // now includes the leader.
    EXPECT_EQ(Database::Instance().GetData(InvasionSpawner::kEnemyCount, 0), 10);
    EXPECT_TRUE(spawner->IsActive());
}

TEST(Invasion, AnInterruptedInvasionComesBackAfterASecondWithItsLivingCount) {
    GameHarness game;
    // The boot comes first so that the save is ready to take the two keys. Camp() runs the boot
    // again and then loads the scene, which must still find them.
    game.Run("boot");
    Database::Instance().SetData(InvasionSpawner::kEnemyCount, 4, true);
    // A saved countdown this long must not hold the invasion back: one with living enemies returns
    // after a second instead. If the 500 s were used, the loop below would end with no invasion
    // active.
    Database::Instance().SetData(InvasionSpawner::kSpawnTimer, 500.0f, true);
    InvasionSpawner* spawner = Camp(game);
    ASSERT_NE(spawner, nullptr);
    const float cooldown =
        static_cast<float>(game::PlayerLevelXPController::Instance().LevelXPData().invasionCooldown);
    const double loaded = engine::Time::time();
    // Steps frame by frame and stops on the first active one, so the countdown is read close to
    // the return. The limit of 300 keeps a missing invasion from looping forever.
    for (int i = 0; i < 300 && !spawner->IsActive(); ++i)
        game.StepFrames(1);
    ASSERT_TRUE(spawner->IsActive());
    // A second of countdown from the scene's start (the welcome dialogue read meanwhile).
    EXPECT_NEAR(spawner->currentSpawnTimer(), cooldown - static_cast<float>(engine::Time::time() - loaded),
                4.0f);
    game::PlayerController::Instance()->transform()->SetPosition({21, 0, 14});
    Land(game);
    // The four saved enemies return and the leader is added anew, 4 + 1 = 5. The saved count stays
    // at 4, as it does not include him.
    EXPECT_EQ(Arrived(), 5u) << "four and a new fighting leader";
    EXPECT_EQ(Database::Instance().GetData(InvasionSpawner::kEnemyCount, 0), 4);
}

TEST(Invasion, ACountdownRunOutOutsideTheCircleWaitsForALevelUp) {
    GameHarness game;
    InvasionSpawner* spawner = Camp(game);
    ASSERT_NE(spawner, nullptr);
    // Far outside the healed circle, where a countdown reaching zero must not start an invasion.
    game::PlayerController::Instance()->transform()->SetPosition({200, 0, 200});
    // Half a second runs out well within the two seconds stepped. The timer then stands below
    // zero, and that negative value is what marks the invasion as due but not started.
    spawner->SetSpawnTimer(0.5f);
    game.StepSeconds(2.0);
    EXPECT_LT(spawner->currentSpawnTimer(), 0.0f);
    game::PlayerController::Instance()->transform()->SetPosition({0, 0, 0});
    game.StepSeconds(5.0);
    EXPECT_FALSE(spawner->IsActive()) << "due, but nothing happens until the countdown restarts";
    EXPECT_EQ(Arrived(), 0u);
    // The event is raised directly, without changing the level, so the cooldown expected is still
    // that of the current level. No frame runs before the comparison, which is why it can be
    // exact.
    game::PlayerLevelXPController::Instance().onLevelUp.Invoke();
    EXPECT_FLOAT_EQ(
        spawner->currentSpawnTimer(),
        static_cast<float>(game::PlayerLevelXPController::Instance().LevelXPData().invasionCooldown));
}

TEST(Invasion, TheCountdownStandsWhilePanelsAreOpen) {
    GameHarness game;
    InvasionSpawner* spawner = Camp(game);
    ASSERT_NE(spawner, nullptr);
    spawner->SetSpawnTimer(100.0f);
    // The reward opens a panel, and it stays open during the three seconds. The exact 100 below
    // shows that not even a single frame was counted off.
    ASSERT_TRUE(game.Run("cheat reward meat 5").ok);
    game.StepSeconds(3.0);
    EXPECT_FLOAT_EQ(spawner->currentSpawnTimer(), 100.0f);
}

TEST(Invasion, AZoomOfThreeSecondsCallsTheBandAtOneAndAHalfAndEndsTwoSecondsLater) {
    GameHarness game;
    InvasionSpawner* spawner = Camp(game);
    ASSERT_NE(spawner, nullptr);
    game::PlayerController::Instance()->transform()->SetPosition({21, 0, 14});
    // The leader is placed by hand rather than by the spawner, so his timeline can be measured
    // with a zoom length of the test's choosing.
    engine::GameObject* go =
        engine::Prefabs::Instantiate("invasion_leader_0", {6, 0, -2}, engine::Quaternion::identity());
    ASSERT_NE(go, nullptr);
    auto* leader = go->GetComponent<game::NPCInvasionLeaderController>();
    // This has to be set before SpawnEnemyCircle() starts the timeline. The call comes at half the
    // zoom, 3.0 / 2 = 1.5 s.
    leader->ZoomDuration = 3.0f;
    // -1 means that the callback has not run. Engine time is not negative, so the ASSERT_GE on
    // begun tells the two apart.
    double begun = -1, called = -1, ended = -1;
    std::vector<double> joined;
    // The callbacks write to locals of this test by reference, so they must have run before it
    // returns. The 12 s stepped below leave ample room for the 1.5 + 2.0 = 3.5 s of the timeline.
    leader->SpawnEnemyCircle(
        "invasion_enemy_0", 10, [&] { called = engine::Time::time(); }, [&] { ended = engine::Time::time(); },
        [&](game::NPCInvasionEnemyController* enemy) {
            // The leader is reported through the same callback as his band and is told apart by
            // his game object. His joining marks the beginning and is kept out of the band's
            // times.
            if (enemy->gameObject() == go)
                begun = engine::Time::time();
            else
                joined.push_back(engine::Time::time());
        });
    game.StepSeconds(12.0);
    ASSERT_GE(begun, 0.0) << "the fighting leader joins first, when the highlight begins";
    EXPECT_NEAR(called - begun, 1.5, 0.05);
    EXPECT_NEAR(ended - called, 2.0, 0.05);
    ASSERT_EQ(joined.size(), 10u);
    // Flights start 0.75 s after the call, one every 0.125 s, each 0.125 s long.
    for (size_t i = 0; i < joined.size(); ++i)
        EXPECT_NEAR(joined[i] - called, 0.75 + 0.125 * static_cast<double>(i + 1), 0.05) << "enemy " << i;
}

} // namespace
