/*
 * Sums a character's stat sources (saved stat level, upgrade tree, current mount, power from
 * kills) and pushes the results into whichever movement, harvest, attack and health components the
 * object carries. Awake looks up those components and stores their starting harvest and attack
 * figures, which RefreshStats scales afresh on each run. Stat purchases, mount swaps, player nodes
 * of the upgrade tree and kill power all lead back to RefreshStats, which ends by updating the
 * power level and announcing a change.
 */
#include "world/stats/PlayerStatController.h"

#include "world/config/WorldConfig.h"
#include "engine/scene/ComponentRegistry.h"

#include <cmath>

#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/data/GameUtils.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/Prefabs.h"
#include "fx/effects/ToonMaterialFlasher.h"
#include "camp/dinos/DinoInventoryController.h"
#include "camp/harvest/HarvesterController.h"
#include "camp/upgrades/PlayerUpgradeTreeController.h"
#include "world/characters/HPController.h"
#include "world/combat/PlayerAttackControllers.h"
#include "world/characters/NPCController.h"
#include "world/player/PlayerMountSwapper.h"
#include "world/stats/PlayerStatSingleton.h"

namespace game {

const PlayerUpgrade* PlayerStatController::GetPlayerUpgrade(PlayerStat playerStat) const {
    return PlayerStatSingleton::Instance().GetCurrentUpgrade(playerStat);
}

// GetMountStat and LoadMountVisuals both ask for the id here, and the method is virtual, so an
// override changes the stats and the shown model together.
std::string PlayerStatController::GetMountId() const { return PlayerMountSwapper::Instance().CurrentMount(); }

float PlayerStatController::GetMountStat(PlayerStat playerStat) const {
    return GameUtils::GetUpgradedDinoStat(GetMountId(), playerStat, [](std::string_view id) {
        return DinoInventoryController::Instance().Get(id);
    });
}

float PlayerStatController::GetUpgradeTreeStat(UpgradeTreeStat stat) const {
    return PlayerUpgradeTreeController::Instance().GetStat(stat);
}

float PlayerStatController::GetAttackRange() const {
    if (ranged_) return ranged_->RangeAttackRadius;
    if (melee_) return melee_->MeleeAttackRadius;
    return 0.0f;
}

int32_t PlayerStatController::GetDamage() const {
    if (melee_) return melee_->MeleeAttackDamage;
    if (ranged_) return ranged_->RangeAttackDamage;
    return GetCalculatedDamage();
}

void PlayerStatController::AddPowerFromKills(float addedValue) {
    // The addition has to come first, since the totals written by the refresh read PowerFromKills.
    // The heal is cast to a whole number: with HealHPPerPower 3, a gain of 0.5 heals 1, not 1.5.
    PowerFromKills += addedValue;
    if (health_) health_->Heal(static_cast<int32_t>(WorldConfig()->HealHPPerPower * addedValue));
    RefreshStats(false);
}

// Picks the column of the level row that belongs to the stat. Without a row the level part counts
// as 0, so the tree, mount and kill parts still add up.
float PlayerStatController::RowValue(PlayerStat playerStat) const {
    const PlayerUpgrade* row = GetPlayerUpgrade(playerStat);
    if (row == nullptr) return 0.0f;
    switch (playerStat) {
    case PlayerStat::HarvestRadius: return row->harvestRadiusPerc;
    case PlayerStat::HarvestSpeed: return row->harvestSpeedPerc;
    case PlayerStat::MovementSpeed: return row->movementSpeedPerc;
    case PlayerStat::AttackSpeed: return row->attackSpeedPerc;
    case PlayerStat::Damage: return static_cast<float>(row->damage);
    case PlayerStat::Hp: return static_cast<float>(row->hp);
    }
    // Reached for a value outside the listed kinds, since the switch has no default.
    return 0.0f;
}

// For the percentage stats, kill power counts as percentage points: 10 from the row, 5 from the
// tree, 8 from the mount and 2 from kills make 25, which RefreshStats turns into a factor of 1.25.
float PlayerStatController::Total(PlayerStat playerStat) const {
    return RowValue(playerStat) + GetUpgradeTreeStat(GameUtils::GetTreeStat(playerStat)) + GetMountStat(playerStat) +
           PowerFromKills;
}

// Rounds down after adding, so fractions from separate sources can combine: 12 + 3.5 + 4.75 gives
// 20, where rounding each part first would give 19.
int32_t PlayerStatController::GetCalculatedDamage() const {
    return static_cast<int32_t>(std::floor(Total(PlayerStat::Damage)));
}

// Does not go through Total because kill power is weighted by PowerHPMult here: row 100, tree 10,
// mount 20.5 and power 4 at a multiplier of 2 give 138.5, floored to 138.
int32_t PlayerStatController::GetCalculatedHp() const {
    return static_cast<int32_t>(std::floor(RowValue(PlayerStat::Hp) + GetUpgradeTreeStat(UpgradeTreeStat::PlayerHP) +
                                           GetMountStat(PlayerStat::Hp) + PowerFromKills * WorldConfig()->PowerHPMult));
}

float PlayerStatController::GetCalculatedAttackSpeedPerc() const { return Total(PlayerStat::AttackSpeed); }
float PlayerStatController::GetCalculatedHarvestRadiusPerc() const { return Total(PlayerStat::HarvestRadius); }
float PlayerStatController::GetCalculatedHarvestSpeedPerc() const { return Total(PlayerStat::HarvestSpeed); }
float PlayerStatController::GetCalculatedMovementSpeedPerc() const { return Total(PlayerStat::MovementSpeed); }

int32_t PlayerStatController::GetCurrentHP() const { return health_ ? health_->GetCurrentHP() : 0; }

void PlayerStatController::Awake() {
    locomotion_ = GetComponent<NPCController>();
    health_ = GetComponent<HPController>();
    harvester_ = GetComponent<HarvesterController>();
    melee_ = GetComponent<PlayerMeleeAttackController>();
    ranged_ = GetComponent<PlayerRangeAttackController>();
    if (harvester_) {
        // These bases must be read before the first RefreshStats overwrites the fields; read
        // later, they would already contain the bonuses.
        initialHarvestSpeed = harvester_->HarvestSpeed;
        initialHarvestRadius = harvester_->HarvestRadius;
    }
    if (melee_) {
        initialAttackSpeed = melee_->MeleeAttackSpeed;
    } else if (ranged_) {
        initialAttackSpeed = ranged_->RangeAttackSpeed;
    }
    LoadMountVisuals();
    // Asks for current hp to be reset as the character starts; the event handlers below pass
    // false.
    RefreshStats(true);
    PlayerStatSingleton::Instance().onStatUpgrade.Add(this, &PlayerStatController::OnStatUpgrade);
    PlayerMountSwapper::onMountSwap().Add(this, &PlayerStatController::OnMountSwap);
    PlayerUpgradeTreeController::Instance().onUpgrade.Add(this, &PlayerStatController::OnSpecialStatUpgrade);
}

// Takes off each listener added in Awake, or the events would keep pointing at a destroyed object.
// The HasInstance tests cover a singleton that is gone first, as can happen at shutdown.
void PlayerStatController::OnDestroy() {
    if (PlayerStatSingleton::HasInstance()) {
        PlayerStatSingleton::Instance().onStatUpgrade.Remove(this, &PlayerStatController::OnStatUpgrade);
    }
    PlayerMountSwapper::onMountSwap().Remove(this, &PlayerStatController::OnMountSwap);
    if (PlayerUpgradeTreeController::HasInstance())
        PlayerUpgradeTreeController::Instance().onUpgrade.Remove(this, &PlayerStatController::OnSpecialStatUpgrade);
}

void PlayerStatController::OnSpecialStatUpgrade(const std::string& statId) {
    const UpgradeTreeData* node = DataLoader::Instance().GetUpgradeTreeData(statId);
    // The tree also holds worker bonuses, so a refresh follows just for player nodes; an id
    // without a node is ignored.
    if (node != nullptr && node->IsPlayerUpgrade()) RefreshStats(false);
}

void PlayerStatController::RefreshStats(bool resetCurrent) {
    if (locomotion_) locomotion_->MultiplyMoveSpeed(1.0f + GetCalculatedMovementSpeedPerc() / 100.0f);
    if (harvester_) {
        // Assigns from the stored base instead of scaling the current value: a base of 2 with a
        // total of 50 becomes 3, and stays 3 when the refresh runs again.
        harvester_->HarvestSpeed = (1.0f + GetCalculatedHarvestSpeedPerc() / 100.0f) * initialHarvestSpeed;
        harvester_->HarvestRadius = (1.0f + GetCalculatedHarvestRadiusPerc() / 100.0f) * initialHarvestRadius;
    }
    const float attackFactor = 1.0f + GetCalculatedAttackSpeedPerc() / 100.0f;
    if (melee_) {
        melee_->MeleeAttackSpeed = attackFactor * initialAttackSpeed;
        melee_->MeleeAttackDamage = GetCalculatedDamage();
    }
    if (ranged_) {
        ranged_->RangeAttackSpeed = attackFactor * initialAttackSpeed;
        ranged_->RangeAttackDamage = GetCalculatedDamage();
    }
    if (health_) health_->OverrideHP(GetCalculatedHp(), resetCurrent, true);
    // Runs after the writes above because the power calculation is handed this controller and
    // should see the updated figures.
    RefreshPowerLevel();
}

void PlayerStatController::RefreshPowerLevel() {
    const int32_t power = GameUtils::GetTotalCharacterPower(*this);
    const bool changed = power != PowerLevel;
    // Stored before the event fires, so a listener that reads PowerLevel gets the new value. Equal
    // power raises nothing.
    PowerLevel = power;
    if (changed) onStrengthLevelChange.Invoke();
}

void PlayerStatController::OnStatUpgrade(PlayerStat playerStat) {
    (void)playerStat;
    RefreshStats(false);
}

void PlayerStatController::OnMountSwap(const std::string& newMount) {
    (void)newMount;
    LoadMountVisuals();
    RefreshStats(false);
}

// An early return keeps the model already shown, because the old one is destroyed only once the
// new one exists. MountController is both the handle to the old model and the sign that this is a
// swap, so it is overwritten last.
void PlayerStatController::LoadMountVisuals() {
    const std::string id = GetMountId();
    if (!IsMounted || id.empty()) return;
    const game::DinoData* dino = DataLoader::Instance().GetDinoData(id);
    if (dino == nullptr || !engine::Prefabs::Exists(dino->prefab)) return;
    engine::Transform* seat = locomotion_ && locomotion_->RenderTransform ? locomotion_->RenderTransform.Get() : transform();
    engine::GameObject* mount = engine::Prefabs::Instantiate(dino->prefab, seat);
    if (mount == nullptr) return;
    if (MountController) {
        // A swap, not the first mount: the new one flashes in.
        ToonMaterialFlasher* flasher = GetComponent<ToonMaterialFlasher>();
        if (flasher == nullptr) flasher = mount->AddComponent<ToonMaterialFlasher>();
        flasher->Flash(0.0f);
    }
    // Children take the character's layer as well, so filtering by layer treats the mount and its
    // rider alike.
    mount->SetLayerRecursively(gameObject()->layer());
    if (MountController) engine::Destroy(MountController.Get());
    MountController = mount;
}

STONECLAW_COMPONENT(PlayerStatController, FIELD(IsMounted), FIELD(CanCollectPower));

} // namespace game
