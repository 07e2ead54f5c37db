#pragma once
// The fight's entry on the developer console's options page ("Developer"):
// "kill N" makes the N living enemies nearest the player fall to the player's
// hit (a boss fight's wave, a raid's villagers, a herd).
#include <string>

namespace platform {
class DebugConsole;
}

namespace game::FightDebugOptions {

static constexpr const char* kKill = "kill";

void AddEntries(platform::DebugConsole& console);
/// Kills up to `count` living enemies, nearest the player first; the number killed.
int KillNearest(int count);

} // namespace game::FightDebugOptions
