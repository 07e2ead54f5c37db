#pragma once
// The player's automatic attacks (there is no attack button). The melee form
// bites every enemy within its radius at a fixed rate; the ranged form locks
// the nearest enemy in front of the character, turns its turret toward it and
// fires projectiles. A character carries one or the other; the stat
// controller writes their damage and rate.
#include <cstdint>
#include <string>
#include <vector>

#include "core/boot/GameLayers.h"
#include "engine/math/Vector3.h"
#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ContentRef.h"
#include "engine/util/Event.h"

namespace game {

class HPController;
class NPCController;

class PlayerMeleeAttackController : public engine::ComponentT<PlayerMeleeAttackController> {
public:
    using OnAttack = engine::Event<HPController&>;

    // ---- authored (damage and speed written by the stat controller) ----
    int32_t MeleeAttackDamage = 1;
    float MeleeAttackRadius = 3.0f;
    float MeleeAttackSpeed = 1.0f;
    bool Knockback = false;
    int32_t TotalDamageOverTime = 0;
    float DamageOverTimeDuration = 0.0f;
    std::string DamageOverTimeVFX;
    std::string AttackVFX, AttackSFX;
    std::string AnimationTrigger = "Attack";
    /// Where the swing effect is shown.
    engine::Ref<engine::GameObject> Pivot;

    // ---- run-time ----
    /// Raised once per target hit.
    OnAttack onAttack;
    /// Seconds until the next attack may happen.
    float currentAttackTime = 0.0f;

    /// A living target of another side (see combat::IsValidTarget).
    bool IsValidHPController(const HPController* target) const;
    /// The damage of one bite now (doubled while the chest attack boost runs).
    int32_t CurrentDamage() const;

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowSwing();
    engine::Ref<NPCController> locomotion_;
    engine::Ref<HPController> health_;
    std::vector<engine::Collider*> buffer_;
    std::vector<engine::Ref<HPController>> targets_;
    KeptLayerMask enemyMask_;
};

class PlayerRangeAttackController : public engine::ComponentT<PlayerRangeAttackController> {
public:
    using OnAttack = engine::Event<HPController&>;
    /// A lock holds within this factor of the squared radius.
    static constexpr float kLockHoldFactor = 1.75f;

    // ---- authored (damage and speed written by the stat controller) ----
    int32_t RangeAttackDamage = 1;
    float RangeAttackRadius = 8.0f;
    float RangeAttackSpeed = 1.0f;
    float ProjectileSpeed = 20.0f;
    float AttackAngle = 45.0f;
    bool IgnoreHarvestable = false;
    bool Knockback = false;
    int32_t TotalDamageOverTime = 0;
    float DamageOverTimeDuration = 0.0f;
    std::string DamageOverTimeVFX;
    std::string AnimationTrigger = "Attack";
    engine::PrefabRef ProjectilePrefab;
    /// Launch point and orientation of the projectiles.
    engine::Ref<engine::GameObject> ProjectileSpawnPivot;
    /// The turret part that aims.
    engine::Ref<engine::GameObject> Rotate;

    // ---- run-time ----
    OnAttack onAttack;
    float currentAttackTime = 0.0f;
    engine::Ref<HPController> lockedTarget;
    engine::Vector3 startingRotation;

    bool IsValidHPController(const HPController* target) const;
    /// Within the attack angle of the wanted movement (or forward) direction.
    bool IsInAttackAngle(const HPController& target) const;
    /// A harvestable lies on the line to the target (never with IgnoreHarvestable).
    bool IsBlockedByHarvestable(const HPController& target) const;
    /// Fires one projectile at the locked target.
    void Shoot();
    int32_t CurrentDamage() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void KeepLock();
    void FindTarget();
    engine::Ref<NPCController> locomotion_;
    engine::Ref<HPController> health_;
    std::vector<engine::Collider*> buffer_;
    KeptLayerMask enemyMask_;
};

} // namespace game
