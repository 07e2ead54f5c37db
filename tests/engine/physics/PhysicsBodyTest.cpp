// Rigid bodies under the step: gravity and the ground plane, pushes out of
// solid colliders, kinematic bodies, forces, sleep and the other settings.
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::ForceMode;
using engine::Quaternion;
using engine::Rigidbody;
using engine::RigidbodyConstraints;
using engine::Vector3;

class PhysicsBodies : public PhysicsTest {
protected:
    /// A ball of radius 0.5 on a body without gravity.
    static engine::GameObject* Ball(const std::string& name, const Vector3& at) {
        engine::GameObject* go = Make(name, at);
        AddSphere(go, 0.5f);
        AddBody(go);
        return go;
    }
    /// Pairs of balls far off, one under the other at height 5 and one at `aboveY`: made first,
    /// their pairs come first among the pushed ones. Returns the upper balls.
    static std::vector<engine::GameObject*> RestingPairs(int count, float aboveY) {
        std::vector<engine::GameObject*> above;
        for (int i = 0; i < count; ++i) {
            const float x = 10.0f + 3.0f * static_cast<float>(i);
            Ball("under" + std::to_string(i), {x, 5, 0});
            above.push_back(Ball("above" + std::to_string(i), {x, aboveY, 0}));
        }
        return above;
    }
};

TEST_F(PhysicsBodies, BodiesFallAndComeToRestOnTheGround) {
    struct Case {
        const char* name;
        std::function<void(engine::GameObject*)> shape;
        float restingY;
    };
    const Case cases[] = {
        {"sphere", [](engine::GameObject* go) { AddSphere(go, 0.5f); }, 0.5f},
        {"turned_box",
         [](engine::GameObject* go) {
             go->transform()->SetRotation(Quaternion::Euler(0, 0, 45));
             AddBox(go, {1, 1, 1});
         },
         0.70711f},
        {"capsule_with_centre",
         [](engine::GameObject* go) {
             go->AddComponent<engine::CapsuleCollider>()->SetCenter({0, 1, 0});
         },
         0.0f},
        {"scaled_sphere",
         [](engine::GameObject* go) {
             go->transform()->SetLocalScale({3, 3, 3});
             AddSphere(go, 0.5f);
         },
         1.5f},
    };
    float x = 0;
    for (const Case& c : cases) {
        auto* go = Make(c.name, {x += 10, 4, 0});
        c.shape(go);
        AddBody(go, false, true);
    }
    Steps(150);
    x = 0;
    for (const Case& c : cases) {
        auto* go = engine::GameObject::Find(c.name);
        EXPECT_NEAR(go->transform()->position().y, c.restingY, 1e-3f) << c.name;
        EXPECT_NEAR(go->transform()->position().x, x += 10, 1e-4f) << c.name;
        EXPECT_NEAR(go->GetComponent<Rigidbody>()->velocity().y, 0, 1e-4f) << c.name;
    }
}

TEST_F(PhysicsBodies, FallSpeedFollowsGravityAndDrag) {
    auto* go = Make("stone", {0, 100, 0});
    AddSphere(go, 0.5f);
    auto* body = AddBody(go, false, true);
    Steps(50); // one second
    EXPECT_NEAR(body->velocity().y, -9.81f, 1e-3f);
    EXPECT_NEAR(go->transform()->position().y, 100 - 9.81f * 0.02f * 0.02f * (50 * 51 / 2), 1e-2f);

    engine::Physics::SetGravity({0, 0, 0});
    body->SetVelocity({10, 0, 0});
    body->SetDrag(5);
    Steps(1);
    EXPECT_NEAR(body->velocity().x, 10 * (1 - 5 * 0.02f), 1e-4f);
}

TEST_F(PhysicsBodies, OnlyDynamicBodiesAreLiftedOntoTheGround) {
    auto* kinematic = Make("kinematic", {0, -3, 0});
    AddSphere(kinematic, 0.5f);
    AddBody(kinematic, true, true);
    auto* sunk = Make("static", {5, -3, 0});
    AddSphere(sunk, 0.5f);
    auto* ghost = Make("ghost", {10, 3, 0});
    AddSphere(ghost, 0.5f);
    AddBody(ghost, false, true)->SetDetectCollisions(false); // falls through everything
    Steps(100);
    EXPECT_NEAR(kinematic->transform()->position().y, -3, 1e-5f);
    EXPECT_NEAR(sunk->transform()->position().y, -3, 1e-5f);
    EXPECT_LT(ghost->transform()->position().y, -10);
}

TEST_F(PhysicsBodies, PushOutOfStaticColliderAlongTheShortestWay) {
    auto* wall = Make("wall", {0, 1, 0});
    AddBox(wall, {2, 2, 2});
    auto* ball = Make("ball", {0.8f, 1, 0.3f}); // deep on the +x side
    AddSphere(ball, 0.5f);
    auto* body = AddBody(ball);
    Steps(1);
    EXPECT_NEAR(ball->transform()->position().x, 1.5f, 1e-3f);
    EXPECT_NEAR(ball->transform()->position().z, 0.3f, 1e-4f);
    EXPECT_NEAR(body->velocity().magnitude(), 0, 1e-4f); // pushed, not launched
    EXPECT_NEAR(wall->transform()->position().x, 0, 1e-6f);
}

TEST_F(PhysicsBodies, DynamicBodiesShareThePushByMass) {
    auto* light = Make("light", {0, 1, 0});
    AddSphere(light, 1);
    AddBody(light)->SetMass(1);
    auto* heavy = Make("heavy", {1.6f, 1, 0});
    AddSphere(heavy, 1);
    AddBody(heavy)->SetMass(3);
    engine::PhysicsWorld::Instance().SetSolverIterations(1);
    Steps(1);
    // 0.4 of overlap: the light one takes three quarters.
    EXPECT_NEAR(light->transform()->position().x, -0.3f, 1e-4f);
    EXPECT_NEAR(heavy->transform()->position().x, 1.7f, 1e-4f);
}

// The pushes weigh a side by the inverse of its mass, kept with the mass: one set between two
// steps (lower, higher, and below its least) weighs the next step's pushes.
TEST_F(PhysicsBodies, AMassSetBetweenStepsWeighsTheNextPush) {
    auto* left = Make("left", {0, 1, 0});
    AddSphere(left, 1);
    Rigidbody* a = AddBody(left);
    a->SetMass(1);
    auto* right = Make("right", {1.6f, 1, 0});
    AddSphere(right, 1);
    Rigidbody* b = AddBody(right);
    b->SetMass(3);
    engine::PhysicsWorld::Instance().SetSolverIterations(1);
    Steps(1);
    ASSERT_NEAR(left->transform()->position().x, -0.3f, 1e-4f);
    struct Case {
        float massA, massB;
        float shareA; // of the 0.4 of overlap
    };
    const Case cases[] = {{3, 1, 0.25f}, {1, 1, 0.5f}, {2, 6, 0.75f}, {0, 1, 1.0f}};
    for (const Case& c : cases) {
        a->SetMass(c.massA);
        b->SetMass(c.massB);
        left->transform()->SetPosition({0, 1, 0});
        right->transform()->SetPosition({1.6f, 1, 0});
        a->SetVelocity({});
        b->SetVelocity({});
        Steps(1);
        const std::string masses = std::to_string(c.massA) + " " + std::to_string(c.massB);
        EXPECT_NEAR(left->transform()->position().x, -0.4f * c.shareA, 1e-4f) << masses;
        EXPECT_NEAR(right->transform()->position().x, 1.6f + 0.4f * (1 - c.shareA), 1e-4f) << masses;
    }
}

// The world keeps each body's inverse mass and transform by its slot. A body off the world (its
// object inactive, or destroyed and its slot taken by another) has none: a mass set meanwhile, or
// the mass of the body now in the slot, weighs the pushes once it is filed again, as does the
// mass of a copy made from a body whose mass was set; and the pushes and the velocity move the
// object of the body filed there.
TEST_F(PhysicsBodies, ABodyFiledAgainIsPushedByItsMassAndMovesItsObject) {
    engine::PhysicsWorld::Instance().SetSolverIterations(1);
    auto* left = Make("left", {0, 1, 0});
    AddSphere(left, 1);
    AddBody(left)->SetMass(1);
    enum class Way { SetWhileInactive, SlotTakenByAnother, CopyOfABody };
    struct Case {
        Way way;
        const char* name;
    };
    const Case cases[] = {{Way::SetWhileInactive, "set while inactive"},
                          {Way::SlotTakenByAnother, "slot taken by another"},
                          {Way::CopyOfABody, "copy of a body"}};
    for (const Case& c : cases) {
        auto* right = Make("right", {1.6f, 1, 0});
        AddSphere(right, 1);
        Rigidbody* body = AddBody(right);
        body->SetMass(1);
        Steps(1); // filed, with mass 1
        switch (c.way) {
        case Way::SetWhileInactive:
            right->SetActive(false);
            Steps(1);
            body->SetMass(3);
            right->SetActive(true);
            break;
        case Way::SlotTakenByAnother:
            engine::DestroyImmediate(right);
            Steps(1);
            right = Make("right", {1.6f, 1, 0});
            AddSphere(right, 1);
            AddBody(right)->SetMass(3);
            break;
        case Way::CopyOfABody: {
            body->SetMass(3);
            engine::GameObject* copy = engine::Instantiate(right);
            engine::DestroyImmediate(right);
            right = copy;
            break;
        }
        }
        left->transform()->SetPosition({0, 1, 0});
        right->transform()->SetPosition({1.6f, 1, 0});
        left->GetComponent<Rigidbody>()->SetVelocity({});
        right->GetComponent<Rigidbody>()->SetVelocity({});
        Steps(1);
        // 0.4 of overlap, against three times the mass: the left one takes three quarters.
        EXPECT_NEAR(left->transform()->position().x, -0.3f, 1e-4f) << c.name;
        EXPECT_NEAR(right->transform()->position().x, 1.7f, 1e-4f) << c.name;
        // Its own object is the one that its velocity moves.
        right->GetComponent<Rigidbody>()->SetVelocity({0, 0, 5});
        Steps(1);
        EXPECT_NEAR(right->transform()->position().z, 5 * kStep, 1e-5f) << c.name;
        engine::DestroyImmediate(right);
    }
}

// The ground is looked at again in a pass only for bodies moved since the last look: one pushed
// into the ground by a later pass is still lifted out of it before the step ends.
TEST_F(PhysicsBodies, ABodyPushedIntoTheGroundByALaterPassIsLiftedAgain) {
    auto* under = Make("under", {0, 0.5f, 0});  // resting on the ground
    AddSphere(under, 0.5f);
    AddBody(under, false, false);
    auto* above = Make("above", {0, 1.2f, 0});  // 0.3 into it, pressing it down every pass
    AddSphere(above, 0.5f);
    AddBody(above, false, false)->SetMass(3);
    Steps(1);
    EXPECT_GE(under->transform()->position().y - 0.5f, -1e-5f);
    EXPECT_GT(above->transform()->position().y, 1.2f);  // pushed up some way, in every pass
}

// A push that is not downward leaves a body the last lift left where the next lift would leave it,
// so that lift need not look; a lift's own move is looked at again. The sum a lift makes can stop
// short of the ground by a rounding: out of this depth the first lift leaves the sphere 6e-8 below
// it, and only a second lift sets it on it.
TEST_F(PhysicsBodies, ABodyLiftedShortOfTheGroundByARoundingIsLiftedAgain) {
    auto* sunk = Make("sunk", {0, -0.8509913086891174f, 0});
    AddSphere(sunk, 0.5f);
    AddBody(sunk, false, false);
    Steps(1);
    EXPECT_EQ(sunk->transform()->position().y, 0.5f);
}

// A lift marks the pairs of the body it moves for the next pass, as a push does: a pair read apart
// before the lift raised its body into the other side is read again, whether the pass reads the
// pairs one by one or by groups (past 64 pushed pairs).
TEST_F(PhysicsBodies, APairReadApartBeforeALiftRaisedItsBodyIntoItIsReadAgain) {
    struct Case {
        const char* name;
        int restingPairs; // pairs of balls far off, one on the other, just touching
    };
    const Case cases[] = {{"pairs_read_one_by_one", 0}, {"pairs_read_by_groups", 71}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        engine::PhysicsWorld::Instance().Reset();
        RestingPairs(c.restingPairs, 6.0f);
        auto* sunk = Ball("sunk", {0, 0.3f, 0}); // 0.2 into the ground
        // Up to its right, 0.06 apart from it until the lift raises it 0.08 into the post.
        auto* post = Make("post", {0.7f, 1.1f, 0});
        AddSphere(post, 0.5f);
        Steps(1);
        EXPECT_LT(sunk->transform()->position().x, -0.05f); // pushed down and to the left, and lifted
        EXPECT_GE(sunk->transform()->position().y - 0.5f, -1e-5f);
    }
}

// The same, for a push: one that moves a body the last lift found clear of the ground down into it
// has the next lift look at it. The ball, pushed by the wall into the sphere resting on the ground
// up to its right, pushes that sphere down and to the left in the next pass.
TEST_F(PhysicsBodies, ABodyThatALiftFoundClearAndAPushMovedDownIsLiftedAgain) {
    auto* resting = Make("resting", {0, 0.5f, 0});
    AddSphere(resting, 0.5f);
    AddBody(resting);
    auto* ball = Make("ball", {0.61f, 1.31f, 0});  // just apart from it: their pair comes first
    AddSphere(ball, 0.5f);
    AddBody(ball);
    auto* wall = Make("wall", {1.41f, 1.31f, 0});  // 0.2 into the ball from the right
    AddBox(wall, {1, 2, 2});
    Steps(1);
    EXPECT_LT(resting->transform()->position().x, 0.0f);  // the ball, pushed into it, shared the overlap
    EXPECT_GE(resting->transform()->position().y - 0.5f, -1e-5f);
}

// A later lift goes over the list of bodies moved since the one before: every body on it is looked
// at, whichever order the pushes of the pass moved them in.
TEST_F(PhysicsBodies, EveryBodyPushedIntoTheGroundByALaterPassIsLiftedAgain) {
    struct Stack {
        engine::GameObject* under;
        engine::GameObject* above;
    };
    std::vector<Stack> stacks;
    const float depths[] = {0.3f, 0.1f, 0.45f, 0.2f};
    for (int i = 0; i < 4; ++i) {
        const float x = 3.0f * static_cast<float>(i);
        // The upper ones first, so that a pass moves the bodies out of their order of creation.
        auto* above = Make("above" + std::to_string(i), {x, 1.5f - depths[i], 0});
        AddSphere(above, 0.5f);
        AddBody(above, false, false)->SetMass(3);
        auto* under = Make("under" + std::to_string(i), {x, 0.5f, 0});
        AddSphere(under, 0.5f);
        AddBody(under, false, false);
        stacks.push_back({under, above});
    }
    Steps(1);
    for (std::size_t i = 0; i < stacks.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(stacks[i].under->transform()->position().y - 0.5f, -1e-5f);
        EXPECT_GT(stacks[i].above->transform()->position().y, 1.5f - depths[i]);
    }
}

// A later pass reads again only the pairs whose bodies a pass moved: one that stood apart when read
// and was then pushed into its partner by a later pair of the same pass is pushed apart after all.
TEST_F(PhysicsBodies, APairReadBeforeAPushOfItsBodyIsReadAgainByTheNextPass) {
    auto* ball = Make("ball", {0, 1, 0});
    AddSphere(ball, 0.5f);
    AddBody(ball);
    auto* next = Make("next", {1, 1, 0});  // just touching the ball: their pair comes first
    AddSphere(next, 0.5f);
    AddBody(next);
    auto* wall = Make("wall", {-0.8f, 1, 0});  // 0.2 into the ball from the left
    AddBox(wall, {1, 2, 2});
    Steps(1);
    EXPECT_NEAR(ball->transform()->position().x, 0.2f, 1e-4f);
    EXPECT_GT(next->transform()->position().x, 1.1f);  // the ball, pushed into it, shared the overlap
}

// The same, where the pushed pairs changed since the step before (so the pair read first has
// another place among them), or among so many pushed pairs that a later pass reads them by groups.
TEST_F(PhysicsBodies, APairReadBeforeAPushOfItsBodyIsReadAgainAfterThePairsChange) {
    struct Case {
        const char* name;
        bool pairGoes;    // two balls made first touch at the first step and part before the next
        int restingPairs; // pairs of balls, one on the other, made first: their pairs come first
        bool restingLate; // the upper balls come down onto the lower ones after a first step
        bool wallLate;    // the wall comes into the ball after a first step
    };
    const Case cases[] = {
        {"a_pair_before_it_goes_and_the_wall_comes", true, 0, false, true},
        {"second_of_its_group", false, 71, false, false},
        {"second_of_its_group_the_wall_later", false, 71, false, true},
        {"grouped_from_a_later_step", false, 71, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        engine::PhysicsWorld::Instance().Reset();
        engine::GameObject* parting = nullptr;
        if (c.pairGoes) {
            Ball("stays", {-20, 1, 0});
            parting = Ball("parting", {-19, 1, 0});
        }
        const std::vector<engine::GameObject*> above = RestingPairs(c.restingPairs, c.restingLate ? 8.0f : 6.0f);
        auto* ball = Ball("ball", {0, 1, 0});
        auto* next = Ball("next", {1, 1, 0}); // just touching the ball: their pair comes first
        auto* wall = Make("wall", {c.wallLate ? -5.0f : -0.8f, 1, 0}); // then 0.2 into the ball from the left
        AddBox(wall, {1, 2, 2});
        if (c.pairGoes || c.wallLate || c.restingLate) {
            Steps(1);
            EXPECT_NEAR(ball->transform()->position().x, c.wallLate ? 0.0f : 0.2f, 1e-4f);
            wall->transform()->SetPosition({-0.8f, 1, 0});
            ball->transform()->SetPosition({0, 1, 0});
            next->transform()->SetPosition({1, 1, 0});
            if (parting != nullptr) parting->transform()->SetPosition({-10, 1, 0});
            for (engine::GameObject* go : above) {
                const Vector3 at = go->transform()->position();
                go->transform()->SetPosition({at.x, 6, 0});
            }
        }
        Steps(1);
        EXPECT_NEAR(ball->transform()->position().x, 0.2f, 1e-4f);
        EXPECT_GT(next->transform()->position().x, 1.1f); // the ball, pushed into it, shared the overlap
    }
}

TEST_F(PhysicsBodies, KinematicBodyPushesDynamicOnesAndIsNotPushed) {
    auto* pusher = Make("pusher", {0, 1, 0});
    AddSphere(pusher, 0.5f);
    auto* kinematic = AddBody(pusher, true);
    auto* ball = Make("ball", {1.2f, 1, 0});
    AddSphere(ball, 0.5f);
    auto* body = AddBody(ball);
    Record(ball);

    kinematic->MovePosition({0.5f, 1, 0});
    EXPECT_NEAR(pusher->transform()->position().x, 0, 1e-6f); // moves in the step, not before
    Steps(1);
    EXPECT_NEAR(pusher->transform()->position().x, 0.5f, 1e-5f);
    EXPECT_NEAR(ball->transform()->position().x, 1.5f, 1e-4f);
    EXPECT_NEAR(body->velocity().x, 25, 1e-2f); // carried at the pusher's speed (0.5 in 0.02 s)
    EXPECT_EQ(TakeLog(), Log{"ball:CollisionEnter(pusher)"});
}

TEST_F(PhysicsBodies, RestingContactStaysWithoutFlicker) {
    auto* floor = Make("floor", {0, 0.5f, 0});
    AddBox(floor, {10, 1, 10});
    auto* ball = Make("ball", {0, 1.6f, 0});
    AddSphere(ball, 0.5f);
    AddBody(ball, false, true);
    Record(ball);
    Steps(200);
    Log log = TakeLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "ball:CollisionEnter(floor)");
    for (size_t i = 1; i < log.size(); ++i)
        EXPECT_EQ(log[i], "ball:CollisionStay(floor)") << i;
    EXPECT_NEAR(ball->transform()->position().y, 1.5f, 1e-2f);
}

TEST_F(PhysicsBodies, ForceModes) {
    struct Case {
        ForceMode mode;
        float velocityAtOnce;
        float velocityAfterStep;
    };
    // Mass 2, a push of 10 along x, no gravity.
    const Case cases[] = {{ForceMode::Force, 0, 10 / 2.0f * 0.02f},
                          {ForceMode::Acceleration, 0, 10 * 0.02f},
                          {ForceMode::Impulse, 5, 5},
                          {ForceMode::VelocityChange, 10, 10}};
    for (const Case& c : cases) {
        auto* go = Make("body");
        auto* body = AddBody(go);
        body->SetMass(2);
        body->AddForce({10, 0, 0}, c.mode);
        EXPECT_NEAR(body->velocity().x, c.velocityAtOnce, 1e-5f) << static_cast<int>(c.mode);
        Steps(1);
        EXPECT_NEAR(body->velocity().x, c.velocityAfterStep, 1e-5f) << static_cast<int>(c.mode);
        Steps(1); // a force acts over one step only
        EXPECT_NEAR(body->velocity().x, c.velocityAfterStep, 1e-5f) << static_cast<int>(c.mode);
        engine::DestroyImmediate(go);
    }
}

TEST_F(PhysicsBodies, AngularVelocityTurnsTheBody) {
    auto* go = Make("spinner");
    auto* body = AddBody(go);
    body->SetAngularDrag(0);
    body->AddTorque({0, engine::Mathf::PI, 0}, ForceMode::VelocityChange); // half a turn a second
    Steps(25);
    Vector3 forward = go->transform()->forward();
    EXPECT_NEAR(forward.x, 1, 1e-3f); // a positive yaw turns +z towards +x
    EXPECT_NEAR(forward.z, 0, 1e-3f);
}

// A body with no spin and no torque keeps its spin of +0 without working it out; every other body
// has it worked out, bit for bit: a spin of -0 comes out +0, and a NaN drag or an endless step
// makes it NaN.
TEST_F(PhysicsBodies, ASpinIsWorkedOutBitForBitUnlessItStaysZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        Vector3 spin, torque; // the torque as a change of velocity over the step
        float angularDrag, dt;
    };
    const Case cases[] = {
        {"at rest", {0, 0, 0}, {0, 0, 0}, 0.05f, kStep},
        {"a spin of -0", {-0.0f, 0, -0.0f}, {0, 0, 0}, 0.05f, kStep},
        {"a torque", {0, 0, 0}, {0, 3, 0}, 0.05f, kStep},
        {"a spin", {0, 2, 0}, {0, 0, 0}, 0.05f, kStep},
        {"a drag of NaN", {0, 0, 0}, {0, 0, 0}, nan, kStep},
        {"an endless step", {0, 0, 0}, {0, 0, 0}, 0, inf},
    };
    auto bits = [](float f) {
        std::uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        return u;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        auto* go = Make("spinner", {0, 5, 0});
        auto* body = AddBody(go);
        body->SetAngularDrag(c.angularDrag);
        body->SetAngularVelocity(c.spin);
        body->AddTorque(c.torque / c.dt, ForceMode::Acceleration);
        engine::Physics::Simulate(c.dt);
        // As the step works it out: (spin + torque * dt) * max(0, 1 - angularDrag * dt).
        const Vector3 torque = c.torque / c.dt;
        const float kept = engine::Mathf::Max(0.0f, 1.0f - body->angularDrag() * c.dt);
        const Vector3 expected = (c.spin + torque * c.dt) * kept;
        const Vector3 spin = body->angularVelocity();
        EXPECT_EQ(bits(spin.x), bits(expected.x));
        EXPECT_EQ(bits(spin.y), bits(expected.y));
        EXPECT_EQ(bits(spin.z), bits(expected.z));
    }
}

TEST_F(PhysicsBodies, SleepStopsTheBodyUntilSomethingWakesIt) {
    struct Waker {
        const char* name;
        std::function<void(Rigidbody*)> wake;
    };
    const Waker wakers[] = {{"WakeUp", [](Rigidbody* b) { b->WakeUp(); }},
                            {"SetVelocity",
                             [](Rigidbody* b) {
                                 b->SetVelocity({0, 0, 0});
                             }},
                            {"AddForce",
                             [](Rigidbody* b) {
                                 b->AddForce({0, 0, 0});
                             }},
                            {"MovePosition", [](Rigidbody* b) {
                                 b->MovePosition({0, 10, 0});
                             }}};
    for (const Waker& w : wakers) {
        auto* go = Make(w.name, {0, 10, 0});
        AddSphere(go, 0.5f);
        auto* body = AddBody(go, false, true);
        body->SetVelocity({3, 0, 0});
        body->Sleep();
        EXPECT_TRUE(body->IsSleeping());
        EXPECT_EQ(body->velocity(), Vector3::zero());
        Steps(10);
        EXPECT_NEAR(go->transform()->position().y, 10, 1e-6f) << w.name;
        w.wake(body);
        EXPECT_FALSE(body->IsSleeping()) << w.name;
        Steps(10);
        EXPECT_LT(go->transform()->position().y, 9.9f) << w.name;
        engine::DestroyImmediate(go);
    }

    // A push wakes a sleeper too.
    auto* sleeper = Make("sleeper", {0, 5, 0});
    AddSphere(sleeper, 0.5f);
    auto* body = AddBody(sleeper);
    body->Sleep();
    auto* pusher = Make("pusher", {0.6f, 5, 0});
    AddSphere(pusher, 0.5f);
    AddBody(pusher, true);
    Steps(1);
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_NEAR(sleeper->transform()->position().x, -0.4f, 1e-4f);
}

TEST_F(PhysicsBodies, ConstraintsFreezeAxes) {
    auto* go = Make("rail", {0, 5, 0});
    AddSphere(go, 0.5f);
    auto* body = AddBody(go, false, true);
    body->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    body->SetVelocity({1, 0, 0});
    body->SetAngularVelocity({0, 3, 0});
    Steps(10);
    EXPECT_NEAR(go->transform()->position().y, 5, 1e-6f);
    EXPECT_NEAR(go->transform()->position().x, 0.2f, 1e-5f);
    EXPECT_EQ(go->transform()->rotation(), Quaternion::identity());
}

TEST_F(PhysicsBodies, APushOutOfABoxKeepsEachFrozenPosition) {
    // A ball moving into a box's corner is pushed out along all three axes but those it freezes.
    struct Case {
        const char* name;
        RigidbodyConstraints constraints;
        bool frozen[3];
    };
    const Case cases[] = {
        {"x", RigidbodyConstraints::FreezePositionX, {true, false, false}},
        {"y", RigidbodyConstraints::FreezePositionY, {false, true, false}},
        {"z", RigidbodyConstraints::FreezePositionZ, {false, false, true}},
        {"x_and_z",
         RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ,
         {true, false, true}},
        {"turns_only", RigidbodyConstraints::FreezeRotation, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* block = Make("block", {0, 3, 0});
        AddBox(block, {1, 1, 1});
        const Vector3 start(0.7f, 3.7f, 0.7f);
        auto* ball = Make("ball", start);
        AddSphere(ball, 0.5f);
        auto* body = AddBody(ball);
        body->SetConstraints(c.constraints);
        body->SetVelocity({-1, -1, -1});
        Steps(1);
        const Vector3 at = ball->transform()->position();
        const Vector3 v = body->velocity();
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            if (c.frozen[i]) {
                EXPECT_EQ(at[i], start[i]);
                EXPECT_EQ(v[i], 0.0f);
            } else {
                // Further out than the step's move alone would leave it.
                EXPECT_GT(at[i], start[i] - kStep);
            }
        }
        engine::DestroyImmediate(ball);
        engine::DestroyImmediate(block);
    }
}

TEST_F(PhysicsBodies, PositionRotationAndCentreOfMassAreTheTransforms) {
    auto* go = Make("rider", {3, 0, 0});
    auto* capsule = go->AddComponent<engine::CapsuleCollider>();
    capsule->SetCenter({0, 1, 0});
    auto* body = AddBody(go);
    EXPECT_EQ(body->position(), Vector3(3, 0, 0));
    EXPECT_EQ(body->worldCenterOfMass(), Vector3(3, 1, 0));
    body->SetPosition({4, 0, 1});
    body->SetRotation(Quaternion::Euler(0, 0, 90));
    EXPECT_EQ(go->transform()->position(), Vector3(4, 0, 1));
    EXPECT_EQ(body->worldCenterOfMass(), Vector3(3, 0, 1)); // the centre turned with the body
    body->SetCenterOfMass({0, 2, 0});
    EXPECT_EQ(body->worldCenterOfMass(), Vector3(2, 0, 1));
    EXPECT_EQ(Make("bare", {1, 2, 3})->AddComponent<Rigidbody>()->worldCenterOfMass(), Vector3(1, 2, 3));
}

TEST_F(PhysicsBodies, DetectCollisionsOffTakesTheBodyOutOfEveryPair) {
    auto* zone = Make("zone");
    AddSphere(zone, 2, true);
    Record(zone);
    auto* wall = Make("wall", {0.5f, 0, 0});
    AddBox(wall, {1, 1, 1});
    auto* ball = Make("ball");
    AddSphere(ball, 0.5f);
    auto* body = AddBody(ball);
    body->SetDetectCollisions(false);
    Steps(2);
    EXPECT_EQ(TakeLog(), Log{});
    EXPECT_NEAR(ball->transform()->position().x, 0, 1e-6f); // not pushed out of the wall
    body->SetDetectCollisions(true);
    Steps(1);
    EXPECT_EQ(TakeLog(), Log{"zone:TriggerEnter(ball)"});
}

} // namespace
} // namespace physicstest
