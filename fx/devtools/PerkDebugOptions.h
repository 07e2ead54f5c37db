#pragma once
// The perks' entries on the developer console's options page, present while
// the camp is loaded: "gems N" gives N gems to buy perks with, and
// "RemoveAllPerks" forgets every bought perk (and takes the perks' effects off
// the player, who gets the remaining ones again at its next spawn).
#include <string>

namespace game::PerkDebugOptions {

static constexpr const char* kGems = "gems";
static constexpr const char* kRemoveAllPerks = "RemoveAllPerks";

void AddEntries();
void RemoveEntries();
/// Clears every perk's bought flag and strips the perk effects from the player.
void RemoveAllPerks();

} // namespace game::PerkDebugOptions
