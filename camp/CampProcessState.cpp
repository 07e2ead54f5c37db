/*
 * Puts static and singleton camp state back to a starting point in one call. Controllers that have
 * a reset of their own run it, while the other registries, events and boost times are cleared here
 * directly.
 */
#include "camp/CampProcessState.h"

#include "camp/buildings/BuildingController.h"
#include "camp/buildings/BuildingHarvestController.h"
#include "camp/buildings/BuildingsSlotController.h"
#include "camp/harvest/HarvestableController.h"
#include "camp/harvest/HarvesterController.h"
#include "camp/orders/OrderController.h"
#include "camp/tasks/TaskController.h"
#include "economy/chests/ChestBootSpawnController.h"
#include "economy/offers/BattlePassController.h"

namespace game {

void ResetCampProcessState() {
    TaskController::ResetForTests();
    BattlePassController::ResetForTests();
    HarvestableController::ClearRegistries();
    // Clearing a class-wide event drops its listeners, so a surviving object must subscribe again
    // to be told.
    OrderController::onGlobalOrderUpdate.Clear();
    BuildingController::staticOnUpgrade.Clear();
    BuildingsSlotController::ResetForTests();
    BuildingHarvestController::ActiveBuildings().clear();
    HarvesterController::onPositiveHit.Clear();
    ChestBootSpawnController::AttackBoostTime = 0.0f;
    ChestBootSpawnController::HarvestBoostTime = 0.0f;
}

} // namespace game
