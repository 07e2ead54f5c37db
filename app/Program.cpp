#include "app/Program.h"

#include "app/GameSession.h"

#include <iostream>
#include <map>

namespace app {
namespace {

std::map<std::string, ProgramCommand, std::less<>>& Table() {
    static std::map<std::string, ProgramCommand, std::less<>> table;
    return table;
}

} // namespace

void RegisterProgramCommand(std::string name, std::string usage, std::string help, ProgramHandler handler) {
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
    for (size_t n = 0; n <= options.command.size(); ++n) {
        if (n > 0) name += (n > 1 ? " " : "") + options.command[n - 1];
        if (const ProgramCommand* c = FindProgramCommand(name)) {
            command = c;
            used = n;
        }
    }
    if (command == nullptr || (used == 0 && !options.command.empty())) {
        err << "stoneclaw: unknown command \"" << options.command[0] << "\" (see stoneclaw --help)\n";
        return kExitUsage;
    }
    if (!ApplyOptions(options, error)) {
        err << "stoneclaw: " << error << '\n';
        return kExitUsage;
    }
    ProgramContext run{options, CommandArgs(options.command.data() + used, options.command.size() - used), in, out,
                       err};
    return command->run(run);
}

int RunConsole(std::istream& in, std::ostream& out, std::ostream& err) {
    CommandContext ctx{out, err};
    bool failed = false;
    std::string line;
    while (!ctx.quitRequested && std::getline(in, line)) {
        if (!RunCommandLine(line, ctx)) failed = true;
        out.flush();
    }
    KeepWallClock();
    return failed ? kExitFailed : kExitOk;
}

static const ProgramRegistration kConsole{
    "console", "console", "read console commands from standard input, one a line", [](ProgramContext& run) {
        if (!run.args.empty()) {
            run.err << "stoneclaw: console takes no arguments (see stoneclaw --help)\n";
            return kExitUsage;
        }
        // A game that cannot start still leaves a console to look around (and load scenes) in.
        bool started = StartGame(run.err);
        KeepWallClockWithEverySave();
        int code = RunConsole(run.in, run.out, run.err);
        return started ? code : kExitFailed;
    }};

} // namespace app
