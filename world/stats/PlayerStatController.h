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

class HPController;
class NPCController;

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

    virtual const PlayerUpgrade* GetPlayerUpgrade(PlayerStat playerStat) const;
    virtual float GetMountStat(PlayerStat playerStat) const;
    virtual std::string GetMountId() const;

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
    void OnMountSwap(const std::string& newMount);

    engine::Ref<NPCController> locomotion_;
    engine::Ref<HPController> health_;
};

} // namespace game
