/*
 * Changes the player's state directly through the game's controllers, taking the item, dinosaur
 * and tribe kinds from the loaded sheets. The resource commands share HudItems, so giving and
 * taking touch the same items. The two stage commands share ChangeOwnedDinos, which ends in one
 * save and one notification, while the upgrade wipe walks the records itself. The tribe reset also
 * has to reach tribes without a controller, so it falls back to writing their save keys.
 */
#include "fx/devtools/Cheats.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "camp/buildings/BuildingController.h"
#include "camp/dinos/DinoInventoryController.h"
#include "camp/tasks/TaskController.h"
#include "camp/tribe/TribeController.h"
#include "economy/offers/BattlePassController.h"
#include "engine/scene/SceneManager.h"
#include "core/data/DataLoader.h"
#include "core/save/Database.h"
#include "core/session/PlayerData.h"
#include "engine/io/Application.h"
#include "engine/object/Find.h"
#include "world/inventory/InventoryController.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerLevelXPController.h"

namespace game {

namespace {

std::vector<std::string> HudItems() {
    std::vector<std::string> ids;
    for (const auto& entry : DataLoader::Instance().ItemData)
        if (entry.value.showOnHUD) ids.push_back(entry.key);
    return ids;
}

/// Applies `change` to every owned dinosaur (those growing left out when asked), takes up to
/// 100 stacks from each, then saves the inventory and tells its listeners once.
template <class Change>
void ChangeOwnedDinos(Change change, bool skipGrowing = false) {
    auto& inventory = DinoInventoryController::Instance();
    for (const auto& [id, record] : inventory.GetAllDinos()) {
        if (skipGrowing && record->IsGrowingStarted()) continue;
        change(*record);
        // The cost is capped by what is held: 130 stacks become 30, and 40 become 0. RefreshCaches
        // comes after both the change and the cost, so it sees the final record.
        record->stacks -= std::min(record->stacks, 100);
        record->RefreshCaches();
    }
    inventory.Save();
    inventory.onUpdated.Invoke();
}

} // namespace

void Cheats::GetResources(int32_t amount) {
    for (const auto& id : HudItems()) InventoryController::Instance().AddItem(id, amount);
}

void Cheats::LoseResources(int32_t amount) {
    InventoryController& inventory = InventoryController::Instance();
    for (const auto& id : HudItems()) {
        // Never asks for more than is held: with amount 200 and 50 in the inventory, 50 are
        // removed, and an item at 0 is skipped.
        const int32_t held = std::min(amount, inventory.GetAmount(id));
        if (held > 0) inventory.RemoveItems(id, held);
    }
}

void Cheats::GetMeat() { InventoryController::Instance().AddItem("meat", 100); }

void Cheats::GiveDinoStacks() {
    std::vector<std::string> ids;
    for (const auto& entry : DataLoader::Instance().DinoData) ids.push_back(entry.key);
    for (const auto& id : ids) DinoInventoryController::Instance().Add(id, 2);
}

void Cheats::DowngradeDinos() {
    ChangeOwnedDinos([](DinoDataInstance& record) {
        record.stage = 0;
        // Growing dinosaurs pass through here too, since skipGrowing stays false, so the end time
        // is reset along with the stage.
        record.growthEndTime = -1;
    });
}

void Cheats::UpgradeDinos() {
    ChangeOwnedDinos([](DinoDataInstance& record) {
        const DinoData* data = record.Data();
        // Index of the last stage: three stages give 2, so stage 1 becomes 2 and stage 2 stays.
        // The cast comes before the subtraction so that an empty list gives -1, lifted to 0,
        // instead of wrapping around. The stacks are taken even when the stage did not move.
        const int32_t last = data ? std::max(0, static_cast<int32_t>(data->stages.size()) - 1) : 0;
        record.stage = std::min(record.stage + 1, last);
    }, true);
}

void Cheats::LevelUp() {
    PlayerLevelXPController& levels = PlayerLevelXPController::Instance();
    if (levels.isMax()) return;
    if (PlayerController* player = PlayerController::Instance())
        levels.BurstXPIconsFromWorld(player->transform()->position(), 0.5f);
    // With a threshold of 120 and 45 already held this adds 75; the floor at 0 keeps a surplus
    // from turning into a negative grant.
    levels.AddXP(std::max(0, levels.LevelXPData().xpThreshold - levels.currentXP()));
}

void Cheats::UpgradeAllBuildings() {
    // ForceCompleteUpgrade itself skips a building whose order or level is still locked.
    for (BuildingController* building : engine::FindObjectsOfType<BuildingController>()) building->ForceCompleteUpgrade();
}

void Cheats::RemoveAllPerks() {
    for (const char* key : kPerkKeys) Database::Instance().SetData(key, false, true);
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name());
}

void Cheats::ResetTribeProgress() {
    Database& db = Database::Instance();
    for (const auto& entry : DataLoader::Instance().TribeTaskData) {
        if (TribeController* tribe = TribeController::GetTribeController(entry.key)) {
            tribe->ResetProgress();
            // A loaded controller has reset itself by now; the keys below are written only for
            // tribes without one.
            continue;
        }
        db.SetData(TribeController::kTaskIndexKeyPrefix + entry.key, int32_t{-1}, true);
        db.SetData(TribeController::kTaskProgressKeyPrefix + entry.key, int32_t{0}, true);
    }
}

int Cheats::AdvanceTribeProgress() {
    // A claim may open panels that register or drop tribes: walk a copy.
    const auto tribes = TribeController::TribeControllers();
    int advanced = 0;
    for (const auto& tribe : tribes) {
        if (!tribe || tribe->IsNotStarted() || tribe->IsFinished()) continue;
        tribe->FinishCurrentTask();
        ++advanced;
    }
    return advanced;
}

void Cheats::CompleteVisibleTasks() { TaskController::Instance().CompleteVisibleTasks(); }

void Cheats::GiveBattlePassPoint() { BattlePassController::Instance().GivePoints(1); }

void Cheats::UndoAllDinoUpgrades() {
    for (const auto& [id, record] : DinoInventoryController::Instance().GetAllDinos()) {
        // Cleared before the refresh so that the caches follow the empty list, with the listeners
        // told last.
        record->upgrades.clear();
        record->RefreshCaches();
        record->NotifyUpdated();
    }
}

void Cheats::GainSC() { PlayerData::EarnSC(std::numeric_limits<int32_t>::max()); }

void Cheats::ResetProgress() {
    // The order matters: the wiped save is written while saving is still on, and saving goes off
    // before Quit so that shutting down does not store the old state again.
    Database::Instance().ForceResetSave();
    Database::Instance().ForceWriteSave();
    PlayerData::SetSave(false);
    engine::Application::Quit();
}

} // namespace game
