// Dinosaur list budget: in the camp, with all 25 kinds owned (five of them
// growing, so five card timers run), opening the list (every card redrawn, the
// portraits of changed stages drawn again) and the frame that shows it: under
// 1 ms, 6 % of a 60 fps frame. The baseline is a camp frame of the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "app/CommandTable.h"
#include "bench/BenchShipped.h"
#include "camp/dinos/DinoInventoryController.h"
#include "core/boot/ProcessState.h"
#include "core/data/DataLoader.h"
#include "engine/io/Application.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneDocuments.h"
#include "engine/util/Clock.h"
#include "platform/Platform.h"
#include "screens/dinos/DinoListPanelController.h"

namespace {

using namespace game;

struct Camp : bench::ShippedCamp {
    DinoListPanelController* list = nullptr;

    Camp() : ShippedCamp("stoneclaw-dino-list-bench") {
        DinoInventoryController& dinos = DinoInventoryController::Instance();
        int growing = 0;
        for (const auto& entry : DataLoader::Instance().DinoData) {
            const DinoData& kind = entry.value;
            if (kind.stages.empty()) continue;
            dinos.Add(kind.id, kind.stages[0].stackCost);
            if (growing < 5 && kind.stages.size() > 1 && dinos.StartGrowth(kind.id)) ++growing;
        }
        list = DinoListPanelController::Instance();
    }

    /// The simulated clock runs with the frames: the five growths stay an hour from done.
    void KeepGrowing() {
        const int64_t now = engine::Clock::Now().ToUnixSeconds();
        for (const auto& [id, dino] : DinoInventoryController::Instance().GetAllDinos())
            if (dino && dino->IsGrowingStarted()) dino->growthEndTime = now + 3600;
    }
};

void CampFrame(benchmark::State& state) {
    Camp camp;
    for (auto _ : state)
        engine::Engine::Step();
}

void OpenTheListWith25Kinds(benchmark::State& state) {
    Camp camp;
    if (camp.list == nullptr || camp.list->holders().empty()) {
        state.SkipWithError("the camp has no dinosaur list");
        return;
    }
    camp.KeepGrowing();
    for (auto _ : state) {
        camp.list->Display();
        engine::Engine::Step();
        state.PauseTiming();
        camp.list->Close();
        engine::Engine::Step();
        camp.KeepGrowing();
        state.ResumeTiming();
    }
    camp.KeepGrowing();
    camp.list->Display();
    engine::Engine::Step();
    int ticking = 0;
    for (const auto& holder : camp.list->holders()) ticking += holder && holder->isTicking();
    state.counters["cards"] = static_cast<double>(camp.list->holders().size());
    state.counters["timers"] = ticking;
    int growing = 0;
    for (const auto& [id, dino] : DinoInventoryController::Instance().GetAllDinos()) growing += dino && dino->IsGrowingStarted();
    state.counters["growing"] = growing;
    state.counters["open"] = camp.list->IsOpen();
    int active = 0;
    for (const auto& holder : camp.list->holders()) active += holder && holder->gameObject()->activeInHierarchy();
    state.counters["active"] = active;
}

BENCHMARK(CampFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenTheListWith25Kinds)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::printf("Budget: opening the dinosaur list with 25 kinds owned and its frame under 1000 us "
                "(6%% of a 60 fps frame).\n");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
