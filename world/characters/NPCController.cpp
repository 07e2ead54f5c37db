#include "world/characters/NPCController.h"
#include "engine/scene/ComponentRegistry.h"

#include <cstring>
#include <emmintrin.h>
#include <limits>

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/SameBits.h"

namespace game {

namespace {
constexpr float kTiny = std::numeric_limits<float>::denorm_min();
constexpr float kZeroLength = 1e-5f;

engine::Vector3 Flattened(const engine::Vector3& v) {
    // Normalised over all three axes first: a vertical part shortens the result.
    const float length = v.magnitude();
    if (length <= kZeroLength) return engine::Vector3::zero();
    const engine::Vector3 unit = v / length;
    return {unit.x, 0.0f, unit.z};
}

// One 16-byte store: setting a rotation reads it 16 bytes at a time, which two 8-byte halves
// still on their way to the cache could not feed. The halves are joined in the two registers
// the rotation is returned in (taken as doubles only to move their bits).
void StoreWhole(engine::Quaternion& to, engine::Quaternion q) {
    static_assert(sizeof(engine::Quaternion) == 2 * sizeof(double));
    double low = 0.0, high = 0.0;
    std::memcpy(&low, &q.x, sizeof low);
    std::memcpy(&high, &q.z, sizeof high);
    _mm_storeu_pd(reinterpret_cast<double*>(&to), _mm_unpacklo_pd(_mm_set_sd(low), _mm_set_sd(high)));
}
} // namespace

void NPCController::ForceInit() {
    body_ = GetComponent<engine::Rigidbody>();
    collider_ = GetComponent<engine::Collider>();
}

void NPCController::Awake() {
    if (!body_) body_ = GetComponent<engine::Rigidbody>();
    if (!collider_) collider_ = GetComponent<engine::Collider>();
}

void NPCController::Start() { Stop(true); }

void NPCController::FixedUpdate() { UpdateTransform(engine::Time::fixedDeltaTime()); }

void NPCController::SetRunAnimation(bool running) {
    if (RunTriggerBool.empty()) return;
    if (engine::Animation* clips = Animation.Get()) {
        clips->Play(running ? RunTriggerBool : IdleAnimation);
    } else if (engine::Animator* animator = Animator.Get()) {
        animator->SetBool(RunTriggerBool, running);
    }
}

void NPCController::SetMovementDir(const engine::Vector3& direction, bool instantVel) {
    // Compared a lane at a time: callers mostly hand a direction they just worked out a field
    // at a time, which a wider read would wait for.
    engine::Vector3 flat;
    if (flat_.known && engine::SameLanes(direction, flat_.asked)) {
        flat = flat_.flat;
    } else {
        // Written from the registers: a copy of what was just stored would wait for the stores.
        const engine::Vector3 asked(direction.x, direction.y, direction.z);
        flat = Flattened(asked);
        flat_.asked = asked;
        flat_.flat = flat;
        flat_.known = true;
    }
    movementDirection = flat;
    if (!isAccelerating) SetRunAnimation(true);
    if (instantVel) currentMovementDirection = movementDirection;
    isAccelerating = true;
}

void NPCController::Stop(bool resetCurrent) {
    if (!isAccelerating) return;
    movementDirection = engine::Vector3::zero();
    SetRunAnimation(false);
    if (resetCurrent) currentMovementDirection = engine::Vector3::zero();
    isAccelerating = false;
}

void NPCController::MultiplyMoveSpeed(float multiplier) {
    currentMovementSpeedMult = engine::Mathf::Max(multiplier, 0.0f);
    if (engine::Animator* animator = Animator.Get()) animator->SetFloat("Speed", currentMovementSpeedMult);
}

void NPCController::BoostMovementSpeed(float multiplier, float duration) {
    movementSpeedBoostMult = multiplier;
    currentMovementSpeedBoostMult = multiplier;
    movementSpeedBoostDuration = duration;
}

void NPCController::Knockback(const engine::Vector3& direction) {
    if (isKnockingBack || CannotKnockback) return;
    knockbackDirection = engine::Vector3(direction.x, 0.0f, direction.z).normalized();
    knockbackTime = 0.0f;
    isKnockingBack = true;
}

float NPCController::GetTotalSpeedMult() const {
    const float boost = currentMovementSpeedBoostMult > 0.0f ? currentMovementSpeedBoostMult : 1.0f;
    return currentMovementSpeedMult * boost;
}

bool NPCController::IsMovementSpeedBoosted() const { return movementSpeedBoostDuration > kTiny; }

void NPCController::UpdateTransform(float dt) {
    engine::Rigidbody* body = body_.Get();
    // The body is this object's own (taken with GetComponent), so it moves this transform: kept
    // on this component, which does not wait on a load of the body or the object first.
    engine::Transform* moved = moved_.Of(*this);

    if (isKnockingBack) {
        knockbackTime += dt;
        moved->SetPosition(moved->position() + knockbackDirection * (dt * kKnockbackSpeed));
        if (knockbackTime > kKnockbackSeconds) isKnockingBack = false;
        return;
    }

    // A character at rest, or already facing its way, turns to the same facing every step:
    // the turn is a pure function of these three inputs, so it is kept while they hold to the bit.
    // Compared a lane at a time: the rotation arrives a field at a time, and a wider read of
    // it would wait for those stores.
    const engine::Quaternion from = moved->rotation();
    const float step = Grip * dt;
    if (!turn_.known || !engine::SameLanes(from, turn_.from) || !engine::SameLanes(movementDirection, turn_.wanted) ||
        !engine::SameBits(step, turn_.step)) {
        turn_.from = from;
        turn_.wanted = movementDirection;
        turn_.step = step;
        turn_.forward =
            engine::Vector3::RotateTowards(from * engine::Vector3::forward(), movementDirection, step, 0.0f);
        StoreWhole(turn_.facing, engine::Quaternion::LookRotation(turn_.forward, engine::Vector3::up()));
        turn_.known = true;
    }
    const engine::Vector3 forward = turn_.forward;
    const engine::Quaternion& facing = turn_.facing;
    if (body != nullptr) {
        body->SetRotation(facing);
    } else {
        moved->SetRotation(facing);
    }

    currentMovementSpeedBoostMult +=
        (movementSpeedBoostMult - currentMovementSpeedBoostMult) * engine::Mathf::Clamp(dt, 0.0f, 1.0f);

    if (body != nullptr && !body->isKinematic()) {
        const float speed = GetTotalMovementSpeed();
        const engine::Vector3 velocity = body->velocity();
        if (CannotDrift) {
            body->SetVelocity({forward.x * speed, velocity.y, forward.z * speed});
        } else {
            float k = 0.5f;
            if (isAccelerating) k = IsMovementSpeedBoosted() ? 5.0f : 1.0f;
            const float t = engine::Mathf::Clamp(dt * Acceleration * k, 0.0f, 1.0f);
            currentMovementDirection += (movementDirection - currentMovementDirection) * t;
            body->SetVelocity({currentMovementDirection.x * speed, velocity.y, currentMovementDirection.z * speed});
        }
    }

    if (movementSpeedBoostDuration > kTiny) {
        movementSpeedBoostDuration -= dt;
        if (!(movementSpeedBoostDuration > kTiny)) {
            movementSpeedBoostMult = 1.0f;
            movementSpeedBoostDuration = 0.0f;
        }
    }
}

STONECLAW_COMPONENT(NPCController, FIELD(MovementSpeed), FIELD(Acceleration), FIELD(Grip), FIELD(CannotDrift),
                   FIELD(CannotKnockback), FIELD(HipTransform), FIELD(RenderTransform), FIELD(Animator),
                   FIELD(RunTriggerBool), FIELD(Animation), FIELD(IdleAnimation));

} // namespace game
