/*
 * Throws a bomb at an enemy in range and leaves burning ground where it lands. An attack raises a
 * flag, the thrower's Update turns it into a throw once the cooldown is over, and a tween carries
 * the projectile before the ground effect is made. The ground effect deals the impact at once,
 * then ticks on its own until its duration ends, independent of the thrower's Update. Enemy
 * bombers use the same thrower, but their setup component raises the flag each frame in place of
 * an attack. Setup has to run before either part can hit, since it supplies the numbers and the
 * layer mask.
 */
#include "modes/perks/BombPerkEffector.h"

#include <algorithm>
#include <cmath>

#include "core/StaticScriptable.h"
#include "core/boot/GameLayers.h"
#include "core/config/ConfigAssets.h"
#include "core/config/GameConfig.h"
#include "core/lifetime/AutoDestroy.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/object/LayerMask.h"
#include "engine/object/Lifetime.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/util/Random.h"
#include "fx/audio/AudioController.h"
#include "modes/perks/PerkAttackHooks.h"
#include "modes/perks/PerkEffectSupport.h"
#include "modes/perks/PerkController.h"
#include "world/characters/HPController.h"
#include "world/combat/CombatRules.h"
#include "world/enemies/NPCEnemyController.h"
#include "world/stats/PlayerStatController.h"

namespace game {

namespace {
using perks::SpawnEffect;

// A base damage of 1 with a multiplier of 0.3 would round to 0; it becomes 1, so a weak holder's
// bomb still hurts.
int32_t AtLeastOne(float value) { return std::max(engine::Mathf::RoundToInt(value), int32_t{1}); }

/// The holder's own id, else the bomb perk's (enemy templates name their own effects).
std::string OwnOrPerk(const std::string& own, std::string BombPerkData::*field) {
    // Without an own id and without the perk the result is empty.
    if (!own.empty()) return own;
    auto perk = PerkController::Instance().GetPerk<BombPerkData>();
    return perk ? (*perk).*field : std::string();
}

/// Lets a pooled effect go back to its pool.
void Release(engine::GameObject* effect) {
    // Accepts null and skips an effect that is already inactive.
    if (effect != nullptr && effect->activeSelf()) effect->SetActive(false);
}
} // namespace

// ---- thrower ----

void BombPerkEffector::Awake() { HPController = GetComponent<game::HPController>(); }

void BombPerkEffector::OnDestroy() { Unsubscribe(); }

void BombPerkEffector::Unsubscribe() { perks::ListenToAttacks(this, false); }

void BombPerkEffector::SetupOnPlayer(const game::BombInfo& info) {
    const PlayerStatController* stats = GetComponent<PlayerStatController>();
    // A holder without stats counts as having 1 damage. The numbers are stored before listening
    // starts, so an attack finds the thrower ready.
    Setup(info, stats != nullptr ? stats->GetDamage() : 1, LayerMaskOf(GameConfig::Current().EnemyLayer));
    perks::ListenToAttacks(this, true);
}

void BombPerkEffector::Setup(const game::BombInfo& info, int32_t damage, int enemyLayer) {
    BombInfo = info;
    impactDamage = AtLeastOne(info.DamageMultImpact * static_cast<float>(damage));
    tickDamage = AtLeastOne(info.DamageMultTick * static_cast<float>(damage));
    targetLayer = enemyLayer;
    // Starting at the full cooldown lets the next Update that adds time pass the check, instead of
    // waiting one cooldown first.
    timer = info.AttackCooldown;
}

void BombPerkEffector::OnAttack(game::HPController& target) {
    (void)target;
    isAttacking = true;
}

bool BombPerkEffector::IsTargetHPControllerValid(const game::HPController* target) const {
    return combat::IsValidTarget(HPController.Get(), target);
}

void BombPerkEffector::Update() {
    timer += engine::Time::deltaTime();
    // The flag is left raised here and on the next line, so an attack made during the cooldown, or
    // just before a pause, is answered later rather than lost.
    if (!isAttacking || !(timer > BombInfo.AttackCooldown)) return;
    if ((HPController && HPController->IsDead()) || combat::IsPaused()) return;
    engine::Physics::OverlapSphere(transform()->position(), BombInfo.Range, buffer_, targetLayer);
    const game::HPController* target = nullptr;
    // Takes the first valid health in the order physics returns them, which need not be the
    // nearest.
    for (engine::Collider* collider : buffer_) {
        if (!engine::Object::IsValid(collider)) continue;
        const auto* candidate = collider->GetComponent<game::HPController>();
        if (IsTargetHPControllerValid(candidate)) {
            target = candidate;
            break;
        }
    }
    // The cooldown restarts on a throw alone. An attack with nobody in range uses up the flag but
    // not the cooldown, so the next attack can throw right away.
    if (target != nullptr) {
        timer = 0.0f;
        ShootProjectile(*target);
    }
    isAttacking = false;
}

void BombPerkEffector::ShootProjectile(const game::HPController& target) {
    const engine::Vector3 start = transform()->position();
    const engine::Vector3 aim = target.transform()->position();
    const engine::Vector3 u = engine::Random::insideUnitSphere();
    // With an Area of 4 the spread is 2, so the bomb lands at most 2 units from the aim point,
    // measured on the ground plane. The target's position is read at the throw, so a moving target
    // can leave the spot.
    const float spread = BombInfo.Area * 0.5f;
    const engine::Vector3 landing(aim.x + u.x * spread, 0.0f, aim.z + u.z * spread);
    engine::Ref<engine::GameObject> projectile(SpawnEffect(OwnOrPerk(ProjectileVFX, &BombPerkData::ProjectileVFX), start));
    // Handles instead of raw pointers, because the thrower or the projectile may be destroyed
    // during the flight.
    engine::Ref<BombPerkEffector> self(this);
    engine::Tweens::Value(0.0f, 1.0f, kFlightSeconds,
                          [self, projectile, start, landing](float f) {
                              if (!self || !projectile) return;
                              const float t = std::clamp(f, 0.0f, 1.0f);
                              // The sine is 0 at both ends and 1 at t = 0.5, so the bomb is 10
                              // units above the straight line halfway and meets the landing point
                              // exactly.
                              const float arc = kArcHeight * std::sin(t * engine::Mathf::PI);
                              projectile->transform()->SetPosition(start + (landing - start) * t +
                                                                   engine::Vector3::up() * arc);
                          })
        .SetEase(engine::Ease::Linear)
        .OnComplete([self, projectile, landing] {
            // The projectile is released before the thrower is checked: if the thrower has gone,
            // the projectile still disappears, but no ground burns. A missing projectile effect
            // does not prevent the landing.
            Release(projectile.Get());
            if (self) self->SpawnGroundEffect(landing);
        });
}

void BombPerkEffector::SpawnGroundEffect(const engine::Vector3& position) {
    engine::GameObject* ground = SpawnEffect(OwnOrPerk(GroundVFX, &BombPerkData::GroundVFX), position);
    // The burning ground is part of the fight: without its effect it still burns, unseen.
    const bool bare = ground == nullptr;
    if (bare) {
        ground = engine::GameObject::Create("burning_ground");
        ground->transform()->SetPosition(position);
    }
    // An effect object may already carry the component from earlier use; adding a second would
    // make it tick twice.
    BombPerkGroundEffect* effect = ground->GetComponent<BombPerkGroundEffect>();
    if (effect == nullptr) effect = ground->AddComponent<BombPerkGroundEffect>();
    effect->destroyWhenDone = bare;
    // Has to come before the impact, which reads the area, the layer mask and the source set here.
    effect->Setup(BombInfo, tickDamage, gameObject(), targetLayer);
    effect->Hit(impactDamage);
    AudioController::TryPlay2D(OwnOrPerk("", &BombPerkData::SFX), true);
    SpawnEffect(kExplosionVFX, position);
}

// ---- burning ground ----

void BombPerkGroundEffect::Setup(const game::BombInfo& info, int32_t damage, engine::GameObject* thrower, int layer) {
    bombInfo = info;
    tickDamage = damage;
    source = thrower;
    targetLayer = layer;
    // Both timers restart because a reused effect still holds the values of its last burn.
    timer = 0.0f;
    destroyTimer = 0.0f;
    // Keeps the template's own timed release in step with the bomb's duration.
    if (auto* lifetime = GetComponent<AutoDestroy>()) {
        lifetime->destroyAfter = info.Duration;
        lifetime->ResetAutoDestroy();
    }
    // Sizes the first direct child that has a particle system and leaves the others as they are.
    for (int i = 0; i < transform()->childCount(); ++i) {
        if (auto* flames = transform()->GetChild(i)->gameObject()->GetComponent<engine::ParticleSystem>()) {
            flames->shape().shapeType = engine::ParticleSystemShapeType::Circle;
            flames->shape().radius = info.Area;
            break;
        }
    }
    sourceHPController = thrower != nullptr ? thrower->GetComponent<game::HPController>() : nullptr;
}

bool BombPerkGroundEffect::IsTargetHPControllerValid(const game::HPController* target) const {
    return combat::IsValidTarget(sourceHPController.Get(), target);
}

// Serves both the impact and the ticks. Targets are gathered anew on each call, so whoever has
// walked out is spared and whoever has walked in is hit.
void BombPerkGroundEffect::Hit(int32_t damage) {
    engine::Physics::OverlapSphere(transform()->position(), bombInfo.Area, buffer_, targetLayer);
    perks::CollectTargets(buffer_, targets_);
    for (const auto& target : targets_)
        if (IsTargetHPControllerValid(target.Get())) target->Hit(damage, source.Get());
}

void BombPerkGroundEffect::Update() {
    const float dt = engine::Time::deltaTime();
    timer += dt;
    destroyTimer += dt;
    // The timer returns to 0 without carrying the excess: with a cooldown of 1 and frames of 0.3
    // seconds, ticks come every 1.2 seconds. The tick stands before the end check, so one due on
    // the last frame still lands.
    if (timer > bombInfo.TickCooldown) {
        timer = 0.0f;
        Hit(tickDamage);
    }
    if (!(destroyTimer > bombInfo.Duration)) return;
    // Ground made without a template belongs to no pool, so switching it off would leave it in the
    // scene.
    if (destroyWhenDone) {
        engine::Destroy(gameObject());
    } else {
        Release(gameObject());
    }
}

// ---- enemy bomber ----

void BombPerkEnemySetup::Update() {
    BombPerkEffector* effector = perk.Get();
    // Runs on the first frame and again if the handle is lost; otherwise the lookup is skipped.
    if (effector == nullptr) [[unlikely]] {
        effector = FindPerk();
        if (effector == nullptr) return;
    }
    // The thrower clears the flag after each attempt, so it is raised again every frame; cooldown
    // and range then decide when a bomb flies.
    effector->SetAttacking(true);
}

BombPerkEffector* BombPerkEnemySetup::FindPerk() {
    BombPerkEffector* effector = GetComponent<BombPerkEffector>();
    perk = effector;
    if (effector == nullptr) return nullptr;
    const NPCEnemyController* enemy = GetComponent<NPCEnemyController>();
    int mask = 0;
    // An unknown layer name gives a negative number, which must not be used as a shift. Layers 8
    // and 9, for example, would give the mask 256 + 512 = 768.
    for (const char* name : kTargetLayers)
        if (const int layer = engine::LayerMask::NameToLayer(name); layer >= 0) mask |= 1 << layer;
    // Passes the effector's own BombInfo back in, so that the damages are derived from it and the
    // enemy's damage at this moment.
    effector->Setup(effector->BombInfo, enemy != nullptr ? enemy->Damage : 1, mask);
    return effector;
}

STONECLAW_RECORD(BombInfo, FIELD(DamageMultImpact), FIELD(DamageMultTick), FIELD(Area), FIELD(Range),
                 FIELD(AttackCooldown), FIELD(TickCooldown), FIELD(Duration));

STONECLAW_COMPONENT(BombPerkEffector, FIELD(BombInfo), FIELD(ProjectileVFX), FIELD(GroundVFX));
STONECLAW_COMPONENT(BombPerkGroundEffect);
STONECLAW_COMPONENT(BombPerkEnemySetup);

} // namespace game
