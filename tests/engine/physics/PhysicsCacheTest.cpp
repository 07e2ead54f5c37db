// The physics world keeps each collider's world shape, body and grid cells
// from one sync to the next and brings back only what changed. Each case here
// changes something those depend on (the hierarchy, a body, a transform above
// the collider, the collider's shape or layer) and checks that the very next
// query or step sees it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/object/ComponentT.h"
#include "engine/object/Lifetime.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;
using Names = std::vector<std::string>;

Names& Log() {
    static Names log;
    return log;
}

// Logs "Enter(other)" and "Exit(other)" for the triggers on its object.
class TriggerLog : public ComponentT<TriggerLog> {
protected:
    void OnTriggerEnter(Collider& other) override { Log().push_back("Enter(" + other.gameObject()->name() + ")"); }
    void OnTriggerExit(Collider& other) override { Log().push_back("Exit(" + other.gameObject()->name() + ")"); }
};

// Logs "Hit(other)" and "Left(other)" for the collisions of its body.
class CollisionLog : public ComponentT<CollisionLog> {
protected:
    void OnCollisionEnter(const Collision& c) override { Log().push_back("Hit(" + c.collider->gameObject()->name() + ")"); }
    void OnCollisionExit(const Collision& c) override { Log().push_back("Left(" + c.collider->gameObject()->name() + ")"); }
};

// Keeps the separation of the last collision contact its body was told of.
class ContactProbe : public ComponentT<ContactProbe> {
public:
    float separation = 1.0f;
    int enters = 0;

protected:
    void OnCollisionEnter(const Collision& c) override {
        ++enters;
        if (!c.contacts.empty()) separation = c.contacts[0].separation;
    }
};

class PhysicsCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        PhysicsWorld::Instance().Reset();
        Log().clear();
    }
    void TearDown() override {
        Engine::Reset();
        PhysicsWorld::Instance().Reset();
        Log().clear();
    }

    static GameObject* Make(const std::string& name, const Vector3& at, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        if (parent != nullptr) go->transform()->SetParent(parent->transform(), false);
        go->transform()->SetPosition(at);
        return go;
    }
    static SphereCollider* Sphere(GameObject* go, float radius, bool trigger = false) {
        auto* c = go->AddComponent<SphereCollider>();
        c->SetRadius(radius);
        c->SetIsTrigger(trigger);
        return c;
    }
    static Rigidbody* KinematicBody(GameObject* go) {
        auto* b = go->AddComponent<Rigidbody>();
        b->SetIsKinematic(true);
        b->SetUseGravity(false);
        return b;
    }
    /// Names of the colliders' objects touching a small sphere at `at`, in creation order.
    static Names At(const Vector3& at, int layerMask = Physics::AllLayers) {
        std::vector<Collider*> found;
        Physics::OverlapSphere(at, 0.1f, found, layerMask);
        Names names;
        for (Collider* c : found) names.push_back(c->gameObject()->name());
        return names;
    }
    static Names TakeLog() {
        Names out;
        out.swap(Log());
        return out;
    }
    static void Step() { Physics::Simulate(0.02f); }
};

// A body marked for destruction lets its colliders go (here: they are static) at the next step,
// however the mark came: between steps, from a callback of a step, or from a callback that steps
// the world again. Each case marks the rider's body while nothing else changes, and checks when
// the hand on it leaves the zone (a static zone and a static hand make no pair).
TEST_F(PhysicsCacheTest, ABodyMarkedForDestructionLetsItsCollidersGoAtTheNextStep) {
    // Marks the body it is given from its object's next stay, and steps again if told to.
    struct Marker : ComponentT<Marker> {
        Rigidbody* body = nullptr;
        bool stepAgain = false;
        void OnTriggerStay(Collider&) override {
            if (body == nullptr) return;
            Destroy(body);
            body = nullptr;
            if (stepAgain) Step();
        }
    };
    struct Case {
        const char* name;
        void (*mark)(Rigidbody* body, Marker* marker);
        Names markingStep; // heard in the step after the mark is set up
        Names nextStep;
    };
    const Case cases[] = {
        {"between steps", [](Rigidbody* body, Marker*) { Destroy(body); }, {"Exit(hand)"}, {}},
        {"from a callback of the step", [](Rigidbody* body, Marker* marker) { marker->body = body; }, {},
         {"Exit(hand)"}},
        {"from a callback that steps again",
         [](Rigidbody* body, Marker* marker) {
             marker->body = body;
             marker->stepAgain = true;
         },
         {"Exit(hand)"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        PhysicsWorld::Instance().Reset();
        GameObject* zone = Make("zone", {0, 0, 0});
        Sphere(zone, 1.0f, true);
        zone->AddComponent<TriggerLog>();
        GameObject* rider = Make("rider", {0, 0, 0});
        Rigidbody* body = KinematicBody(rider);
        Sphere(Make("hand", {0, 0, 0}, rider), 0.5f);
        // A bell rung every step by a body resting in it, far from the zone.
        GameObject* bell = Make("bell", {10, 0, 0});
        Sphere(bell, 1.0f, true);
        auto* marker = bell->AddComponent<Marker>();
        GameObject* ringer = Make("ringer", {10, 0, 0});
        KinematicBody(ringer);
        Sphere(ringer, 0.5f);
        Step();
        Step();
        ASSERT_EQ(TakeLog(), Names{"Enter(hand)"});
        c.mark(body, marker);
        Step();
        EXPECT_EQ(TakeLog(), c.markingStep);
        Step();
        EXPECT_EQ(TakeLog(), c.nextStep);
    }
}

TEST_F(PhysicsCacheTest, AColliderReparentedUnderAnotherBodyBelongsToIt) {
    GameObject* zone = Make("zone", {20, 0, 0});
    Sphere(zone, 1.0f, true);
    zone->AddComponent<TriggerLog>();
    GameObject* stand = Make("stand", {20, 0, 0});  // no body: a collider on it is static
    GameObject* carrier = Make("carrier", {20, 0, 0});
    Rigidbody* carried = KinematicBody(carrier);
    GameObject* hand = Make("hand", {20, 0, 0}, stand);
    Sphere(hand, 0.5f);
    Step();
    EXPECT_EQ(TakeLog(), Names{});  // static against static: no pair
    EXPECT_EQ(hand->GetComponent<Collider>()->attachedRigidbody(), nullptr);

    hand->transform()->SetParent(carrier->transform(), true);
    EXPECT_EQ(hand->GetComponent<Collider>()->attachedRigidbody(), carried);
    Step();
    EXPECT_EQ(TakeLog(), Names{"Enter(hand)"});  // it rides the carrier's body now

    // It moves with its new body, and the query sees it there at once.
    carrier->transform()->SetPosition({40, 0, 0});
    EXPECT_EQ(At({40, 0, 0}), Names{"hand"});
    EXPECT_EQ(At({20, 0, 0}), Names{"zone"});
    Step();
    EXPECT_EQ(TakeLog(), Names{"Exit(hand)"});

    // Back under the stand, far from the carrier: static again.
    carrier->transform()->SetPosition({20, 0, 0});
    hand->transform()->SetParent(stand->transform(), false);
    hand->transform()->SetLocalPosition({});
    Step();
    EXPECT_EQ(TakeLog(), Names{});
    carrier->transform()->SetPosition({60, 0, 0});
    EXPECT_EQ(At({20, 0, 0}), (Names{"zone", "hand"}));
}

TEST_F(PhysicsCacheTest, ABodyDisabledAndEnabledTakesItsCollidersBack) {
    GameObject* zone = Make("zone", {0, 0, 0});
    Sphere(zone, 1.0f, true);
    zone->AddComponent<TriggerLog>();
    GameObject* rider = Make("rider", {0, 0, 0});
    Rigidbody* body = KinematicBody(rider);
    GameObject* hand = Make("hand", {0, 0, 0}, rider);
    Sphere(hand, 0.5f);
    Step();
    EXPECT_EQ(TakeLog(), Names{"Enter(hand)"});

    rider->SetActive(false);
    EXPECT_EQ(TakeLog(), Names{"Exit(hand)"});
    EXPECT_EQ(At({0, 0, 0}), Names{"zone"});
    rider->SetActive(true);
    Step();
    EXPECT_EQ(TakeLog(), Names{"Enter(hand)"});
    EXPECT_EQ(PhysicsWorld::Instance().bodyCount(), 1u);

    // Moved while away: it comes back where its transform is.
    rider->SetActive(false);
    EXPECT_EQ(TakeLog(), Names{"Exit(hand)"});
    rider->transform()->SetPosition({10, 0, 0});
    rider->SetActive(true);
    EXPECT_EQ(At({10, 0, 0}), Names{"hand"});
    Step();
    EXPECT_EQ(TakeLog(), Names{});

    // Without its body the hand is static: back in the zone, no pair forms.
    rider->transform()->SetPosition({0, 0, 0});
    Destroy(body);
    Step();
    EXPECT_EQ(TakeLog(), Names{});
    EXPECT_EQ(At({0, 0, 0}), (Names{"zone", "hand"}));
}

// Solids of bodies that are not dynamic are kept apart from the others, since they pair only
// with triggers and dynamic bodies; a body that changes kind moves its colliders across.
TEST_F(PhysicsCacheTest, ABodyTurnedDynamicOrKinematicPairsAsItsNewKind) {
    GameObject* wall = Make("wall", {0, 0, 0});
    Sphere(wall, 1.0f);
    // Made before the crate: the pair of the two bodies is looked for from the cart's side.
    GameObject* cart = Make("cart", {0, 0, 3.0f});
    KinematicBody(cart);
    Sphere(cart, 1.0f);
    GameObject* crate = Make("crate", {0, 0, 1.5f});
    Rigidbody* body = KinematicBody(crate);
    Sphere(crate, 1.0f);
    crate->AddComponent<CollisionLog>();
    Step();
    EXPECT_EQ(TakeLog(), Names{});  // kinematic against static and kinematic: no pairs

    body->SetIsKinematic(false);
    body->SetConstraints(RigidbodyConstraints::FreezeAll);  // stays where it is while pushed
    Step();
    EXPECT_EQ(TakeLog(), (Names{"Hit(wall)", "Hit(cart)"}));  // wall and cart made first

    body->SetIsKinematic(true);
    Step();
    EXPECT_EQ(TakeLog(), (Names{"Left(wall)", "Left(cart)"}));

    // Kinematic again, it is still met by a dynamic body that comes near.
    GameObject* ball = Make("ball", {0, 1.8f, 1.5f});
    Rigidbody* ballBody = ball->AddComponent<Rigidbody>();
    ballBody->SetUseGravity(false);
    ballBody->SetConstraints(RigidbodyConstraints::FreezeAll);
    Sphere(ball, 1.0f);
    Step();
    EXPECT_EQ(TakeLog(), Names{"Hit(ball)"});
}

TEST_F(PhysicsCacheTest, AParentMovedBetweenQueriesOfTheSameFrameMovesTheChild) {
    GameObject* top = Make("top", {0, 0, 0});
    GameObject* middle = Make("middle", {0, 0, 0}, top);
    GameObject* leaf = Make("leaf", {1, 0, 0}, middle);
    Sphere(leaf, 0.5f);
    EXPECT_EQ(At({1, 0, 0}), Names{"leaf"});

    top->transform()->SetPosition({5, 0, 0});
    EXPECT_EQ(At({6, 0, 0}), Names{"leaf"});
    EXPECT_EQ(At({1, 0, 0}), Names{});

    // The middle one read (its matrix up to date, the leaf's not), then the top moved again.
    EXPECT_FLOAT_EQ(middle->transform()->position().x, 5.0f);
    top->transform()->SetPosition({10, 0, 0});
    EXPECT_EQ(At({11, 0, 0}), Names{"leaf"});
    EXPECT_EQ(At({6, 0, 0}), Names{});

    // Turned and scaled from the top: the leaf's offset turns and grows, and so does it.
    top->transform()->SetRotation(Quaternion::Euler({0, 90, 0}));
    middle->transform()->SetLocalScale({2, 2, 2});
    EXPECT_EQ(At({10, 0, -2}), Names{"leaf"});
    EXPECT_EQ(At({10, 0, -2.95f}), Names{"leaf"});  // radius 1 now
    EXPECT_EQ(At({11, 0, 0}), Names{});
    Vector3 centre = leaf->GetComponent<Collider>()->bounds().center;
    EXPECT_NEAR(centre.x, 10.0f, 1e-4f);
    EXPECT_NEAR(centre.z, -2.0f, 1e-4f);
}

// A pair's contact is worked out once and read again while neither shape changes: a push
// moves the body's shapes, so the next pass and the step's callbacks see where it went.
TEST_F(PhysicsCacheTest, APushedBodyIsSeenWhereThePushLeftIt) {
    GameObject* wall = Make("wall", {0, 5, 0});
    wall->AddComponent<BoxCollider>()->SetSize({2, 2, 2});  // x from -1 to 1
    GameObject* ball = Make("ball", {1.2f, 5, 0});
    Sphere(ball, 0.5f);
    auto* body = ball->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    auto* probe = ball->AddComponent<ContactProbe>();
    Step();
    // Pushed out once (0.3 deep), not again by the depth it had before the push.
    EXPECT_NEAR(ball->transform()->position().x, 1.5f, 1e-3f);
    EXPECT_EQ(probe->enters, 1);
    EXPECT_NEAR(probe->separation, 0.0f, 1e-3f);
}

// A pair that stays put keeps its contact from one step to the next. Each change between two
// steps below alters one side (its size, a parent above it, its turn, its registration), and
// the very next step must push the ball by the contact as it is now, not as it was.
TEST_F(PhysicsCacheTest, AContactKeptFromStepToStepFollowsAChangeOfEitherSide) {
    struct Case {
        const char* name;
        void (*change)(GameObject* holder, GameObject* wall, GameObject* ball);
        float ballX;  // where the step after the change leaves the ball
        int enters;   // collision enters the ball was told of in all
    };
    const Case cases[] = {
        {"nothing", [](GameObject*, GameObject*, GameObject*) {}, 1.5f, 1},
        {"the wall grows",
         [](GameObject*, GameObject* wall, GameObject*) { wall->GetComponent<BoxCollider>()->SetSize({3, 2, 2}); },
         2.0f, 1},
        {"the wall's parent moves",
         [](GameObject* holder, GameObject*, GameObject*) { holder->transform()->SetPosition({0.25f, 5, 0}); },
         1.75f, 1},
        {"the wall turns",  // a corner reaches out to x = sqrt(2)
         [](GameObject*, GameObject* wall, GameObject*) {
             wall->transform()->SetRotation(Quaternion::Euler({0, 45, 0}));
         },
         1.9142f, 1},
        {"the wall goes away and comes back",
         [](GameObject*, GameObject* wall, GameObject*) {
             wall->transform()->SetPosition({0, 5, 30});
             Step();
             wall->transform()->SetPosition({0, 5, 0});
         },
         1.5f, 2},
        {"the wall is disabled and enabled",
         [](GameObject*, GameObject* wall, GameObject*) {
             auto* box = wall->GetComponent<BoxCollider>();
             box->SetEnabled(false);
             box->SetEnabled(true);
         },
         1.5f, 2},
        {"the ball is moved into the wall",
         [](GameObject*, GameObject*, GameObject* ball) { ball->transform()->SetPosition({1.25f, 5, 0}); }, 1.5f,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        PhysicsWorld::Instance().Reset();
        GameObject* holder = Make("holder", {0, 5, 0});
        GameObject* wall = Make("wall", {0, 5, 0}, holder);
        wall->AddComponent<BoxCollider>()->SetSize({2, 2, 2});  // x from -1 to 1
        GameObject* ball = Make("ball", {1.5f, 5, 0});          // touching it
        Sphere(ball, 0.5f);
        ball->AddComponent<Rigidbody>()->SetUseGravity(false);
        auto* probe = ball->AddComponent<ContactProbe>();
        for (int i = 0; i < 3; ++i) Step();
        ASSERT_NEAR(ball->transform()->position().x, 1.5f, 1e-4f);
        c.change(holder, wall, ball);
        Step();
        EXPECT_NEAR(ball->transform()->position().x, c.ballX, 1e-3f);
        EXPECT_EQ(probe->enters, c.enters);
        Step();  // and it rests there
        EXPECT_NEAR(ball->transform()->position().x, c.ballX, 1e-3f);
    }
}

// Keeps every collision contact its body was told of, enter and stay alike.
class ContactRecorder : public ComponentT<ContactRecorder> {
public:
    std::vector<ContactPoint> contacts;

protected:
    void OnCollisionEnter(const Collision& c) override { Keep(c); }
    void OnCollisionStay(const Collision& c) override { Keep(c); }

private:
    void Keep(const Collision& c) {
        for (const ContactPoint& p : c.contacts) contacts.push_back(p);
    }
};

bool SameBits(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof(Vector3)) == 0; }

// Shapes are known by their content: a collider whose shape comes back to one it had before
// gets the contacts worked out for that shape again, and so does a pair met again. Each state
// below is stepped in one long-lived world after all the ones before it, and alone in a fresh
// world; what the step reports and where it leaves the body must agree to the bit. The states
// come back to earlier ones, run through more shapes than are remembered, change the other side
// or the authored shape in between, and put a new collider in a freed slot.
TEST_F(PhysicsCacheTest, AShapeThatComesBackGetsTheContactsOfThatShape) {
    struct State {
        Vector3 at;       // where the capsule is put before the step
        float wallWidth;  // the box's size along x
        float radius;     // the capsule's
        bool rebuilt;     // the capsule's object is destroyed and made again before the step
    };
    const State states[] = {
        {{1.30f, 5.2f, 0}, 2, 0.5f, false},  {{1.45f, 5.0f, 0}, 2, 0.5f, false},
        {{1.30f, 5.2f, 0}, 2, 0.5f, false},  {{1.45f, 5.0f, 0}, 2, 0.5f, false},
        {{1.20f, 4.9f, 0.3f}, 2, 0.5f, false}, {{1.25f, 5.1f, -0.2f}, 2, 0.5f, false},
        {{1.35f, 5.3f, 0.1f}, 2, 0.5f, false}, {{1.40f, 4.8f, 0}, 2, 0.5f, false},
        {{1.30f, 5.2f, 0}, 2, 0.5f, false},  {{1.30f, 5.2f, 0}, 3, 0.5f, false},
        {{1.30f, 5.2f, 0}, 2, 0.5f, false},  {{1.30f, 5.2f, 0}, 2, 0.6f, false},
        {{1.30f, 5.2f, 0}, 2, 0.5f, false},  {{1.30f, 5.2f, 0}, 2, 0.5f, true},
        {{1.45f, 5.0f, 0}, 2, 0.4f, true},   {{1.30f, 5.2f, 0}, 2, 0.5f, false},
        {{1.22f, 5.05f, 0.15f}, 2, 0.5f, false}, {{1.28f, 4.95f, -0.1f}, 2, 0.5f, false},
        {{1.42f, 5.15f, 0.05f}, 2, 0.5f, false}, {{1.33f, 4.85f, -0.25f}, 2, 0.5f, false},
        {{1.38f, 5.25f, 0.2f}, 2, 0.5f, false},  {{1.24f, 5.12f, -0.05f}, 2, 0.5f, false},
        {{1.36f, 4.92f, 0.12f}, 2, 0.5f, false}, {{1.27f, 5.18f, 0.22f}, 2, 0.5f, false},
        {{1.41f, 5.02f, -0.15f}, 2, 0.5f, false}, {{1.30f, 5.2f, 0}, 2, 0.5f, false},
        {{1.45f, 5.0f, 0}, 2, 0.5f, false},
    };
    struct World {
        GameObject* wall = nullptr;
        GameObject* ball = nullptr;
    };
    auto makeBall = [](World& w, const State& s) {
        w.ball = Make("ball", s.at);
        w.ball->transform()->SetRotation(Quaternion::Euler({0, 0, 30}));  // leaning on the wall
        auto* capsule = w.ball->AddComponent<CapsuleCollider>();
        capsule->SetRadius(s.radius);
        capsule->SetHeight(2.0f);
        w.ball->AddComponent<Rigidbody>()->SetUseGravity(false);
        w.ball->AddComponent<ContactRecorder>();
    };
    auto makeWorld = [&](const State& s) {
        World w;
        w.wall = Make("wall", {0, 5, 0});
        w.wall->AddComponent<BoxCollider>()->SetSize({s.wallWidth, 2, 2});
        makeBall(w, s);
        return w;
    };
    // Puts the world in the state and steps it: the contacts reported, and where the capsule went.
    auto step = [&](World& w, const State& s) {
        if (s.rebuilt) {
            Destroy(w.ball);
            Engine::Step();
            makeBall(w, s);
        }
        w.wall->GetComponent<BoxCollider>()->SetSize({s.wallWidth, 2, 2});
        w.ball->GetComponent<CapsuleCollider>()->SetRadius(s.radius);
        w.ball->transform()->SetPosition(s.at);
        auto* body = w.ball->GetComponent<Rigidbody>();
        body->SetVelocity({});
        body->SetAngularVelocity({});
        auto* recorder = w.ball->GetComponent<ContactRecorder>();
        recorder->contacts.clear();
        Step();
        return std::make_pair(recorder->contacts, w.ball->transform()->position());
    };

    World kept = makeWorld(states[0]);
    std::vector<std::pair<std::vector<ContactPoint>, Vector3>> seen;
    for (const State& s : states) seen.push_back(step(kept, s));
    Engine::Reset();
    PhysicsWorld::Instance().Reset();
    for (std::size_t i = 0; i < std::size(states); ++i) {
        SCOPED_TRACE(i);
        World fresh = makeWorld(states[i]);
        const auto [contacts, at] = step(fresh, states[i]);
        EXPECT_TRUE(SameBits(seen[i].second, at));
        ASSERT_EQ(seen[i].first.size(), contacts.size());
        ASSERT_FALSE(contacts.empty());
        for (std::size_t k = 0; k < contacts.size(); ++k) {
            EXPECT_TRUE(SameBits(seen[i].first[k].point, contacts[k].point));
            EXPECT_TRUE(SameBits(seen[i].first[k].normal, contacts[k].normal));
            EXPECT_EQ(std::memcmp(&seen[i].first[k].separation, &contacts[k].separation, sizeof(float)), 0);
        }
        Engine::Reset();
        PhysicsWorld::Instance().Reset();
    }
}

// A shape gets its stamp only when a contact asks for it, so a body that wanders off and pairs
// with nothing runs through shapes that are never stamped. Back at the wall, at a place it
// stood before or a new one, the step must report and push as a fresh world does.
TEST_F(PhysicsCacheTest, ABodyBackFromShapesNoContactAskedForGetsTheContactOfWhereItIs) {
    struct Visit {
        Vector3 at;
        bool touches; // at the wall (compared with a fresh world), or out in the open
    };
    const Vector3 a(1.3f, 5.2f, 0), b(1.4f, 4.9f, 0.2f);
    const Visit visits[] = {{a, true},  {{9, 5, 0}, false}, {{12, 5, 3}, false}, {a, true},
                            {b, true},  {{20, 5, 0}, false}, {b, true},          {{1.35f, 5.1f, 0}, true},
                            {a, true},  {{9, 5, 0}, false},  {{1.35f, 5.1f, 0}, true}};
    auto makeWorld = [](const Vector3& at) {
        Make("wall", {0, 5, 0})->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
        GameObject* ball = Make("ball", at);
        Sphere(ball, 0.5f);
        ball->AddComponent<Rigidbody>()->SetUseGravity(false);
        return ball->AddComponent<ContactRecorder>();
    };
    auto visit = [](ContactRecorder* recorder, const Vector3& at) {
        recorder->transform()->SetPosition(at);
        recorder->GetComponent<Rigidbody>()->SetVelocity({});
        recorder->contacts.clear();
        Step();
        return std::make_pair(recorder->contacts, recorder->transform()->position());
    };
    ContactRecorder* kept = makeWorld(visits[0].at);
    std::vector<std::pair<std::vector<ContactPoint>, Vector3>> seen;
    for (const Visit& v : visits) seen.push_back(visit(kept, v.at));
    for (std::size_t i = 0; i < std::size(visits); ++i) {
        SCOPED_TRACE(i);
        if (!visits[i].touches) {
            EXPECT_TRUE(seen[i].first.empty());
            continue;
        }
        Engine::Reset();
        PhysicsWorld::Instance().Reset();
        const auto [contacts, at] = visit(makeWorld(visits[i].at), visits[i].at);
        EXPECT_TRUE(SameBits(seen[i].second, at));
        ASSERT_FALSE(contacts.empty());
        ASSERT_EQ(seen[i].first.size(), contacts.size());
        for (std::size_t k = 0; k < contacts.size(); ++k) {
            EXPECT_TRUE(SameBits(seen[i].first[k].point, contacts[k].point));
            EXPECT_TRUE(SameBits(seen[i].first[k].normal, contacts[k].normal));
            EXPECT_EQ(std::memcmp(&seen[i].first[k].separation, &contacts[k].separation, sizeof(float)), 0);
        }
    }
}

TEST_F(PhysicsCacheTest, ShapeAndLayerChangesReachTheNextQuery) {
    GameObject* rock = Make("rock", {0, 0, 0});
    SphereCollider* sphere = Sphere(rock, 0.5f);
    EXPECT_EQ(At({1.5f, 0, 0}), Names{});
    sphere->SetRadius(2.0f);
    EXPECT_EQ(At({1.5f, 0, 0}), Names{"rock"});
    sphere->SetCenter({10, 0, 0});
    EXPECT_EQ(At({1.5f, 0, 0}), Names{});
    EXPECT_EQ(At({11.5f, 0, 0}), Names{"rock"});

    const int layer = 5;
    EXPECT_EQ(At({11.5f, 0, 0}, 1 << layer), Names{});
    rock->SetLayer(layer);
    EXPECT_EQ(At({11.5f, 0, 0}, 1 << layer), Names{"rock"});
    EXPECT_EQ(At({11.5f, 0, 0}, 1), Names{});
}

// A small world answers queries from its list of colliders in creation order, a large one
// from the grid. The list goes stale when colliders come and go, so each change comes
// between two queries, in a world on either side of the size where the two part: both
// must answer alike, in creation order.
TEST_F(PhysicsCacheTest, CollidersThatComeAndGoReachTheNextQueryInAWorldOfAnySize) {
    for (int crowd : {0, 200}) { // 200: well past the size where the grid takes over
        SCOPED_TRACE(crowd);
        PhysicsWorld::Instance().Reset();
        for (int i = 0; i < crowd; ++i) Sphere(Make("far" + std::to_string(i), {100.0f + i, 0, 100.0f}), 0.2f);
        GameObject* a = Make("a", {0, 0, 0});
        Sphere(a, 1.0f);
        GameObject* b = Make("b", {0.5f, 0, 0});
        SphereCollider* bc = Sphere(b, 1.0f);
        // A wide query reaches everything near the centre.
        auto around = [] {
            std::vector<Collider*> found;
            Physics::OverlapSphere({0, 0, 0}, 30.0f, found);
            Names names;
            for (Collider* c : found) names.push_back(c->gameObject()->name());
            return names;
        };
        EXPECT_EQ(around(), (Names{"a", "b"}));
        GameObject* c = Make("c", {-0.5f, 0, 0});
        Sphere(c, 1.0f);
        EXPECT_EQ(around(), (Names{"a", "b", "c"})) << "a new collider is seen at once";
        bc->SetEnabled(false);
        EXPECT_EQ(around(), (Names{"a", "c"})) << "a disabled one is gone";
        bc->SetEnabled(true);
        EXPECT_EQ(around(), (Names{"a", "b", "c"})) << "enabled again, it keeps its place in creation order";
        Destroy(a);
        EXPECT_EQ(around(), (Names{"b", "c"})) << "a destroyed one is gone before the frame ends";
        GameObject* d = Make("d", {200, 0, 0});
        Sphere(d, 1.0f);
        EXPECT_EQ(around(), (Names{"b", "c"}));
        d->transform()->SetPosition({1, 0, 1});
        EXPECT_EQ(around(), (Names{"b", "c", "d"})) << "one moved into reach is seen";
        Engine::Step();
        EXPECT_EQ(around(), (Names{"b", "c", "d"})) << "after the frame that tore the destroyed one down";
        Engine::Reset();
    }
}

// A small world keeps its grids as they were while it answers from its list; once it grows past
// that size the grids answer, and must hold every collider where it is by then.
TEST_F(PhysicsCacheTest, AWorldThatOutgrowsItsListFindsWhatMovedWhileItWasSmall) {
    GameObject* rock = Make("rock", {0, 0, 0});
    Sphere(rock, 0.5f);
    GameObject* wall = Make("wall", {0, 5, 0});
    wall->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    EXPECT_EQ(At({0, 0, 0}), Names{"rock"});
    rock->transform()->SetPosition({10, 0, 0});
    wall->transform()->SetPosition({20, 5, 0});
    EXPECT_EQ(At({10, 0, 0}), Names{"rock"});
    Step();

    for (int i = 0; i < 200; ++i) Sphere(Make("far" + std::to_string(i), {100.0f + i, 0, 100.0f}), 0.2f);
    EXPECT_EQ(At({10, 0, 0}), Names{"rock"});
    EXPECT_EQ(At({0, 0, 0}), Names{});
    EXPECT_EQ(At({20.9f, 5, 0}), Names{"wall"});
    // A ball put into the wall where it stands now is pushed out of it.
    GameObject* ball = Make("ball", {21.2f, 5, 0});
    Sphere(ball, 0.5f);
    ball->AddComponent<Rigidbody>()->SetUseGravity(false);
    Step();
    EXPECT_NEAR(ball->transform()->position().x, 21.5f, 1e-3f);
}

// A small world answers a query from lists of its colliders by layer, each in creation order,
// and reads only the lists its mask names. A list goes stale when a collider comes, goes or
// changes layer, or when its slot is taken by a newer one; and it is rebuilt when a world that
// grew past the list size shrinks back. Each change comes between two queries with masks of
// one layer and of several (whose colliders are merged back into creation order).
TEST_F(PhysicsCacheTest, LayerListsFollowCollidersThatComeGoAndChangeLayer) {
    auto around = [](int mask) {
        std::vector<Collider*> found;
        Physics::OverlapSphere({0, 0, 0}, 30.0f, found, mask);
        Names names;
        for (Collider* c : found) names.push_back(c->gameObject()->name());
        return names;
    };
    const int one = 1 << 3, other = 1 << 6, both = one | other;
    GameObject* a = Make("a", {0, 0, 0});
    Sphere(a, 1.0f);
    a->SetLayer(6);
    GameObject* b = Make("b", {1, 0, 0});
    Sphere(b, 1.0f);
    b->SetLayer(3);
    GameObject* c = Make("c", {2, 0, 0});
    Sphere(c, 1.0f);
    c->SetLayer(6);
    EXPECT_EQ(around(both), (Names{"a", "b", "c"}));
    EXPECT_EQ(around(one), (Names{"b"}));

    c->SetLayer(3);
    EXPECT_EQ(around(one), (Names{"b", "c"})) << "a collider moved to another layer is found in it";
    EXPECT_EQ(around(other), (Names{"a"})) << "and no longer in its old one";
    a->SetLayer(3);
    EXPECT_EQ(around(one), (Names{"a", "b", "c"})) << "joining a list keeps creation order";

    DestroyImmediate(b);
    GameObject* d = Make("d", {3, 0, 0});  // may take b's slot
    Sphere(d, 1.0f);
    d->SetLayer(6);
    EXPECT_EQ(around(one), (Names{"a", "c"}));
    EXPECT_EQ(around(both), (Names{"a", "c", "d"}));

    // Grown past the list size, the grid answers; changed there, then shrunk back.
    std::vector<GameObject*> crowd;
    for (int i = 0; i < 200; ++i) {
        crowd.push_back(Make("far" + std::to_string(i), {100.0f + i, 0, 100.0f}));
        Sphere(crowd.back(), 0.2f);
    }
    EXPECT_EQ(around(both), (Names{"a", "c", "d"}));
    d->SetLayer(3);
    a->SetLayer(6);
    GameObject* e = Make("e", {4, 0, 0});
    Sphere(e, 1.0f);
    e->SetLayer(3);
    EXPECT_EQ(around(one), (Names{"c", "d", "e"}));
    for (GameObject* far : crowd) DestroyImmediate(far);
    c->transform()->SetPosition({50, 0, 0});
    EXPECT_EQ(around(one), (Names{"d", "e"})) << "shrunk back, the lists hold the colliders as they are now";
    EXPECT_EQ(around(other), (Names{"a"}));
    EXPECT_EQ(around(both), (Names{"a", "d", "e"}));
    EXPECT_EQ(around(Physics::AllLayers), (Names{"a", "d", "e"}));
}

} // namespace
