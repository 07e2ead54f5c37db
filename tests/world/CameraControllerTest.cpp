/*
 * Feeds injected presses, moves and touches to the camera rig and checks its panning, zooming and
 * boundary clamping along with the events it raises. The fixture records every event by name in
 * one list, so tests can compare both order and number. Input is handled once per frame, so each
 * injected change is followed by a step before the next one. A press stores a point in
 * previousPos, and whether that point exists decides between dragging and repeated tap-and-hold.
 */
#include <cmath>
#include <string>
#include <vector>

#include "tests/world/WorldFixture.h"

namespace game::testing {
namespace {

using engine::InputInjector;
using engine::Vector2;
using engine::Vector3;

class CameraTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        rig = MakeRig();
        rig->onTapDown.Add([this] { events.push_back("down"); });
        rig->onTapUp.Add([this] { events.push_back("up"); });
        rig->onTapHoldDown.Add([this] { events.push_back("hold"); });
        rig->onDrag.Add([this] { events.push_back("drag"); });
        rig->onDragEnd.Add([this] { events.push_back("end"); });
        // Gives the rig one frame before the test's first input.
        engine::Engine::Step();
    }
    int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }

    CameraController* rig = nullptr;
    std::vector<std::string> events;
};

struct DragCase {
    Vector2 from;
    Vector2 to;
};

// The ground point under the finger is noted before the press and compared with the one under the
// finger after the drag. The rig must move by exactly the finger's path on the ground, at
// unchanged height.
TEST_F(CameraTest, ADragKeepsThePressedGroundPointUnderTheFinger) {
    const std::vector<DragCase> cases = {
        {{540, 960}, {740, 960}},   // right
        {{540, 960}, {540, 1500}},  // up
        {{100, 300}, {900, 1700}},  // diagonal, from a corner
        {{800, 1200}, {780, 1150}}, // a short one
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y);
        // Taken afresh for each case, since the rig stays where the previous drag left it.
        const Vector3 pressed = GroundUnder(*rig, c.from);
        InputInjector::Press(c.from);
        engine::Engine::Step();
        // Several frames of movement towards the target, the last one held there.
        for (int i = 1; i <= 4; ++i) {
            InputInjector::MoveTo(c.from + (c.to - c.from) * (static_cast<float>(i) / 4.0f));
            engine::Engine::Step();
        }
        engine::Engine::Step();
        EXPECT_TRUE(rig->IsDragging());
        const Vector3 under = GroundUnder(*rig, c.to);
        EXPECT_NEAR(under.x, pressed.x, 1e-3f);
        EXPECT_NEAR(under.z, pressed.z, 1e-3f);
        EXPECT_FLOAT_EQ(rig->transform()->position().y, 0.0f);
        InputInjector::Release();
        // Two frames, because a released drag is finished in the frame after the release.
        engine::Engine::StepFrames(2);
        EXPECT_FALSE(rig->IsDragging());
    }
}

// A press gives either a tap up or a drag end, not both.
TEST_F(CameraTest, APressAndReleaseIsATapAndAReleasedDragEndsTheNextFrame) {
    InputInjector::Tap({500, 500});
    engine::Engine::StepFrames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));

    events.clear();
    InputInjector::Press({500, 500});
    engine::Engine::Step();
    InputInjector::MoveTo({600, 500});
    engine::Engine::Step();
    InputInjector::Release();
    engine::Engine::Step();
    // The frame that sees the release still reports nothing; the end follows one frame later.
    EXPECT_EQ(events, (std::vector<std::string>{"down", "drag"})); // no tap up for a drag
    engine::Engine::Step();
    EXPECT_EQ(events, (std::vector<std::string>{"down", "drag", "end"}));
}

// The two moves bracket the drag threshold: one pixel must stay below it and three must exceed it.
TEST_F(CameraTest, MovingThePressPointByLessThanTheThresholdIsNoDrag) {
    // 10 / 960 units a pixel: one pixel is 0.000108 squared units, three are 0.00098.
    InputInjector::Press({500, 500});
    engine::Engine::Step();
    InputInjector::MoveTo({501, 500});
    engine::Engine::Step();
    EXPECT_FALSE(rig->IsDragging());
    InputInjector::MoveTo({503, 500});
    engine::Engine::Step();
    EXPECT_TRUE(rig->IsDragging());
}

// Pins the comparison as strictly greater. Whole pixels are too coarse to land on the threshold,
// so the test shifts the stored press point and keeps the finger still.
TEST_F(CameraTest, AMoveOfExactlyTheThresholdIsNoDragAndTheNextFloatUpIs) {
    // The smallest offset whose square is the threshold, or the float just above it.
    float d = std::sqrt(CameraController::kDragThresholdSqr);
    while (d * d < CameraController::kDragThresholdSqr) d = std::nextafter(d, 1.0f);
    while (d * d > CameraController::kDragThresholdSqr) d = std::nextafter(d, 0.0f);
    // Without a float whose square equals the threshold exactly, the test could not tell greater
    // from greater or equal.
    ASSERT_EQ(d * d, CameraController::kDragThresholdSqr);
    const Vector3 w = rig->GetWorldPosition({540, 960, 0});
    // With x at exactly 0, adding d and subtracting again loses nothing to rounding, so the rig
    // sees d itself.
    ASSERT_EQ(w.x, 0.0f);
    InputInjector::Press({540, 960});
    engine::Engine::Step();
    rig->previousPos = w + Vector3(d, 0, 0);
    engine::Engine::Step();
    EXPECT_FALSE(rig->IsDragging());
    rig->previousPos = w + Vector3(std::nextafter(d, 1.0f), 0, 0);
    engine::Engine::Step();
    EXPECT_TRUE(rig->IsDragging());
    InputInjector::Release();
    engine::Engine::StepFrames(2);
}

// Switching inputs off in the middle of a drag drops the drag and the press point without raising
// an event, and the moving finger no longer pans. After switching on again, a new tap works as
// usual.
TEST_F(CameraTest, DisabledInputsForceIdleEveryFrameWithoutADragEnd) {
    InputInjector::Press({500, 500});
    engine::Engine::Step();
    InputInjector::MoveTo({700, 500});
    engine::Engine::Step();
    ASSERT_TRUE(rig->IsDragging());
    const Vector3 at = rig->transform()->position();
    // Drops the press and drag events, so the later check for an empty list covers just the
    // disabled time.
    events.clear();
    rig->SetDisableInputs(true);
    InputInjector::MoveTo({900, 700});
    engine::Engine::StepFrames(3);
    EXPECT_FALSE(rig->IsDragging());
    EXPECT_FALSE(rig->previousPos.has_value());
    ExpectNear(rig->transform()->position(), at);
    InputInjector::Release();
    engine::Engine::StepFrames(2);
    EXPECT_TRUE(events.empty()) << "no tap up and no drag end while inputs are off";
    rig->SetDisableInputs(false);
    InputInjector::Tap({500, 500});
    engine::Engine::StepFrames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
}

// A press on UI raises neither down nor up, and the rig remembers it in tapDownOnUI beyond the
// release. A press outside the box clears it.
TEST_F(CameraTest, APressOverUIGivesNoTapUpUntilTheNextPressOutside) {
    MakeUIBox(0, 0, 300, 300);
    InputInjector::Tap({100, 100});
    engine::Engine::StepFrames(3);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(rig->tapDownOnUI);
    // Held over UI without a press point: tap-and-hold repeats instead.
    InputInjector::Hold({100, 100}, 0.5f);
    engine::Engine::StepFrames(30);
    EXPECT_EQ(Count("up"), 0);
    InputInjector::Tap({700, 700});
    engine::Engine::StepFrames(3);
    EXPECT_EQ(Count("down"), 1);
    EXPECT_EQ(Count("up"), 1);
    EXPECT_FALSE(rig->tapDownOnUI);
}

// A recognised drag raises tap-and-hold in each frame here, without the delay between repeats,
// even though the finger rests during those five frames.
TEST_F(CameraTest, WithControlDisabledADragRaisesTapAndHoldEveryFrameAndNeverPans) {
    rig->DisableControl(true);
    const Vector3 start = rig->transform()->position();
    InputInjector::Press({500, 500});
    engine::Engine::Step();
    InputInjector::MoveTo({700, 500});
    engine::Engine::Step(); // becomes a drag
    // Cleared after the frame that starts the drag, so the count covers full drag frames alone.
    events.clear();
    engine::Engine::StepFrames(5);
    EXPECT_EQ(Count("hold"), 5);
    ExpectNear(rig->transform()->position(), start);
}

// Covers the way into tap-and-hold that has no drag: the finger is down but previousPos is empty.
TEST_F(CameraTest, AHeldFingerWithoutPressPointRepeatsTapAndHoldAfterTheDelay) {
    // A second finger cancels the press point; the remaining finger then repeats tap-and-hold.
    InputInjector::Press({500, 500});
    engine::Engine::Step();
    const engine::TouchPoint two[] = {{0, {500, 500}}, {1, {800, 800}}};
    InputInjector::SetTouches(two);
    engine::Engine::Step();
    EXPECT_FALSE(rig->previousPos.has_value());
    const engine::TouchPoint one[] = {{0, {500, 500}}};
    InputInjector::SetTouches(one);
    events.clear();
    engine::Engine::StepSeconds(1.0);
    // 0.15 s between repeats, the first 0.15 s after the press: 6 or 7 in a second.
    EXPECT_GE(Count("hold"), 5);
    EXPECT_LE(Count("hold"), 7);

    // After SetDisableInputs (either value) tap-and-hold is silent until a new press.
    rig->SetDisableInputs(false);
    events.clear();
    engine::Engine::StepSeconds(1.0);
    // The finger was down for the whole second, so the silence comes from the call and not from a
    // release.
    EXPECT_EQ(Count("hold"), 0);
}

// Bringing the fingers together raises the orthographic size, which widens the view. Lifting them
// one after the other must not count as a tap.
TEST_F(CameraTest, APinchZoomsAndSuppressesTheTapUp) {
    rig->disableZoom = false;
    rig->zoomBoundary = {5.0f, 12.0f};
    InputInjector::Press({500, 900});
    engine::Engine::Step();
    const engine::TouchPoint apart[] = {{0, {500, 900}}, {1, {500, 1300}}};
    InputInjector::SetTouches(apart);
    // The first frame with two fingers gives the starting distance of 400 pixels; zooming needs a
    // second frame to compare with, here 398.
    engine::Engine::Step();
    const engine::TouchPoint closer[] = {{0, {500, 900}}, {1, {500, 1298}}};
    InputInjector::SetTouches(closer);
    engine::Engine::Step();
    EXPECT_TRUE(rig->isPinching);
    EXPECT_NEAR(rig->Camera->orthographicSize(), 12.0f, 1e-4f); // 10 + 2 pixels, clamped to 12
    const engine::TouchPoint single[] = {{0, {500, 900}}};
    InputInjector::SetTouches(single);
    engine::Engine::Step();
    InputInjector::ClearTouches();
    engine::Engine::Step();
    EXPECT_EQ(Count("up"), 0);

    // A finger over UI does not pinch.
    MakeUIBox(0, 0, 1080, 400);
    // A size inside the 5 to 12 range, so an unchanged 8 cannot be the result of clamping. Closing
    // by 100 pixels would otherwise push it to 12.
    rig->Camera->SetOrthographicSize(8.0f);
    // Only the first finger is on the box, which ends at y = 400. One finger over UI is enough to
    // block the pinch.
    const engine::TouchPoint onUI[] = {{0, {500, 200}}, {1, {500, 1300}}};
    InputInjector::SetTouches(onUI);
    engine::Engine::Step();
    const engine::TouchPoint onUICloser[] = {{0, {500, 200}}, {1, {500, 1200}}};
    InputInjector::SetTouches(onUICloser);
    engine::Engine::Step();
    EXPECT_FLOAT_EQ(rig->Camera->orthographicSize(), 8.0f);
    InputInjector::ClearTouches();
    engine::Engine::Step();
}

struct ClampCase {
    std::string name;
    engine::Rect boundary; // x, z of the centre; width along x, height along z
    Vector3 rigStart;
    Vector3 rigExpected;
};

// Half the view is 5.625 by 10. At x = 48 the right edge is 53.625, past 50, so the rig goes to
// 44.375. At z = -45 the bottom edge is -55, so it goes to -40. An area 10 wide around x = 3
// cannot hold the view, and the rig goes to 3 + 5 = 8.
TEST_F(CameraTest, TheViewIsKeptInsideTheBoundaryPerAxis) {
    // The view is 2 x 10 x 1080 / 1920 = 11.25 units wide and 20 units tall.
    const std::vector<ClampCase> cases = {
        {"inside stays", {0, 0, 100, 100}, {10, 0, -5}, {10, 0, -5}},
        {"right edge out moves left", {0, 0, 100, 100}, {48, 0, 0}, {50 - 5.625f, 0, 0}},
        {"bottom edge out moves up", {0, 0, 100, 100}, {0, 0, -45}, {0, 0, -40}},
        {"a view wider than the area goes to centre + half extent", {3, 0, 10, 100}, {3, 0, 0}, {8, 0, 0}},
        {"a width of 0 pins x to the centre", {7, 2, 0, 0}, {30, 0, 30}, {7, 0, 2}},
    };
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(c.name);
        rig->worldBoundary = c.boundary;
        rig->transform()->SetPosition(c.rigStart);
        // Applies the boundary at once, so no frame is needed before the check.
        rig->ForceUpgradeCameraBoundaries();
        ExpectNear(rig->transform()->position(), c.rigExpected, 1e-3f);
    }
}

// The requested z of 9 is ignored and the rig keeps 5, while x and y are taken over. The press
// point receives the resulting position, not the requested one. ResetPos returns to the origin, z
// included.
TEST_F(CameraTest, SetPositionKeepsTheRigZAndStoresThePressPoint) {
    rig->transform()->SetPosition({0, 0, 5});
    rig->SetPosition({3, 1, 9});
    ExpectNear(rig->transform()->position(), {3, 1, 5});
    ASSERT_TRUE(rig->previousPos.has_value());
    ExpectNear(*rig->previousPos, {3, 1, 5});
    rig->ResetPos();
    ExpectNear(rig->transform()->position(), {0, 0, 0});
}

} // namespace
} // namespace game::testing
