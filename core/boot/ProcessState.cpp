/*
 * Resets the process-wide state first, then names the game's layers.
 */
#include "core/boot/ProcessState.h"

#include "core/ProcessLocal.h"
#include "core/boot/GameLayers.h"

namespace game {

void ResetGameProcessState() {
    ProcessLocals::ResetAll();
    NameGameLayers();
}

} // namespace game
