// Input seen from components while the frame loop runs.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;
using namespace enginetest;

namespace {

class InputEngineTest : public EngineTest {};

// Records what the pointer looked like in each Update and LateUpdate.
class PointerWatcher : public ComponentT<PointerWatcher> {
public:
    struct Seen {
        bool down, held, up;
        Vector2 position;
    };
    std::vector<Seen> updates, lates;

protected:
    void Update() override { updates.push_back(Now()); }
    void LateUpdate() override { lates.push_back(Now()); }

private:
    static Seen Now() { return {Input::PointerDown(), Input::PointerHeld(), Input::PointerUp(), Input::mousePosition()}; }
};

TEST_F(InputEngineTest, EveryPhaseOfAFrameSeesTheSameEdges) {
    auto* w = GameObject::Create("watcher")->AddComponent<PointerWatcher>();
    InputInjector::Tap({540, 960});
    Engine::StepFrames(3);
    ASSERT_EQ(w->updates.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(w->updates[i].down, w->lates[i].down);
        EXPECT_EQ(w->updates[i].up, w->lates[i].up);
    }
    EXPECT_TRUE(w->updates[0].down);
    EXPECT_TRUE(w->updates[1].up);
    EXPECT_FALSE(w->updates[2].down || w->updates[2].held || w->updates[2].up);
}

TEST_F(InputEngineTest, DragSpreadsOverFramesOfTheLoop) {
    auto* w = GameObject::Create("watcher")->AddComponent<PointerWatcher>();
    InputInjector::Drag({100, 100}, {100, 700}, 0.095f); // the default frame is 1/60 s
    while (InputInjector::Busy()) Engine::Step();
    ASSERT_EQ(w->updates.size(), 8u); // press, six moving frames, lift
    EXPECT_TRUE(w->updates.front().down);
    EXPECT_NEAR(w->updates[1].position.y, 100.0f + 600.0f * (1.0f / 60.0f) / 0.095f, 0.5f);
    EXPECT_EQ(w->updates[6].position, Vector2(100, 700));
    EXPECT_TRUE(w->updates[7].up);
}

TEST_F(InputEngineTest, ResetForgetsHeldInput) {
    InputInjector::Press({1, 1});
    InputInjector::PressKey(KeyCode::E);
    InputInjector::Hold({2, 2}, 5.0f);
    Engine::Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::E));
    Engine::Reset();
    Engine::Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::E));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(InputInjector::Busy());
    EXPECT_EQ(Input::touchCount(), 0);
}

} // namespace

namespace {

// Records each Update's view of one key and of the wheel.
class KeyWatcher : public ComponentT<KeyWatcher> {
public:
    struct Seen {
        bool down, held, up;
        float wheel;
    };
    KeyCode key = KeyCode::W;
    std::vector<Seen> frames;

protected:
    void Update() override {
        frames.push_back({Input::GetKeyDown(key), Input::GetKey(key), Input::GetKeyUp(key), Input::mouseScrollDelta().y});
    }
};

int FramesHeld(const std::vector<KeyWatcher::Seen>& frames) {
    int held = 0;
    for (const auto& f : frames) held += f.held ? 1 : 0;
    return held;
}

TEST_F(InputEngineTest, ATimedKeyIsHeldForItsSecondsOfFramesThenLifted) {
    struct Case {
        float seconds;
        int heldFrames; // of 1/60 s
    };
    for (const Case c : {Case{0.0f, 1}, Case{0.04f, 3}, Case{0.99f, 60}}) {
        SCOPED_TRACE(c.seconds);
        Engine::Reset();
        auto* w = GameObject::Create("watcher")->AddComponent<KeyWatcher>();
        InputInjector::HoldKey(KeyCode::W, c.seconds);
        Engine::StepFrames(c.heldFrames + 3);
        EXPECT_TRUE(w->frames.front().down);
        EXPECT_EQ(FramesHeld(w->frames), c.heldFrames);
        EXPECT_TRUE(w->frames[static_cast<size_t>(c.heldFrames)].up);
        EXPECT_NEAR(Input::GetAxis("Vertical"), 0.0f, 0.0f) << "lifted";
    }
}

TEST_F(InputEngineTest, HoldingATimedKeyAgainRestartsItsTimeWithoutASecondPress) {
    auto* w = GameObject::Create("watcher")->AddComponent<KeyWatcher>();
    InputInjector::HoldKey(KeyCode::W, 0.04f);
    Engine::StepFrames(2);
    InputInjector::HoldKey(KeyCode::W, 0.04f);
    Engine::StepFrames(6);
    EXPECT_EQ(FramesHeld(w->frames), 5);
    int presses = 0;
    for (const auto& f : w->frames) presses += f.down ? 1 : 0;
    EXPECT_EQ(presses, 1);
}

TEST_F(InputEngineTest, ATimedScrollMovesTheWheelEveryFrameOfItsSeconds) {
    auto* w = GameObject::Create("watcher")->AddComponent<KeyWatcher>();
    InputInjector::ScrollFor({0, -1}, 0.04f);
    InputInjector::ScrollFor({0, -0.5f}, 0.0f);
    Engine::StepFrames(5);
    ASSERT_EQ(w->frames.size(), 5u);
    EXPECT_FLOAT_EQ(w->frames[0].wheel, -1.5f) << "both in the first frame";
    EXPECT_FLOAT_EQ(w->frames[1].wheel, -1.0f);
    EXPECT_FLOAT_EQ(w->frames[2].wheel, -1.0f);
    EXPECT_FLOAT_EQ(w->frames[3].wheel, 0.0f);
}

TEST_F(InputEngineTest, CancellingGesturesLiftsTimedKeysAndStopsTimedScrolls) {
    auto* w = GameObject::Create("watcher")->AddComponent<KeyWatcher>();
    InputInjector::HoldKey(KeyCode::W, 5.0f);
    InputInjector::ScrollFor({0, 1}, 5.0f);
    Engine::Step();
    InputInjector::CancelGestures();
    Engine::Step();
    EXPECT_TRUE(w->frames.back().up);
    EXPECT_FLOAT_EQ(w->frames.back().wheel, 0.0f);
}

} // namespace
