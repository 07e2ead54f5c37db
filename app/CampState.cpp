// The camp economy's sections of `state`: buildings (level, order progress,
// construction), harvestables (stacks), the player's carried pile, and tasks.
#include <cmath>
#include <string>

#include "app/CampState.h"
#include "app/StateDump.h"
#include "camp/buildings/BuildingController.h"
#include "camp/harvest/HarvestableController.h"
#include "camp/harvest/HarvesterController.h"
#include "camp/tasks/TaskController.h"
#include "screens/tasks/TaskComponent.h"
#include "screens/tasks/TaskHUD.h"
#include "core/data/EnumNames.h"
#include "core/data/GameEnums.h"
#include "engine/math/Mathf.h"
#include "engine/object/Find.h"
#include "world/inventory/InventoryController.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerLevelXPController.h"

namespace app {
namespace {

using engine::Json;

// Turns the camp's live controllers into four JSON sections and, separately, into one line of
// text. BuildingsJson writes the fields common to all buildings, then passes the object to
// AddBuildingKind and AddWorkerBuildingJson to be extended. TasksJson walks the ongoing tasks and
// attaches to each what CardJson finds on the HUD. CampEconomyStatus does not go through the JSON:
// it reads the controllers itself and leaves out buildings that the player cannot see, which the
// buildings section still lists.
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
        // A building without a cached order gets an empty array, so readers can loop over it
        // without a null check. The remaining time is rounded up, 12.3 to 13, so a build with time
        // left never shows 0; `constructing` tells a build whose time has run out from no build at
        // all.
        Json building = {{"name", b->gameObject()->name()},
                         {"id", b->Id},
                         {"level", b->level},
                         {"maxLevel", b->isMaxLevel},
                         {"unlocked", b->IsBuildingUnlocked()},
                         {"orderUnlocked", b->IsUnlocked()},
                         {"order", b->CachedCurrentOrder ? OrderJson(*b->CachedCurrentOrder) : Json::array()},
                         {"orderFull", b->IsOrderFull()},
                         {"constructing", b->isUpgradeOngoing()},
                         {"constructionSecondsLeft", b->isUpgradeOngoing() ? std::ceil(b->GetRemainingUpgradeTime()) : 0.0f},
                         {"waitingForCollection", b->IsHighlight}};
        // Both helpers add keys to the object through a reference, so they must run before it is
        // moved into the array.
        AddBuildingKind(*b, building);
        AddWorkerBuildingJson(building, *b);
        out.push_back(std::move(building));
    }
    return out;
}

Json HarvestablesJson() {
    Json out = Json::array();
    for (game::HarvestableController* h : engine::FindObjectsOfType<game::HarvestableController>()) {
        out.push_back({{"name", h->gameObject()->name()},
                       {"item", h->Id},
                       {"stacks", h->GetCurrentStacks()},
                       {"maxStacks", h->HarvestStacks},
                       {"ready", h->CanHarvest()},
                       {"position", PointJson(h->transform()->position())}});
    }
    return out;
}

Json PileJson() {
    game::PlayerController* player = game::PlayerController::Instance();
    game::HarvesterController* harvester = player ? player->GetComponent<game::HarvesterController>() : nullptr;
    // With no player, or a player without a harvester, the whole section is null. That differs
    // from an empty `carried` object, which means the harvester is there and holds nothing.
    if (harvester == nullptr) return nullptr;
    Json carried = Json::object();
    for (const auto& [item, count] : harvester->GetWallet()) {
        // An item can stay in the wallet with a count of zero; such entries are dropped.
        if (count != 0) carried[item] = count;
    }
    return {{"carried", std::move(carried)}, {"pileObjects", harvester->GetStackedObjectCount()},
            {"radius", harvester->HarvestRadius}, {"speed", harvester->HarvestSpeed}};
}

/// The card showing the task as the player sees it, or null.
Json CardJson(const game::OngoingTaskData* task) {
    game::TaskHUD* hud = game::TaskHUD::Instance();
    // A missing HUD and a task without a card end the same way, as null.
    game::TaskComponent* card = hud ? hud->CardOf(task) : nullptr;
    if (card == nullptr) return nullptr;
    // Generic because it is used on references to different component types. It asks for
    // activeInHierarchy, so an element under an inactive parent counts as not shown even if its
    // own flag is on.
    auto shown = [](const auto& ref) { return ref && ref->gameObject()->activeInHierarchy(); };
    // A missing label becomes null, while a label that is there but blank becomes an empty string.
    auto label = [](const engine::Ref<engine::Text>& text) { return text ? Json(text->text()) : Json(nullptr); };
    const bool dino = shown(card->DinoIcon);
    // The portrait takes precedence: while the dino icon is shown, `icon` reads "portrait"
    // whatever sprite the ordinary icon holds. `slot` is the card's position among its siblings,
    // which need not match the task's index in the list.
    return {{"slot", card->transform()->GetSiblingIndex()},
            {"name", card->gameObject()->name()},
            {"icon", dino ? Json("portrait") : card->Icon ? Json(card->Icon->sprite) : Json(nullptr)},
            {"description", label(card->DescriptionLabel)},
            {"progress", label(card->ProgressLabel)},
            {"shown", card->gameObject()->activeInHierarchy()},
            {"find", shown(card->FindButton)},
            {"collect", shown(card->CollectButton)},
            {"arrow", card->ArrowContainer && card->ArrowContainer->activeInHierarchy()}};
}

Json TasksJson() {
    // Checked before Instance() is called, so a scene without the controller yields an empty list.
    if (!game::TaskController::HasInstance()) return Json::array();
    const game::TaskController& tasks = game::TaskController::Instance();
    Json out = Json::array();
    const auto& list = *tasks.OngoingTasks;
    for (size_t i = 0; i < list.size(); ++i) {
        // Taken by reference so that &t below is the address of the element in the controller's
        // list; a copy would hand CardJson the address of a local.
        const game::OngoingTaskData& t = list[i];
        // The first SimultaneousTasksCache() entries are the visible ones: with a value of 3,
        // indexes 0 to 2 are visible and index 3 waits. ChestTaskShown applies the same limit, so
        // the two should change together.
        out.push_back({{"type", std::string(game::EnumName(t.Type))},
                       {"progress", t.Progress},
                       {"amount", t.Amount},
                       {"xp", t.XpReward},
                       {"parameter", t.Parameter ? Json(*t.Parameter) : Json(nullptr)},
                       {"visible", static_cast<int32_t>(i) < tasks.SimultaneousTasksCache()},
                       {"collectable", t.IsCollectable()},
                       {"card", CardJson(&t)}});
    }
    return out;
}

// Runs during static initialization. C++ does not fix that order between source files, so nothing
// here may rely on another file's sections being registered first.
const bool kSections = [] {
    RegisterStateSection("buildings", BuildingsJson);
    RegisterStateSection("harvestables", HarvestablesJson);
    RegisterStateSection("pile", PileJson);
    RegisterStateSection("tasks", TasksJson);
    return true;
}();

} // namespace

std::string CampEconomyStatus() {
    const game::PlayerLevelXPController& levels = game::PlayerLevelXPController::Instance();
    // The stored level counts from zero and is printed one higher, so a new player at 0 reads as
    // level 1.
    std::string line = "level " + std::to_string(levels.level() + 1) + ", xp " + std::to_string(levels.currentXP()) +
                       "/" + std::to_string(levels.LevelXPData().xpThreshold) + ", inventory {";
    bool first = true;
    for (const auto& [item, amount] : game::InventoryController::Instance().items()) {
        if (amount == 0) continue;
        line += (first ? "" : ", ") + item + ": " + std::to_string(amount);
        // Cleared only after an item has been written, so skipped zero amounts leave no stray
        // comma: amounts 0, 4, 2 start the list at the second item.
        first = false;
    }
    line += "}, buildings {";
    // The flag is shared by both lists and has to be set again, or the building list would open
    // with a comma.
    first = true;
    for (game::BuildingController* b : engine::FindObjectsOfType<game::BuildingController>(true)) {
        // The buildings the player sees: one still locked for the level stands hidden.
        if (!b->IsBuildingUnlocked() || HiddenBehindObstacles(*b)) continue;
        line += (first ? "" : ", ") + b->Id + " level " + std::to_string(b->level);
        if (b->isUpgradeOngoing()) {
            // An upgrade stays ongoing after its time has run out, until it is completed, so the
            // remaining time separates the two texts. Rounding up makes 0.4 seconds read as 1 and
            // not 0.
            line += b->GetRemainingUpgradeTime() > 0.0f
                        ? " building (" +
                              std::to_string(engine::Mathf::CeilToInt(b->GetRemainingUpgradeTime())) +
                              " s left)"
                        : " built (waiting for Complete)";
        } else if (b->CachedCurrentOrder) {
            // Sums all lines of the order, targets included: 3/10 and 5/5 print as 8/15. The
            // `generic` progress in AddBuildingKind is different, since it takes a single target.
            // An order is printed only when no upgrade is running.
            int32_t have = 0, need = 0;
            for (const game::Order& l : *b->CachedCurrentOrder) {
                have += l.currentAmount;
                need += l.targetAmount;
            }
            line += " order " + std::to_string(have) + "/" + std::to_string(need);
        }
        first = false;
    }
    return line + "}";
}

} // namespace app
