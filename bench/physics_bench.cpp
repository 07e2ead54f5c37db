// Physics budget: 50 moving bodies, each asking one sphere overlap per fixed
// step, among static colliders as a camp has them (trees, rocks, walls). The
// whole fixed step (integration, pushes, contacts, 50 queries) should stay
// under 1% of a 60 fps frame: 0.167 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;

constexpr int kBodies = 50;
// Layer numbers are bit positions in the query mask: 9 gives 512 and 10 gives 1024, together 1536.
constexpr int kEnemyLayer = 9;
constexpr int kHarvestableLayer = 10;

struct Scene {
    std::vector<Rigidbody*> bodies;
    // One result list serves all the queries, so its storage can be reused instead of being
    // allocated for each body.
    std::vector<Collider*> found;
    long long hits = 0;

    explicit Scene(int staticColliders) {
        Engine::Reset();
        PhysicsWorld::Instance().Reset();
        // The fixed seed repeats the same layout for the same count of static colliders. The
        // bodies draw after the statics from the same generator, so another count also changes
        // where they start and how they move.
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> place(-40.0f, 40.0f), turn(-1.0f, 1.0f);
        for (int i = 0; i < staticColliders; ++i) {
            GameObject* go = GameObject::Create("static");
            // Braces evaluate their values from left to right, so x is drawn before z; in plain
            // function arguments that order would be open.
            go->transform()->SetPosition({place(rng), 0, place(rng)});
            // Every third static is a box: 300 statics give 100 boxes and 200 spheres. The boxes
            // are not put on a queried layer here, so they load the step rather than the query
            // results.
            if (i % 3 == 0) {
                go->AddComponent<BoxCollider>()->SetSize({2, 3, 0.5f});
            } else {
                auto* s = go->AddComponent<SphereCollider>();
                s->SetRadius(0.6f);
                // Raising the centre by the radius rests the sphere on y = 0.
                s->SetCenter({0, 0.6f, 0});
                go->SetLayer(kHarvestableLayer);
            }
        }
        for (int i = 0; i < kBodies; ++i) {
            GameObject* go = GameObject::Create("body");
            go->transform()->SetPosition({place(rng), 0, place(rng)});
            go->SetLayer(kEnemyLayer);
            auto* capsule = go->AddComponent<CapsuleCollider>();
            capsule->SetCenter({0, 1, 0});
            auto* body = go->AddComponent<Rigidbody>();
            body->SetVelocity({turn(rng) * 6, 0, turn(rng) * 6});
            bodies.push_back(body);
        }
    }
    ~Scene() { Engine::Reset(); }

    void Steer() {
        // Keep them inside the area, as the game's locomotion writes velocities each step.
        for (Rigidbody* b : bodies) {
            Vector3 p = b->position(), v = b->velocity();
            // A body at x = 39.95 with speed 5 moves 0.1 in a 0.02 s step, to 40.05; its x speed
            // then turns to -5 and the next step brings it back. The y speed is passed through
            // unchanged.
            if (p.x < -40 || p.x > 40) v.x = -v.x;
            if (p.z < -40 || p.z > 40) v.z = -v.z;
            b->SetVelocity({v.x, b->velocity().y, v.z});
        }
    }

    void Queries() {
        const int mask = (1 << kEnemyLayer) | (1 << kHarvestableLayer);
        for (Rigidbody* b : bodies) {
            // The bodies' own layer is in the mask, so a body's own capsule, centred 1 above its
            // position, lies within the radius of 3 and can be among its hits.
            Physics::OverlapSphere(b->position(), 3.0f, found, mask);
            hits += static_cast<long long>(found.size());
        }
    }
};

void FixedStepWithQueries(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.Steer();
        Physics::Simulate(0.02f);
        scene.Queries();
    }
    state.counters["queries/step"] = kBodies;
    // An average over the whole run: 150,000 hits in 1,000 iterations of 50 queries give 3. It
    // shows how crowded the queries were, which their cost depends on.
    state.counters["hits/query"] = benchmark::Counter(static_cast<double>(scene.hits) /
                                                      (static_cast<double>(state.iterations()) * kBodies));
}

void QueriesOnly(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    // One untimed step runs first. Nothing moves afterwards, so each iteration repeats the same 50
    // queries.
    Physics::Simulate(0.02f);
    for (auto _ : state)
        scene.Queries();
}

// Steer is inside the timed loop here as in FixedStepWithQueries, so the two can be compared at
// 300 statics.
void StepOnly(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.Steer();
        Physics::Simulate(0.02f);
    }
}

BENCHMARK(FixedStepWithQueries)->Arg(0)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(QueriesOnly)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(StepOnly)->Arg(300)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::printf("Budget: a fixed step with %d bodies and one overlap query each under 167 us "
                "(1%% of a 60 fps frame).\n",
                kBodies);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
