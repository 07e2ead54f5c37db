#pragma once
// The camp economy in one line, for the run's progress lines: the player's
// level and experience, the inventory, and each building's level and state.
#include <string>

#include "engine/scene/Json.h"

namespace game {
class BuildingController;
}

namespace app {

std::string CampEconomyStatus();
/// What `show buildings` adds for a building that employs workers (kind, workers, box);
/// nothing for the other kinds.
void AddWorkerBuildingJson(engine::Json& building, game::BuildingController& controller);

} // namespace app
