#pragma once
// The locomotion of every moving character. Callers say where the character
// wants to go (SetMovementDir) or that it should halt (Stop); each physics step
// the character turns toward the wanted direction, blends its actual direction
// toward it and writes the horizontal velocity of its body. It also owns the
// three speed modifiers (stat multiplier, timed boost, knockback push) and the
// run/idle animation.
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/ComponentT.h"
#include "engine/object/KeptRef.h"
#include "engine/object/KeptTransform.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class NPCController : public engine::ComponentT<NPCController> {
public:
    /// Knockback push speed, units per second, and how long a push lasts.
    static constexpr float kKnockbackSpeed = 20.0f;
    static constexpr float kKnockbackSeconds = 0.1f;

    // ---- authored (the ones the physics step reads; the rest come last) ----
    /// Base speed, units per second (other code overwrites it at run time).
    float MovementSpeed = 0.0f;
    /// Rate, per second, at which the actual direction follows the wanted one.
    float Acceleration = 0.0f;
    /// The most the facing may turn, radians per second.
    float Grip = 0.0f;
    /// Always move straight along the facing.
    bool CannotDrift = false;
    /// Knockback requests are ignored.
    bool CannotKnockback = false;

    // ---- run-time state (read directly by other characters' code) ----
    engine::Vector3 movementDirection;
    engine::Vector3 currentMovementDirection;
    engine::Vector3 knockbackDirection;
    bool isAccelerating = false;
    bool isKnockingBack = false;
    float knockbackTime = 0.0f;
    float currentMovementSpeedMult = 1.0f;
    float movementSpeedBoostMult = 1.0f;
    float currentMovementSpeedBoostMult = 1.0f;
    float movementSpeedBoostDuration = 0.0f;

    /// Caches the body and collider of the object unconditionally.
    void ForceInit();
    /// Stores the wanted direction (flattened after normalising over all three axes);
    /// starts the run animation when the character was not accelerating.
    void SetMovementDir(const engine::Vector3& direction, bool instantVel);
    /// Halts the character (glides to a halt unless resetCurrent); nothing unless accelerating.
    void Stop(bool resetCurrent);
    /// The stat multiplier, kept at 0 or above; mirrored into the animator float "Speed".
    void MultiplyMoveSpeed(float multiplier);
    /// Starts (or replaces) a timed boost; a duration of 0 or less never runs out.
    void BoostMovementSpeed(float multiplier, float duration);
    /// A short push along the flattened direction; ignored while one runs or when not allowed.
    void Knockback(const engine::Vector3& direction);

    float GetTotalMovementSpeed() const { return MovementSpeed * GetTotalSpeedMult(); }
    float GetTotalSpeedMult() const;
    float GetCurrentMovementSpeedMult() const { return currentMovementSpeedMult; }
    bool IsMovementSpeedBoosted() const;
    bool IsAccelerating() const { return isAccelerating; }
    engine::Rigidbody* GetRigidbody() const { return body_.Get(); }
    engine::Collider* GetCollider() const { return collider_.Get(); }
    /// The wanted direction.
    engine::Vector3 GetMovementDirection() const { return movementDirection; }

    /// One physics step of length dt (called from FixedUpdate).
    void UpdateTransform(float dt);

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    void SetRunAnimation(bool running);

    // Read every step: kept while no handle has turned to none.
    engine::KeptRef<engine::Rigidbody> body_;
    // This object's transform, taken on the first step: a step then reaches it without a load
    // of the object first.
    engine::KeptTransform moved_;
    engine::Ref<engine::Collider> collider_;

    /// The last step's turn and the inputs it was worked out from.
    struct Turn {
        engine::Quaternion from;
        engine::Vector3 wanted;
        float step = 0.0f;
        engine::Vector3 forward;
        engine::Quaternion facing;
        bool known = false;
    };
    Turn turn_;
    /// The last direction asked of SetMovementDir and its flattening: a walker held in place
    /// asks the same direction step after step, and the flattening is a pure function of it.
    struct Flat {
        engine::Vector3 asked;
        engine::Vector3 flat;
        bool known = false;
    };
    Flat flat_;

public:
    // ---- authored, read off the step ----
    // Placed after everything the step reads, so that a step over many characters reads
    // fewer cache lines of each.
    /// Where projectiles that stick in the character are attached.
    engine::Ref<engine::Transform> HipTransform;
    /// The visual model root.
    engine::Ref<engine::Transform> RenderTransform;
    /// The character's animator (may be none; a mount replaces it).
    engine::Ref<engine::Animator> Animator;
    /// Animator bool meaning "running"; also the clip played on a clip-playing component.
    std::string RunTriggerBool;
    /// Clip-playing animation component (may be none).
    engine::Ref<engine::Animation> Animation;
    /// Clip played on that component when stopping.
    std::string IdleAnimation;
};

} // namespace game
