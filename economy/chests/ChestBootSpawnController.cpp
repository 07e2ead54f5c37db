#include "economy/chests/ChestBootSpawnController.h"

#include <algorithm>

#include "core/config/GameConfig.h"
#include "engine/loop/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "world/player/PlayerController.h"

namespace game {
namespace {

float Duration(float duration) {
    return duration < 0.0f ? GameConfig::Current().RVBoostBoostDuration : duration;
}

void CountDown(float& remaining, float dt) {
    if (remaining > 0.0f) remaining = std::max(0.0f, remaining - dt);
}

} // namespace

void ChestBootSpawnController::ActivateAttack(float duration) {
    *AttackBoostTime += Duration(duration);
    ActivateBoost(PlayerController::Instance(), false);
}

void ChestBootSpawnController::ActivateHarvest(float duration) {
    *HarvestBoostTime += Duration(duration);
    ActivateBoost(PlayerController::Instance(), false);
}

void ChestBootSpawnController::ActivateBoost(PlayerController* playerController, bool /*forceVFX*/) {
    if (playerController == nullptr || (*AttackBoostTime <= 0.0f && *HarvestBoostTime <= 0.0f)) return;
    if (game::NPCController* npc = playerController->NPCController())
        npc->BoostMovementSpeed(1.5f, std::max(*AttackBoostTime, *HarvestBoostTime));
}

void ChestBootSpawnController::Update() {
    const float dt = engine::Time::deltaTime();
    CountDown(*AttackBoostTime, dt);
    CountDown(*HarvestBoostTime, dt);
}

STONECLAW_COMPONENT(ChestBootSpawnController);

} // namespace game
