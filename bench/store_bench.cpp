// Store budget: in the camp, with the coupon running, opening the store with all
// 16 cards (prices, both advert-removal reward lists, the coupon, the gacha
// labels) and the frame that shows it: under 1 ms, 6 % of a 60 fps frame. The
// baseline is a camp frame of the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "app/CommandTable.h"
#include "bench/BenchShipped.h"
#include "core/boot/ProcessState.h"
#include "engine/io/Application.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneDocuments.h"
#include "engine/util/Clock.h"
#include "platform/Platform.h"
#include "screens/store/StorePanelController.h"

namespace {

using namespace game;

using bench::Run;

struct Camp : bench::ShippedCamp {
    StorePanelController* store = nullptr;

    Camp() : ShippedCamp("stoneclaw-store-bench") {
        // Half a day on, the camp loaded again: the coupon opens.
        Run("clock +46800");
        Run("scene Game_Scene");
        engine::Engine::StepSeconds(5);
        store = StorePanelController::Instance();
    }
};

void CampFrame(benchmark::State& state) {
    Camp camp;
    for (auto _ : state)
        engine::Engine::Step();
}

void OpenTheStoreWithEveryCard(benchmark::State& state) {
    Camp camp;
    if (camp.store == nullptr || camp.store->PackControllers.empty()) {
        state.SkipWithError("the camp has no store");
        return;
    }
    for (auto _ : state) {
        camp.store->Display();
        engine::Engine::Step();
        state.PauseTiming();
        camp.store->Close();
        engine::Engine::Step();
        state.ResumeTiming();
    }
    camp.store->Display();
    engine::Engine::Step();
    int shown = 0;
    for (const auto& pack : camp.store->PackControllers) shown += pack && pack->gameObject()->activeInHierarchy();
    state.counters["packs"] = static_cast<double>(camp.store->PackControllers.size());
    state.counters["shown"] = shown;
    state.counters["coupon"] = camp.store->CouponController && camp.store->CouponController->IsCouponActive();
}

BENCHMARK(CampFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenTheStoreWithEveryCard)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::printf("Budget: opening the store with all 16 cards and its frame under 1000 us "
                "(6%% of a 60 fps frame).\n");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
