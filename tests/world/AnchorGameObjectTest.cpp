/*
 * Checks how an anchored object follows another one, how the anchoring ends, and how a listener
 * reports collisions. The anchor tests call AnchorTo, change or remove the anchor and usually step
 * one frame, since following and most endings are handled there. The component is held through a
 * Ref where it is expected to disappear, because the Ref then reads as false while a plain pointer
 * would dangle.
 */
#include "world/anchor/AnchorGameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/lifetime/AutoDestroy.h"
#include "engine/loop/Engine.h"
#include "engine/object/Lifetime.h"
#include "engine/object/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "world/anchor/CollisionListener.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

// Resets the engine on both sides of a test, so no objects pass from one to the next.
class AnchorTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override { engine::Engine::Reset(); }

    static void ExpectNear(const Vector3& a, const Vector3& b) {
        EXPECT_NEAR(a.x, b.x, 1e-4);
        EXPECT_NEAR(a.y, b.y, 1e-4);
        EXPECT_NEAR(a.z, b.z, 1e-4);
    }
};

// With a world offset the anchor's turn and scale are ignored: {1, 0, 2} + {0, 0, 1} = {1, 0, 3}.
// AnchorTo places the rider without waiting for a frame.
TEST_F(AnchorTest, FollowsTheAnchorWithAWorldOrLocalOffset) {
    GameObject* anchor = GameObject::Create("Anchor");
    anchor->transform()->SetPosition({1, 0, 2});
    anchor->transform()->SetRotation(engine::Quaternion::Euler({0, 90, 0}));
    anchor->transform()->SetLocalScale({2, 2, 2});
    GameObject* rider = GameObject::Create("Rider");
    auto* a = rider->AddComponent<AnchorGameObject>();
    a->AnchorTo(anchor, {0, 0, 1}, false, false);
    ExpectNear(rider->transform()->position(), {1, 0, 3});  // placed at once

    a->localOffset = true;  // turned by the anchor's yaw and doubled by its scale
    anchor->transform()->SetPosition({5, 0, 5});
    engine::Engine::Step();
    // The yaw of 90 degrees turns {0, 0, 1} into {1, 0, 0}, the scale makes it {2, 0, 0}, and the
    // anchor at {5, 0, 5} gives {7, 0, 5}.
    ExpectNear(rider->transform()->position(), {7, 0, 5});
}

// Whatever ends the anchoring, the component removes itself and the rider survives. The
// autoDestroy flag alone decides whether the rider is handed an AutoDestroy to limit its remaining
// life.
TEST_F(AnchorTest, LosingTheAnchorEndsTheAnchoring) {
    struct Case {
        const char* name;
        int how;  // 0: destroyed, 1: switched off, 2: detached, 3: missing from the start
        bool autoDestroy;
    };
    const Case cases[] = {{"destroyed", 0, false}, {"switched_off", 1, true}, {"deattached", 2, false},
                          {"missing", 3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole test, so every case after the first needs its own clean
        // engine.
        engine::Engine::Reset();
        GameObject* anchor = GameObject::Create("Anchor");
        GameObject* rider = GameObject::Create("Rider");
        Ref<AnchorGameObject> a = rider->AddComponent<AnchorGameObject>();
        a->AnchorTo(c.how == 3 ? nullptr : anchor, {}, false, c.autoDestroy);
        if (c.how == 0) engine::Destroy(anchor);
        if (c.how == 1) anchor->SetActive(false);
        if (c.how == 2) a->Deattach();
        engine::Engine::Step();
        EXPECT_FALSE(a);
        ASSERT_TRUE(GameObject::IsValid(rider));  // the object itself stays
        AutoDestroy* lifetime = rider->GetComponent<AutoDestroy>();
        EXPECT_EQ(lifetime != nullptr, c.autoDestroy);
        if (lifetime) {
            EXPECT_FLOAT_EQ(lifetime->destroyAfter, 1.0f);
            EXPECT_FALSE(lifetime->checkForParticles);
            EXPECT_TRUE(lifetime->destroyWhenOffScreen);
        }
    }
}

// There is no step between switching off and the check, so the Ref must turn false at once.
TEST_F(AnchorTest, DisablingTheComponentDestroysIt) {
    GameObject* anchor = GameObject::Create("Anchor");
    GameObject* rider = GameObject::Create("Rider");
    Ref<AnchorGameObject> a = rider->AddComponent<AnchorGameObject>();
    a->AnchorTo(anchor, {}, false, false);
    rider->SetActive(false);
    EXPECT_FALSE(a);
}

TEST_F(AnchorTest, CollisionListenerForwardsCollisionsThatBegin) {
    // The physics world is a singleton, so it is cleared before and after to keep these bodies
    // away from other tests.
    engine::PhysicsWorld::Instance().Reset();
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition({2, 1, 0});
    wall->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    GameObject* ball = GameObject::Create("Ball");
    // The centres are 1.1 apart and the radii add up to 1.0, a gap of 0.1. At speed 10 a step of
    // 0.02 s covers 0.2, so the first step makes contact.
    ball->transform()->SetPosition({0.9f, 1, 0});
    ball->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    auto* body = ball->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({10, 0, 0});
    auto* listener = wall->AddComponent<CollisionListener>();
    std::vector<std::string> hits;
    listener->OnCollision = [&](const engine::Collision& c) { hits.push_back(c.gameObject()->name()); };
    engine::Physics::Simulate(0.02f);
    // A second step after the contact must add no further hit, as only the beginning is forwarded.
    engine::Physics::Simulate(0.02f);
    EXPECT_EQ(hits, std::vector<std::string>{"Ball"});
    engine::PhysicsWorld::Instance().Reset();
}

} // namespace
} // namespace game
