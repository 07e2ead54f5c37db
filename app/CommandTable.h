#pragma once
// The console's command table. Each subsystem registers its commands from its
// own file with a static registration object:
//
//   static const app::CommandRegistration kFrames{
//       "frames", "frames N", "advance N frames",
//       [](app::CommandContext& ctx, app::CommandArgs args) {
//           ...
//           return true;   // or: return ctx.Fail("frames: N must be a whole number");
//       }};
//
// `stoneclaw console` runs lines from standard input through this table; tests
// and the game harness run the very same commands.
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace app {

/// The streams a command writes to, and the session's state.
struct CommandContext {
    std::ostream& out;
    std::ostream& err;
    /// Set by `quit`: the session ends after this command.
    bool quitRequested = false;
    /// Set by `kill`: the session ends without the quit path (nothing saved on the way out).
    bool killed = false;

    /// The longest message Fail writes: longer ones (quoting a huge line) are cut.
    static constexpr size_t kMaxMessageBytes = 1000;
    /// Writes "error: <message>" to err; returns false, for `return ctx.Fail(...)`.
    bool Fail(std::string_view message);
};

/// The words after the command's name.
using CommandArgs = std::span<const std::string>;
/// Runs the command; false when it failed (having said why on ctx.err).
using CommandHandler = std::function<bool(CommandContext& ctx, CommandArgs args)>;

struct Command {
    std::string name;
    /// How to call it ("frames N").
    std::string usage;
    /// One line saying what it does.
    std::string help;
    CommandHandler run;
};

/// Adds a command, or replaces the one of that name.
void RegisterCommand(std::string name, std::string usage, std::string help, CommandHandler handler);
/// The command of that name, or null.
const Command* FindCommand(std::string_view name);
/// Every command, sorted by name.
std::vector<const Command*> Commands();
/// The usage in a column, then the help: a line of `help` and `--help`.
std::string HelpLine(const Command& command);

/// A static object of this type registers a command when the program starts.
struct CommandRegistration {
    CommandRegistration(std::string name, std::string usage, std::string help, CommandHandler handler) {
        RegisterCommand(std::move(name), std::move(usage), std::move(help), std::move(handler));
    }
};

/// Splits a line into words at spaces; double quotes keep spaces inside a word
/// ("Canvas/Play Button"), and a backslash takes the next character as it is.
/// None (with *error) for an unterminated quote.
std::optional<std::vector<std::string>> SplitCommandLine(std::string_view line, std::string* error);

/// Runs one line: true when it succeeded or was blank or a "#" comment. Unknown
/// commands and bad arguments fail with a message on ctx.err; only game::DataError
/// (packaged content broken beyond use) is let out, for the program to stop on.
bool RunCommandLine(std::string_view line, CommandContext& ctx);

// Argument helpers: each writes "<command>: <what> ..." through ctx.Fail when the
// word is not acceptable.
/// A whole number in [min, max].
std::optional<long long> IntArg(CommandContext& ctx, std::string_view command, std::string_view what,
                                const std::string& word, long long min, long long max);
/// A finite number in [min, max].
std::optional<double> NumberArg(CommandContext& ctx, std::string_view command, std::string_view what,
                                const std::string& word, double min, double max);
/// Checks the argument count; false (with the usage) when it is outside [min, max].
bool ArgCount(CommandContext& ctx, std::string_view name, CommandArgs args, size_t min, size_t max);

} // namespace app
