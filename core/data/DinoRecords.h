#pragma once
// Records of the dinosaur sheets.
#include <cstdint>
#include <string>
#include <vector>

#include "core/data/GameEnums.h"
#include "core/data/RewardMap.h"

namespace game {

/// A stat and its amount (flat or a percentage, as the stat's consumer reads it).
struct PlayerStatMap {
    PlayerStat stat = PlayerStat::HarvestRadius;
    float value = 0;
};

/// One growth stage of a dinosaur kind.
struct DinoStageData {
    int32_t stackCost = 0;            ///< stacks to collect before growing out of this stage
    int32_t duration = 0;             ///< seconds the growth to the next stage takes
    std::vector<PlayerStatMap> stats; ///< at most three
};

/// A purchasable stat upgrade of a dinosaur kind.
struct DinoUpgradeData {
    int32_t stackCost = 0;
    PlayerStatMap stat;
};

/// One dinosaur kind.
struct DinoData {
    std::string id;
    float cameraSize = 0;
    std::string prefab;
    std::string adultGrowthIap;
    int32_t basePower = 0; ///< power at the last stage without upgrades, computed at load
    Rarity rarity = Rarity::Common;
    std::vector<DinoStageData> stages; ///< empty when the kind has no stage rows
    std::vector<DinoUpgradeData> upgrades;
    bool canHuntInMap = false;
    std::string upgradesPrefab;

    /// The localisation key of the kind's name.
    std::string name() const { return "Dino.Name." + id; }
    /// The stage at `index`, the last one at or past the end; null for a
    /// negative index or a kind without stages.
    const DinoStageData* GetStage(int index) const;
    /// The adult stage; null for a kind without stages.
    const DinoStageData* GetLastStage() const;
};

/// One wild group of the camp world.
struct DinoSpawnData {
    std::string Id;
    std::string Prefab;
    float DifficultyMultiplier = 0;
    std::string EggDinoId;
    int32_t EggCount = 0;
    float FreeChance = 0;
    int32_t UnlockLevel = 0;
    std::string UnlockDialogId;
    float AggroDistance = 0;
    float ActivationDistance = 0;
    bool IsRespawnable = false;
    int32_t MinDinos = 0;
    int32_t MaxDinos = 0;
    int32_t RespawnTimer = 0;
    float ChanceToAttack = 0;
    int32_t MeatPerDino = 0;
    int32_t XpPerDino = 0;
    RewardMap GroupClearReward; ///< granted when the whole group is cleared
};

} // namespace game
