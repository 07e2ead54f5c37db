#pragma once
// The command line: flags (anywhere on the line) and the program command.
//
//   stoneclaw [--data-dir DIR] [--seed N] [--content DIR] [--minutes M] [--realtime]
//             [--set KEY=VALUE ...] [COMMAND ARGS...]
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/Settings.h"

namespace app {

struct Options {
    /// Saves and preferences; empty: the default data folder.
    std::filesystem::path dataDir;
    /// Seeds the shared random generator (replays); none: the generator's own start.
    std::optional<int> seed;
    /// The content root to load instead of the shipped one; empty: the shipped one.
    std::filesystem::path content;
    /// Simulated minutes the default run plays.
    double minutes = 5.0;
    /// Real-time frames and wall clock instead of simulated ones.
    bool realtime = false;
    /// The default run's player stands still in the camp instead of playing the main road.
    bool still = false;
    bool help = false;
    /// The "--set" flags, in order, as given.
    std::vector<std::string> setFlags;
    /// The program command and its arguments (empty: the default run).
    std::vector<std::string> command;
};

/// Parses the flags; false with *error naming the flag when one is unknown or malformed.
bool ParseOptions(std::span<const std::string> args, Options& options, std::string& error);

/// Puts the options in force: data folder, content root, seed, clocks, platform settings
/// (defaults, DATA_DIR/settings.json, then the --set flags) and the scene documents.
/// False with *error when the settings are refused.
bool ApplyOptions(const Options& options, std::string& error);

/// The text of `stoneclaw --help`.
std::string HelpText();

} // namespace app
