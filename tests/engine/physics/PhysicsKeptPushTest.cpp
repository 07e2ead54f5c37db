// A body pushed out of the same shapes by the same offsets again and again (a
// ball resting on a block, another resting on it) gets the stamp of the shape a
// push leads to from what that push led to before. Each case changes, between
// two steps, something the pushes depend on (either side moved by one ulp or
// aside, resized, made heavier or a trigger, switched off, destroyed and made
// again, a layer rule) and checks every step against the same step taken by a
// fresh world from the same state: the bits of the balls' places and velocities
// and of the contact reported must be the same.
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/math/SameBits.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::BoxCollider;
using engine::GameObject;
using engine::Rigidbody;
using engine::SphereCollider;
using engine::Vector3;

// What a world is built from: the block, the balls and the rules.
struct Stack {
    Vector3 blockAt{0, 0.5f, 0}, blockSize{4, 1, 4};
    bool blockTrigger = false;
    bool blockOn = true;
    bool blockLast = false; // the block's collider is made after the balls'
    int blockLayer = 0;
    bool blockIgnored = false; // the ball's layer and the block's never pair
    float ballRadius = 0.5f;
    float topMass = 1.0f;
};

// The balls as a step starts or leaves them, and the contact the top one was last told of.
struct BallState {
    Vector3 position, velocity, topPosition, topVelocity;
    Vector3 contactPoint, contactNormal;
    float contactSeparation = 0.0f;
};

constexpr int kBallLayer = 3;
constexpr int kBlockLayer = 5;

struct Built {
    GameObject* block = nullptr;
    GameObject* ball = nullptr;
    GameObject* top = nullptr;
};

void AddBlockCollider(const Stack& s, Built& b) {
    auto* c = b.block->AddComponent<BoxCollider>();
    c->SetSize(s.blockSize);
    c->SetIsTrigger(s.blockTrigger);
}

// A ball resting on a block above the ground, and another on it: each step they fall into the block
// and each other and are pushed out.
Built Build(const Stack& s, const BallState& state) {
    engine::Physics::IgnoreLayerCollision(kBallLayer, kBlockLayer, s.blockIgnored);
    Built b;
    b.block = engine::GameObject::Create("block");
    b.block->transform()->SetPosition(s.blockAt);
    b.block->SetLayer(s.blockLayer);
    if (!s.blockLast && s.blockOn) AddBlockCollider(s, b);
    b.ball = engine::GameObject::Create("ball");
    b.ball->SetLayer(kBallLayer);
    b.ball->transform()->SetPosition(state.position);
    b.ball->AddComponent<SphereCollider>()->SetRadius(s.ballRadius);
    b.ball->AddComponent<Rigidbody>()->SetVelocity(state.velocity);
    b.top = engine::GameObject::Create("top");
    b.top->transform()->SetPosition(state.topPosition);
    b.top->AddComponent<SphereCollider>()->SetRadius(0.5f);
    auto* topBody = b.top->AddComponent<Rigidbody>();
    topBody->SetVelocity(state.topVelocity);
    topBody->SetMass(s.topMass);
    b.top->AddComponent<Recorder>();
    if (s.blockLast && s.blockOn) AddBlockCollider(s, b);
    return b;
}

BallState StateOf(const Built& b) {
    const engine::Collision& told = b.top->GetComponent<Recorder>()->lastCollision;
    const engine::ContactPoint contact = told.contacts.empty() ? engine::ContactPoint{} : told.contacts.front();
    return {b.ball->transform()->position(),  b.ball->GetComponent<Rigidbody>()->velocity(),
            b.top->transform()->position(),   b.top->GetComponent<Rigidbody>()->velocity(),
            contact.point, contact.normal, contact.separation};
}

float NextUp(float f) {
    return std::nextafter(f, f + 1.0f);
}

struct PushCase {
    const char* name;
    // Changes the live world and its setup alike (or the ball's state, which is read after).
    std::function<void(Built&, Stack&)> change;
};

void PrintTo(const PushCase& c, std::ostream* os) {
    *os << c.name;
}

class KeptPush : public PhysicsTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(KeptPush, EveryStepIsTheStepAFreshWorldTakesFromTheSameState) {
    constexpr int kBefore = 30, kAfter = 30;
    Stack setup;
    BallState start;
    start.position = {0, 1.5f, 0};
    start.topPosition = {0, 2.5f, 0};
    Built live = Build(setup, start);
    std::vector<Stack> setups;
    std::vector<BallState> before, after;
    for (int step = 0; step < kBefore + kAfter; ++step) {
        if (step == kBefore) GetParam().change(live, setup);
        setups.push_back(setup);
        before.push_back(StateOf(live));
        live.top->GetComponent<Recorder>()->lastCollision = {}; // as a fresh world's, told nothing yet
        Steps(1);
        after.push_back(StateOf(live));
    }
    // The balls rest on the block until the change.
    EXPECT_NEAR(after[kBefore - 1].position.y, 1.5f, 0.01f);
    EXPECT_NEAR(after[kBefore - 1].topPosition.y, 2.5f, 0.02f);

    for (int step = 0; step < kBefore + kAfter; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        engine::Engine::Reset();
        engine::PhysicsWorld::Instance().Reset();
        Built fresh = Build(setups[step], before[step]);
        Steps(1);
        const BallState got = StateOf(fresh);
        EXPECT_TRUE(engine::SameBits(after[step], got))
            << after[step].position.y << ", " << after[step].topPosition.y << " against " << got.position.y << ", "
            << got.topPosition.y;
    }
}

BoxCollider* BlockOf(Built& b) {
    return b.block->GetComponent<BoxCollider>();
}

INSTANTIATE_TEST_SUITE_P(
    Changes, KeptPush,
    ::testing::Values(
        PushCase{"Nothing", [](Built&, Stack&) {}},
        PushCase{"BallMovedByAnUlp",
                 [](Built& b, Stack&) {
                     engine::Transform* t = b.ball->transform();
                     const Vector3 at = t->position();
                     t->SetPosition({at.x, NextUp(at.y), at.z});
                 }},
        PushCase{"BallsMovedAside",
                 [](Built& b, Stack&) {
                     for (GameObject* ball : {b.ball, b.top}) ball->transform()->Translate({1, 0, 0});
                 }},
        PushCase{"BallResized",
                 [](Built& b, Stack& s) {
                     s.ballRadius = NextUp(s.ballRadius);
                     b.ball->GetComponent<SphereCollider>()->SetRadius(s.ballRadius);
                 }},
        PushCase{"TopMadeHeavier",
                 [](Built& b, Stack& s) {
                     s.topMass = 1.5f;
                     b.top->GetComponent<Rigidbody>()->SetMass(s.topMass);
                 }},
        PushCase{"BlockMovedByAnUlp",
                 [](Built& b, Stack& s) {
                     s.blockAt.y = NextUp(1.0f) - 0.5f; // its top by an ulp
                     b.block->transform()->SetPosition(s.blockAt);
                 }},
        PushCase{"BlockResized",
                 [](Built& b, Stack& s) {
                     s.blockSize.y = 1.02f;
                     BlockOf(b)->SetSize(s.blockSize);
                 }},
        PushCase{"BlockMadeATrigger",
                 [](Built& b, Stack& s) {
                     s.blockTrigger = true;
                     BlockOf(b)->SetIsTrigger(true);
                 }},
        PushCase{"BlockSwitchedOff",
                 [](Built& b, Stack& s) {
                     s.blockOn = false;
                     BlockOf(b)->SetEnabled(false);
                 }},
        PushCase{"BlockSwitchedOffAndOnBetweenSteps",
                 [](Built& b, Stack&) {
                     BlockOf(b)->SetEnabled(false);
                     engine::Physics::CheckSphere({}, 0.1f); // the world lets it go
                     BlockOf(b)->SetEnabled(true);
                 }},
        PushCase{"BlockDestroyedAndMadeAgainInItsSlot",
                 [](Built& b, Stack& s) {
                     engine::DestroyImmediate(BlockOf(b));
                     engine::Physics::CheckSphere({}, 0.1f); // the slot is freed
                     s.blockLast = true;
                     s.blockSize.y = NextUp(s.blockSize.y);
                     AddBlockCollider(s, b);
                 }},
        PushCase{"BlockOnALayerTheBallIgnores",
                 [](Built& b, Stack& s) {
                     s.blockLayer = kBlockLayer;
                     s.blockIgnored = true;
                     engine::Physics::IgnoreLayerCollision(kBallLayer, kBlockLayer, true);
                     b.block->SetLayer(kBlockLayer);
                 }}),
    [](const ::testing::TestParamInfo<PushCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace physicstest
