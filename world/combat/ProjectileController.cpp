/*
 * Sends an object toward a chosen target and applies the consequences when it gets there. Shoot
 * stores the hit's values and starts a tween whose updates go to Step and whose completion goes to
 * Arrive. Target and source are held as engine::Ref, because either can disappear during the
 * flight. Step ends the projectile early if the target is gone, dead or inactive; Arrive deals the
 * damage first and then handles detached parts, knockback and sticking.
 */
#include "world/combat/ProjectileController.h"

#include <algorithm>

#include "engine/math/Quaternion.h"
#include "engine/object/Lifetime.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Random.h"
#include "modes/perks/PerkEffectors.h"
#include "platform/Platform.h"
#include "world/characters/HPController.h"
#include "world/characters/NPCController.h"
#include "world/player/PlayerController.h"

namespace game {

void ProjectileController::Shoot(HPController* lockedTarget, int32_t Damage, int32_t TotalDamageOverTime,
                                 float DamageOverTimeDuration, const std::string& DamageOverTimeVFX,
                                 engine::GameObject* source, float ProjectileSpeed, bool KnockBack) {
    start_ = transform()->position();
    target_ = lockedTarget;
    source_ = source;
    damage_ = Damage;
    dotTotal_ = TotalDamageOverTime;
    dotDuration_ = DamageOverTimeDuration;
    dotVFX_ = DamageOverTimeVFX;
    knockBack_ = KnockBack;
    aimOffset_ = {0.0f, 1.0f, 0.0f};
    if (lockedTarget != nullptr) {
        // The offset is taken once at launch and kept in world axes. With the target at (2, 0, 0)
        // and its centre of mass at (2, 1.5, 0) it is (0, 1.5, 0); without a body the aim stays 1
        // unit above the target's position.
        if (auto* body = lockedTarget->GetComponent<engine::Rigidbody>())
            aimOffset_ = body->worldCenterOfMass() - lockedTarget->transform()->position();
    }
    // The flight time is measured from the shooter, not the target.
    const engine::Vector3 shooter = source != nullptr ? source->transform()->position() : start_;
    const float distance = engine::Vector3::Distance(start_, shooter);
    // A speed of zero or less gives a duration of 0 instead of a division by zero.
    const float seconds = ProjectileSpeed > 0.0f ? distance / ProjectileSpeed : 0.0f;
    flying_ = true;
    engine::Ref<ProjectileController> self(this);
    engine::Tweens::Value(0.0f, 1.0f, seconds,
                          [self](float v) {
                              if (self) self->Step(v);
                          })
        .SetEase(engine::Ease::Linear)
        .SetTarget(engine::Ref<engine::GameObject>(gameObject()))
        .OnComplete([self] {
            if (self) self->Arrive();
        });
}

void ProjectileController::Step(float v) {
    if (!target_ || target_->IsDead() || !target_->gameObject()->activeInHierarchy()) {
        flying_ = false;
        engine::Destroy(gameObject());
        return;
    }
    const engine::Vector3 aim = target_->transform()->position() + aimOffset_;
    const float t = std::clamp(v, 0.0f, 1.0f);
    // The start is fixed but the aim is read anew, so the path bends after a moving target: from x
    // = 0, halfway is 5 while the aim is at 10 and 7 once it has moved to 14.
    transform()->SetPosition(start_ + (aim - start_) * t);
    const engine::Vector3 along = aim - start_;
    // Below a length of 0.0001 there is no usable direction, so the last rotation stays.
    if (along.sqrMagnitude() > 1e-8f) transform()->SetRotation(engine::Quaternion::LookRotation(along));
}

void ProjectileController::Arrive() {
    flying_ = false;
    HPController* target = target_.Get();
    if (target != nullptr && target->IsDead()) target = nullptr;
    if (target != nullptr) {
        target->Hit(damage_, source_.Get());
        AddDamageOverTimePerk(target, dotTotal_, dotDuration_, dotVFX_, source_.Get());
    }
    DisableHits();
    // Hit may have removed either object, and the steps below dereference both.
    if (!target_ || !source_) {
        engine::Destroy(gameObject());
        return;
    }
    if (knockBack_) {
        if (auto* npc = target_->GetComponent<NPCController>()) {
            // The push runs from shooter to target, height included: a shooter at the origin and a
            // target at (3, 0, 4) give (0.6, 0, 0.8).
            engine::Vector3 d = target_->transform()->position() - source_->transform()->position();
            npc->Knockback(d.normalized());
        }
    }
    if (StickToTarget) {
        NPCController* npc = target_->GetComponent<NPCController>();
        engine::Transform* hip = npc != nullptr && npc->HipTransform ? npc->HipTransform.Get() : target_->transform();
        transform()->SetParent(hip, true);
        // Zeroing the local position puts it at the parent's origin, not where it struck.
        transform()->SetLocalPosition(engine::Vector3::zero());
        const engine::Vector3 away = engine::Random::onUnitSphere() * -1.0f;
        transform()->SetRotation(engine::Quaternion::LookRotation(away));
        if (source_->GetComponent<PlayerController>() != nullptr)
            platform::Services::Haptics().Tap(platform::HapticStrength::Medium);
    }
}

void ProjectileController::AddDamageOverTimePerk(HPController* controller, int32_t TotalDamageOverTime,
                                                 float DamageOverTimeDuration, const std::string& DamageOverTimeVFX,
                                                 engine::GameObject* source) {
    DamageOverTimePerkEffector::Apply(controller, TotalDamageOverTime, DamageOverTimeDuration, DamageOverTimeVFX,
                                      source);
}

void ProjectileController::DisableHits() {
    for (auto& part : DisableOnHit) {
        if (!part) continue;
        part->transform()->SetParent(nullptr, true);
        engine::Ref<engine::GameObject> doomed = part;
        engine::Ref<engine::GameObject> self(gameObject());
        engine::Tweens::DelayedCall(1.0f, [doomed, self] {
            if (self && doomed) engine::Destroy(doomed.Get());
        });
    }
    // An empty list makes a second call do nothing.
    DisableOnHit.clear();
}

void ProjectileController::OnDisable() {
    if (engine::Object::IsValid(gameObject())) engine::Destroy(gameObject());
}

STONECLAW_COMPONENT(ProjectileController, FIELD(StickToTarget), FIELD(DisableOnHit));

} // namespace game
