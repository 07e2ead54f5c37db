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
/// The kind of building, and what its kind adds: generic progress, obstacles, tribe, exchange.
/// A building block whose obstacles still stand (the player sees only them).
bool HiddenBehindObstacles(const game::BuildingController& b);
void AddBuildingKind(const game::BuildingController& b, engine::Json& out);

} // namespace app
