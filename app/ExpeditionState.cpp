// The expedition map, the camp's expedition bots and the camp's invasion in every
// state dump: `map` (the pins with their targets, the countdown to the next reset,
// the onboarding, a won pin waiting for its reward), `bots` (each bot's place,
// target, mount, time left and whether the player stands at it) and `invasion`
// (countdown, circle, living enemies, locked resources).
#include "app/StateDump.h"

#include "core/data/EnumNames.h"
#include "core/save/Database.h"
#include "engine/object/Find.h"
#include "engine/util/Clock.h"
#include "modes/expedition/ExpeditionBotSpawnController.h"
#include "modes/expedition/ExpeditionBotStatController.h"
#include "modes/expedition/ExpeditionController.h"
#include "modes/expedition/ExpeditionPinController.h"
#include "modes/invasion/InvasionSpawner.h"
#include "modes/invasion/NPCInvasionControllers.h"
#include "screens/expedition/ExpeditionScreens.h"
#include "world/characters/HPController.h"

namespace app {
namespace {

// The part common to map pins, expedition bots and the won pin. Callers add their own keys to the
// returned object afterwards, so a key added here appears in all three and must not clash with
// theirs, such as `id`, `mount` or `position`.
engine::Json RecordJson(const game::ExpeditionPinData& data) {
    return {{"target", data.TargetDinoId},
            {"targetRarity", std::string(game::EnumName(data.TargetRarity))},
            {"baseRarity", std::string(game::EnumName(data.BaseRarity))},
            {"dinos", data.PossibleDinoIds},
            {"terrain", std::string(game::EnumName(data.TerrainType))},
            {"completed", data.Completed}};
}

// Works with and without a live controller. Without one, `scene` is false and `pins` is an empty
// array, while the ids, the reset timer, the onboarding and the won pin are still reported,
// because they come from static calls and the database.
engine::Json MapSection() {
    using game::ExpeditionController;
    engine::Json pins = engine::Json::array();
    ExpeditionController* controller = ExpeditionController::Instance();
    if (controller != nullptr) {
        for (const auto& pin : controller->Pins) {
            // Pins that no longer exist are skipped, so the position in this array need not match
            // the index in the controller's list. Use `id` or `pin` to identify an entry.
            if (!pin) continue;
            engine::Json entry = RecordJson(*pin->Data);
            entry["pin"] = pin->gameObject()->name();
            entry["id"] = pin->UniqueId();
            entry["active"] = pin->IsActivePin();
            pins.push_back(std::move(entry));
        }
    }
    // The default is an empty shared_ptr, so a missing key and a stored null look the same here:
    // both put null under `wonPin`.
    auto won = game::Database::Instance().GetData(ExpeditionController::kCompletedExpedition,
                                                  std::shared_ptr<game::ExpeditionPinData>());
    const game::ExpeditionRewardPanelController* reward = game::ExpeditionRewardPanelController::Instance();
    return {{"scene", controller != nullptr},
            {"pins", std::move(pins)},
            {"activeIds", ExpeditionController::GetActiveIds()},
            {"resetIn", ExpeditionController::GetTimer()},
            {"onboarding", ExpeditionController::IsOnboardingActive()},
            {"refreshUsed",
             game::Database::Instance().GetData(game::ExpeditionPinRefreshHUD::kRefreshConsumed, false)},
            {"wonPin", won != nullptr ? RecordJson(*won) : engine::Json(nullptr)},
            {"rewardPanel", reward != nullptr && reward->IsOpen()}};
}

engine::Json BotsSection() {
    engine::Json bots = engine::Json::array();
    const auto* spawner = engine::FindObjectOfType<game::ExpeditionBotSpawnController>();
    if (spawner != nullptr) {
        for (const auto& bot : spawner->Bots()) {
            // A bot that has no expedition data yet is left out, because everything below reads
            // from that record. The list can therefore be shorter than the spawner's.
            if (!bot || !bot->ExpeditionPinData()) continue;
            const game::ExpeditionPinData& data = *bot->ExpeditionPinData();
            engine::Json entry = RecordJson(data);
            entry["spawnPoint"] = data.SpawnPointIndex;
            entry["mount"] = data.DinoId;
            entry["position"] = PointJson(bot->transform()->position());
            // Measured against the game's wall clock, so the console's `clock +60` lowers it by
            // 60. The cast drops the fraction towards zero: 90.7 gives 90. Once the date has
            // passed the value turns negative instead of stopping at 0.
            entry["secondsLeft"] =
                static_cast<int64_t>((data.ExpirationDate - engine::Clock::Now()).TotalSeconds());
            entry["playerInside"] = bot->IsPlayerInside();
            bots.push_back(std::move(entry));
        }
    }
    // `saved` counts the stored records and is read without the spawner, so it is reported even
    // when `scene` is false. It need not equal the number of entries in `bots`.
    return {{"scene", spawner != nullptr},
            {"bots", std::move(bots)},
            {"saved", game::ExpeditionBotSpawnController::SavedRecords()->size()}};
}

// Unlike the map and the bots, the whole section is null without a spawner: every value in it
// except the saved count comes from that object.
engine::Json InvasionSection() {
    const game::InvasionSpawner* spawner = game::InvasionSpawner::Instance();
    if (spawner == nullptr) return nullptr;
    engine::Json enemies = engine::Json::array();
    for (const auto& enemy : spawner->Enemies()) {
        if (!enemy) continue;
        const game::HPController* hp = enemy->GetHPController();
        // The leader is recognised by having the leader component, not by name or position in the
        // list. As in the tribe dump, health 0 also stands for an enemy without an HP controller.
        enemies.push_back({{"name", enemy->gameObject()->name()},
                           {"leader", enemy->GetComponent<game::NPCInvasionLeaderController>() != nullptr},
                           {"health", hp != nullptr ? hp->GetCurrentHP() : 0},
                           {"position", PointJson(enemy->transform()->position())}});
    }
    // `saved` is the enemy count last written to the database, 0 if there is none, while `enemies`
    // lists the ones in the scene. The two can differ between a change in the scene and the next
    // write.
    return {{"countdown", spawner->currentSpawnTimer()},
            {"active", spawner->IsActive()},
            {"center", PointJson(spawner->SpawnCenter())},
            {"diameter", spawner->SpawnDiameter()},
            {"saved", game::Database::Instance().GetData(game::InvasionSpawner::kEnemyCount, 0)},
            {"enemies", std::move(enemies)},
            {"locked", spawner->LockedCount()}};
}

// One initialiser registers all three sections, so they are added in this order. The functions are
// only handed over here and run when a dump is made, by which time the game objects they look up
// may exist.
[[maybe_unused]] const bool kSections = [] {
    RegisterStateSection("map", MapSection);
    RegisterStateSection("bots", BotsSection);
    RegisterStateSection("invasion", InvasionSection);
    return true;
}();

} // namespace
} // namespace app
