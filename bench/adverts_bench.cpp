// Adverts budget: a camp frame with the banner shown, the interstitial countdown
// running, a HUD video offer counting down, 20 elements lifted over the banner and
// the analytics REST client draining 20 queued impressions (JSON, signature, a
// post to the HTTP stand-in): at most 500 us more than the camp frame of the same
// run (3% of a 60 fps frame).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/CommandTable.h"
#include "core/boot/ProcessState.h"
#include "economy/ads/AdInterCounterController.h"
#include "economy/ads/BannerController.h"
#include "economy/analytics/AnalyticsRestClient.h"
#include "engine/io/Application.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneDocuments.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "engine/util/Clock.h"
#include "platform/Platform.h"
#include "platform/http/HttpStandIn.h"
#include "screens/hudoffer/DynamicHUDRVController.h"
#include "screens/hudoffer/DynamicHUDRVItem.h"
#include "ui/dialogs/ConfirmationPanel.h"
#include "ui/hud/BannerVerticalOffset.h"
#include "ui/panels/DialogPanelController.h"

namespace {

using namespace game;

// Returns whether the command succeeded and prints the line with its error text when it did not.
// What the command writes to `out` is dropped. Camp's constructor ignores the result, so a failed
// boot shows up on stderr and construction goes on.
bool Run(const std::string& line) {
    std::ostringstream out, err;
    app::CommandContext ctx{out, err};
    if (app::RunCommandLine(line, ctx)) return true;
    std::fprintf(stderr, "%s failed: %s\n", line.c_str(), err.str().c_str());
    return false;
}

// Settings for the analytics client, handed to InstallStandIns before boot. `error` is required by
// Set but not read here; Camp looks at RefusalReason() later instead.
platform::Settings AnalyticsSettings() {
    platform::Settings settings;
    std::string error;
    settings.Set("analytics.endpoint", "https://127.0.0.1/", error);
    settings.Set("analytics.game_key", "bench_game", error);
    settings.Set("analytics.secret_key", "bench_secret", error);
    return settings;
}

// The booted camp that both benchmarks measure. With `adverts` false the constructor stops once
// the camp has settled, so the two timings differ by the advert load. It resets process-wide
// engine state at both ends, so two of them must not be alive together.
struct Camp {
    std::filesystem::path data;
    // Held here so that CampFrameWithAdverts can count its requests after the loop.
    std::shared_ptr<platform::HttpStandIn> http = std::make_shared<platform::HttpStandIn>();
    AdInterCounterController* counter = nullptr;
    int lifted = 0;
    bool ready = false;

    explicit Camp(bool adverts) {
        data = std::filesystem::temp_directory_path() / "stoneclaw-adverts-bench";
        // Clears what a run that ended without its destructor may have left behind. The data path
        // and the services must be in place before "boot" runs.
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        engine::Engine::Reset();
        engine::Clock::Reset();
        engine::Application::SetPersistentDataPath(data.string());
        platform::Services::InstallStandIns(AnalyticsSettings());
        // Comes after InstallStandIns, so that this object is the last HTTP service set.
        platform::Services::Set(http);
        ResetGameProcessState();
        engine::SceneDocuments::Install();
        Run("boot");
        // At most 30 taps 0.3 s apart, so up to 9 seconds of game time. It ends early once no
        // dialogue is active, and goes on regardless after the thirtieth.
        for (int i = 0;
             i < 30 && DialogPanelController::Instance() && DialogPanelController::Instance()->IsActive();
             ++i) {
            Run("tap 540 960");
            Run("seconds 0.3");
        }
        engine::Engine::StepSeconds(2);
        if (!adverts) {
            ready = true;
            return;
        }
        // A countdown that never ends (its interstitial would open the removal offer).
        counter = AdInterCounterController::Instance();
        if (counter != nullptr) counter->AdCounter = 1000000;
        Run("cheat adfree");
        engine::Engine::StepSeconds(61); // the run's banner-free minute
        // Twenty more elements at the foot of the screen ride on the banner.
        engine::GameObject* canvas = engine::GameObject::FindWithTag("Canvas");
        // A missing canvas gives zero rounds instead of a null parent.
        for (int i = 0; canvas != nullptr && i < 20; ++i) {
            engine::GameObject* row =
                engine::UI::CreateElement("BenchRow" + std::to_string(i), canvas->transform());
            row->AddComponent<BannerVerticalOffset>();
        }
        // An offer that stays up.
        if (DynamicHUDRVController* offers = DynamicHUDRVController::Instance())
            for (const auto& map : offers->DynamicRVItemMaps)
                if (map.DynamicHUDRVItem && map.DynamicHUDRVItem->CanShow()) {
                    // The first item that can be shown is enough. If none can, ShownItem() stays
                    // empty and `ready` comes out false.
                    map.DynamicHUDRVItem->Show(1000000);
                    break;
                }
        // The rows and the offer get a second of frames before their state is read.
        engine::Engine::StepSeconds(1);
        BannerController* banner = BannerController::Instance();
        for (auto* offset : engine::FindObjectsOfType<BannerVerticalOffset>())
            lifted += offset->Lifted();
        // Each part of the advert load has to be up, or the benchmark would time a lighter frame
        // than its budget describes. `lifted` is not tested here; it is reported as a counter for
        // the reader to compare with the twenty rows.
        ready = banner != nullptr && !banner->BannerHide() && counter != nullptr && counter->IsCounting() &&
                DynamicHUDRVController::Instance() && DynamicHUDRVController::Instance()->ShownItem() &&
                AnalyticsRestClient::Instance() && AnalyticsRestClient::RefusalReason().empty();
    }

    ~Camp() {
        engine::Engine::Reset();
        engine::Prefabs::Clear();
        platform::Services::Reset();
        ResetGameProcessState();
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
};

void CampFrame(benchmark::State& state) {
    Camp camp(false);
    for (auto _ : state)
        engine::Engine::Step();
}

void CampFrameWithAdverts(benchmark::State& state) {
    Camp camp(true);
    // Returning before the loop leaves no timing to misread; the destructor of `camp` still cleans
    // up.
    if (!camp.ready) {
        state.SkipWithError("the banner, the countdown, the offer or the REST client is not up");
        return;
    }
    // Filled by position, so the order must match the fields of AdInfo. The one object serves
    // every event of the run.
    platform::AdInfo impression{"unit",           "INTER",    "BenchNetwork", "bench_placement",
                                "gameplay_inter", "creative", 0.01,           "exact"};
    for (auto _ : state) {
        // Twenty events go in ahead of each step: 400 iterations make 8000 calls over the run.
        for (int i = 0; i < 20; ++i)
            AnalyticsRestClient::SendImpressionEvent(&impression);
        engine::Engine::Step();
        state.PauseTiming();
        // This is `adCounter`, not the `AdCounter` set in Camp. It is put back to 1 after each
        // step, outside the timed part.
        if (camp.counter != nullptr) camp.counter->adCounter = 1.0f; // keep it counting
        state.ResumeTiming();
    }
    state.counters["lifted"] = camp.lifted;
    // A total for the whole life of the camp, including any request made during setup, not a
    // figure per frame.
    state.counters["posted"] = static_cast<double>(camp.http->Requests().size());
}

BENCHMARK(CampFrame)->Unit(benchmark::kMicrosecond);
// The stand-in keeps every request it was sent: a bounded run keeps that small.
BENCHMARK(CampFrameWithAdverts)->Unit(benchmark::kMicrosecond)->Iterations(400);

} // namespace

// The budget is printed for the reader to compare; nothing checks it, and the exit code is 0 even
// when a benchmark was skipped.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::printf("Budget: CampFrameWithAdverts at most 500 us above CampFrame (3%% of a 60 fps frame).\n");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
