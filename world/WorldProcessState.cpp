/*
 * Empties the world's managers, static events and health registry in one call, so nothing held
 * there carries over into the next run.
 */
#include "world/WorldProcessState.h"

#include "modes/perks/PerkController.h"
#include "modes/squad/PlayerSquadController.h"
#include "world/characters/HPController.h"
#include "world/inventory/InventoryController.h"
#include "world/player/PlayerLevelXPController.h"
#include "world/player/PlayerMountSwapper.h"
#include "world/player/PlayerSpawnerController.h"
#include "world/stats/PlayerStatSingleton.h"

namespace game {

void ResetWorldProcessState() {
    InventoryController::ResetForTests();
    PlayerLevelXPController::ResetForTests();
    PlayerStatSingleton::ResetForTests();
    PlayerMountSwapper::ResetForTests();
    // The swap event is static and is cleared apart from its manager; listeners left in it would
    // still be called after the reset.
    PlayerMountSwapper::onMountSwap().Clear();
    PlayerSpawnerController::onPlayerSpawn().Clear();
    HPController::HPControllers().clear();
    // Made by the player spawner.
    PlayerSquadController::ResetForTests();
    PerkController::ResetForTests();
}

} // namespace game
