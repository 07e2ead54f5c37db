/*
 * Turns a stranded worker into a hired or pooled one when the healed circle reaches it. The base
 * class handles the saved flag and the subscription, and its callback lands in the OnCircleChange
 * here, which replaces the base reaction. The camera highlights this component, so the highlight
 * calls are passed on to the worker controller beside it.
 */
#include "world/inclusion/WorkerCircleInclusionHighlightController.h"

#include "camp/buildings/BuildingHarvestController.h"
#include "camp/buildings/BuildingsSlotController.h"
#include "core/save/Database.h"
#include "engine/scene/ComponentRegistry.h"
#include "world/camera/CameraHighlightController.h"
#include "world/characters/NPCController.h"
#include "world/land/CircleLandController.h"
#include "world/workers/NPCWorkerController.h"

namespace game {

STONECLAW_COMPONENT_BASE(WorkerCircleInclusionHighlightController, CircleInclusionHighlightController,
                         FIELD(WorkerId), FIELD(AssignToBuilding));

void WorkerCircleInclusionHighlightController::Awake() {
    CircleInclusionHighlightController::Awake();
    NPCWorkerController = GetComponent<game::NPCWorkerController>();
}

void WorkerCircleInclusionHighlightController::Start() {
    CircleInclusionHighlightController::Start();
    // The base Start has to run first, since it loads wasInclude; a worker already included is not
    // put back into the scared pose.
    if (!wasInclude) SetScared(true);
}

void WorkerCircleInclusionHighlightController::SetScared(bool scared) {
    if (!NPCWorkerController) return;
    if (game::NPCController* npc = NPCWorkerController->NPCController(); npc != nullptr && npc->Animator)
        npc->Animator->SetBool("Scared", scared);
}

void WorkerCircleInclusionHighlightController::HighLightStart() {
    if (NPCWorkerController) NPCWorkerController->HighLightStart();
}

void WorkerCircleInclusionHighlightController::Highlight() {
    if (NPCWorkerController) NPCWorkerController->Highlight();
}

void WorkerCircleInclusionHighlightController::HighlightCompleted() {
    if (NPCWorkerController) NPCWorkerController->HighlightCompleted();
}

void WorkerCircleInclusionHighlightController::OnCircleChange(float) {
    CircleLandController* circle = CircleLandController::Instance();
    // The base version is not called, so its inside test, highlight, save and unsubscribe are all
    // repeated in this method.
    if (circle == nullptr || !circle->IsInsideHealed(transform()->position(), 0.0f)) return;
    SetScared(false);
    const WorkerInstance worker = BuildingsSlotController::CreateWorkerInstance(WorkerId);
    // Without its building or a seat there the worker is pooled: it would otherwise sit in no
    // slot and no pool and be lost at the next load.
    bool hired = false;
    if (AssignToBuilding && NPCWorkerController)
        hired = AssignToBuilding->ForceAssignOutsideWorker(worker, *NPCWorkerController);
    else
        BuildingsSlotController::Instance().AddWorkerToPool(worker);
    // A worker that took no building seat now exists as a pool entry or not at a post, so its
    // figure is taken out of the scene.
    if (!hired && NPCWorkerController) NPCWorkerController->gameObject()->SetActive(false);
    if (CameraHighlightController* highlight = CameraHighlightController::Instance()) highlight->Highlight(this, 1.0f);
    // Saved only after the worker has been handed over; on the next load this flag makes Start
    // remove the component, so no second worker is created.
    Database::Instance().SetData(IncludedKey(), true, true);
    Unsubscribe();
}

} // namespace game
