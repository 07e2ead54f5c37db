/*
 * Gives a levelled building its workers and a stack box whose offline multiplier is the number of
 * workers spawned. BuildingsSlotController keeps the assignments and this class keeps the bodies:
 * add and remove events are matched against this building, then a worker is spawned or destroyed,
 * the box refreshed and the change announced. Assignments that already exist are spawned during
 * loading instead. A level gain may also grant start units, counted under a saved key. Awake
 * enters the building in a process-wide list and OnDestroy takes it out.
 */
#include "camp/buildings/BuildingHarvestController.h"

#include <algorithm>

#include "camp/buildings/BuildingsSlotController.h"
#include "core/ProcessLocal.h"
#include "core/config/ConfigAssets.h"
#include "core/save/Database.h"
#include "engine/util/Debug.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefabs.h"
#include "ui/panels/DialogPanelController.h"
#include "world/camera/CameraHighlightController.h"
#include "world/stack/StackBox.h"
#include "world/workers/NPCWorkerController.h"

namespace game {

// Hands out the live list itself, so changes by a caller affect everyone. Entries are references
// that can read as gone and need a test before use.
std::vector<engine::Ref<BuildingHarvestController>>& BuildingHarvestController::ActiveBuildings() {
    static ProcessLocal<std::vector<engine::Ref<BuildingHarvestController>>> buildings{
        "BuildingHarvestController::ActiveBuildings"};
    return *buildings;
}

void BuildingHarvestController::Awake() {
    BuildingController::Awake();
    // Needs the base Awake before it: that call loads the row and spawns the assigned workers,
    // which the box's multiplier counts.
    UpdateStackBoxData();
    auto& active = ActiveBuildings();
    // Buildings of an unloaded scene read as gone: drop them on the way.
    std::erase_if(active, [](const auto& building) { return !building; });
    active.emplace_back(this);
    BuildingsSlotController& slots = BuildingsSlotController::Instance();
    slots.onWorkerAssignementAdd.Add(this, &BuildingHarvestController::OnWorkerAssigned);
    slots.onWorkerAssignementRemove.Add(this, &BuildingHarvestController::OnWorkerRemoved);
    subscribed_ = true;
}

void BuildingHarvestController::OnDestroy() {
    BuildingController::OnDestroy();
    std::erase_if(ActiveBuildings(), [this](const auto& building) { return !building || building.Get() == this; });
    if (subscribed_ && BuildingsSlotController::HasInstance()) {
        BuildingsSlotController& slots = BuildingsSlotController::Instance();
        slots.onWorkerAssignementAdd.Remove(this, &BuildingHarvestController::OnWorkerAssigned);
        slots.onWorkerAssignementRemove.Remove(this, &BuildingHarvestController::OnWorkerRemoved);
    }
}

bool BuildingHarvestController::IsThis(const std::string& buildingId, uint32_t uniqueId) const {
    // Each building hears the events of all of them. The kind alone is not enough, as several
    // buildings can share it, so the persistent id must match too.
    return buildingId == Id && uniqueId == SavedId();
}

int32_t BuildingHarvestController::SpawnedWorkerCount() const {
    return static_cast<int32_t>(std::count_if(ActiveWorkerControllers.begin(), ActiveWorkerControllers.end(),
                                              [](const auto& worker) { return static_cast<bool>(worker); }));
}

void BuildingHarvestController::LoadSavedData() {
    // Read before the base call, which fills the row. A repeated load then spawns nobody again.
    const bool loaded = CurrentBuildingUpgradeData != nullptr;
    BuildingController::LoadSavedData();
    if (!loaded) SpawnAssignedWorkers();
}

void BuildingHarvestController::SpawnAssignedWorkers() {
    if (!HasSavedId()) return;
    for (const WorkerInstance& worker : BuildingsSlotController::Instance().GetAssignedWorkers(Id, SavedId()))
        SpawnWorker(worker, false, std::nullopt);
}

void BuildingHarvestController::SpawnWorker(const WorkerInstance& workerInstance, bool animate,
                                            std::optional<engine::Vector3> overrideSpawnPosition) {
    // Dropping gone workers first lets the loop below use each entry without a test.
    std::erase_if(ActiveWorkerControllers, [](const auto& worker) { return !worker; });
    for (const auto& worker : ActiveWorkerControllers) {
        // One body per worker id. ForceAssignOutsideWorker relies on this: it lists its worker
        // before assigning, so the add event finds it here and makes no second body.
        if (worker->WorkerInstance() && worker->WorkerInstance()->uniqueId == workerInstance.uniqueId) return;
    }
    const std::string* templateId = PrefabConfig::FindPrefab(workerInstance.id);
    if (templateId == nullptr) return; // logged by the lookup
    engine::GameObject* go =
        engine::Prefabs::Instantiate(*templateId, transform()->position(), engine::Quaternion::identity());
    auto* worker = go != nullptr ? go->GetComponent<NPCWorkerController>() : nullptr;
    if (worker == nullptr) {
        engine::Debug::LogError("Worker template \"" + workerInstance.id + "\" has no NPCWorkerController");
        if (go != nullptr) engine::Destroy(go);
        return;
    }
    worker->Init(this, workerInstance, static_cast<int32_t>(ActiveWorkerControllers.size()) - 1);
    // The idle position is asked only after Init has tied the worker to this building. An override
    // position wins over it.
    go->transform()->SetPosition(overrideSpawnPosition ? *overrideSpawnPosition : worker->GetIdlePosition());
    ActiveWorkerControllers.emplace_back(worker);
    if (!animate) return;
    engine::Vector3 look = transform()->position() - go->transform()->position();
    // Height is removed so the worker turns without tilting. Directly above or below the building
    // no direction is left, and the rotation stays as it was.
    look.y = 0.0f;
    if (look.sqrMagnitude() > 0.0f) go->transform()->SetRotation(engine::Quaternion::LookRotation(look));
    // The id is copied into the action, which may run after this building is gone.
    const std::string dialog = SpawnStartUnitDialogId;
    worker->SetHighlightAction([dialog](HighlightableObject&) {
        if (dialog.empty()) return;
        if (DialogPanelController* panel = DialogPanelController::Instance()) panel->PlayDialog(dialog);
    });
    if (CameraHighlightController* highlight = CameraHighlightController::Instance()) highlight->Highlight(worker, 1.0f);
}

void BuildingHarvestController::OnWorkerAssigned(const std::string& buildingId, uint32_t uniqueId,
                                                 const WorkerInstance& workerInstance, bool animate,
                                                 std::optional<engine::Vector3> overrideSpawnPosition) {
    if (!IsThis(buildingId, uniqueId)) return;
    SpawnWorker(workerInstance, animate, overrideSpawnPosition);
    // Comes after the spawn so that the new worker is in the multiplier.
    UpdateStackBoxData();
    onWorkerAssignmentChange.Invoke();
}

void BuildingHarvestController::OnWorkerRemoved(const std::string& buildingId, uint32_t uniqueId,
                                                const WorkerInstance& workerInstance, bool,
                                                std::optional<engine::Vector3>) {
    if (!IsThis(buildingId, uniqueId)) return;
    // The predicate also does the destroying: a match loses its body and its entry, gone entries
    // are dropped on the way, and a worker without an instance stays.
    std::erase_if(ActiveWorkerControllers, [&](const auto& worker) {
        if (!worker) return true;
        if (!worker->WorkerInstance() || worker->WorkerInstance()->uniqueId != workerInstance.uniqueId) return false;
        engine::Destroy(worker->gameObject());
        return true;
    });
    UpdateStackBoxData();
    onWorkerAssignmentChange.Invoke();
}

bool BuildingHarvestController::ForceAssignOutsideWorker(const WorkerInstance& workerInstance,
                                                         NPCWorkerController& worker) {
    BuildingsSlotController& slots = BuildingsSlotController::Instance();
    // Success is read from the number of assigned workers. If it was 2 and is still 2 after the
    // call, no slot accepted the worker; it is unlisted and sent to the pool, while its body is
    // not destroyed here.
    const int32_t before = static_cast<int32_t>(slots.GetAssignedWorkers(Id, SavedId()).size());
    worker.Init(this, workerInstance, static_cast<int32_t>(ActiveWorkerControllers.size()) - 1);
    ActiveWorkerControllers.emplace_back(&worker);
    slots.AssignWorkerInstance(Id, SavedId(), workerInstance, false, std::nullopt);
    if (static_cast<int32_t>(slots.GetAssignedWorkers(Id, SavedId()).size()) == before) {
        // No slot took it: it would live in no slot and no pool and be lost at the next load.
        std::erase_if(ActiveWorkerControllers, [&](const auto& w) { return !w || w.Get() == &worker; });
        slots.AddWorkerToPool(workerInstance);
        return false;
    }
    UpdateStackBoxData();
    // The upgrade events are raised although the level is the same, so listeners must not take
    // them as proof of a level gain.
    onUpgrade.Invoke(*this);
    staticOnUpgrade->Invoke(*this);
    onWorkerAssignmentChange.Invoke();
    return true;
}

int32_t BuildingHarvestController::GetActualStackMaxSize() const {
    return CurrentBuildingUpgradeData != nullptr ? CurrentBuildingUpgradeData->stackMaxSize : 0;
}

void BuildingHarvestController::UpdateStackBoxData() {
    game::StackBox* box = StackBox.Get();
    const BuildingUpgradeData* row = CurrentBuildingUpgradeData;
    // Without a row the box is left untouched here, whereas UpdateStackBoxOffline switches it off.
    if (box == nullptr || row == nullptr) return;
    box->OfflineCollectProduceId = row->harvestId;
    // Three live workers give a multiplier of 3, none gives 0.
    box->OfflineEarningsMult = SpawnedWorkerCount();
    box->SetMaxSize(GetActualStackMaxSize());
    box->SetContextUI(level > 0);
    const bool active = row->stackMaxSize > 0;
    // A level gain that gives the box a size also turns its offline collection on, not only
    // the next refresh of the level unlock.
    box->enableOfflineCollect = active;
    if (box->gameObject()->activeSelf() != active) box->gameObject()->SetActive(active);
}

void BuildingHarvestController::UpdateLevelUnlock() {
    // The base handles the unlock; afterwards only the box's on/off state is renewed. Multiplier,
    // size and produce id wait for UpdateStackBoxData.
    BuildingController::UpdateLevelUnlock();
    UpdateStackBoxOffline();
}

void BuildingHarvestController::UpdateStackBoxOffline() {
    game::StackBox* box = StackBox.Get();
    if (box == nullptr) return;
    const bool on = CurrentBuildingUpgradeData != nullptr && CurrentBuildingUpgradeData->stackMaxSize > 0;
    box->enableOfflineCollect = on;
    if (box->gameObject()->activeSelf() != on) box->gameObject()->SetActive(on);
}

void BuildingHarvestController::CompleteUpgradeInternal() {
    const int32_t before = level;
    BuildingController::CompleteUpgradeInternal();
    // The base may return without a gain, and its events may end this building's life; neither
    // case grants units.
    if (!IsAlive() || level == before) return;
    GrantStartUnits();
}

void BuildingHarvestController::GrantStartUnits() {
    Database& db = Database::Instance();
    // The saved count of units granted so far keeps later level gains from handing out the same
    // ones again.
    int32_t granted = db.GetData(AddedSoFarKey(), int32_t{0});
    const BuildingUpgradeData* row = CurrentBuildingUpgradeData;
    int32_t added = 0;
    if (row != nullptr && granted < row->unitCount && SpawnedWorkerCount() < StartUnitCount &&
        !row->unitPrefab.empty()) {
        // With a unitCount of 2, a StartUnitCount of 3, one worker spawned and one granted, this
        // is min(1, 2) = 1. A result of 0 or less skips the loop.
        const int32_t toAdd = std::min(row->unitCount - SpawnedWorkerCount(), StartUnitCount - granted);
        BuildingsSlotController& slots = BuildingsSlotController::Instance();
        for (int32_t i = 0; i < toAdd; ++i) {
            const WorkerInstance worker = BuildingsSlotController::CreateWorkerInstance(row->unitPrefab);
            const size_t assigned = slots.GetAssignedWorkers(Id, SavedId()).size();
            slots.AssignWorkerInstance(Id, SavedId(), worker, true, std::nullopt);
            // A worker no slot took is kept in the pool rather than lost.
            if (slots.GetAssignedWorkers(Id, SavedId()).size() == assigned) slots.AddWorkerToPool(worker);
            // A unit that went to the pool counts as granted too.
            ++added;
            // Assigning can spawn a worker through the add event, so the limits are tested again
            // after each unit.
            if (SpawnedWorkerCount() >= StartUnitCount || granted + added >= StartUnitCount) break;
        }
    }
    granted += added;
    db.SetData(AddedSoFarKey(), granted, true);
    UpdateStackBoxData();
    // The base raised this event before the units were granted; raising it again lets this
    // building's listeners see them.
    onUpgrade.Invoke(*this);
}

STONECLAW_COMPONENT_BASE(BuildingHarvestController, BuildingController, FIELD(StackBox), FIELD(StartUnitCount),
                         FIELD(SpawnStartUnitDialogId));
STONECLAW_COMPONENT_BASE(CampBuildingHarvestController, BuildingHarvestController);

} // namespace game
