/*
 * Turns a command line into the run of one command and an exit code, and keeps the table in which
 * commands are registered. RunProgram parses the flags, finds the command with the longest
 * matching name, puts the options in force and calls its handler; the console's handler goes on to
 * RunConsole, which reads lines until the session ends. Static registrations fill the table, so a
 * lookup made during static initialization may miss some commands. The help command and the
 * unknown-command path share CommandsUnder and UsageOf for their listings.
 */
#include "app/Program.h"

#include "app/GameSession.h"
#include "app/QuitSignals.h"
#include "core/data/DataError.h"

#include <iostream>
#include <map>

namespace app {
namespace {

// The table is a local static, built on first use, so registrations in other files can run before
// this file's own statics. std::less<> lets find() take a string_view without building a string.
// Map nodes do not move, so pointers handed out stay valid when commands are added.
std::map<std::string, ProgramCommand, std::less<>>& Table() {
    static std::map<std::string, ProgramCommand, std::less<>> table;
    return table;
}

std::string Joined(std::span<const std::string> words) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

} // namespace

std::vector<const ProgramCommand*> CommandsUnder(std::string_view words) {
    std::vector<const ProgramCommand*> out;
    // Without this, empty words would equal the default run's empty name and list it.
    if (words.empty()) return out;
    for (const ProgramCommand* c : ProgramCommands()) {
        if (c->name == words || (c->name.size() > words.size() && c->name.starts_with(words) &&
                                 c->name[words.size()] == ' '))
            out.push_back(c);
    }
    return out;
}

std::string UsageOf(std::span<const ProgramCommand* const> commands) {
    std::string text = "usage:\n";
    for (const ProgramCommand* c : commands) {
        std::string usage = "stoneclaw [flags] " + c->usage;
        // The help text starts in one column: "stoneclaw [flags] console" has 25 characters and
        // gets 13 spaces. A usage of 38 or more gets 2 spaces and pushes its help to the right.
        text += "  " + usage + std::string(usage.size() < 38 ? 38 - usage.size() : 2, ' ') + c->help + "\n";
    }
    return text;
}

void RegisterProgramCommand(std::string name, std::string usage, std::string help, ProgramHandler handler) {
    // The key needs its own copy because name is moved into the command within the same call,
    // where the order of evaluating arguments is not fixed.
    std::string key = name;
    Table().insert_or_assign(std::move(key),
                             ProgramCommand{std::move(name), std::move(usage), std::move(help), std::move(handler)});
}

const ProgramCommand* FindProgramCommand(std::string_view name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : &it->second;
}

std::vector<const ProgramCommand*> ProgramCommands() {
    std::vector<const ProgramCommand*> out;
    for (const auto& [name, command] : Table()) out.push_back(&command);
    return out;
}

int RunProgram(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& err) {
    Options options;
    std::string error;
    if (!ParseOptions(args, options, error)) {
        err << "stoneclaw: " << error << " (see stoneclaw --help)\n";
        return kExitUsage;
    }
    if (options.help) {
        out << HelpText();
        return kExitOk;
    }
    // A program command may take words after its name ("data check"); the longest
    // registered prefix wins.
    const ProgramCommand* command = nullptr;
    size_t used = 0;
    std::string name;
    // Starts at zero words, where the empty name finds the default run, and goes on after a miss,
    // since "data" may be unregistered while "data check" exists. For "data check x" the last hit
    // leaves used at 2 and "x" as the argument.
    for (size_t n = 0; n <= options.command.size(); ++n) {
        if (n > 0) name += (n > 1 ? " " : "") + options.command[n - 1];
        if (const ProgramCommand* c = FindProgramCommand(name)) {
            command = c;
            used = n;
        }
    }
    if (command == nullptr || (used == 0 && !options.command.empty())) {
        // The first words of longer commands ("data" of "data check") ask how to go on.
        const std::vector<const ProgramCommand*> group = CommandsUnder(Joined(options.command));
        if (!group.empty()) {
            out << UsageOf(group);
            return kExitOk;
        }
        err << "stoneclaw: unknown command \"" << Joined(options.command) << "\" (see stoneclaw --help)\n";
        if (const auto first = CommandsUnder(options.command[0]); !first.empty()) err << UsageOf(first);
        return kExitUsage;
    }
    // `help` is `--help`: it needs nothing put in force (a broken settings file included).
    if (command->name != "help" && !ApplyOptions(options, error)) {
        err << "stoneclaw: " << error << '\n';
        return kExitUsage;
    }
    // The context holds references to the options and streams of this call, so a handler must not
    // keep it beyond its run.
    ProgramContext run{options, CommandArgs(options.command.data() + used, options.command.size() - used), in, out,
                       err};
    int code = kExitOk;
    try {
        code = command->run(run);
    } catch (const game::DataError& e) {
        // Packaged content broken beyond use: say where, and stop without saving.
        out.flush();
        err << "stoneclaw: broken content: " << e.what() << '\n';
        return kExitUsage;
    }
    // A signal overrides the command's own code: SIGINT (2) gives 130, SIGTERM (15) gives 143.
    if (int signal = QuitSignal(); signal != 0) return 128 + signal;
    return code;
}

int RunConsole(std::istream& in, std::ostream& out, std::ostream& err) {
    CommandContext ctx{out, err};
    bool failed = false;
    ConsoleInput input(in);
    while (!ctx.quitRequested && !QuitRequested()) {
        std::optional<std::string> line = input.Next();
        if (!line) break;
        if (!RunCommandLine(*line, ctx)) failed = true;
        out.flush();
    }
    // A command that set quitRequested skips this save, `kill` included.
    if (!ctx.quitRequested) {
        // The end of input or a quit signal: the player closed the app.
        const QuitSave save = QuitGame();
        if (!save.error.empty()) {
            ctx.Fail(save.Describe());
            failed = true;
        }
    }
    KeepWallClock();
    return failed ? kExitFailed : kExitOk;
}

// `stoneclaw help` is `--help`; `stoneclaw help data` says how to use the data commands.
static const ProgramRegistration kHelp{
    "help", "help [COMMAND]", "this help, or how to use one command", [](ProgramContext& run) {
        if (run.args.empty()) {
            run.out << HelpText();
            return kExitOk;
        }
        std::vector<const ProgramCommand*> commands = CommandsUnder(Joined(run.args));
        if (commands.empty()) {
            run.err << "stoneclaw: help: no command \"" << Joined(run.args) << "\" (see stoneclaw --help)\n";
            return kExitUsage;
        }
        run.out << UsageOf(commands);
        return kExitOk;
    }};

static const ProgramRegistration kConsole{
    "console", "console", "read console commands from standard input, one a line", [](ProgramContext& run) {
        if (!run.args.empty()) {
            run.err << "stoneclaw: console takes no arguments (see stoneclaw --help)\n";
            return kExitUsage;
        }
        if (!CheckDataFolder(run.err)) return kExitUsage;
        // A game that cannot start still leaves a console to look around (and load scenes) in.
        bool started = StartGame(run.err);
        KeepWallClockWithEverySave();
        int code = RunConsole(run.in, run.out, run.err);
        // A failed start decides the exit code even when every console command succeeded.
        return started ? code : kExitFailed;
    }};

} // namespace app
