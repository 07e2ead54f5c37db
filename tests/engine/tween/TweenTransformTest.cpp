// The transform shortcuts: each ends exactly on its target and passes the
// expected half-way point.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/tween/TransformTweens.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;
using namespace enginetest;

namespace {

// Starts a tween on a freshly made transform, steps the frame loop to a known fraction of its
// length and compares the pose with values worked out by hand. Time passes by stepping frames:
// Play rounds seconds to whole frames, so 0.25 s is 15 of them. Where a part-way value is checked
// the ease is linear, so that elapsed time and progress are the same fraction. The punch and the
// sequence follow other curves, so they are checked by bounds and end values.
class TransformTweenTest : public EngineTest {
protected:
    // Steps the frame loop by `seconds` of 1/60 s frames.
    static void Play(float seconds) { Engine::StepFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }
};

TEST_F(TransformTweenTest, MovesAndScalesReachTheirTargets) {
    struct Case {
        std::string name;
        std::function<Tween(Transform&)> start;
        std::function<Vector3(const Transform&)> read;
        Vector3 half, end;
    };
    const Case cases[] = {
        {"Move", [](Transform& t) { return Tweens::Move(t, {10, 20, 30}, 1.0f); },
         [](const Transform& t) { return t.position(); }, {6, 11, 16.5f}, {10, 20, 30}},
        {"MoveX", [](Transform& t) { return Tweens::MoveX(t, 11, 1.0f); },
         [](const Transform& t) { return t.position(); }, {6.5f, 2, 3}, {11, 2, 3}},
        {"LocalMove", [](Transform& t) { return Tweens::LocalMove(t, {0, 75, 0}, 1.0f); },
         [](const Transform& t) { return t.localPosition(); }, {0.5f, 38.5f, 1.5f}, {0, 75, 0}},
        {"LocalMoveY", [](Transform& t) { return Tweens::LocalMoveY(t, 4, 1.0f); },
         [](const Transform& t) { return t.localPosition(); }, {1, 3, 3}, {1, 4, 3}},
        {"LocalMoveZ", [](Transform& t) { return Tweens::LocalMoveZ(t, -1, 1.0f); },
         [](const Transform& t) { return t.localPosition(); }, {1, 2, 1}, {1, 2, -1}},
        {"ScaleUniform", [](Transform& t) { return Tweens::Scale(t, 3.0f, 1.0f); },
         [](const Transform& t) { return t.localScale(); }, {2, 2, 2}, {3, 3, 3}},
        {"ScaleVector", [](Transform& t) { return Tweens::Scale(t, Vector3{5, 1, 0}, 1.0f); },
         [](const Transform& t) { return t.localScale(); }, {3, 1, 0.5f}, {5, 1, 0}},
        {"ScaleY", [](Transform& t) { return Tweens::ScaleY(t, 0.0f, 1.0f); },
         [](const Transform& t) { return t.localScale(); }, {1, 0.5f, 1}, {1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The parent and child are built again after a reset, so no pose or running tween carries
        // over from the case before.
        Engine::Reset();
        Transform* parent = GameObject::Create("parent")->transform();
        parent->SetPosition({100, 0, 0});
        Transform* t = GameObject::Create("t")->transform();
        t->SetParent(parent, false);
        t->SetLocalPosition({1, 2, 3});
        // Under a parent at x = 100, world x = 2 is local x = -98, so a tween that mixed the two
        // spaces would miss by 100. Half of Move is then (2 + 10) / 2 = 6, (2 + 20) / 2 = 11 and
        // (3 + 30) / 2 = 16.5.
        if (c.name == "Move" || c.name == "MoveX") t->SetPosition({2, 2, 3});
        Tween tween = c.start(*t).SetEase(Ease::Linear);
        Play(0.5f);
        ExpectNear(c.read(*t), c.half);
        Play(0.5f);
        ExpectNear(c.read(*t), c.end, 1e-5f);
        // The tween has to end in the very frame that reaches the target; no extra step is given.
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(TransformTweenTest, RotationsTakeTheWayTheirModeSays) {
    Transform* t = GameObject::Create("t")->transform();
    t->SetLocalEulerAngles({0, 0, 350});
    Tweens::LocalRotate(*t, {0, 0, 10}, 1.0f).SetEase(Ease::Linear);
    Play(0.5f);
    // Compared by angle because a quaternion and its negation are the same rotation, yet differ in
    // every non-zero component.
    EXPECT_NEAR(Quaternion::Angle(t->localRotation(), Quaternion::identity()), 0.0f, 0.05f); // through 0, not 180
    Play(0.5f);
    EXPECT_NEAR(Quaternion::Angle(t->localRotation(), Quaternion::Euler(0, 0, 10)), 0.0f, 0.05f);

    Transform* wheel = GameObject::Create("wheel")->transform();
    // Full keeps the 270 degrees as given, so half time is at 135. The short way would turn by -90
    // and stand at -45.
    Tweens::LocalRotate(*wheel, {0, 270, 0}, 1.0f, RotateMode::Full).SetEase(Ease::Linear);
    Play(0.5f);
    EXPECT_NEAR(Quaternion::Angle(wheel->localRotation(), Quaternion::Euler(0, 135, 0)), 0.0f, 0.05f);

    Transform* spinner = GameObject::Create("spinner")->transform();
    spinner->SetRotation(Quaternion::Euler(0, 10, 0));
    Tweens::RotateBy(*spinner, {0, 720 + 90, 0}, 1.0f).SetEase(Ease::Linear);
    Play(0.25f);
    // A quarter of 810 degrees is 202.5, added to the starting 10. At the end 10 + 810 = 820,
    // which is two whole turns and 100.
    EXPECT_NEAR(Quaternion::Angle(spinner->rotation(), Quaternion::Euler(0, 10 + 202.5f, 0)), 0.0f, 0.05f);
    Play(0.75f);
    EXPECT_NEAR(Quaternion::Angle(spinner->rotation(), Quaternion::Euler(0, 100, 0)), 0.0f, 0.05f);

    Transform* arrow = GameObject::Create("arrow")->transform();
    Tweens::Rotate(*arrow, {0, -40, 0}, 1.0f).SetEase(Ease::Linear);
    Play(0.5f);
    EXPECT_NEAR(Quaternion::Angle(arrow->rotation(), Quaternion::Euler(0, -20, 0)), 0.0f, 0.05f);
}

TEST_F(TransformTweenTest, PunchScaleSwingsAndSettlesBack) {
    Transform* t = GameObject::Create("t")->transform();
    // A rest scale other than 1 shows that the punch returns to where it began and not to unit
    // scale.
    t->SetLocalScale({2, 2, 2});
    Tween punch = Tweens::PunchScale(*t, {0.5f, 0.5f, 0.5f}, 1.0f, 4, 0.0f);
    // Both start outside the range the scale can take here, so the first frame replaces them.
    float highest = 0.0f, lowest = 10.0f;
    for (int i = 0; i < 59; ++i) {
        Engine::Step();
        highest = std::max(highest, t->localScale().x);
        lowest = std::min(lowest, t->localScale().x);
    }
    EXPECT_GT(highest, 2.3f);
    EXPECT_GE(lowest, 2.0f - 1e-6f); // no elasticity: never below the rest scale
    Engine::Step();
    EXPECT_FALSE(punch.IsActive());
    // Zero tolerance: the last frame has to restore the rest scale exactly, with no rounding left
    // from the swing.
    ExpectNear(t->localScale(), {2, 2, 2}, 0.0f);
}

TEST_F(TransformTweenTest, SequencedPunchUpThenBack) {
    Transform* t = GameObject::Create("t")->transform();
    int done = 0;
    Tweens::NewSequence()
        .Append(Tweens::Scale(*t, 1.2f, 0.25f).SetEase(Ease::OutBack))
        .Append(Tweens::Scale(*t, 1.0f, 0.25f).SetEase(Ease::OutBack))
        .OnComplete([&] { ++done; });
    // OutBack runs past its target before settling, so the scale is read just at the joint, 15
    // frames in, and at the end.
    Play(0.25f);
    ExpectNear(t->localScale(), {1.2f, 1.2f, 1.2f}, 1e-5f);
    Play(0.25f);
    ExpectNear(t->localScale(), {1, 1, 1}, 1e-5f);
    EXPECT_EQ(done, 1);
}

} // namespace
