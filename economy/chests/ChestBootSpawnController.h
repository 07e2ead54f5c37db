#pragma once
// The two timed boosts of the player (attack and harvest). The remaining times
// are class-wide, so a boost outlives the scene that granted it; combat and
// harvesting ask whether each is running.
#include "core/MonoBehaviourSingleton.h"
#include "core/ProcessLocal.h"

namespace game {

class ChestBootSpawnController : public MonoBehaviourSingleton<ChestBootSpawnController> {
public:
    /// Remaining seconds of each boost; above 0 means it runs.
    static inline ProcessLocal<float> AttackBoostTime{"ChestBootSpawnController::AttackBoostTime"};
    static inline ProcessLocal<float> HarvestBoostTime{"ChestBootSpawnController::HarvestBoostTime"};

    static bool IsAttackBoostActive() { return *AttackBoostTime > 0.0f; }
    /// Harvesters hit 1.5 times as often and reach a quarter further while it runs.
    static bool IsHarvestBoostActive() { return *HarvestBoostTime > 0.0f; }
};

} // namespace game
