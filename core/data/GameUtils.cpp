/*
 * Turns stats into power numbers and display texts. Power flows through StatToPower, which weighs
 * one stat by GameConfig; the character and dinosaur totals add up its rounded results. Texts
 * split into flat amounts, cut to integers and shortened by ToAA, and percentages, which keep
 * their decimals. The functions keep no state of their own: weights, dinosaur kinds, chest rows
 * and translations are fetched from GameConfig and DataLoader on each call.
 */
#include "core/data/GameUtils.h"

#include <algorithm>

#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/util/ConversionUtils.h"
#include "engine/math/Mathf.h"
#include "engine/util/Format.h"

namespace game {

int32_t GameUtils::StatToPower(PlayerStat stat, float amount) {
    const GameConfig& config = GameConfig::Current();
    float weight = 0;
    switch (stat) {
    case PlayerStat::Damage:
        weight = config.PowerDamageMult;
        break;
    case PlayerStat::AttackSpeed:
        weight = config.PowerAttackSpeedMult;
        break;
    case PlayerStat::Hp:
        weight = config.PowerHPMult;
        break;
    case PlayerStat::HarvestSpeed:
        weight = config.PowerHarvestSpeedMult;
        break;
    case PlayerStat::HarvestRadius:
        weight = config.PowerHarvestRadiusMult;
        break;
    case PlayerStat::MovementSpeed:
        weight = config.PowerMovementSpeedMult;
        break;
    // A number outside the enum, such as one cast from data, contributes no power.
    default:
        return 0;
    }
    // With a weight of 50 and an amount of 25 this is 12.5, which rounds half to even to 12; a
    // weight of 50 and an amount of 27 give 13.5, which becomes 14.
    float power = weight * amount / 100.0f;
    return engine::Mathf::RoundToInt(power);
}

int32_t GameUtils::GetTotalCharacterPower(float damage, float attackSpeed, float hp, float harvestSpeed,
                                          float harvestRadius, float movementSpeed) {
    // Because the parts are rounded before the addition, two stats worth 0.4 each add 0, not 1.
    // Summing first would make the total disagree with the single-stat powers.
    return StatToPower(PlayerStat::Damage, damage) + StatToPower(PlayerStat::AttackSpeed, attackSpeed) +
           StatToPower(PlayerStat::Hp, hp) + StatToPower(PlayerStat::HarvestSpeed, harvestSpeed) +
           StatToPower(PlayerStat::HarvestRadius, harvestRadius) +
           StatToPower(PlayerStat::MovementSpeed, movementSpeed);
}

int32_t GameUtils::GetTotalCharacterPower(const PlayerUpgrade& row) {
    return GetTotalCharacterPower(static_cast<float>(row.damage), row.attackSpeedPerc,
                                  static_cast<float>(row.hp), row.harvestSpeedPerc, row.harvestRadiusPerc,
                                  row.movementSpeedPerc);
}

int32_t GameUtils::GetBaseDinoPower(const DinoData* dinoData) {
    if (!dinoData) return 0;
    const DinoStageData* adult = dinoData->GetLastStage();
    if (!adult) return 0;
    int32_t power = 0;
    // Every row counts, so a stat listed twice adds its power twice, whereas GetBaseDinoStat reads
    // just the first such row.
    for (const auto& stat : adult->stats)
        power += StatToPower(stat.stat, stat.value);
    return power;
}

float GameUtils::GetBaseDinoStat(std::string_view dinoId, PlayerStat playerStat) {
    // An empty id never reaches the loader; a missing kind and a kind without a last stage then
    // both end in the same null check.
    const DinoData* dino = dinoId.empty() ? nullptr : DataDino(dinoId);
    const DinoStageData* adult = dino ? dino->GetLastStage() : nullptr;
    if (!adult) return 0;
    for (const auto& stat : adult->stats)
        if (stat.stat == playerStat) return stat.value;
    return 0;
}

std::string GameUtils::GetPlayerStatName(PlayerStat stat) {
    return DataLoader::Instance().GetLocalized("UI.PlayerStat." + std::string(EnumName(stat)));
}

std::string GameUtils::GetPlayerStatIcon(PlayerStat stat) {
    return std::string(EnumName(stat));
}

std::string GameUtils::PercentText(float value) {
    return "+" + engine::ToString(value) + "%";
}

namespace {
/// ToAA with 2 decimals of the value cut to an integer, in the format's placeholder.
std::string FlatText(float value, std::string_view absFormat) {
    // The fraction is dropped, not rounded: 19.9 is shown from 19.
    return engine::Format(absFormat, ConversionUtils::ToAA(engine::Mathf::TruncateToInt(value), 2));
}
} // namespace

UpgradeTreeStat GameUtils::GetTreeStat(PlayerStat stat) {
    switch (stat) {
    case PlayerStat::HarvestRadius:
        return UpgradeTreeStat::PlayerHarvestRadius;
    case PlayerStat::HarvestSpeed:
        return UpgradeTreeStat::PlayerHarvestSpeed;
    case PlayerStat::MovementSpeed:
        return UpgradeTreeStat::PlayerMoveSpeed;
    case PlayerStat::AttackSpeed:
        return UpgradeTreeStat::PlayerAttackSpeed;
    case PlayerStat::Damage:
        return UpgradeTreeStat::PlayerDamage;
    case PlayerStat::Hp:
        return UpgradeTreeStat::PlayerHP;
    }
    return UpgradeTreeStat::PlayerHP; // not a stat value; callers pass one of the six
}

std::string GameUtils::GetPlayerStatValueString(PlayerStat stat, const PlayerUpgrade* row, float treeValue,
                                                float mountValue) {
    // This check must come first, since both the lambda and the switch dereference the row.
    if (!row) return "max";
    // Each part is cut before the sum: a row amount of 100 with 10.9 from the tree and 5.9 from
    // the mount gives 100 + 10 + 5 = 115, although the plain sum is 116.8.
    auto flat = [&](int32_t amount) {
        // 64 bits: content can make the three parts add up past the 32-bit range.
        int64_t total = int64_t(amount) + engine::Mathf::TruncateToInt(treeValue) +
                        engine::Mathf::TruncateToInt(mountValue);
        return engine::Format("{0}", ConversionUtils::ToAA(total, 2));
    };
    switch (stat) {
    case PlayerStat::Damage:
        return flat(row->damage);
    case PlayerStat::Hp:
        return flat(row->hp);
    case PlayerStat::HarvestRadius:
        return PercentText(row->harvestRadiusPerc + treeValue + mountValue);
    case PlayerStat::HarvestSpeed:
        return PercentText(row->harvestSpeedPerc + treeValue + mountValue);
    case PlayerStat::MovementSpeed:
        return PercentText(row->movementSpeedPerc + treeValue + mountValue);
    case PlayerStat::AttackSpeed:
        return PercentText(row->attackSpeedPerc + treeValue + mountValue);
    }
    return "???";
}

std::string GameUtils::GetPlayerStatValueString(PlayerStat stat, float value, std::string_view absFormat) {
    if (stat == PlayerStat::Damage || stat == PlayerStat::Hp) return FlatText(value, absFormat);
    return PercentText(value);
}

std::string GameUtils::GetTreeStatValueString(UpgradeTreeStat stat, float value, std::string_view absFormat) {
    if (stat == UpgradeTreeStat::WorkerCarry || stat == UpgradeTreeStat::PlayerHP ||
        stat == UpgradeTreeStat::PlayerDamage)
        return FlatText(value, absFormat);
    return PercentText(value);
}

std::string GameUtils::GetName(const LeaderboardProfile& profile) {
    if (!profile.isPlayer) return profile.name;
    return "<color=#50BC31>" + DataLoader::Instance().GetLocalized("UI.Label.You") + "</color>";
}

int32_t GameUtils::GetTotalChestResourceRVAmount(int32_t playerLevel) {
    const auto* row = DataLoader::Instance().GetDynamicRVData(playerLevel);
    if (!row) return 0;
    const GameConfig& config = GameConfig::Current();
    int32_t total = 0;
    for (const auto& entry : row->dynamicChestResourceMap) {
        // Resources that are not exchangeable are left out altogether; they do not even count with
        // the minimum.
        const auto& exchangeable = config.ExchangeableResources;
        if (std::find(exchangeable.begin(), exchangeable.end(), entry.id) != exchangeable.end())
            total += std::max(entry.amount, config.ChestRVMinResourceAmount);
    }
    // The minimum applies per entry, the rounding once to the sum: with a minimum of 50, amounts
    // of 30 and 120 give 50 + 120 = 170.
    return ConversionUtils::MRound(total, 10);
}

// Clamping happens on the int before the cast, so the result is a named rarity: -1 becomes Common
// and 6 becomes Legendary.
Rarity GameUtils::ClampRarity(int rarityValue) {
    return static_cast<Rarity>(
        std::clamp(rarityValue, static_cast<int>(Rarity::Common), static_cast<int>(Rarity::Legendary)));
}

// Lets the templates in GameUtils.h look up a kind without that header including DataLoader.
const DinoData* GameUtils::DataDino(std::string_view id) {
    return DataLoader::Instance().GetDinoData(id);
}

} // namespace game
