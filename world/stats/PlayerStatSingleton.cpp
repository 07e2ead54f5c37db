#include "world/stats/PlayerStatSingleton.h"

#include "core/data/DataLoader.h"
#include "core/data/EnumNames.h"
#include "core/save/Database.h"
#include "world/inventory/InventoryController.h"

namespace game {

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
    return row != nullptr && InventoryController::Instance().HasAmount("meat", row->cost);
}

} // namespace game
