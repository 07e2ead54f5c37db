/*
 * Runs the one-time mounting sequence. The entry tests come first, then sound, mount swap, camera
 * highlight, dialogue and task progress, and the removal last.
 */
#include "world/player/PlayerForceMountTrigger.h"

#include "camp/tasks/TaskController.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "fx/audio/AudioController.h"
#include "ui/panels/DialogPanelController.h"
#include "world/camera/CameraHighlightController.h"
#include "world/land/CircleLandController.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerSpawnerController.h"

namespace game {

void PlayerForceMountTrigger::Awake() {
    CircleInclusionHighlightController::Awake();
    PlayerSpawnerController* spawner = PlayerSpawnerController::Instance();
    if (spawner != nullptr && spawner->IsForcedMount()) RemoveTrigger();
}

// The qualified call goes past this class's empty DestroyComponent override; an unqualified one
// would remove nothing.
void PlayerForceMountTrigger::RemoveTrigger() { CircleInclusionHighlightController::DestroyComponent(); }

void PlayerForceMountTrigger::OnTriggerEnter(engine::Collider& other) {
    CircleLandController* circle = CircleLandController::Instance();
    // The zone's own position must lie in the healed circle, not the player's. Without a land
    // circle the zone works at once.
    if (circle != nullptr && !circle->IsInsideHealed(transform()->position(), 0.0f)) return;
    if (other.GetComponent<PlayerController>() == nullptr) return;
    AudioController::TryPlay2D("trumpet", true);
    engine::GameObject* player = nullptr;
    if (PlayerSpawnerController* spawner = PlayerSpawnerController::Instance()) player = spawner->ForceSetMountInLevel();
    // The highlight gets the object the spawner returned, or null when there is no spawner.
    if (CameraHighlightController* highlight = CameraHighlightController::Instance()) highlight->Highlight(player, 1.0f);
    if (DialogPanelController* dialog = DialogPanelController::Instance()) dialog->PlayDialog(MountDialog);
    TaskController::Instance().Track(TaskType::Mount, 1, std::nullopt);
    RemoveTrigger();
}

STONECLAW_COMPONENT_BASE(PlayerForceMountTrigger, CircleInclusionHighlightController, FIELD(MountDialog));

} // namespace game
