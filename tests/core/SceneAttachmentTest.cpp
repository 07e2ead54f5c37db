/*
 * Exercises the static calls of SceneAttachment against a running engine loop: pause and quit
 * relays to listeners, and coroutines that live on a persistent host object. Listeners write what
 * they hear into one shared list, so a test can compare the order of calls as well as their
 * content. Tests that expect a relay to arrive step the engine once after registering, because
 * events sent before the host's first frame has ended are dropped. Coroutine tests count frames
 * through pointers to locals of the test body.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "FoundationFixture.h"
#include "core/scene/SceneAttachment.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/Debug.h"

namespace game {
namespace {

// The list is static and outlives a single test, so the fixture empties it before a test body
// runs.
std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

class Listener : public engine::ComponentT<Listener> {
public:
    std::string name = "l";
    bool fail = false;
    // The entry is written before the throw, so a listener that fails still shows up in the list.
    void OnPause(bool paused) {
        Heard().push_back(name + (paused ? ":pause" : ":resume"));
        if (fail) throw std::runtime_error("listener broke");
    }
    void OnQuit() { Heard().push_back(name + ":quit"); }
};

Listener* MakeListener(const std::string& name) {
    auto* l = engine::GameObject::Create(name)->AddComponent<Listener>();
    l->name = name;
    return l;
}

// Runs until it is stopped. It waits before it counts, so a routine stopped before its next frame
// leaves the count untouched. The counter is a raw pointer and must outlive the routine.
engine::Routine CountFrames(int* frames) {
    for (;;) {
        co_await engine::Wait::NextFrame();
        ++*frames;
    }
}

engine::Routine WaitFrames(int count) {
    for (int i = 0; i < count; ++i) co_await engine::Wait::NextFrame();
}

class SceneAttachmentTest : public testing::FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        Heard().clear();
    }
};

TEST_F(SceneAttachmentTest, HostIsPersistentAndMadeOnlyByGetInstance) {
    // Asked before GetInstance, so it also shows that a fresh test starts without a host.
    EXPECT_FALSE(SceneAttachment::HasInstance());
    SceneAttachment& host = SceneAttachment::GetInstance();
    EXPECT_TRUE(SceneAttachment::HasInstance());
    EXPECT_EQ(host.gameObject()->name(), "_sceneAttachment");
    EXPECT_EQ(&SceneAttachment::GetInstance(), &host);
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Next"));
    EXPECT_EQ(&SceneAttachment::GetInstance(), &host);
}

TEST_F(SceneAttachmentTest, RelaysAreSilentUntilTheEndOfTheHostsFirstFrame) {
    Listener* a = MakeListener("a");
    SceneAttachment::ListenPause(a, &Listener::OnPause);
    SceneAttachment::ListenQuit(a, &Listener::OnQuit);
    // Both events come before the first step. They must be lost, not queued: the final comparison
    // holds just the two events sent after the step.
    engine::Engine::SendApplicationPause(true);
    engine::Engine::SendApplicationQuit();
    EXPECT_TRUE(Heard().empty());
    engine::Engine::Step();  // the host's first frame ends
    engine::Engine::SendApplicationPause(false);
    engine::Engine::SendApplicationQuit();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"a:resume", "a:quit"}));
}

TEST_F(SceneAttachmentTest, ListenersRunInOrderWithDuplicatesAndRemoveTakesTheFirst) {
    Listener* a = MakeListener("a");
    Listener* b = MakeListener("b");
    SceneAttachment::ListenPause(a, &Listener::OnPause);
    SceneAttachment::ListenPause(b, &Listener::OnPause);
    SceneAttachment::ListenPause(a, &Listener::OnPause);
    engine::Engine::Step();
    engine::Engine::SendApplicationPause(true);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"a:pause", "b:pause", "a:pause"}));

    Heard().clear();
    // The registrations are a, b, a. The first removal takes one a, the second the other, and b is
    // left; a removal that dropped all matches at once would give the same final list.
    SceneAttachment::RemovePause(a, &Listener::OnPause);
    SceneAttachment::RemovePause(a, &Listener::OnPause);
    SceneAttachment::RemovePause(a, &Listener::OnPause);  // absent now: nothing
    engine::Engine::SendApplicationPause(true);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"b:pause"}));
}

TEST_F(SceneAttachmentTest, AFailingListenerEndsThatRelayWithoutEscaping) {
    Listener* a = MakeListener("a");
    Listener* b = MakeListener("b");
    a->fail = true;
    SceneAttachment::ListenPause(a, &Listener::OnPause);
    SceneAttachment::ListenPause(b, &Listener::OnPause);
    engine::Engine::Step();
    engine::LogCapture log;
    EXPECT_NO_THROW(engine::Engine::SendApplicationPause(true));
    // b registered after a and hears nothing, which shows that the throw ends the round and not
    // just the one call.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"a:pause"}));
    EXPECT_TRUE(log.Contains("listener broke", engine::LogLevel::Error));
}

TEST_F(SceneAttachmentTest, ADestroyedListenerThatForgotToUnregisterIsSkipped) {
    Listener* a = MakeListener("a");
    Listener* b = MakeListener("b");
    SceneAttachment::ListenPause(a, &Listener::OnPause);
    SceneAttachment::ListenPause(b, &Listener::OnPause);
    engine::Engine::Step();
    // No RemovePause comes first, so the relay meets a registration whose object is gone and must
    // go on to b.
    engine::Destroy(a->gameObject());
    engine::Engine::SendApplicationPause(true);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"b:pause"}));
}

TEST_F(SceneAttachmentTest, HostRoutinesSurviveSceneLoadsAndStopOnRequest) {
    int frames = 0;
    engine::RoutineHandle h = SceneAttachment::AttachCoroutine(CountFrames(&frames));
    engine::Engine::StepFrames(2);
    // The running count serves as the baseline, so the test does not depend on how many frames the
    // start of the routine takes. Only the differences matter: two more after the load, none after
    // the stop.
    int before = frames;
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Next"));
    engine::Engine::StepFrames(2);
    EXPECT_EQ(frames, before + 2);
    SceneAttachment::StopOneCoroutine(h);
    engine::Engine::Step();
    EXPECT_EQ(frames, before + 2);

    int other = 0;
    SceneAttachment::AttachCoroutine(CountFrames(&other));
    // Stopped before any step, so CountFrames is still in its first wait and the count stays 0.
    SceneAttachment::StopCoroutines();
    engine::Engine::Step();
    EXPECT_EQ(other, 0);
}

engine::Routine AwaitHosted(bool* done) {
    co_await SceneAttachment::WaitCoroutine(WaitFrames(3));
    *done = true;
}

TEST_F(SceneAttachmentTest, WaitCoroutineEndsWhenTheHostedRoutineHasEnded) {
    bool done = false;
    auto* owner = engine::GameObject::Create("Owner")->AddComponent<Listener>();
    owner->StartCoroutine(AwaitHosted(&done));
    // WaitFrames(3) needs three frames, so two steps cannot finish it. Three further steps make
    // five, which leaves room for the handover between the hosted routine and the one that waits
    // for it.
    engine::Engine::StepFrames(2);
    EXPECT_FALSE(done);
    engine::Engine::StepFrames(3);
    EXPECT_TRUE(done);
}

} // namespace
} // namespace game
