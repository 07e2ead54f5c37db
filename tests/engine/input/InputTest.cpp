/*
 * Drives Input by hand, without the engine loop: InputInjector calls change pending state, and
 * Input::BeginFrame turns that into the snapshot which the read functions return. Tests therefore
 * inject first, then call Frame(), then read. The state is static, so the fixture resets it around
 * each test. The first half covers edges, touches, axes and the wheel, and the later tests cover
 * queued gestures, whose progress depends on the frame time, and key names.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/util/Debug.h"

namespace engine {
namespace {

// The frame counts expected of drags and holds follow from this length: a gesture reaches its end
// on the first frame at or past its duration.
constexpr float kFrame = 1.0f / 60.0f;

class InputTest : public ::testing::Test {
protected:
    // Resetting before and after keeps held keys and queued gestures from passing into this test
    // or out of it.
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    static void Frame(float dt = kFrame) { Input::BeginFrame(dt); }

    // One frame's view of a button or key. The defaulted comparison lets whole sequences of frames
    // be checked with a single EXPECT_EQ.
    struct Edges {
        bool down, held, up;
        bool operator==(const Edges&) const = default;
    };
    static Edges Button(int b) { return {Input::GetMouseButtonDown(b), Input::GetMouseButton(b), Input::GetMouseButtonUp(b)}; }
    static Edges Key(KeyCode k) { return {Input::GetKeyDown(k), Input::GetKey(k), Input::GetKeyUp(k)}; }
};

TEST_F(InputTest, ButtonAndKeyEdgesHoldForOneFrame) {
    const Vector2 p{100, 200};
    std::vector<Edges> buttons, keys;
    InputInjector::Press(p);
    InputInjector::PressKey(KeyCode::Q);
    for (int frame = 0; frame < 5; ++frame) {
        // The release is injected before the third frame begins, so that frame shows the up edge
        // with held already false.
        if (frame == 2) {
            InputInjector::Release();
            InputInjector::ReleaseKey(KeyCode::Q);
        }
        Frame();
        buttons.push_back(Button(0));
        keys.push_back(Key(KeyCode::Q));
    }
    const std::vector<Edges> expected = {
        {true, true, false}, {false, true, false}, {false, false, true}, {false, false, false}, {false, false, false}};
    EXPECT_EQ(buttons, expected);
    EXPECT_EQ(keys, expected);
}

TEST_F(InputTest, APressAndReleaseBetweenFramesShowsBothEdges) {
    InputInjector::Press({1, 1});
    InputInjector::Release();
    InputInjector::PressKey(KeyCode::Space);
    InputInjector::ReleaseKey(KeyCode::Space);
    Frame();
    // Held is false because the button is up when the frame begins, yet the press is not lost.
    // Code that watches just the held state would miss so quick a tap.
    EXPECT_EQ(Button(0), (Edges{true, false, true}));
    EXPECT_EQ(Key(KeyCode::Space), (Edges{true, false, true}));
    Frame();
    EXPECT_EQ(Button(0), (Edges{false, false, false}));
}

TEST_F(InputTest, ReadsComeFromTheFrameSnapshot) {
    InputInjector::Press({5, 5});
    EXPECT_FALSE(Input::GetMouseButton(0)); // not before the frame begins
    Frame();
    // These arrive after the snapshot was taken, so the current frame goes on showing the press at
    // its old place. They wait for the next Frame().
    InputInjector::MoveTo({50, 60});
    InputInjector::Release();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(5, 5));
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputTest, PointerIsTheFirstTouchAndButtonOneIsMouseOnly) {
    // Button 1 counts for the pointer checks and moves the mouse position, but it makes no touch;
    // pressing button 0 below does.
    InputInjector::Press({300, 400}, 1);
    Frame();
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mousePosition(), Vector2(300, 400));

    // One button goes up and another goes down between the same two frames, so the pointer reports
    // both edges at once. Code must not treat them as exclusive.
    InputInjector::Release(1);
    InputInjector::Press({10, 20});
    Frame();
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_TRUE(Input::PointerUp()); // button 1 came up this frame too
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 20));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    // The first finger in the list gives the mouse position, whatever its id.
    const TouchPoint fingers[] = {{3, {700, 800}}, {4, {10, 10}}};
    InputInjector::SetTouches(fingers);
    Frame();
    EXPECT_EQ(Input::mousePosition(), Vector2(700, 800));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0)); // still held: the first finger changed, not the button
}

TEST_F(InputTest, TouchPhasesAndDeltasMakeAPinch) {
    const TouchPoint start[] = {{0, {400, 1000}}, {1, {700, 1000}}};
    // Each call passes the full set of fingers that are down. Ids link a finger to its earlier
    // position, and an id missing from the next list counts as lifted.
    InputInjector::SetTouches(start);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    for (const Touch& t : Input::touches()) {
        EXPECT_EQ(t.phase, TouchPhase::Began);
        EXPECT_EQ(t.deltaPosition, Vector2::zero());
    }

    // The second finger moves 50 to the left and the first stays, so their distance goes from 300
    // to 250.
    const TouchPoint closer[] = {{0, {400, 1000}}, {1, {650, 1000}}};
    InputInjector::SetTouches(closer);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
    EXPECT_EQ(a.phase, TouchPhase::Stationary);
    EXPECT_EQ(b.phase, TouchPhase::Moved);
    EXPECT_EQ(b.deltaPosition, Vector2(-50, 0));
    // The camera's zoom step: positive when the fingers close.
    float pinch = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).magnitude() -
                  (a.position - b.position).magnitude();
    // Taking the delta from each position gives the previous frame's places, so this is the old
    // distance minus the new one: 300 - 250 = 50.
    EXPECT_FLOAT_EQ(pinch, 50.0f);

    const TouchPoint lifted[] = {{1, {650, 1000}}};
    InputInjector::SetTouches(lifted);
    Frame();
    // A lifted finger is reported for one more frame as Ended, listed after those still down. An
    // index is therefore not a finger id: finger 1 has moved to index 0.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 1);
    // Button 0 comes up when the last finger is lifted. The ended touch is still listed in that
    // frame and disappears in the one after.
    InputInjector::ClearTouches();
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);

    LogCapture capture;
    // An index past the end logs an error and returns a touch whose finger id is 0, which is also
    // a valid id, so callers should check touchCount first.
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0);
    EXPECT_TRUE(capture.Contains("out of range", LogLevel::Error));
}

TEST_F(InputTest, AxesFromKeysAndInjectedValues) {
    struct Case {
        std::vector<KeyCode> keys;
        // Value put on the horizontal axis in addition to the keys.
        float injected;
        float horizontal, vertical;
    };
    // Opposite keys cancel, and the injected value is added to the key value before the sum is
    // limited to -1..1. D with 0.5 would be 1.5 and reads 1; A with 0.5 reads -0.5.
    const Case cases[] = {
        {{}, 0.0f, 0.0f, 0.0f},
        {{KeyCode::D}, 0.0f, 1.0f, 0.0f},
        {{KeyCode::LeftArrow}, 0.0f, -1.0f, 0.0f},
        {{KeyCode::A, KeyCode::D}, 0.0f, 0.0f, 0.0f},
        {{KeyCode::W, KeyCode::RightArrow}, 0.0f, 1.0f, 1.0f},
        {{KeyCode::S}, 0.0f, 0.0f, -1.0f},
        {{}, 0.25f, 0.25f, 0.0f},
        {{KeyCode::D}, 0.5f, 1.0f, 0.0f},
        {{KeyCode::A}, 0.5f, -0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        // Lets go of the previous row's keys, which would otherwise still be held.
        Input::Reset();
        for (KeyCode k : c.keys) InputInjector::PressKey(k);
        InputInjector::SetAxis("Horizontal", c.injected);
        Frame();
        EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), c.horizontal) << c.keys.size() << " keys, " << c.injected;
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), c.vertical) << c.keys.size() << " keys, " << c.injected;
    }

    // Injecting a value is enough to make a new axis known, and it is limited to 1 as well. "Jump"
    // was never injected, so it reads 0 and logs an error.
    InputInjector::SetAxis("Throttle", 2.0f);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Throttle"), 1.0f);
    LogCapture capture;
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_TRUE(capture.Contains("Jump", LogLevel::Error));
}

TEST_F(InputTest, WheelSumsBetweenFramesAndResets) {
    // Scrolls between two frames add up, 1 + 2.5 = 3.5, and the next frame starts from zero again.
    InputInjector::Scroll({0, 1});
    InputInjector::Scroll({0, 2.5f});
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 3.5f));
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2::zero());
}

TEST_F(InputTest, TapPressesThenLiftsOnTheNextFrame) {
    InputInjector::Tap({540, 960});
    // Busy counts a queued gesture before its first frame, so a loop that waits on it may begin
    // straight after the call. It turns false in the frame that lifts.
    EXPECT_TRUE(InputInjector::Busy());
    Frame();
    EXPECT_EQ(Button(0), (Edges{true, true, false}));
    EXPECT_EQ(Input::mousePosition(), Vector2(540, 960));
    Frame();
    EXPECT_EQ(Button(0), (Edges{false, false, true}));
    EXPECT_FALSE(InputInjector::Busy());
    Frame();
    EXPECT_EQ(Button(0), (Edges{false, false, false}));
}

TEST_F(InputTest, DragIsSpreadOverItsSecondsThenLifts) {
    struct Case {
        float seconds;
        int movingFrames; // frames after the press until the end point is reached
    };
    // At 60 frames a second 0.09 s is 5.4 frames, so the end is reached on the 6th, and 0.49 s is
    // 29.4, so on the 30th. A zero-length drag still gets one moving frame, so the end point is
    // seen while the pointer is down.
    for (const Case& c : {Case{0.09f, 6}, Case{0.0f, 1}, Case{0.49f, 30}}) {
        SCOPED_TRACE(c.seconds);
        Input::Reset();
        const Vector2 from{100, 100}, to{400, 1000};
        InputInjector::Drag(from, to, c.seconds);
        Frame();
        ASSERT_TRUE(Input::GetMouseButtonDown(0));
        EXPECT_EQ(Input::mousePosition(), from);
        std::vector<Vector2> path;
        // The count of 100 stops the loop if the pointer never lifts. The second check keeps the
        // lifting frame out of the path.
        while (Input::GetMouseButton(0) && path.size() < 100) {
            Frame();
            if (Input::GetMouseButton(0)) path.push_back(Input::mousePosition());
        }
        EXPECT_TRUE(Input::GetMouseButtonUp(0));
        ASSERT_EQ(static_cast<int>(path.size()), c.movingFrames);
        EXPECT_EQ(path.back(), to);
        // Each frame must move forward. The line check compares cross products instead of slopes,
        // which avoids a division; the products go up to 270000, hence the wide tolerance.
        for (size_t i = 1; i < path.size(); ++i) {
            EXPECT_GT(path[i].y, path[i - 1].y);
            // on the straight line from the start to the end
            EXPECT_NEAR((path[i].x - from.x) * (to.y - from.y), (path[i].y - from.y) * (to.x - from.x), 1e-1f);
        }
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    }
}

TEST_F(InputTest, HoldKeepsThePointerDownForItsSeconds) {
    InputInjector::Hold({10, 10}, 0.49f);
    int heldFrames = 0;
    // The pointer is not down before the first frame, so the zero test lets the loop begin. After
    // that it ends on the first frame without the button, or after 100 frames.
    for (int i = 0; i < 100 && (heldFrames == 0 || Input::GetMouseButton(0)); ++i) {
        Frame();
        if (Input::GetMouseButton(0)) ++heldFrames;
    }
    EXPECT_EQ(heldFrames, 30); // the press frame and 29 more; lifted on the first frame 0.49 s after the press
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, GesturesRunOneAfterTheOther) {
    // Both gestures are queued before any frame runs. The tap takes two frames and the zero-length
    // drag three (press, move, lift), so the drag's press is at index 2 and the sixth frame is
    // idle.
    InputInjector::Tap({1, 1});
    InputInjector::Drag({2, 2}, {3, 3}, 0.0f);
    std::vector<Edges> seen;
    std::vector<Vector2> at;
    for (int i = 0; i < 6; ++i) {
        Frame();
        seen.push_back(Button(0));
        at.push_back(Input::mousePosition());
    }
    const std::vector<Edges> expected = {{true, true, false}, {false, false, true}, {true, true, false},
                                         {false, true, false}, {false, false, true}, {false, false, false}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(at[2], Vector2(2, 2));
    EXPECT_EQ(at[3], Vector2(3, 3));

    InputInjector::Hold({9, 9}, 10.0f);
    Frame();
    // Cancelling in the middle of a hold still lifts the pointer, so the next frame shows a normal
    // up edge instead of a button stuck down.
    InputInjector::CancelGestures();
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(InputInjector::Busy());
}

TEST_F(InputTest, KeyNames) {
    struct Case {
        const char* name;
        KeyCode key;
    };
    // Letter case does not matter, and a key can have more than one name: "left" and "LeftArrow"
    // are the same key, and "1" means Alpha1.
    const Case cases[] = {{"q", KeyCode::Q},         {"E", KeyCode::E},          {"1", KeyCode::Alpha1},
                          {"Alpha2", KeyCode::Alpha2}, {"space", KeyCode::Space}, {"left", KeyCode::LeftArrow},
                          {"LeftArrow", KeyCode::LeftArrow}, {"left shift", KeyCode::LeftShift}, {"F12", KeyCode::F12}};
    for (const Case& c : cases) {
        KeyCode parsed = KeyCode::None;
        EXPECT_TRUE(ParseKey(c.name, parsed)) << c.name;
        EXPECT_EQ(parsed, c.key) << c.name;
    }
    // Each key's own name must parse back to that key. The cast relies on key codes running
    // without gaps up to kKeyCodeCount, so a key added without a name is caught here.
    for (size_t i = 1; i < kKeyCodeCount; ++i) {
        KeyCode parsed = KeyCode::None;
        auto key = static_cast<KeyCode>(i);
        EXPECT_TRUE(ParseKey(KeyName(key), parsed) && parsed == key) << KeyName(key);
    }
    KeyCode parsed = KeyCode::None;
    // None cannot be asked for by name, so a successful parse does not yield it from this word.
    EXPECT_FALSE(ParseKey("none", parsed));
    EXPECT_FALSE(ParseKey("qq", parsed));
}

} // namespace
} // namespace engine
