#include "ui/hud/PopulationHUD.h"

#include "camp/buildings/BuildingHarvestController.h"
#include "camp/buildings/BuildingsSlotController.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Format.h"

namespace game {

std::pair<int32_t, int32_t> PopulationHUD::GetPopulation() {
    BuildingsSlotController& slots = BuildingsSlotController::Instance();
    int32_t assigned = 0;
    int32_t total = 0;
    // A copy: counting can create a slot table, never a building, but stay safe against changes.
    const auto buildings = BuildingHarvestController::ActiveBuildings();
    for (const auto& building : buildings) {
        if (!building) continue;
        const uint32_t id = building->SavedId();
        assigned += static_cast<int32_t>(slots.GetAssignedWorkers(building->Id, id).size());
        total += slots.GetTotalSlotCount(building->Id, id);
    }
    return {assigned, total};
}

void PopulationHUD::AwakeSingleton() {
    if (Container) Container->SetActive(false);
    BuildingsSlotController& slots = BuildingsSlotController::Instance();
    slots.onPopulationPoolChange.Add(this, &PopulationHUD::RefreshHUD);
    slots.onWorkerAssignementChange.Add(this, &PopulationHUD::OnWorkerAssignementChange);
}

void PopulationHUD::Start() { RefreshHUD(); }

void PopulationHUD::OnDestroy() { Unsubscribe(); }

void PopulationHUD::OnSceneUnloaded(engine::Scene scene) {
    Unsubscribe();
    MonoBehaviourSingleton<PopulationHUD>::OnSceneUnloaded(scene);
}

void PopulationHUD::Unsubscribe() {
    if (!BuildingsSlotController::HasInstance()) return;
    BuildingsSlotController& slots = BuildingsSlotController::Instance();
    slots.onPopulationPoolChange.Remove(this, &PopulationHUD::RefreshHUD);
    slots.onWorkerAssignementChange.Remove(this, &PopulationHUD::OnWorkerAssignementChange);
}

void PopulationHUD::OnWorkerAssignementChange(const std::string&, uint32_t, const WorkerInstance&, bool,
                                              std::optional<engine::Vector3>) {
    RefreshHUD();
}

void PopulationHUD::RefreshHUD() {
    const auto [count, cap] = GetPopulation();
    if (count == PopulationCount && cap == PopulationCap) return;
    if (Container) Container->SetActive(count > 0 || cap > 0);
    PopulationCount = count;
    PopulationCap = cap;
    if (PopulationText) PopulationText->SetText(engine::Format("{0}/{1}", count, cap));
}

STONECLAW_COMPONENT(PopulationHUD, FIELD(Container), FIELD(PopulationText));

} // namespace game
