// The chests and boosts in every state dump. `chests`: the spawner's count,
// clocks and periods, the dropped chest standing (kind, payment, whether it
// may be taken, its items), and the world chests. `boosts`: both boost times,
// the pickup countdown and the pickup standing.
#include "app/StateDump.h"
#include "economy/chests/ChestBootSpawnController.h"
#include "economy/chests/ChestController.h"
#include "economy/chests/ChestMinigameController.h"
#include "economy/chests/ChestRVController.h"
#include "economy/chests/ChestRVSpawnController.h"
#include "economy/chests/RVMeatController.h"
#include "engine/object/Find.h"

namespace app {
namespace {

// Reports chests and boosts as two sections, each read from its own spawn controller and from
// searches of the scene. DroppedChest describes a chest by the controller it carries and serves
// both the spawner's own reference and the chests found by search. The spawn clocks and boost
// times are static members of the controllers, so they are read through the class. A missing
// controller is written as an explicit null, and the rest of what can be read is still reported.
engine::Json Items(const engine::OrderedMap<std::string, int32_t>& items) {
    engine::Json out = engine::Json::object();
    for (const auto& [id, amount] : items) out[id] = amount;
    return out;
}

engine::Json DroppedChest(const engine::GameObject* chest) {
    // The spawner's reference may be empty, which is reported as null and means that no chest of
    // its own is standing.
    if (chest == nullptr) return nullptr;
    engine::Json out = {{"name", chest->name()}, {"position", PointJson(chest->transform()->position())}};
    // The video chest's controller is looked for first, and the minigame's only when that is
    // absent. An object with neither keeps just its name and position, without a `kind`.
    if (const auto* rv = chest->GetComponent<game::ChestRVController>()) {
        out["kind"] = "rv";
        // Free is tested first, so a chest that is free never reads as "gems"; "video" is what
        // remains when neither test holds.
        out["payment"] = rv->IsFree ? "free" : rv->IsPaidHC() ? "gems" : "video";
        out["interactable"] = rv->Interactable;
        out["playerActivated"] = rv->IsPlayerActivated();
        out["items"] = Items(rv->GetRewardItems());
    } else if (const auto* game = chest->GetComponent<game::ChestMinigameController>()) {
        out["kind"] = game->GameName();
        out["takeAllByVideo"] = game->IsRV;
        out["interactable"] = game->Interactable;
        out["playerActivated"] = game->IsPlayerActivated();
    }
    return out;
}

engine::Json ChestsSection() {
    engine::Json out = engine::Json::object();
    const game::ChestRVSpawnController* spawner = game::ChestRVSpawnController::Instance();
    // The spawner's fields are written only in this branch. Without a spawner the section holds
    // `spawner` as null in their place, and the searches below still run.
    if (spawner != nullptr) {
        out["spawnCount"] = spawner->spawnCount;
        out["frameClock"] = *game::ChestRVSpawnController::frameSpawnTime;
        out["framePeriod"] = spawner->frameChestSpawnPeriod;
        out["harvestDropAt"] = *game::ChestRVSpawnController::harvestSpawnTime;
        out["harvestPeriod"] = spawner->harvestChestSpawnPeriod;
        out["gemEvery"] = spawner->hcSpawnInterval;
        // Asks the spawner for its choice instead of repeating the rule here. The pointer is to
        // const, so only const methods can be called from this section.
        out["next"] = spawner->ChooseChest();
        // Taken from the spawner's reference, while `dropped` below comes from a scene search, so
        // one chest can appear under both.
        out["standing"] = DroppedChest(spawner->spawnedChestInstance.Get());
    } else {
        out["spawner"] = nullptr;
    }
    engine::Json dropped = engine::Json::array();
    for (const auto* rv : engine::FindObjectsOfType<game::ChestRVController>())
        dropped.push_back(DroppedChest(rv->gameObject()));
    for (const auto* game : engine::FindObjectsOfType<game::ChestMinigameController>())
        dropped.push_back(DroppedChest(game->gameObject()));
    out["dropped"] = dropped;
    engine::Json world = engine::Json::array();
    for (const auto* chest : engine::FindObjectsOfType<game::ChestController>()) {
        // A minigame chest is also found as a ChestController and is already listed under
        // `dropped`; without this test it would appear again as a world chest. Random-produce
        // chests stay in the list and are marked by `random`.
        if (dynamic_cast<const game::ChestMinigameController*>(chest) != nullptr) continue;
        world.push_back({{"name", chest->gameObject()->name()},
                         {"position", PointJson(chest->transform()->position())},
                         {"random", dynamic_cast<const game::ChestRandomProduceController*>(chest) != nullptr},
                         {"oneTime", chest->RewardOneTime},
                         {"inCircle", chest->IsInCircle()},
                         {"rewarded", chest->Rewarded()},
                         {"items", Items(chest->GetSpawnItems())}});
    }
    out["world"] = world;
    engine::Json meat = engine::Json::array();
    for (const auto* pickup : engine::FindObjectsOfType<game::RVMeatController>())
        meat.push_back({{"name", pickup->gameObject()->name()},
                        {"position", PointJson(pickup->transform()->position())},
                        {"playerInside", pickup->IsPlayerInside()}});
    out["meat"] = meat;
    return out;
}

engine::Json BoostsSection() {
    // These statics do not need a controller in the scene, so they are filled in before the search
    // and survive the early return below. The effect is reduced to whether its reference is set.
    engine::Json out = {{"attack", *game::ChestBootSpawnController::AttackBoostTime},
                        {"harvest", *game::ChestBootSpawnController::HarvestBoostTime},
                        {"effect", static_cast<bool>(*game::ChestBootSpawnController::vfxInstance)}};
    const game::ChestBootSpawnController* boosts = engine::FindObjectOfType<game::ChestBootSpawnController>();
    if (boosts == nullptr) {
        out["controller"] = nullptr;
        return out;
    }
    out["countdown"] = boosts->currentSpawnTimer;
    // Index 1 means attack; any other value, 0 included, is reported as harvest.
    out["next"] = boosts->index == 1 ? "attack" : "harvest";
    const engine::GameObject* pickup = boosts->activeInstance.Get();
    // Both arms of the conditional must have one type, hence the explicit Json around nullptr.
    out["pickup"] = pickup == nullptr ? engine::Json(nullptr)
                                      : engine::Json{{"name", pickup->name()},
                                                     {"position", PointJson(pickup->transform()->position())}};
    return out;
}

[[maybe_unused]] const bool kSections = [] {
    RegisterStateSection("chests", ChestsSection);
    RegisterStateSection("boosts", BoostsSection);
    return true;
}();

} // namespace
} // namespace app
