// How the engine's costs grow with the number of objects. Every row runs at
// N = 1,000, 10,000 and 100,000 next to a reference measured in the same run,
// and the summary at the end prints the cost per element at each N, the slope
// from 10,000 to 100,000 (per-element cost may grow at most 1.5x) and the budgets:
//  - updating components within 3x of a vector of virtual objects doing the same work
//    (the same work with no dispatch at all is shown beside it, for scale);
//  - 10,000 static colliders with one moving body under 0.1 ms a frame;
//  - 1,000 moving bodies that each query, among 100,000 colliders, under 2 ms a frame;
//  - unloading a scene of 100,000 roots under 50 ms.
// Every row visits its objects in the order they were made (or, for the movers,
// with neighbours made together standing together), the way a game makes and
// drops things in groups: visiting 100,000 objects at random would measure the
// memory hierarchy rather than the engine, and hide whether a cost is linear.
// Times are processor time, the least of five repetitions, so that other work
// on a shared machine counts as little as it can.
// The program exits with 1 when a row misses its slope or budget.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/object/ComponentT.h"
#include "engine/object/Find.h"
#include "engine/object/GameObject.h"
#include "engine/object/Lifetime.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/Event.h"
#include "tests/ui/WidgetScene.h"

namespace {

using namespace engine;

constexpr int kSmall = 1000, kMedium = 10000, kLarge = 100000;
constexpr double kFrame = 1.0 / 60.0;

// ---- updating components against a vector of virtual objects ----

class Ticker : public ComponentT<Ticker> {
public:
    float value = 0.0f;
    float speed = 1.0f;

protected:
    void Update() override { value += speed * Time::deltaTime(); }
};

struct VirtualTicker {
    virtual ~VirtualTicker() = default;
    virtual void Update() = 0;
};

struct PlainTicker final : VirtualTicker {
    float value = 0.0f;
    float speed = 1.0f;
    void Update() override { value += speed * Time::deltaTime(); }
};

// A second kind of ticker, made once per run. With PlainTicker the only kind in this file,
// the compiler proves every call lands in PlainTicker::Update, drops the dispatch and inlines
// the body: the reference then measures a plain loop, not virtual objects.
struct IdleTicker final : VirtualTicker {
    void Update() override {}
};

void FreshEngine() {
    Engine::Reset();
    PhysicsWorld::Instance().Reset();
    Engine::SetFrameDelta(kFrame);
    SceneManager::CreateScene("Scale");
}

void Update(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    FreshEngine();
    for (int i = 0; i < n; ++i) GameObject::Create("ticker")->AddComponent<Ticker>();
    Engine::Step();  // started
    for (auto _ : state) Engine::Step();
    state.counters["elements"] = n;
    Engine::Reset();
}

void Update_Reference(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    FreshEngine();
    std::vector<std::unique_ptr<VirtualTicker>> objects;
    for (int i = 0; i < n; ++i) objects.push_back(std::make_unique<PlainTicker>());
    auto idle = std::make_unique<IdleTicker>();
    benchmark::DoNotOptimize(idle.get());
    for (auto _ : state) {
        for (auto& o : objects) o->Update();
        benchmark::ClobberMemory();
    }
    state.counters["elements"] = n;
}

// The same work with no dispatch at all, shown beside the row for scale.
void Update_PlainLoop(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    FreshEngine();
    std::vector<PlainTicker> objects(static_cast<size_t>(n));
    for (auto _ : state) {
        for (auto& o : objects) o.value += o.speed * Time::deltaTime();
        benchmark::ClobberMemory();
    }
    state.counters["elements"] = n;
}

// ---- physics: static colliders on a grid of constant density ----

// Static trees and rocks one every 3 x 3 units, on a square that grows with n.
void PlantStatics(int n) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    for (int i = 0; i < n; ++i) {
        GameObject* go = GameObject::Create("static");
        go->transform()->SetPosition({static_cast<float>(i % side) * 3.0f, 0.0f, static_cast<float>(i / side) * 3.0f});
        if (i % 3 == 0) {
            go->AddComponent<BoxCollider>()->SetSize({1.0f, 2.0f, 1.0f});
        } else {
            go->AddComponent<SphereCollider>()->SetRadius(0.6f);
        }
    }
}

float Extent(int n) { return std::ceil(std::sqrt(static_cast<float>(n))) * 3.0f; }

// A kinematic body that walks a circle inside the field and, when asked, looks around
// itself every frame the way a fighter looks for targets.
class Walker : public ComponentT<Walker> {
public:
    Vector3 centre;
    float radius = 5.0f;
    float angle = 0.0f;
    bool moves = true;
    bool queries = false;
    long long hits = 0;

protected:
    void Update() override {
        if (moves) {
            angle += 0.05f;
            transform()->SetPosition(centre + Vector3(std::cos(angle) * radius, 0.0f, std::sin(angle) * radius));
        }
        if (queries) {
            Physics::OverlapSphere(transform()->position(), 2.0f, found_);
            hits += static_cast<long long>(found_.size());
        }
    }

private:
    std::vector<Collider*> found_;
};

Walker* AddWalker(const Vector3& centre, bool moves, bool queries) {
    GameObject* go = GameObject::Create("walker");
    go->transform()->SetPosition(centre);
    go->AddComponent<SphereCollider>()->SetRadius(0.5f);
    go->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* w = go->AddComponent<Walker>();
    w->centre = centre;
    w->moves = moves;
    w->queries = queries;
    return w;
}

void StaticCollidersOneMover(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    FreshEngine();
    PlantStatics(n);
    float half = Extent(n) * 0.5f;
    AddWalker({half, 0.0f, half}, true, false);
    Engine::StepFrames(3);
    for (auto _ : state) Engine::Step();
    state.counters["elements"] = n;
    Engine::Reset();
}

void StaticCollidersOneMover_Reference(benchmark::State& state) {
    FreshEngine();
    Engine::Step();
    for (auto _ : state) Engine::Step();
    state.counters["elements"] = static_cast<double>(state.range(0));
}

void RunQueryingMovers(benchmark::State& state, bool moving) {
    const int n = static_cast<int>(state.range(0));
    FreshEngine();
    PlantStatics(n);
    const int movers = n / 100;
    const float extent = Extent(n);
    // Squads of ten, each walking small rounds about its own place near the squad's, and
    // the squads spread over the field row by row, a little off a regular grid.
    constexpr int kSquad = 10;
    const int squads = (movers + kSquad - 1) / kSquad;
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(squads))));
    const float spacing = (extent - 10.0f) / static_cast<float>(side);
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> jitter(-0.4f, 0.4f), around(-3.0f, 3.0f);
    std::vector<Walker*> walkers;
    for (int i = 0; i < movers; ++i) {
        const int squad = i / kSquad;
        float x = 5.0f + (static_cast<float>(squad % side) + 0.5f + jitter(rng)) * spacing + around(rng);
        float z = 5.0f + (static_cast<float>(squad / side) + 0.5f + jitter(rng)) * spacing + around(rng);
        walkers.push_back(AddWalker({x, 0.0f, z}, moving, true));
        walkers.back()->radius = 1.5f;
    }
    Engine::StepFrames(3);
    for (auto _ : state) Engine::Step();
    long long hits = 0;
    for (Walker* w : walkers) hits += w->hits;
    state.counters["elements"] = n;
    state.counters["hits/query"] = static_cast<double>(hits) / (static_cast<double>(state.iterations() + 3) * movers);
    Engine::Reset();
}

void QueryingMovers(benchmark::State& state) { RunQueryingMovers(state, true); }
// The same queries from bodies standing still: the cost of the queries themselves.
void QueryingMovers_Reference(benchmark::State& state) { RunQueryingMovers(state, false); }

// ---- finding objects ----

class Marker : public ComponentT<Marker, Component> {};
class Passive : public ComponentT<Passive> {
public:
    int value = 0;
};

void BuildFindScene(int n) {
    FreshEngine();
    for (int i = 0; i < n - 1; ++i) {
        GameObject* go = GameObject::Create("object" + std::to_string(i));
        go->AddComponent<Passive>();
    }
    GameObject* last = GameObject::Create("target");
    last->AddComponent<Passive>();
    last->AddComponent<Marker>();
}

void FindByName(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    BuildFindScene(n);
    for (auto _ : state) benchmark::DoNotOptimize(GameObject::Find("target"));
    state.counters["elements"] = n;
    Engine::Reset();
}

void FindByType(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    BuildFindScene(n);
    for (auto _ : state) benchmark::DoNotOptimize(FindObjectOfType<Marker>());
    state.counters["elements"] = n;
    Engine::Reset();
}

// The same search over a plain vector of names.
void Find_Reference(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<std::string> names;
    for (int i = 0; i < n - 1; ++i) names.push_back("object" + std::to_string(i));
    names.emplace_back("target");
    for (auto _ : state) {
        auto it = std::find(names.begin(), names.end(), std::string_view("target"));
        benchmark::DoNotOptimize(it);
    }
    state.counters["elements"] = n;
}

// ---- destruction ----

// Every frame the oldest hundredth of the roots is destroyed and as many are made, so
// the scene keeps its size: each goes from the front of every list it is in.
void RunDestroyFrames(benchmark::State& state, bool oldest) {
    const int n = static_cast<int>(state.range(0));
    const int perFrame = n / 100;
    FreshEngine();
    std::deque<GameObject*> roots;
    for (int i = 0; i < n; ++i) {
        roots.push_back(GameObject::Create("root"));
        roots.back()->AddComponent<Passive>();
    }
    Engine::Step();
    for (auto _ : state) {
        for (int k = 0; k < perFrame; ++k) {
            GameObject* fresh = GameObject::Create("root");
            fresh->AddComponent<Passive>();
            if (oldest) {
                Destroy(roots.front());
                roots.pop_front();
                roots.push_back(fresh);
            } else {
                Destroy(fresh);  // the newest: the cheapest one to take out of the scene
            }
        }
        Engine::Step();
    }
    state.counters["elements"] = perFrame;
    Engine::Reset();
}

void DestroyOnePercent(benchmark::State& state) { RunDestroyFrames(state, true); }
// As many made and destroyed, but always the newest root.
void DestroyOnePercent_Reference(benchmark::State& state) { RunDestroyFrames(state, false); }

void FillScene(Scene scene, int n) {
    for (int i = 0; i < n; ++i) GameObject::Create("root", scene)->AddComponent<Passive>();
}

// Reads through more memory than the last-level cache holds: a scene is unloaded long after
// its objects were made, so none of them is in the cache any more. Without it a scene small
// enough to stay in the cache after its making (10,000 roots) would be unloaded from there
// and a large one from memory, and the row would measure the caches instead of the engine.
void EvictCaches() {
    static std::vector<char> sweep(std::size_t{96} << 20, 1);
    long sum = 0;
    for (std::size_t i = 0; i < sweep.size(); i += 64) sum += sweep[i]++;
    benchmark::DoNotOptimize(sum);
}

void SceneUnload(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    FreshEngine();
    for (auto _ : state) {
        state.PauseTiming();
        Scene scene = SceneManager::CreateScene("Big");
        FillScene(scene, n);
        EvictCaches();
        state.ResumeTiming();
        SceneManager::UnloadScene(scene);
    }
    state.counters["elements"] = n;
    Engine::Reset();
}

// Building the same scene.
void SceneUnload_Reference(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    FreshEngine();
    for (auto _ : state) {
        Scene scene = SceneManager::CreateScene("Big");
        FillScene(scene, n);
        state.PauseTiming();
        SceneManager::UnloadScene(scene);
        state.ResumeTiming();
    }
    state.counters["elements"] = n;
    Engine::Reset();
}

// ---- events ----

struct Listener {
    int hits = 0;
    void On(int v) { hits += v; }
};

void RunEventChurn(benchmark::State& state, bool oldestFirst) {
    const int n = static_cast<int>(state.range(0));
    std::vector<Listener> listeners(static_cast<size_t>(n));
    for (auto _ : state) {
        Event<int> e;
        for (auto& l : listeners) e.Add(&l, &Listener::On);
        if (oldestFirst) {
            for (auto& l : listeners) e.Remove(&l, &Listener::On);
        } else {
            for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) e.Remove(&*it, &Listener::On);
        }
        benchmark::DoNotOptimize(e.Count());
    }
    state.counters["elements"] = n;
}

// N subscriptions, then N removals of the oldest one.
void EventAddRemove(benchmark::State& state) { RunEventChurn(state, true); }
// The same, removing the newest one each time.
void EventAddRemove_Reference(benchmark::State& state) { RunEventChurn(state, false); }

// ---- world widgets ----

// n widgets on a grid of 10 columns, 100 px apart, rows 60 px apart (pairs of
// neighbours 30 px apart in every fifth row, so some push each other aside).
void RunWidgets(benchmark::State& state, bool dontOverlap) {
    const int n = static_cast<int>(state.range(0));
    auto scene = game::widgettest::WidgetScene::Make();
    for (int i = 0; i < n; ++i) scene.PoolWidget("bar", true, 80.0f, dontOverlap);
    for (int i = 0; i < n; ++i) {
        int row = i / 10, column = i % 10;
        float x = -480.0f + static_cast<float>(column) * 100.0f + (row % 5 == 0 && column % 2 == 1 ? -70.0f : 0.0f);
        float y = -900.0f + static_cast<float>(row) * 60.0f;
        scene.Attach("Object" + std::to_string(i), x, y, "bar");
    }
    Engine::SetFrameDelta(kFrame);
    Engine::StepFrames(3);
    for (auto _ : state) Engine::Step();
    state.counters["elements"] = n;
    Engine::Reset();
}

void Widgets(benchmark::State& state) { RunWidgets(state, true); }
// The same widgets placed every frame without moving out of each other's way.
void Widgets_Reference(benchmark::State& state) { RunWidgets(state, false); }

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(kSmall)->Arg(kMedium)->Arg(kLarge)->Unit(benchmark::kMicrosecond)->Repetitions(5);
}
void Timed(benchmark::internal::Benchmark* b) {
    Sizes(b);
    b->MinTime(0.1);
}
void Unloads(benchmark::internal::Benchmark* b) {
    Sizes(b);
    b->Iterations(4);
}

#define SCALE_ROW(fn)                   \
    BENCHMARK(fn)->Apply(Timed); \
    BENCHMARK(fn##_Reference)->Apply(Timed)

SCALE_ROW(Update);
BENCHMARK(Update_PlainLoop)->Apply(Timed);
SCALE_ROW(StaticCollidersOneMover);
SCALE_ROW(QueryingMovers);
BENCHMARK(FindByName)->Apply(Timed);
BENCHMARK(FindByType)->Apply(Timed);
BENCHMARK(Find_Reference)->Apply(Timed);
SCALE_ROW(DestroyOnePercent);
BENCHMARK(SceneUnload)->Apply(Unloads);
BENCHMARK(SceneUnload_Reference)->Apply(Unloads);
SCALE_ROW(EventAddRemove);
SCALE_ROW(Widgets);

// ---- the summary ----

struct Result {
    double frameNs = 0.0;  // processor time per iteration (the least of the repetitions)
    double elements = 0.0;
    double PerElement() const { return elements > 0.0 ? frameNs / elements : 0.0; }
};

// Keeps what the console reporter prints, for the summary.
class Collector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, std::map<int, Result>> results;

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
            std::string name = run.run_name.function_name;
            int n = std::stoi(run.run_name.args);
            Result r;
            // Processor time: on a shared machine the wall clock also counts the time others ran.
            r.frameNs = run.cpu_accumulated_time * 1e9 / static_cast<double>(run.iterations);
            auto it = run.counters.find("elements");
            r.elements = it == run.counters.end() ? 0.0 : it->second.value;
            Result& kept = results[name][n];
            if (kept.frameNs == 0.0 || r.frameNs < kept.frameNs) kept = r;
        }
    }
};

struct Row {
    const char* name;
    const char* reference;
    const char* unit;        // what an element is
    double refRatioBudget;   // per-element cost at 10k and 100k at most this many times the reference's (0: none)
    int absoluteN;           // the N of the absolute budget (0: none)
    double absoluteBudgetNs; // the frame (or iteration) time budget at absoluteN
};

bool Summarise(const Collector& c) {
    const Row rows[] = {
        {"Update", "Update_Reference", "updating component", 3.0, 0, 0.0},
        {"Update", "Update_PlainLoop", "updating component, against a plain loop", 0.0, 0, 0.0},
        {"StaticCollidersOneMover", "StaticCollidersOneMover_Reference", "static collider", 0.0, kMedium, 100e3},
        {"QueryingMovers", "QueryingMovers_Reference", "collider (N/100 querying movers)", 0.0, kLarge, 2e6},
        {"FindByName", "Find_Reference", "object", 0.0, 0, 0.0},
        {"FindByType", "Find_Reference", "object", 0.0, 0, 0.0},
        {"DestroyOnePercent", "DestroyOnePercent_Reference", "destroyed root", 0.0, 0, 0.0},
        {"SceneUnload", "SceneUnload_Reference", "root", 0.0, kLarge, 50e6},
        {"EventAddRemove", "EventAddRemove_Reference", "subscription", 0.0, 0, 0.0},
        {"Widgets", "Widgets_Reference", "widget", 0.0, 0, 0.0},
    };
    bool ok = true;
    std::printf("\nPer-element cost (ns), reference in brackets; slope = cost at 100,000 / cost at 10,000 "
                "(at most 1.5), the reference's own slope in brackets (what this machine's caches alone cost)\n");
    std::printf("%-24s %-18s %-18s %-18s %-14s %s\n", "row", "N=1,000", "N=10,000", "N=100,000", "slope",
                "budget");
    for (const Row& row : rows) {
        auto find = [&](const char* name, int n) -> const Result* {
            auto it = c.results.find(name);
            if (it == c.results.end()) return nullptr;
            auto jt = it->second.find(n);
            return jt == it->second.end() ? nullptr : &jt->second;
        };
        if (find(row.name, kMedium) == nullptr || find(row.name, kLarge) == nullptr) continue;  // filtered out
        std::printf("%-24s", row.name);
        for (int n : {kSmall, kMedium, kLarge}) {
            const Result* r = find(row.name, n);
            const Result* ref = find(row.reference, n);
            char cell[64];
            std::snprintf(cell, sizeof cell, "%.2f [%.2f]", r ? r->PerElement() : 0.0, ref ? ref->PerElement() : 0.0);
            std::printf(" %-18s", cell);
        }
        double slope = find(row.name, kLarge)->PerElement() / find(row.name, kMedium)->PerElement();
        const Result* refLarge = find(row.reference, kLarge);
        const Result* refMedium = find(row.reference, kMedium);
        double refSlope = refLarge != nullptr && refMedium != nullptr && refMedium->PerElement() > 0.0
                              ? refLarge->PerElement() / refMedium->PerElement()
                              : 0.0;
        bool rowOk = slope <= 1.5;
        std::string budget;
        if (row.refRatioBudget > 0.0) {
            for (int n : {kMedium, kLarge}) {
                const Result* r = find(row.name, n);
                const Result* ref = find(row.reference, n);
                if (r == nullptr || ref == nullptr) continue;
                double ratio = r->PerElement() / ref->PerElement();
                char part[64];
                std::snprintf(part, sizeof part, "%s%.2fx ref at %d", budget.empty() ? "" : ", ", ratio, n);
                budget += part;
                rowOk = rowOk && ratio <= row.refRatioBudget;
            }
            char limit[32];
            std::snprintf(limit, sizeof limit, " (<= %.0fx)", row.refRatioBudget);
            budget += limit;
        }
        if (row.absoluteN > 0) {
            const Result* r = find(row.name, row.absoluteN);
            char part[96];
            std::snprintf(part, sizeof part, "%.3f ms at %d (< %.3f ms)", r->frameNs / 1e6, row.absoluteN,
                          row.absoluteBudgetNs / 1e6);
            budget += part;
            rowOk = rowOk && r->frameNs < row.absoluteBudgetNs;
        }
        char slopes[32];
        std::snprintf(slopes, sizeof slopes, "%.2f [%.2f]", slope, refSlope);
        std::printf(" %-14s %s %s  [%s]\n", slopes, row.unit, budget.c_str(), rowOk ? "ok" : "MISSED");
        ok = ok && rowOk;
    }
    std::printf("%s\n", ok ? "every row within its slope and budget" : "some rows missed their slope or budget");
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    bool ok = Summarise(collector);
    benchmark::Shutdown();
    return ok ? 0 : 1;
}
