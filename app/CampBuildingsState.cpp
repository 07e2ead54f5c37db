// The `state` sections of the camp's other buildings and the upgrade tree:
// regions (lock, walls, fog) and tree (every node's level and what it adds),
// and the kind, generic progress and obstacles that `buildings` adds.
#include <limits>

#include "app/CampState.h"
#include "app/StateDump.h"
#include "camp/buildings/BuildingBlockController.h"
#include "camp/buildings/CyclingOrderBuildingController.h"
#include "camp/buildings/ExchangeOrderController.h"
#include "camp/buildings/TribeBuildingController.h"
#include "camp/harvest/HarvestableController.h"
#include "camp/regions/RegionController.h"
#include "camp/tribe/TribeController.h"
#include "camp/upgrades/PlayerUpgradeTreeController.h"
#include "core/data/DataLoader.h"
#include "core/data/EnumNames.h"
#include "core/save/Database.h"
#include "engine/object/Find.h"
#include "world/anchor/CollisionListener.h"

namespace app {

// Adds to the state dump what depends on a building's concrete class, and builds the region and
// upgrade-tree sections. AddBuildingKind writes into an object its caller already holds, whereas
// RegionsSection and TreeSection return complete values and are registered by the initializer of
// kSections at the end. HiddenBehindObstacles gives other code the test for skipping a block whose
// harvestables still stand. Values are read from live controllers, loaded data and the database
// when a function runs; nothing is kept between dumps.
bool HiddenBehindObstacles(const game::BuildingController& b) {
    const auto* block = dynamic_cast<const game::BuildingBlockController*>(&b);
    if (block == nullptr) return false;
    for (const auto& h : block->Harvestables) {
        // A harvestable already marked for destruction no longer hides the block, even while its
        // reference is still set. An empty list, or one with nothing but cleared entries, falls
        // through to false.
        if (h && !h->IsToBeDestroyed()) return true;
    }
    return false;
}

void AddBuildingKind(const game::BuildingController& b, engine::Json& out) {
    const char* kind = "building";
    // The first cast that succeeds names the kind, so a new class that derives from one tested
    // here needs its test above its base's. The blocks further down are separate tests and do not
    // depend on the name chosen.
    if (dynamic_cast<const game::TribeBuildingController*>(&b)) kind = "tribe";
    else if (dynamic_cast<const game::CyclingOrderBuildingController*>(&b)) kind = "cycling";
    else if (dynamic_cast<const game::ExchangeOrderController*>(&b)) kind = "exchange";
    else if (dynamic_cast<const game::BuildingBlockController*>(&b)) kind = "block";
    out["kind"] = kind;
    if (dynamic_cast<const game::GenericResourceBuildingController*>(&b) && b.CachedCurrentOrder) {
        int64_t current = 0;
        // -1 means that no exchangeable line has been met yet.
        int64_t target = -1;
        for (const game::Order& line : *b.CachedCurrentOrder) {
            if (!game::GenericResourceBuildingController::IsExchangeable(line.itemId)) continue;
            // The target comes from the first exchangeable line alone while the current amounts
            // are summed, so the lines count toward one shared goal: 3/20 and 5/20 give 8 of 20,
            // not 8 of 40.
            if (target < 0) target = line.targetAmount;
            current += line.currentAmount;
        }
        // If no line was exchangeable the target is still -1, and the clamp reports it as 0.
        out["generic"] = {{"current", current}, {"target", std::max<int64_t>(target, 0)}};
    }
    if (const auto* block = dynamic_cast<const game::BuildingBlockController*>(&b)) {
        int obstacles = 0;
        for (const auto& h : block->Harvestables) {
            // The same condition as in HiddenBehindObstacles, so for a block the count is 0
            // exactly when that function returns false. Change the two together.
            if (h && !h->IsToBeDestroyed()) ++obstacles;
        }
        out["obstacles"] = obstacles;
    }
    if (const auto* ex = dynamic_cast<const game::ExchangeOrderController*>(&b)) out["depleted"] = ex->depleted;
    // The reset key is asked for only when the building has a saved id; without one the field is
    // absent. With an id but no stored day, the default gives -1.
    if (const auto* c = dynamic_cast<const game::CyclingOrderBuildingController*>(&b); c && c->HasSavedId())
        out["dailyResetDay"] = game::Database::Instance().GetData(c->DailyResetKey(), int32_t{-1});
    if (const auto* t = dynamic_cast<const game::TribeBuildingController*>(&b); t && t->TribeController)
        out["tribe"] = {{"id", t->TribeController->Id},
                        {"task", t->TribeController->TaskIndex()},
                        {"tasks", t->TribeController->totalTasks},
                        {"finished", t->TribeController->IsFinished()}};
}

namespace {

engine::Json RegionsSection() {
    engine::Json out = engine::Json::array();
    for (game::RegionController* r : engine::FindObjectsOfType<game::RegionController>()) {
        bool walls = false;
        for (const auto& wall : r->Colliders) {
            // One enabled collider is enough to report walls; entries whose reference or collider
            // is unset are passed over.
            if (wall && wall->Collider && wall->Collider->enabled()) walls = true;
        }
        // UnlockLevel counts from zero, so 4 is reported as 5, the same shift CampEconomyStatus
        // applies to the player's level. Fog needs both a set reference and an active object of
        // its own.
        out.push_back({{"name", r->gameObject()->name()},
                       {"unlocksAtLevel", r->UnlockLevel + 1},
                       {"unlocked", r->IsUnlocked()},
                       {"walls", walls},
                       {"fog", r->Fog && r->Fog->gameObject()->activeSelf()},
                       {"text", r->UnlockText()}});
    }
    return out;
}

engine::Json TreeSection() {
    game::PlayerUpgradeTreeController& tree = game::PlayerUpgradeTreeController::Instance();
    game::Database& db = game::Database::Instance();
    engine::Json nodes = engine::Json::array();
    engine::Json stats = engine::Json::object();
    for (const auto& [id, node] : game::DataLoader::Instance().UpgradeTreeData) {
        // The level is read from the database under the node's own key, with 0 for a node that has
        // nothing stored, so untouched nodes are listed too.
        nodes.push_back({{"id", node.Id},
                         {"stat", std::string(node.GetStatName())},
                         {"value", node.Value},
                         {"level", db.GetData(game::PlayerUpgradeTreeController::LevelKey(node.Id), int32_t{0})},
                         {"levels", node.Levels},
                         {"cost", {{"item", node.CostItem}, {"amount", node.CostAmount}}}});
        // GetStat is asked by stat and not by node, so nodes that share a stat write the same
        // value to the same key again instead of adding to it. Stats at zero are left out.
        const float sum = tree.GetStat(node.Stat);
        if (sum != 0.0f) stats[std::string(node.GetStatName())] = sum;
    }
    return {{"nodes", std::move(nodes)}, {"stats", std::move(stats)}};
}

// The lambda runs during static initialization purely for its side effect. The constant is never
// read, hence the attribute.
[[maybe_unused]] const bool kSections = [] {
    RegisterStateSection("regions", RegionsSection);
    RegisterStateSection("tree", TreeSection);
    return true;
}();

} // namespace
} // namespace app
