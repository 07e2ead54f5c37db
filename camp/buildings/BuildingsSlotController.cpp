/*
 * Keeps the worker population by moving worker records between one pool and the slot tables of the
 * buildings. Nearly every query goes through GetBuildingSlotData, which finds a table in the cache
 * or builds it, so even a read can add a table to the saved list. The list and the cache share the
 * same table objects, and edits are made in place on them. Assigning and removing change both slot
 * and pool first and raise the assignment events last. Workers are matched by uniqueId alone;
 * their kind is not compared.
 */
#include "camp/buildings/BuildingsSlotController.h"

#include <algorithm>

#include "camp/buildings/BuildingController.h"
#include "core/data/DataLoader.h"
#include "core/save/Database.h"
#include "core/session/PlayerData.h"
#include "engine/math/Saturating.h"
#include "world/workers/NPCWorkerController.h"

namespace game {

// For example "mill" and 7 give "mill_7". The number holds no underscore, so the last one always
// splits the key and two different buildings cannot share it.
std::string BuildingsSlotController::CacheKey(const std::string& buildingId, uint32_t uniqueId) {
    return buildingId + "_" + std::to_string(uniqueId);
}

void BuildingsSlotController::StoreSlotData() { Database::Instance().SetData(kSlotDataKey, allSlotData_, true); }

void BuildingsSlotController::Initialize() {
    allSlotData_ = Database::Instance().GetData(kSlotDataKey, std::make_shared<BuildingSlotDataList>());
    // The list pointer must not stay null, because the other methods dereference it unchecked.
    if (!allSlotData_) allSlotData_ = std::make_shared<BuildingSlotDataList>();
    const size_t before = allSlotData_->size();
    // A table without a building id cannot be found again: drop it.
    std::erase_if(*allSlotData_, [](const auto& table) { return !table || table->UniqueId == 0; });
    // The cache takes the same shared pointers as the list, so a change made through a cached
    // table is also a change to the saved one.
    for (const auto& table : *allSlotData_) allSlotDataCache_[CacheKey(table->BuildingId, table->UniqueId)] = table;
    if (allSlotData_->size() != before) StoreSlotData();
}

// The returned pointer stays good while the list grows, since growth moves the shared pointers and
// not the tables. Callers may therefore edit the table through it.
BuildingSlotDataInstance* BuildingsSlotController::GetBuildingSlotData(const std::string& buildingId,
                                                                       uint32_t uniqueId) {
    const std::string key = CacheKey(buildingId, uniqueId);
    if (auto it = allSlotDataCache_.find(key); it != allSlotDataCache_.end()) return it->second.get();
    const game::BuildingSlotData* sheet = DataLoader::Instance().GetBuildingSlotData(buildingId);
    // The miss is not cached, so a kind without slot rows is looked up again on each call.
    if (sheet == nullptr) return nullptr;
    auto table = std::make_shared<BuildingSlotDataInstance>();
    table->BuildingId = buildingId;
    table->UniqueId = uniqueId;
    for (const auto& [index, slot] : sheet->SlotData) {
        // Slots that cost nothing start out purchased, yet IsSlotPurchased still holds them back
        // until the building reaches their unlock level.
        table->SlotData[index] = SlotDataInstance{slot.index, slot.unlockLevel, slot.cost, slot.cost <= 0, std::nullopt};
    }
    allSlotDataCache_[key] = table;
    allSlotData_->push_back(table);
    StoreSlotData();
    return table.get();
}

// Reads the saved level rather than a building object, so it also answers for a building that is
// not in the scene.
int32_t BuildingsSlotController::GetBuildingLevel(uint32_t uniqueId) {
    return Database::Instance().GetData(BuildingController::kLevelKeyPrefix + std::to_string(uniqueId), int32_t{0});
}

std::vector<WorkerInstance> BuildingsSlotController::GetAssignedWorkers(const std::string& buildingId,
                                                                        uint32_t uniqueId) {
    std::vector<WorkerInstance> workers;
    const BuildingSlotDataInstance* table = GetBuildingSlotData(buildingId, uniqueId);
    if (table == nullptr) return workers;
    // Walks the indices 0 to n-1, which relies on the table having no gaps: with three slots
    // numbered 0, 1 and 5, slot 5 would not be reached.
    for (int32_t i = 0; i < static_cast<int32_t>(table->SlotData.size()); ++i) {
        auto it = table->SlotData.find(i);
        if (it != table->SlotData.end() && it->second.WorkerInstance) workers.push_back(*it->second.WorkerInstance);
    }
    return workers;
}

bool BuildingsSlotController::IsSlotPurchased(const std::string& buildingId, uint32_t uniqueId, int32_t slotIndex) {
    const BuildingSlotDataInstance* table = GetBuildingSlotData(buildingId, uniqueId);
    // A missing table or slot counts as purchased here, so the counting methods test for the table
    // themselves and return 0 without one.
    if (table == nullptr) return true;
    auto it = table->SlotData.find(slotIndex);
    if (it == table->SlotData.end()) return true;
    const SlotDataInstance& slot = it->second;
    // The level test comes first and outranks the rest: a slot with unlockLevel 3 is not purchased
    // at level 2, even if it is free, bought or holds a worker.
    if (GetBuildingLevel(uniqueId) < slot.unlockLevel) return false;
    return slot.WorkerInstance.has_value() || slot.cost <= 0 || slot.purchased;
}

int32_t BuildingsSlotController::GetTotalSlotCount(const std::string& buildingId, uint32_t uniqueId) {
    const BuildingSlotDataInstance* table = GetBuildingSlotData(buildingId, uniqueId);
    if (table == nullptr) return 0;
    int32_t count = 0;
    const auto slots = static_cast<int32_t>(table->SlotData.size());
    for (int32_t i = 0; i < slots; ++i) count += IsSlotPurchased(buildingId, uniqueId, i) ? 1 : 0;
    return count;
}

bool BuildingsSlotController::CanPuchaseSlot(const std::string& buildingId, uint32_t uniqueId, int32_t slotIndex) {
    const BuildingSlotDataInstance* table = GetBuildingSlotData(buildingId, uniqueId);
    if (table == nullptr) return false;
    auto it = table->SlotData.find(slotIndex);
    if (it == table->SlotData.end()) return false;
    return GetBuildingLevel(uniqueId) >= it->second.unlockLevel && it->second.cost <= 0;
}

// Checks neither level nor cost and does not force a save. A slot marked below its unlock level
// starts to count once the building reaches that level.
BuildingSlotDataInstance* BuildingsSlotController::ForcePuchaseSlot(const std::string& buildingId, uint32_t uniqueId,
                                                                   int32_t slotIndex) {
    BuildingSlotDataInstance* table = GetBuildingSlotData(buildingId, uniqueId);
    if (table == nullptr) return nullptr;
    if (auto it = table->SlotData.find(slotIndex); it != table->SlotData.end()) it->second.purchased = true;
    return table;
}

void BuildingsSlotController::PurchaseSlot(const std::string& buildingId, uint32_t uniqueId, int32_t slotIndex) {
    if (!CanPuchaseSlot(buildingId, uniqueId, slotIndex)) return;
    ForcePuchaseSlot(buildingId, uniqueId, slotIndex);
    PlayerData::Save();
}

// Gives the capacity, not what is left of it: occupied slots count too, and HasFreeWorkerSlots
// compares the result with the number assigned.
int32_t BuildingsSlotController::GetFreeWorkerSlotCount(const std::string& buildingId, uint32_t uniqueId) {
    const BuildingSlotDataInstance* table = GetBuildingSlotData(buildingId, uniqueId);
    if (table == nullptr) return 0;
    const DataLoader& data = DataLoader::Instance();
    const BuildingUpgradeData* row = data.GetBuildingUpgradeData(buildingId, GetBuildingLevel(uniqueId), true);
    const int32_t unitCount = row != nullptr ? row->unitCount : 0;
    int32_t count = 0;
    const auto slots = static_cast<int32_t>(table->SlotData.size());
    // Only slots with an index below unitCount count. With five slots, unitCount 3 and slot 1 not
    // purchased, slots 0 and 2 give 2.
    for (int32_t i = 0; i < slots && i < unitCount; ++i) count += IsSlotPurchased(buildingId, uniqueId, i) ? 1 : 0;
    return count;
}

bool BuildingsSlotController::HasFreeWorkerSlots(const std::string& buildingId, uint32_t uniqueId) {
    return static_cast<int32_t>(GetAssignedWorkers(buildingId, uniqueId).size()) <
           GetFreeWorkerSlotCount(buildingId, uniqueId);
}

bool BuildingsSlotController::IsWorkerAssigned(const std::string& buildingId, uint32_t uniqueId,
                                               const WorkerInstance& workerInstance) {
    const auto workers = GetAssignedWorkers(buildingId, uniqueId);
    return std::any_of(workers.begin(), workers.end(),
                       [&](const WorkerInstance& w) { return w.uniqueId == workerInstance.uniqueId; });
}

void BuildingsSlotController::AssignWorkerInstances(const std::string& buildingId, uint32_t uniqueId,
                                                    const std::vector<WorkerInstance>& workerInstances) {
    // Each worker searches for a slot afresh. Once the slots run out, the remaining workers are
    // passed over without an event and stay where they were.
    for (const WorkerInstance& worker : workerInstances)
        AssignWorkerInstance(buildingId, uniqueId, worker, false, std::nullopt);
}

void BuildingsSlotController::AssignWorkerInstance(const std::string& buildingId, uint32_t uniqueId,
                                                   const WorkerInstance& workerInstance, bool animate,
                                                   std::optional<engine::Vector3> overrideSpawnPosition) {
    BuildingSlotDataInstance* table = GetBuildingSlotData(buildingId, uniqueId);
    if (table == nullptr) return;
    const auto slots = static_cast<int32_t>(table->SlotData.size());
    for (int32_t i = 0; i < slots; ++i) {
        auto it = table->SlotData.find(i);
        // Takes the lowest index that is empty and purchased. The unitCount limit is not applied
        // here, so a caller that wants it asks HasFreeWorkerSlots first.
        if (it == table->SlotData.end() || it->second.WorkerInstance || !IsSlotPurchased(buildingId, uniqueId, i)) {
            continue;
        }
        // The slot is filled before the worker leaves the pool, so a listener of the pool event
        // already finds the worker assigned. The add and change events follow when both places
        // agree.
        it->second.WorkerInstance = workerInstance;
        RemoveWorkerFromPool(workerInstance);
        onWorkerAssignementAdd.Invoke(buildingId, uniqueId, workerInstance, animate, overrideSpawnPosition);
        onWorkerAssignementChange.Invoke(buildingId, uniqueId, workerInstance, animate, overrideSpawnPosition);
        return;
    }
}

void BuildingsSlotController::RemoveWorkerInstance(const std::string& buildingId, uint32_t uniqueId,
                                                   const WorkerInstance& workerInstance) {
    BuildingSlotDataInstance* table = GetBuildingSlotData(buildingId, uniqueId);
    if (table == nullptr) return;
    for (auto& [index, slot] : table->SlotData) {
        // An empty slot must be ruled out first, as reading uniqueId from an empty optional is
        // undefined.
        if (!slot.WorkerInstance || slot.WorkerInstance->uniqueId != workerInstance.uniqueId) continue;
        // The slot is emptied before pooling, so listeners of the pool event and of the two events
        // below see it free and do not find the worker in two places.
        slot.WorkerInstance.reset();
        AddWorkerToPool(workerInstance);
        onWorkerAssignementRemove.Invoke(buildingId, uniqueId, workerInstance, false, std::nullopt);
        onWorkerAssignementChange.Invoke(buildingId, uniqueId, workerInstance, false, std::nullopt);
        return;
    }
}

WorkerPool& BuildingsSlotController::GetWorkerPool() {
    // Loaded once and then kept, so later calls hand out the same list and additions through the
    // reference reach it.
    if (!pool_) {
        pool_ = Database::Instance().GetData(kWorkerPoolKey, std::make_shared<WorkerPool>());
        if (!pool_) pool_ = std::make_shared<WorkerPool>();
    }
    if (pool_->empty()) Database::Instance().SetData(kWorkerPoolKey, pool_, true);
    return *pool_;
}

void BuildingsSlotController::AddWorkerToPool(const WorkerInstance& workerInstance) {
    // A worker already pooled changes nothing and raises no event, unlike RemoveWorkerFromPool,
    // which raises it even when nothing matched.
    if (IsInPool(workerInstance)) return;
    GetWorkerPool().push_back(workerInstance);
    onPopulationPoolChange.Invoke();
}

void BuildingsSlotController::RemoveWorkerFromPool(const WorkerInstance& workerInstance) {
    std::erase_if(GetWorkerPool(), [&](const WorkerInstance& w) { return w.uniqueId == workerInstance.uniqueId; });
    onPopulationPoolChange.Invoke();
}

bool BuildingsSlotController::IsInPool(const WorkerInstance& workerInstance) {
    const WorkerPool& pool = GetWorkerPool();
    return std::any_of(pool.begin(), pool.end(),
                       [&](const WorkerInstance& w) { return w.uniqueId == workerInstance.uniqueId; });
}

std::vector<WorkerInstance> BuildingsSlotController::GetAllBuildingAssignedWorkers() {
    std::vector<WorkerInstance> all;
    // Iterates over a copy because GetAssignedWorkers may build a missing table and append it to
    // the live list, which would invalidate the iterators. Only the pointers are copied, not the
    // tables.
    const BuildingSlotDataList tables = *allSlotData_;
    for (const auto& table : tables) {
        if (!table) continue;
        auto workers = GetAssignedWorkers(table->BuildingId, table->UniqueId);
        all.insert(all.end(), workers.begin(), workers.end());
    }
    return all;
}

std::vector<WorkerInstance> BuildingsSlotController::GetAllWorkers() {
    // This is a copy of the pool, so appending the assigned workers leaves the saved pool
    // untouched.
    std::vector<WorkerInstance> all = GetWorkerPool();
    auto assigned = GetAllBuildingAssignedWorkers();
    all.insert(all.end(), assigned.begin(), assigned.end());
    return all;
}

// Reads the list directly and so creates no tables. The result points into the live data, not to a
// copy.
BuildingSlotDataInstance* BuildingsSlotController::GetBuildingOfAssignedWorker(const WorkerInstance& workerInstance) {
    for (const auto& table : *allSlotData_) {
        if (!table) continue;
        for (const auto& [index, slot] : table->SlotData) {
            if (slot.WorkerInstance && slot.WorkerInstance->uniqueId == workerInstance.uniqueId) return table.get();
        }
    }
    return nullptr;
}

// The two sources are not compared, so a worker that is both in `added` and in the pool appears
// twice.
std::vector<WorkerInstance> BuildingsSlotController::GetAllWorkersInPool(const std::vector<WorkerInstance>& added,
                                                                         const std::string& id) {
    std::vector<WorkerInstance> found;
    for (const WorkerInstance& w : added)
        if (w.id == id) found.push_back(w);
    for (const WorkerInstance& w : GetWorkerPool())
        if (w.id == id) found.push_back(w);
    return found;
}

void BuildingsSlotController::RegisterInstantiatedWorker(NPCWorkerController* worker) {
    if (worker == nullptr) return;
    // References that no longer point to a worker are dropped first, which keeps the list from
    // filling with them. The loop below then makes registering the same worker twice harmless.
    std::erase_if(AllInstantiatedWorkers, [](const auto& w) { return !w; });
    for (const auto& w : AllInstantiatedWorkers)
        if (w.Get() == worker) return;
    AllInstantiatedWorkers.emplace_back(worker);
}

void BuildingsSlotController::UnregisterInstantiatedWorker(NPCWorkerController* worker) {
    // Clears out empty references along with the given worker, so a null argument still tidies the
    // list.
    std::erase_if(AllInstantiatedWorkers, [worker](const auto& w) { return !w || w.Get() == worker; });
}

WorkerInstance BuildingsSlotController::CreateWorkerInstance(const std::string& id) {
    return WorkerInstance{id, GenerateWorkerUniqueId()};
}

int64_t BuildingsSlotController::GenerateWorkerUniqueId() {
    Database& db = Database::Instance();
    // A saved index at the largest number stays there rather than overflowing.
    const int32_t next = engine::SaturatingAdd(db.GetData(kWorkerIndexKey, int32_t{0}), int32_t{1});
    // The new index is stored before it is handed out, so the next call continues from it: a saved
    // 7 becomes 8 and returns 8.
    db.SetData(kWorkerIndexKey, next, true);
    return next;
}

} // namespace game
