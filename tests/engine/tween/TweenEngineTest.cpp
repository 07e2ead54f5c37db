// Tweens driven by the frame loop: first-tick timing against updates, time
// scale, destroyed targets, routines.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/loop/Routine.h"
#include "engine/loop/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;
using namespace enginetest;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class TweenEngineTest : public EngineTest {};

// Runs `action` in its first Update.
class OnFirstUpdate : public ComponentT<OnFirstUpdate> {
public:
    std::function<void(OnFirstUpdate&)> action;
    int updates = 0;

protected:
    void Update() override {
        if (updates++ == 0 && action) action(*this);
    }
};

TEST_F(TweenEngineTest, MadeInAnUpdateFirstAdvancesInTheNextFrame) {
    float v = 0.0f;
    auto* c = GameObject::Create("maker")->AddComponent<OnFirstUpdate>();
    c->action = [&v](OnFirstUpdate&) {
        Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 10.0f * kFrame).SetEase(Ease::Linear);
    };
    Engine::Step();
    EXPECT_EQ(c->updates, 1);
    EXPECT_EQ(v, 0.0f);
    Engine::Step();
    EXPECT_NEAR(v, 0.1f, 1e-5f);
    Engine::StepFrames(9);
    EXPECT_EQ(v, 1.0f);
}

TEST_F(TweenEngineTest, MadeBetweenFramesAdvancesInTheNextOne) {
    float v = 0.0f;
    Engine::Step();
    Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 10.0f * kFrame).SetEase(Ease::Linear);
    Engine::Step();
    EXPECT_NEAR(v, 0.1f, 1e-5f);
}

TEST_F(TweenEngineTest, UnscaledTimeRunsUnderTimeScaleZero) {
    Transform* scaled = GameObject::Create("scaled")->transform();
    Transform* unscaled = GameObject::Create("unscaled")->transform();
    int calls = 0;
    Tweens::Move(*scaled, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Tweens::Move(*unscaled, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetUnscaledTime();
    Tweens::DelayedCall(0.5f, [&] { ++calls; }).SetUnscaledTime();
    Time::SetTimeScale(0.0f);
    Engine::StepFrames(30);
    ExpectNear(scaled->position(), {0, 0, 0});
    ExpectNear(unscaled->position(), {5, 0, 0});
    EXPECT_EQ(calls, 1);
    Time::SetTimeScale(1.0f);
    Engine::StepFrames(30);
    ExpectNear(scaled->position(), {5, 0, 0});
    ExpectNear(unscaled->position(), {10, 0, 0});
}

TEST_F(TweenEngineTest, TweensOfADestroyedObjectEndQuietly) {
    GameObject* go = GameObject::Create("doomed");
    auto* c = go->AddComponent<OnFirstUpdate>();
    int calls = 0, sequenceEnd = 0;
    Tween move = Tweens::Move(*go->transform(), {10, 0, 0}, 1.0f).OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
    Tween later = Tweens::DelayedCall(0.1f, [&] { ++calls; }).SetTarget(c);
    Sequence seq = Tweens::NewSequence(); // not bound to the object: only its item is
    seq.Append(Tweens::Scale(*go->transform(), 2.0f, 1.0f)).AppendCallback([&] { ++sequenceEnd; });
    Engine::StepFrames(3);
    Destroy(go);
    Engine::StepFrames(60); // torn down at the end of the first of these frames
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(later.IsActive());
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(seq.IsActive()); // it played on past its dead item
    EXPECT_EQ(sequenceEnd, 1);
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0u);

    // Killing by a dead target with completion writes nothing either.
    GameObject* other = GameObject::Create("other");
    Transform* t = other->transform();
    Tweens::Move(*t, {5, 0, 0}, 1.0f);
    Destroy(other);
    EXPECT_EQ(Tweens::KillTweensOf(t, true), 1);
    Engine::Step();
}

TEST_F(TweenEngineTest, KillByTargetWithAndWithoutCompletion) {
    for (bool complete : {false, true}) {
        Engine::Reset();
        Transform* t = GameObject::Create("mover")->transform();
        int completes = 0;
        Tweens::Move(*t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
        Tweens::Scale(*t, 3.0f, 1.0f).SetEase(Ease::Linear);
        Engine::StepFrames(30);
        EXPECT_EQ(Tweens::CountTweensOf(t), 2);
        EXPECT_EQ(Tweens::KillTweensOf(t, complete), 2);
        Engine::StepFrames(60);
        EXPECT_EQ(completes, complete ? 1 : 0);
        ExpectNear(t->position(), complete ? Vector3{10, 0, 0} : Vector3{5, 0, 0});
        ExpectNear(t->localScale(), complete ? Vector3{3, 3, 3} : Vector3{2, 2, 2});
    }
}

TEST_F(TweenEngineTest, EngineResetDropsEveryTween) {
    float v = 0.0f;
    Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f);
    Engine::Reset();
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0u);
    Engine::StepFrames(120);
    EXPECT_EQ(v, 0.0f);
}

// ---- routines ----

std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

Routine WaitForTween(Tween tween) {
    Trace().push_back("waiting at " + std::to_string(Time::frameCount()));
    co_await Wait::Until([tween] { return !tween.IsActive(); });
    Trace().push_back("resumed at " + std::to_string(Time::frameCount()));
}

std::vector<int>& Frames() {
    static std::vector<int> frames;
    return frames;
}

// Starts a tween from inside a routine (before the frame's tween point) and
// waits for it through the tween's own handle.
Routine StartTweenThenWait(Ref<Transform> t) {
    co_await Wait::NextFrame();
    Frames().push_back(Time::frameCount());
    Tween move = Tweens::MoveX(*t, 1.0f, 1.5f * kFrame).SetEase(Ease::Linear).OnComplete([] {
        Frames().push_back(Time::frameCount());
    });
    co_await Wait::While([move] { return move.IsActive(); });
    Frames().push_back(Time::frameCount());
    Trace().push_back("x=" + std::to_string(t ? t->position().x : -1.0f));
}

TEST_F(TweenEngineTest, RoutinesAndTweensShareTheFrameInOrder) {
    Trace().clear();
    GameObject* go = GameObject::Create("host");
    auto* host = go->AddComponent<OnFirstUpdate>();
    Engine::Step(); // frame 1
    Tween t = Tweens::DelayedCall(2.5f * kFrame, [] { Trace().push_back("call at " + std::to_string(Time::frameCount())); });
    host->StartCoroutine(WaitForTween(t));
    Engine::StepFrames(5);
    // The call runs at the tween point of frame 4; routines resume before tweens,
    // so the waiting routine sees it gone in frame 5.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"waiting at 1", "call at 4", "resumed at 5"}));

    Trace().clear();
    Frames().clear();
    host->StartCoroutine(StartTweenThenWait(Ref<Transform>(go->transform())));
    Engine::StepFrames(6);
    ASSERT_EQ(Frames().size(), 3u);
    const int made = Frames()[0];
    EXPECT_EQ(Frames()[1], made + 2); // first advance in the next frame, two frames of 1.5
    EXPECT_EQ(Frames()[2], made + 3); // the routine sees it ended in the frame after
    EXPECT_EQ(Trace(), (std::vector<std::string>{"x=1.000000"}));
}

TEST_F(TweenEngineTest, CompletionCallbackMayStartARoutine) {
    Trace().clear();
    auto* host = GameObject::Create("host")->AddComponent<OnFirstUpdate>();
    Tween first = Tweens::DelayedCall(kFrame, [] {});
    Tweens::DelayedCall(kFrame, [host, first] { host->StartCoroutine(WaitForTween(first)); });
    Engine::StepFrames(2);
    // The routine starts inside the tween step, after `first` has ended in it: no wait.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"waiting at 1", "resumed at 1"}));
}

} // namespace
