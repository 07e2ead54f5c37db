#pragma once
// The two timed boosts of the player (attack and harvest). The remaining times
// are class-wide, so a boost outlives the scene that granted it; combat and
// harvesting ask whether each is running. They count down only while a
// controller lives in the running scene.
#include "core/MonoBehaviourSingleton.h"
#include "core/ProcessLocal.h"

namespace game {

class PlayerController;

class ChestBootSpawnController : public MonoBehaviourSingleton<ChestBootSpawnController> {
public:
    /// Remaining seconds of each boost; above 0 means it runs.
    static inline ProcessLocal<float> AttackBoostTime{"ChestBootSpawnController::AttackBoostTime"};
    static inline ProcessLocal<float> HarvestBoostTime{"ChestBootSpawnController::HarvestBoostTime"};

    static bool IsAttackBoostActive() { return *AttackBoostTime > 0.0f; }
    /// Harvesters hit 1.5 times as often and reach a quarter further while it runs.
    static bool IsHarvestBoostActive() { return *HarvestBoostTime > 0.0f; }

    /// Adds `duration` seconds to the attack boost (a negative one: GameConfig::RVBoostBoostDuration),
    /// then applies the boosts to the current player.
    static void ActivateAttack(float duration);
    /// The same for the harvest boost.
    static void ActivateHarvest(float duration);
    /// While either boost runs, speeds the player up 1.5 times for the larger remaining time.
    static void ActivateBoost(PlayerController* playerController, bool forceVFX);

protected:
    void Update() override;
};

} // namespace game
