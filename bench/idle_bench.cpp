// Idle play's budget: a frame of the shipped camp with idle play walking the
// rider, the four task cards shown and flashing, and the ground arrow drawn,
// should stay under 3% of a 60 fps frame (0.5 ms). The same camp standing still
// is the baseline of the same run. (Tribe widgets and elites come with the tribe.)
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
#include "camp/tasks/TaskController.h"
#include "engine/input/InputInjector.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "screens/tasks/TaskComponent.h"
#include "screens/tasks/TaskHUD.h"
#include "ui/tutorial/TutorialObjectIndicatorController.h"
#include "world/player/PlayerIdleController.h"
#include "world/player/PlayerLevelXPController.h"

namespace {

/// The four cards, each on a task whose progress moves every frame (a flash each).
std::vector<std::shared_ptr<game::OngoingTaskData>> FillCards() {
    std::vector<std::shared_ptr<game::OngoingTaskData>> shown;
    for (const auto& card : game::TaskHUD::Instance()->TaskComponents) {
        if (!card) continue;
        if (card->IsActive()) {
            shown.push_back(card->task());
            continue;
        }
        auto task = std::make_shared<game::OngoingTaskData>();
        task->Type = game::TaskType::HuntAny;
        task->Amount = 1000000;
        card->Setup(task);
        shown.push_back(task);
    }
    return shown;
}

void Frames(benchmark::State& state, bool idle) {
    auto tasks = FillCards();
    engine::GameObject* urgent = engine::GameObject::Create("bench_target");
    urgent->transform()->SetPosition({10.0f, 0.0f, 10.0f});
    game::TutorialObjectIndicatorController::Point(urgent);
    game::PlayerIdleController& play = game::PlayerIdleController::Instance();
    if (idle) play.Play();
    for (auto _ : state) {
        for (const auto& task : tasks) task->UpdateTask(0);
        engine::Engine::Step();
    }
    state.counters["idle_walking"] = play.step.empty() ? 0 : 1;
    state.counters["arrow"] = game::TutorialObjectIndicatorController::Instance()->ArrowShown() ? 1 : 0;
    play.Stop();
}

void StandingCamp(benchmark::State& state) { Frames(state, false); }
void IdlePlayCamp(benchmark::State& state) { Frames(state, true); }

BENCHMARK(StandingCamp)->Unit(benchmark::kMicrosecond);
BENCHMARK(IdlePlayCamp)->Unit(benchmark::kMicrosecond);

// The program command that boots the camp (the options, data folder and services in
// force, as for any run) and then runs the benchmarks in it.
const app::ProgramRegistration kBench{
    "idle-bench", "idle-bench", "benchmarks idle play in the camp", [](app::ProgramContext& run) {
        if (!bench::PlayIntoCamp(run)) return app::kExitFailed;
        benchmark::RunSpecifiedBenchmarks();
        return app::kExitOk;
    }};

} // namespace

int main(int argc, char** argv) {
    return bench::RunProgramJob(
        argc, argv,
        "Budget: a camp frame with idle play walking, four task cards flashing and the ground "
        "arrow under 500 us (3% of a 60 fps frame).",
        "idle-bench", "stoneclaw-idle-bench");
}
