/*
 * Takes a game chest from its button press to its removal. Open clears Interactable, so a second
 * press does nothing, and starts TryOpen, which waits out world animations and open panels before
 * it counts the chest and calls OpenPanel. The trigger handlers meanwhile keep playerActivated_ in
 * step with the player standing in the zone.
 */
#include "economy/chests/ChestMinigameController.h"

#include "camp/CampWorld.h"
#include "camp/tasks/TaskController.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "world/player/PlayerController.h"

namespace game {

void ChestMinigameController::Open() {
    if (!IsAlive() || !Interactable) return;
    Interactable = false;
    StartCoroutine(TryOpen(engine::Ref<ChestMinigameController>(this)));
}

engine::Routine ChestMinigameController::TryOpen(engine::Ref<ChestMinigameController> self) {
    while (camp::IsWorldAnimating() || camp::IsAnyPanelOpen()) co_await engine::Wait::NextFrame();
    // The wait can span many frames, so the chest may be gone by now; it is then neither counted
    // nor shown.
    if (!self) co_return;
    TaskController::Instance().Track(TaskType::OpenChest, 1, std::nullopt);
    self->OpenPanel();
    // Stops OnTriggerStay from activating the chest again while it is being destroyed.
    self->rewarded_ = true;
    engine::Destroy(self->gameObject());
}

float ChestMinigameController::Reward(bool /*highlight*/) {
    engine::Destroy(gameObject());
    return 0.0f;
}

void ChestMinigameController::OnTriggerStay(engine::Collider& other) {
    if (!rewarded_ && players_.Of(other) != nullptr) playerActivated_ = true;
}

void ChestMinigameController::OnTriggerExit(engine::Collider& other) {
    if (other.GetComponent<PlayerController>() != nullptr) playerActivated_ = false;
}

STONECLAW_COMPONENT_BASE(ChestMinigameController, ChestController, FIELD(IsRV), FIELD(Interactable));
STONECLAW_COMPONENT_BASE(ChestChoiceController, ChestMinigameController);
STONECLAW_COMPONENT_BASE(ChestLuckyTrailController, ChestMinigameController);
STONECLAW_COMPONENT_BASE(ChestMultiplierController, ChestMinigameController);
STONECLAW_COMPONENT_BASE(ChestWheelController, ChestMinigameController);

} // namespace game
