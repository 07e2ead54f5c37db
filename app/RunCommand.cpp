// Starting the game, and the default run (`stoneclaw` with no command). For
// now the start is loading the sandbox scene, and the run plays --minutes
// simulated minutes, a line a minute; the game's boot (consent, camp, idle
// play, save) replaces StartGame and RunGame.
#include <chrono>
#include <cstdio>
#include <thread>

#include "app/Program.h"
#include "engine/io/Application.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/scene/SceneManager.h"

namespace app {
namespace {

constexpr const char* kStartScene = "Sandbox";

// Frames until `seconds` of unscaled time have passed, paced to the target frame rate
// when real time is on.
void Play(double seconds) {
    double end = engine::Time::unscaledTime() + seconds;
    if (!engine::Engine::realtime()) {
        engine::Engine::StepSeconds(seconds);
        return;
    }
    int fps = engine::Application::targetFrameRate() > 0 ? engine::Application::targetFrameRate() : 60;
    auto frame = std::chrono::duration<double>(1.0 / fps);
    while (engine::Time::unscaledTime() < end && !engine::Application::IsQuitRequested()) {
        auto start = std::chrono::steady_clock::now();
        engine::Engine::Step();
        std::this_thread::sleep_until(start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame));
    }
}

int RunGame(ProgramContext& run) {
    if (!run.args.empty()) {
        run.err << "stoneclaw: run takes no arguments (see stoneclaw --help)\n";
        return kExitUsage;
    }
    if (!StartGame(run.err)) return kExitFailed;
    double minutes = run.options.minutes;
    for (int minute = 1; minute <= static_cast<int>(minutes + 0.999999) && !engine::Application::IsQuitRequested();
         ++minute) {
        double remaining = minutes - (minute - 1);
        Play(60.0 * (remaining < 1.0 ? remaining : 1.0));
        char line[128];
        std::snprintf(line, sizeof line, "minute %d: frame %d, time %.1f s, %d root objects\n", minute,
                      engine::Time::frameCount(), engine::Time::timeAsDouble(),
                      engine::SceneManager::GetActiveScene().rootCount());
        run.out << line;
        run.out.flush();
    }
    engine::Engine::SendApplicationQuit();
    return kExitOk;
}

const ProgramRegistration kRun{"", "(no command)", "play --minutes simulated minutes of the game", RunGame};
const ProgramRegistration kRunNamed{"run", "run", "the same as no command", RunGame};

} // namespace

bool StartGame(std::ostream& err) {
    // A failed load has logged its reason (file, object path, field).
    if (!engine::SceneManager::LoadSceneImmediate(kStartScene, engine::LoadSceneMode::Single)) {
        err << "stoneclaw: cannot start the game\n";
        return false;
    }
    return true;
}

} // namespace app
