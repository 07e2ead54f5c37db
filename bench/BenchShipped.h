#pragma once
// What the benchmarks of the shipped game share: the game booted through the
// console on a fresh temporary data folder, five seconds into the camp, and
// every trace of it removed again afterwards; or the main of a benchmark that
// runs as a job of the program.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandTable.h"
#include "app/GameSession.h"
#include "app/Program.h"
#include "core/boot/ProcessState.h"
#include "engine/input/InputInjector.h"
#include "engine/io/Application.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneDocuments.h"
#include "engine/util/Clock.h"
#include "platform/Platform.h"

namespace bench {

/// Runs one console line; a failure is printed, since a benchmark has no other way to say it.
inline bool Run(const char* line) {
    std::ostringstream out, err;
    app::CommandContext ctx{out, err};
    if (app::RunCommandLine(line, ctx)) return true;
    std::fprintf(stderr, "%s failed: %s\n", line, err.str().c_str());
    return false;
}

struct ShippedCamp {
    std::filesystem::path data;

    explicit ShippedCamp(const std::string& name) {
        data = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        engine::Engine::Reset();
        engine::Clock::Reset();
        engine::Application::SetPersistentDataPath(data.string());
        platform::Services::InstallStandIns({});
        game::ResetGameProcessState();
        engine::SceneDocuments::Install();
        Run("boot");
        engine::Engine::StepSeconds(5);
    }
    ~ShippedCamp() {
        engine::Engine::Reset();
        engine::Prefabs::Clear();
        platform::Services::Reset();
        game::ResetGameProcessState();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    ShippedCamp(const ShippedCamp&) = delete;
    ShippedCamp& operator=(const ShippedCamp&) = delete;
};

/// For a benchmark job: starts the game, plays into the camp and taps the welcome
/// dialogue away, as a player does (it holds the camera). False when the game did not start.
inline bool PlayIntoCamp(app::ProgramContext& run) {
    if (!app::StartGame(run.err)) return false;
    std::ostringstream said;
    if (!app::PlayUntilCamp(said, run.err)) return false;
    for (int i = 0; i < 20; ++i) {
        engine::InputInjector::Tap(engine::Vector2(540.0f, 960.0f));
        app::Play(0.3);
    }
    return true;
}

/// The main of a benchmark that runs as a job of the program (the job registers itself
/// and calls RunSpecifiedBenchmarks once its scene is set): prints the budget, runs `job`
/// with seed 1 on a fresh data folder named `name`, and removes the folder again.
inline int RunProgramJob(int argc, char** argv, const char* budget, const char* job, const std::string& name) {
    benchmark::Initialize(&argc, argv);
    std::printf("%s\n", budget);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(data);
    const std::vector<std::string> args = {"--data-dir=" + data.string(), "--seed", "1", job};
    std::istringstream in;
    const int code = app::RunProgram(args, in, std::cout, std::cerr);
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return code;
}

} // namespace bench
