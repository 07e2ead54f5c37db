// Starting the game, and the default run (`stoneclaw` with no command): the
// game boots in its boot scene, the player's part of the start is played (the
// consent screen, the intro), the camp's main road is played (CampAutoPlay;
// --still stands still) for --minutes simulated minutes with a line a minute,
// and the game quits the way a player's quit does, which saves.
#include <cmath>
#include <cstdio>

#include "fx/devtools/ConsoleOptions.h"
#include "app/CampAutoPlay.h"
#include "app/GameSession.h"
#include "app/Program.h"
#include "app/QuitSignals.h"
#include "core/save/Database.h"
#include "core/session/SessionDataController.h"
#include "engine/io/Application.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/scene/SceneManager.h"

namespace app {
namespace {

int RunGame(ProgramContext& run) {
    if (!run.args.empty()) {
        run.err << "stoneclaw: run takes no arguments (see stoneclaw --help)\n";
        return kExitUsage;
    }
    if (!CheckDataFolder(run.err)) return kExitUsage;
    if (!StartGame(run.err)) return kExitFailed;
    KeepWallClockWithEverySave();
    const bool inCamp = PlayUntilCamp(run.out, run.err);
    if (!inCamp && !QuitRequested()) return kExitFailed;
    const double minutes = run.options.minutes;
    if (inCamp) {
        run.out << "camp: " << CampStatus() << '\n';
        CampAutoPlay player(run.out);
        int whole = static_cast<int>(std::ceil(minutes - 1e-9));
        for (int minute = 1; minute <= whole && !QuitRequested(); ++minute) {
            double remaining = minutes - (minute - 1);
            double seconds = 60.0 * (remaining < 1.0 ? remaining : 1.0);
            run.options.still ? Play(seconds) : Play(seconds, [&player] { player.BeforeFrame(); });
            if (QuitRequested()) break;  // a part minute: the closing line says where it stopped
            run.out << "minute " << minute << ": " << CampStatus() << '\n';
            run.out.flush();
        }
    }
    const QuitSave save = QuitGame();
    KeepWallClock();
    char line[200];
    const char* unit = engine::Engine::realtime() ? "minutes on the wall clock" : "simulated minutes";
    const std::string scene = engine::SceneManager::GetActiveScene().name();
    if (QuitSignal() != 0) {
        const double played = engine::Time::realtimeSinceStartupAsDouble() / 60.0;
        std::snprintf(line, sizeof line, "stopped by %s after %.2f %s in %s, %d frames; ",
                      SignalName(QuitSignal()).c_str(), played, unit, scene.c_str(), engine::Time::frameCount());
    } else {
        std::snprintf(line, sizeof line, "done: %g %s in %s, %d frames; ", minutes, unit, scene.c_str(),
                      engine::Time::frameCount());
    }
    run.out << line << CampStatus() << "; " << save.Describe() << '\n';
    if (!save.error.empty()) {
        run.err << "stoneclaw: " << save.Describe() << '\n';
        return kExitFailed;
    }
    return kExitOk;
}

const ProgramRegistration kRun{"", "(no command)", "boot the game and play --minutes simulated minutes of the camp",
                               RunGame};
const ProgramRegistration kRunNamed{"run", "run", "the same as no command", RunGame};

} // namespace

bool CheckDataFolder(std::ostream& err) {
    std::string error;
    if (engine::Application::CheckPersistentDataPath(&error)) return true;
    err << "stoneclaw: " << error << " (choose another with --data-dir)\n";
    return false;
}

bool StartGame(std::ostream& err) {
    ResumeWallClock();
    // The console's options page is there from the start, whatever scene is loaded.
    game::ConsoleOptions::Install();
    game::SessionDataController::OnBeforeSceneLoadRuntimeMethod();
    // A failed load has logged its reason (file, object path, field).
    if (!engine::SceneManager::LoadSceneImmediate(kBootScene, engine::LoadSceneMode::Single)) {
        err << "stoneclaw: cannot start the game\n";
        return false;
    }
    return true;
}

} // namespace app
