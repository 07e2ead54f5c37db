// A ball resting on the ground falls into it each step and is lifted back, so
// its shapes come back bit for bit and take back the stamps they had, and the
// pairs they make keep their contacts. The ball carries a trigger whose box
// meets a post's while the shapes stand apart; each case changes the trigger
// between two steps so that the lift restores its place but not its shape (or
// not its place), and the events of the steps after must be those its new
// shape has with the post.
#include <functional>
#include <ostream>
#include <string>

#include "tests/engine/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::BoxCollider;
using engine::GameObject;
using engine::SphereCollider;
using engine::Vector3;

struct Resting {
    GameObject* ball = nullptr;
    SphereCollider* sphere = nullptr; // the trigger, when it is round
    BoxCollider* box = nullptr;       // else
};

struct LiftCase {
    const char* name;
    bool boxTrigger; // else a sphere
    float size;      // the sphere's radius, or the box's side
    std::function<void(Resting&)> change;
    bool touchesBefore, touchesAfter;
};

void PrintTo(const LiftCase& c, std::ostream* os) {
    *os << c.name;
}

class LiftStamp : public PhysicsTest, public ::testing::WithParamInterface<LiftCase> {};

TEST_P(LiftStamp, AChangedTriggerOnALiftedBodyMeetsThePostAsItsNewShapeDoes) {
    const LiftCase& c = GetParam();
    // The post's corner nearest the ball stands 1.414 away from the ball's centre across the ground.
    GameObject* post = Make("post", {1.5f, 0.5f, 1.5f});
    if (c.boxTrigger)
        AddSphere(post, 0.5f); // a box trigger meets a round post at its corner
    else
        AddBox(post, {1, 1, 1});
    Resting r;
    r.ball = Make("ball", {0, 0.5f, 0});
    AddSphere(r.ball, 0.5f);
    if (c.boxTrigger)
        r.box = AddBox(r.ball, {c.size, c.size, c.size}, true);
    else
        r.sphere = AddSphere(r.ball, c.size, true);
    AddBody(r.ball, false, true);
    Record(r.ball);
    Steps(30); // at rest: each step's fall and lift come back to the same shapes
    TakeLog();
    const std::string stay = "ball:TriggerStay(post)";
    Steps(1);
    EXPECT_EQ(TakeLog(), c.touchesBefore ? Log{stay} : Log{});

    c.change(r);
    Steps(1);
    Log first;
    if (c.touchesBefore != c.touchesAfter)
        first.push_back(c.touchesAfter ? "ball:TriggerEnter(post)" : "ball:TriggerExit(post)");
    else if (c.touchesAfter)
        first.push_back(stay);
    EXPECT_EQ(TakeLog(), first);
    for (int step = 0; step < 3; ++step) {
        Steps(1);
        EXPECT_EQ(TakeLog(), c.touchesAfter ? Log{stay} : Log{}) << "step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LiftStamp,
    ::testing::Values(
        LiftCase{"Nothing", false, 1.3f, [](Resting&) {}, false, false},
        LiftCase{"SphereGrownToThePost", false, 1.3f, [](Resting& r) { r.sphere->SetRadius(1.5f); }, false, true},
        LiftCase{"SphereShrunkFromThePost", false, 1.5f, [](Resting& r) { r.sphere->SetRadius(1.3f); }, true, false},
        LiftCase{"SphereMovedOnItsBody", false, 1.3f,
                 [](Resting& r) { r.sphere->SetCenter({0.2f, 0, 0.2f}); }, false, true},
        // Sides of 2.2 and 2.4 put the corner 0.566 and 0.424 from the post's centre.
        LiftCase{"BoxGrownToThePost", true, 2.2f, [](Resting& r) { r.box->SetSize({2.4f, 2.4f, 2.4f}); }, false,
                 true},
        LiftCase{"BoxShrunkFromThePost", true, 2.4f, [](Resting& r) { r.box->SetSize({2.2f, 2.2f, 2.2f}); }, true,
                 false}));

} // namespace
} // namespace physicstest
