#pragma once
// The program's commands (`stoneclaw console`, `stoneclaw data check`, the
// default run) and the entry point main() calls. Like console commands, each
// registers from its own file:
//
//   static const app::ProgramRegistration kConsole{
//       "console", "console", "read console commands from standard input",
//       [](app::ProgramContext& run) { ... return app::kExitOk; }};
#include <functional>
#include <istream>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandTable.h"
#include "app/Options.h"

namespace app {

/// What a program command runs with (the options are already in force).
struct ProgramContext {
    const Options& options;
    /// The words after the command's name.
    CommandArgs args;
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

/// Returns the process exit code.
using ProgramHandler = std::function<int(ProgramContext& run)>;

struct ProgramCommand {
    std::string name;
    std::string usage;
    std::string help;
    ProgramHandler run;
};

/// Adds a program command, or replaces the one of that name ("" names the default run).
void RegisterProgramCommand(std::string name, std::string usage, std::string help, ProgramHandler handler);
const ProgramCommand* FindProgramCommand(std::string_view name);
/// Every program command, sorted by name (the default run first).
std::vector<const ProgramCommand*> ProgramCommands();
/// The command named `words`, or those whose names go on from them ("data": "data check").
std::vector<const ProgramCommand*> CommandsUnder(std::string_view words);
/// "usage:" and a line a command: how to call it and what it does.
std::string UsageOf(std::span<const ProgramCommand* const> commands);

struct ProgramRegistration {
    ProgramRegistration(std::string name, std::string usage, std::string help, ProgramHandler handler) {
        RegisterProgramCommand(std::move(name), std::move(usage), std::move(help), std::move(handler));
    }
};

/// Exit codes: 0 success, 1 the command failed (a failed save included), 2 a bad command
/// line or something it names that cannot be used (an unusable data folder, broken
/// content); 128 + N when signal N (SIGINT, SIGTERM) closed the game.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

/// The whole program: parses flags, puts them in force, runs the command. `in` feeds
/// the console.
int RunProgram(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& err);

/// Makes sure the data folder can hold the game's saves; false, having said why on `err`,
/// when it cannot (the game would play and lose everything).
bool CheckDataFolder(std::ostream& err);

/// Starts the game the way a player's launch would (the console and the default run
/// begin with it). False, having said why on `err`, when it cannot start.
bool StartGame(std::ostream& err);

/// Reads console commands from `in`, one a line, until `quit`, the end of input or a
/// quit signal; the last two close the game as `quit` does (the game saves). A failed
/// command is reported and the session goes on; returns 0 when every command (and the
/// closing save) succeeded, 1 otherwise.
int RunConsole(std::istream& in, std::ostream& out, std::ostream& err);

} // namespace app
