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
#include "world/characters/HPController.h"
#include "world/characters/NPCController.h"
#include "world/player/PlayerMountSwapper.h"
#include "world/stats/PlayerStatSingleton.h"

namespace game {

const PlayerUpgrade* PlayerStatController::GetPlayerUpgrade(PlayerStat playerStat) const {
    return PlayerStatSingleton::Instance().GetCurrentUpgrade(playerStat);
}

std::string PlayerStatController::GetMountId() const { return PlayerMountSwapper::Instance().CurrentMount(); }

float PlayerStatController::GetMountStat(PlayerStat playerStat) const {
    return GameUtils::GetBaseDinoStat(GetMountId(), playerStat);
}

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
    return 0.0f;
}

float PlayerStatController::Total(PlayerStat playerStat) const {
    return RowValue(playerStat) + GetMountStat(playerStat) + PowerFromKills;
}

int32_t PlayerStatController::GetCalculatedDamage() const {
    return static_cast<int32_t>(std::floor(Total(PlayerStat::Damage)));
}

int32_t PlayerStatController::GetCalculatedHp() const {
    return static_cast<int32_t>(std::floor(RowValue(PlayerStat::Hp) + GetMountStat(PlayerStat::Hp) +
                                           PowerFromKills * WorldConfig()->PowerHPMult));
}

float PlayerStatController::GetCalculatedAttackSpeedPerc() const { return Total(PlayerStat::AttackSpeed); }
float PlayerStatController::GetCalculatedHarvestRadiusPerc() const { return Total(PlayerStat::HarvestRadius); }
float PlayerStatController::GetCalculatedHarvestSpeedPerc() const { return Total(PlayerStat::HarvestSpeed); }
float PlayerStatController::GetCalculatedMovementSpeedPerc() const { return Total(PlayerStat::MovementSpeed); }

int32_t PlayerStatController::GetCurrentHP() const { return health_ ? health_->GetCurrentHP() : 0; }

void PlayerStatController::Awake() {
    locomotion_ = GetComponent<NPCController>();
    health_ = GetComponent<HPController>();
    LoadMountVisuals();
    RefreshStats(true);
    PlayerStatSingleton::Instance().onStatUpgrade.Add(this, &PlayerStatController::OnStatUpgrade);
    PlayerMountSwapper::onMountSwap().Add(this, &PlayerStatController::OnMountSwap);
}

void PlayerStatController::OnDestroy() {
    if (PlayerStatSingleton::HasInstance()) {
        PlayerStatSingleton::Instance().onStatUpgrade.Remove(this, &PlayerStatController::OnStatUpgrade);
    }
    PlayerMountSwapper::onMountSwap().Remove(this, &PlayerStatController::OnMountSwap);
}

void PlayerStatController::RefreshStats(bool resetCurrent) {
    if (locomotion_) locomotion_->MultiplyMoveSpeed(1.0f + GetCalculatedMovementSpeedPerc() / 100.0f);
    if (health_) health_->OverrideHP(GetCalculatedHp(), resetCurrent, true);
    RefreshPowerLevel();
}

void PlayerStatController::RefreshPowerLevel() {
    const int32_t power = GameUtils::GetTotalCharacterPower(*this);
    const bool changed = power != PowerLevel;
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
    mount->SetLayerRecursively(gameObject()->layer());
    if (MountController) engine::Destroy(MountController.Get());
    MountController = mount;
}

STONECLAW_COMPONENT(PlayerStatController, FIELD(IsMounted), FIELD(CanCollectPower));

} // namespace game
