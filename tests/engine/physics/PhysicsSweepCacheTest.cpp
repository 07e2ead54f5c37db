// A small world's step keeps its static colliders in a list of their own and
// each collider on a body keeps the statics near it until it moves out of their
// reach. Each case here moves a body through or out of that reach, or turns a
// static into a collider on a body and back, and checks that the pairs are
// found at exactly the step where the boxes meet.
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::Vector3;

class PhysicsSweepCache : public PhysicsTest {
protected:
    /// A fresh world with a recorded ball on a body, held at (0, 3, 0), and a post of its size `at`
    /// from it, on a kinematic body or static.
    static void PlaceBallAndPost(const Vector3& at, bool postOnBody) {
        engine::Engine::Reset();
        engine::PhysicsWorld::Instance().Reset();
        TakeLog();
        auto* ball = Make("ball", {0, 3, 0});
        AddSphere(ball, 0.5f);
        AddBody(ball);
        Record(ball);
        auto* post = Make("post", at + Vector3(0, 3, 0));
        AddSphere(post, 0.5f);
        if (postOnBody) AddBody(post, true);
    }
    /// The first of at most `most` steps that logs `line` (0 for none).
    static int StepThatLogs(const std::string& line, int most) {
        for (int step = 1; step <= most; ++step) {
            Steps(1);
            for (const std::string& logged : TakeLog()) {
                if (logged == line) return step;
            }
        }
        return 0;
    }
};

TEST_F(PhysicsSweepCache, ABodyAtAnySpeedEntersAStaticAtTheStepItsBoxFirstMeets) {
    struct Case {
        float perStep; // distance moved each step
        int enterStep; // first step whose end leaves the ball's right side past the zone's left one
    };
    // The ball starts at x = -10 with radius 0.5; the zone spans x from -1 to 1: the ball meets
    // it once it has gone more than 8.5.
    const Case cases[] = {{0.07f, 122}, {0.3f, 29}, {1.3f, 7}, {1.6f, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.perStep);
        engine::Engine::Reset();
        engine::PhysicsWorld::Instance().Reset();
        auto* zone = Make("zone");
        AddBox(zone, {2, 2, 2}, true);
        // A second static beside the path, so that the list holds more than the zone.
        AddBox(Make("post", {0, 0, 3}), {1, 1, 1});
        auto* ball = Make("ball", {-10, 0, 0});
        AddSphere(ball, 0.5f);
        AddBody(ball)->SetVelocity({c.perStep / kStep, 0, 0});
        Record(ball);
        const int entered = StepThatLogs("ball:TriggerEnter(zone)", 200);
        EXPECT_EQ(entered, c.enterStep);
    }
}

// A body keeps what is near it within a reach taller than it is wide. Each case drops a ball onto a
// zone, static or on a body, from above, through that reach and past it within a step.
TEST_F(PhysicsSweepCache, AFallingBodyAtAnySpeedEntersAZoneAtTheStepItsBoxFirstMeets) {
    struct Case {
        float perStep; // distance fallen each step
        bool onBody;   // the zone is on a kinematic body; else static
        int enterStep; // first step whose end leaves the ball's bottom below the zone's top
    };
    // The ball starts at y = 20 with radius 0.5; the zone's top is at y = 1: the ball meets it once
    // it has fallen more than 18.5.
    const Case cases[] = {{0.3f, false, 62}, {1.3f, false, 15}, {3.0f, false, 7}, {7.0f, false, 3},
                          {0.3f, true, 62},  {1.3f, true, 15},  {3.0f, true, 7},  {7.0f, true, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.perStep << (c.onBody ? " on a body" : " static"));
        engine::Engine::Reset();
        engine::PhysicsWorld::Instance().Reset();
        auto* zone = Make("zone");
        AddBox(zone, {2, 2, 2}, true);
        if (c.onBody) AddBody(zone, true);
        // A ball resting beside the zone's top and one high above the path, near all the way down.
        for (float y : {1.5f, 25.0f}) {
            auto* by = Make("by", {0, y, 2});
            AddSphere(by, 0.5f);
            AddBody(by, true);
        }
        auto* ball = Make("ball", {0, 20, 0});
        AddSphere(ball, 0.5f);
        AddBody(ball)->SetVelocity({0, -c.perStep / kStep, 0});
        Record(ball);
        const int entered = StepThatLogs("ball:TriggerEnter(zone)", 100);
        EXPECT_EQ(entered, c.enterStep);
    }
}

TEST_F(PhysicsSweepCache, AStaticThatGainsAndLosesABodyKeepsItsPairAndIsFoundWhereItIsMoved) {
    auto* zone = Make("zone");
    AddBox(zone, {2, 2, 2}, true);
    Record(zone);
    auto* player = Make("player", {0.5f, 0, 0});
    AddSphere(player, 0.5f);
    AddBody(player);
    Steps(1);
    EXPECT_EQ(TakeLog(), Log{"zone:TriggerEnter(player)"});

    auto* body = AddBody(zone, true); // the zone is on a body now
    Steps(1);
    EXPECT_EQ(TakeLog(), Log{"zone:TriggerStay(player)"});
    engine::DestroyImmediate(body); // and static again
    Steps(1);
    EXPECT_EQ(TakeLog(), Log{"zone:TriggerStay(player)"});
    zone->transform()->SetPosition({0, 0, 10}); // a static moved away between steps
    Steps(1);
    EXPECT_EQ(TakeLog(), Log{"zone:TriggerExit(player)"});
    zone->transform()->SetPosition({-0.9f, 0, 0}); // and back, overlapping by 0.1
    Steps(1);
    EXPECT_EQ(TakeLog(), Log{"zone:TriggerEnter(player)"});
    zone->GetComponent<engine::BoxCollider>()->SetSize({0.1f, 0.1f, 0.1f}); // shrunk out of reach
    Steps(1);
    EXPECT_EQ(TakeLog(), Log{"zone:TriggerExit(player)"});
}

TEST_F(PhysicsSweepCache, AStaticBroughtToARestingBodyBetweenStepsIsMetAtTheNextStep) {
    struct Case {
        const char* name;
        void (*change)(engine::GameObject* zone);
    };
    const Case cases[] = {
        {"moved", [](engine::GameObject* zone) { zone->transform()->SetPosition({0.5f, 0, 0}); }},
        {"grown", [](engine::GameObject* zone) { zone->GetComponent<engine::BoxCollider>()->SetSize({10, 1, 1}); }},
        {"its parent moved",
         [](engine::GameObject* zone) { zone->transform()->parent()->SetPosition({-4.5f, 0, 0}); }},
        {"enabled", [](engine::GameObject* zone) { zone->GetComponent<engine::BoxCollider>()->SetEnabled(true); }},
        {"made", [](engine::GameObject* zone) {
             zone->transform()->SetPosition({0.5f, 0, 0});
             AddBox(zone, {1, 1, 1}, true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        engine::PhysicsWorld::Instance().Reset();
        auto* player = Make("player");
        AddSphere(player, 0.5f);
        AddBody(player);
        Record(player);
        // A trigger far beyond the player's reach (on a holder, so that a parent can move it).
        auto* holder = Make("holder");
        auto* zone = Make("zone");
        zone->transform()->SetParent(holder->transform(), false);
        zone->transform()->SetPosition({5, 0, 0});
        if (std::string(c.name) != "made") {
            auto* box = AddBox(zone, {1, 1, 1}, true);
            if (std::string(c.name) == "enabled") {
                zone->transform()->SetPosition({0.5f, 0, 0});
                box->SetEnabled(false);
            }
        }
        Steps(3);
        EXPECT_EQ(TakeLog(), Log{});
        c.change(zone);
        Steps(1);
        EXPECT_EQ(TakeLog(), Log{"player:TriggerEnter(zone)"});
    }
}

// The colliders on bodies are swept in the order of the last step, put right again: bodies that
// pass one another, a body that leaves and one that takes its place (and slot) are each met at
// the step their boxes first meet.
TEST_F(PhysicsSweepCache, BodiesThatOvertakeOrReplaceOthersAreMetWhereTheyNowStand) {
    auto* gate = Make("gate");
    AddSphere(gate, 0.5f, true);
    AddBody(gate, true);
    Record(gate);
    auto body = [](const char* name, float x) {
        auto* go = Make(name, {x, 0, 0});
        AddSphere(go, 0.5f);
        AddBody(go, true);
        return go;
    };
    auto* near = body("near", 3);
    auto* far = body("far", 6);
    Steps(2);
    EXPECT_EQ(TakeLog(), Log{});
    // near runs far off to the right and far jumps back over it onto the gate.
    near->transform()->SetPosition({20, 0, 0});
    far->transform()->SetPosition({0.5f, 0, 0});
    Steps(1);
    EXPECT_EQ(TakeLog(), Log{"gate:TriggerEnter(far)"});
    // far leaves for good and a newcomer takes its place; near comes back onto the gate.
    engine::DestroyImmediate(far);
    body("newcomer", -0.5f);
    near->transform()->SetPosition({0.7f, 0, 0});
    Steps(1);
    EXPECT_EQ(TakeLog(), (Log{"gate:TriggerExit(far)", "gate:TriggerEnter(near)", "gate:TriggerEnter(newcomer)"}));
    Steps(1);
    EXPECT_EQ(TakeLog(), (Log{"gate:TriggerStay(near)", "gate:TriggerStay(newcomer)"}));
}

// Pairs of colliders that stand as the last step found them are taken over from its list. Each
// case changes, between two steps, something other than a box that decides whether such a pair
// is found (or one box, far), and checks that the next step sees the change.
TEST_F(PhysicsSweepCache, PairsOfStillCollidersFollowEveryChangeOfWhatPairsThem) {
    struct Scene {
        engine::GameObject *gate, *ball, *zone, *post;
    };
    struct Case {
        const char* name;
        void (*change)(const Scene& s);
        Log next;
    };
    using engine::Physics;
    const Log stays{"ball:TriggerStay(gate)", "ball:TriggerStay(zone)"};
    const Case cases[] = {
        {"nothing", [](const Scene&) {}, stays},
        {"a pair ignored",
         [](const Scene& s) {
             Physics::IgnoreCollision(*s.ball->GetComponent<engine::SphereCollider>(),
                                      *s.gate->GetComponent<engine::SphereCollider>());
         },
         {"ball:TriggerExit(gate)", "ball:TriggerStay(zone)"}},
        {"their layer ignored", [](const Scene&) { Physics::IgnoreLayerCollision(0, 0); },
         {"ball:TriggerExit(gate)", "ball:TriggerExit(zone)"}},
        {"rules given again or taken where there were none",
         [](const Scene& s) {
             Physics::IgnoreLayerCollision(0, 7);
             Physics::IgnoreLayerCollision(0, 1, false);
             Physics::IgnoreCollision(*s.ball->GetComponent<engine::SphereCollider>(),
                                      *s.gate->GetComponent<engine::SphereCollider>(), false);
         },
         stays},
        {"a pair ignored and allowed again",
         [](const Scene& s) {
             for (bool ignore : {true, false})
                 Physics::IgnoreCollision(*s.ball->GetComponent<engine::SphereCollider>(),
                                          *s.gate->GetComponent<engine::SphereCollider>(), ignore);
         },
         stays},
        {"the gate, given a rule, destroyed",
         [](const Scene& s) {
             Physics::IgnoreCollision(*s.gate->GetComponent<engine::SphereCollider>(),
                                      *s.post->GetComponent<engine::SphereCollider>());
             engine::DestroyImmediate(s.gate);
         },
         {"ball:TriggerExit(gate)", "ball:TriggerStay(zone)"}},
        {"the ball, given a rule, destroyed, and another ball in its place",
         [](const Scene& s) {
             Physics::IgnoreCollision(*s.ball->GetComponent<engine::SphereCollider>(),
                                      *s.post->GetComponent<engine::SphereCollider>());
             engine::DestroyImmediate(s.ball);
             auto* other = Make("other", {0.8f, 0.5f, 0});
             AddSphere(other, 0.5f);
             AddBody(other);
             Record(other);
         },
         {"other:TriggerEnter(gate)", "other:TriggerEnter(zone)"}},
        {"the static's layer", [](const Scene& s) { s.zone->SetLayer(7); },
         {"ball:TriggerStay(gate)", "ball:TriggerExit(zone)"}},
        {"the body's layer", [](const Scene& s) { s.ball->SetLayer(7); },
         {"ball:TriggerExit(gate)", "ball:TriggerExit(zone)"}},
        {"the static destroyed", [](const Scene& s) { engine::Destroy(s.zone); },
         {"ball:TriggerStay(gate)", "ball:TriggerExit(zone)"}},
        {"the body stops detecting",
         [](const Scene& s) { s.ball->GetComponent<engine::Rigidbody>()->SetDetectCollisions(false); },
         {"ball:TriggerExit(gate)", "ball:TriggerExit(zone)"}},
        {"the gate made solid",
         [](const Scene& s) { s.gate->GetComponent<engine::SphereCollider>()->SetIsTrigger(false); },
         {"ball:TriggerExit(gate)", "ball:CollisionEnter(gate)", "ball:TriggerStay(zone)"}},
        {"the contact offset grown", [](const Scene&) { engine::PhysicsWorld::Instance().SetContactOffset(0.05f); },
         {"ball:TriggerStay(gate)", "ball:TriggerStay(zone)", "ball:CollisionEnter(post)"}},
        {"the ball sent far", [](const Scene& s) { s.ball->transform()->SetPosition({50, 0, 0}); },
         {"ball:TriggerExit(gate)", "ball:TriggerExit(zone)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        engine::PhysicsWorld::Instance().Reset();
        TakeLog();
        Physics::IgnoreLayerCollision(0, 7);
        // A gate on a body that does not move, a ball on the ground that rests in it and in a static
        // zone, and a static post 0.03 from the ball: none of them moves while nothing changes.
        Scene s{Make("gate", {0, 0.5f, 0}), Make("ball", {0.8f, 0.5f, 0}), Make("zone", {0.8f, 0.5f, 0.6f}),
                Make("post", {0.8f, 0.5f, -1.03f})};
        AddSphere(s.gate, 0.5f, true);
        AddBody(s.gate, true);
        AddSphere(s.ball, 0.5f);
        AddBody(s.ball);
        Record(s.ball);
        AddBox(s.zone, {1, 1, 1}, true);
        AddSphere(s.post, 0.5f);
        Steps(2);
        EXPECT_EQ(TakeLog(), (Log{"ball:TriggerEnter(gate)", "ball:TriggerEnter(zone)", "ball:TriggerStay(gate)",
                                  "ball:TriggerStay(zone)"}));
        c.change(s);
        Steps(1);
        EXPECT_EQ(TakeLog(), c.next);
    }
}

// A collider on a body that moves but stays within the reach of its near statics keeps them, with
// whether it pairs with each, across steps and across builds of the static list that change no
// static near it. Each case changes, between two steps, a static near the ball or far from it, or
// what pairs the ball with them, and checks that the next step sees exactly the pairs there are.
struct DriftScene {
    engine::GameObject *ball, *zone, *post, *far;
};
struct DriftChange {
    const char* name;
    void (*change)(const DriftScene& s);
    Log next;
};

void PrintTo(const DriftChange& c, std::ostream* os) { *os << c.name; }

class PhysicsNearStatics : public PhysicsTest, public ::testing::WithParamInterface<DriftChange> {
public:
    static std::vector<DriftChange> Changes();
};

TEST_P(PhysicsNearStatics, ADriftingBodyMeetsTheStaticsAsTheyStandAfterAChange) {
    engine::Physics::IgnoreLayerCollision(0, 7);
    // A ball drifting slowly along x inside a static zone, 0.005 off a static post, and a static
    // far off.
    DriftScene s{Make("ball", {0.3f, 0.5f, 0}), Make("zone", {0, 0.5f, 0}), Make("post", {0.3f, 0.5f, -1.005f}),
                 Make("far", {20, 0.5f, 0})};
    AddSphere(s.ball, 0.5f);
    AddBody(s.ball)->SetVelocity({0.2f, 0, 0});
    Record(s.ball);
    AddBox(s.zone, {2, 2, 2}, true);
    AddSphere(s.post, 0.5f);
    AddBox(s.far, {1, 1, 1}, true);
    Steps(2);
    EXPECT_EQ(TakeLog(), (Log{"ball:TriggerEnter(zone)", "ball:CollisionEnter(post)", "ball:TriggerStay(zone)",
                              "ball:CollisionStay(post)"}));
    GetParam().change(s);
    Steps(1);
    EXPECT_EQ(TakeLog(), GetParam().next);
}

std::vector<DriftChange> PhysicsNearStatics::Changes() {
    const Log stays{"ball:TriggerStay(zone)", "ball:CollisionStay(post)"};
    return {
        {"nothing", [](const DriftScene&) {}, stays},
        {"a far static moved, still far", [](const DriftScene& s) { s.far->transform()->SetPosition({30, 0.5f, 0}); },
         stays},
        {"a far static brought onto the ball",
         [](const DriftScene& s) { s.far->transform()->SetPosition({0.3f, 0.5f, 0}); },
         {"ball:TriggerStay(zone)", "ball:CollisionStay(post)", "ball:TriggerEnter(far)"}},
        {"a static made on the ball",
         [](const DriftScene&) { AddBox(Make("new", {0.3f, 0.5f, 0}), {1, 1, 1}, true); },
         {"ball:TriggerStay(zone)", "ball:CollisionStay(post)", "ball:TriggerEnter(new)"}},
        {"seventy colliders made on bodies far off, then a static on the ball",
         [](const DriftScene&) {
             for (int i = 0; i < 70; ++i) {
                 auto* crowd = Make("crowd", {30.0f + 2.0f * static_cast<float>(i), 0.5f, 0});
                 AddSphere(crowd, 0.5f);
                 AddBody(crowd, true);
             }
             AddBox(Make("new", {0.3f, 0.5f, 0}), {1, 1, 1}, true);
         },
         {"ball:TriggerStay(zone)", "ball:CollisionStay(post)", "ball:TriggerEnter(new)"}},
        {"a collider made on a body far off",
         [](const DriftScene&) {
             auto* walker = Make("walker", {40, 0.5f, 0});
             AddSphere(walker, 0.5f);
             AddBody(walker, true);
         },
         stays},
        {"the zone's layer ignored", [](const DriftScene& s) { s.zone->SetLayer(7); },
         {"ball:TriggerExit(zone)", "ball:CollisionStay(post)"}},
        {"the zone destroyed", [](const DriftScene& s) { engine::Destroy(s.zone); },
         {"ball:TriggerExit(zone)", "ball:CollisionStay(post)"}},
        {"the post moved a little away",
         [](const DriftScene& s) { s.post->transform()->SetPosition({0.3f, 0.5f, -1.1f}); },
         {"ball:TriggerStay(zone)", "ball:CollisionExit(post)"}},
        {"the post sent far", [](const DriftScene& s) { s.post->transform()->SetPosition({0.3f, 0.5f, -30}); },
         {"ball:TriggerStay(zone)", "ball:CollisionExit(post)"}},
        {"the ball's layer ignored", [](const DriftScene& s) { s.ball->SetLayer(7); },
         {"ball:TriggerExit(zone)", "ball:CollisionExit(post)"}},
        {"the ball and the zone ignored",
         [](const DriftScene& s) {
             engine::Physics::IgnoreCollision(*s.ball->GetComponent<engine::SphereCollider>(),
                                              *s.zone->GetComponent<engine::BoxCollider>());
         },
         {"ball:TriggerExit(zone)", "ball:CollisionStay(post)"}},
        {"the ball made kinematic",
         [](const DriftScene& s) { s.ball->GetComponent<engine::Rigidbody>()->SetIsKinematic(true); },
         {"ball:TriggerStay(zone)", "ball:CollisionExit(post)"}},
        // The ball comes back under the post's old slot, with the pairs it had.
        {"the ball and the post off, and on again in that order",
         [](const DriftScene& s) {
             for (bool on : {false, true}) {
                 for (engine::GameObject* go : {s.ball, s.post}) go->GetComponent<engine::SphereCollider>()->SetEnabled(on);
             }
         },
         {"ball:TriggerExit(zone)", "ball:CollisionExit(post)", "ball:TriggerEnter(zone)", "ball:CollisionEnter(post)"}},
    };
}
INSTANTIATE_TEST_SUITE_P(Changes, PhysicsNearStatics, ::testing::ValuesIn(PhysicsNearStatics::Changes()));

// The statics' list is read a block of places at a time, and a block whose rightmost right side
// ends before a body's reach is passed over at once. Each case puts the wall a ball comes to rest
// against at some place among statics far to the left (a wide wall reaching from among them), and
// checks that the ball meets it. The ball first stands where its reach just touches the wall, so
// that the wall is kept near it, then moves to touch it without leaving that reach.
TEST_F(PhysicsSweepCache, ABodyMeetsAWallWhereverTheWallStandsAmongFarStatics) {
    struct Case {
        const char* name;
        int posts;   // far to the left of the ball
        int place;   // of the wall in the list's order (by left side)
        bool wide;   // the wall reaches from among the posts; else it is as narrow as they are
    };
    const Case cases[] = {
        {"the last of the first block", 7, 7, false},  {"the first of the second block", 8, 8, false},
        {"second in the second block", 9, 9, false},   {"first after two blocks", 16, 16, false},
        {"a wide wall first of all", 20, 0, true},     {"a wide wall inside the first block", 20, 3, true},
        {"a wide wall last of the first block", 20, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        engine::PhysicsWorld::Instance().Reset();
        TakeLog();
        // Every number here is exact in binary: the wall's right side, grown by the contact offset,
        // is the left side of the ball's reach (its box grown by 0.5) at the first step.
        engine::PhysicsWorld::Instance().SetContactOffset(0.25f);
        for (int i = 0; i < c.posts; ++i)
            AddBox(Make("post", {-200.0f + 2.0f * static_cast<float>(i), 0, 0}), {1, 2, 2}); // left sides -200.5 + 2i
        const float right = 48.75f;
        const float left = c.wide ? -200.25f + 2.0f * static_cast<float>(c.place - 1) : right - 1.0f;
        AddBox(Make("wall", {(left + right) / 2, 0, 0}), {right - left, 2, 2});
        auto* ball = Make("ball", {50, 0, 0});
        AddSphere(ball, 0.5f);
        AddBody(ball);
        Record(ball);
        Steps(1);
        EXPECT_EQ(TakeLog(), Log{});
        ball->transform()->SetPosition({49.5f, 0, 0}); // 0.25 off the wall: touching at this offset
        Steps(1);
        EXPECT_EQ(TakeLog(), Log{"ball:CollisionEnter(wall)"});
    }
}

// Each collider on a body keeps its box grown by the contact offset for the sweep. Each case puts a
// post 0.03 off one side of a resting ball, a static one or one on a body, and checks that the step
// after the offset grows past that gap meets it there.
TEST_F(PhysicsSweepCache, AGrownContactOffsetMeetsAPostBeyondAnySideOfARestingBall) {
    struct Case {
        const char* name;
        Vector3 at;   // of the post's centre, the ball's being at the origin
        bool onBody;  // the post is on a kinematic body
    };
    const Case cases[] = {
        {"right", {1.03f, 0, 0}, false},   {"left", {-1.03f, 0, 0}, false}, {"above", {0, 1.03f, 0}, false},
        {"front", {0, 0, 1.03f}, false},   {"behind", {0, 0, -1.03f}, false},
        {"right, on a body", {1.03f, 0, 0}, true}, {"left, on a body", {-1.03f, 0, 0}, true},
        {"front, on a body", {0, 0, 1.03f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceBallAndPost(c.at, c.onBody);
        Steps(2);
        EXPECT_EQ(TakeLog(), Log{});
        engine::PhysicsWorld::Instance().SetContactOffset(0.05f);
        Steps(1);
        EXPECT_EQ(TakeLog(), Log{"ball:CollisionEnter(post)"});
    }
}

TEST_F(PhysicsSweepCache, AContactOffsetGrownPastTheReachesMeetsABodyFarFromARestingBall) {
    // Each collider on a body keeps those on other bodies whose reaches meet its own within the
    // contact offset: an offset grown past the gap between the reaches is met at the next step.
    struct Case {
        const char* name;
        Vector3 at;   // of the post's centre, the ball's being at the origin
        float offset; // past the gap between the boxes
    };
    // 4 apart, and (the reaches being taller than wide) 14 apart far above.
    const Case cases[] = {{"right", {5, 0, 0}, 4.5f},
                          {"left", {-5, 0, 0}, 4.5f},
                          {"above", {0, 5, 0}, 4.5f},
                          {"front", {0, 0, 5}, 4.5f},
                          {"far above", {0, 15, 0}, 14.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceBallAndPost(c.at, true);
        Steps(2);
        EXPECT_EQ(TakeLog(), Log{});
        engine::PhysicsWorld::Instance().SetContactOffset(c.offset);
        Steps(1);
        EXPECT_EQ(TakeLog(), Log{"ball:CollisionEnter(post)"});
    }
}

// A step whose pairs are the last step's, pair for pair, keeps its list of the pairs it pushes
// while their sides stand as they were. Each case changes, between two steps, what decides whether
// a ball resting on a floor is pushed, and checks where the ball is a few steps on.
TEST_F(PhysicsSweepCache, APairListThatStandsPushesAsItsSidesNowAre) {
    struct Case {
        const char* name;
        void (*change)(engine::GameObject* ball, engine::GameObject* floor);
        bool falls; // through the floor, no longer pushed
    };
    const Case cases[] = {
        {"nothing", [](engine::GameObject*, engine::GameObject*) {}, false},
        {"the ball made a trigger",
         [](engine::GameObject* ball, engine::GameObject*) {
             ball->GetComponent<engine::SphereCollider>()->SetIsTrigger(true);
         },
         true},
        {"the floor made a trigger",
         [](engine::GameObject*, engine::GameObject* floor) {
             floor->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
         },
         true},
        {"the floor put on a body", [](engine::GameObject*, engine::GameObject* floor) { AddBody(floor, true); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        engine::PhysicsWorld::Instance().Reset();
        // A static floor whose top is at y = 2, and a falling ball that comes to rest on it, pushed
        // up out of it every step.
        auto* floor = Make("floor", {0, 1, 0});
        AddBox(floor, {4, 2, 4});
        auto* ball = Make("ball", {0, 2.5f, 0});
        AddSphere(ball, 0.5f);
        AddBody(ball, false, true);
        Steps(5);
        ASSERT_NEAR(ball->transform()->position().y, 2.5f, 0.02f);
        c.change(ball, floor);
        Steps(10);
        EXPECT_EQ(ball->transform()->position().y < 2.4f, c.falls) << ball->transform()->position().y;
    }
}

void SetSphereEnabled(engine::GameObject* go, bool on) {
    go->GetComponent<engine::SphereCollider>()->SetEnabled(on);
}

// The sweep keeps its list of the colliders on bodies from step to step, each read again where it
// stands. Each case takes a collider out of that list, brings one in, or changes what its item holds
// between two steps (or around one), and checks that the steps after meet exactly the colliders in
// the gate.
TEST_F(PhysicsSweepCache, TheKeptSweepFollowsCollidersThatLeaveComeOrChangeBetweenSteps) {
    struct Scene {
        engine::GameObject *gate, *near, *far;
    };
    struct Case {
        const char* name;
        void (*change)(const Scene& s);
        Log next;  // what the gate hears from the change to the end of the next step
        Log after; // and at the step after that
    };
    const Log nearStays{"gate:TriggerStay(near)"};
    const Log bothStay{"gate:TriggerStay(near)", "gate:TriggerStay(far)"};
    const Case cases[] = {
        {"nothing", [](const Scene&) {}, nearStays, nearStays},
        {"near off and on again",
         [](const Scene& s) {
             SetSphereEnabled(s.near, false);
             SetSphereEnabled(s.near, true);
         },
         {"gate:TriggerExit(near)", "gate:TriggerEnter(near)"}, nearStays},
        {"near off for a step",
         [](const Scene& s) {
             SetSphereEnabled(s.near, false);
             Steps(1);
             SetSphereEnabled(s.near, true);
         },
         {"gate:TriggerExit(near)", "gate:TriggerEnter(near)"}, nearStays},
        {"near off, far into the gate, near on again",
         [](const Scene& s) {
             SetSphereEnabled(s.near, false);
             s.far->transform()->SetPosition({-0.6f, 0.5f, 0});
             SetSphereEnabled(s.near, true);
         },
         {"gate:TriggerExit(near)", "gate:TriggerEnter(near)", "gate:TriggerEnter(far)"}, bothStay},
        {"near's body replaced",
         [](const Scene& s) {
             engine::DestroyImmediate(s.near->GetComponent<engine::Rigidbody>());
             AddBody(s.near, true);
         },
         nearStays, nearStays},
        {"near marked for destruction", [](const Scene& s) { engine::Destroy(s.near); }, {"gate:TriggerExit(near)"},
         {}},
        {"near's collider marked for destruction",
         [](const Scene& s) { engine::Destroy(s.near->GetComponent<engine::SphereCollider>()); },
         {"gate:TriggerExit(near)"}, {}},
        {"near's body marked for destruction",
         [](const Scene& s) { engine::Destroy(s.near->GetComponent<engine::Rigidbody>()); }, nearStays, nearStays},
        {"near made a trigger",
         [](const Scene& s) { s.near->GetComponent<engine::SphereCollider>()->SetIsTrigger(true); }, nearStays,
         nearStays},
        {"near's layer ignored by the gate's",
         [](const Scene& s) {
             engine::Physics::IgnoreLayerCollision(0, 7);
             s.near->SetLayer(7);
         },
         {"gate:TriggerExit(near)"}, {}},
        {"near's body stops detecting",
         [](const Scene& s) { s.near->GetComponent<engine::Rigidbody>()->SetDetectCollisions(false); },
         {"gate:TriggerExit(near)"}, {}},
        {"far made static in the gate",
         [](const Scene& s) {
             engine::DestroyImmediate(s.far->GetComponent<engine::Rigidbody>());
             s.far->transform()->SetPosition({-0.6f, 0.5f, 0});
         },
         {"gate:TriggerStay(near)", "gate:TriggerEnter(far)"}, bothStay},
        {"far static for a step, then on a body in the gate",
         [](const Scene& s) {
             engine::DestroyImmediate(s.far->GetComponent<engine::Rigidbody>());
             Steps(1);
             s.far->transform()->SetPosition({-0.6f, 0.5f, 0});
             AddBody(s.far, true);
         },
         {"gate:TriggerStay(near)", "gate:TriggerStay(near)", "gate:TriggerEnter(far)"}, bothStay},
        {"far made dynamic in the gate",
         [](const Scene& s) {
             s.far->GetComponent<engine::Rigidbody>()->SetIsKinematic(false);
             s.far->transform()->SetPosition({-0.6f, 0.5f, 0});
         },
         {"gate:TriggerStay(near)", "gate:TriggerEnter(far)"}, bothStay},
        {"near destroyed, a newcomer in the gate",
         [](const Scene& s) {
             engine::DestroyImmediate(s.near);
             auto* newcomer = Make("newcomer", {-0.6f, 0.5f, 0});
             AddSphere(newcomer, 0.5f);
             AddBody(newcomer, true);
         },
         {"gate:TriggerExit(near)", "gate:TriggerEnter(newcomer)"}, {"gate:TriggerStay(newcomer)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        engine::PhysicsWorld::Instance().Reset();
        TakeLog();
        Scene s{Make("gate", {0, 0.5f, 0}), Make("near", {0.5f, 0.5f, 0}), Make("far", {5, 0.5f, 0})};
        AddSphere(s.gate, 0.5f, true);
        AddBody(s.gate, true);
        Record(s.gate);
        for (engine::GameObject* go : {s.near, s.far}) {
            AddSphere(go, 0.5f);
            AddBody(go, true);
        }
        Steps(2);
        EXPECT_EQ(TakeLog(), (Log{"gate:TriggerEnter(near)", "gate:TriggerStay(near)"}));
        c.change(s);
        Steps(1);
        EXPECT_EQ(TakeLog(), c.next);
        Steps(1);
        EXPECT_EQ(TakeLog(), c.after);
    }
}

// A collider that leaves the world between steps, while it and its partner stand as the last
// sweep found them, takes its pairs along: nothing is left in its slot to be met or pushed by.
// (A freed slot's empty shape stands at the origin, inside the ball.)
TEST_F(PhysicsSweepCache, AStillColliderThatLeavesBetweenStepsTakesItsPairsAlong) {
    struct Case {
        const char* name;
        void (*leave)(engine::GameObject* block);
    };
    const Case cases[] = {
        {"disabled",
         [](engine::GameObject* block) { block->GetComponent<engine::BoxCollider>()->SetEnabled(false); }},
        {"its object deactivated", [](engine::GameObject* block) { block->SetActive(false); }},
        {"destroyed",
         [](engine::GameObject* block) { engine::DestroyImmediate(block->GetComponent<engine::BoxCollider>()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        engine::PhysicsWorld::Instance().Reset();
        TakeLog();
        // A ball at rest around the origin, held off the ground plane, touching a block on a body
        // within the contact offset: neither moves.
        const engine::Vector3 rest(0.2f, 0, 0);
        auto* ball = Make("ball", rest);
        AddSphere(ball, 0.5f);
        AddBody(ball)->SetConstraints(engine::RigidbodyConstraints::FreezePositionY);
        Record(ball);
        auto* block = Make("block", {1.205f, 0, 0});
        AddBox(block, {1, 1, 1});
        AddBody(block, true);
        Steps(2);
        EXPECT_EQ(TakeLog(), (Log{"ball:CollisionEnter(block)", "ball:CollisionStay(block)"}));
        c.leave(block);
        Steps(3);
        EXPECT_EQ(TakeLog(), (Log{"ball:CollisionExit(block)"}));
        EXPECT_EQ(ball->transform()->position(), rest);
    }
}

TEST_F(PhysicsSweepCache, ABodyColliderThatLeavesTheSweepLeavesTheMovingOnesNearIt) {
    // A block on a body beside a moving ball, near it but apart, leaves the sweep; the ball goes
    // on among the others, and a block that comes to it later is met.
    struct Case {
        const char* name;
        void (*leave)(engine::GameObject* block);
    };
    const Case cases[] = {
        {"its object deactivated", [](engine::GameObject* block) { block->SetActive(false); }},
        {"its collider destroyed",
         [](engine::GameObject* block) { engine::DestroyImmediate(block->GetComponent<engine::BoxCollider>()); }},
        {"its object destroyed", [](engine::GameObject* block) { engine::DestroyImmediate(block); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        engine::PhysicsWorld::Instance().Reset();
        TakeLog();
        auto* ball = Make("ball");
        AddSphere(ball, 0.5f);
        AddBody(ball)->SetVelocity({1, 0, 0});
        Record(ball);
        auto* block = Make("block", {0, 0, 1.2f});
        AddBox(block, {1, 1, 1});
        AddBody(block, true);
        auto* other = Make("other", {0.4f, 0, -1.3f});
        AddBox(other, {1, 1, 1});
        AddBody(other, true);
        Steps(2);
        EXPECT_EQ(TakeLog(), Log{});
        c.leave(block);
        Steps(3);
        EXPECT_EQ(TakeLog(), Log{});
        auto* late = Make("late", ball->transform()->position() + Vector3(0, 0, 0.9f));
        AddBox(late, {1, 1, 1});
        AddBody(late, true);
        Steps(1);
        EXPECT_EQ(TakeLog(), Log{"ball:CollisionEnter(late)"});
    }
}

// Each collider on a body keeps only the ones near it that it may pair with, by all but their
// boxes. Each case sets up a collider beside a gate that may not pair with it, changes, between
// two steps and without moving either, what forbade the pair, and checks that the next step meets
// the two.
TEST_F(PhysicsSweepCache, TwoNearCollidersThatMayNotPairAreMetOnceTheyMay) {
    struct Scene {
        engine::GameObject *gate, *near;
    };
    struct Case {
        const char* name;
        bool gateTrigger;
        void (*setUp)(const Scene& s); // before the first step: the two may not pair
        void (*change)(const Scene& s);
        Log next;
    };
    const Log entered{"gate:TriggerEnter(near)"};
    const Case cases[] = {
        {"near's layer no longer ignored", true, [](const Scene& s) { s.near->SetLayer(7); },
         [](const Scene& s) { s.near->SetLayer(0); }, entered},
        {"the gate's layer no longer ignored", true, [](const Scene& s) { s.gate->SetLayer(7); },
         [](const Scene& s) { s.gate->SetLayer(0); }, entered},
        {"the pair no longer ignored", true,
         [](const Scene& s) {
             engine::Physics::IgnoreCollision(*s.gate->GetComponent<engine::SphereCollider>(),
                                              *s.near->GetComponent<engine::SphereCollider>());
         },
         [](const Scene& s) {
             engine::Physics::IgnoreCollision(*s.gate->GetComponent<engine::SphereCollider>(),
                                              *s.near->GetComponent<engine::SphereCollider>(), false);
         },
         entered},
        {"near made a trigger beside a solid gate", false, [](const Scene&) {},
         [](const Scene& s) { s.near->GetComponent<engine::SphereCollider>()->SetIsTrigger(true); },
         {"gate:TriggerEnter(near)"}},
        {"the solid gate made dynamic", false, [](const Scene&) {},
         [](const Scene& s) { s.gate->GetComponent<engine::Rigidbody>()->SetIsKinematic(false); },
         {"gate:CollisionEnter(near)"}},
        {"near's body detects again", true,
         [](const Scene& s) { s.near->GetComponent<engine::Rigidbody>()->SetDetectCollisions(false); },
         [](const Scene& s) { s.near->GetComponent<engine::Rigidbody>()->SetDetectCollisions(true); },
         entered},
        {"near's collider taken onto a body of its own from the gate's", true,
         [](const Scene& s) {
             engine::DestroyImmediate(s.near->GetComponent<engine::Rigidbody>());
             s.near->transform()->SetParent(s.gate->transform(), true);
         },
         [](const Scene& s) { AddBody(s.near, true); }, entered},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        engine::PhysicsWorld::Instance().Reset();
        TakeLog();
        engine::Physics::IgnoreLayerCollision(0, 7);
        // Two kinematic bodies overlapping: neither moves.
        Scene s{Make("gate", {0, 0.5f, 0}), Make("near", {0.5f, 0.5f, 0})};
        AddSphere(s.gate, 0.5f, c.gateTrigger);
        AddBody(s.gate, true);
        Record(s.gate);
        AddSphere(s.near, 0.5f);
        AddBody(s.near, true);
        c.setUp(s);
        Steps(2);
        EXPECT_EQ(TakeLog(), Log{});
        c.change(s);
        Steps(1);
        EXPECT_EQ(TakeLog(), c.next);
    }
}

// The sweep reads a collider whose box was placed again for its box alone: all else its item holds
// is read again only when its own writer says so. A trigger on a dynamic body that starts or stops
// detecting leaves its grid as it was (a trigger on any body is filed with the bodies'), so the box
// placed again says nothing of it. Each case turns detection on or off between two steps, with the
// box as it stood, and checks that the next step pairs the trigger as it now stands.
TEST_F(PhysicsSweepCache, ATriggerOnADynamicBodyThatStartsOrStopsDetectingIsPairedAsItNowStands) {
    struct Case {
        bool detectsFirst; // detecting over the first two steps, then not; else the other way round
        Log before;        // over the first two steps
        Log next;          // at the step after the change
    };
    const Case cases[] = {
        {true, {"zone:TriggerEnter(block)", "zone:TriggerStay(block)"}, {"zone:TriggerExit(block)"}},
        {false, {}, {"zone:TriggerEnter(block)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detectsFirst ? "stops detecting" : "starts detecting");
        engine::Engine::Reset();
        engine::PhysicsWorld::Instance().Reset();
        TakeLog();
        // Held above the ground plane, without gravity, in a static block: nothing moves.
        auto* zone = Make("zone", {0, 3, 0});
        AddSphere(zone, 0.5f, true);
        engine::Rigidbody* body = AddBody(zone);
        body->SetDetectCollisions(c.detectsFirst);
        Record(zone);
        AddBox(Make("block", {0.9f, 3, 0}), {1, 1, 1});
        Steps(2);
        EXPECT_EQ(TakeLog(), c.before);
        body->SetDetectCollisions(!c.detectsFirst);
        Steps(1);
        EXPECT_EQ(TakeLog(), c.next);
    }
}


TEST_F(PhysicsSweepCache, APairWithANearStaticLostSinceItsLastMeetingIsToldAnewWhenFoundAgain) {
    // A ball held between two zones near it, A on its right and B on its left, and a drifter far off
    // in a zone of its own. Over three steps the ball is put left or right (meeting only the zone
    // there) and looks for partners or not; the drifter stays or, at the last step, leaves its zone.
    // Each case loses the ball's pair with A after finding it, and finds it again at the last step
    // from the same near statics, while another listed pair ends there, so that as many pairs are
    // found as end.
    struct Case {
        const char* name;
        float x[3];        // the ball's at each step
        bool detects[3];   // whether its body detects at each step
        bool drifterLeaves; // at the last step
        Log last;           // at the last step
    };
    const Case cases[] = {
        {"back to the zone it left at the step before",
         {0.2f, -0.2f, 0.2f},
         {true, true, true},
         false,
         {"ball:TriggerEnter(zoneA)", "ball:TriggerExit(zoneB)", "drifter:TriggerStay(zoneD)"}},
        {"detecting again after a step without",
         {0.2f, 0.2f, 0.2f},
         {true, false, true},
         true,
         {"ball:TriggerEnter(zoneA)", "drifter:TriggerExit(zoneD)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        engine::PhysicsWorld::Instance().Reset();
        TakeLog();
        AddSphere(Make("zoneA", {0.75f, 3, 0}), 0.1f, true);
        AddSphere(Make("zoneB", {-0.75f, 3, 0}), 0.1f, true);
        AddSphere(Make("zoneD", {10, 3, 0}), 0.5f, true);
        auto* ball = Make("ball", {0, 3, 0});
        AddSphere(ball, 0.5f);
        engine::Rigidbody* body = AddBody(ball);
        Record(ball);
        auto* drifter = Make("drifter", {10, 3, 0});
        AddSphere(drifter, 0.5f);
        AddBody(drifter);
        Record(drifter);
        Steps(1); // the ball in neither zone, the drifter in its own
        TakeLog();
        Log last;
        for (int step = 0; step < 3; ++step) {
            ball->transform()->SetPosition({c.x[step], 3, 0});
            body->SetDetectCollisions(c.detects[step]);
            if (step == 2 && c.drifterLeaves) drifter->transform()->SetPosition({10, 3, 5});
            Steps(1);
            last = TakeLog();
        }
        EXPECT_EQ(last, c.last);
    }
}

TEST_F(PhysicsSweepCache, APairWithANearStaticCountedAsListedStaysWhenTheListIsBuiltAnew) {
    // A ball moved a little each step inside a large zone, so that from the third step its pair
    // with the zone is known listed and only counted; a drifter far off, moved each step too. At
    // the last step another pair begins or ends, so the pair list is built anew there, and the
    // ball's pair must be among the pairs it is built of.
    struct Case {
        const char* name;
        Vector3 drifter[3]; // at each step
        float ballX;        // the ball's at the last step
        Log last;           // at the last step
    };
    const Vector3 inD(10, 3, 0), outOfD(10, 3, 5), inE(10, 3, -5);
    const Case cases[] = {
        {"the drifter enters a zone",
         {outOfD, outOfD, inD},
         0.15f,
         {"ball:TriggerStay(zoneZ)", "drifter:TriggerEnter(zoneD)"}},
        {"the drifter leaves its zone",
         {inD, inD, outOfD},
         0.15f,
         {"ball:TriggerStay(zoneZ)", "drifter:TriggerExit(zoneD)"}},
        {"the drifter goes from one zone to another",
         {inD, inD, inE},
         0.15f,
         {"ball:TriggerStay(zoneZ)", "drifter:TriggerExit(zoneD)", "drifter:TriggerEnter(zoneE)"}},
        {"the ball also enters a small zone near it inside the large one",
         {inD, inD, inD},
         0.3f,
         {"ball:TriggerStay(zoneZ)", "ball:TriggerEnter(zoneS)", "drifter:TriggerStay(zoneD)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        engine::PhysicsWorld::Instance().Reset();
        TakeLog();
        AddSphere(Make("zoneZ", {0, 3, 0}), 2.0f, true);
        AddSphere(Make("zoneS", {0.85f, 3, 0}), 0.1f, true); // met from x = 0.25 on
        AddSphere(Make("zoneD", inD), 0.5f, true);
        AddSphere(Make("zoneE", inE), 0.5f, true);
        auto* ball = Make("ball", {0, 3, 0});
        AddSphere(ball, 0.5f);
        AddBody(ball);
        Record(ball);
        auto* drifter = Make("drifter", c.drifter[0]);
        AddSphere(drifter, 0.5f);
        AddBody(drifter);
        Record(drifter);
        Steps(1);
        TakeLog();
        Log last;
        for (int step = 0; step < 3; ++step) {
            ball->transform()->SetPosition({step == 2 ? c.ballX : 0.1f * static_cast<float>(step + 1), 3, 0});
            drifter->transform()->SetPosition(c.drifter[step] + Vector3(0.01f * static_cast<float>(step), 0, 0));
            Steps(1);
            last = TakeLog();
        }
        EXPECT_EQ(last, c.last);
    }
}

// A step matches the pairs it finds against the list it kept, by the pairs' keys: a ball made
// first (so the earlier side of every pair it is in) rolls along a row of posts, each step pairs
// with a few of them, and gains one as it loses another. Each post is entered once, in the row's
// order, and left again.
TEST_F(PhysicsSweepCache, ABallAlongARowOfPostsPairsWithEachAsItComesAndGoes) {
    engine::Engine::Reset();
    engine::PhysicsWorld::Instance().Reset();
    TakeLog();
    auto* ball = Make("ball", {-1.5f, 3, 0}); // held off the ground plane
    AddSphere(ball, 0.5f);
    AddBody(ball)->SetVelocity({0.05f / kStep, 0, 0});
    Record(ball);
    // Beside its path within the contact offset, so that the ball just touches each as it passes.
    constexpr int kPosts = 12;
    for (int k = 0; k < kPosts; ++k)
        AddSphere(Make("p" + std::to_string(k), {0.5f * static_cast<float>(k), 3, 0.705f}), 0.2f);
    Log entered, left;
    for (int step = 0; step < 160; ++step) {
        Steps(1);
        for (const std::string& line : TakeLog()) {
            if (line.starts_with("ball:CollisionEnter(")) entered.push_back(line.substr(20));
            if (line.starts_with("ball:CollisionExit(")) left.push_back(line.substr(19));
        }
    }
    Log row;
    for (int k = 0; k < kPosts; ++k) row.push_back("p" + std::to_string(k) + ")");
    EXPECT_EQ(entered, row);
    EXPECT_EQ(left, row);
}

// A step puts the pairs it found in pair order (by the earlier collider, then the later) whatever
// order it met them in. Posts all round a resting ball, made in an order that is not the one of
// their places along x, some before the ball and some after, are entered in the order they were
// made, for every count of them.
TEST_F(PhysicsSweepCache, PairsFoundInAnyOrderAreEnteredInTheOrderTheirCollidersWereMade) {
    // Places round the ball, a ninth of a turn apart, in the order the posts are made.
    const int turns[] = {4, 0, 7, 2, 8, 1, 5, 3, 6};
    for (int count = 1; count <= 9; ++count) {
        SCOPED_TRACE(count);
        engine::Engine::Reset();
        engine::PhysicsWorld::Instance().Reset();
        TakeLog();
        Log entered;
        engine::GameObject* ball = nullptr;
        for (int k = 0; k < count; ++k) {
            if (k == count / 2) {
                ball = Make("ball", {0, 3, 0}); // held off the ground plane
                AddSphere(ball, 0.5f);
                AddBody(ball);
                Record(ball);
            }
            // Just within the contact offset of the ball's side.
            const float angle = static_cast<float>(turns[k]) * (6.2831853f / 9.0f);
            const std::string name = "p" + std::to_string(k);
            AddSphere(Make(name, Vector3(std::cos(angle), 0, std::sin(angle)) * 0.705f + Vector3(0, 3, 0)), 0.2f);
            entered.push_back("ball:CollisionEnter(" + name + ")");
        }
        ASSERT_NE(ball, nullptr);
        Steps(1);
        EXPECT_EQ(TakeLog(), entered);
    }
}

} // namespace
} // namespace physicstest
