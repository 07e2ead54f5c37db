#pragma once
// Records of the adventure and store sheets, and the plain records that the
// adventure modes and the shop keep in memory or in the save store.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/config/ConfigFields.h"
#include "core/config/ConfigValues.h"
#include "core/data/DinoRecords.h"
#include "core/data/GameEnums.h"
#include "core/data/RewardMap.h"
#include "core/save/SaveJson.h"
#include "engine/util/DateTime.h"

namespace game {

struct BossWaveDinoSpawnData {
    std::string Prefab;
    int32_t Count = 0;
    float HpMult = 0;
    float DmgMult = 0;
};

struct BossWaveData {
    int32_t DinoCount = 0; ///< sum of the wave's spawn counts
    std::vector<BossWaveDinoSpawnData> Dinos;
    std::vector<RewardMap> Reward;
};

struct BossData {
    std::string Id;
    std::vector<BossWaveData> Waves; ///< index = wave number from 0
    int32_t UnlockLevel = 0;
};

/// Progress of a boss being fought, saved by the boss service.
struct OngoingBossData {
    std::string Id;
    int32_t Progress = 0;
    int32_t TotalProgress = 0;

    OngoingBossData() = default;
    explicit OngoingBossData(std::string id) : Id(std::move(id)) {}
};

struct ActiveBossData {
    std::string Id;
    int32_t ProgressMade = 0;
};

struct EnemyTribeUnitData {
    std::string Prefab;
    int32_t Count = 0;

    EnemyTribeUnitData() = default;
    EnemyTribeUnitData(std::string prefab, int32_t count) : Prefab(std::move(prefab)), Count(count) {}
};

struct EnemyTribeData {
    std::string Id;
    std::vector<EnemyTribeUnitData> Units;
    int32_t UnlockLevel = 0;
    std::vector<RewardMap> Reward;
    float HpMult = 0;
    float DmgMult = 0;
    float SpeedMult = 0;
    int32_t TotalUnits = 0; ///< sum of the units' counts

    EnemyTribeData() = default;
    explicit EnemyTribeData(std::string id) : Id(std::move(id)) {}
};

struct ActiveEnemyTribeData {
    std::string Id;
    bool IsWon = false;
};

struct BattlePassLevel {
    RewardMap PremiumReward;
    RewardMap FreeReward;
    int32_t Points = 0; ///< points needed for the level
};

/// One shop pack variant.
struct StoreData {
    std::string packId;
    int32_t openCount = 0;
    int32_t hcPrice = 0;
    std::optional<std::string> requiresItemId;
    int32_t rewardAmount = 0;
    std::vector<RewardMap> rarityDrop; ///< id = a rarity name, amount = its drop chance
};

struct SpecialOfferData {
    std::string id;
    std::vector<RewardMap> rewardsMap;
    int32_t activeAtPlayerLevel = 0;
    int32_t reactivateEveryLevels = 0;
    int32_t activeDuration = 0;
    std::string hudIcon;
    bool buyOnlyOnce = false;
};

struct ActiveSpecialOffer {
    std::string Id;
    float ActiveDuration = 0; ///< remaining time
};

/// Rewarded-video tuning of one player level.
struct DynamicRVData {
    int32_t level = 0;
    float dynamicRVHUDScale = 0;
    float dynamicRVChestScale = 0;
    int32_t chestRVRewardCount = 0; ///< video chests available at that level; 0 means none
    std::vector<RewardMap> dynamicHUDResourceMap;
    std::vector<RewardMap> dynamicChestResourceMap;
};

/// A reward offered for choice in a chest.
struct ChestChoiceReward {
    std::optional<std::string> Id;
    std::string Name;
    std::string Description;
    Color RarityColor;
    RewardMap ChoiceReward;
    game::PurchaseMethod PurchaseMethod = game::PurchaseMethod::None;
    int32_t Price = 0;
    std::optional<std::string> VipIdFallback;
    bool VIPOnly = false;

    /// A copy of the shown parts; Id, VipIdFallback and VIPOnly keep their defaults.
    ChestChoiceReward Duplicate() const;
};
STONECLAW_CONFIG_FIELDS(ChestChoiceReward);

struct MultiplayerRankReward {
    int32_t Trophies = 0;
    std::vector<RewardMap> Rewards;
};
STONECLAW_CONFIG_FIELDS(MultiplayerRankReward);

struct ActiveMultiplayerData {
    int32_t PlayerRank = 0;
};

struct LeaderboardProfile {
    std::string name;
    bool isPlayer = false;
    int32_t rank = 0;
    int32_t botStartScore = 0;
    int32_t botCurrentScore = 0;
    int32_t botEndScore = 0;

    /// The player's trophies (read from the inventory by the caller), or the bot's current score.
    int32_t GetCurrentScore(int32_t playerTrophies) const {
        return isPlayer ? playerTrophies : botCurrentScore;
    }
};
SAVE_RECORD(LeaderboardProfile, name, isPlayer, rank, botStartScore, botCurrentScore, botEndScore);

/// A generated arena opponent.
struct MultiplayerBotData {
    std::string Name;
    game::DinoData DinoData;
    std::map<PlayerStat, int32_t> StatLevels;

    /// Generates an opponent for a player of that average mount rarity
    /// (GameUtils.GetAverageRarityMount) and those stat levels
    /// (PlayerStatSingleton.GetStatLevel). Defined beside the name list it draws from
    /// (modes/leaderboard/MultiplayerBotData.cpp).
    MultiplayerBotData(Rarity averageRarityMount, const std::function<int32_t(PlayerStat)>& currentStatLevel);
    MultiplayerBotData() = default;
};

/// A map pin of an expedition.
struct ExpeditionPinData {
    game::ExpeditionType ExpeditionType = game::ExpeditionType::HuntingGround;
    game::TerrainType TerrainType = game::TerrainType::Valley;
    int32_t TileSize = 126;
    uint32_t UniqueId = 0;
    bool Completed = false;
    Rarity BaseRarity = Rarity::Common;
    Rarity TargetRarity = Rarity::Common;
    std::string TargetDinoId;
    std::vector<std::string> PossibleDinoIds;
    /// Local date-time after which a bot's expedition is no longer offered.
    engine::DateTime ExpirationDate;
    std::string DinoId;
    int32_t SpawnPointIndex = -1; ///< -1: not placed
};
SAVE_RECORD(ExpeditionPinData, ExpeditionType, TerrainType, TileSize, UniqueId, Completed, BaseRarity, TargetRarity,
            TargetDinoId, PossibleDinoIds, ExpirationDate, DinoId, SpawnPointIndex)

} // namespace game
