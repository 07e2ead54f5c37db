#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/loop/Engine.h"
#include "engine/math/SameBits.h"
#include "tests/world/WorldFixture.h"

namespace game::testing {
namespace {

using engine::Vector3;

class LocomotionTest : public WorldTest {
protected:
    /// A started character (its first-frame Stop has run) facing +z.
    NPCController* Started(float acceleration, float speed = 5.0f) {
        NPCController* npc = MakeCharacter();
        npc->Acceleration = acceleration;
        npc->MovementSpeed = speed;
        engine::Engine::Step();
        return npc;
    }
};

struct BlendCase {
    std::string name;
    float acceleration;
    std::function<void(NPCController&)> setup;
    int steps;
    float expectedX; // actual direction's x after the steps (wanted or gliding along +x)
};

TEST_F(LocomotionTest, ActualDirectionBlendsAtTheRateOfItsState) {
    const std::vector<BlendCase> cases = {
        {"gliding to a halt loses 10% a step", 10.0f,
         [](NPCController& n) { n.SetMovementDir({1, 0, 0}, true); n.Stop(false); }, 1, 0.9f},
        {"gliding two steps", 10.0f,
         [](NPCController& n) { n.SetMovementDir({1, 0, 0}, true); n.Stop(false); }, 2, 0.81f},
        {"accelerating follows at the plain rate", 10.0f,
         [](NPCController& n) { n.SetMovementDir({1, 0, 0}, false); }, 1, 0.2f},
        {"accelerating two steps", 10.0f,
         [](NPCController& n) { n.SetMovementDir({1, 0, 0}, false); }, 2, 0.36f},
        {"a running boost follows five times faster", 10.0f,
         [](NPCController& n) { n.BoostMovementSpeed(1.5f, 10.0f); n.SetMovementDir({1, 0, 0}, false); }, 1, 1.0f},
        {"the blend factor is clamped to 1", 100.0f,
         [](NPCController& n) { n.SetMovementDir({1, 0, 0}, false); }, 1, 1.0f},
        {"a zero wanted vector slows at the accelerating rate", 10.0f,
         [](NPCController& n) { n.SetMovementDir({1, 0, 0}, true); n.SetMovementDir({0, 0, 0}, false); }, 1, 0.8f},
        {"a vertical part shortens the horizontal direction", 10.0f,
         [](NPCController& n) { n.SetMovementDir({1, 1, 0}, true); }, 1, std::sqrt(0.5f)},
        {"stop with reset halts in the same step", 10.0f,
         [](NPCController& n) { n.SetMovementDir({1, 0, 0}, true); n.Stop(true); }, 1, 0.0f},
    };
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        engine::Engine::SetFrameDelta(kStep);
        NPCController* npc = Started(c.acceleration);
        c.setup(*npc);
        engine::Engine::StepFrames(c.steps);
        EXPECT_NEAR(npc->currentMovementDirection.x, c.expectedX, 1e-4f);
        EXPECT_EQ(npc->currentMovementDirection.y, 0.0f);
        // The body's horizontal velocity is the actual direction times the total speed.
        EXPECT_NEAR(npc->GetRigidbody()->velocity().x, c.expectedX * npc->GetTotalMovementSpeed(), 1e-3f);
    }
}

TEST_F(LocomotionTest, StopOnAnIdleCharacterKeepsItsActualDirection) {
    NPCController* npc = Started(10.0f);
    npc->currentMovementDirection = {0.5f, 0, 0};
    npc->Stop(true);
    EXPECT_NEAR(npc->currentMovementDirection.x, 0.5f, 1e-6f);
}

TEST_F(LocomotionTest, SpeedIsBaseTimesStatTimesBoost) {
    NPCController* npc = Started(10.0f, 4.0f);
    npc->MultiplyMoveSpeed(1.5f);
    EXPECT_FLOAT_EQ(npc->GetTotalMovementSpeed(), 6.0f);
    npc->BoostMovementSpeed(2.0f, 1.0f);
    EXPECT_FLOAT_EQ(npc->GetTotalMovementSpeed(), 12.0f);
    npc->MultiplyMoveSpeed(-2.0f);
    EXPECT_EQ(npc->GetCurrentMovementSpeedMult(), 0.0f);
    EXPECT_EQ(npc->GetTotalMovementSpeed(), 0.0f);
    // A boost multiplier of 0 or less counts as none.
    npc->MultiplyMoveSpeed(1.0f);
    npc->BoostMovementSpeed(0.0f, 1.0f);
    EXPECT_FLOAT_EQ(npc->GetTotalMovementSpeed(), 4.0f);
}

TEST_F(LocomotionTest, BoostRunsOutAndEasesBackToOne) {
    NPCController* npc = Started(10.0f);
    npc->BoostMovementSpeed(1.5f, 0.1f);
    EXPECT_TRUE(npc->IsMovementSpeedBoosted());
    engine::Engine::StepFrames(6);
    EXPECT_FALSE(npc->IsMovementSpeedBoosted());
    EXPECT_EQ(npc->movementSpeedBoostMult, 1.0f);
    const float eased = npc->currentMovementSpeedBoostMult;
    EXPECT_GT(eased, 1.0f);
    engine::Engine::StepFrames(1);
    EXPECT_LT(npc->currentMovementSpeedBoostMult, eased);

    // Without a duration the boost never runs out.
    npc->BoostMovementSpeed(2.0f, 0.0f);
    engine::Engine::StepFrames(100);
    EXPECT_EQ(npc->movementSpeedBoostMult, 2.0f);
}

TEST_F(LocomotionTest, FacingTurnsAtMostGripPerStep) {
    NPCController* npc = Started(10.0f);
    npc->Grip = 1.0f; // radians per second: 0.02 rad a step
    npc->SetMovementDir({1, 0, 0}, false);
    engine::Engine::StepFrames(10);
    const Vector3 forward = npc->transform()->forward();
    EXPECT_NEAR(std::atan2(forward.x, forward.z), 0.2f, 1e-3f);
    // A zero wanted direction leaves the facing alone.
    npc->SetMovementDir({0, 0, 0}, false);
    engine::Engine::StepFrames(5);
    const Vector3 after = npc->transform()->forward();
    EXPECT_NEAR(std::atan2(after.x, after.z), 0.2f, 1e-3f);
}

TEST_F(LocomotionTest, ACharacterThatCannotDriftMovesAlongItsFacingEvenWhenStopped) {
    NPCController* npc = Started(10.0f, 3.0f);
    npc->CannotDrift = true;
    npc->SetMovementDir({1, 0, 0}, true);
    npc->Stop(true);
    engine::Engine::Step();
    ExpectNear(npc->GetRigidbody()->velocity(), {0, 0, 3.0f});
}

TEST_F(LocomotionTest, AKinematicBodyTurnsButGetsNoVelocity) {
    NPCController* npc = Started(10.0f);
    npc->Grip = 100.0f;
    npc->GetRigidbody()->SetIsKinematic(true);
    npc->SetMovementDir({1, 0, 0}, true);
    engine::Engine::Step();
    ExpectNear(npc->transform()->forward(), {1, 0, 0});
    ExpectNear(npc->GetRigidbody()->velocity(), {0, 0, 0});
}

struct KeptTurnCase {
    std::string name;
    std::function<void(NPCController&)> change; // made between two steps of a character at rest
    float settledGrip;                          // 1: slow enough that where it faced shows in a step
    std::optional<Vector3> settledWanted;       // wanted while settled, if not where it faces
};

// A character that has settled keeps its last turn; each input of the turn, changed on its own,
// must give the facing that a character with no history works out from the same state.
TEST_F(LocomotionTest, AKeptTurnFollowsEachOfItsInputs) {
    const std::vector<KeptTurnCase> cases = {
        {"nothing changes", [](NPCController&) {}, 1.0f, std::nullopt},
        {"turned by other code",
         [](NPCController& n) { n.transform()->SetRotation(engine::Quaternion::Euler(0, 70, 0)); }, 1.0f,
         std::nullopt},
        {"turned through its body",
         [](NPCController& n) { n.GetRigidbody()->SetRotation(engine::Quaternion::Euler(0, -35, 0)); }, 1.0f,
         std::nullopt},
        {"parent turned",
         [](NPCController& n) {
             engine::GameObject* parent = engine::GameObject::Create("parent");
             n.transform()->SetParent(parent->transform(), true);
             parent->transform()->SetRotation(engine::Quaternion::Euler(0, 50, 0));
         },
         1.0f, std::nullopt},
        {"new wanted direction", [](NPCController& n) { n.SetMovementDir({-1, 0, 0.5f}, false); }, 1.0f,
         std::nullopt},
        {"stopped", [](NPCController& n) { n.Stop(true); }, 1.0f, std::nullopt},
        // With no grip it faces away from where it wants to go and sets the same facing each step.
        {"grip given", [](NPCController& n) { n.Grip = 3.0f; }, 0.0f, Vector3{-1, 0, 0}},
    };
    for (const KeptTurnCase& c : cases) {
        SCOPED_TRACE(c.name);
        NPCController* settled = Started(10.0f);
        settled->Grip = 100.0f;
        settled->SetMovementDir({1, 0, 1}, false);
        engine::Engine::StepFrames(20); // faces its way: every step sets the same facing
        settled->Grip = c.settledGrip;
        if (c.settledWanted) settled->movementDirection = *c.settledWanted;
        engine::Engine::StepFrames(2);
        NPCController* fresh = Started(10.0f);
        fresh->transform()->SetPosition({50, 0, 0});
        c.change(*settled);
        fresh->transform()->SetRotation(settled->transform()->rotation());
        fresh->Grip = settled->Grip;
        fresh->movementDirection = settled->movementDirection;
        engine::Engine::Step();
        // A kept turn gone stale would be off by a whole step (0.02 rad) or more.
        ExpectNear(settled->transform()->forward(), fresh->transform()->forward(), 1e-5f);
        engine::Destroy(settled->gameObject());
        engine::Destroy(fresh->gameObject());
        engine::Engine::Step();
    }
}

struct KeptFlatCase {
    std::string name;
    std::function<void(NPCController&)> between; // made before the direction is asked
    Vector3 asked;
};

// The flattening of an asked direction is kept while the same direction is asked again; every
// call must still leave what a character with no history gets for it, bit for bit.
TEST_F(LocomotionTest, AKeptFlatteningGivesWhatAFreshCharacterGets) {
    const auto nothing = [](NPCController&) {};
    const std::vector<KeptFlatCase> cases = {
        {"first", nothing, {3, 0, 4}},
        {"asked again", nothing, {3, 0, 4}},
        {"again after a stop", [](NPCController& n) { n.Stop(true); }, {3, 0, 4}},
        {"again after a direct write", [](NPCController& n) { n.movementDirection = {0, 0, 1}; }, {3, 0, 4}},
        {"with a vertical part", nothing, {3, 4, 0}},
        {"none", nothing, {0, 0, 0}},
        {"negative zero", nothing, {-0.0f, 0, 1}},
        {"positive zero", nothing, {0, 0, 1}},
    };
    NPCController* walker = Started(10.0f);
    for (const KeptFlatCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.between(*walker);
        walker->SetMovementDir(c.asked, false);
        NPCController* fresh = Started(10.0f);
        fresh->SetMovementDir(c.asked, false);
        EXPECT_TRUE(engine::SameBits(walker->movementDirection, fresh->movementDirection));
        engine::Destroy(fresh->gameObject());
        engine::Engine::Step();
    }
}

// A copy of a character that has stepped is another object: each must turn its own transform.
TEST_F(LocomotionTest, ACopiedCharacterTurnsItsOwnTransform) {
    NPCController* original = Started(10.0f);
    original->Grip = 100.0f;
    original->SetMovementDir({1, 0, 0}, false);
    engine::Engine::Step();
    engine::GameObject* copy =
        engine::Instantiate(original->gameObject(), Vector3{50, 0, 0}, original->transform()->rotation());
    auto* twin = copy->GetComponent<NPCController>();
    engine::Engine::Step(); // the copy starts (and stops)
    // A tenth of the turn a step: a copy turning from the original's facing would stay a step off it.
    twin->Grip = 10.0f;
    twin->SetMovementDir({0, 0, -1}, false);
    engine::Engine::StepFrames(20);
    ExpectNear(original->transform()->forward(), {1, 0, 0}, 1e-3f);
    ExpectNear(twin->transform()->forward(), {0, 0, -1}, 1e-3f);
}

struct KnockbackCase {
    std::string name;
    Vector3 direction;
    bool cannotKnockback;
    Vector3 displacement; // after the push has ended
};

TEST_F(LocomotionTest, KnockbackPushesTwentyUnitsASecondForJustOverATenth) {
    // 0.02 s steps reach "more than 0.1 s" on the sixth step: 6 x 0.4 units.
    const std::vector<KnockbackCase> cases = {
        {"along x", {1, 0, 0}, false, {2.4f, 0, 0}},
        {"a vertical part is dropped", {0, 5, -2}, false, {0, 0, -2.4f}},
        {"a diagonal is normalised", {3, 0, 4}, false, {1.44f, 0, 1.92f}},
        {"a zero direction pushes nowhere", {0, 0, 0}, false, {0, 0, 0}},
        {"a character that cannot be knocked back stays", {1, 0, 0}, true, {0, 0, 0}},
    };
    for (const KnockbackCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        engine::Engine::SetFrameDelta(kStep);
        NPCController* npc = Started(10.0f);
        npc->CannotKnockback = c.cannotKnockback;
        const Vector3 start = npc->transform()->position();
        npc->Knockback(c.direction);
        npc->Knockback({-1, 0, 0}); // a second push while one runs is ignored
        engine::Engine::StepFrames(6);
        EXPECT_FALSE(npc->isKnockingBack);
        ExpectNear(npc->transform()->position() - start, c.displacement, 1e-3f);
    }
}

TEST_F(LocomotionTest, APushSuspendsTurningVelocityAndTheBoostClock) {
    NPCController* npc = Started(10.0f);
    npc->Grip = 100.0f;
    npc->BoostMovementSpeed(2.0f, 1.0f);
    npc->SetMovementDir({1, 0, 0}, true);
    npc->Knockback({0, 0, -1});
    engine::Engine::StepFrames(6);
    ExpectNear(npc->transform()->forward(), {0, 0, 1});
    ExpectNear(npc->GetRigidbody()->velocity(), {0, 0, 0});
    EXPECT_FLOAT_EQ(npc->movementSpeedBoostDuration, 1.0f);
    engine::Engine::Step();
    ExpectNear(npc->transform()->forward(), {1, 0, 0});
}

TEST_F(LocomotionTest, RunAnimationFollowsStartAndStop) {
    NPCController* npc = Started(10.0f);
    auto* animator = npc->gameObject()->AddComponent<engine::Animator>();
    npc->Animator = animator;
    npc->RunTriggerBool = "Run";
    npc->SetMovementDir({0, 0, 0}, false);
    EXPECT_TRUE(animator->GetBool("Run"));
    EXPECT_TRUE(npc->IsAccelerating());
    npc->Stop(false);
    EXPECT_FALSE(animator->GetBool("Run"));
    npc->MultiplyMoveSpeed(-2.0f);
    EXPECT_EQ(animator->GetFloat("Speed"), 0.0f);

    auto* clips = npc->gameObject()->AddComponent<engine::Animation>();
    clips->AddClip("Run", 1.0f, engine::WrapMode::Loop);
    clips->AddClip("Idle", 1.0f, engine::WrapMode::Loop);
    npc->Animation = clips;
    npc->IdleAnimation = "Idle";
    npc->SetMovementDir({1, 0, 0}, false);
    EXPECT_TRUE(clips->IsPlaying("Run"));
    npc->Stop(true);
    EXPECT_TRUE(clips->IsPlaying("Idle"));
}

} // namespace
} // namespace game::testing
