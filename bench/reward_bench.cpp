// Reward budget: in the camp as the player meets it, a 20-entry reward (items,
// experience, two rarity rolls, a resource bundle, boosts, the advert removal and a
// worker) from the Reward call through the frame that opens the panel, the
// chest tap, the skip and Continue (the grant, its forced save and the icon
// bursts): under 1 ms, 6 % of a 60 fps frame. The baseline is a camp frame of
// the same run; "NoSave" leaves out the forced save (the disk's share).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <vector>

#include "app/CommandTable.h"
#include "bench/BenchShipped.h"
#include "core/boot/ProcessState.h"
#include "core/session/PlayerData.h"
#include "engine/io/Application.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneDocuments.h"
#include "engine/util/Clock.h"
#include "platform/Platform.h"
#include "screens/rewards/RewardPanelController.h"
#include "world/player/PlayerLevelXPController.h"

namespace {

using namespace game;

const std::vector<RewardMap> kReward = {
    {"meat", 40},         {"hc_item", 5},        {"wood", 30},        {"stone", 25},
    {"fiber", 20},        {"clay", 15},          {"amber", 10},       {"bone_0", 3},
    {"bone_1", 2},        {"boss_ticket", 1},    {"trophy", 4},       {"egg_key", 1},
    {"xp", 10},           {"Epic", 100},         {"Rare", 100},       {"daily_resources", 90},
    {"attack_boost", 60}, {"harvest_boost", 60}, {"basic_no_ads", 1}, {"worker", 1},
};

struct Camp : bench::ShippedCamp {
    RewardPanelController* panel = nullptr;

    Camp() : ShippedCamp("stoneclaw-reward-bench") {
        panel = RewardPanelController::Instance();
    }

    void Reward() {
        panel->Reward(kReward, true, nullptr, 0.0f, true, "default");
        engine::Engine::Step(); // the fade starts: the panel is open
        panel->OnOpenOrSpeedup();
        panel->OnOpenOrSpeedup();
        panel->OnContinue();
    }
    /// The icons land and go, and the level stays put, before the next reward.
    void Settle() {
        engine::Engine::StepSeconds(1.5);
        PlayerLevelXPController::Instance().Override(0, 0);
    }
};

void CampFrame(benchmark::State& state) {
    Camp camp;
    for (auto _ : state)
        engine::Engine::Step();
}

void Rewards(benchmark::State& state, bool save) {
    Camp camp;
    if (camp.panel == nullptr) {
        state.SkipWithError("the camp has no reward panel");
        return;
    }
    PlayerData::SetSave(save);
    for (auto _ : state) {
        camp.Reward();
        state.PauseTiming();
        camp.Settle();
        state.ResumeTiming();
    }
    state.counters["widgets"] = static_cast<double>(camp.panel->spawnRewardComponents.size());
}

void TwentyEntryReward(benchmark::State& state) {
    Rewards(state, true);
}
void TwentyEntryRewardNoSave(benchmark::State& state) {
    Rewards(state, false);
}

BENCHMARK(CampFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(TwentyEntryReward)->Unit(benchmark::kMicrosecond);
BENCHMARK(TwentyEntryRewardNoSave)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::printf("Budget: a 20-entry reward from Reward through open, skip, Continue and bursts under 1000 us "
                "(6%% of a 60 fps frame).\n");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
