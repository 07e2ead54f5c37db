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

DinoDataInstance* DinoInventoryController::Get(std::string_view id) const {
    const auto it = items_->find(std::string(id));
    return it == items_->end() ? nullptr : it->second.get();
}

void DinoInventoryController::UnmarkNew(std::string_view id) {
    if (auto it = newItems_.find(id); it != newItems_.end()) newItems_.erase(it);
}

bool DinoInventoryController::TryGet(std::string_view id, DinoDataInstance*& record) const {
    record = Get(id);
    return record != nullptr;
}

} // namespace game
