/*
 * Drives the UI focus animation and the reward spawn push frame by frame and checks what they
 * leave behind. A focus waits for a second with no open panel, blocks camera input through the
 * highlight controller while the element flies to the screen centre and back, then releases input
 * and runs the callback. The tests read the element's transform, the blocker state and the
 * callback count between steps, so the frame counts must stay in line with those phases. The spawn
 * test reads the rigidbody straight after the call, without stepping.
 */
#include <gtest/gtest.h>

#include "core/data/GameUtils.h"
#include "core/scene/SceneCache.h"
#include "engine/object/Lifetime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/util/Random.h"
#include "tests/ui/WidgetScene.h"
#include "world/camera/CameraHighlightController.h"

namespace game::widgettest {
namespace {

using engine::GameObject;
using engine::Vector3;

class FocusAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = WidgetScene::Make();
        highlight = GameObject::Create("Highlight")->AddComponent<CameraHighlightController>();
        element = engine::UI::CreateElement("Button", scene.canvas->transform());
        // Well away from the focus point (540, 960), so that the flight out and the return to 100
        // can be told apart.
        element->transform()->SetPosition({100, 100, 0});
    }
    void TearDown() override { engine::Engine::Reset(); }

    WidgetScene scene;
    CameraHighlightController* highlight = nullptr;
    GameObject* element = nullptr;
    int called = 0;
};

TEST_F(FocusAnimationTest, WaitsForAFreeSecondThenFocusesAndReturns) {
    OpenPanel panel;
    SceneCache::Instance().AddActivePanel(panel);
    GameUtils::FocusAnimateUI(element->transform(), [this] { ++called; });
    engine::Engine::StepFrames(30);  // a panel is open: these frames do not count
    EXPECT_FALSE(highlight->AreThereBlockers());
    SceneCache::Instance().RemoveActivePanel(panel);
    // Counting starts once the panel is gone: nine frames fall short of the free second, and the
    // two after them pass it.
    engine::Engine::StepFrames(9);
    EXPECT_FALSE(highlight->AreThereBlockers());
    engine::Engine::StepFrames(2);
    ASSERT_TRUE(highlight->AreThereBlockers());
    EXPECT_TRUE(CameraController::Instance()->disableInputs);

    engine::Engine::StepFrames(6);  // past the first 0.5 s
    EXPECT_NEAR(element->transform()->position().x, 540, 0.5f);
    EXPECT_NEAR(element->transform()->position().y, 960, 0.5f);
    EXPECT_NEAR(element->transform()->localScale().x, 2, 1e-3);
    EXPECT_EQ(called, 0);

    engine::Engine::StepFrames(22);
    EXPECT_EQ(called, 1);
    EXPECT_NEAR(element->transform()->position().x, 100, 1e-2);
    EXPECT_NEAR(element->transform()->localScale().x, 1, 1e-3);
    EXPECT_FALSE(highlight->AreThereBlockers());
    EXPECT_FALSE(CameraController::Instance()->disableInputs);
}

TEST_F(FocusAnimationTest, AnElementDestroyedMidwayDoesNotLeaveInputBlocked) {
    GameUtils::FocusAnimateUI(element->transform(), [this] { ++called; });
    // Long enough to pass the wait and be in flight, which the next assertion confirms before the
    // element is destroyed.
    engine::Engine::StepFrames(15);
    ASSERT_TRUE(highlight->AreThereBlockers());
    engine::Destroy(element);
    engine::Engine::StepFrames(40);
    EXPECT_FALSE(highlight->AreThereBlockers());
    EXPECT_FALSE(CameraController::Instance()->disableInputs);
    EXPECT_EQ(called, 1);
}

TEST_F(FocusAnimationTest, NothingHappensWithoutAHighlightController) {
    engine::Destroy(highlight->gameObject());
    // Lets the destruction take effect before the animation looks for a controller.
    engine::Engine::Step();
    GameUtils::FocusAnimateUI(element->transform(), [this] { ++called; });
    engine::Engine::StepFrames(60);
    // Without a controller the callback is dropped too, so a caller can't count on it to continue.
    EXPECT_EQ(called, 0);
    EXPECT_FALSE(CameraController::Instance()->disableInputs);
}

TEST_F(FocusAnimationTest, SpawnedRewardsPopUpAndSpin) {
    engine::PhysicsWorld::Instance().Reset();
    GameObject* egg = GameObject::Create("Egg");
    auto* body = egg->AddComponent<engine::Rigidbody>();
    GameUtils::AnimateSpawn(egg);
    const Vector3 v = body->velocity();
    EXPECT_FLOAT_EQ(v.y, 25.0f);
    // The sideways push has no fixed direction, so its length is checked, with a little room for
    // float rounding.
    EXPECT_LE(std::sqrt(v.x * v.x + v.z * v.z), 5.0f + 1e-4f);
    EXPECT_NEAR(body->angularVelocity().magnitude(), 100.0f, 1e-2);
    GameUtils::AnimateSpawn(GameObject::Create("NoBody"));  // nothing to push
    GameUtils::AnimateSpawn(nullptr);
    engine::PhysicsWorld::Instance().Reset();
}

} // namespace
} // namespace game::widgettest
