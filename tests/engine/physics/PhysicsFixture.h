#pragma once
// Shared set-up of the physics tests: a clean engine and physics world, object
// builders, and a component that logs every trigger and collision callback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/object/ComponentT.h"
#include "engine/object/Lifetime.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physicstest {

using Log = std::vector<std::string>;

inline Log& EventLog() {
    static Log log;
    return log;
}

/// The log since the last call, cleared.
inline Log TakeLog() {
    Log out;
    out.swap(EventLog());
    return out;
}

/// Logs "object:Hook(other object)" for every physics callback it receives.
class Recorder : public engine::ComponentT<Recorder> {
public:
    /// The last collision received, for tests that read its details.
    engine::Collision lastCollision;

protected:
    void OnTriggerEnter(engine::Collider& other) override { Write("TriggerEnter", other); }
    void OnTriggerStay(engine::Collider& other) override { Write("TriggerStay", other); }
    void OnTriggerExit(engine::Collider& other) override { Write("TriggerExit", other); }
    void OnCollisionEnter(const engine::Collision& c) override { Collided("CollisionEnter", c); }
    void OnCollisionStay(const engine::Collision& c) override { Collided("CollisionStay", c); }
    void OnCollisionExit(const engine::Collision& c) override { Collided("CollisionExit", c); }

private:
    void Write(const char* hook, const engine::Collider& other) {
        EventLog().push_back(gameObject()->name() + ":" + hook + "(" + other.gameObject()->name() + ")");
    }
    void Collided(const char* hook, const engine::Collision& c) {
        lastCollision = c;
        Write(hook, *c.collider);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        engine::Engine::Reset();
        engine::PhysicsWorld::Instance().Reset();
        TakeLog();
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::PhysicsWorld::Instance().Reset();
        TakeLog();
    }

    static engine::GameObject* Make(const std::string& name, const engine::Vector3& position = {}) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(position);
        return go;
    }
    static engine::SphereCollider* AddSphere(engine::GameObject* go, float radius, bool trigger = false) {
        auto* c = go->AddComponent<engine::SphereCollider>();
        c->SetRadius(radius);
        c->SetIsTrigger(trigger);
        return c;
    }
    static engine::BoxCollider* AddBox(engine::GameObject* go, const engine::Vector3& size,
                                       bool trigger = false) {
        auto* c = go->AddComponent<engine::BoxCollider>();
        c->SetSize(size);
        c->SetIsTrigger(trigger);
        return c;
    }
    /// A body without gravity unless asked, so that objects stay where a test puts them.
    static engine::Rigidbody* AddBody(engine::GameObject* go, bool kinematic = false, bool gravity = false) {
        auto* b = go->AddComponent<engine::Rigidbody>();
        b->SetIsKinematic(kinematic);
        b->SetUseGravity(gravity);
        return b;
    }
    static Recorder* Record(engine::GameObject* go) { return go->AddComponent<Recorder>(); }

    static void Steps(int n = 1) {
        for (int i = 0; i < n; ++i)
            engine::Physics::Simulate(kStep);
    }
};

} // namespace physicstest
