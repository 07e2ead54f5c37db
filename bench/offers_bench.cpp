// Offers budget: in the camp, with four offers counting down (their labels' timers
// refreshed each frame), the battle pass ladder's first display with 50 levels (100
// reward widgets, the header, the scroll set-up) and the frame that shows it: under
// 2 ms, 12 % of a 60 fps frame. The baseline is a camp frame with the same offers.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "app/CommandTable.h"
#include "bench/BenchShipped.h"
#include "core/boot/ProcessState.h"
#include "core/data/DataLoader.h"
#include "core/scene/SceneCache.h"
#include "economy/offers/SpecialOffersController.h"
#include "engine/io/Application.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneDocuments.h"
#include "engine/util/Clock.h"
#include "platform/Platform.h"
#include "screens/offers/BattlePassScreens.h"
#include "ui/panels/DialogPanelController.h"

namespace {

using namespace game;

constexpr size_t kLevels = 50;

using bench::Run;

struct Camp : bench::ShippedCamp {
    BattlePassPanel* pass = nullptr;

    Camp() : ShippedCamp("stoneclaw-offers-bench") {
        // A ladder of 50 levels: the sheet's rows again and again.
        auto& rows = DataLoader::Instance().BattlePassData;
        const auto sheet = rows;
        for (size_t i = 0; !sheet.empty() && rows.size() < kLevels; ++i) rows.push_back(sheet[i % sheet.size()]);
        for (const char* id : {"starter_pack_0", "gem_sale_0", "treasure_tower_0", "battle_pass_0"}) {
            std::string line = std::string("cheat offer ") + id;
            Run(line.c_str());
        }
        SpecialOffersController* offers = SpecialOffersController::Instance();
        pass = offers != nullptr ? offers->GetPanel<BattlePassPanel>() : nullptr;
        // Let the queued panels open and close them, and read the pass's dialogue once.
        for (int i = 0; i < 200; ++i) {
            engine::Engine::StepSeconds(0.5);
            if (DialogPanelController::Instance()->IsActive()) Run("tap 540 960");
            else Run("press Close");
            if (offers != nullptr && offers->OfferDisplayQueue.empty() && !SceneCacheOpen()) break;
        }
    }

    static bool SceneCacheOpen();

};

bool Camp::SceneCacheOpen() { return SceneCache::Instance().IsAnyPanelOpen() || DialogPanelController::Instance()->IsActive(); }

void CampFrameWithFourOffers(benchmark::State& state) {
    Camp camp;
    for (auto _ : state)
        engine::Engine::Step();
    state.counters["offers"] = static_cast<double>(SpecialOffersController::Instance()->ActiveSpecialOffers.size());
}

void FirstLadderDisplayWithFiftyLevels(benchmark::State& state) {
    Camp camp;
    if (camp.pass == nullptr) {
        state.SkipWithError("the camp has no battle pass panel");
        return;
    }
    for (auto _ : state) {
        camp.pass->DisplayOffer();
        engine::Engine::Step();
        state.PauseTiming();
        camp.pass->Close();
        camp.pass->DestroyRows();
        engine::Engine::Step();
        state.ResumeTiming();
    }
    camp.pass->DisplayOffer();
    engine::Engine::Step();
    state.counters["rows"] = static_cast<double>(camp.pass->components().size());
    state.counters["offers"] = static_cast<double>(SpecialOffersController::Instance()->ActiveSpecialOffers.size());
}

// The display alone, without the frame that shows it.
void FirstLadderDisplayWithoutItsFrame(benchmark::State& state) {
    Camp camp;
    for (auto _ : state) {
        camp.pass->DisplayOffer();
        state.PauseTiming();
        engine::Engine::Step();
        camp.pass->Close();
        camp.pass->DestroyRows();
        engine::Engine::Step();
        state.ResumeTiming();
    }
}
BENCHMARK(FirstLadderDisplayWithoutItsFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(CampFrameWithFourOffers)->Unit(benchmark::kMicrosecond);
BENCHMARK(FirstLadderDisplayWithFiftyLevels)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::printf("Budget: the battle pass ladder's first display with 50 levels and its frame, four offers "
                "counting down, under 2000 us (12%% of a 60 fps frame).\n");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
