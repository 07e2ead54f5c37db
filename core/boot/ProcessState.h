#pragma once
// The start of a run of the game's process state: what the program does as it
// starts, and what a test's restart (or a simulated kill) does to begin anew.

namespace game {

/// Puts every process-wide state of the game back as the process began
/// (ProcessLocals::ResetAll: the managers, registries, class-wide events, caches,
/// asset objects, the consent answer) and names the game's layers. The device
/// (save file, stored preferences) is left as it is.
void ResetGameProcessState();

} // namespace game
