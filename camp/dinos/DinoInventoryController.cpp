#include "camp/dinos/DinoInventoryController.h"

#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/save/Database.h"

namespace game {

void DinoInventoryController::Initialize() {
    items_ = Database::Instance().GetData(DB_KEY, std::make_shared<Items>());
    if (!items_) items_ = std::make_shared<Items>();
    const std::string starter(GameConfig::DefaultDino);
    if (!items_->contains(starter)) {
        auto record = DinoDataInstance::Create(starter);
        if (const DinoData* data = DataLoader::Instance().GetDinoData(starter))
            record->stage = std::max(0, static_cast<int32_t>(data->stages.size()) - 1);
        items_->insert_or_assign(starter, record);
    }
}

void DinoInventoryController::Save() { Database::Instance().SetData(DB_KEY, items_, true); }

void DinoInventoryController::Add(const std::string& id, int32_t stacks) {
    if (!items_->contains(id)) {
        items_->insert_or_assign(id, DinoDataInstance::Create(id));
        MarkNew(id);
    }
    DinoDataInstance& record = *items_->find(id)->second;
    record.stacks += stacks;
    record.remainingDropsCache -= stacks;
    Save();
    onUpdated.Invoke();
    if (record.IsMaxStageUpgradable()) onDinoMaxStage.Invoke(id);
    if (record.powerCache < 0) record.RefreshCaches();
    if (record.remainingDropsCache <= 0) onDinoFullyUpgraded.Invoke(id);
}

DinoDataInstance* DinoInventoryController::Get(std::string_view id) const {
    const auto it = items_->find(std::string(id));
    return it == items_->end() ? nullptr : it->second.get();
}

bool DinoInventoryController::TryGet(std::string_view id, DinoDataInstance*& record) const {
    record = Get(id);
    return record != nullptr;
}

} // namespace game
