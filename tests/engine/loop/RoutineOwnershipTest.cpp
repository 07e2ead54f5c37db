// Routines started on components: where they run in the frame and when they stop.
#include <gtest/gtest.h>

#include "engine/loop/Routine.h"
#include "engine/scene/PersistentHost.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;
using namespace enginetest;

namespace {

class RoutineOwnershipTest : public EngineTest {};

// Logs before it waits, so starting it gives one tick at once and each resume one more. It never
// returns by itself: when IsRunning turns false, something else has stopped it.
Routine Ticker(std::string label) {
    for (;;) {
        CallLog().push_back(label + ":tick");
        co_await Wait::NextFrame();
    }
}

Routine AtEndOfFrame(std::string label) {
    co_await Wait::EndOfFrame();
    CallLog().push_back(label + ":end-of-frame");
}

// Writes to the same CallLog as the routines, so one list shows how callbacks and routines
// interleave.
class Runner : public ComponentT<Runner> {
protected:
    void Update() override { CallLog().push_back("runner:Update"); }
    void LateUpdate() override { CallLog().push_back("runner:LateUpdate"); }
    void OnDestroy() override { CallLog().push_back("runner:OnDestroy"); }
};

TEST_F(RoutineOwnershipTest, RoutinesRunAfterUpdateAndEndOfFrameBeforeDestruction) {
    Runner* r = GameObject::Create("r")->AddComponent<Runner>();
    RoutineHandle ticker = r->StartCoroutine(Ticker("t"));
    EXPECT_EQ(TakeLog(), (Log{"t:tick"}));  // runs at once up to its first wait
    Engine::Step();
    TakeLog();
    r->StartCoroutine(AtEndOfFrame("e"));
    // Destroy only marks the object here. Had it been torn down at once, both routines would have
    // been ended and neither of their entries could appear in the next step.
    Destroy(r->gameObject());
    Engine::Step();
    // Marked objects get no Update; their routines end when they are torn down.
    EXPECT_EQ(WithoutFixed(TakeLog()), (Log{"t:tick", "e:end-of-frame", "runner:OnDestroy"}));
    EXPECT_FALSE(RoutineScheduler::Instance().IsRunning(ticker));
}

TEST_F(RoutineOwnershipTest, DeactivationStopsRoutinesButDisablingDoesNot) {
    Runner* r = GameObject::Create("r")->AddComponent<Runner>();
    RoutineHandle h = r->StartCoroutine(Ticker("t"));
    r->SetEnabled(false);
    Engine::Step();
    EXPECT_TRUE(RoutineScheduler::Instance().IsRunning(h));
    // Stops the routine inside the call: the check below needs no step in between, whereas the
    // disabled component above kept its routine through a whole step.
    r->gameObject()->SetActive(false);
    EXPECT_FALSE(RoutineScheduler::Instance().IsRunning(h));
    TakeLog();
    Engine::Step();
    EXPECT_TRUE(TakeLog().empty());

    LogCapture capture;
    // The refused start yields a false handle and runs none of the body: had it run up to the
    // first wait, "inactive:tick" would be in the log.
    EXPECT_FALSE(r->StartCoroutine(Ticker("inactive")));
    EXPECT_TRUE(capture.Contains("does not start", LogLevel::Warning));
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(RoutineOwnershipTest, StopCoroutineAndStopAll) {
    Runner* r = GameObject::Create("r")->AddComponent<Runner>();
    RoutineHandle a = r->StartCoroutine(Ticker("a"));
    RoutineHandle b = r->StartCoroutine(Ticker("b"));
    r->StopCoroutine(a);
    EXPECT_FALSE(RoutineScheduler::Instance().IsRunning(a));
    EXPECT_TRUE(RoutineScheduler::Instance().IsRunning(b));
    r->StopAllCoroutines();
    EXPECT_FALSE(RoutineScheduler::Instance().IsRunning(b));
}

TEST_F(RoutineOwnershipTest, PersistentHostRoutinesSurviveSceneLoads) {
    // The runner must be created inside scene A, so that loading B tears it down. PersistentHost
    // is kept across the load, and its routine goes on until the reset.
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("A"));
    Runner* sceneRunner = GameObject::Create("r")->AddComponent<Runner>();
    RoutineHandle sceneRoutine = sceneRunner->StartCoroutine(Ticker("scene"));
    RoutineHandle hostRoutine = PersistentHost::Get()->StartCoroutine(Ticker("host"));
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("B"));
    EXPECT_FALSE(RoutineScheduler::Instance().IsRunning(sceneRoutine));
    EXPECT_TRUE(RoutineScheduler::Instance().IsRunning(hostRoutine));
    Engine::Reset();
    EXPECT_EQ(RoutineScheduler::Instance().Count(), 0u);
}

} // namespace
