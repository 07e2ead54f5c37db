#pragma once
// The camp economy's share of the process-wide state: the task list, the
// battle pass, the harvestable registries, the boosts and the class-wide
// events of orders, buildings and harvesters.

namespace game {

/// Forgets the camp economy's process-wide state, as if the process had ended.
void ResetCampProcessState();

} // namespace game
