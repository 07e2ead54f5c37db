/*
 * Keeps one process-wide table of named commands and runs lines of text against it. RunCommandLine
 * splits a line into words, looks up the first word and passes the rest to that command's handler
 * as a view. Handlers check those words with ArgCount, IntArg and NumberArg, which report a bad
 * word through CommandContext::Fail and hand back false or nullopt, so a handler can return
 * straight away. The table must be filled before a line is run, which static registration objects
 * do through RegisterCommand.
 */
#include "app/CommandTable.h"

#include <charconv>
#include <cstdio>
#include <cmath>
#include <exception>
#include <map>

#include "app/GameSession.h"
#include "core/data/DataError.h"
#include "engine/util/Excerpt.h"

namespace app {
namespace {

// The map is a function-local static, built on the first call, so registration objects in other
// source files can fill it during static initialisation in whatever order they run. std::less<>
// lets FindCommand search with a string_view without building a string.
std::map<std::string, Command, std::less<>>& Table() {
    static std::map<std::string, Command, std::less<>> table;
    return table;
}

} // namespace

bool CommandContext::Fail(std::string_view message) {
    // Messages quote the words typed; whatever a command quotes, a line stays a line.
    err << "error: " << engine::Excerpt(message, kMaxMessageBytes) << '\n';
    err.flush();
    return false;
}

void RegisterCommand(std::string name, std::string usage, std::string help, CommandHandler handler) {
    // The key needs its own copy because name itself is moved into the Command.
    std::string key = name;
    // Replacing a command assigns into the same map node, so pointers handed out by FindCommand
    // stay valid but then show the new command.
    Table().insert_or_assign(std::move(key), Command{std::move(name), std::move(usage), std::move(help), std::move(handler)});
}

const Command* FindCommand(std::string_view name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : &it->second;
}

std::vector<const Command*> Commands() {
    std::vector<const Command*> out;
    for (const auto& [name, command] : Table()) out.push_back(&command);
    return out;
}

std::string HelpLine(const Command& command) {
    constexpr size_t kColumn = 30;
    // The help starts at column 30 while at least two spaces fit: "frames N" has 8 characters and
    // gets 22 spaces. A usage of 29 characters gets 2, which pushes its help to column 31.
    const size_t pad = command.usage.size() + 2 <= kColumn ? kColumn - command.usage.size() : 2;
    return command.usage + std::string(pad, ' ') + command.help;
}

std::optional<std::vector<std::string>> SplitCommandLine(std::string_view line, std::string* error) {
    std::vector<std::string> words;
    std::string word;
    // inWord is kept apart from the word's text so that a pair of quotes with nothing between them
    // still yields an empty word. Quotes may also open in mid-word: a"b c"d becomes the single
    // word ab cd.
    bool inWord = false, quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        // Escapes work inside quotes too. A backslash that ends the line has nothing to escape and
        // is kept as an ordinary character by the last branch.
        if (c == '\\' && i + 1 < line.size()) {
            word += line[++i];
            inWord = true;
        } else if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) {
        if (error) *error = "unterminated quote";
        return std::nullopt;
    }
    if (inWord) words.push_back(std::move(word));
    return words;
}

bool RunCommandLine(std::string_view line, CommandContext& ctx) {
    std::string error;
    std::optional<std::vector<std::string>> words = SplitCommandLine(line, &error);
    if (!words) return ctx.Fail(error + " in: " + engine::Excerpt(line));
    // Only a first word starting with "#" makes a comment; a later "#" is an ordinary argument.
    if (words->empty() || (*words)[0].starts_with('#')) return true;
    const Command* command = FindCommand((*words)[0]);
    if (command == nullptr) return ctx.Fail("unknown command \"" + engine::Excerpt((*words)[0]) + "\" (try \"help\")");
    // The view points into words, so a handler must copy what it wants to keep after it returns.
    // With only the command's name typed, the view is empty.
    CommandArgs args(words->data() + 1, words->size() - 1);
    try {
        // The result is stored first so that the quit check in the return below also runs after a
        // failed command; testing ok first would skip it.
        const bool ok = command->run(ctx, args);
        // A quit the game asked for (a cheat, the settings' delete) ends the session here.
        return EndSessionIfTheGameQuit(ctx) && ok;
    } catch (const game::DataError&) {
        throw;  // broken content stops the program (RunProgram), not just this command
    } catch (const std::exception& e) {
        return ctx.Fail(command->name + ": " + e.what());
    }
}

std::optional<long long> IntArg(CommandContext& ctx, std::string_view command, std::string_view what,
                                const std::string& word, long long min, long long max) {
    long long value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars stops at the first character it can't use, so "12x" parses as 12 and is refused
    // only because end falls short of the word's end. A value too big for long long sets ec.
    if (ec != std::errc() || end != word.data() + word.size() || value < min || value > max) {
        ctx.Fail(std::string(command) + ": " + std::string(what) + " must be a whole number from " +
                 std::to_string(min) + " to " + std::to_string(max) + ", got \"" + engine::Excerpt(word) + "\"");
        return std::nullopt;
    }
    return value;
}

std::optional<double> NumberArg(CommandContext& ctx, std::string_view command, std::string_view what,
                                const std::string& word, double min, double max) {
    double value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars accepts "inf" and "nan". NaN compares false with both limits, so without isfinite
    // it would pass the range check.
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value) || value < min ||
        value > max) {
        // Each limit takes at most 22 characters with %.15g, so the longest text is 5 + 22 + 4 +
        // 22 characters plus the terminator, 54 in all.
        char range[64];
        std::snprintf(range, sizeof range, "from %.15g to %.15g", min, max);
        ctx.Fail(std::string(command) + ": " + std::string(what) + " must be a number " + range + ", got \"" +
                 engine::Excerpt(word) + "\"");
        return std::nullopt;
    }
    return value;
}

bool ArgCount(CommandContext& ctx, std::string_view name, CommandArgs args, size_t min, size_t max) {
    if (args.size() >= min && args.size() <= max) return true;
    // The lookup is only for the usage text; a name that isn't registered stands in for its own
    // usage.
    const Command* command = FindCommand(name);
    return ctx.Fail(std::string(name) + ": expected " +
                    (min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max)) +
                    (max == 1 ? " argument" : " arguments") + " (usage: " +
                    (command ? command->usage : std::string(name)) + ")");
}

} // namespace app
