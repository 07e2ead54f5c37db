#include "world/stats/PlayerStatSingleton.h"

#include "core/data/DataLoader.h"
#include "core/data/EnumNames.h"
#include "camp/tasks/TaskController.h"
#include "core/save/Database.h"
#include "core/session/PlayerData.h"
#include "world/inventory/InventoryController.h"
#include "world/player/PlayerLevelXPController.h"

namespace game {

namespace {
constexpr const char* kMeat = "meat";
} // namespace

std::string PlayerStatSingleton::LevelKey(PlayerStat playerStat) {
    return "player_" + std::string(EnumName(playerStat)) + "_level";
}

int32_t PlayerStatSingleton::GetStatLevel(PlayerStat playerStat) {
    Database& db = Database::Instance();
    const std::string key = LevelKey(playerStat);
    const int32_t level = db.GetData(key, int32_t{0});
    if (level < 0) {
        db.SetData(key, int32_t{0}, true);
        return 0;
    }
    return level;
}

const PlayerUpgrade* PlayerStatSingleton::GetCurrentUpgrade(PlayerStat playerStat) {
    return DataLoader::Instance().GetPlayerUpgrade(GetStatLevel(playerStat));
}

bool PlayerStatSingleton::IsMaxLevel(PlayerStat playerStat) {
    return DataLoader::Instance().IsPlayerUpgradeMax(GetStatLevel(playerStat));
}

bool PlayerStatSingleton::CanUpgradeStat(PlayerStat playerStat) {
    if (IsMaxLevel(playerStat)) return false;
    const PlayerUpgrade* row = GetCurrentUpgrade(playerStat);
    return row != nullptr && InventoryController::Instance().HasAmount(kMeat, row->cost);
}

bool PlayerStatSingleton::UpgradeStat(PlayerStat playerStat) {
    if (!CanUpgradeStat(playerStat)) return false;
    const PlayerUpgrade* row = GetCurrentUpgrade(playerStat);
    InventoryController::Instance().RemoveItems(kMeat, row->cost);
    Database::Instance().SetData(LevelKey(playerStat), GetStatLevel(playerStat) + 1, true);
    PlayerData::Save();
    onStatUpgrade.Invoke(playerStat);
    TaskController::Instance().Track(TaskType::UpgradePlayer, 1, std::nullopt);
    return true;
}

int32_t PlayerStatSingleton::GetMeatMultiplier(float mult) const {
    const float factor = static_cast<float>(PlayerLevelXPController::Instance().LevelXPData().MeatMultiplier);
    return static_cast<int32_t>(factor * mult);
}

} // namespace game
