// Raid budget: a frame of "Tribe_Scene" with 30 units of the last tribe ("tribe_3":
// brutes, spears, bombers throwing, shamans healing) fighting the player and three
// squad members, while a wave spawns (a unit every 0.25 s, one falling as one comes,
// so 30 stay). The frame should stay under 3% of a 60 fps frame: 0.5 ms. The same
// scene before the army came is the baseline of the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/Program.h"
#include "bench/BenchShipped.h"
#include "camp/dinos/DinoInventoryController.h"
#include "core/data/DataLoader.h"
#include "core/scene/SceneCache.h"
#include "engine/input/InputInjector.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneManager.h"
#include "modes/squad/PlayerSquadController.h"
#include "modes/tribes/EnemyTribeSpawnerController.h"
#include "world/characters/HPController.h"
#include "world/enemies/NPCEnemyController.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerLevelXPController.h"

namespace {

using namespace game;

constexpr int32_t kArmy = 30;
constexpr int32_t kEndless = 1000000000;

/// Three adult dinosaurs of the sheet in the squad's slots.
void FillSquad() {
    PlayerLevelXPController::Instance().Override(27, 0);
    DinoInventoryController& dinos = DinoInventoryController::Instance();
    int32_t slot = 0;
    for (const auto& row : DataLoader::Instance().DinoData) {
        if (slot == 3) break;
        dinos.Add(row.key, 0);
        DinoDataInstance* dino = nullptr;
        if (!dinos.TryGet(row.key, dino) || dino->Data() == nullptr) continue;
        dino->stage = static_cast<int32_t>(dino->Data()->stages.size()) - 1;
        dino->RefreshCaches();
        if (PlayerSquadController::Instance().ChangeDino(slot, row.key)) ++slot;
    }
}

void Undying(HPController* hp) {
    if (hp) hp->OverrideHP(kEndless, true, true);
}

EnemyTribeSpawnerController* Raid() { return EnemyTribeSpawnerController::Instance(); }

/// Into the raid on tribe_3 with the waves held: an empty first wave, then 30 of the army,
/// then an endless wave that the first death after them starts; the player and squad
/// cannot fall.
bool StartRaid(std::ostream& err) {
    auto active = std::make_shared<ActiveEnemyTribeData>();
    active->Id = "tribe_3";
    SceneCache::Instance().ActiveEnemyTribe = active;
    engine::SceneManager::LoadScene("Tribe_Scene");
    app::PlayFrames(3);
    EnemyTribeSpawnerController* raid = Raid();
    if (raid == nullptr || PlayerController::Instance() == nullptr) {
        err << "raid-bench: Tribe_Scene has no raid or no player\n";
        return false;
    }
    raid->waves = {{},
                   {{"tribe_brute_1", 12}, {"tribe_spear_1", 10}, {"tribe_bomber_1", 4}, {"tribe_shaman_1", 4}},
                   {{"tribe_spear_1", kEndless}}};
    raid->SpawnNextWaveWhenEnemiesReach = kArmy + 1;
    Undying(PlayerController::Instance()->HPController());
    for (const auto& member : PlayerSquadController::Instance().GetSpawnedSquadMembers())
        if (member) Undying(member->GetComponent<HPController>());
    return true;
}

void KillOne() {
    for (const auto& enemy : Raid()->livingEnemies) {
        if (!enemy) continue;
        enemy->GetHPController()->Hit(kEndless, PlayerController::Instance()->gameObject());
        return;
    }
}

/// Once: the army's wave comes and stands, then the endless wave begins.
void ReleaseTheArmy() {
    EnemyTribeSpawnerController* raid = Raid();
    if (raid->currentWave > 0) return;
    // A death reported with no unit of the raid behind it releases the army's wave.
    raid->OnEnemyDeath(*PlayerController::Instance()->HPController(), nullptr, false);
    for (int i = 0; i < 60 * 30 && raid->isSpawning; ++i) engine::Engine::Step();
    // The first death after them starts the endless wave.
    KillOne();
}

void RaidFrame(benchmark::State& state) {
    EnemyTribeSpawnerController* raid = Raid();
    ReleaseTheArmy();
    for (auto _ : state) {
        engine::Engine::Step();
        if (raid->LivingCount() > kArmy) KillOne();
    }
    state.counters["living"] = raid->LivingCount();
    state.counters["spawning"] = raid->isSpawning ? 1 : 0;
    state.counters["squad"] = static_cast<double>(EnemyTribeSpawnerController::TargetCandidates().size() - 1);
}

void EmptyRaidFrame(benchmark::State& state) {
    for (auto _ : state) engine::Engine::Step();
    state.counters["living"] = Raid()->LivingCount();
}

BENCHMARK(EmptyRaidFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(RaidFrame)->Unit(benchmark::kMicrosecond);

const app::ProgramRegistration kBench{
    "raid-bench", "raid-bench", "benchmarks a raid frame of Tribe_Scene", [](app::ProgramContext& run) {
        if (!bench::PlayIntoCamp(run)) return app::kExitFailed;
        FillSquad();
        if (!StartRaid(run.err)) return app::kExitFailed;
        benchmark::RunSpecifiedBenchmarks();
        return app::kExitOk;
    }};

} // namespace

int main(int argc, char** argv) {
    return bench::RunProgramJob(
        argc, argv,
        "Budget: a Tribe_Scene frame with 30 tribe_3 units fighting the player and 3 squad "
        "members while a wave spawns under 500 us (3% of a 60 fps frame).",
        "raid-bench", "stoneclaw-raid-bench");
}
