/*
 * Keeps a running bonus per stat, built from the saved levels at start and raised by each
 * purchase, so reading a stat touches no saved data.
 */
#include "camp/upgrades/PlayerUpgradeTreeController.h"

#include "camp/tasks/TaskController.h"
#include "core/data/DataLoader.h"
#include "core/save/Database.h"

namespace game {

void PlayerUpgradeTreeController::Initialize() {
    Database& db = Database::Instance();
    for (const auto& [id, node] : DataLoader::Instance().UpgradeTreeData) {
        const int32_t level = db.GetData(LevelKey(node.Id), int32_t{0});
        // Nodes sharing a stat add up: 0.5 at level 3 and 1 at level 2 give 3.5.
        if (level > 0) cache_[node.Stat] += node.Value * static_cast<float>(level);
    }
}

float PlayerUpgradeTreeController::GetStat(UpgradeTreeStat stat) const {
    const auto it = cache_.find(stat);
    return it == cache_.end() ? 0.0f : it->second;
}

void PlayerUpgradeTreeController::Upgrade(const std::string& id) {
    Database& db = Database::Instance();
    db.SetData(LevelKey(id), db.GetData(LevelKey(id), int32_t{0}) + 1, true);
    // Adds one level's value, matching what Initialize would sum from the level just saved.
    if (const UpgradeTreeData* node = DataLoader::Instance().GetUpgradeTreeData(id))
        cache_[node->Stat] += node->Value;
    TaskController::Instance().Track(TaskType::UpgradePlayer, 1, std::nullopt);
    onUpgrade.Invoke(id);
}

} // namespace game
