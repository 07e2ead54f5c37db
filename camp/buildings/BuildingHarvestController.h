#pragma once
// A building that employs workers: the workers assigned to its slots are
// spawned as worker characters that harvest for it and drop their produce into
// its stack box, from which the player collects. Its level's row sets the box
// size, the produce collected while the game is closed and how many free
// starting workers it may receive. Every harvest building alive is listed in
// ActiveBuildings, in creation order.
#include <optional>
#include <vector>

#include "camp/buildings/BuildingController.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/util/Event.h"

namespace game {

class NPCWorkerController;
class StackBox;
struct WorkerInstance;

class BuildingHarvestController : public engine::ComponentT<BuildingHarvestController, BuildingController> {
public:
    static constexpr const char* kAddedSoFarPrefix = "added_so_far_building_";

    // ---- authored ----
    /// Where workers drop produce (may be absent).
    engine::Ref<game::StackBox> StackBox;
    /// Free starting workers this building grants in total.
    int32_t StartUnitCount = 0;
    /// Dialogue played when the camera has shown a newly spawned worker.
    std::string SpawnStartUnitDialogId;

    // ---- run-time state ----
    /// Its workers changed.
    engine::Event<> onWorkerAssignmentChange;
    /// Workers spawned for this building.
    std::vector<engine::Ref<NPCWorkerController>> ActiveWorkerControllers;

    /// Every harvest building alive, in creation order.
    static std::vector<engine::Ref<BuildingHarvestController>>& ActiveBuildings();

    void LoadSavedData() override;
    void UpdateLevelUnlock() override;
    void CompleteUpgradeInternal() override;

    /// Spawns a character for every worker assigned to this building.
    void SpawnAssignedWorkers();
    /// Spawns the worker's character unless it is spawned already; animated, the camera shows it.
    void SpawnWorker(const WorkerInstance& workerInstance, bool animate,
                     std::optional<engine::Vector3> overrideSpawnPosition);
    virtual void OnWorkerAssigned(const std::string& buildingId, uint32_t uniqueId,
                                  const WorkerInstance& workerInstance, bool animate,
                                  std::optional<engine::Vector3> overrideSpawnPosition);
    virtual void OnWorkerRemoved(const std::string& buildingId, uint32_t uniqueId,
                                 const WorkerInstance& workerInstance, bool animate,
                                 std::optional<engine::Vector3> overrideSpawnPosition);
    /// Adopts a worker character already in the scene and assigns its record here. False
    /// (nothing adopted) when no slot takes it: the record is then pooled.
    virtual bool ForceAssignOutsideWorker(const WorkerInstance& workerInstance, NPCWorkerController& worker);
    /// The row's stack size (0 without a row).
    virtual int32_t GetActualStackMaxSize() const;
    /// Box capacity, offline produce and multiplier, widget and visibility from the row.
    void UpdateStackBoxData();
    /// The box's offline switch and visibility from the row's stack size.
    void UpdateStackBoxOffline();
    /// Spawned workers still alive.
    int32_t SpawnedWorkerCount() const;
    std::string AddedSoFarKey() const { return kAddedSoFarPrefix + std::to_string(SavedId()); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void GrantStartUnits();
    bool IsThis(const std::string& buildingId, uint32_t uniqueId) const;
    bool subscribed_ = false;
};

/// The camp's own harvest buildings: the same kind with nothing added.
class CampBuildingHarvestController
    : public engine::ComponentT<CampBuildingHarvestController, BuildingHarvestController> {};

} // namespace game
