#pragma once
// The brain of every computer-controlled enemy dinosaur: wander near its start
// point, look for an opponent, chase and attack a target (in melee or at
// range), or flee. Other code steers it from outside: give it a target, make
// it flee, scale its power, hold it idle. The healer variant walks to living
// allies and swings beside them; its area-heal perk does the healing.
#include <cstdint>
#include <string>

#include "core/boot/GameLayers.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/KeptRef.h"
#include "engine/object/KeptTransform.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ContentRef.h"
#include "engine/util/Event.h"
#include "world/camera/HighlightableObject.h"
#include "world/characters/HPController.h"
#include "world/characters/NPCController.h"

namespace game {

class AoEHealingPerkEffector;
class ContextUIAttacher;
class HPController;
class NPCController;

class NPCEnemyController : public engine::ComponentT<NPCEnemyController, HighlightableObject> {
public:
    enum class State { Idle = 0, FindOpponent = 1, Attack = 2, Flee = 3 };
    using OnTargetLost = engine::Event<NPCEnemyController&>;
    /// Wander points lie within this many units of the start.
    static constexpr float kWanderRadius = 5.0f;
    /// Walls are looked for this far ahead.
    static constexpr float kWallLookAhead = 5.0f;
    /// Enemy projectiles fly at this speed.
    static constexpr float kProjectileSpeed = 8.0f;

    // ---- authored ----
    int32_t Damage = 1;
    float AttackDelay = 1.0f;
    engine::Vector2 IdleThinkTime{5.0f, 15.0f};
    bool IsAttacking = true;
    /// Above 0: a ranged attacker keeping this distance; else melee at its own size.
    float AttackRange = 0.0f;
    engine::PrefabRef ProjectilePrefab;
    engine::Ref<engine::GameObject> ProjectileSpawnPivot;
    std::string AttackTrigger;
    std::string AttackVFX;
    std::string AttackSFX;
    bool AutoTargetOnHit = true;
    bool CheckEnvironmentCollision = true;

    // ---- run-time ----
    State CurrentState = State::Idle;
    OnTargetLost onTargetLost;
    engine::Ref<HPController> TargetHPController;
    float currentAttackDelay = 0.0f;
    engine::Vector3 contactOffset;
    engine::Vector3 startPos;
    engine::Vector3 idlePos;
    engine::Vector3 fleeVector;
    float currentThinkTime = 0.0f;
    int32_t startDamage = 0;
    engine::Vector3 aggroCenterPoint;
    float aggroDistance = 0.0f;
    bool enableAggro = false;
    bool forceIdle = false;
    /// (r, 0, r) for the attack distance r.
    engine::Vector3 attackRange;

    game::HPController* GetHPController() const { return hp_.Get(); }
    game::NPCController* GetNPCController() const { return npc_.Get(); }
    /// This object's transform, kept on the component: the frame's reads (and the herd's) reach
    /// it without a load of the object first. Taken on the first read: an object keeps its
    /// transform for life, and a copy made for another object starts empty and takes its own.
    engine::Transform* OwnTransform() const { return own_.Of(*this); }
    ContextUIAttacher* GetContextUIAttacher() const;

    virtual void ForceInit();
    virtual void SelectIdlePos();
    virtual bool StopMovement() const;
    virtual bool IsTargetHPInvalid() const;

    void SetState(State state);
    void AttackTarget(engine::GameObject* target);
    void AttackTarget(game::HPController* target);
    void FleeFromTarget(engine::GameObject* source, const engine::Vector3& fleeVector);
    void SetTargetAndState(game::HPController* hpController, const engine::Vector3& contactOffset, State state);
    bool IsLockedToAttackingHP() const;
    void SetAggro(const engine::Vector3& AggroCenterPoint, float AggroDistance);
    void ScalePower(float scale) { ScalePowerSeparately(scale, scale); }
    void ScalePowerSeparately(float hp, float dmg);
    void ResetPosToStart();
    void ForceIdle(bool isForce) { forceIdle = isForce; }
    void PlayAttackAnim();
    void Highlight() override;
    /// The contact distance from the enemy's own size (or AttackRange).
    void RefreshAttackRange();
    bool IsCollidingWithEnvironment() const;
    bool IsInitialized() const { return init_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    virtual void OnDeath(game::HPController& npc, engine::GameObject* killer, bool fromDestroy);
    virtual void OnBeingHit(game::HPController& controller, int32_t damage, engine::GameObject* source);
    virtual void UpdateFindOpponentState() {}
    virtual void UpdateAttackState();
    virtual void UpdateFleeState();
    void OnHealFull(game::HPController& npc);
    void UpdateIdleState();
    /// An invalid target is dropped: Idle, and onTargetLost raised; true when it was.
    bool DropInvalidTarget();
    /// Steps 2 to 5 of the attack step; true when in contact with the target this frame.
    bool ApproachTarget();
    void MeleeAttack();
    void RangedAttack();
    void SetKinematic(bool kinematic) const;
    void ClearTarget() { TargetHPController.Reset(); }
    /// IsCollidingWithEnvironment for the walker already read from npc_ (may be null).
    bool IsCollidingWithEnvironment(const game::NPCController* npc) const;

    bool init_ = false;
    // Siblings read every frame (also by the herd): kept while no handle has turned to none.
    engine::KeptRef<game::HPController> hp_;
    // Between the two siblings: read next to either of them, on the same line.
    engine::KeptTransform own_;
    engine::KeptRef<game::NPCController> npc_;
    engine::Ref<ContextUIAttacher> attacher_;
    mutable KeptLayerMask wallMask_;
    // An enemy held in place asks about the same line every frame, and its walls seldom change.
    mutable engine::KeptLinecast wallCast_;
    // The walker's heading as last read, and its unit: it turns far less often than it is asked
    // (zero's unit is zero, so the pair holds from the start).
    mutable engine::Vector3 heading_, headingUnit_;
};

class NPCEnemyHealerController : public engine::ComponentT<NPCEnemyHealerController, NPCEnemyController> {
public:
    engine::Ref<AoEHealingPerkEffector> healingPerk;

    void ForceInit() override;
    bool IsTargetHPInvalid() const override;
    /// Alive, not a healer, and of the healer's team (health may be full).
    bool IsHPControllerHealable(const game::HPController* controller) const;

protected:
    void UpdateFindOpponentState() override;
    void UpdateAttackState() override;

private:
    std::vector<engine::Collider*> buffer_;
    KeptLayerMask allyMask_;
};

} // namespace game
