// Trigger and collision callbacks: enter/stay/exit order, the ways a contact
// ends (leaving, disable, deactivate, destroy), which pairs exist at all, and
// who receives the callbacks.
#include <functional>

#include "tests/engine/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::Vector3;

// Builds small scenes of colliders and bodies, runs fixed physics steps and compares the callbacks
// that arrive with an expected list. Recorders append lines such as zone:TriggerEnter(mover) to
// one event log shared by the whole scene. TakeLog hands that log over and leaves it empty, so an
// expectation covers what happened since the previous call, and the order of the lines counts as
// much as their content. Single scenes use the plain fixture, while the ways a contact ends and
// the kinds of pairs run from parameter tables, one test a row.
class PhysicsTriggers : public PhysicsTest {};

TEST_F(PhysicsTriggers, EnterStayEachStepThenExitWhenLeaving) {
    auto* zone = Make("zone", {0, 0, 0});
    // The size is the full extent, so the faces lie at x = -1 and x = 1. The sphere at x = -2
    // reaches only -1.5 and misses, and at x = -1 it reaches -0.5 and overlaps.
    AddBox(zone, {2, 2, 2}, true);
    Record(zone);
    auto* mover = Make("mover", {-3, 0, 0});
    AddSphere(mover, 0.5f);
    auto* body = AddBody(mover);
    Record(mover);
    body->SetVelocity({50, 0, 0}); // one unit a step

    Steps(1); // x = -2: outside
    EXPECT_EQ(TakeLog(), Log{});
    Steps(1); // x = -1: touching the face through its radius
    EXPECT_EQ(TakeLog(), (Log{"zone:TriggerEnter(mover)", "mover:TriggerEnter(zone)"}));
    Steps(3); // x = 0, 1: inside; x = 2: the sphere's edge leaves at 1.5
    EXPECT_EQ(TakeLog(),
              (Log{"zone:TriggerStay(mover)", "mover:TriggerStay(zone)", "zone:TriggerStay(mover)",
                   "mover:TriggerStay(zone)", "zone:TriggerExit(mover)", "mover:TriggerExit(zone)"}));
    // The pair must be forgotten after its exit: further steps apart repeat nothing.
    Steps(2);
    EXPECT_EQ(TakeLog(), Log{});
}

TEST_F(PhysicsTriggers, StayFiresEveryFixedStepOfAFrameAfterFixedUpdate) {
    // Marks the start of each fixed step in the shared log, so the stays can be placed relative to
    // it.
    struct Stepper : engine::ComponentT<Stepper> {
        void FixedUpdate() override { EventLog().push_back("FixedUpdate"); }
    };
    // The zone gets no recorder, so a step that keeps the contact adds exactly two lines: the
    // marker and the player's stay.
    auto* zone = Make("zone");
    AddSphere(zone, 1, true);
    zone->AddComponent<Stepper>();
    auto* player = Make("player", {0.5f, 0, 0});
    AddSphere(player, 0.5f);
    AddBody(player);
    Record(player);

    engine::Engine::SetFrameDelta(0.05); // two or three fixed steps a frame
    engine::Engine::Step();              // components start in their first frame
    // Drops the first frame's lines, which include the enter; from here the overlap only produces
    // stays.
    TakeLog();
    engine::Engine::Step();
    Log log = TakeLog();
    // Two fixed steps of two lines each are the least a 0.05 s frame can give, and the indexing
    // below relies on them.
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[0], "FixedUpdate");
    EXPECT_EQ(log[1], "player:TriggerStay(zone)");
    EXPECT_EQ(log[2], "FixedUpdate");
    EXPECT_EQ(log[3], "player:TriggerStay(zone)");
    int stays = 0, fixed = 0;
    // The log was emptied above, so both counters cover these ten frames only. 10 * 0.05 / 0.02 is
    // 25 steps, and the bound of 24 leaves one for time carried between frames.
    for (int frame = 0; frame < 10; ++frame)
        engine::Engine::Step();
    for (const auto& e : TakeLog()) {
        stays += e == "player:TriggerStay(zone)";
        fixed += e == "FixedUpdate";
    }
    EXPECT_EQ(stays, fixed);
    EXPECT_GE(fixed, 24); // about 10 frames of 0.05 s in steps of 0.02 s
}

// One way to end a contact that has already begun. The two logs separate exits sent from inside
// the action from those that wait for a later step or the end of the frame.
struct EndCase {
    const char* name;
    std::function<void(engine::GameObject* zone, engine::GameObject* player)> act;
    Log expectedAtOnce;     // callbacks during the action itself
    Log expectedAfterSteps; // callbacks in the next steps and frame end
};

class PhysicsContactEnds : public PhysicsTest, public ::testing::WithParamInterface<EndCase> {};

// Every row starts from the same contact, drained from the log, so what follows is caused by the
// action alone. An exit in the wrong phase fails one of the two comparisons, and a repeated exit
// fails as well because the lists are exact.
TEST_P(PhysicsContactEnds, ExitFiresOnceToTheSidesStillThere) {
    auto* zone = Make("zone");
    AddSphere(zone, 2, true);
    Record(zone);
    // At x = 1 with radius 0.5 the player lies wholly inside the zone's radius of 2, so nothing
    // but the action can part them.
    auto* player = Make("player", {1, 0, 0});
    AddSphere(player, 0.5f);
    AddBody(player);
    Record(player);
    Steps(1);
    ASSERT_EQ(TakeLog(), (Log{"zone:TriggerEnter(player)", "player:TriggerEnter(zone)"}));

    GetParam().act(zone, player);
    EXPECT_EQ(TakeLog(), GetParam().expectedAtOnce);
    Steps(2);
    engine::Engine::Step(); // the frame's end tears marked objects down
    Log after;
    // An object marked by Destroy lives until the frame ends, so stays may still come before its
    // exit. They are left out because the rows describe only how the contact ends.
    for (const auto& e : TakeLog()) {
        if (e.find("Stay") == std::string::npos) after.push_back(e);
    }
    EXPECT_EQ(after, GetParam().expectedAfterSteps);
}

// Disabling a collider or deactivating an object reports during the call; destroying, ignoring and
// moving report later. An object that was deactivated or destroyed does not hear its own exit, so
// those rows list one side only. The row's name becomes the test's name and must therefore be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Ways, PhysicsContactEnds,
    ::testing::Values(
        EndCase{"disable_player_collider",
                [](engine::GameObject*, engine::GameObject* player) {
                    // Only the collider goes off; the player's object stays active, so it is told
                    // of the exit too.
                    player->GetComponent<engine::Collider>()->SetEnabled(false);
                },
                {"zone:TriggerExit(player)", "player:TriggerExit(zone)"},
                {}},
        EndCase{"disable_zone_collider",
                [](engine::GameObject* zone, engine::GameObject*) {
                    zone->GetComponent<engine::Collider>()->SetEnabled(false);
                },
                {"zone:TriggerExit(player)", "player:TriggerExit(zone)"},
                {}},
        EndCase{"deactivate_player",
                [](engine::GameObject*, engine::GameObject* player) { player->SetActive(false); },
                {"zone:TriggerExit(player)"},
                {}},
        EndCase{"deactivate_zone",
                [](engine::GameObject* zone, engine::GameObject*) { zone->SetActive(false); },
                {"player:TriggerExit(zone)"},
                {}},
        EndCase{"destroy_player",
                [](engine::GameObject*, engine::GameObject* player) { engine::Destroy(player); },
                {},
                {"zone:TriggerExit(player)"}},
        EndCase{"destroy_zone",
                [](engine::GameObject* zone, engine::GameObject*) { engine::Destroy(zone); },
                {},
                {"player:TriggerExit(zone)"}},
        EndCase{"remove_body",
                [](engine::GameObject*, engine::GameObject* player) {
                    // Both objects and their colliders survive, but two colliders without a body
                    // form no pair, so the contact ends for both sides.
                    engine::Destroy(player->GetComponent<engine::Rigidbody>());
                },
                {},
                {"zone:TriggerExit(player)", "player:TriggerExit(zone)"}},
        EndCase{"ignore_pair",
                [](engine::GameObject* zone, engine::GameObject* player) {
                    // The rule sends nothing by itself; the steps that follow find the pair gone
                    // and report the exit.
                    engine::Physics::IgnoreCollision(*zone->GetComponent<engine::Collider>(),
                                                     *player->GetComponent<engine::Collider>());
                },
                {},
                {"zone:TriggerExit(player)", "player:TriggerExit(zone)"}},
        EndCase{"move_away",
                [](engine::GameObject*, engine::GameObject* player) {
                    // The near edge lands at 9.5, far outside the radius of 2. Moving the
                    // transform sends no callback; the overlap is looked at again in the next
                    // step.
                    player->transform()->SetPosition({10, 0, 0});
                },
                {},
                {"zone:TriggerExit(player)", "player:TriggerExit(zone)"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTriggers, DestroyedAndTornDownInOneFrameStillExitsOnce) {
    auto* zone = Make("zone");
    AddSphere(zone, 2, true);
    Record(zone);
    auto* player = Make("player");
    AddSphere(player, 0.5f);
    AddBody(player);
    Steps(1);
    TakeLog();
    // Unlike Destroy, this tears the object down inside the call, so the zone's exit is already in
    // the log on return. The steps afterwards must not find the dead pair and report it again.
    engine::DestroyImmediate(player);
    EXPECT_EQ(TakeLog(), Log{"zone:TriggerExit(player)"});
    Steps(2);
    EXPECT_EQ(TakeLog(), Log{});
}

// The three flags describe first object a, then object b. The kinematic flag is read only when the
// body flag is set.
struct PairCase {
    const char* name;
    bool aTrigger, aBody, aKinematic;
    bool bTrigger, bBody, bKinematic;
    const char* expectedEnter; // "" for no pair
};

class PhysicsPairRules : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

// Two spheres of radius 1 stand 1.5 apart, so they overlap by 0.5 in every row. Whether a callback
// comes thus depends on the kinds of the two sides and not on the geometry.
TEST_P(PhysicsPairRules, APairNeedsABodyAndSolidPairsADynamicOne) {
    const PairCase& c = GetParam();
    auto* a = Make("a", {0, 2, 0}); // clear of the ground
    AddSphere(a, 1, c.aTrigger);
    if (c.aBody) AddBody(a, c.aKinematic);
    Record(a);
    auto* b = Make("b", {1.5f, 2, 0});
    AddSphere(b, 1, c.bTrigger);
    if (c.bBody) AddBody(b, c.bKinematic);
    Record(b);
    engine::PhysicsWorld::Instance().SetSolverIterations(1);
    Steps(1);
    Log log = TakeLog();
    if (std::string(c.expectedEnter).empty()) {
        EXPECT_EQ(log, Log{});
    } else {
        ASSERT_FALSE(log.empty());
        // Object a was created first, so its callback leads. The matching line for b may follow
        // and is not compared.
        EXPECT_EQ(log.front(), std::string("a:") + c.expectedEnter + "(b)");
    }
}

// A trigger pair needs a body on at least one side, and a kinematic one will do. A solid pair
// needs a dynamic body, so two kinematic solids, or a kinematic and a static one, pass through
// each other silently.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PhysicsPairRules,
    ::testing::Values(
        PairCase{"static_triggers", true, false, false, true, false, false, ""},
        PairCase{"static_trigger_static_solid", true, false, false, false, false, false, ""},
        PairCase{"static_solids", false, false, false, false, false, false, ""},
        PairCase{"trigger_and_kinematic", true, false, false, false, true, true, "TriggerEnter"},
        PairCase{"trigger_and_dynamic", true, false, false, false, true, false, "TriggerEnter"},
        PairCase{"kinematic_triggers", true, true, true, true, true, true, "TriggerEnter"},
        PairCase{"kinematic_solids", false, true, true, false, true, true, ""},
        PairCase{"kinematic_and_static_solid", false, true, true, false, false, false, ""},
        PairCase{"dynamic_and_static_solid", false, true, false, false, false, false, "CollisionEnter"},
        PairCase{"dynamic_and_kinematic", false, true, false, false, true, true, "CollisionEnter"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTriggers, CallbacksFollowColliderCreationOrder) {
    auto* player = Make("player");
    AddSphere(player, 0.5f);
    AddBody(player);
    Record(player);
    // Created in this order, placed in another, named in a third.
    const char* names[] = {"m", "z", "a"};
    // By position the order would be z, a, m and by name a, m, z; only creation gives m, z, a. The
    // offsets stay well below the 1.5 at which the spheres would part, so all three enter in the
    // same step.
    const float xs[] = {0.4f, -0.4f, 0.0f};
    for (int i = 0; i < 3; ++i) {
        auto* zone = Make(names[i], {xs[i], 0, 0});
        AddSphere(zone, 1, true);
    }
    Steps(1);
    EXPECT_EQ(TakeLog(), (Log{"player:TriggerEnter(m)", "player:TriggerEnter(z)", "player:TriggerEnter(a)"}));
}

TEST_F(PhysicsTriggers, ChildColliderReportsToItsObjectAndToTheBodysObject) {
    auto* rider = Make("rider");
    AddBody(rider);
    Record(rider);
    auto* hand = Make("hand");
    // With false the child keeps its local values instead of its world pose. The local position
    // set next puts the hand at world height 1, only 0.2 below the chest's centre.
    hand->transform()->SetParent(rider->transform(), false);
    hand->transform()->SetLocalPosition({0, 1, 0});
    // The hand has a collider but no body of its own, so it belongs to the body on its parent, the
    // rider.
    AddSphere(hand, 0.3f);
    Record(hand);
    auto* chest = Make("chest", {0, 1.2f, 0});
    AddSphere(chest, 0.5f, true);
    Record(chest);
    rider->GetComponent<Recorder>()->SetEnabled(false); // switched off, still told

    Steps(1);
    // The collider's own object is told first, then the object holding the body. The chest hears
    // once, and the name it gets is the hand's, not the rider's.
    EXPECT_EQ(TakeLog(),
              (Log{"hand:TriggerEnter(chest)", "rider:TriggerEnter(chest)", "chest:TriggerEnter(hand)"}));
    EXPECT_EQ(hand->GetComponent<engine::Collider>()->attachedRigidbody(),
              rider->GetComponent<engine::Rigidbody>());
}

TEST_F(PhysicsTriggers, ACallbackEndingAnotherPairStopsItsLaterCallbacks) {
    struct Closer : engine::ComponentT<Closer> {
        // Set after the second zone exists, as the component is added before it; until then the
        // callback must cope with null.
        engine::Collider* victim = nullptr;
        // Changes the set of colliders while callbacks are being sent, which is the situation
        // under test. The line is logged before the switch, so the log shows how far the sending
        // had got.
        void OnTriggerEnter(engine::Collider& other) override {
            EventLog().push_back("closer:TriggerEnter(" + other.gameObject()->name() + ")");
            if (victim != nullptr) victim->SetEnabled(false);
        }
    };
    // The player and the first zone come before the second, so by creation order their pair is
    // told first and the switch falls between the two enters.
    auto* player = Make("player");
    AddSphere(player, 0.5f);
    AddBody(player);
    Record(player);
    auto* first = Make("first");
    AddSphere(first, 1, true);
    auto* closer = first->AddComponent<Closer>();
    auto* second = Make("second");
    closer->victim = AddSphere(second, 1, true);
    Record(second);

    Steps(1);
    // The second zone's enter was still pending when the first zone's callback switched
    // it off: neither its enter nor an exit for a contact nobody heard begin goes out.
    EXPECT_EQ(TakeLog(), (Log{"player:TriggerEnter(first)", "closer:TriggerEnter(player)"}));
    Steps(1);
    EXPECT_EQ(TakeLog(), (Log{"player:TriggerStay(first)"}));
}

TEST_F(PhysicsTriggers, IgnoredPairNeverMeetsUntilRestored) {
    auto* zone = Make("zone");
    auto* zoneCollider = AddSphere(zone, 1, true);
    auto* player = Make("player");
    auto* playerCollider = AddSphere(player, 0.5f);
    AddBody(player);
    Record(player);
    // The three calls name the colliders in alternating order, so the rule must hold for the pair
    // whichever comes first.
    engine::Physics::IgnoreCollision(*zoneCollider, *playerCollider);
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*playerCollider, *zoneCollider));
    Steps(2);
    EXPECT_EQ(TakeLog(), Log{});
    // Passing false lifts the rule. The spheres have overlapped all along, yet the contact starts
    // with an enter and not a stay, since none was reported while ignored.
    engine::Physics::IgnoreCollision(*playerCollider, *zoneCollider, false);
    Steps(1);
    EXPECT_EQ(TakeLog(), Log{"player:TriggerEnter(zone)"});
}

// A rule keeps apart its own pair only: colliders with rules still meet the others, and a
// collider made long after the first rules (its id far past theirs) is ruled like them.
TEST_F(PhysicsTriggers, AnIgnoreRuleKeepsApartItsPairOnly) {
    auto* zone = Make("zone");
    auto* zoneCollider = AddSphere(zone, 1, true);
    auto* ruled = Make("ruled");
    auto* ruledCollider = AddSphere(ruled, 0.3f);
    AddBody(ruled, true);
    auto* other = Make("other", {0.2f, 0, 0});
    auto* otherCollider = AddSphere(other, 0.3f, true);
    engine::Physics::IgnoreCollision(*zoneCollider, *ruledCollider);
    // Uses up ids, so the late collider's rule involves an id far from those in the first rule.
    for (int i = 0; i < 200; ++i) Make("filler");
    auto* late = Make("late", {-0.2f, 0, 0});
    auto* lateCollider = AddSphere(late, 0.3f);
    AddBody(late, true);
    engine::Physics::IgnoreCollision(*otherCollider, *lateCollider);
    for (auto* go : {zone, ruled, other, late}) Record(go);
    // Of the six pairs two are ruled out, zone with ruled and other with late. Zone with other has
    // no body, and ruled with late are both kinematic solids. That leaves zone with late and ruled
    // with other.
    Steps(1);
    EXPECT_EQ(TakeLog(), (Log{"zone:TriggerEnter(late)", "late:TriggerEnter(zone)", "ruled:TriggerEnter(other)",
                              "other:TriggerEnter(ruled)"}));
    engine::Physics::IgnoreCollision(*ruledCollider, *zoneCollider, false);
    engine::Physics::IgnoreCollision(*lateCollider, *otherCollider, false);
    Steps(1);
    // Enters and stays are not grouped. The pairs come by the creation order of their first
    // collider, then of their second, so the zone's new contact with ruled precedes its older one
    // with late.
    EXPECT_EQ(TakeLog(), (Log{"zone:TriggerEnter(ruled)", "ruled:TriggerEnter(zone)", "zone:TriggerStay(late)",
                              "late:TriggerStay(zone)", "ruled:TriggerStay(other)", "other:TriggerStay(ruled)",
                              "other:TriggerEnter(late)", "late:TriggerEnter(other)"}));
}

TEST_F(PhysicsTriggers, IgnoredLayersNeverMeet) {
    auto* zone = Make("zone");
    AddSphere(zone, 1, true);
    // The layer is set after the collider was added and must still count for it.
    zone->SetLayer(8);
    auto* player = Make("player");
    AddSphere(player, 0.5f);
    AddBody(player);
    player->SetLayer(9);
    Record(player);
    engine::Physics::IgnoreLayerCollision(9, 8);
    Steps(1);
    EXPECT_EQ(TakeLog(), Log{});
    // The layers are swapped compared with the call above, so the layer rule has to be symmetric
    // as well.
    engine::Physics::IgnoreLayerCollision(8, 9, false);
    Steps(1);
    EXPECT_EQ(TakeLog(), Log{"player:TriggerEnter(zone)"});
}

TEST_F(PhysicsTriggers, CollisionCarriesTheOtherSideContactAndRelativeVelocity) {
    auto* wall = Make("wall", {2, 1, 0});
    AddBox(wall, {1, 2, 4});
    auto* wallRecorder = Record(wall);
    auto* ball = Make("ball", {0.9f, 1, 0});
    AddSphere(ball, 0.5f);
    auto* body = AddBody(ball);
    auto* ballRecorder = Record(ball);
    body->SetVelocity({10, 0, 0});

    Steps(1); // x = 1.1: the sphere reaches 1.6, the wall starts at 1.5
    EXPECT_EQ(TakeLog(), (Log{"wall:CollisionEnter(ball)", "ball:CollisionEnter(wall)"}));
    // Refers to the recorder's own field, which later callbacks overwrite, so these checks have to
    // come before the next step.
    const engine::Collision& seenByBall = ballRecorder->lastCollision;
    EXPECT_EQ(seenByBall.collider, wall->GetComponent<engine::Collider>());
    EXPECT_EQ(seenByBall.rigidbody, nullptr);
    // The velocity is the receiver's minus the other side's, taken before the impact stopped the
    // ball: 10 - 0 here and 0 - 10 for the wall. By now the body's own velocity is already 0.
    EXPECT_NEAR(seenByBall.relativeVelocity.x, 10, 1e-4);
    ASSERT_EQ(seenByBall.contactCount(), 1);
    // The overlap runs from 1.5 to 1.6; the tolerance also admits a point in its middle, 1.55.
    EXPECT_NEAR(seenByBall.GetContact(0).point.x, 1.5f, 0.06f);
    // The normal points from the other collider towards the receiver, so the two sides see
    // opposite signs.
    EXPECT_NEAR(seenByBall.GetContact(0).normal.x, -1, 1e-4);
    const engine::Collision& seenByWall = wallRecorder->lastCollision;
    EXPECT_EQ(seenByWall.rigidbody, body);
    EXPECT_NEAR(seenByWall.relativeVelocity.x, -10, 1e-4);
    EXPECT_NEAR(seenByWall.GetContact(0).normal.x, 1, 1e-4);
    // Pushed out and stopped against the wall; resting there keeps the contact.
    EXPECT_NEAR(ball->transform()->position().x, 1.0f, 1e-4);
    EXPECT_NEAR(body->velocity().x, 0, 1e-4);
    Steps(3);
    EXPECT_EQ(TakeLog(),
              (Log{"wall:CollisionStay(ball)", "ball:CollisionStay(wall)", "wall:CollisionStay(ball)",
                   "ball:CollisionStay(wall)", "wall:CollisionStay(ball)", "ball:CollisionStay(wall)"}));
    // One step takes the ball from 1.0 to 0.8, its edge to 1.3 and clear of the wall. The exit
    // still carries a collision, but one without contacts.
    body->SetVelocity({-10, 0, 0});
    Steps(1);
    EXPECT_EQ(TakeLog(), (Log{"wall:CollisionExit(ball)", "ball:CollisionExit(wall)"}));
    EXPECT_EQ(ballRecorder->lastCollision.contactCount(), 0);
}

} // namespace
} // namespace physicstest
