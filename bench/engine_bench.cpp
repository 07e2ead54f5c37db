// What a frame of the engine costs: passive objects must cost nothing, a frame
// of 10,000 passive objects with 200 updating components and 100 routines must
// stay under 1% of a 60 fps frame (0.167 ms). Figures only; nothing is asserted.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "engine/loop/Engine.h"
#include "engine/loop/Routine.h"
#include "engine/loop/Time.h"
#include "engine/object/ComponentT.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/Event.h"

using namespace engine;

namespace {

// Times synthetic scenes built from small components, to separate the cost of passive objects,
// updating components, routines, template copies and event calls. The engine is shared by the
// whole process, so the benchmarks that step it reset it first and none inherits objects from
// another. BM_Frame gets its scene from BuildScene, with the three counts as arguments, while the
// event benchmark does without the engine.
class Passive : public ComponentT<Passive> {
public:
    float value = 1.0f;
};

class Mover : public ComponentT<Mover> {
public:
    float speed = 1.0f;

protected:
    void Update() override {
        Transform* t = transform();
        t->SetLocalPosition(t->localPosition() + Vector3(speed * Time::deltaTime(), 0, 0));
    }
};

class RoutineOwner : public ComponentT<RoutineOwner> {};

// Adds one per resume and never finishes. The co_await hands control back to the frame; without it
// the loop would spin forever. The counter must outlive the routine.
Routine Waiter(int* counter) {
    for (;;) {
        ++*counter;
        co_await Wait::NextFrame();
    }
}

void BuildScene(int passive, int updating, int routines, int* counter) {
    Engine::Reset();
    SceneManager::CreateScene("Bench");
    for (int i = 0; i < passive; ++i) GameObject::Create("passive")->AddComponent<Passive>();
    for (int i = 0; i < updating; ++i) GameObject::Create("mover")->AddComponent<Mover>();
    // With no routines the owner stays null, and the loop below never touches it.
    RoutineOwner* owner = routines > 0 ? GameObject::Create("routines")->AddComponent<RoutineOwner>() : nullptr;
    for (int i = 0; i < routines; ++i) owner->StartCoroutine(Waiter(counter));
    Engine::Step();  // everything started
}

void BM_Frame(benchmark::State& state) {
    int counter = 0;
    BuildScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)),
               &counter);
    for (auto _ : state) Engine::Step();
    // The total divided by the iterations. Resumes made during BuildScene count too, so 100
    // routines can show slightly more than 100.
    state.counters["routine_resumes"] = benchmark::Counter(counter, benchmark::Counter::kAvgIterations);
    // Clears the routines while the counter they point to is still alive.
    Engine::Reset();
}
// passive, updating, routines
BENCHMARK(BM_Frame)->Args({10000, 200, 100})->Args({0, 200, 100})->Args({10000, 0, 0})->Args({0, 0, 0})
    ->Unit(benchmark::kMicrosecond);

void BM_InstantiateDestroyTemplate(benchmark::State& state) {
    Engine::Reset();
    GameObject* prefab = GameObject::Create("prefab", SceneManager::CreateDormantScene("templates"));
    Transform* parent = prefab->transform();
    for (int i = 1; i < 20; ++i) {
        GameObject* child = GameObject::Create("child", prefab->scene());
        // Every fourth child goes back to the root and the others hang from the previous one:
        // 1-2-3, then 4-5-6-7, up to 16-19. That makes 20 objects in five chains, with Movers on
        // 5, 10 and 15.
        child->transform()->SetParent(i % 4 == 0 ? prefab->transform() : parent);
        child->AddComponent<Passive>();
        if (i % 5 == 0) child->AddComponent<Mover>();
        parent = child->transform();
    }
    SceneManager::CreateScene("Bench");
    for (auto _ : state) {
        GameObject* copy = Instantiate(prefab);
        Destroy(copy);
        // Timed with the copy, so any work that Destroy leaves to the frame is in the figure.
        Engine::Step();
    }
    Engine::Reset();
}
BENCHMARK(BM_InstantiateDestroyTemplate)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
    // No scene is created after the reset, unlike the BM_Frame case with three zeros.
    Engine::Reset();
    for (auto _ : state) Engine::Step();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

struct Listener {
    int hits = 0;
    void On(int v) { hits += v; }
};

void BM_EventRaiseTenSubscribers(benchmark::State& state) {
    Event<int> e;
    Listener listeners[10];
    for (auto& l : listeners) e.Add(&l, &Listener::On);
    // One iteration is ten listener calls, so a tenth of the time is the cost per subscriber.
    for (auto _ : state) e.Invoke(1);
    benchmark::DoNotOptimize(listeners[0].hits);
}
BENCHMARK(BM_EventRaiseTenSubscribers);

} // namespace

BENCHMARK_MAIN();
