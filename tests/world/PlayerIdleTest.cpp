// Idle auto-play in the camp: which box, order and harvestable it takes, how
// stops hold it, the wall it steps past, and the pause when the camp unloads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camp/buildings/BuildingHarvestController.h"
#include "camp/harvest/HarvestableController.h"
#include "camp/orders/OrderBox.h"
#include "core/boot/GameLayers.h"
#include "core/scene/SceneCache.h"
#include "engine/object/GameObject.h"
#include "engine/object/Lifetime.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneManager.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"
#include "world/inventory/InventoryController.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerIdleController.h"
#include "world/stack/StackBox.h"

namespace {

using game::BuildingHarvestController;
using game::PlayerIdleController;

// Boots the game to the camp before each test. Idle play is a singleton that a test may leave
// running, so TearDown stops it, asking HasInstance first so as not to go through Instance() when
// there is none.
class PlayerIdleTest : public ::testing::Test {
protected:
    void SetUp() override { scenario::BootToCamp(game); }
    void TearDown() override {
        if (PlayerIdleController::HasInstance()) idle().Stop();
    }

    static PlayerIdleController& idle() { return PlayerIdleController::Instance(); }
    static engine::Transform* PlayerAt() { return game::PlayerController::Instance()->transform(); }
    /// The harvest buildings with a stack box, in the order idle play sees them.
    static std::vector<BuildingHarvestController*> WithBoxes() {
        std::vector<BuildingHarvestController*> out;
        for (BuildingHarvestController* b : PlayerIdleController::GetBuildings())
            if (b->StackBox) out.push_back(b);
        return out;
    }
    /// Plays, then runs frames until the cycle reaches the step (each empty step takes a frame).
    void PlayUntil(const std::string& step) {
        // Play may already pick the step, so the loop tests it before the first frame. It gives up
        // after 10 frames without failing, so callers assert the step themselves.
        idle().Play();
        for (int i = 0; i < 10 && idle().step != step; ++i) game.StepFrames(1);
    }
    static void Stack(BuildingHarvestController* b, int32_t count, int32_t size) {
        b->StackBox->SetMaxSize(size);
        b->StackBox->AddStack(count, "wood");
    }

    support::GameHarness game;
};

TEST_F(PlayerIdleTest, ABoxIsCollectedOnlyOverEightyPercentFull) {
    std::vector<BuildingHarvestController*> boxes = WithBoxes();
    ASSERT_FALSE(boxes.empty());
    Stack(boxes[0], 8, 10);
    idle().Play();
    EXPECT_NE(idle().step, "collect") << "8 of 10 is not more than 80 %";
    // Stopped and played again because the choice is made inside Play; no frame runs in this test.
    // With the ninth piece the box is 90 % full, over the limit.
    idle().Stop();
    boxes[0]->StackBox->AddStack(1, "wood");
    idle().Play();
    EXPECT_EQ(idle().step, "collect");
    EXPECT_EQ(idle().target.Get(), boxes[0]->gameObject());
}

TEST_F(PlayerIdleTest, OfTwoBoxesAsNearTheEarlierBuildingIsChosen) {
    std::vector<BuildingHarvestController*> boxes = WithBoxes();
    ASSERT_GE(boxes.size(), 2u);
    Stack(boxes[0], 9, 10);
    Stack(boxes[1], 9, 10);
    const engine::Vector3 a = boxes[0]->StackBox->transform()->position();
    const engine::Vector3 b = boxes[1]->StackBox->transform()->position();
    const engine::Vector3 middle = (a + b) * 0.5f;
    // The tie has to be exact: a rounding difference in the squared distances would decide the
    // choice by nearness and leave the building order untested.
    ASSERT_EQ((a - middle).sqrMagnitude(), (b - middle).sqrMagnitude());
    PlayerAt()->SetPosition(middle);
    idle().Play();
    EXPECT_EQ(idle().target.Get(), boxes[0]->gameObject());
}

TEST_F(PlayerIdleTest, TheHarvestStepLooksForTheScarcestResourceThenForAny) {
    game::InventoryController& inventory = game::InventoryController::Instance();
    // Five of each other resource against no wood makes wood the scarcest, so it is what the
    // harvest step should look for first.
    for (const char* item : {"stone", "fiber", "clay", "amber"}) inventory.AddItem(item, 5);
    ASSERT_EQ(inventory.GetAmount("wood"), 0);
    game::HarvestableController* wood = idle().FindHarvestableController(true, "wood");
    ASSERT_NE(wood, nullptr);
    PlayUntil("harvest");
    ASSERT_EQ(idle().step, "harvest");
    auto* chosen = idle().target->GetComponent<game::HarvestableController>();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->Id, "wood");
    idle().Stop();

    // No wood to harvest: the nearest of any kind.
    for (auto& [id, list] : game::HarvestableController::InCircleHarvestableControllers())
        if (id == "wood")
            for (const auto& h : list)
                if (h) engine::Destroy(h->gameObject());
    // Frames pass so that the destroyed harvestables are gone before the search is repeated; it
    // then finds no wood and the step has to fall back to another kind.
    game.StepFrames(2);
    EXPECT_EQ(idle().FindHarvestableController(true, "wood"), nullptr);
    PlayUntil("harvest");
    ASSERT_EQ(idle().step, "harvest");
    ASSERT_TRUE(idle().target);
    EXPECT_NE(idle().target->GetComponent<game::HarvestableController>()->Id, "wood");
}

TEST_F(PlayerIdleTest, AfterTenHarvestTargetsTheCycleGoesBackToTheCollectStep) {
    std::vector<std::string> steps;
    int key = 0;
    // The address of key is the handle for taking the callback off again. That has to happen
    // before the test body ends, because the callback writes to the local steps while the
    // fixture's game lives on.
    idle().onTarget.Add(&key, [&](const std::string& step, engine::GameObject*) { steps.push_back(step); });
    PlayUntil("harvest");
    ASSERT_EQ(idle().step, "harvest");
    // A box over 80 % full waits for the next cycle.
    std::vector<BuildingHarvestController*> boxes = WithBoxes();
    ASSERT_FALSE(boxes.empty());
    // Filled after the harvest step has begun, so this cycle's collect step has already gone by
    // and a collect target can come just from a new cycle.
    Stack(boxes[0], 9, 10);
    for (int i = 0; i < 600 && (steps.empty() || steps.back() != "collect"); ++i) game.StepSeconds(1.0);
    idle().onTarget.Remove(&key);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back(), "collect");
    // One entry for each harvest target plus the closing collect: ten targets make eleven entries,
    // and the loop below checks that those before the last are harvests.
    ASSERT_EQ(steps.size(), static_cast<size_t>(PlayerIdleController::HarvestTargetsTotal + 1));
    for (size_t i = 0; i + 1 < steps.size(); ++i) EXPECT_EQ(steps[i], "harvest") << i;
}

TEST_F(PlayerIdleTest, AnOpenPanelHaltsTheFillStepButNotTheCollectStep) {
    BuildingHarvestController* keep = dynamic_cast<BuildingHarvestController*>(scenario::FindBuilding("keep"));
    ASSERT_NE(keep, nullptr);
    game::InventoryController::Instance().AddItem("wood", 40);  // the keep's whole first order
    // The reward serves to get a panel open, and the second that follows gives it time to appear.
    // The test does not close it, so the collect step further down runs under the same panel.
    ASSERT_TRUE(game.Run("cheat reward wood 1").ok);
    game.StepSeconds(1.0);
    ASSERT_TRUE(game::SceneCache::Instance().IsAnyPanelOpen());
    PlayerAt()->SetPosition({0.0f, 0.0f, -6.0f});
    PlayUntil("fill");
    ASSERT_EQ(idle().step, "fill");
    const engine::Vector3 before = PlayerAt()->position();
    game.StepSeconds(1.0);
    EXPECT_LT((PlayerAt()->position() - before).magnitude(), 0.1f) << "held while the panel is open";
    idle().Stop();

    std::vector<BuildingHarvestController*> boxes = WithBoxes();
    ASSERT_FALSE(boxes.empty());
    Stack(boxes[0], 9, 10);
    idle().Play();
    ASSERT_EQ(idle().step, "collect");
    game.StepSeconds(1.0);
    EXPECT_GT((PlayerAt()->position() - before).magnitude(), 1.0f) << "the collect step walks on";
}

TEST_F(PlayerIdleTest, AWallWithinTwoInFrontIsSteppedPastAFarOneIsNot) {
    engine::GameObject* wall = engine::GameObject::Create("TestWall");
    wall->SetLayer(game::kEnvironmentLayer);
    wall->AddComponent<engine::BoxCollider>()->SetSize({20.0f, 4.0f, 1.0f});
    engine::Transform* player = PlayerAt();
    player->SetPosition({0.0f, 0.0f, -5.0f});
    player->SetRotation(engine::Quaternion::identity());
    const engine::Vector3 target(0.0f, 0.0f, 5.0f);

    wall->transform()->SetPosition({0.0f, 0.0f, -3.5f});  // its near face 1 in front
    // A frame lets the physics take in the moved collider before the line is checked.
    game.StepFrames(1);
    idle().CheckCanyonLineToward(target);
    // The wall is 1 deep, so at -3.5 it reaches from -4 to -3. The player at -5 is put 2 beyond
    // the far face: -3 + 2 = -1.
    EXPECT_NEAR(player->position().z, -1.0f, 1e-3f) << "2 before the wall's far face, on the target's side";

    player->SetPosition({0.0f, 0.0f, -5.0f});
    wall->transform()->SetPosition({0.0f, 0.0f, 1.0f});  // on the line, but 5.5 ahead
    game.StepFrames(1);
    // The frame above may have moved or turned the player, so its pose is set again: this case
    // depends on the 5.5 between -5 and the near face at 0.5.
    player->SetPosition({0.0f, 0.0f, -5.0f});
    player->SetRotation(engine::Quaternion::identity());
    idle().CheckCanyonLineToward(target);
    EXPECT_NEAR(player->position().z, -5.0f, 1e-3f);
}

TEST_F(PlayerIdleTest, UnloadingTheCampPausesIdlePlayAndKeepsItsSwitch) {
    idle().Play();
    ASSERT_FALSE(idle().IsPaused());
    std::string error;
    ASSERT_TRUE(game.LoadScene("Sandbox", &error)) << error;
    game.StepFrames(2);
    EXPECT_TRUE(idle().IsPaused());
    // The switch and the pause are separate states: the scene change sets the pause and leaves
    // IsIdle on.
    EXPECT_TRUE(idle().IsIdle);
}

} // namespace
