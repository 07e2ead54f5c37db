/*
 * Tracks the player by trigger events alone: a collider counts when its object carries a
 * PlayerController, and other colliders change nothing.
 */
#include "economy/chests/RVMeatController.h"

#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/tutorial/TutorialObjectIndicatorController.h"
#include "world/player/PlayerController.h"

namespace game {

void RVMeatController::OnTriggerEnter(engine::Collider& other) {
    if (other.GetComponent<PlayerController>() == nullptr) return;
    playerInside_ = true;
    // Entering is enough to drop the pointer; OnTriggerExit does not bring it back.
    TutorialObjectIndicatorController::Unpoint(gameObject());
}

void RVMeatController::OnTriggerExit(engine::Collider& other) {
    if (other.GetComponent<PlayerController>() != nullptr) playerInside_ = false;
}

STONECLAW_COMPONENT(RVMeatController);

} // namespace game
