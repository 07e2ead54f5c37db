/*
 * Runs an enemy as a small state machine: each frame Update stops the walker on death or pause,
 * else runs the step of CurrentState. The plain enemy gets its targets through SetTargetAndState,
 * from a collision, a hit or an outside call, and drops them once IsTargetHPInvalid rejects them.
 * ApproachTarget does the walking and the contact test for both the plain enemy and the healer,
 * which differ in how they find a target and in what a swing does. ForceInit has to come first,
 * since it fetches the sibling components and stores startPos.
 */
#include "world/enemies/NPCEnemyController.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "core/StaticScriptable.h"
#include "core/boot/GameLayers.h"
#include "core/config/ConfigAssets.h"
#include "core/config/GameConfig.h"
#include "core/util/Utils.h"
#include "engine/loop/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefabs.h"
#include "engine/util/Random.h"
#include "fx/audio/AudioController.h"
#include "modes/perks/PerkEffectors.h"
#include "ui/widgets/ContextUIAttacher.h"
#include "world/characters/HPController.h"
#include "world/characters/NPCController.h"
#include "world/combat/CombatRules.h"
#include "world/combat/ProjectileController.h"

namespace game {

namespace {
// Comparing bits keeps a NaN heading from counting as changed every frame; 0.0 and -0.0 do differ
// here, which only costs one more normalization.
std::uint32_t LaneOf(float v) { return std::bit_cast<std::uint32_t>(v); }

// A heading that turned, from its lanes: kept out of line, so that the lanes are only ever
// compared where they are read (a vector built from them here would be read as one wide load).
[[gnu::noinline]] void Turn(std::uint32_t x, std::uint32_t y, std::uint32_t z, engine::Vector3& heading,
                            engine::Vector3& unit) {
    heading = {std::bit_cast<float>(x), std::bit_cast<float>(y), std::bit_cast<float>(z)};
    unit = heading.normalized();
}

engine::Vector3 Flat(engine::Vector3 v) {
    v.y = 0.0f;
    return v;
}
} // namespace

ContextUIAttacher* NPCEnemyController::GetContextUIAttacher() const { return attacher_.Get(); }

void NPCEnemyController::Awake() {
    HighlightableObject::Awake();
    ForceInit();
}

void NPCEnemyController::ForceInit() {
    // Awake and outside callers may both come here; a second pass would add the handlers twice and
    // take an already scaled Damage as the base.
    if (init_) return;
    init_ = true;
    startDamage = Damage;
    attacher_ = GetComponent<ContextUIAttacher>();
    npc_ = GetComponent<game::NPCController>();
    if (npc_) npc_->ForceInit();
    hp_ = GetComponent<game::HPController>();
    if (hp_) {
        hp_->ForceInit();
        hp_->onDeathDelegate.Add(this, &NPCEnemyController::OnDeath);
        hp_->onBeingHit.Add(this, &NPCEnemyController::OnBeingHit);
        hp_->onHealFull.Add(this, &NPCEnemyController::OnHealFull);
    }
    startPos = transform()->position();
    RefreshAttackRange();
    SetState(State::Idle);
}

void NPCEnemyController::OnDestroy() {
    if (!hp_) return;
    hp_->onDeathDelegate.Remove(this, &NPCEnemyController::OnDeath);
    hp_->onBeingHit.Remove(this, &NPCEnemyController::OnBeingHit);
    hp_->onHealFull.Remove(this, &NPCEnemyController::OnHealFull);
}

void NPCEnemyController::Start() { SelectIdlePos(); }

void NPCEnemyController::OnDisable() {
    ClearTarget();
    SetState(State::Idle);
}

// Uses AttackRange when set, else the largest z extent (half the depth) among renderers and
// colliders, inactive children included. Contact tests take the length of the whole vector:
// extents of 1.5 and 2 give (2, 0, 2), so contact begins about 2.83 units away.
void NPCEnemyController::RefreshAttackRange() {
    float r = 0.0f;
    if (AttackRange > 0.0f) {
        r = AttackRange;
    } else {
        for (auto* renderer : gameObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true))
            r = std::max(r, renderer->bounds().extents.z);
        for (auto* collider : gameObject()->GetComponentsInChildren<engine::Collider>(true))
            r = std::max(r, collider->bounds().extents.z);
    }
    attackRange = {r, 0.0f, r};
}

void NPCEnemyController::SetKinematic(bool kinematic) const {
    if (npc_) {
        if (engine::Rigidbody* body = npc_->GetRigidbody()) body->SetIsKinematic(kinematic);
    }
}

// The order of the checks matters: forceIdle first turns the request into Idle, and an enemy
// without health keeps the state it had. ForceIdle only sets the flag, which takes hold at the
// next call here.
void NPCEnemyController::SetState(State state) {
    if (forceIdle) state = State::Idle;
    if (state == CurrentState) return;
    if (hp_ && hp_->GetCurrentHP() <= 0) return;
    CurrentState = state;
    // ApproachTarget makes the body kinematic in contact; without this release that would carry
    // over into the next state.
    SetKinematic(false);
    if (state == State::Attack && npc_ && npc_->Animator && !AttackTrigger.empty())
        npc_->Animator->ResetTrigger(AttackTrigger);
    if (state == State::Idle) SelectIdlePos();
}

void NPCEnemyController::AttackTarget(engine::GameObject* target) {
    if (target == nullptr) return;
    AttackTarget(target->GetComponent<game::HPController>());
}

void NPCEnemyController::AttackTarget(game::HPController* target) { SetTargetAndState(target, attackRange, State::Attack); }

void NPCEnemyController::FleeFromTarget(engine::GameObject* source, const engine::Vector3& vector) {
    fleeVector = vector;
    // With a zero offset IsLockedToAttackingHP is false at any distance, so another target can
    // replace this one while the enemy flees.
    SetTargetAndState(source != nullptr ? source->GetComponent<game::HPController>() : nullptr,
                      engine::Vector3::zero(), State::Flee);
}

// Refuses a dead target, one of the same team, and a switch while the current target is alive and
// in contact. An accepted target is stored even if forceIdle then holds the state at Idle.
void NPCEnemyController::SetTargetAndState(game::HPController* hpController, const engine::Vector3& offset,
                                           State state) {
    if (hpController == nullptr || hpController->GetCurrentHP() <= 0) return;
    if (hp_ && hpController->TeamTag == hp_->TeamTag) return;
    if (TargetHPController && TargetHPController->GetCurrentHP() > 0 && IsLockedToAttackingHP()) return;
    TargetHPController = hpController;
    contactOffset = offset;
    if (npc_) npc_->SetMovementDir(hpController->transform()->position() - transform()->position(), false);
    SetState(state);
}

bool NPCEnemyController::IsLockedToAttackingHP() const {
    if (IsTargetHPInvalid()) return false;
    const engine::Vector3 d = Flat(TargetHPController->transform()->position() - transform()->position());
    // Squares are compared to spare a root: an offset of (3, 0, 3) gives 18, so a target 4 units
    // off (16) locks and one 5 units off (25) does not.
    return d.sqrMagnitude() < contactOffset.sqrMagnitude();
}

bool NPCEnemyController::IsTargetHPInvalid() const {
    const game::HPController* target = TargetHPController.Get();
    if (target == nullptr || !target->gameObject()->activeInHierarchy() || target->GetCurrentHP() < 1) return true;
    // The leash is measured from the enemy, not from its target: with a distance of 10 the chase
    // ends once the enemy itself is more than 10 units from the center.
    if (enableAggro) return engine::Vector3::Distance(OwnTransform()->position(), aggroCenterPoint) > aggroDistance;
    return false;
}

void NPCEnemyController::SetAggro(const engine::Vector3& AggroCenterPoint, float AggroDistance) {
    aggroCenterPoint = AggroCenterPoint;
    aggroDistance = AggroDistance;
    enableAggro = true;
}

void NPCEnemyController::ScalePowerSeparately(float hp, float dmg) {
    if (hp_) hp_->OverrideHPPerc(hp, true);
    if (startDamage == 0) startDamage = Damage;
    currentAttackDelay = 0.0f;
    // Scaling starts from startDamage, so calls do not build on each other: 10 scaled by 1.5 gives
    // 15, and then by 2 gives 20, not 30. The fraction is cut off and at least 1 is left.
    Damage = std::max(int32_t{1}, static_cast<int32_t>(static_cast<float>(startDamage) * dmg));
}

void NPCEnemyController::ResetPosToStart() {
    transform()->SetPosition(startPos);
    SelectIdlePos();
}

void NPCEnemyController::PlayAttackAnim() {
    if (npc_ && npc_->Animator && !AttackTrigger.empty()) npc_->Animator->SetTrigger(AttackTrigger);
}

void NPCEnemyController::Highlight() { AudioController::TryPlay2D(AttackSFX, true); }

bool NPCEnemyController::StopMovement() const {
    if (const game::HPController* hp = hp_.Get(); hp != nullptr && hp->GetCurrentHP() <= 0) return true;
    return combat::IsPaused();
}

void NPCEnemyController::SelectIdlePos() {
    // Only x and z of the unit vector are used, so points lie up to 5 units out: (0.6, 0, 0.8)
    // gives an offset of (3, 0, 4), while (0, 1, 0) gives the start itself. The idle step ignores
    // height, so y can stay 0.
    const engine::Vector3 n = engine::Random::insideUnitSphere().normalized();
    idlePos = {startPos.x + kWanderRadius * n.x, 0.0f, startPos.z + kWanderRadius * n.z};
}

bool NPCEnemyController::IsCollidingWithEnvironment() const { return IsCollidingWithEnvironment(npc_.Get()); }

bool NPCEnemyController::IsCollidingWithEnvironment(const game::NPCController* npc) const {
    if (!CheckEnvironmentCollision || npc == nullptr) return false;
    const engine::Vector3 up(0.0f, 1.0f, 0.0f);
    const engine::Vector3 from = OwnTransform()->position() + up;
    // The unit is worked out again only when the heading's bits changed: a sqrt and divisions
    // on the way to the cast. The heading is read a lane at a time: the idle step has just
    // written it a field at a time (SetMovementDir), and a wide load would wait for those stores.
    const std::uint32_t x = LaneOf(npc->movementDirection.x), y = LaneOf(npc->movementDirection.y),
                        z = LaneOf(npc->movementDirection.z);
    if (x != LaneOf(heading_.x) || y != LaneOf(heading_.y) || z != LaneOf(heading_.z))
        Turn(x, y, z, heading_, headingUnit_);
    const engine::Vector3 to = from + headingUnit_ * kWallLookAhead;
    return wallCast_(from, to, wallMask_.Of(GameConfig::Current().EnvironmentWallLayer));
}

void NPCEnemyController::Update() {
    if (StopMovement()) {
        if (game::NPCController* npc = npc_.Get()) npc->Stop(false);
        return;
    }
    switch (CurrentState) {
    case State::Idle: UpdateIdleState(); break;
    case State::FindOpponent: UpdateFindOpponentState(); break;
    case State::Attack: UpdateAttackState(); break;
    case State::Flee: UpdateFleeState(); break;
    }
}

void NPCEnemyController::UpdateIdleState() {
    // Read once: nothing between here and the end of the step destroys the walker.
    game::NPCController* npc = npc_.Get();
    if (npc == nullptr) return;
    const engine::Vector3 d = Flat(idlePos - OwnTransform()->position());
    if (d.sqrMagnitude() > 1.0f) {
        // The heading is set first because the wall check looks along it. At a wall the enemy's
        // own position becomes the goal, so the next idle step counts as arrived and the waiting
        // branch takes over.
        npc->SetMovementDir(d, false);
        if (IsCollidingWithEnvironment(npc)) idlePos = OwnTransform()->position();
        return;
    }
    npc->Stop(true);
    // Time runs only while the enemy stands. currentThinkTime begins at 0, so the first stop ends
    // almost at once; later ones last a random time within IdleThinkTime.
    currentThinkTime -= engine::Time::deltaTime();
    if (currentThinkTime < 0.0f) {
        currentThinkTime = engine::Random::Range(IdleThinkTime.x, IdleThinkTime.y);
        SelectIdlePos();
    }
}

bool NPCEnemyController::ApproachTarget() {
    // Counts down while walking too, so an enemy that needed longer than the remaining delay to
    // arrive strikes on its first frame of contact.
    currentAttackDelay -= engine::Time::deltaTime();
    const engine::Vector3 d = TargetHPController->transform()->position() - OwnTransform()->position();
    const engine::Vector3 h = Flat(d);
    if (contactOffset.sqrMagnitude() < h.sqrMagnitude()) {
        SetKinematic(false);
        if (npc_) npc_->SetMovementDir(h, false);
        return false;
    }
    if (npc_) npc_->Stop(true);
    SetKinematic(true);
    // Two objects at the same point give no direction to look in, so the rotation is then left
    // alone.
    if (d.sqrMagnitude() > 1e-8f) {
        engine::Transform* turned = npc_ ? npc_->transform() : transform();
        turned->SetRotation(engine::Quaternion::LookRotation(d));
    }
    return true;
}

bool NPCEnemyController::DropInvalidTarget() {
    if (!IsTargetHPInvalid()) return false;
    // The target is cleared and the state set before the event, so a listener can assign a new
    // target without having it wiped here.
    ClearTarget();
    SetState(State::Idle);
    onTargetLost.Invoke(*this);
    return true;
}

void NPCEnemyController::UpdateAttackState() {
    if (DropInvalidTarget()) return;
    if (!ApproachTarget()) return;
    // After a strike with a delay of 1 and frames of 0.25 s the counter goes 0.75, 0.5, 0.25, 0,
    // -0.25, so the next strike falls on the fifth frame. With IsAttacking off the enemy still
    // follows and faces its target.
    if (currentAttackDelay < 0.0f && IsAttacking) {
        PlayAttackAnim();
        currentAttackDelay = AttackDelay;
        // The authored AttackRange decides the kind of attack; attackRange cannot, since it also
        // holds a melee enemy's size.
        if (AttackRange <= 0.0f) {
            MeleeAttack();
        } else {
            RangedAttack();
        }
    }
}

void NPCEnemyController::MeleeAttack() {
    game::HPController* target = TargetHPController.Get();
    if (target == nullptr) return;
    // Read before the hit, so the effect appears where the target stood, whatever the hit does to
    // it.
    const engine::Vector3 at = target->transform()->position();
    target->Hit(Damage, gameObject());
    if (!Utils::IsVisible(transform()->position())) return;
    if (!AttackVFX.empty()) {
        if (auto effects = StaticScriptable<VFXConfig>::Instance())
            effects->TrySpawn(AttackVFX, at + engine::Vector3(0.0f, 12.0f, -8.0f));
    }
    AudioController::TryPlay2D(AttackSFX, true);
}

void NPCEnemyController::RangedAttack() {
    if (!ProjectilePrefab || !TargetHPController) return;
    const engine::Transform* pivot = ProjectileSpawnPivot ? ProjectileSpawnPivot->transform() : transform();
    engine::GameObject* shot = engine::Prefabs::Instantiate(ProjectilePrefab.id, pivot->position(), pivot->rotation());
    if (shot == nullptr) return;
    if (auto* projectile = shot->GetComponent<ProjectileController>())
        projectile->Shoot(TargetHPController.Get(), Damage, 0, 0.0f, "", gameObject(), kProjectileSpeed, false);
}

void NPCEnemyController::UpdateFleeState() {
    if (DropInvalidTarget()) return;
    // The reversed vector is kept, so (2, 0, 0) becomes (-2, 0, 0) and stays so until a later wall
    // check turns it again.
    if (IsCollidingWithEnvironment()) fleeVector = fleeVector * -1.0f;
    SetKinematic(false);
    if (npc_) npc_->SetMovementDir(fleeVector, false);
}

void NPCEnemyController::OnCollisionEnter(const engine::Collision& collision) {
    // Touch alone is enough to pick a target. Walls and other things without health yield a null
    // controller, which SetTargetAndState refuses.
    if (collision.collider != nullptr) AttackTarget(collision.collider->gameObject());
}

void NPCEnemyController::OnBeingHit(game::HPController& controller, int32_t damage, engine::GameObject* source) {
    (void)controller;
    (void)damage;
    if (AutoTargetOnHit && source != nullptr) AttackTarget(source);
    if (attacher_) attacher_->AttachContextUI();
}

void NPCEnemyController::OnHealFull(game::HPController& npc) {
    (void)npc;
    if (!attacher_) return;
    // Full health does not hide the UI while armor is still missing.
    if (auto* armor = GetComponent<ArmorPerkEffector>(); armor != nullptr && armor->CurrentArmor != armor->MaxArmor)
        return;
    attacher_->DeattachContextUI();
}

void NPCEnemyController::OnDeath(game::HPController& npc, engine::GameObject* killer, bool fromDestroy) {
    (void)npc;
    (void)killer;
    (void)fromDestroy;
    ClearTarget();
    SetState(State::Idle);
}

// ---- healer ----

void NPCEnemyHealerController::ForceInit() {
    // The base has its own guard, but without this one the lines below would run again and reset
    // the state and offset.
    if (init_) return;
    NPCEnemyController::ForceInit();
    // Otherwise the inherited OnBeingHit would send the healer after whoever hit it.
    AutoTargetOnHit = false;
    healingPerk = GetComponent<AoEHealingPerkEffector>();
    SetState(State::FindOpponent);
    const float half = healingPerk ? healingPerk->AoE / 2.0f : 0.0f;
    // Replaces the range worked out by the base: an AoE of 6 gives (3, 0, 3), so the healer stops
    // about 4.24 units from its ally. A later RefreshAttackRange would overwrite this.
    attackRange = {half, 0.0f, half};
    contactOffset = attackRange;
}

bool NPCEnemyHealerController::IsHPControllerHealable(const game::HPController* controller) const {
    if (controller == nullptr || controller->GetCurrentHP() <= 0) return false;
    // Leaves out every healer, this one included, so it can neither pick itself nor trail another.
    if (controller->GetComponent<NPCEnemyHealerController>() != nullptr) return false;
    if (!hp_ || hp_->TeamTag.empty()) return true;
    return controller->TeamTag == hp_->TeamTag;
}

bool NPCEnemyHealerController::IsTargetHPInvalid() const { return !IsHPControllerHealable(TargetHPController.Get()); }

void NPCEnemyHealerController::UpdateFindOpponentState() {
    if (IsHPControllerHealable(TargetHPController.Get())) return;
    // The search reaches as far as the authored AttackRange, while contact is judged by
    // attackRange, taken from the heal area.
    engine::Physics::OverlapSphere(transform()->position(), AttackRange, buffer_,
                                   allyMask_.Of(GameConfig::Current().EnemyLayer));
    for (engine::Collider* collider : buffer_) {
        if (!engine::Object::IsValid(collider)) continue;
        auto* candidate = collider->GetComponent<game::HPController>();
        if (!IsHPControllerHealable(candidate)) continue;
        // The first match wins, not the nearest. The target is set directly because
        // SetTargetAndState refuses members of the same team.
        TargetHPController = candidate;
        contactOffset = attackRange;
        SetState(State::Attack);
        return;
    }
}

void NPCEnemyHealerController::UpdateAttackState() {
    if (IsTargetHPInvalid()) {
        ClearTarget();
        SetState(State::FindOpponent);
        return;
    }
    if (!ApproachTarget()) return;
    if (currentAttackDelay < 0.0f && IsAttacking) {
        PlayAttackAnim();
        currentAttackDelay = AttackDelay;
        // Letting go after each swing leaves the next search free to pick another ally. The new
        // delay counts down only during an approach, not while searching.
        ClearTarget();
        SetState(State::FindOpponent);
    }
}

STONECLAW_COMPONENT_BASE(NPCEnemyController, HighlightableObject, FIELD(Damage), FIELD(AttackDelay),
                         FIELD(IdleThinkTime), FIELD(IsAttacking), FIELD(AttackRange), FIELD(ProjectilePrefab),
                         FIELD(ProjectileSpawnPivot), FIELD(AttackTrigger), FIELD(AttackVFX), FIELD(AttackSFX),
                         FIELD(AutoTargetOnHit), FIELD(CheckEnvironmentCollision));
STONECLAW_COMPONENT_BASE(NPCEnemyHealerController, NPCEnemyController);

} // namespace game
