// The kept linecast: asked again, it tests the colliders changed since on the layers it casts
// on, and its answer is always the one a fresh cast gives, whatever changed in between.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::Collider;
using engine::GameObject;
using engine::KeptLinecast;
using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::Vector3;

constexpr int kWallLayer = 8, kOtherLayer = 9;
constexpr int kWalls = 1 << kWallLayer;

class PhysicsKeptLinecast : public PhysicsTest {
public:
    // A wall across the line from (0,1,0) to (0,1,10), and a ball on another layer beside it.
    void SetUp() override {
        PhysicsTest::SetUp();
        wall = Make("wall", {0, 1, 5});
        AddBox(wall, {4, 2, 1});
        wall->SetLayer(kWallLayer);
        ball = Make("ball", {3, 1, 2});
        AddSphere(ball, 0.5f);
        ball->SetLayer(kOtherLayer);
    }
    GameObject* wall = nullptr;
    GameObject* ball = nullptr;
    KeptLinecast kept;
    const Vector3 from{0, 1, 0}, to{0, 1, 10};
};

TEST_F(PhysicsKeptLinecast, EveryChangeTheCastSeesReachesTheKeptAnswer) {
    struct Case {
        std::string name;
        std::function<void(PhysicsKeptLinecast&)> change;
        bool hits; // the answer after the change
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
    };
    const std::vector<Case> cases = {
        {"moved off the line by its transform", [](auto& t) { t.wall->transform()->SetPosition({20, 1, 5}); }, false},
        {"moved off, cast, and moved back",
         [](auto& t) {
             t.wall->transform()->SetPosition({20, 1, 5});
             EXPECT_FALSE(t.kept(t.from, t.to, kWalls));
             t.wall->transform()->SetPosition({0, 1, 5});
         },
         true},
        {"moved off, moved back and off again between two casts",
         [](auto& t) {
             t.wall->transform()->SetPosition({20, 1, 5});
             t.wall->transform()->SetPosition({0, 1, 5});
             Physics::Simulate(0.02f); // measured back where it stood
             t.wall->transform()->SetPosition({20, 1, 5});
         },
         false},
        {"disabled", [](auto& t) { t.wall->template GetComponent<Collider>()->SetEnabled(false); }, false},
        {"disabled, cast, and enabled again",
         [](auto& t) {
             t.wall->template GetComponent<Collider>()->SetEnabled(false);
             EXPECT_FALSE(t.kept(t.from, t.to, kWalls));
             t.wall->template GetComponent<Collider>()->SetEnabled(true);
         },
         true},
        {"its object deactivated", [](auto& t) { t.wall->SetActive(false); }, false},
        {"destroyed", [](auto& t) { engine::Destroy(t.wall); }, false},
        {"moved to another layer", [](auto& t) { t.wall->SetLayer(kOtherLayer); }, false},
        {"its centre set clear of the line",
         [](auto& t) { t.wall->template GetComponent<engine::BoxCollider>()->SetCenter({0, 5, 0}); }, false},
        {"made a trigger, triggers ignored", [](auto& t) { t.wall->template GetComponent<Collider>()->SetIsTrigger(true); },
         false, QueryTriggerInteraction::Ignore},
        {"made a trigger, then queries miss triggers",
         [](auto& t) {
             t.wall->template GetComponent<Collider>()->SetIsTrigger(true);
             EXPECT_TRUE(t.kept(t.from, t.to, kWalls)); // a trigger is still hit by default
             Physics::SetQueriesHitTriggers(false);
         },
         false},
        {"a wall added on the line",
         [](auto& t) {
             t.wall->transform()->SetPosition({20, 1, 5});
             EXPECT_FALSE(t.kept(t.from, t.to, kWalls));
             AddBox(Make("new wall", {0, 1, 8}), {4, 2, 1})->gameObject()->SetLayer(kWallLayer);
         },
         true},
        {"another layer's collider moved onto the walls' layer",
         [](auto& t) {
             t.wall->transform()->SetPosition({20, 1, 5});
             EXPECT_FALSE(t.kept(t.from, t.to, kWalls));
             t.ball->transform()->SetPosition({0, 1, 2});
             EXPECT_FALSE(t.kept(t.from, t.to, kWalls)); // still on its own layer
             t.ball->SetLayer(kWallLayer);
         },
         true},
        {"put on a body that slides off the line",
         [](auto& t) {
             AddBody(t.wall)->SetVelocity({20, 0, 0});
             EXPECT_TRUE(t.kept(t.from, t.to, kWalls));
             Steps(40);
         },
         false},
        {"reset with the world", [](auto&) { engine::PhysicsWorld::Instance().Reset(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        kept = KeptLinecast{};
        EXPECT_TRUE(kept(from, to, kWalls, c.triggers));
        EXPECT_TRUE(kept(from, to, kWalls, c.triggers)); // kept
        c.change(*this);
        EXPECT_EQ(kept(from, to, kWalls, c.triggers), c.hits);
        EXPECT_EQ(Physics::Linecast(from, to, kWalls, c.triggers), c.hits);
    }
}

TEST_F(PhysicsKeptLinecast, AHitStandsWhileAnyWallOnTheLineRemains) {
    GameObject* second = Make("second wall", {0, 1, 8});
    AddBox(second, {4, 2, 1});
    second->SetLayer(kWallLayer);
    EXPECT_TRUE(kept(from, to, kWalls));
    wall->transform()->SetPosition({20, 1, 5}); // the nearer one, which the cast hit
    EXPECT_TRUE(kept(from, to, kWalls));
    second->transform()->SetPosition({-20, 1, 8});
    EXPECT_FALSE(kept(from, to, kWalls));
    second->transform()->SetPosition({0, 1, 8});
    EXPECT_TRUE(kept(from, to, kWalls));
    // The one hit now is moved off while the other comes back: still a hit.
    second->transform()->SetPosition({-20, 1, 8});
    wall->transform()->SetPosition({0, 1, 5});
    EXPECT_TRUE(kept(from, to, kWalls));
    wall->SetLayer(kOtherLayer);
    EXPECT_FALSE(kept(from, to, kWalls));
}

TEST_F(PhysicsKeptLinecast, ALineFromInsideABodyOnItsLayerFollowsTheWallsAsTheBodyFallsAndIsLifted) {
    // As an enemy on the walls' layer looks ahead from inside its own collider, which the step's
    // fall and lift move every step.
    wall->transform()->SetPosition({20, 1, 5});
    GameObject* walker = Make("walker", {0, 0.5f, 0});
    AddSphere(walker, 1.5f);
    AddBody(walker, false, true);
    walker->SetLayer(kWallLayer);
    for (int step = 0; step < 20; ++step) {
        Steps(1);
        EXPECT_FALSE(kept(from, to, kWalls)) << "step " << step;
    }
    wall->transform()->SetPosition({0, 1, 5});
    Steps(1);
    EXPECT_TRUE(kept(from, to, kWalls));
    EXPECT_TRUE(kept(from, to, kWalls));
}

TEST_F(PhysicsKeptLinecast, ALineAskedAfterMoreChangesThanAreListedIsCastAfresh) {
    EXPECT_TRUE(kept(from, to, kWalls));
    wall->transform()->SetPosition({20, 1, 5});
    // Another line, asked between the moves of a wall off both lines, lists that wall once a move.
    KeptLinecast other;
    GameObject* far = Make("far wall", {40, 1, 5});
    AddBox(far, {1, 1, 1});
    far->SetLayer(kWallLayer);
    for (int i = 0; i < 5000; ++i) {
        far->transform()->SetPosition({40, 1, 5.0f + static_cast<float>(i % 2)});
        EXPECT_FALSE(other(from, {0, 1, -10}, kWalls));
    }
    EXPECT_FALSE(kept(from, to, kWalls));
    wall->transform()->SetPosition({0, 1, 5});
    EXPECT_TRUE(kept(from, to, kWalls));
}

TEST_F(PhysicsKeptLinecast, AnotherLineMaskOrTriggerRuleIsCastAfresh) {
    EXPECT_TRUE(kept(from, to, kWalls));
    EXPECT_FALSE(kept(from, {0, 1, 4.4f}, kWalls));                      // stops short
    EXPECT_FALSE(kept(from, to, 1 << kOtherLayer));                       // another mask
    EXPECT_TRUE(kept(from, to, kWalls, QueryTriggerInteraction::Ignore)); // another rule
    EXPECT_FALSE(kept(from, from, kWalls));                               // no length, twice
    EXPECT_FALSE(kept(from, from, kWalls));
    EXPECT_TRUE(kept(from, to, kWalls));
}

TEST_F(PhysicsKeptLinecast, LinesAlongTheLastDirectionFromNewPlacesAnswerAsFreshCasts) {
    // Asked in turn, as a walker moving on asks: a new line along the direction of the last one
    // cast, from another place or with another length, reaches only as far as its own end.
    struct Line {
        Vector3 start, end;
        bool hits;
    };
    const std::vector<Line> lines = {
        {from, from, false},                 // no length, first of all
        {from, to, true},
        {{20, 1, 0}, {20, 1, 10}, false},    // the same span beside the wall
        {{0, 1, -6}, {0, 1, 4}, false},      // the same span, ending short of it
        {{0, 1, -5}, {0, 1, 5}, true},       // and one reaching into it
        {from, {0, 1, 4.4f}, false},         // the same direction, shorter
        {{0, 1, 0.5f}, {0, 1, 4.9f}, true},  // the same span again, now reaching it
        {{0, 1, 4.4f}, from, false},         // turned back
        {to, {0, 1, 4.4f}, true},            // the same direction, from the far side
        {{1, 1, 10}, {1, 1, 4.4f}, true},    // the same span, beside the first
        {{0, 1, 2}, {0, 1, 2}, false},       // no length again
        {{0, 1, 10.6f}, {0, 1, 6}, false},   // the same direction, from past the wall
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        SCOPED_TRACE("line " + std::to_string(i));
        EXPECT_EQ(Physics::Linecast(l.start, l.end, kWalls), l.hits);
        EXPECT_EQ(kept(l.start, l.end, kWalls), l.hits);
        EXPECT_EQ(kept(l.start, l.end, kWalls), l.hits); // kept
    }
}

TEST_F(PhysicsKeptLinecast, ACastOnANewLayerFollowsItsFirstCollider) {
    // A wall on the default layer, which no line was cast on before.
    EXPECT_FALSE(kept(from, to, 1));
    AddBox(Make("default wall", {0, 1, 8}), {4, 2, 1});
    EXPECT_TRUE(kept(from, to, 1));
    EXPECT_TRUE(kept(from, to, kWalls));
}

} // namespace
} // namespace physicstest
