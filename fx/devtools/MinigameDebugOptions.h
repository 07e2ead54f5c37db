#pragma once
// The chest mini-games' entries on the developer console's options page
// ("Developer"): "choice_count N" sets how many choice
// chests were shown (6 makes the next one golden, 0 the very first), and
// "minigame choice|trail|multiplier|wheel" opens a game's panel directly,
// without a chest.
#include <string>

namespace platform {
class DebugConsole;
}

namespace game::MinigameDebugOptions {

static constexpr const char* kChoiceCount = "choice_count";
static constexpr const char* kMinigame = "minigame";

void AddEntries(platform::DebugConsole& console);
/// Opens the panel of `game` ("choice", "trail", "multiplier", "wheel"); false with `error` set otherwise.
bool OpenGame(const std::string& game, std::string& error);
/// The name of the mini-game panel open now, or "none".
std::string OpenGameName();

} // namespace game::MinigameDebugOptions
