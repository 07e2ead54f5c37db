// Starting the game, and the default run (`stoneclaw` with no command): the
// game boots in its boot scene, the player's part of the start is played (the
// consent screen, the intro), the camp's main road is played (CampAutoPlay;
// --idle stands still) for --minutes simulated minutes with a line a minute,
// and the game quits the way a player's quit does, which saves.
#include <cmath>
#include <cstdio>

#include "app/CampAutoPlay.h"
#include "app/GameSession.h"
#include "app/Program.h"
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
    if (!StartGame(run.err)) return kExitFailed;
    KeepWallClockWithEverySave();
    if (!PlayUntilCamp(run.out, run.err)) return kExitFailed;
    run.out << "camp: " << CampStatus() << '\n';
    CampAutoPlay player(run.out);
    double minutes = run.options.minutes;
    int whole = static_cast<int>(std::ceil(minutes - 1e-9));
    for (int minute = 1; minute <= whole && !engine::Application::IsQuitRequested(); ++minute) {
        double remaining = minutes - (minute - 1);
        double seconds = 60.0 * (remaining < 1.0 ? remaining : 1.0);
        run.options.idle ? Play(seconds) : Play(seconds, [&player] { player.BeforeFrame(); });
        run.out << "minute " << minute << ": " << CampStatus() << '\n';
        run.out.flush();
    }
    engine::Engine::SendApplicationQuit();  // the camp root saves on the way out
    KeepWallClock();
    char line[160];
    std::snprintf(line, sizeof line, "done: %g %s in %s, %d frames; ", minutes,
                  engine::Engine::realtime() ? "minutes on the wall clock" : "simulated minutes",
                  engine::SceneManager::GetActiveScene().name().c_str(), engine::Time::frameCount());
    run.out << line << CampStatus() << "; saved to " << game::Database::SaveFilePath() << '\n';
    return kExitOk;
}

const ProgramRegistration kRun{"", "(no command)", "boot the game and play --minutes simulated minutes of the camp",
                               RunGame};
const ProgramRegistration kRunNamed{"run", "run", "the same as no command", RunGame};

} // namespace

bool StartGame(std::ostream& err) {
    ResumeWallClock();
    game::SessionDataController::OnBeforeSceneLoadRuntimeMethod();
    // A failed load has logged its reason (file, object path, field).
    if (!engine::SceneManager::LoadSceneImmediate(kBootScene, engine::LoadSceneMode::Single)) {
        err << "stoneclaw: cannot start the game\n";
        return false;
    }
    return true;
}

} // namespace app
