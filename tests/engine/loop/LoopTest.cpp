// Frame timing: fixed steps per frame, scaled and unscaled time, the hooks.
#include <gtest/gtest.h>

#include "engine/loop/MainThreadQueue.h"
#include "engine/loop/Time.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;
using namespace enginetest;

namespace {

class LoopTest : public EngineTest {};

// Records what Time::deltaTime() returns in each callback. Inside FixedUpdate it is the fixed
// step, inside Update the frame's scaled time, hence two separate fields.
class FixedCounter : public ComponentT<FixedCounter> {
public:
    int fixed = 0;
    float fixedDelta = 0;
    float updateDelta = 0;

protected:
    void FixedUpdate() override {
        ++fixed;
        fixedDelta = Time::deltaTime();
    }
    void Update() override { updateDelta = Time::deltaTime(); }
};

TEST_F(LoopTest, FixedStepsPerFrameFollowElapsedTime) {
    struct Case {
        double frameDelta;
        int frames;
        int expectedSteps;
    };
    // The expected count is the elapsed time divided by the 0.02 s step: four frames of 0.05 s
    // make 0.2 s, so 10 steps. In the last case each 1 s frame counts as 1/3 s, so three frames
    // make 1 s and 50 steps, not 150.
    const Case cases[] = {
        {1.0 / 60, 60, 50},   // 1 s
        {1.0 / 30, 30, 50},   // 1 s
        {0.02, 10, 10},       // exactly one a frame
        {0.05, 4, 10},        // 2 or 3 a frame
        {1.0 / 150, 30, 10},  // most frames none
        {0.25, 4, 50},        // long frames
        {1.0, 3, 50},         // a frame is capped at maximumDeltaTime (1/3 s)
    };
    for (const Case& c : cases) {
        Engine::Reset();
        Engine::SetFrameDelta(c.frameDelta);
        FixedCounter* counter = GameObject::Create("c")->AddComponent<FixedCounter>();
        Engine::Step();  // Start runs in the first frame: no FixedUpdate before it
        // Counting from here leaves the first frame out of the result.
        int before = counter->fixed;
        Engine::StepFrames(c.frames);
        EXPECT_EQ(counter->fixed - before, c.expectedSteps) << "frame delta " << c.frameDelta;
        EXPECT_FLOAT_EQ(counter->fixedDelta, 0.02f);
    }
}

TEST_F(LoopTest, TimeScaleScalesDeltaButNotUnscaled) {
    FixedCounter* counter = GameObject::Create("c")->AddComponent<FixedCounter>();
    Time::SetTimeScale(0.5f);
    // Sixty frames of 1/60 s are 1 s unscaled and, at half scale, 0.5 s scaled. The delta seen by
    // Update halves likewise, to 1/120 s.
    Engine::StepFrames(60);
    EXPECT_NEAR(Time::time(), 0.5f, 1e-4f);
    EXPECT_NEAR(Time::unscaledTime(), 1.0f, 1e-4f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0f, 1e-4f);
    EXPECT_NEAR(counter->updateDelta, 1.0f / 120, 1e-6f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0f / 60, 1e-6f);
    EXPECT_EQ(Time::frameCount(), 60);
    // At scale zero scaled time stands still, so no fixed step falls due, while Engine still runs
    // its frames.
    Time::SetTimeScale(0);
    int fixedBefore = counter->fixed;
    Engine::StepFrames(10);
    EXPECT_EQ(counter->fixed, fixedBefore);
    EXPECT_NEAR(Time::time(), 0.5f, 1e-4f);
}

TEST_F(LoopTest, StepSecondsRunsWholeFrames) {
    // A positive time too short for a frame still runs one whole frame, and zero runs none: 60 + 1
    // + 0 gives the 61 frames checked below.
    EXPECT_EQ(Engine::StepSeconds(1.0), 60);
    EXPECT_EQ(Engine::StepSeconds(0.001), 1);
    EXPECT_EQ(Engine::StepSeconds(0), 0);
    EXPECT_EQ(Time::frameCount(), 61);
}

TEST_F(LoopTest, HooksAndQueueRunAtTheirPlaceInTheFrame) {
    class Order : public ComponentT<Order> {
    protected:
        void FixedUpdate() override { CallLog().push_back("FixedUpdate"); }
        void Update() override { CallLog().push_back("Update"); }
        void LateUpdate() override { CallLog().push_back("LateUpdate"); }
    };
    // Equal to the fixed step, so exactly one FixedUpdate falls into the logged frame.
    Engine::SetFrameDelta(0.02);
    GameObject::Create("o")->AddComponent<Order>();
    // A wrong step length would show in the log as "physics?" and fail the comparison.
    Engine::SetPhysicsStep([](float dt) { CallLog().push_back(dt == 0.02f ? "physics" : "physics?"); });
    Engine::SetTweenStep([](float, float) { CallLog().push_back("tweens"); });
    // Gets the object's first frame over with; the log is then emptied so that only the next frame
    // is compared.
    Engine::Step();
    TakeLog();
    MainThreadQueue::Instance().Post([] { CallLog().push_back("queued"); });
    Engine::Step();
    EXPECT_EQ(TakeLog(), (Log{"queued", "FixedUpdate", "physics", "Update", "tweens", "LateUpdate"}));
    Engine::SetPhysicsStep(nullptr);
    Engine::SetTweenStep(nullptr);
}

TEST_F(LoopTest, ResetHandlersRunOnReset) {
    int calls = 0;
    // The handler holds a reference to the local counter, so it must be removed before the test
    // returns. The second Reset shows that removal works: the count stays at 1.
    int handle = Engine::AddResetHandler([&] { ++calls; });
    Engine::Reset();
    Engine::RemoveResetHandler(handle);
    Engine::Reset();
    EXPECT_EQ(calls, 1);
}

} // namespace

#include "engine/io/Application.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

// Tweens step after Update within a frame, so one made in Update could advance at once. The value
// must still be 0 after the frame that makes it and move only in the next. Reset must then drop
// the tween, whose lambdas hold a pointer to the component.
TEST_F(LoopTest, TweensMadeDuringAFrameAdvanceFromTheNextOne) {
    class Starter : public ComponentT<Starter> {
    public:
        float value = 0;
        bool made = false;

    protected:
        void Update() override {
            // Makes one tween only; otherwise each frame would start another on the same value.
            if (made) return;
            made = true;
            CallLog().push_back("made");
            Starter* self = this;
            (void)Tweens::To([self] { return self->value; }, [self](float v) { self->value = v; }, 1.0f, 1.0f);
        }
    };
    Starter* s = GameObject::Create("s")->AddComponent<Starter>();
    Engine::Step();
    EXPECT_EQ(s->value, 0.0f);
    Engine::Step();
    EXPECT_GT(s->value, 0.0f);
    Engine::Reset();
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0u);
}

TEST_F(LoopTest, FocusAndFrameRateLiveInApplication) {
    Time::SetTargetFrameRate(30);
    EXPECT_EQ(Application::targetFrameRate(), 30);
    Engine::SendApplicationFocus(false);
    EXPECT_FALSE(Application::isFocused());
    Engine::Reset();
    EXPECT_TRUE(Engine::hasFocus());
    // Puts the default back, since the rate is kept in Application and other tests expect 60.
    Time::SetTargetFrameRate(60);
}

} // namespace
