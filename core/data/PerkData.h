#pragma once
// Perks: permanent abilities bought once with gems. Each perk is a
// configuration asset of its own kind; GameConfig.Perks lists them. A bought
// perk is applied to every player character that spawns (PerkController) and
// re-applied when the stats it reads grow.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/data/GameEnums.h"
#include "engine/util/Event.h"

namespace game {

class PlayerController;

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
    using OnPerkPurchased = engine::Event<PerkData&>;
    /// The gem item a perk costs.
    static constexpr const char* kGemItem = "hc_item";
    /// Analytics placement of a perk bought with gems.
    static constexpr const char* kPurchasePlacement = "PerkPurchase";

    virtual ~PerkData() = default;

    std::string id;   ///< the asset's id
    int32_t Cost = 0; ///< price in gems
    std::string VFX;  ///< effect id used by the perk's effect
    /// Raised after a successful purchase.
    OnPerkPurchased onPerkPurchased;

    /// The kind's type name ("BombPerkData"), which also names its saved flag.
    virtual std::string_view TypeName() const = 0;
    /// True once the perk was bought: the saved bool "perk_purchased_" + type name.
    bool IsActive() const;
    /// The save key of the bought flag.
    std::string PurchasedKey() const { return "perk_purchased_" + std::string(TypeName()); }

    /// Buys the perk with gems: nothing for a cost of 0 or less or when gems are short;
    /// otherwise takes the gems, reports the spend and completes the purchase.
    void Purchase();
    /// Completes a purchase: saves the flag, applies the perk to the player, raises
    /// onPerkPurchased and gives a heavy haptic tap. Nothing when not isSuccess.
    virtual void OnPurchase(bool isSuccess, int quantity);
    /// Sets the health up (so its maximum is known) and applies the perk's effect.
    void Apply(PlayerController& playerController);
    /// Applies the effect again, without the health set-up, when a stat it reads changed.
    void Reapply(PlayerController& playerController) { ApplyInternal(playerController); }
    /// The localised offer text with the perk's numbers.
    virtual std::string GetOfferDescription() const = 0;
    /// The perk's effect reads this stat, so an upgrade of it re-applies the perk.
    virtual bool IsReappliedOn(PlayerStat stat) const { return stat == PlayerStat::Damage; }
    /// The perk's effect follows the mount (every kind but the builder's).
    virtual bool IsReappliedOnMountSwap() const { return true; }

protected:
    /// Adds or refreshes the perk's effect on the character.
    virtual void ApplyInternal(PlayerController& playerController) = 0;
};

class BombPerkData : public PerkData {
public:
    std::string SFX;
    game::BombInfo BombInfo;
    std::string ProjectileVFX;
    std::string GroundVFX;
    static constexpr std::string_view kKind = "BombPerkData";
    std::string_view TypeName() const override { return kKind; }
    std::string GetOfferDescription() const override;

protected:
    void ApplyInternal(PlayerController& playerController) override;
};

class BuilderBossPerkData : public PerkData {
public:
    static constexpr std::string_view kKind = "BuilderBossPerkData";
    std::string_view TypeName() const override { return kKind; }
    std::string GetOfferDescription() const override;
    /// The order boxes read the builder perk; the character never changes.
    bool IsReappliedOn(PlayerStat) const override { return false; }
    bool IsReappliedOnMountSwap() const override { return false; }

protected:
    void ApplyInternal(PlayerController&) override {}
};

class FirebreathPerkData : public PerkData {
public:
    std::string SFX;
    float DamageMultiplier = 0;
    float TickCooldown = 0;
    static constexpr std::string_view kKind = "FirebreathPerkData";
    std::string_view TypeName() const override { return kKind; }
    std::string GetOfferDescription() const override;

protected:
    void ApplyInternal(PlayerController& playerController) override;
};

class HealPerkData : public PerkData {
public:
    float HealingPercentage = 0;
    float AoE = 0;
    float Cooldown = 0;
    static constexpr std::string_view kKind = "HealPerkData";
    std::string_view TypeName() const override { return kKind; }
    std::string GetOfferDescription() const override;
    bool IsReappliedOn(PlayerStat stat) const override { return stat == PlayerStat::Hp; }

protected:
    void ApplyInternal(PlayerController& playerController) override;
};

class PoisonPerkData : public PerkData {
public:
    float DamagePercentage = 0;
    float Duration = 0;
    static constexpr std::string_view kKind = "PoisonPerkData";
    std::string_view TypeName() const override { return kKind; }
    std::string GetOfferDescription() const override;

protected:
    void ApplyInternal(PlayerController& playerController) override;
};

class StoneskinPerkData : public PerkData {
public:
    float ArmorPercentage = 0;
    static constexpr std::string_view kKind = "StoneskinPerkData";
    std::string_view TypeName() const override { return kKind; }
    std::string GetOfferDescription() const override;
    bool IsReappliedOn(PlayerStat stat) const override { return stat == PlayerStat::Hp; }

protected:
    void ApplyInternal(PlayerController& playerController) override;
};

} // namespace game
