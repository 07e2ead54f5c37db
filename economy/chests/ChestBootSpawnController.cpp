/*
 * Keeps two class-wide boost timers for the player and drops boost pickups nearby at intervals.
 * The Activate calls add seconds to a timer and go through ActivateBoost, which shows the effect
 * and speeds the player up; a newly spawned player takes the same path. Update runs both timers
 * down, lets go of the effect once neither is left, then decides whether SpawnBoostInstance places
 * a pickup.
 */
#include "economy/chests/ChestBootSpawnController.h"

#include <algorithm>
#include <limits>

#include "camp/CampFeedback.h"
#include "core/config/ConfigAssets.h"
#include "core/config/GameConfig.h"
#include "engine/loop/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefabs.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "world/anchor/AnchorGameObject.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerLevelXPController.h"
#include "world/player/PlayerSpawnerController.h"

namespace game {
namespace {

constexpr const char* kBoostVFX = "player_boost_vfx";

float Duration(float duration) {
    return duration < 0.0f ? GameConfig::Current().RVBoostBoostDuration : duration;
}

/// One frame off a running boost; true when it ended in this frame.
bool CountDown(float& remaining, float dt) {
    // A timer that had already run out gives false, so its end is reported in one frame only. The
    // result is not clamped: 0.01 less a 0.016 frame leaves -0.006.
    if (remaining <= 0.0f) return false;
    remaining -= dt;
    return remaining <= 0.0f;
}

} // namespace

// Time stacks: 12 seconds left plus 30 gives 42. It has to be added first, since ActivateBoost
// returns at once while both timers are at zero.
void ChestBootSpawnController::ActivateAttack(float duration) {
    *AttackBoostTime += Duration(duration);
    ActivateBoost(PlayerController::Instance(), false);
}

void ChestBootSpawnController::ActivateHarvest(float duration) {
    *HarvestBoostTime += Duration(duration);
    ActivateBoost(PlayerController::Instance(), false);
}

void ChestBootSpawnController::ActivateBoost(PlayerController* playerController, bool forceVFX) {
    if (playerController == nullptr || (*AttackBoostTime <= 0.0f && *HarvestBoostTime <= 0.0f)) return;
    SpawnVFX(playerController, forceVFX);
    if (game::NPCController* npc = playerController->NPCController())
        npc->BoostMovementSpeed(1.5f, std::max(*AttackBoostTime, *HarvestBoostTime));
}

// Forced, because the reference may still hold the effect that rides the previous player.
void ChestBootSpawnController::OnPlayerSpawn(PlayerController& playerController) {
    ActivateBoost(&playerController, true);
}

void ChestBootSpawnController::SpawnVFX(PlayerController* playerController, bool forceVFX) {
    if (playerController == nullptr || (*vfxInstance && !forceVFX)) return;
    engine::GameObject* vfx = camp::SpawnEffect(kBoostVFX, playerController->transform()->position());
    if (vfx == nullptr) return;
    *vfxInstance = engine::Ref<engine::GameObject>(vfx);
    auto* anchor = vfx->GetComponent<AnchorGameObject>();
    if (anchor == nullptr) anchor = vfx->AddComponent<AnchorGameObject>();
    anchor->AnchorTo(playerController->gameObject(), engine::Vector3::zero(), false, true);
}

void ChestBootSpawnController::AwakeSingleton() {
    // The smallest positive float: it passes the test for a finished countdown in Update, and the
    // first frame step takes it below zero, so the first pickup is due at once when the level
    // allows.
    currentSpawnTimer = std::numeric_limits<float>::denorm_min();
    index = StartWithAttack || OnlyAttackBoost ? 1 : 0;
}

void ChestBootSpawnController::Start() {
    ActivateBoost(PlayerController::Instance(), true);
    PlayerSpawnerController::onPlayerSpawn().Add(this, [](PlayerController& player) { OnPlayerSpawn(player); });
    subscribed_ = true;
}

void ChestBootSpawnController::OnDestroy() {
    if (subscribed_) PlayerSpawnerController::onPlayerSpawn().Remove(this);
}

void ChestBootSpawnController::Update() {
    const float dt = engine::Time::deltaTime();
    const bool attackEnded = CountDown(*AttackBoostTime, dt);
    const bool harvestEnded = CountDown(*HarvestBoostTime, dt);
    // One boost ending is not enough, as the effect is shared: with harvest still at 5 seconds it
    // stays. Dropping the reference lets the next ActivateBoost create a new effect.
    if ((attackEnded || harvestEnded) && *vfxInstance && *AttackBoostTime <= 0.0f && *HarvestBoostTime <= 0.0f) {
        if (auto* anchor = (*vfxInstance)->GetComponent<AnchorGameObject>()) anchor->Deattach();
        vfxInstance->Reset();
    }
    if (DontShowBoost || currentSpawnTimer <= 0.0f) return;
    // Below the unlock level the timer is left untouched, so the pickup is still due when the
    // level is reached.
    if (!IngoreUnlockLevel && PlayerLevelXPController::Instance().level() < GameConfig::Current().UnlockRVBoostAt)
        return;
    currentSpawnTimer -= dt;
    if (currentSpawnTimer >= 0.0f || PlayerController::Instance() == nullptr || activeInstance) return;
    SpawnBoostInstance();
    // With 40 seconds of boost left and a spawn timer of 25, the next pickup waits 40, so it does
    // not come due before the boosts as they stand now run out.
    currentSpawnTimer =
        std::max({*AttackBoostTime, *HarvestBoostTime, GameConfig::Current().RVBoostSpawnTimer});
}

void ChestBootSpawnController::SpawnBoostInstance() {
    PlayerController* player = PlayerController::Instance();
    if (player == nullptr) return;
    const GameConfig& config = GameConfig::Current();
    const std::string& prefabId = index == 1 ? config.RVBoostAttackPrefab : config.RVBoostHarvestPrefab;
    // The kind alternates 1, 0, 1 unless an Only switch pins it. This comes before the prefab
    // lookup, so a missing prefab still moves on to the other kind.
    index = index == 1 ? 0 : 1;
    if (OnlyAttackBoost) index = 1;
    if (OnlyHarvestBoost) index = 0;
    const std::string* templateId = PrefabConfig::FindPrefab(prefabId);
    if (templateId == nullptr) return;
    const NPCController* npc = player->NPCController();
    const bool moving = npc != nullptr && npc->IsAccelerating();
    const engine::Vector3 forward = player->transform()->forward() * (moving ? 1.0f : -1.0f);
    const engine::Vector3 at = player->transform()->position() + forward * config.RVBoostDistanceFromPlayer;
    engine::GameObject* pickup = engine::Prefabs::Instantiate(*templateId, at, engine::Quaternion::identity());
    if (pickup == nullptr) return;
    activeInstance = engine::Ref<engine::GameObject>(pickup);
    engine::Transform& t = *pickup->transform();
    const engine::Vector3 scale = t.localScale();
    t.SetLocalScale(engine::Vector3::zero());
    engine::Tweens::Scale(t, scale, kGrowSeconds).SetEase(engine::Ease::OutBack).SetTarget(pickup);
}

STONECLAW_COMPONENT(ChestBootSpawnController, FIELD(StartWithAttack), FIELD(IngoreUnlockLevel),
                    FIELD(OnlyAttackBoost), FIELD(OnlyHarvestBoost), FIELD(DontShowBoost));

} // namespace game
