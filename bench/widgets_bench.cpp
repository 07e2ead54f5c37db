// A frame of the world-widget manager with 200 attached widgets, every one of
// them set to move out of the way of others and 40 of them overlapping in
// clusters of two, while their objects move. Budget: under 2 % of a 60 fps
// frame, 0.33 ms. The baseline is the same frame with no widget attached.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/object/Transform.h"
#include "tests/ui/WidgetScene.h"

namespace {

using game::widgettest::WidgetScene;

constexpr int kWidgets = 200;
constexpr int kOverlapping = 40;

std::vector<engine::GameObject*> Populate(WidgetScene& scene, int count) {
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < count; ++i) scene.PoolWidget("bar", true, 80.0f);
    for (int i = 0; i < count; ++i) {
        // The first ones pair up 30 px apart; the rest stand on a grid with room to spare.
        float x, y;
        if (i < kOverlapping) {
            x = -500.0f + static_cast<float>(i / 2) * 50.0f + static_cast<float>(i % 2) * 30.0f;
            y = -900.0f + static_cast<float>(i / 2) * 60.0f;
        } else {
            const int k = i - kOverlapping;
            x = -480.0f + static_cast<float>(k % 10) * 100.0f;
            y = static_cast<float>(k / 10) * 60.0f - 200.0f;
        }
        scene.Attach("Object" + std::to_string(i), x, y, "bar");
        objects.push_back(engine::GameObject::Find("Object" + std::to_string(i)));
    }
    return objects;
}

void RunFrames(benchmark::State& state, int widgets) {
    WidgetScene scene = WidgetScene::Make();
    std::vector<engine::GameObject*> objects = Populate(scene, widgets);
    engine::Engine::SetFrameDelta(1.0 / 60.0);
    engine::Engine::StepFrames(30);  // let the displacements settle in
    float t = 0.0f;
    for (auto _ : state) {
        t += 0.01f;
        for (engine::GameObject* go : objects) {
            engine::Vector3 p = go->transform()->position();
            go->transform()->SetPosition({p.x, p.y, (t - static_cast<float>(static_cast<int>(t)))});
        }
        engine::Engine::Step();
    }
    state.counters["attached"] = static_cast<double>(scene.manager->contextUis.size());
    engine::Engine::Reset();
}

void BM_FrameWithoutWidgets(benchmark::State& state) { RunFrames(state, 0); }
BENCHMARK(BM_FrameWithoutWidgets)->Unit(benchmark::kMillisecond);

void BM_FrameWith200Widgets40Overlapping(benchmark::State& state) { RunFrames(state, kWidgets); }
BENCHMARK(BM_FrameWith200Widgets40Overlapping)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
