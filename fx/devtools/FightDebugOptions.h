#pragma once
// The fight's console entry present in every scene with the console options:
// "kill N" makes the N living enemies nearest the player fall to the player's
// hit (a boss fight's wave, a raid's villagers, a herd).
#include <string>

namespace game::FightDebugOptions {

static constexpr const char* kKill = "kill";

void AddEntries();
void RemoveEntries();
/// Kills up to `count` living enemies, nearest the player first; the number killed.
int KillNearest(int count);

} // namespace game::FightDebugOptions
