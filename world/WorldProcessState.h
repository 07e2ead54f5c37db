#pragma once
// The world's share of the process-wide state: its plain managers (inventory,
// level, stats, mount), its static registries and events.

namespace game {

/// Forgets the world's process-wide state, as if the process had ended.
void ResetWorldProcessState();

} // namespace game
