#pragma once
// The two timed boosts of the player (attack and harvest), and the boost
// pickups placed near the player every so often from a certain level. The
// remaining times are class-wide, so a boost outlives the scene that granted
// it; combat and harvesting ask whether each is running. They count down only
// while a controller lives in the running scene.
#include "core/MonoBehaviourSingleton.h"
#include "core/ProcessLocal.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace game {

class PlayerController;

class ChestBootSpawnController : public MonoBehaviourSingleton<ChestBootSpawnController> {
public:
    /// Seconds the pickup grows from nothing to its template scale.
    static constexpr float kGrowSeconds = 0.3f;

    /// Remaining seconds of each boost; above 0 means it runs.
    static inline ProcessLocal<float> AttackBoostTime{"ChestBootSpawnController::AttackBoostTime"};
    static inline ProcessLocal<float> HarvestBoostTime{"ChestBootSpawnController::HarvestBoostTime"};
    /// The boost effect following the player.
    static inline ProcessLocal<engine::Ref<engine::GameObject>> vfxInstance{"ChestBootSpawnController::vfxInstance"};

    // ---- authored ----
    /// The first pickup is an attack pickup.
    bool StartWithAttack = false;
    /// Pickups appear whatever the player's level.
    bool IngoreUnlockLevel = false;
    /// Every pickup is an attack pickup.
    bool OnlyAttackBoost = false;
    /// Every pickup is a harvest pickup (wins over OnlyAttackBoost).
    bool OnlyHarvestBoost = false;
    /// No pickups at all; the boosts still run down.
    bool DontShowBoost = false;

    // ---- run-time state ----
    /// Countdown to the next pickup.
    float currentSpawnTimer = 0.0f;
    /// Kind of the next pickup: 1 attack, 0 harvest.
    int index = 0;
    /// The pickup standing now, if any.
    engine::Ref<engine::GameObject> activeInstance;

    static bool IsAttackBoostActive() { return *AttackBoostTime > 0.0f; }
    /// Harvesters hit 1.5 times as often and reach a quarter further while it runs.
    static bool IsHarvestBoostActive() { return *HarvestBoostTime > 0.0f; }

    /// Adds `duration` seconds to the attack boost (a negative one: GameConfig::RVBoostBoostDuration),
    /// then applies the boosts to the current player.
    static void ActivateAttack(float duration);
    /// The same for the harvest boost.
    static void ActivateHarvest(float duration);
    /// While either boost runs: shows the effect and speeds the player up 1.5 times for the
    /// larger remaining time.
    static void ActivateBoost(PlayerController* playerController, bool forceVFX);
    /// A new player takes the running boosts, effect included.
    static void OnPlayerSpawn(PlayerController& playerController);
    /// The effect "player_boost_vfx" riding the player (nothing when one exists, unless forced).
    static void SpawnVFX(PlayerController* playerController, bool forceVFX);

    /// Places the next pickup by the player: ahead while moving, behind while standing.
    void SpawnBoostInstance();

protected:
    void AwakeSingleton() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool subscribed_ = false;
};

} // namespace game
