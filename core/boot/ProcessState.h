#pragma once
// Everything the game keeps for the life of the process: the save store and
// the other plain managers, the registries, the asset objects, the consent
// answer. A new run of the game (a restart in a test, or after a simulated
// kill) starts from none of it.

namespace game {

/// Forgets every process-wide state of the game, as if the process had ended. The
/// device (save file, stored preferences) is left as it is.
void ResetGameProcessState();

} // namespace game
