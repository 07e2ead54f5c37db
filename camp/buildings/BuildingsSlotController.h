#pragma once
// The camp's worker population: every worker is either in the pool (owned,
// not working) or sits in a slot of one building. Each building instance has
// its own slot table, copied from the slot sheet the first time it is asked
// for and saved (as the live list) from then on.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "camp/buildings/BuildingSlotRecords.h"
#include "core/Singleton.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/util/Event.h"

namespace game {

class NPCWorkerController;

class BuildingsSlotController : public Singleton<BuildingsSlotController> {
public:
    static constexpr const char* kSlotDataKey = "all_slot_data_instance";
    static constexpr const char* kWorkerPoolKey = "worker_pool";
    static constexpr const char* kWorkerIndexKey = "worker_index";

    /// (building id, unique id, worker, animate, optional spawn position).
    using OnWorkerAssignement =
        engine::Event<const std::string&, uint32_t, const WorkerInstance&, bool, std::optional<engine::Vector3>>;
    /// A worker was put into a slot.
    OnWorkerAssignement onWorkerAssignementAdd;
    /// A worker was taken out of a slot.
    OnWorkerAssignement onWorkerAssignementRemove;
    /// Raised after either of the two.
    OnWorkerAssignement onWorkerAssignementChange;
    /// The pool was changed.
    engine::Event<> onPopulationPoolChange;

    /// The building's slot table, made from the slot sheet (and saved) on first request;
    /// null for a building kind without slot rows.
    BuildingSlotDataInstance* GetBuildingSlotData(const std::string& buildingId, uint32_t uniqueId);
    /// The saved level of the building ("b_level_" + unique id), default 0.
    static int32_t GetBuildingLevel(uint32_t uniqueId);
    /// The workers of the slots that hold one, in slot order.
    std::vector<WorkerInstance> GetAssignedWorkers(const std::string& buildingId, uint32_t uniqueId);
    /// True for an index the table lacks; false below the slot's unlock level; else whether
    /// it holds a worker, costs nothing or was bought.
    bool IsSlotPurchased(const std::string& buildingId, uint32_t uniqueId, int32_t slotIndex);
    /// The slot exists, the building has reached its unlock level and it costs nothing.
    bool CanPuchaseSlot(const std::string& buildingId, uint32_t uniqueId, int32_t slotIndex);
    /// Marks the slot bought (when it exists); the building's table (null without slot rows).
    BuildingSlotDataInstance* ForcePuchaseSlot(const std::string& buildingId, uint32_t uniqueId, int32_t slotIndex);
    /// ForcePuchaseSlot and a forced save, when CanPuchaseSlot.
    void PurchaseSlot(const std::string& buildingId, uint32_t uniqueId, int32_t slotIndex);
    /// The worker capacity at the building's level: purchased slots below the unitCount of
    /// its level's row (the last row when none).
    int32_t GetFreeWorkerSlotCount(const std::string& buildingId, uint32_t uniqueId);
    /// Fewer workers assigned than GetFreeWorkerSlotCount.
    bool HasFreeWorkerSlots(const std::string& buildingId, uint32_t uniqueId);
    /// Whether an assigned worker of the building has this number.
    bool IsWorkerAssigned(const std::string& buildingId, uint32_t uniqueId, const WorkerInstance& workerInstance);
    /// The number of purchased slots.
    int32_t GetTotalSlotCount(const std::string& buildingId, uint32_t uniqueId);
    /// Puts the worker into the first purchased empty slot (nothing when there is none),
    /// takes it from the pool and raises the add and change events.
    void AssignWorkerInstance(const std::string& buildingId, uint32_t uniqueId, const WorkerInstance& workerInstance,
                              bool animate, std::optional<engine::Vector3> overrideSpawnPosition);
    /// AssignWorkerInstance for each, not animated, no position.
    void AssignWorkerInstances(const std::string& buildingId, uint32_t uniqueId,
                               const std::vector<WorkerInstance>& workerInstances);
    /// Empties the slot holding the worker, pools it and raises the remove and change events.
    void RemoveWorkerInstance(const std::string& buildingId, uint32_t uniqueId, const WorkerInstance& workerInstance);

    /// The saved pool (stored when empty, so that later additions are kept).
    WorkerPool& GetWorkerPool();
    /// Appends the worker unless one with its number is pooled already.
    void AddWorkerToPool(const WorkerInstance& workerInstance);
    /// Removes every pooled worker with its number; raises the pool event in any case.
    void RemoveWorkerFromPool(const WorkerInstance& workerInstance);
    bool IsInPool(const WorkerInstance& workerInstance);
    /// Every table's assigned workers, in table order.
    std::vector<WorkerInstance> GetAllBuildingAssignedWorkers();
    /// The pool, then every assigned worker.
    std::vector<WorkerInstance> GetAllWorkers();
    /// The first table holding the worker, or null.
    BuildingSlotDataInstance* GetBuildingOfAssignedWorker(const WorkerInstance& workerInstance);
    /// The workers of `added` of kind `id`, then the pooled ones of that kind.
    std::vector<WorkerInstance> GetAllWorkersInPool(const std::vector<WorkerInstance>& added, const std::string& id);
    /// The saved slot tables, in their saved order.
    const BuildingSlotDataList& AllSlotData() const { return *allSlotData_; }

    /// Workers present in the scene (they register when initialised, unregister when destroyed).
    std::vector<engine::Ref<NPCWorkerController>> AllInstantiatedWorkers;
    void RegisterInstantiatedWorker(NPCWorkerController* worker);
    void UnregisterInstantiatedWorker(NPCWorkerController* worker);

    /// A new worker of the kind, numbered by GenerateWorkerUniqueId, in neither pool nor slot.
    static WorkerInstance CreateWorkerInstance(const std::string& id);
    /// The next worker number (the first is 1), saved at once.
    static int64_t GenerateWorkerUniqueId();

protected:
    void Initialize() override;

private:
    static std::string CacheKey(const std::string& buildingId, uint32_t uniqueId);
    void StoreSlotData();

    std::shared_ptr<BuildingSlotDataList> allSlotData_ = std::make_shared<BuildingSlotDataList>();
    std::map<std::string, std::shared_ptr<BuildingSlotDataInstance>> allSlotDataCache_;
    std::shared_ptr<WorkerPool> pool_;
};

} // namespace game
