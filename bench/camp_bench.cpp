// Camp budget: a frame of the camp economy with 60 harvestables, the player's
// harvester walking through them and hitting at its rate, and the produce it
// knocks out resting and flying back. The whole frame (physics step, hit
// passes, produce flight, refill passes) should stay under 3% of a 60 fps
// frame: 0.5 ms. The empty-frame benchmark is the baseline of the same run.
#include <benchmark/benchmark.h>

#include "bench/BenchCamp.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "camp/harvest/HarvestableProduceController.h"
#include "camp/harvest/HarvestableRegenController.h"
#include "camp/harvest/HarvesterController.h"
#include "camp/tasks/TaskController.h"
#include "core/config/ConfigAssets.h"
#include "core/boot/GameLayers.h"
#include "core/boot/ProcessState.h"
#include "core/data/DataLoader.h"
#include "core/save/Database.h"
#include "engine/io/Application.h"
#include "engine/loop/Engine.h"
#include "engine/object/Find.h"
#include "engine/object/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneDocuments.h"
#include "world/inventory/InventoryController.h"

namespace {

using namespace game;

constexpr int kHarvestables = 60;
constexpr double kFrame = 1.0 / 60.0;

struct Camp {
    bench::BenchWorld world{"stoneclaw-camp-bench", kFrame};
    HarvesterController* harvester = nullptr;
    float angle = 0.0f;

    Camp() {
        PrefabConfig::cache()["wood_produce"] = {"wood_produce"};
        DataLoader::Instance();
        InventoryController::Instance();
        TaskController::Instance();

        engine::GameObject::Create("regen")->AddComponent<HarvestableRegenUpdateController>();
        // A grove on a 10 x 6 grid, 3 units apart: the harvester always has a few in reach.
        for (int i = 0; i < kHarvestables; ++i) {
            bench::MakeTree({static_cast<float>(i % 10) * 3.0f - 13.5f, 0.0f, static_cast<float>(i / 10) * 3.0f - 7.5f},
                            2, 20.0f);
        }
        engine::GameObject* player = engine::GameObject::Create("player");
        player->SetActive(false);
        harvester = player->AddComponent<HarvesterController>();
        harvester->HarvestRadius = 3.0f;
        harvester->HarvestSpeed = 4.0f;
        // The player's harvester: every item lands in the saved inventory (which the
        // harvest task follows) and rides on the carried pile.
        harvester->SyncWithGlobalInventory = true;
        harvester->Display3dStack = true;
        harvester->IsPlayer = true;
        player->SetActive(true);
        // Settle: enough frames that produce is resting, flying and being collected.
        for (int i = 0; i < 600; ++i) Frame();
    }

    void Frame() {
        // The player walks a loop through the grove.
        angle += 0.01f;
        harvester->transform()->SetPosition({10.0f * std::cos(angle), 0.0f, 6.0f * std::sin(angle)});
        engine::Engine::Step();
    }
};

void CampFrame(benchmark::State& state) {
    Camp camp;
    for (auto _ : state) camp.Frame();
    state.counters["produce"] = static_cast<double>(engine::FindObjectsOfType<HarvestableProduceController>().size());
    state.counters["pile"] = camp.harvester->GetStackedObjectCount();
    state.counters["wood"] = camp.harvester->GetWallet().contains("wood") ? camp.harvester->GetWallet().at("wood") : 0;
}

void EmptyFrame(benchmark::State& state) { bench::EmptyFrames(state, kFrame); }

BENCHMARK(EmptyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(CampFrame)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::printf("Budget: a camp frame with %d harvestables, a harvester and produce in flight under 500 us "
                "(3%% of a 60 fps frame).\n",
                kHarvestables);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
