// The baby dinosaur camp: one wandering figure per young dinosaur, in inventory
// order up to the configured count; a dinosaur past stage 1, or one stage short
// of adult with its last growth affordable, loses its figure and is not given
// another, while the next young one takes the free place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camp/dinos/BabyDinoCampController.h"
#include "camp/dinos/BabyDinoCampSpawnerController.h"
#include "camp/dinos/DinoInventoryController.h"
#include "engine/object/LayerMask.h"
#include "tests/camp/CampFixture.h"
#include "world/dinos/DinoController.h"

namespace game::testing {
namespace {

class BabyDinoCampTest : public CampTest {
protected:
    BabyDinoCampTest() {
        PrefabConfig::cache()["dino_c_1"] = {"dino_c_1"};
        // Three stages costing 10, 20 and 0 (dino_three_*), four costing 10, 20, 30, 0 (dino_four).
        for (const char* id : {"dino_three_a", "dino_three_b", "dino_three_c", "dino_three_d"})
            AddKind(id, {10, 20, 0});
        AddKind("dino_four", {10, 20, 30, 0});
        config().MaxBabyDinoSpawnCount = 3;
        config().BabyDinoSpawnDistanceFromCenter = {4.0f, 9.0f};
    }
    static void AddKind(const std::string& id, const std::vector<int32_t>& costs) {
        DinoData kind;
        kind.id = id;
        kind.prefab = "dino_c_1";
        for (int32_t cost : costs) kind.stages.push_back(DinoStageData{cost, 60, {}});
        data().DinoData.GetOrAdd(id) = kind;
    }
    static DinoInventoryController& dinos() { return DinoInventoryController::Instance(); }
    static BabyDinoCampSpawnerController* MakeCamp() {
        return engine::GameObject::Create("BabyDinoCamp")->AddComponent<BabyDinoCampSpawnerController>();
    }
    /// The kinds that have a live figure, in the order the figures were made.
    static std::vector<std::string> Shown(const BabyDinoCampSpawnerController& camp) {
        std::vector<std::string> ids;
        for (const auto& [record, figure] : camp.babyDinoCampControllers)
            if (figure) ids.push_back(record->id);
        return ids;
    }
    /// Pays the stage, ends the growth and moves to the next stage.
    static void GrowOneStage(const std::string& id) {
        DinoDataInstance* record = dinos().Get(id);
        dinos().Add(id, record->Data()->GetStage(record->stage)->stackCost);
        ASSERT_TRUE(dinos().StartGrowth(id));
        ASSERT_TRUE(dinos().SpeedUp(id));
        ASSERT_TRUE(dinos().GrowUp(id));
    }
};

TEST_F(BabyDinoCampTest, FiveYoungDinosaursShowTheFirstThreeInInventoryOrder) {
    for (const char* id : {"dino_three_a", "dino_three_b", "dino_three_c", "dino_three_d", "dino_four"})
        dinos().Add(id, 0);
    BabyDinoCampSpawnerController* camp = MakeCamp();
    EXPECT_EQ(Shown(*camp), (std::vector<std::string>{"dino_three_a", "dino_three_b", "dino_three_c"}))
        << "the adult starter has no figure";
    EXPECT_EQ(camp->Count(), 3);
    for (const auto& [record, figure] : camp->babyDinoCampControllers) {
        const float distance = figure->transform()->position().magnitude();
        EXPECT_GE(distance, 4.0f - 1e-4f);
        EXPECT_LE(distance, 9.0f + 1e-4f);
        EXPECT_EQ(figure->gameObject()->layer(), engine::LayerMask::NameToLayer("Default"));
    }
}

TEST_F(BabyDinoCampTest, GrowingToStageTwoRemovesTheFigureAndTheNextYoungOneTakesItsPlace) {
    for (const char* id : {"dino_four", "dino_three_a", "dino_three_b", "dino_three_c"}) dinos().Add(id, 0);
    BabyDinoCampSpawnerController* camp = MakeCamp();
    ASSERT_EQ(Shown(*camp), (std::vector<std::string>{"dino_four", "dino_three_a", "dino_three_b"}));
    const engine::Ref<BabyDinoCampController> first = camp->babyDinoCampControllers.front().second;

    GrowOneStage("dino_four"); // stage 1: still young
    EXPECT_TRUE(first);
    GrowOneStage("dino_four"); // stage 2
    Step(1);
    EXPECT_FALSE(first);
    EXPECT_EQ(Shown(*camp), (std::vector<std::string>{"dino_three_a", "dino_three_b", "dino_three_c"}));
}

TEST_F(BabyDinoCampTest, AStageOneDinosaurThatCanAffordItsLastGrowthLosesItsFigureForGood) {
    dinos().Add("dino_three_a", 0);
    BabyDinoCampSpawnerController* camp = MakeCamp();
    GrowOneStage("dino_three_a");
    ASSERT_EQ(Shown(*camp), (std::vector<std::string>{"dino_three_a"})) << "stage 1, short of its last growth";

    dinos().Add("dino_three_a", 20); // the last growth is affordable now
    Step(1);
    EXPECT_TRUE(Shown(*camp).empty()) << "removed and not made again elsewhere";
    dinos().Add("dino_three_b", 0); // another change fills up with young ones only
    EXPECT_EQ(Shown(*camp), (std::vector<std::string>{"dino_three_b"}));
}

TEST_F(BabyDinoCampTest, AFigureWalksToItsGoalThenStandsGreetsOnceAndPicksTheNextGoal) {
    dinos().Add("dino_three_a", 0);
    BabyDinoCampSpawnerController* camp = MakeCamp();
    BabyDinoCampController* figure = camp->babyDinoCampControllers.front().second.Get();
    ASSERT_NE(figure, nullptr);
    Step(1);
    const engine::Vector3 goal = figure->gotoPosition;
    const float standing = figure->thinkTime;
    EXPECT_GE(standing, 5.0f) << "the first goal on the first frame";
    EXPECT_LE(standing, 10.0f);
    EXPECT_GE(goal.magnitude(), 4.0f - 1e-4f);
    EXPECT_LE(goal.magnitude(), 9.0f + 1e-4f);
    // 1.5 units a second crosses the camp (at most 18 units) in 12 s; the clock stands meanwhile.
    for (int i = 0; i < 700 && figure->isMoving; ++i) Step(1);
    ASSERT_FALSE(figure->isMoving);
    EXPECT_FLOAT_EQ(figure->thinkTime, standing);
    engine::Vector3 left = goal - figure->transform()->position();
    left.y = 0;
    EXPECT_LE(left.sqrMagnitude(), 1.0f + 1e-3f);
    EXPECT_FALSE(figure->didPlay);

    while (figure->thinkTime >= 5.0f) Step(1);
    Step(1);
    EXPECT_TRUE(figure->didPlay) << "one greeting while less than 5 s of standing remain";
    EXPECT_EQ(figure->gotoPosition, goal);
    for (int i = 0; i < 400 && figure->gotoPosition == goal; ++i) Step(1);
    EXPECT_NE(figure->gotoPosition, goal);
    EXPECT_FALSE(figure->didPlay);
}

} // namespace
} // namespace game::testing
