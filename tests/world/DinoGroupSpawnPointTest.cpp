// Spawn points of wild herds, from the shipped spawn sheet: the herd size is
// drawn from MinDinos up to but never MaxDinos, and a locked point builds
// nothing until its region opens, then builds once.
#include <gtest/gtest.h>

#include <set>

#include "core/data/DataLoader.h"
#include "engine/loop/Engine.h"
#include "engine/object/Lifetime.h"
#include "engine/util/Random.h"
#include "tests/world/CombatFixture.h"
#include "world/enemies/DinoGroupSpawnPoint.h"
#include "world/enemies/EnemyGroupController.h"

namespace game::testing {
namespace {

class SpawnPointTest : public CombatTest {
protected:
    static DinoGroupSpawnPoint* MakePoint(const std::string& row, bool locked) {
        engine::GameObject* go = engine::GameObject::Create("point");
        go->SetActive(false);
        auto* point = go->AddComponent<DinoGroupSpawnPoint>();
        point->Id = row;
        point->IsLocked = locked;
        go->SetActive(true);
        return point;
    }
};

TEST_F(SpawnPointTest, ARowOfTwoToFourMakesHerdsOfTwoOrThreeNeverFour) {
    const DinoSpawnData* row = DataLoader::Instance().GetDinoSpawn("spawn_dino_r_0");
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->MinDinos, 2);
    ASSERT_EQ(row->MaxDinos, 4);
    std::set<size_t> sizes;
    for (int seed = 1; seed <= 40; ++seed) {
        engine::Random::InitState(seed);
        DinoGroupSpawnPoint* point = MakePoint("spawn_dino_r_0", false);
        point->Generate();
        ASSERT_TRUE(point->enemyGroupController);
        sizes.insert(point->enemyGroupController->NPCEnemyControllers.size());
        engine::Destroy(point->gameObject());
        engine::Engine::StepFrames(1);
    }
    EXPECT_EQ(sizes, (std::set<size_t>{2, 3}));
}

TEST_F(SpawnPointTest, ALockedPointBuildsNothingUntilOpenedThenOnce) {
    DinoGroupSpawnPoint* point = MakePoint("spawn_dino_c_2", true);
    engine::Engine::StepFrames(2); // its first frame asks to generate
    point->Generate();
    EXPECT_FALSE(point->IsGenerated);
    EXPECT_FALSE(point->enemyGroupController);
    EXPECT_EQ(point->transform()->childCount(), 0);

    point->IsLocked = false; // the region opened
    point->Generate();
    ASSERT_TRUE(point->enemyGroupController);
    const int children = point->transform()->childCount();
    point->Generate();
    EXPECT_EQ(point->transform()->childCount(), children);
}

} // namespace
} // namespace game::testing
