#include "camp/upgrades/PlayerUpgradeTreeController.h"

#include "camp/tasks/TaskController.h"
#include "core/data/DataLoader.h"
#include "core/save/Database.h"

namespace game {

void PlayerUpgradeTreeController::Initialize() {
    for (const auto& entry : DataLoader::Instance().UpgradeTreeData) {
        const UpgradeTreeData& node = entry.value;
        const int32_t level = Database::Instance().GetData(kLevelPrefix + node.Id, int32_t{0});
        if (level > 0) cache_[node.Stat] += node.Value * static_cast<float>(level);
    }
}

float PlayerUpgradeTreeController::GetStat(UpgradeTreeStat stat) const {
    const auto it = cache_.find(stat);
    return it == cache_.end() ? 0.0f : it->second;
}

void PlayerUpgradeTreeController::Upgrade(const std::string& id) {
    const UpgradeTreeData* node = DataLoader::Instance().GetUpgradeTreeData(id);
    if (node == nullptr) return;
    Database& db = Database::Instance();
    db.SetData(kLevelPrefix + id, db.GetData(kLevelPrefix + id, int32_t{0}) + 1, true);
    cache_[node->Stat] += node->Value;
    TaskController::Instance().Track(TaskType::UpgradePlayer, 1, std::nullopt);
    onUpgrade.Invoke(id);
}

} // namespace game
