// The worker population in every state dump: the workers in the scene
// (building, state, load), the stack boxes, the slot tables with the pool and
// the population, the worker cages; and what `show buildings` adds for a
// building that employs workers.
#include <string>

#include "app/CampState.h"
#include "app/StateDump.h"
#include "camp/buildings/BuildingHarvestController.h"
#include "camp/buildings/BuildingsSlotController.h"
#include "camp/buildings/CageWorkerController.h"
#include "camp/harvest/HarvesterController.h"
#include "engine/object/Find.h"
#include "ui/hud/PopulationHUD.h"
#include "world/stack/StackBox.h"
#include "world/workers/NPCWorkerController.h"

namespace app {
namespace {

using engine::Json;

// There is no default case, so a compiler that checks enum switches can point out a newly added
// state. A value outside the four listed falls through to "?".
const char* StateName(game::NPCWorkerController::State state) {
    switch (state) {
    case game::NPCWorkerController::State::Idle: return "Idle";
    case game::NPCWorkerController::State::GotoHarvest: return "GotoHarvest";
    case game::NPCWorkerController::State::Harvest: return "Harvest";
    case game::NPCWorkerController::State::GotoDropHarvest: return "GotoDropHarvest";
    }
    return "?";
}

// Keeps all three coordinates, as these are positions in the world.
Json Point(const engine::Vector3& p) { return Json::array({p.x, p.y, p.z}); }

// Used for slots and pool alike, so a worker looks the same in either list and can be matched by
// "uniqueId".
Json WorkerInstanceJson(const game::WorkerInstance& worker) {
    return {{"id", worker.id}, {"uniqueId", worker.uniqueId}};
}

// Shared by the "boxes" section and by AddWorkerBuildingJson. BoxesSection adds "building" and
// "active" to the result; the building view uses it as it is, since there the owner is already
// known.
Json BoxJson(const game::StackBox& box) {
    Json content = Json::object();
    for (const auto& [id, count] : *box.collectedHarvestProduce) content[id] = count;
    return {{"stack", box.CurrentStack()},
            {"max", box.MaxSize},
            {"full", box.IsMax()},
            {"items", content},
            {"offlineProduce", box.OfflineCollectProduceId},
            {"offlineMult", box.OfflineEarningsMult},
            {"position", Point(box.transform()->position())}};
}

// One entry per worker found in the scene. Missing links become null instead of dropping the key,
// so all entries have the same shape.
Json WorkersSection() {
    Json out = Json::array();
    for (game::NPCWorkerController* w : engine::FindObjectsOfType<game::NPCWorkerController>()) {
        // Sums the counts over all item ids: 3 of one and 2 of another give a load of 5. A worker
        // without a harvester also reports 0, so 0 alone does not tell an empty wallet from a
        // missing one.
        int32_t load = 0;
        if (w->harvester)
            for (const auto& [id, count] : w->harvester->GetWallet()) load += count;
        out.push_back({{"name", w->gameObject()->name()},
                       {"id", w->WorkerInstance() ? Json(w->WorkerInstance()->id) : Json(nullptr)},
                       {"uniqueId", w->WorkerInstance() ? Json(w->WorkerInstance()->uniqueId) : Json(nullptr)},
                       {"building", w->BuildingHarvestController ? Json(w->BuildingHarvestController->Id) : Json(nullptr)},
                       {"state", StateName(w->CurrentState)},
                       {"load", load},
                       {"carry", w->maxHarvestCarry},
                       {"position", Point(w->transform()->position())}});
    }
    return out;
}

Json BoxesSection() {
    Json out = Json::array();
    // The `true` takes in inactive boxes as well, which is why each entry states "active". The
    // workers' search does not pass it.
    for (game::StackBox* box : engine::FindObjectsOfType<game::StackBox>(true)) {
        Json entry = BoxJson(*box);
        // The owner is found by walking up the hierarchy, so a box that sits under no harvest
        // building gets null.
        auto* building = box->GetComponentInParent<game::BuildingHarvestController>(true);
        entry["building"] = building != nullptr ? Json(building->Id) : Json(nullptr);
        entry["active"] = box->gameObject()->activeInHierarchy();
        out.push_back(std::move(entry));
    }
    return out;
}

// Joins three views of the same population: the slots of each building, the worker pool, and the
// totals the HUD works with.
Json SlotsSection() {
    game::BuildingsSlotController& slots = game::BuildingsSlotController::Instance();
    Json tables = Json::array();
    for (const auto& table : slots.AllSlotData()) {
        // Null tables are skipped, so "tables" can be shorter than the controller's own list.
        if (!table) continue;
        Json entries = Json::array();
        for (const auto& [index, slot] : table->SlotData) {
            // "purchased" is not stored in the slot: the controller is asked, with building id,
            // unique id and the table's key together. An unoccupied slot has a null "worker".
            entries.push_back({{"index", slot.index},
                               {"unlockLevel", slot.unlockLevel},
                               {"cost", slot.cost},
                               {"purchased", slots.IsSlotPurchased(table->BuildingId, table->UniqueId, index)},
                               {"worker", slot.WorkerInstance ? WorkerInstanceJson(*slot.WorkerInstance) : Json(nullptr)}});
        }
        // "capacity" is the controller's free worker slot count for this building, so it need not
        // equal the length of "slots".
        tables.push_back({{"building", table->BuildingId},
                          {"uniqueId", table->UniqueId},
                          {"capacity", slots.GetFreeWorkerSlotCount(table->BuildingId, table->UniqueId)},
                          {"slots", entries}});
    }
    Json pool = Json::array();
    for (const game::WorkerInstance& worker : slots.GetWorkerPool()) pool.push_back(WorkerInstanceJson(worker));
    // The order of the pair matters: the first number is written as "assigned", the second as
    // "slots". Both come from the HUD's function and are not added up from the tables above, so
    // they can be compared with them.
    const auto [count, cap] = game::PopulationHUD::GetPopulation();
    return {{"tables", tables}, {"pool", pool}, {"population", {{"assigned", count}, {"slots", cap}}}};
}

// Inactive cages are included too. "price" and "canRelease" are worked out by the cage at the
// moment of the dump, while "workers", "video" and "unlocked" are plain fields.
Json CagesSection() {
    Json out = Json::array();
    for (game::CageWorkerController* cage : engine::FindObjectsOfType<game::CageWorkerController>(true)) {
        out.push_back({{"name", cage->gameObject()->name()},
                       {"building", cage->AutoAssignBuildingId},
                       {"workers", cage->WorkerCount},
                       {"price", cage->GetHCPrice()},
                       {"video", cage->IsRV},
                       {"unlocked", cage->IsUnlocked},
                       {"canRelease", cage->CanRelease()},
                       {"position", Point(cage->transform()->position())}});
    }
    return out;
}

// Runs its lambda during static initialisation, which puts the four sections in place without a
// call from elsewhere. The functions themselves run later, when a dump asks for them, so they may
// use the scene and the controllers.
[[maybe_unused]] const bool kSections = [] {
    RegisterStateSection("workers", WorkersSection);
    RegisterStateSection("boxes", BoxesSection);
    RegisterStateSection("slots", SlotsSection);
    RegisterStateSection("cages", CagesSection);
    return true;
}();

} // namespace

// Can be called for any building: one that is not a harvest building leaves the JSON untouched.
// For a harvest building it adds to the object the caller has begun, replacing any "kind" already
// there.
void AddWorkerBuildingJson(Json& building, game::BuildingController& controller) {
    auto* harvest = dynamic_cast<game::BuildingHarvestController*>(&controller);
    if (harvest == nullptr) return;
    building["kind"] = "harvest";
    building["workers"] = harvest->SpawnedWorkerCount();
    // A harvest building without a box still gets the key, set to null.
    building["box"] = harvest->StackBox ? BoxJson(*harvest->StackBox) : Json(nullptr);
}

} // namespace app
