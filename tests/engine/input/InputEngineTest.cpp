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
    // One entry per frame in each list, so the same index in both means the same frame.
    std::vector<Seen> updates, lates;

protected:
    void Update() override { updates.push_back(Now()); }
    void LateUpdate() override { lates.push_back(Now()); }

private:
    // Reads the static Input state at the moment of the call, so a change between the two phases
    // of a frame would show up as a difference between the lists.
    static Seen Now() { return {Input::PointerDown(), Input::PointerHeld(), Input::PointerUp(), Input::mousePosition()}; }
};

TEST_F(InputEngineTest, EveryPhaseOfAFrameSeesTheSameEdges) {
    auto* w = GameObject::Create("watcher")->AddComponent<PointerWatcher>();
    // The tap is queued before the loop runs: it presses in the first frame, lifts in the second
    // and leaves nothing in the third.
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
    // The first moving frame covers 1/60 s of the 0.095 s drag, about 17.5 % of 600, so y is near
    // 205. Five frames make 0.083 s and six make 0.1 s, so the end is reached on the sixth.
    EXPECT_NEAR(w->updates[1].position.y, 100.0f + 600.0f * (1.0f / 60.0f) / 0.095f, 0.5f);
    EXPECT_EQ(w->updates[6].position, Vector2(100, 700));
    EXPECT_TRUE(w->updates[7].up);
}

TEST_F(InputEngineTest, ResetForgetsHeldInput) {
    InputInjector::Press({1, 1});
    InputInjector::PressKey(KeyCode::E);
    InputInjector::Hold({2, 2}, 5.0f);
    // This step lets the input take effect, so the checks after the reset have something to lose:
    // a held button, a held key and a running gesture.
    Engine::Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::E));
    Engine::Reset();
    // A new frame is needed after the reset to show that nothing held or queued comes back.
    Engine::Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::E));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(InputInjector::Busy());
    EXPECT_EQ(Input::touchCount(), 0);
}

} // namespace
