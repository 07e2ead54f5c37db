// Level generation budget: a default 256 x 256 expedition level (no frame
// delay, seed 1234), from Generate through the frame in which its six trunk
// batches build their trunks, in the shipped "Expedition_Scene". Baseline: the
// noise-map pass alone, in the same run. Budget: under 100 ms a level and under
// 50x the noise pass.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/BenchCamp.h"
#include "core/scene/SceneAttachment.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/Random.h"
#include "modes/levels/LevelGenerators.h"
#include "modes/levels/ObjectiveControllers.h"

namespace {

using namespace game;

constexpr float kSeed = 1234.0f;
constexpr double kFrame = 1.0 / 60.0;

ExpeditionGenerationParameters Parameters() {
    ExpeditionGenerationParameters parameters;
    parameters.Seed = kSeed;
    return parameters;
}

void NoiseMap(benchmark::State& state) {
    const ExpeditionGenerationParameters parameters = Parameters();
    for (auto _ : state) benchmark::DoNotOptimize(parameters.GeneratePerlinNoise());
}

void ExpeditionLevel(benchmark::State& state) {
    bench::BenchWorld world{"stoneclaw-level-bench", kFrame};
    engine::Random::InitState(1);
    if (!engine::SceneManager::LoadSceneImmediate("Expedition_Scene", engine::LoadSceneMode::Single)) {
        state.SkipWithError("Expedition_Scene did not load");
        return;
    }
    engine::Engine::StepFrames(2);
    ExpeditionGenerator* generator = ExpeditionGenerator::Instance();
    if (generator == nullptr) {
        state.SkipWithError("no ExpeditionGenerator in Expedition_Scene");
        return;
    }
    engine::Ref<ExpeditionGenerator> self(generator);
    LevelSummary last;
    for (auto _ : state) {
        // The scene's own level (or the last iteration's) goes first, untimed.
        state.PauseTiming();
        if (ExpeditionObjectiveController* old = generator->controller()) engine::Destroy(old->gameObject());
        engine::Engine::Step();
        state.ResumeTiming();
        engine::RoutineHandle routine = SceneAttachment::AttachCoroutine(ExpeditionGenerator::Generate(self, Parameters()));
        engine::Engine::Step(); // the batches build their trunks as they start
        state.PauseTiming();
        SceneAttachment::StopOneCoroutine(routine); // the opening is not part of the level
        last = generator->summary;
        state.ResumeTiming();
    }
    state.counters["rocks"] = last.Rocks;
    state.counters["resources"] = last.Resources;
    state.counters["decorations"] = last.Decorations;
    state.counters["clearings"] = last.Clearings;
    state.counters["groups"] = last.Groups;
}

BENCHMARK(NoiseMap)->Unit(benchmark::kMillisecond);
BENCHMARK(ExpeditionLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
