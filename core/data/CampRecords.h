#pragma once
// Records of the camp sheets.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ProcessLocal.h"
#include "core/config/ConfigFields.h"
#include "core/data/GameEnums.h"
#include "core/data/RewardMap.h"
#include "engine/util/Event.h"

namespace game {

struct ItemData {
    std::string id;
    std::string image;         ///< icon name
    std::string producePrefab; ///< template of the item lying in the world as produce
    std::string harvestPrefab; ///< template of the item as a carried stack piece
    bool showOnHUD = false;
};

struct WorkerData {
    std::string id;
    std::string icon;
    float movementSpeed = 0;
    int32_t harvestCarry = 0; ///< items carried at once
    float harvestSpeed = 0;
};

/// An owned worker, kept by building slots.
struct WorkerInstance {
    std::string id; ///< the WorkerData id
    int64_t uniqueId = 0;

    /// Raised by the worker's owners when its state changes.
    static inline ProcessLocal<engine::Event<const WorkerInstance&>> WorkerStateChanged{
        "WorkerInstance::WorkerStateChanged"};
};

/// One line of a building's order.
struct Order {
    std::string itemId;
    int32_t targetAmount = 0;
    int32_t currentAmount = 0;

    bool IsFilled() const { return currentAmount >= targetAmount; }
    /// Adds to the line, up to its target; false (and no change) for another
    /// item or a filled line.
    bool Add(std::string_view item, int32_t amount);
};

/// One level of one building: the order that leads to it and what it grants.
struct BuildingUpgradeData {
    int32_t level = 0;
    std::string name; ///< localisation key: "Buildings." followed by the sheet's name cell
    std::string id;   ///< building id
    int32_t xp = 0;
    int32_t unitCount = 0; ///< worker slots at this level
    std::string harvestId;
    int32_t stackMaxSize = 0;
    std::string unitPrefab;
    int32_t unlockLevel = 0;
    int32_t upgradeTime = 0;
    int32_t minPlayerLevel = 0;
    std::vector<Order> orders;
    std::vector<RewardMap> rewards;

    /// Fresh order lines (current amounts 0); play never changes the sheet's lines.
    std::vector<Order> CopyOrders() const;
};

/// One worker slot of a building.
struct SlotData {
    int32_t index = 0;
    int32_t unlockLevel = 0; ///< building level from which the slot exists
    int32_t cost = 0;
};

struct BuildingSlotData {
    std::string BuildingId;
    std::map<int32_t, game::SlotData> SlotData;
};

/// One player level.
struct LevelXPData {
    int32_t level = 0;
    int32_t xpThreshold = 0;
    float expandCircleBy = 0;
    float resourceTimeRegeMult = 0;
    int32_t chestProduceSpawnCount = 0;
    float expeditionDifficultyMult = 0;
    int32_t exchangeResourceAmount = 0;
    std::string unlockDinoId;
    float invasionDifficulty = 0;
    int32_t invasionCooldown = 0;
    std::string invasionDinoId;
    bool invasionBlocks = false;
    int32_t MeatMultiplier = 0;
};

/// One paid level of the player's stats.
struct PlayerUpgrade {
    int32_t level = 0;
    int32_t cost = 0; ///< meat
    float harvestRadiusPerc = 0;
    float harvestSpeedPerc = 0;
    float movementSpeedPerc = 0;
    float attackSpeedPerc = 0;
    int32_t damage = 0;
    int32_t hp = 0;
};

/// One node of the upgrade tree.
struct UpgradeTreeData {
    std::string Id;
    std::string CostItem;
    int32_t CostAmount = 0;
    UpgradeTreeStat Stat = UpgradeTreeStat::WorkerMoveSpeed;
    float Value = 0; ///< amount per level
    int32_t Levels = 0;

    std::string_view GetStatIcon() const;
    std::string_view GetStatName() const;
    /// True for the six player stats, false for the three worker stats.
    bool IsPlayerUpgrade() const;
};

/// One task template.
struct TaskData {
    TaskType Type = TaskType::Harvest;
    int32_t Amount = 0;
    int32_t XpReward = 0;
    std::optional<std::string> Parameter; ///< none when the cell is empty
};
STONECLAW_CONFIG_FIELDS(TaskData);

/// One step of a tribe's task chain.
struct TribeTaskData {
    TribeTaskType TaskType = TribeTaskType::HuntDino;
    std::string Objective;
    int32_t Amount = 0;
    float Multiplier = 1;
    std::vector<RewardMap> Rewards;

    /// The localised description, or its key when the key is missing.
    std::string GetTaskDescription() const;
};

} // namespace game
