/*
 * Runs the AutoDestroy component frame by frame and checks when its object goes away. The fixture
 * supplies what the component works with: the controller that holds the registered components, and
 * a camera for the on-screen checks. Frames last 0.1 s with the time scale at 0, so the expected
 * timers follow from counting steps. Objects that should vanish are held by a Ref, which tests
 * false once they are destroyed.
 */
#include "core/lifetime/AutoDestroy.h"

#include <gtest/gtest.h>

#include "core/lifetime/AutoDestroyController.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/object/Lifetime.h"
#include "engine/object/Transform.h"
#include "world/camera/CameraController.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

class AutoDestroyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The engine state is global, so it is reset before and after each test to keep objects
        // and time settings from leaking into the next.
        engine::Engine::Reset();
        engine::Engine::SetFrameDelta(0.1);
        // Lifetimes run on unscaled time: a stopped game must not hold them.
        engine::Time::SetTimeScale(0.0f);
        GameObject::Create("Managers")->AddComponent<AutoDestroyController>();
        GameObject* rig = GameObject::Create("Rig");
        auto* cam = rig->AddComponent<engine::Camera>();
        cam->SetOrthographic(true);
        // An orthographic size of 5 shows 5 units above and below the centre. The default position
        // {0, 0, 10} is therefore in view, and x = 100 is far outside.
        cam->SetOrthographicSize(5);
        rig->AddComponent<CameraController>()->Camera = cam;
    }
    void TearDown() override { engine::Engine::Reset(); }

    static AutoDestroy* Make(float destroyAfter, Vector3 position = {0, 0, 10}) {
        GameObject* go = GameObject::Create("Effect");
        go->transform()->SetPosition(position);
        auto* ad = go->AddComponent<AutoDestroy>();
        ad->destroyAfter = destroyAfter;
        return ad;
    }
};

TEST_F(AutoDestroyTest, CountsDownOnUnscaledTimeThenDestroys) {
    // After one step 0.25 - 0.1 = 0.15 is left, and 0.15 / 0.25 = 0.6 of the time. The second step
    // leaves 0.05, the third goes below zero.
    Ref<AutoDestroy> ad = Make(0.25f);
    engine::Engine::Step();
    ASSERT_TRUE(ad);
    EXPECT_TRUE(ad->execute);
    EXPECT_FALSE(ad->destroy);
    EXPECT_NEAR(ad->GetCurrentTimer(), 0.15f, 1e-5);
    EXPECT_NEAR(ad->GetTimerPerc(), 0.6f, 1e-5);
    engine::Engine::Step();
    EXPECT_TRUE(ad);
    engine::Engine::Step();  // the timer drops below zero: removal in the same step
    EXPECT_FALSE(ad);
}

TEST_F(AutoDestroyTest, ZeroDelayRemovesInTheStepThatStartsIt) {
    Ref<AutoDestroy> ad = Make(0.0f);
    EXPECT_FALSE(ad->execute);
    engine::Engine::Step();
    EXPECT_FALSE(ad);
}

TEST_F(AutoDestroyTest, StopWaitsAndAutoStartBeginsAgain) {
    Ref<AutoDestroy> ad = Make(0.25f);
    engine::Engine::Step();
    // Automatic starting is turned off first, otherwise the next frame would begin the countdown
    // again. Stop also puts the timer back to the full 0.25.
    ad->autoStart = false;
    ad->Stop();
    engine::Engine::StepFrames(5);
    ASSERT_TRUE(ad);
    EXPECT_FALSE(ad->execute);
    EXPECT_FLOAT_EQ(ad->currentTimer, 0.25f);
    ad->ResetAutoDestroy();
    engine::Engine::StepFrames(3);
    EXPECT_FALSE(ad);
}

TEST_F(AutoDestroyTest, PooledObjectIsSwitchedOffDetachedAndCountsAgainWhenReused) {
    GameObject* parent = GameObject::Create("Pool");
    // 0.15 runs out in two steps: 0.05, then below zero. A plain pointer is enough here, because
    // the object is switched off and not destroyed.
    AutoDestroy* ad = Make(0.15f);
    ad->disableInsteadOfDestroy = true;
    ad->transform()->SetParent(parent->transform());
    engine::Engine::StepFrames(2);
    GameObject* go = ad->gameObject();
    ASSERT_TRUE(GameObject::IsValid(go));
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(ad->transform()->parent(), nullptr);
    EXPECT_FALSE(ad->execute);
    EXPECT_FALSE(ad->destroy);
    EXPECT_FLOAT_EQ(ad->currentTimer, 0.15f);
    EXPECT_TRUE(AutoDestroyController::Instance()->autoDestroys.empty());

    // Switching the object on registers it with the controller again, and the countdown starts
    // from the full delay.
    go->SetActive(true);
    EXPECT_EQ(AutoDestroyController::Instance()->autoDestroys.size(), 1u);
    engine::Engine::Step();
    EXPECT_TRUE(ad->execute);
    EXPECT_NEAR(ad->currentTimer, 0.05f, 1e-5);
    engine::Engine::Step();
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(AutoDestroyTest, StartWhenVisibleWaitsForTheScreen) {
    // With a delay of 0 the object would go in its first step, so surviving ten frames is due to
    // the visibility wait alone.
    Ref<AutoDestroy> ad = Make(0.0f, {100, 0, 10});
    ad->startWhenVisible = true;
    engine::Engine::StepFrames(10);
    ASSERT_TRUE(ad);
    EXPECT_FALSE(ad->execute);
    ad->transform()->SetPosition({0, 0, 10});
    engine::Engine::Step();
    EXPECT_FALSE(ad);
}

TEST_F(AutoDestroyTest, WaitsForItsParticlesThenForTheObjectToLeaveTheScreen) {
    GameObject* go = GameObject::Create("Burst");
    go->transform()->SetPosition({0, 0, 10});
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main().duration = 0.1f;
    ps->main().loop = false;
    ps->main().startLifetime = 0.1f;
    Ref<AutoDestroy> ad = go->AddComponent<AutoDestroy>();
    ad->destroyAfter = 0.05f;
    ad->destroyWhenOffScreen = true;
    // The system was gathered twice over: from the subtree, then as the object's own.
    EXPECT_EQ(ad->particleSystems.size(), 2u);
    // One system lasts 0.1 of duration plus 0.1 of particle lifetime. Gathering it twice does not
    // double the 0.2.
    EXPECT_FLOAT_EQ(ad->maxParticleDuration, 0.2f);

    engine::Engine::Step();  // timer below zero; the particle wait begins
    ASSERT_TRUE(ad->destroy);
    EXPECT_FALSE(ps->isEmitting());
    engine::Engine::StepFrames(2);  // 0.2 s of particle wait
    ASSERT_TRUE(ad);
    engine::Engine::StepFrames(5);  // still on screen
    ASSERT_TRUE(ad);
    EXPECT_TRUE(ad->destroyWhenOffScreen);
    go->transform()->SetPosition({100, 0, 10});
    engine::Engine::Step();  // seen off screen: the flag clears for good
    ASSERT_TRUE(ad);
    EXPECT_FALSE(ad->destroyWhenOffScreen);
    engine::Engine::Step();
    EXPECT_FALSE(ad);
}

TEST_F(AutoDestroyTest, ParticleLifetimeByCurveMode) {
    GameObject* go = GameObject::Create("Ps");
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main().duration = 2.0f;
    ps->main().startLifetime = 1.5f;
    // Duration plus lifetime: 2 + 1.5 = 3.5. For two constants the 4 is added and not the 1,
    // giving 6. Curve mode yields -1 instead of a length.
    EXPECT_FLOAT_EQ(AutoDestroy::GetParticleLifetime(*ps), 3.5f);
    ps->main().startLifetime = engine::MinMaxCurve::TwoConstants(4.0f, 1.0f);
    EXPECT_FLOAT_EQ(AutoDestroy::GetParticleLifetime(*ps), 6.0f);
    ps->main().startLifetime.mode = engine::ParticleSystemCurveMode::Curve;
    EXPECT_FLOAT_EQ(AutoDestroy::GetParticleLifetime(*ps), -1.0f);
}

} // namespace
} // namespace game
