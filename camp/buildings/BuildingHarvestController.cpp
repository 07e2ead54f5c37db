#include "camp/buildings/BuildingHarvestController.h"

#include <algorithm>

#include "core/ProcessLocal.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

std::vector<engine::Ref<BuildingHarvestController>>& BuildingHarvestController::ActiveBuildings() {
    static ProcessLocal<std::vector<engine::Ref<BuildingHarvestController>>> buildings{
        "BuildingHarvestController::ActiveBuildings"};
    return *buildings;
}

void BuildingHarvestController::Awake() {
    BuildingController::Awake();
    auto& active = ActiveBuildings();
    // Buildings of an unloaded scene read as gone: drop them on the way.
    std::erase_if(active, [](const auto& building) { return !building; });
    active.emplace_back(this);
}

void BuildingHarvestController::OnDestroy() {
    BuildingController::OnDestroy();
    std::erase_if(ActiveBuildings(), [this](const auto& building) { return !building || building.Get() == this; });
}

STONECLAW_COMPONENT_BASE(BuildingHarvestController, BuildingController, FIELD(StartUnitCount),
                         FIELD(SpawnStartUnitDialogId));
STONECLAW_COMPONENT_BASE(CampBuildingHarvestController, BuildingHarvestController);

} // namespace game
