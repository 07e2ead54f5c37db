/*
 * Carries out every change to the owned dinosaurs. An operation finds the record, checks its
 * conditions and returns early on refusal, so a refused call alters nothing. After the change,
 * Changed saves and tells listeners; gains of stacks or a stage also go through NotifyProgress.
 * GrantAdult saves and raises its events itself, because it must also write the player data before
 * any listener runs.
 */
#include "camp/dinos/DinoInventoryController.h"

#include "camp/tasks/TaskController.h"
#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/save/Database.h"
#include "core/session/PlayerData.h"
#include "engine/util/Debug.h"
#include "engine/util/Clock.h"

namespace game {

void DinoInventoryController::Initialize() {
    items_ = Database::Instance().GetData(DB_KEY, std::make_shared<Items>());
    if (!items_) items_ = std::make_shared<Items>();
    // A saved stage past the kind's sheet (the sheet lost rows) would index past its stages.
    for (const auto& [id, record] : *items_) {
        const DinoData* data = DataLoader::Instance().GetDinoData(id);
        // A kind the sheets lack keeps its record untouched, as there is no stage range to check
        // it against.
        if (record == nullptr || data == nullptr || data->stages.empty()) continue;
        const int32_t last = static_cast<int32_t>(data->stages.size()) - 1;
        if (record->stage > last || record->stage < 0) {
            engine::Debug::LogWarning("dino_inventory: " + id + " stage " + std::to_string(record->stage) +
                                      " brought into 0.." + std::to_string(last));
            // With 3 stages the last index is 2, so a saved 4 becomes 2 and a saved -1 becomes 0.
            record->stage = std::clamp(record->stage, 0, last);
        }
        if (record->stacks < 0) record->stacks = 0;
    }
    const std::string starter(GameConfig::DefaultDino);
    if (!items_->contains(starter)) {
        auto record = DinoDataInstance::Create(starter);
        // A starter kind without stages would give -1 here; the max keeps it at stage 0, as does a
        // missing row.
        if (const DinoData* data = DataLoader::Instance().GetDinoData(starter))
            record->stage = std::max(0, static_cast<int32_t>(data->stages.size()) - 1);
        items_->insert_or_assign(starter, record);
    }
}

// The pointer is owned by the collection, so code that raises events and uses the record
// afterwards should hold the shared_ptr instead.
DinoDataInstance* DinoInventoryController::Get(std::string_view id) const {
    const auto it = items_->find(std::string(id));
    return it == items_->end() ? nullptr : it->second.get();
}

void DinoInventoryController::UnmarkNew(std::string_view id) {
    // Finding by string_view and erasing by iterator avoids building a std::string for the lookup.
    if (auto it = newItems_.find(id); it != newItems_.end()) newItems_.erase(it);
}

bool DinoInventoryController::TryGet(std::string_view id, DinoDataInstance*& record) const {
    record = Get(id);
    return record != nullptr;
}

void DinoInventoryController::Save() {
    Database::Instance().SetData(DB_KEY, items_, true);
}

// Saving comes first, so listeners run after the change has been handed to the database.
void DinoInventoryController::Changed(DinoDataInstance& record) {
    Save();
    record.onUpdated.Invoke();
    onUpdated.Invoke();
}

// Both events report a state, not a transition: an adult that receives more stacks raises
// onDinoMaxStage again, so listeners must cope with repeats.
void DinoInventoryController::NotifyProgress(DinoDataInstance& record) {
    const std::string id = record.id; // a listener may change the collection
    if (record.IsMaxStageUpgradable()) onDinoMaxStage.Invoke(id);
    if (record.powerCache < 0) record.RefreshCaches();
    if (record.remainingDropsCache <= 0) onDinoFullyUpgraded.Invoke(id);
}

// Zero stacks are accepted and still add a kind that is not owned yet; a negative count or an
// unknown kind is refused before the collection is touched.
void DinoInventoryController::Add(const std::string& id, int32_t stacks) {
    if (stacks < 0 || DataLoader::Instance().GetDinoData(id) == nullptr) {
        engine::Debug::LogError("Dinosaur stacks refused: " + std::to_string(stacks) + " of \"" + id + "\"");
        return;
    }
    auto it = items_->find(id);
    if (it == items_->end()) {
        it = items_->insert_or_assign(id, DinoDataInstance::Create(id)).first;
        MarkNew(id);
    }
    const std::shared_ptr<DinoDataInstance> record = it->second; // kept alive through the events
    record->stacks += stacks;
    // Keeps a computed cache right without a full refresh: 13 needed and 5 given leaves 8. On a
    // record not computed yet the value doesn't matter, since RefreshCaches overwrites it from the
    // stacks.
    record->remainingDropsCache -= stacks;
    Changed(*record);
    NotifyProgress(*record);
}

bool DinoInventoryController::Remove(const std::string& id, int32_t stacks) {
    DinoDataInstance* record = Get(id);
    if (record == nullptr) return false;
    if (stacks < 0) {
        engine::Debug::LogError("A negative dinosaur stack removal refused: " + id);
        return false;
    }
    // Asking for 5 with 3 held takes 3 and still returns true, so the result does not tell how
    // many were taken.
    record->stacks -= std::clamp(stacks, 0, record->stacks);
    Changed(*record);
    return true;
}

bool DinoInventoryController::StartGrowth(const std::string& id) {
    DinoDataInstance* record = Get(id);
    if (record == nullptr || record->IsMaxStage()) return false;
    const DinoStageData* stage = record->Data() ? record->Data()->GetStage(record->stage) : nullptr;
    if (stage == nullptr || record->stacks < stage->stackCost) return false;
    record->stacks -= stage->stackCost;
    // The end is an absolute time, so growth goes on while the game is closed: started at 1000
    // with a duration of 600, it ends at 1600. The stage itself moves only in GrowUp.
    record->growthEndTime = engine::Clock::Now().ToUnixSeconds() + stage->duration;
    Changed(*record);
    return true;
}

bool DinoInventoryController::SpeedUp(const std::string& id) {
    DinoDataInstance* record = Get(id);
    if (record == nullptr) return false;
    // 1 is long past yet above zero, so the growth counts as both started and complete. Using -1
    // would make it look never paid for.
    record->growthEndTime = 1;
    Changed(*record);
    return true;
}

bool DinoInventoryController::GrowUp(const std::string& id) {
    DinoDataInstance* record = Get(id);
    if (record == nullptr || record->IsMaxStage()) return false;
    // Clears the finished timer; otherwise the new stage would at once count as started and
    // complete.
    record->growthEndTime = -1;
    record->stage += 1;
    // Holds the record through the events, since a listener may change the collection that owns
    // it.
    const std::shared_ptr<DinoDataInstance> keep = items_->at(id);
    Changed(*keep);
    NotifyProgress(*keep);
    TaskController::Instance().Track(TaskType::GrowDino, 1, std::nullopt);
    return true;
}

// The kind is checked before anything is added, so a refusal leaves no empty record behind. A
// dinosaur already owned keeps its stacks and upgrades.
bool DinoInventoryController::GrantAdult(const std::string& id) {
    const DinoData* data = DataLoader::Instance().GetDinoData(id);
    if (data == nullptr || data->stages.empty()) {
        engine::Debug::LogError("A paid adult of an unknown dinosaur or one without stages: " + id);
        return false;
    }
    if (!Has(id)) {
        items_->insert_or_assign(id, DinoDataInstance::Create(id));
        MarkNew(id);
    }
    const std::shared_ptr<DinoDataInstance> record = items_->at(id);
    record->growthEndTime = -1;
    record->stage = static_cast<int32_t>(data->stages.size()) - 1;
    // The jump may skip several stages, so the stacks needed are worked out anew before listeners
    // read them.
    record->RefreshCaches();
    // Paid for with money: on the device before anything else can go wrong.
    Save();
    PlayerData::Save();
    record->onUpdated.Invoke();
    onUpdated.Invoke();
    onDinoMaxStage.Invoke(id);
    return true;
}

bool DinoInventoryController::UnlockUpgrade(const std::string& id, int upgradeIndex) {
    DinoDataInstance* record = Get(id);
    if (record == nullptr || record->Data() == nullptr || upgradeIndex < 0 ||
        static_cast<size_t>(upgradeIndex) >= record->Data()->upgrades.size())
        return false;
    const int32_t cost = record->Data()->upgrades[static_cast<size_t>(upgradeIndex)].stackCost;
    // An upgrade already unlocked is refused before payment, so a repeated call doesn't charge
    // twice.
    if (record->IsUpgradeUnlocked(upgradeIndex) || record->stacks < cost) return false;
    record->UnlockUpgradeWithoutNotifying(upgradeIndex);
    record->stacks -= cost;
    Changed(*record);
    return true;
}

} // namespace game
