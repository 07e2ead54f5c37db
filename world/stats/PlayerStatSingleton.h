#pragma once
// The player's saved upgrade level of each stat kind, and the player-upgrade
// row each level reads.
#include <cstdint>
#include <string>

#include "core/Singleton.h"
#include "core/data/CampRecords.h"
#include "core/data/GameEnums.h"
#include "engine/util/Event.h"

namespace game {

class PlayerStatSingleton : public Singleton<PlayerStatSingleton> {
public:
    using OnStatUpgrade = engine::Event<PlayerStat>;

    /// Raised after a stat's level grows.
    OnStatUpgrade onStatUpgrade;

    /// "player_" + the stat's name + "_level".
    static std::string LevelKey(PlayerStat playerStat);
    /// The saved level (default 0); a negative saved level is rewritten as 0.
    int32_t GetStatLevel(PlayerStat playerStat);
    /// The player-upgrade row of the stat's level (clamped into the table); null for an empty table.
    const PlayerUpgrade* GetCurrentUpgrade(PlayerStat playerStat);
    /// The stat's level has reached the number of rows.
    bool IsMaxLevel(PlayerStat playerStat);
    /// Not at maximum, the row exists and the inventory holds its cost of meat.
    bool CanUpgradeStat(PlayerStat playerStat);
    /// Buys the next level for the current row's meat cost; false when it cannot.
    bool UpgradeStat(PlayerStat playerStat);
    /// The current level row's meat multiplier x mult, truncated.
    int32_t GetMeatMultiplier(float mult) const;
};

} // namespace game
