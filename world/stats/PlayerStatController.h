#pragma once
// Turns the player's progress into the numbers its components run on: the
// stat-level rows and the current mount's stats are added into six totals and
// written into the character's locomotion and health; the power level follows.
#include <cstdint>

#include "core/data/CampRecords.h"
#include "core/data/GameEnums.h"
#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/util/Event.h"

namespace game {

class HarvesterController;
class HPController;
class NPCController;
class PlayerMeleeAttackController;
class PlayerRangeAttackController;

class PlayerStatController : public engine::ComponentT<PlayerStatController> {
public:
    /// The character shows and counts a mount.
    bool IsMounted = true;
    bool CanCollectPower = false;
    int32_t PowerLevel = 0;
    float PowerFromKills = 0.0f;
    /// The shown mount's model, or none.
    engine::Ref<engine::GameObject> MountController;
    /// Raised when PowerLevel changes.
    engine::Event<> onStrengthLevelChange;

    float initialHarvestSpeed = 0.0f;
    float initialHarvestRadius = 0.0f;
    float initialAttackSpeed = 0.0f;

    virtual const PlayerUpgrade* GetPlayerUpgrade(PlayerStat playerStat) const;
    /// The upgrade tree's bonus of that tree stat.
    virtual float GetUpgradeTreeStat(UpgradeTreeStat stat) const;
    /// The mount's adult stat plus its unlocked upgrades; 0 without a mount.
    virtual float GetMountStat(PlayerStat playerStat) const;
    virtual std::string GetMountId() const;
    /// The ranged component's radius, else the melee one's, else 0.
    virtual float GetAttackRange() const;
    /// The melee component's damage, else the ranged one's, else the calculated total.
    int32_t GetDamage() const;
    /// Power won from kills: every total grows by it; heals HealHPPerPower x it.
    void AddPowerFromKills(float addedValue);

    int32_t GetCalculatedDamage() const;
    int32_t GetCalculatedHp() const;
    float GetCalculatedAttackSpeedPerc() const;
    float GetCalculatedHarvestRadiusPerc() const;
    float GetCalculatedHarvestSpeedPerc() const;
    float GetCalculatedMovementSpeedPerc() const;
    int32_t GetCurrentHP() const;

    /// Shows the current mount's model under the character (replacing the one shown).
    virtual void LoadMountVisuals();
    /// Recomputes the totals and writes them into the character's components.
    void RefreshStats(bool resetCurrent);
    void RefreshPowerLevel();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    float RowValue(PlayerStat playerStat) const;
    /// The stat-level row, the mount and the kills' power added (hp weighs the power apart).
    float Total(PlayerStat playerStat) const;
    void OnStatUpgrade(PlayerStat playerStat);
    void OnSpecialStatUpgrade(const std::string& statId);
    void OnMountSwap(const std::string& newMount);

    engine::Ref<NPCController> locomotion_;
    engine::Ref<HPController> health_;
    engine::Ref<HarvesterController> harvester_;
    engine::Ref<PlayerMeleeAttackController> melee_;
    engine::Ref<PlayerRangeAttackController> ranged_;
};

} // namespace game
