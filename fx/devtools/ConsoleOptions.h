#pragma once
// The game's options object on the developer console's options page. The console
// keeps it: made on first use (ConsoleOptions::Install), it puts every entry on
// the page at once, so the entries work in every scene and say so when what they
// act on is not loaded. Categories: the page's own ("Gameplay", "App", "Show
// Mediation Debugger", and MountId in none), "Cheats" for the other static cheat
// commands, "Developer" for the console's own extras (xp, complete, hatch, ...).
#include <string>

namespace platform {
class DebugConsole;
}

namespace game {

class ConsoleOptions {
public:
    static constexpr const char* kGameplay = "Gameplay";
    static constexpr const char* kApp = "App";
    static constexpr const char* kMediationDebugger = "Show Mediation Debugger";
    static constexpr const char* kCheats = "Cheats";
    static constexpr const char* kDeveloper = "Developer";
    /// The error CrashTest throws, for checking the crash reports.
    static constexpr const char* kCrashTestMessage = "test exception please ignore";

    /// The dinosaur the Mount entry rides.
    std::string MountId = "dino_c_0";

    /// The current console's options object, made with its entries when the console
    /// has none yet (a console made anew gets a new one).
    static ConsoleOptions& Install();

private:
    void AddEntries(platform::DebugConsole& console);
};

} // namespace game
