/*
 * Drives two automatic attacks frame by frame: a melee swing that hits the valid targets around
 * the character, and a ranged attack that holds one target and launches projectiles at it. Both
 * find candidates with a sphere query on the enemy layer, filter them through the shared combat
 * rules, and pace themselves with a countdown in currentAttackTime. The melee update applies its
 * hits directly, while the ranged one first maintains its lock, then searches if it has none, then
 * shoots. Damage is worked out at the moment of the attack, so a running chest boost counts
 * without the stored stats being changed.
 */
#include "world/combat/PlayerAttackControllers.h"

#include "core/boot/GameLayers.h"
#include "core/config/GameConfig.h"
#include "core/StaticScriptable.h"
#include "core/config/ConfigAssets.h"
#include "core/util/Utils.h"
#include "economy/chests/ChestBootSpawnController.h"
#include "engine/loop/Time.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefabs.h"
#include "fx/audio/AudioController.h"
#include "modes/perks/PerkEffectors.h"
#include "world/anchor/AnchorGameObject.h"
#include "world/characters/HPController.h"
#include "world/characters/NPCController.h"
#include "world/combat/CombatRules.h"
#include "world/combat/ProjectileController.h"

namespace game {

namespace {
int32_t Boosted(int32_t damage) { return ChestBootSpawnController::IsAttackBoostActive() ? damage * 2 : damage; }
} // namespace

// ---- melee ----

void PlayerMeleeAttackController::Awake() {
    locomotion_ = GetComponent<NPCController>();
    health_ = GetComponent<HPController>();
}

bool PlayerMeleeAttackController::IsValidHPController(const HPController* target) const {
    // Without a health component of its own the attacker is passed as null, and then every living
    // target counts as hostile.
    return combat::IsValidTarget(health_.Get(), target);
}

int32_t PlayerMeleeAttackController::CurrentDamage() const { return Boosted(MeleeAttackDamage); }

void PlayerMeleeAttackController::Update() {
    if ((health_ && health_->IsDead()) || combat::IsAnyPanelOpen()) return;
    // The frame that brings the countdown to zero or below still returns, so the attack comes one
    // frame later.
    if (currentAttackTime > 0.0f) {
        currentAttackTime -= engine::Time::deltaTime();
        return;
    }
    engine::Physics::OverlapSphere(transform()->position(), MeleeAttackRadius, buffer_,
                                   enemyMask_.Of(GameConfig::Current().EnemyLayer));
    // Leaves the countdown alone, so the query repeats each frame and the first enemy to come into
    // reach is bitten at once.
    if (buffer_.empty()) return;
    // Hits run death handlers that can switch colliders off: take the targets first.
    targets_.clear();
    for (engine::Collider* collider : buffer_) {
        if (!engine::Object::IsValid(collider)) continue;
        if (auto* target = collider->GetComponent<HPController>()) targets_.emplace_back(target);
    }
    bool hit = false;
    for (const auto& ref : targets_) {
        HPController* target = ref.Get();
        if (!IsValidHPController(target)) continue;
        // Direction and locomotion are read before the hit, because a killing hit may destroy the
        // target's object.
        const engine::Vector3 direction = (target->transform()->position() - transform()->position()).normalized();
        NPCController* npc = target->GetComponent<NPCController>();
        target->Hit(CurrentDamage(), gameObject());
        // The handle is read again instead of reusing the raw pointer, which may dangle after Hit.
        // The total goes in as authored: the chest boost doubles only the direct damage.
        DamageOverTimePerkEffector::Apply(ref.Get(), TotalDamageOverTime, DamageOverTimeDuration, DamageOverTimeVFX,
                                          gameObject());
        // npc is a raw pointer to a component on the target's object, so the live handle vouches
        // for it here.
        if (Knockback && npc != nullptr && ref) npc->Knockback(direction);
        hit = true;
        if (ref) onAttack.Invoke(*ref);
    }
    // Panels are asked about again because a handler run by the hits may have opened one since the
    // top of the update.
    if (hit && Utils::IsVisible(transform()->position()) && !combat::IsAnyPanelOpen()) ShowSwing();
    // Attacks per second become a wait: a speed of 2 gives 0.5 seconds. Zero or a negative speed
    // falls back to one second, which also avoids dividing by zero.
    currentAttackTime = MeleeAttackSpeed > 0.0f ? 1.0f / MeleeAttackSpeed : 1.0f;
}

void PlayerMeleeAttackController::ShowSwing() {
    const engine::Transform* pivot = Pivot ? Pivot->transform() : transform();
    const engine::Vector3 offset(0.0f, pivot->position().y + 2.0f, 0.0f);
    if (!AttackVFX.empty()) {
        if (auto effects = StaticScriptable<VFXConfig>::Instance()) {
            if (engine::GameObject* effect = effects->TrySpawn(AttackVFX, pivot->position() + offset)) {
                effect->transform()->SetLocalScale({MeleeAttackRadius, MeleeAttackRadius, MeleeAttackRadius});
                AnchorGameObject* anchor = effect->GetComponent<AnchorGameObject>();
                if (anchor == nullptr) anchor = effect->AddComponent<AnchorGameObject>();
                anchor->AnchorTo(gameObject(), offset, false, true);
            }
        }
    }
    AudioController::TryPlay2D(AttackSFX, true);
    // The animator is looked up through the locomotion at each swing, since mounting replaces it.
    if (locomotion_ && locomotion_->Animator && !AnimationTrigger.empty())
        locomotion_->Animator->SetTrigger(AnimationTrigger);
}

// ---- ranged ----

void PlayerRangeAttackController::Awake() {
    locomotion_ = GetComponent<NPCController>();
    health_ = GetComponent<HPController>();
}

void PlayerRangeAttackController::Start() {
    // The authored local rotation is the rest pose that KeepLock restores when there is no target.
    if (Rotate) startingRotation = Rotate->transform()->localEulerAngles();
}

bool PlayerRangeAttackController::IsValidHPController(const HPController* target) const {
    return combat::IsValidTarget(health_.Get(), target);
}

int32_t PlayerRangeAttackController::CurrentDamage() const { return Boosted(RangeAttackDamage); }

bool PlayerRangeAttackController::IsInAttackAngle(const HPController& target) const {
    const engine::Vector3 toTarget = target.transform()->position() - transform()->position();
    // The wanted direction is zero once the character has stopped, and AngleBetween then returns
    // 0, so a standing character accepts targets all around it for any positive AttackAngle. While
    // moving, 45 means 45 degrees to either side.
    const engine::Vector3 facing = locomotion_ ? locomotion_->GetMovementDirection() : transform()->forward();
    return combat::AngleBetween(toTarget, facing) < AttackAngle;
}

bool PlayerRangeAttackController::IsBlockedByHarvestable(const HPController& target) const {
    if (IgnoreHarvestable) return false;
    const engine::Vector3 up(0.0f, 1.0f, 0.0f);
    const engine::Vector3 to = target.transform()->position();
    // The line runs one unit above the ground positions and starts one unit behind the character,
    // as seen from the target. With the character at the origin and the target at (10, 0, 0), it
    // goes from (-1, 1, 0) to (10, 1, 0).
    const engine::Vector3 from = transform()->position() + up - (to - transform()->position()).normalized();
    return engine::Physics::Linecast(from, to + up, LayerMaskOf(GameConfig::Current().HarvestableLayer));
}

void PlayerRangeAttackController::KeepLock() {
    HPController* target = lockedTarget.Get();
    if (target != nullptr && !target->IsDead()) {
        // The factor applies to the squared radius: 8 gives 64 x 1.75 = 112, a hold distance of
        // about 10.6. Holding farther than FindTarget searches keeps a target at the edge from
        // being dropped and retaken. Angle and obstacles are not tested again for a held lock.
        const float reach = RangeAttackRadius * RangeAttackRadius * kLockHoldFactor;
        if ((target->transform()->position() - transform()->position()).sqrMagnitude() <= reach) {
            if (Rotate) {
                engine::Vector3 aim = target->transform()->position();
                // Aiming at the character's own height leaves out the target's height difference.
                aim.y = transform()->position().y;
                Rotate->transform()->LookAt(aim);
            }
            return;
        }
    }
    lockedTarget.Reset();
    if (Rotate) Rotate->transform()->SetLocalEulerAngles(startingRotation);
}

void PlayerRangeAttackController::FindTarget() {
    engine::Physics::OverlapSphere(transform()->position(), RangeAttackRadius, buffer_,
                                   enemyMask_.Of(GameConfig::Current().EnemyLayer));
    float best = 0.0f;
    HPController* found = nullptr;
    for (engine::Collider* collider : buffer_) {
        if (!engine::Object::IsValid(collider)) continue;
        auto* target = collider->GetComponent<HPController>();
        if (!IsValidHPController(target) || !IsInAttackAngle(*target) || IsBlockedByHarvestable(*target)) continue;
        const float d = (target->transform()->position() - transform()->position()).sqrMagnitude();
        // Squared distances are enough for ordering; on a tie the earlier collider's target stays.
        if (found == nullptr || d < best) {
            found = target;
            best = d;
        }
    }
    lockedTarget = found;
}

void PlayerRangeAttackController::Update() {
    // Runs ahead of the death and pause checks, so the turret keeps tracking, or returns to rest,
    // even while no shot may be fired.
    KeepLock();
    if (health_ && health_->IsDead()) return;
    if (combat::IsPaused()) return;
    if (currentAttackTime > 0.0f) {
        currentAttackTime -= engine::Time::deltaTime();
        return;
    }
    if (!lockedTarget) FindTarget();
    if (lockedTarget) {
        Shoot();
        if (Rotate && Utils::IsVisible(transform()->position()) && !AnimationTrigger.empty()) {
            if (auto* animator = Rotate->GetComponent<engine::Animator>()) animator->SetTrigger(AnimationTrigger);
        }
    }
    // Restarts even when nothing was found, so a character without a target searches once per
    // interval rather than every frame.
    currentAttackTime = RangeAttackSpeed > 0.0f ? 1.0f / RangeAttackSpeed : 1.0f;
}

void PlayerRangeAttackController::Shoot() {
    HPController* target = lockedTarget.Get();
    if (target == nullptr) return;
    const engine::Transform* pivot = ProjectileSpawnPivot ? ProjectileSpawnPivot->transform() : transform();
    if (ProjectilePrefab) {
        if (engine::GameObject* shot =
                engine::Prefabs::Instantiate(ProjectilePrefab.id, pivot->position(), pivot->rotation())) {
            if (auto* projectile = shot->GetComponent<ProjectileController>()) {
                projectile->Shoot(target, CurrentDamage(), TotalDamageOverTime, DamageOverTimeDuration,
                                  DamageOverTimeVFX, gameObject(), ProjectileSpeed, Knockback);
            }
        }
    }
    // Raised at launch, not at impact, and also when no projectile could be created.
    if (lockedTarget) onAttack.Invoke(*lockedTarget);
}

STONECLAW_COMPONENT(PlayerMeleeAttackController, FIELD(MeleeAttackDamage), FIELD(MeleeAttackRadius),
                   FIELD(MeleeAttackSpeed), FIELD(Knockback), FIELD(TotalDamageOverTime),
                   FIELD(DamageOverTimeDuration), FIELD(DamageOverTimeVFX), FIELD(AttackVFX), FIELD(AttackSFX),
                   FIELD(AnimationTrigger), FIELD(Pivot));
STONECLAW_COMPONENT(PlayerRangeAttackController, FIELD(RangeAttackDamage), FIELD(RangeAttackRadius),
                   FIELD(RangeAttackSpeed), FIELD(ProjectileSpeed), FIELD(AttackAngle), FIELD(IgnoreHarvestable),
                   FIELD(Knockback), FIELD(TotalDamageOverTime), FIELD(DamageOverTimeDuration),
                   FIELD(DamageOverTimeVFX), FIELD(AnimationTrigger), FIELD(ProjectilePrefab),
                   FIELD(ProjectileSpawnPivot), FIELD(Rotate));

} // namespace game
