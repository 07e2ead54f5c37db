/*
 * Takes a cage from scene load to release: Awake removes one whose save flag is already set, Start
 * unlocks it or leaves it waiting on the land circle, and Release turns it into workers for one
 * harvest building. The circle subscription is held only while the cage is locked, and subscribed_
 * records it so that unlocking and destruction can both call Unsubscribe. The widget is attached
 * only on the two paths that unlock the cage.
 */
#include "camp/buildings/CageWorkerController.h"

#include "camp/buildings/BuildingHarvestController.h"
#include "camp/buildings/BuildingsSlotController.h"
#include "core/data/DataLoader.h"
#include "core/ids/UniqueID.h"
#include "core/save/Database.h"
#include "core/util/ConversionUtils.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/widgets/ContextUIAttacher.h"
#include "world/land/CircleLandController.h"

namespace game {

// Rounding is applied to the total, not to the price of one worker: 3 workers at 9 come to 27,
// priced at 25, while 4 at 7 come to 28, priced at 30.
int32_t CageBaseWorkerController::GetHCPrice() const {
    return ConversionUtils::MRound(WorkerCount * HCPricePerWorker, 5);
}

// Reads the UniqueID reference, so Awake has to resolve that before it first asks for the key.
std::string CageWorkerController::CageKey() const {
    return kCagePrefix + std::to_string(UniqueID ? UniqueID->ID() : 0u);
}

void CageWorkerController::Awake() {
    UniqueID = GetComponent<game::UniqueID>();
    if (Database::Instance().GetData(CageKey(), false)) {
        engine::Destroy(gameObject());
        return;
    }
    ContextUIAttacher = GetComponent<game::ContextUIAttacher>();
}

void CageWorkerController::Start() {
    // The land circle of the scene has its diameter once every object is created.
    if (IsToggledByCircle) {
        CircleLandController* circle = CircleLandController::Instance();
        // With no circle in the scene the cage stays locked, and there is nothing to subscribe to.
        IsUnlocked = circle != nullptr && circle->IsInsideHealed(transform()->position(), 0.0f);
        if (!IsUnlocked) {
            if (circle != nullptr) {
                circle->onCircleChange.Add(this, &CageWorkerController::OnCircleChange);
                subscribed_ = true;
            }
            return;
        }
    } else {
        IsUnlocked = true;
    }
    AttachWidget();
}

void CageWorkerController::OnDestroy() { Unsubscribe(); }

void CageWorkerController::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (CircleLandController* circle = CircleLandController::Instance())
        circle->onCircleChange.Remove(this, &CageWorkerController::OnCircleChange);
}

void CageWorkerController::AttachWidget() {
    if (ContextUIAttacher) ContextUIAttacher->AttachContextUI();
}

void CageWorkerController::OnCircleChange(float) {
    CircleLandController* circle = CircleLandController::Instance();
    IsUnlocked = circle != nullptr && circle->IsInsideHealed(transform()->position(), 0.0f);
    if (!IsUnlocked) return;
    // Unsubscribing on the first unlock keeps later circle changes from attaching the widget a
    // second time.
    Unsubscribe();
    AttachWidget();
}

BuildingHarvestController* CageWorkerController::GetBuilding() const {
    for (const auto& building : BuildingHarvestController::ActiveBuildings()) {
        if (building && building->Id == AutoAssignBuildingId) return building.Get();
    }
    return nullptr;
}

bool CageWorkerController::CanRelease() const {
    // A cage with no workers is refused here, so it is never marked as freed for nothing.
    if (!IsAlive() || !IsUnlocked || WorkerCount <= 0) return false;
    BuildingHarvestController* building = GetBuilding();
    return building != nullptr &&
           BuildingsSlotController::Instance().HasFreeWorkerSlots(building->Id, building->SavedId());
}

bool CageWorkerController::Release() {
    // Releasing with no seat would open the cage for good and make nobody: keep it.
    if (!CanRelease()) return false;
    // Not checked for null: CanRelease has just found the building.
    BuildingHarvestController* building = GetBuilding();
    BuildingsSlotController& slots = BuildingsSlotController::Instance();
    const engine::Vector3 at = transform()->position();
    for (int32_t i = 0; i < WorkerCount; ++i) {
        const WorkerData* kind = DataLoader::Instance().GetRandomWorkerData();
        if (kind == nullptr) break;
        const WorkerInstance worker = BuildingsSlotController::CreateWorkerInstance(kind->id);
        // Seats are asked for again for each worker, as every assignment may use one up. With 3
        // workers and 2 free seats, two are seated and the third goes to the pool.
        if (slots.HasFreeWorkerSlots(building->Id, building->SavedId())) {
            slots.AssignWorkerInstance(building->Id, building->SavedId(), worker, true, at);
            // The assignment is confirmed rather than assumed; a worker that did not get the seat
            // falls through to the pool instead of being lost.
            if (slots.IsWorkerAssigned(building->Id, building->SavedId(), worker)) continue;
        }
        slots.AddWorkerToPool(worker); // owned, waiting for a seat
    }
    // This flag is what Awake looks for at the next load, so without it the cage would return and
    // could be freed again.
    Database::Instance().SetData(CageKey(), true, true);
    engine::Destroy(gameObject());
    return true;
}

STONECLAW_COMPONENT(CageBaseWorkerController, FIELD(IsRV), FIELD(WorkerCount), FIELD(HCPricePerWorker));
STONECLAW_COMPONENT_BASE(CageWorkerController, CageBaseWorkerController, FIELD(AutoAssignBuildingId),
                         FIELD(IsToggledByCircle));

} // namespace game
