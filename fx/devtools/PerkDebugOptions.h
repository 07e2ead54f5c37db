#pragma once
// The perks' entry on the developer console's options page: "gems N" gives N
// gems to buy perks with.
#include <string>

namespace platform {
class DebugConsole;
}

namespace game::PerkDebugOptions {

static constexpr const char* kGems = "gems";

void AddEntries(platform::DebugConsole& console);

} // namespace game::PerkDebugOptions
