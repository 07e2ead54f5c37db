/*
 * Burns what stands in front of the holder for a while after each attack. The attack sets a
 * countdown, and while it runs Update ticks damage in a sphere ahead and keeps the flame emitting.
 * The flame is a pooled effect parented to the holder, and Setup may run again to change the
 * numbers without making another one.
 */
#include "modes/perks/FirebreathPerkEffector.h"

#include "core/StaticScriptable.h"
#include "core/config/ConfigAssets.h"
#include "core/config/GameConfig.h"
#include "core/boot/GameLayers.h"
#include "core/lifetime/AutoDestroy.h"
#include "engine/loop/Time.h"
#include "engine/object/Lifetime.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "fx/audio/AudioController.h"
#include "modes/perks/PerkAttackHooks.h"
#include "modes/perks/PerkEffectSupport.h"
#include "modes/perks/PerkController.h"
#include "world/characters/HPController.h"
#include "world/combat/CombatRules.h"

namespace game {

void FirebreathPerkEffector::OnDestroy() {
    Unsubscribe();
    // The flame belongs to the breath: it goes with it.
    if (flame_ && flame_->transform()->parent() == transform()) engine::Destroy(flame_.Get());
}

void FirebreathPerkEffector::Unsubscribe() { perks::ListenToAttacks(this, false); }

void FirebreathPerkEffector::SetupOnPlayer(int32_t tickDamage, float tickCooldown) {
    Setup(tickDamage, tickCooldown, LayerMaskOf(GameConfig::Current().EnemyLayer));
    perks::ListenToAttacks(this, true);
}

void FirebreathPerkEffector::Setup(int32_t tickDamage, float tickCooldown, int layer) {
    // The numbers are stored before the flame is looked up, so without a flame effect the breath
    // still deals its damage, unseen.
    damage = tickDamage;
    cooldown = tickCooldown;
    targetLayer = layer;
    hpController = GetComponent<HPController>();
    // One flame a holder: a re-application keeps the flame it already carries.
    if (!flame_ || flame_->transform()->parent() != transform()) {
        auto perk = PerkController::Instance().GetPerk<FirebreathPerkData>();
        engine::GameObject* flame = perk ? perks::SpawnEffect(perk->VFX, transform()->position()) : nullptr;
        flame_ = flame;
        particles = nullptr;
        if (flame == nullptr) return;
        // The flame lives as long as its holder: no timed release back to the pool.
        if (auto* lifetime = flame->GetComponent<AutoDestroy>()) {
            lifetime->autoStart = false;
            lifetime->ResetAutoDestroy();
            lifetime->Stop();
        }
        flame->transform()->SetParent(transform(), false);
        particles = flame->GetComponent<engine::ParticleSystem>();
        if (particles) particles->Stop();
    }
    // Runs on re-application too, putting a kept flame back 3 units ahead of the holder and 2 up.
    flame_->transform()->SetPosition(transform()->position() + transform()->forward() * 3.0f +
                                     transform()->up() * 2.0f);
}

void FirebreathPerkEffector::OnAttack(HPController& target) {
    (void)target;
    // Restarts the countdown instead of adding to it, so attacks closer together than kBurnSeconds
    // give one unbroken flame.
    durationTimer = kBurnSeconds;
}

bool FirebreathPerkEffector::IsTargetHPControllerValid(const HPController* target) const {
    return combat::IsValidTarget(hpController.Get(), target);
}

void FirebreathPerkEffector::Update() {
    const float dt = engine::Time::deltaTime();
    durationTimer -= dt;
    if (!(durationTimer > 0.0f)) {
        // Stops new particles but lets those in the air fade out.
        if (particles && particles->isEmitting()) particles->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
        return;
    }
    // Advances during the burn alone and keeps its value between burns, so short bursts add up to
    // a tick.
    tickTimer += dt;
    // While the holder is dead or the fight is paused the tick is held back, not dropped: the
    // timer stays above the cooldown and the tick lands on the first frame that allows it.
    if (cooldown < tickTimer && !(hpController && hpController->IsDead()) && !combat::IsPaused()) {
        tickTimer = 0.0f;
        // The sphere's centre lies kAhead units in front of the holder, so the area hit turns with
        // it.
        const engine::Vector3 centre = transform()->position() + transform()->forward() * kAhead;
        engine::Physics::OverlapSphere(centre, kReach, buffer_, targetLayer);
        perks::CollectTargets(buffer_, targets_);
        bool hit = false;
        for (const auto& target : targets_) {
            if (!IsTargetHPControllerValid(target.Get())) continue;
            target->Hit(damage, gameObject());
            hit = true;
        }
        // One sound a tick however many were hit, and none when the flame touches nobody.
        if (hit) {
            auto perk = PerkController::Instance().GetPerk<FirebreathPerkData>();
            if (perk && !perk->SFX.empty()) AudioController::TryPlay2D(perk->SFX, true);
        }
    }
    // Asks first, so a flame already emitting is not started again each frame.
    if (particles && !particles->isEmitting()) particles->Play();
}

STONECLAW_COMPONENT(FirebreathPerkEffector);

} // namespace game
