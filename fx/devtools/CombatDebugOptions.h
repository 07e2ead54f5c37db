#pragma once
// The fight's entries on the developer console's options page
// ("Developer"): "hatch" hatches the egg nearest the player (until eggs
// have their own widget), "elite" puts elites of a dinosaur beside the player
// the way a tribe hunt will ("elite DINO MULT [COUNT]"), and "dot" gives the
// player's attacks a poison ("dot TOTAL SECONDS") the way the poison perk will.
#include <string>

namespace platform {
class DebugConsole;
}

namespace game::CombatDebugOptions {

static constexpr const char* kHatch = "hatch";
static constexpr const char* kElite = "elite";
static constexpr const char* kDot = "dot";

void AddEntries(platform::DebugConsole& console);
/// Hatches the egg nearest the player; false when there is none.
bool HatchNearestEgg();
/// Spawns `count` elites of `dinoId` (power x multiplier) in a group beside the player.
bool SpawnElites(const std::string& dinoId, float multiplier, int count, std::string& error);

} // namespace game::CombatDebugOptions
