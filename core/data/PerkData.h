#pragma once
// Perks: permanent abilities bought once with gems. Each perk is a
// configuration asset of its own kind; GameConfig.Perks lists them.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace game {

/// The numbers of a bomb (the meteor perk and enemy bombers).
struct BombInfo {
    float DamageMultImpact = 0;
    float DamageMultTick = 0;
    float Area = 0;
    float Range = 0;
    float AttackCooldown = 0;
    float TickCooldown = 0;
    float Duration = 0;
};

/// The common part of every perk asset.
class PerkData {
public:
    virtual ~PerkData() = default;

    std::string id;   ///< the asset's id
    int32_t Cost = 0; ///< price in gems
    std::string VFX;  ///< effect id used by the perk's effect

    /// The kind's type name ("BombPerkData"), which also names its saved flag.
    virtual std::string_view TypeName() const = 0;
    /// True once the perk was bought: the saved bool "perk_purchased_" + type name.
    bool IsActive() const;
    /// The save key of the bought flag.
    std::string PurchasedKey() const { return "perk_purchased_" + std::string(TypeName()); }
};

class BombPerkData : public PerkData {
public:
    std::string SFX;
    game::BombInfo BombInfo;
    std::string ProjectileVFX;
    std::string GroundVFX;
    std::string_view TypeName() const override { return "BombPerkData"; }
};

class BuilderBossPerkData : public PerkData {
public:
    std::string_view TypeName() const override { return "BuilderBossPerkData"; }
};

class FirebreathPerkData : public PerkData {
public:
    std::string SFX;
    float DamageMultiplier = 0;
    float TickCooldown = 0;
    std::string_view TypeName() const override { return "FirebreathPerkData"; }
};

class HealPerkData : public PerkData {
public:
    float HealingPercentage = 0;
    float AoE = 0;
    float Cooldown = 0;
    std::string_view TypeName() const override { return "HealPerkData"; }
};

class PoisonPerkData : public PerkData {
public:
    float DamagePercentage = 0;
    float Duration = 0;
    std::string_view TypeName() const override { return "PoisonPerkData"; }
};

class StoneskinPerkData : public PerkData {
public:
    float ArmorPercentage = 0;
    std::string_view TypeName() const override { return "StoneskinPerkData"; }
};

} // namespace game
