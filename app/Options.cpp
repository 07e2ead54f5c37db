/*
 * Turns the command line into Options, puts them into effect and writes the help text.
 * ParseOptions only fills the structure and changes no engine or platform state, so a bad flag is
 * reported before anything is set up. ApplyOptions then sets paths, random seed, clock and
 * platform settings in an order that matters, since later steps read what earlier ones set.
 * HelpText is built partly from the command tables. Errors travel as a false return with the
 * message in a string.
 */
#include "app/Options.h"

#include <charconv>
#include <filesystem>
#include <iostream>
#include <cmath>
#include <sstream>

#include "app/CommandTable.h"
#include "app/Program.h"
#include "core/boot/ProcessState.h"
#include "engine/io/Application.h"
#include "engine/io/Resources.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneDocuments.h"
#include "engine/util/Clock.h"
#include "engine/util/Random.h"
#include "platform/Platform.h"
#include "platform/iap/StoreServiceStandIn.h"

namespace app {
namespace {

// "--flag=value" or "--flag value"; the value, or none (error set) when it is missing.
std::optional<std::string> FlagValue(std::span<const std::string> args, size_t& i, std::string_view flag,
                                     std::string& error) {
    // The index is taken by reference because the two-word form uses up a second argument. For
    // "--seed 7" at index 0 the value is args[1] and i becomes 1, so the caller's loop goes on at
    // 2. The "=" form leaves i alone and can yield an empty string, which callers have to judge
    // for themselves.
    const std::string& arg = args[i];
    if (arg.size() > flag.size() && arg[flag.size()] == '=') return arg.substr(flag.size() + 1);
    if (i + 1 >= args.size()) {
        error = std::string(flag) + " needs a value";
        return std::nullopt;
    }
    // "--data-dir --still" forgot the folder: the next flag is not taken as one.
    if (const std::string& next = args[i + 1]; next.starts_with("--") || next == "-h") {
        // Only a leading "--" or the exact word "-h" is refused, so "--seed -5" still passes -5 as
        // the value.
        error = std::string(flag) + " needs a value, got the flag \"" + next + "\" (write " + std::string(flag) +
                "=VALUE for a value that starts with --)";
        return std::nullopt;
    }
    return args[++i];
}

// The character after the name must be "=", so a longer word that merely begins with a flag's
// name, such as "--seeds", does not match and ends up as an unknown flag.
bool Matches(const std::string& arg, std::string_view flag) {
    return arg == flag || (arg.starts_with(flag) && arg.size() > flag.size() && arg[flag.size()] == '=');
}

} // namespace

// Stops at the first bad flag and returns false with error set. Options keeps what was read up to
// then, so a caller should not use it after a failure. A repeated single-value flag overwrites the
// earlier value, while --set collects them.
bool ParseOptions(std::span<const std::string> args, Options& options, std::string& error) {
    bool flagsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Flags may come before or after the command; "--" ends them.
        if (flagsEnded || !(arg.starts_with("--") || arg == "-h")) {
            // Words that are not flags are gathered in order: "console --seed 3" leaves just
            // "console" here. After "--" even words that look like flags land in the command.
            options.command.push_back(arg);
            continue;
        }
        if (arg == "--") {
            flagsEnded = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--realtime") {
            options.realtime = true;
        } else if (arg == "--still") {
            options.still = true;
        } else if (Matches(arg, "--data-dir")) {
            auto v = FlagValue(args, i, "--data-dir", error);
            if (!v) return false;
            if (v->empty()) return (error = "--data-dir needs a folder"), false;
            options.dataDir = *v;
        } else if (Matches(arg, "--content")) {
            auto v = FlagValue(args, i, "--content", error);
            if (!v) return false;
            // With an error code the folder test reports a failure as false instead of throwing.
            std::error_code ec;
            if (v->empty() || !std::filesystem::is_directory(*v, ec))
                return (error = "--content: \"" + *v + "\" is not a folder"), false;
            // Made absolute at once, so the path no longer depends on the working directory of the
            // process.
            options.content = std::filesystem::absolute(*v, ec);
        } else if (Matches(arg, "--seed")) {
            auto v = FlagValue(args, i, "--seed", error);
            if (!v) return false;
            int seed = 0;
            // from_chars stops at the first character it cannot use, so success alone is not
            // enough. "12x" gives 12 with end at the x and is refused because end is not the end
            // of the text. A number too large for int sets ec.
            auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), seed);
            if (ec != std::errc() || end != v->data() + v->size())
                return (error = "--seed: \"" + *v + "\" is not a whole number"), false;
            options.seed = seed;
        } else if (Matches(arg, "--minutes")) {
            auto v = FlagValue(args, i, "--minutes", error);
            if (!v) return false;
            double minutes = 0;
            // from_chars also accepts "inf" and "nan" for a double. A nan would slip through both
            // range comparisons, as each is false for it, hence the isfinite test.
            auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), minutes);
            if (ec != std::errc() || end != v->data() + v->size() || !std::isfinite(minutes) || minutes < 0 ||
                minutes > 10000)
                return (error = "--minutes: \"" + *v + "\" is not a number of minutes from 0 to 10000"), false;
            options.minutes = minutes;
        } else if (Matches(arg, "--set")) {
            auto v = FlagValue(args, i, "--set", error);
            if (!v) return false;
            // Stored as a flag and value pair, the form handed on to Settings::Build. The
            // KEY=VALUE text is not checked here, so a mistake in it can surface only when the
            // options are applied.
            options.setFlags.push_back("--set");
            options.setFlags.push_back(*v);
        } else {
            error = "unknown flag \"" + arg + "\"";
            return false;
        }
    }
    return true;
}

bool ApplyOptions(const Options& options, std::string& error) {
    // Has to come before the settings are built and the order book is placed, because both ask
    // Application for the data folder.
    if (!options.dataDir.empty()) engine::Application::SetPersistentDataPath(options.dataDir.string());
    if (!options.content.empty()) engine::Resources::SetContentRoot(options.content);
    // Tests whether a seed was given, not its value, so "--seed 0" does seed the generator.
    if (options.seed) engine::Random::InitState(*options.seed);
    if (options.realtime) {
        engine::Engine::SetRealtime(true);
        engine::Clock::UseReal();
    }
    std::optional<platform::Settings> settings = platform::Settings::Build(
        engine::Application::persistentDataFolder(), options.setFlags, error);
    // A failure here does not undo the steps above: paths, seed and clock stay as set.
    if (!settings) return false;
    platform::Services::SetSettings(std::move(*settings));
    // The store sandbox keeps the account's orders beside the save, as a store keeps them
    // for the account: a run killed with an order paid and unconfirmed gets it again.
    if (auto* store = dynamic_cast<platform::StoreServiceStandIn*>(&platform::Services::Store())) {
        // A book file that cannot be used is only a warning on standard error; the run goes on.
        // With a different kind of store the cast gives null and the block is skipped.
        std::string bookError;
        const auto book = std::filesystem::path(engine::Application::persistentDataPath()) / "store_sandbox_orders.json";
        if (!store->UseBookFile(book.string(), &bookError)) std::cerr << "stoneclaw: " << bookError << '\n';
    }
    engine::SceneDocuments::Install();
    game::ResetGameProcessState();
    return true;
}

std::string HelpText() {
    std::ostringstream out;
    out << "usage: stoneclaw [flags] [command]\n"
           "\n"
           "Runs the game headless. Without a command it boots the game, plays the player's part of the\n"
           "start (consent, intro) and plays the camp's main road for --minutes simulated minutes\n"
           "(harvest, deliver orders, build; --still: stand still), then saves.\n"
           "\n"
           "commands:\n";
    for (const ProgramCommand* c : ProgramCommands()) {
        // Pads the usage to 22 columns: one of 10 characters gets 12 spaces, and one of 22 or more
        // gets a single space. The comparison comes before the subtraction because the size is
        // unsigned and would wrap around.
        out << "  " << c->usage << std::string(c->usage.size() < 22 ? 22 - c->usage.size() : 1, ' ') << c->help
            << '\n';
    }
    out << "\n"
           "flags:\n"
           "  --data-dir DIR        folder for saves, preferences and settings.json\n"
           "                        (default: $XDG_DATA_HOME/stoneclaw or ~/.local/share/stoneclaw)\n"
           "  --content DIR         content root to load instead of the shipped content\n"
           "  --seed N              seed of the shared random generator (for replays)\n"
           "  --minutes M           simulated minutes the default run plays (default 5)\n"
           "  --realtime            real-time frames and wall clock instead of simulated ones\n"
           "  --still               the default run's player stands still instead of playing the camp\n"
           "  --set KEY=VALUE       a platform setting (below); may be repeated\n"
           "  --help                this text\n"
           "\n"
           "console commands (stoneclaw console, one a line on standard input):\n";
    // Taken from the command table, so a newly registered console command appears without a change
    // here.
    for (const Command* c : Commands()) {
        out << "  " << HelpLine(*c) << '\n';
    }
    out << "\n"
           "platform settings (--set KEY=VALUE, or DATA_DIR/settings.json):\n"
        << platform::Settings::HelpText();
    return out.str();
}

} // namespace app
