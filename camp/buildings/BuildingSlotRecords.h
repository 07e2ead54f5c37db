#pragma once
// The saved slot tables of the buildings: one table per building instance,
// copied from the slot sheet the first time it is asked for.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/data/CampRecords.h"
#include "core/save/SaveJson.h"

namespace game {

SAVE_RECORD(WorkerInstance, id, uniqueId)

/// One slot of one building instance.
struct SlotDataInstance {
    int32_t index = 0;
    /// Building level from which the slot is usable.
    int32_t unlockLevel = 0;
    int32_t cost = 0;
    bool purchased = false;
    /// The worker in the slot, or none.
    std::optional<game::WorkerInstance> WorkerInstance;
};
SAVE_RECORD(SlotDataInstance, index, unlockLevel, cost, purchased, WorkerInstance)

/// The slot table of one building instance.
struct BuildingSlotDataInstance {
    std::string BuildingId;
    /// The building's persistent id.
    uint32_t UniqueId = 0;
    /// Slot index (0..n-1) to slot.
    std::map<int32_t, SlotDataInstance> SlotData;
};
SAVE_RECORD(BuildingSlotDataInstance, BuildingId, UniqueId, SlotData)

/// The live lists the save store holds.
using BuildingSlotDataList = std::vector<std::shared_ptr<BuildingSlotDataInstance>>;
using WorkerPool = std::vector<game::WorkerInstance>;

} // namespace game
