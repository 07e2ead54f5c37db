// A frame of the tween manager with 10,000 live tweens (the pool size the game
// asks for). Budget: under 1 % of a 60 fps frame, 0.167 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace engine;

constexpr int kTweens = 10000;

// Float tweens through getter and setter, as value and fade tweens are made.
void BM_StepTenThousandValueTweens(benchmark::State& state) {
    TweenManager& m = TweenManager::Instance();
    m.Reset();
    Tweens::SetCapacity(kTweens);
    std::vector<float> values(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f + 0.001f * static_cast<float>(i))
            .SetEase(i % 2 ? Ease::OutBack : Ease::InOutQuad)
            .SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) {
        m.BeginFrame();
        m.Step(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["tweens"] = static_cast<double>(m.ActiveCount());
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(kTweens), benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
    m.Reset();
}
BENCHMARK(BM_StepTenThousandValueTweens)->Unit(benchmark::kMillisecond);

// Half of them bound to a target that is checked for life every frame, plus a
// few hundred delayed calls waiting.
void BM_StepTenThousandTargetedTweens(benchmark::State& state) {
    TweenManager& m = TweenManager::Instance();
    m.Reset();
    Tweens::SetCapacity(kTweens);
    std::vector<float> values(kTweens, 0.0f);
    bool alive = true;
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        if (i % 20 == 0) {
            Tweens::DelayedCall(1e9f, [] {}).SetTarget(v);
            continue;
        }
        Tween t = Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 2.0f)
                      .SetLoops(-1, LoopType::Restart);
        if (i % 2) t.SetTarget(v, [&alive] { return alive; });
    }
    for (auto _ : state) {
        m.BeginFrame();
        m.Step(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["tweens"] = static_cast<double>(m.ActiveCount());
    m.Reset();
}
BENCHMARK(BM_StepTenThousandTargetedTweens)->Unit(benchmark::kMillisecond);

// The game's common case: moves and scales of scene objects, each tween bound
// to its transform (a life check per tween per frame).
void BM_StepTenThousandTransformTweens(benchmark::State& state) {
    Engine::Reset();
    TweenManager& m = TweenManager::Instance();
    Tweens::SetCapacity(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        Transform& t = *GameObject::Create("item")->transform();
        if (i % 2) Tweens::LocalMove(t, {1, 2, 3}, 3.0f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutQuart);
        else Tweens::Scale(t, 1.5f, 2.0f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutBack);
    }
    for (auto _ : state) {
        m.BeginFrame();
        m.Step(1.0f / 60.0f, 1.0f / 60.0f);
    }
    state.counters["tweens"] = static_cast<double>(m.ActiveCount());
    Engine::Reset();
}
BENCHMARK(BM_StepTenThousandTransformTweens)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
