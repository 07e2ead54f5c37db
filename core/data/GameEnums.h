/*
 * Defines the scoped enumerations with explicit numeric values and declares, for the eight that
 * have names, the EnumNames specialisation whose table lives in GameEnums.cpp. The explicit values
 * keep a number's meaning fixed when enumerators are reordered or inserted. Adding an enumerator
 * means touching its name table as well, and for PlayerStat also kAllPlayerStats and the switches
 * in GameUtils.
 */
#pragma once
// Enumerations shared by the data sheets, the configuration and the game.
#include "core/data/EnumNames.h"

namespace game {

// The order runs from lowest to highest and matters: ClampRarity uses Common and Legendary as its
// bounds, and GetRandomDinoOfRelativeRarity adds steps to the number.
enum class Rarity { Common = 0, Uncommon = 1, Rare = 2, Epic = 3, Legendary = 4 };

/// Damage and Hp are flat amounts, the other four percentages.
enum class PlayerStat {
    HarvestRadius = 0,
    HarvestSpeed = 1,
    MovementSpeed = 2,
    AttackSpeed = 3,
    Damage = 4,
    Hp = 5
};

// GameUtils::GetTreeStatValueString shows WorkerCarry, PlayerHP and PlayerDamage as flat amounts
// and treats any other value as a percentage, so a new flat stat must be added to its condition.
enum class UpgradeTreeStat {
    WorkerMoveSpeed = 0,
    WorkerHarvestSpeed = 1,
    WorkerCarry = 2,
    PlayerHP = 3,
    PlayerDamage = 4,
    PlayerHarvestRadius = 5,
    PlayerAttackSpeed = 6,
    PlayerMoveSpeed = 7,
    PlayerHarvestSpeed = 8,
};

enum class TaskType {
    Harvest = 0,
    OpenChest = 1,
    Hatch = 2,
    HuntAny = 3,
    Hunt = 4,
    GrowDino = 5,
    UpgradeBuilding = 6,
    UpgradePlayer = 7,
    UpgradeDino = 8,
    Mount = 9,
    Altar = 10,
    TribeTask = 11,
    Boss = 12,
    EnemyTribe = 13,
};

enum class TribeTaskType { HuntDino = 0, Harvest = 1, HuntElite = 2 };

/// How a chest choice is paid for.
enum class PurchaseMethod { None = 0, Free = 1, RV = 2, HC = 4 };

enum class ExpeditionType { HuntingGround = 0 };

enum class TerrainType {
    Valley = 0,
    JungleValley = 1,
    RockyValley = 2,
    Snow = 3,
    JungleSnow = 4,
    RockySnow = 5,
    Desert = 6,
    RockyDesert = 7,
};

// Kept by hand in value order; a stat left out here is silently skipped by a loop over the array.
inline constexpr PlayerStat kAllPlayerStats[] = {PlayerStat::HarvestRadius, PlayerStat::HarvestSpeed,
                                                 PlayerStat::MovementSpeed, PlayerStat::AttackSpeed,
                                                 PlayerStat::Damage,        PlayerStat::Hp};

// The specialisations are declared in the header because C++ requires an explicit specialisation
// to be declared before a use that would otherwise instantiate the primary template.
template <> struct EnumNames<Rarity> { static std::span<const EnumEntry<Rarity>> Entries(); };
template <> struct EnumNames<PlayerStat> { static std::span<const EnumEntry<PlayerStat>> Entries(); };
template <> struct EnumNames<UpgradeTreeStat> {
    static std::span<const EnumEntry<UpgradeTreeStat>> Entries();
};
template <> struct EnumNames<TaskType> { static std::span<const EnumEntry<TaskType>> Entries(); };
template <> struct EnumNames<TribeTaskType> { static std::span<const EnumEntry<TribeTaskType>> Entries(); };
template <> struct EnumNames<PurchaseMethod> { static std::span<const EnumEntry<PurchaseMethod>> Entries(); };
template <> struct EnumNames<ExpeditionType> { static std::span<const EnumEntry<ExpeditionType>> Entries(); };
template <> struct EnumNames<TerrainType> { static std::span<const EnumEntry<TerrainType>> Entries(); };

} // namespace game
