/*
 * Keeps one level per stat in the save database and uses it to look up a row in the player-upgrade
 * table that the stats share. The current row supplies both the values in force and the meat price
 * of the next level. Buying checks that price, pays it, saves the raised level, then tells the
 * listeners and the task tracker.
 */
#include "world/stats/PlayerStatSingleton.h"

#include <array>
#include <iterator>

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

namespace {
// Each stat's key is built once: the level is read every frame, and the key is made of
// the stat's fixed name only, so it never changes.
const std::string* KeptLevelKey(PlayerStat playerStat) {
    // Built on first use and kept for the program's lifetime. The enum value is the array index,
    // so the kinds must number from 0 without gaps; at() throws if one lies beyond the array.
    static const auto keys = [] {
        std::array<std::string, std::size(kAllPlayerStats)> built;
        for (PlayerStat stat : kAllPlayerStats) built.at(static_cast<size_t>(stat)) = PlayerStatSingleton::LevelKey(stat);
        return built;
    }();
    const auto index = static_cast<size_t>(playerStat);
    return index < keys.size() ? &keys[index] : nullptr;
}

/// The saved level (default 0); a negative saved level is rewritten as 0.
int32_t ReadLevel(const std::string& key) {
    Database& db = Database::Instance();
    const int32_t level = db.GetData(key, int32_t{0});
    if (level < 0) {
        db.SetData(key, int32_t{0}, true);
        return 0;
    }
    return level;
}
} // namespace

int32_t PlayerStatSingleton::GetStatLevel(PlayerStat playerStat) {
    if (const std::string* kept = KeptLevelKey(playerStat)) return ReadLevel(*kept);
    return ReadLevel(LevelKey(playerStat)); // a value outside the kinds
}

const PlayerUpgrade* PlayerStatSingleton::GetCurrentUpgrade(PlayerStat playerStat) {
    return DataLoader::Instance().GetPlayerUpgrade(GetStatLevel(playerStat));
}

bool PlayerStatSingleton::IsMaxLevel(PlayerStat playerStat) {
    return DataLoader::Instance().IsPlayerUpgradeMax(GetStatLevel(playerStat));
}

bool PlayerStatSingleton::CanUpgradeStat(PlayerStat playerStat) {
    // Tested first because the row lookup is clamped into the table: at the top level a row would
    // still come back, with a price.
    if (IsMaxLevel(playerStat)) return false;
    const PlayerUpgrade* row = GetCurrentUpgrade(playerStat);
    return row != nullptr && InventoryController::Instance().HasAmount(kMeat, row->cost);
}

bool PlayerStatSingleton::UpgradeStat(PlayerStat playerStat) {
    if (!CanUpgradeStat(playerStat)) return false;
    // Fetched before the level is raised: at level 2, the row looked up for 2 sets the price and 3
    // is saved.
    const PlayerUpgrade* row = GetCurrentUpgrade(playerStat);
    InventoryController::Instance().RemoveItems(kMeat, row->cost);
    Database::Instance().SetData(LevelKey(playerStat), GetStatLevel(playerStat) + 1, true);
    PlayerData::Save();
    // Raised after the level is stored, because listeners such as PlayerStatController read it
    // back while handling the event.
    onStatUpgrade.Invoke(playerStat);
    TaskController::Instance().Track(TaskType::UpgradePlayer, 1, std::nullopt);
    return true;
}

int32_t PlayerStatSingleton::GetMeatMultiplier(float mult) const {
    const float factor = static_cast<float>(PlayerLevelXPController::Instance().LevelXPData().MeatMultiplier);
    return static_cast<int32_t>(factor * mult);
}

} // namespace game
