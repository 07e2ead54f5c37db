#pragma once
// A building that employs workers: the workers assigned to its slots harvest
// for it. Every harvest building alive is listed in ActiveBuildings, in
// creation order, for the population count of the camp.
#include <vector>

#include "camp/buildings/BuildingController.h"
#include "engine/object/Ref.h"
#include "engine/util/Event.h"

namespace game {

class BuildingHarvestController : public engine::ComponentT<BuildingHarvestController, BuildingController> {
public:
    /// Free starting workers this building grants in total.
    int32_t StartUnitCount = 0;
    /// Dialogue played when the camera has shown a newly spawned worker.
    std::string SpawnStartUnitDialogId;
    /// Its workers changed.
    engine::Event<> onWorkerAssignmentChange;

    /// Every harvest building alive, in creation order.
    static std::vector<engine::Ref<BuildingHarvestController>>& ActiveBuildings();

protected:
    void Awake() override;
    void OnDestroy() override;
};

/// The camp's own harvest buildings: the same kind with nothing added.
class CampBuildingHarvestController
    : public engine::ComponentT<CampBuildingHarvestController, BuildingHarvestController> {};

} // namespace game
