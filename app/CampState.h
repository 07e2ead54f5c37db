#pragma once
// The camp economy in one line, for the run's progress lines: the player's
// level and experience, the inventory, and each building's level and state.
#include <string>

namespace app {

std::string CampEconomyStatus();

} // namespace app
