#pragma once
// Ctrl-C and SIGTERM close the game the way a player closing the app does: the
// handler only notes the signal (and wakes the console's read); the program
// notices it at the next frame boundary, runs the game's quit path, which saves,
// and exits with 128 + the signal's number. A second signal of the same kind,
// while the quit path runs, ends the process at once.
#include <istream>
#include <optional>
#include <string>

namespace app {

/// Installs the SIGINT and SIGTERM handlers (main() does, tests need not).
void InstallQuitSignals();
/// The quit signal received (SIGINT or SIGTERM), or 0.
int QuitSignal();
/// "SIGINT", "SIGTERM", or "signal N".
std::string SignalName(int signal);

/// True once the application should close: a quit signal came (which is then put in
/// force as engine::Application::Quit) or the game asked to quit. Checked between frames.
bool QuitRequested();

/// The console's input, a line at a time. Standard input is read straight from its
/// descriptor, so that a quit signal wakes a read that waits for the player's next line.
class ConsoleInput {
public:
    explicit ConsoleInput(std::istream& in);
    /// The next line without its line break; none at the end of input or when a quit signal came.
    std::optional<std::string> Next();

private:
    std::istream& in_;
    bool fromDescriptor_ = false;
    bool ended_ = false;
    std::string buffered_;
};

} // namespace app
