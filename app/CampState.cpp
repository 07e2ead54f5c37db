// The camp economy's sections of `state`: buildings (level, order progress,
// construction), harvestables (stacks), the player's carried pile, and tasks.
#include <cmath>
#include <string>

#include "app/StateDump.h"
#include "camp/buildings/BuildingController.h"
#include "camp/harvest/HarvestableController.h"
#include "camp/harvest/HarvesterController.h"
#include "camp/tasks/TaskController.h"
#include "core/data/EnumNames.h"
#include "core/data/GameEnums.h"
#include "engine/object/Find.h"
#include "world/player/PlayerController.h"

namespace app {
namespace {

using engine::Json;

Json OrderJson(const game::OrderList& lines) {
    Json out = Json::array();
    for (const game::Order& line : lines) {
        out.push_back({{"item", line.itemId}, {"current", line.currentAmount}, {"target", line.targetAmount}});
    }
    return out;
}

Json BuildingsJson() {
    Json out = Json::array();
    for (game::BuildingController* b : engine::FindObjectsOfType<game::BuildingController>(true)) {
        Json building = {{"name", b->gameObject()->name()},
                         {"id", b->Id},
                         {"level", b->level},
                         {"maxLevel", b->isMaxLevel},
                         {"unlocked", b->IsBuildingUnlocked()},
                         {"orderUnlocked", b->IsUnlocked()},
                         {"order", b->CachedCurrentOrder ? OrderJson(*b->CachedCurrentOrder) : Json::array()},
                         {"orderFull", b->IsOrderFull()},
                         {"constructing", b->isUpgradeOngoing()},
                         {"constructionSecondsLeft", std::ceil(b->GetRemainingUpgradeTime())},
                         {"waitingForCollection", b->IsHighlight}};
        out.push_back(std::move(building));
    }
    return out;
}

Json HarvestablesJson() {
    Json out = Json::array();
    for (game::HarvestableController* h : engine::FindObjectsOfType<game::HarvestableController>()) {
        const engine::Vector3 p = h->transform()->position();
        out.push_back({{"name", h->gameObject()->name()},
                       {"item", h->Id},
                       {"stacks", h->GetCurrentStacks()},
                       {"maxStacks", h->HarvestStacks},
                       {"ready", h->CanHarvest()},
                       {"position", {p.x, p.y, p.z}}});
    }
    return out;
}

Json PileJson() {
    game::PlayerController* player = game::PlayerController::Instance();
    game::HarvesterController* harvester = player ? player->GetComponent<game::HarvesterController>() : nullptr;
    if (harvester == nullptr) return nullptr;
    Json carried = Json::object();
    for (const auto& [item, count] : harvester->GetWallet()) {
        if (count != 0) carried[item] = count;
    }
    return {{"carried", std::move(carried)}, {"pileObjects", harvester->GetStackedObjectCount()},
            {"radius", harvester->HarvestRadius}, {"speed", harvester->HarvestSpeed}};
}

Json TasksJson() {
    if (!game::TaskController::HasInstance()) return Json::array();
    const game::TaskController& tasks = game::TaskController::Instance();
    Json out = Json::array();
    const auto& list = *tasks.OngoingTasks;
    for (size_t i = 0; i < list.size(); ++i) {
        const game::OngoingTaskData& t = list[i];
        out.push_back({{"type", std::string(game::EnumName(t.Type))},
                       {"progress", t.Progress},
                       {"amount", t.Amount},
                       {"xp", t.XpReward},
                       {"parameter", t.Parameter ? Json(*t.Parameter) : Json(nullptr)},
                       {"visible", static_cast<int32_t>(i) < tasks.SimultaneousTasksCache()},
                       {"collectable", t.IsCollectable()}});
    }
    return out;
}

const bool kSections = [] {
    RegisterStateSection("buildings", BuildingsJson);
    RegisterStateSection("harvestables", HarvestablesJson);
    RegisterStateSection("pile", PileJson);
    RegisterStateSection("tasks", TasksJson);
    return true;
}();

} // namespace
} // namespace app
