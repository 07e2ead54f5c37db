// Arena frame budget: a frame of the shipped "LastManStanding_Scene" a minute
// into a match (seed 1), the rider and 49 bots with the wild groups fighting
// under the closing circle. Budget: under 10 % of a 60 fps frame (1.67 ms).
#include <benchmark/benchmark.h>

#include "bench/BenchCamp.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/Random.h"
#include "modes/arena/LastManStandingGenerator.h"
#include "modes/arena/LastManStandingObjectiveController.h"
#include "ui/panels/DialogPanelController.h"

namespace {

using namespace game;

constexpr double kFrame = 1.0 / 60.0;

void ArenaFrame(benchmark::State& state) {
    bench::BenchWorld world{"stoneclaw-arena-bench", kFrame};
    engine::Random::InitState(1);
    if (!engine::SceneManager::LoadSceneImmediate("LastManStanding_Scene", engine::LoadSceneMode::Single)) {
        state.SkipWithError("LastManStanding_Scene did not load");
        return;
    }
    engine::Engine::StepFrames(2);
    if (LastManStandingObjectiveController::Instance() == nullptr) {
        state.SkipWithError("no match in LastManStanding_Scene");
        return;
    }
    // The opening's dialogue is closed as a player would; then a minute of play.
    for (int i = 0; i < 60 * 60; ++i) {
        if (DialogPanelController* dialog = DialogPanelController::Instance(); dialog && dialog->IsActive())
            dialog->CloseDialog(false);
        engine::Engine::Step();
    }
    for (auto _ : state) engine::Engine::Step();
    const LastManStandingObjectiveController* match = LastManStandingObjectiveController::Instance();
    state.counters["bots"] = match ? match->CurrentEnemies() : -1;
}

BENCHMARK(ArenaFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

} // namespace

BENCHMARK_MAIN();
