/*
 * Runs three timed effects on characters: poison, armour and an area heal. Each takes a handle to
 * the holder's HPController in Awake and works from its own Update; the armour also listens to
 * onBeingHit so that it can give soaked damage back as healing. Poison enters through Apply, which
 * finds or adds the component on the target and queues an entry for Update to tick down. Poison
 * and area heal do not advance while combat::IsPaused holds.
 */
#include "modes/perks/PerkEffectors.h"

#include <algorithm>

#include "core/StaticScriptable.h"
#include "core/config/ConfigAssets.h"
#include "core/lifetime/AutoDestroy.h"
#include "core/scene/SceneCache.h"
#include "engine/loop/Time.h"
#include "engine/object/Lifetime.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ComponentRegistry.h"
#include "fx/audio/AudioController.h"
#include "modes/perks/PerkController.h"
#include "world/anchor/AnchorGameObject.h"
#include "world/characters/HPController.h"
#include "world/combat/CombatRules.h"
#include "world/player/PlayerController.h"

namespace game {

namespace {
engine::GameObject* SpawnEffect(const std::string& id, const engine::Vector3& at) {
    if (id.empty()) return nullptr;
    auto effects = StaticScriptable<VFXConfig>::Instance();
    return effects ? effects->TrySpawn(id, at) : nullptr;
}

// An effect without an AutoDestroy gets one here, so callers can hold or restart its lifetime
// without a null check.
AutoDestroy* LifetimeOf(engine::GameObject* effect) {
    AutoDestroy* lifetime = effect->GetComponent<AutoDestroy>();
    return lifetime != nullptr ? lifetime : effect->AddComponent<AutoDestroy>();
}
} // namespace

// ---- poison ----

void DamageOverTimePerkEffector::Awake() { health_ = GetComponent<HPController>(); }

void DamageOverTimePerkEffector::Add(int32_t TotalDamageOverTime, float DamageOverTimeDuration,
                                     engine::GameObject* Source) {
    DamageOverTimeData data;
    data.Source = Source;
    data.Duration = DamageOverTimeDuration;
    data.InternalTimer = 0.0f;
    // Truncation comes before the floor of 1: 10 over 4 seconds is 2.5, so 2 a tick, while 1 over
    // 3 seconds is 0 and becomes 1. A duration of 0 or less skips the division and uses the total
    // itself.
    const int32_t portion =
        DamageOverTimeDuration > 0.0f
            ? static_cast<int32_t>(static_cast<float>(TotalDamageOverTime) / DamageOverTimeDuration)
            : TotalDamageOverTime;
    data.DamagePortions = std::max(portion, int32_t{1});
    // Entries are independent: a second poison runs beside the first and does not refresh it.
    damageOverTimeDatas.push_back(std::move(data));
}

bool DamageOverTimePerkEffector::IsHpControllerInvalid() const { return !health_ || health_->IsDead(); }

void DamageOverTimePerkEffector::Apply(HPController* target, int32_t total, float duration, const std::string& vfx,
                                       engine::GameObject* source) {
    // Written as !(duration > 0) so that a NaN duration is turned away too.
    if (target == nullptr || target->IsDead() || total <= 0 || !(duration > 0.0f)) return;
    auto* effector = target->GetComponent<DamageOverTimePerkEffector>();
    if (effector == nullptr) effector = target->gameObject()->AddComponent<DamageOverTimePerkEffector>();
    // The newest id replaces the stored one, but an effect already showing stays, since ShowEffect
    // returns while VFXInstance is set.
    effector->VFX = vfx;
    effector->Add(total, duration, source);
}

void DamageOverTimePerkEffector::ShowEffect() {
    if (damageOverTimeDatas.empty() || VFX.empty() || VFXInstance) return;
    engine::GameObject* effect = SpawnEffect(VFX, transform()->position());
    if (effect == nullptr) return;
    AutoDestroy* lifetime = LifetimeOf(effect);
    // The effect must last as long as the entries do, so its own countdown is held until
    // ReleaseEffect starts it again.
    lifetime->autoStart = false;
    lifetime->ResetAutoDestroy();
    lifetime->Stop();
    AnchorGameObject* anchor = effect->GetComponent<AnchorGameObject>();
    if (anchor == nullptr) anchor = effect->AddComponent<AnchorGameObject>();
    anchor->AnchorTo(gameObject(), {0.0f, kEffectHeight, 0.0f}, true, true);
    VFXInstance = effect;
}

// Acts only when the last entry is gone, handing the effect back to its own countdown. Dropping
// the handle lets ShowEffect spawn another for the next poison.
void DamageOverTimePerkEffector::ReleaseEffect() {
    if (!damageOverTimeDatas.empty() || !VFXInstance) return;
    AutoDestroy* lifetime = LifetimeOf(VFXInstance.Get());
    lifetime->autoStart = true;
    lifetime->disableInsteadOfDestroy = true;
    lifetime->ResetAutoDestroy();
    VFXInstance.Reset();
}

void DamageOverTimePerkEffector::Update() {
    if (IsHpControllerInvalid()) {
        damageOverTimeDatas.clear();
        ReleaseEffect();
        engine::Destroy(this);
        return;
    }
    const PlayerController* player = PlayerController::Instance();
    // No timer moves while the player is absent or dead or combat is paused, so a poison later
    // resumes with the time it had left.
    if (player == nullptr || !player->IsAlive() || combat::IsPaused()) return;
    ShowEffect();
    ReleaseEffect();
    const float dt = engine::Time::deltaTime();
    // A tick can kill the holder, whose death handlers may add or clear entries: index, not iterators.
    for (size_t i = 0; i < damageOverTimeDatas.size() && !IsHpControllerInvalid();) {
        DamageOverTimeData& data = damageOverTimeDatas[i];
        data.InternalTimer += dt;
        if (data.InternalTimer > kTickSeconds) {
            const int32_t portion = data.DamagePortions;
            engine::GameObject* source = data.Source.Get();
            // The time charged is what has really passed, not kTickSeconds: with frames of 0.2 s
            // the timer first exceeds 0.5 at 0.6, and 0.6 leaves the duration.
            data.Duration -= data.InternalTimer;
            data.InternalTimer = 0.0f;
            // Portion and source were copied out beforehand because Hit may change the vector and
            // leave `data` dangling; from here on the entry is reached by index again.
            health_->Hit(portion, source);
            if (i >= damageOverTimeDatas.size()) break;
        }
        if (damageOverTimeDatas[i].Duration < 0.0f) {
            damageOverTimeDatas.erase(damageOverTimeDatas.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // The holder died from a tick: the effect is let go in this frame, and the first branch of the
    // next Update destroys the component.
    if (IsHpControllerInvalid()) {
        damageOverTimeDatas.clear();
        ReleaseEffect();
    }
}

// ---- armour ----

void ArmorPerkEffector::Awake() {
    health_ = GetComponent<HPController>();
    if (health_) health_->onBeingHit.Add(this, &ArmorPerkEffector::OnHit);
    timeToRegenerate = kRegenerateDelay;
}

// Without this the health component would keep a handler to a destroyed effector.
void ArmorPerkEffector::OnDestroy() {
    if (health_) health_->onBeingHit.Remove(this, &ArmorPerkEffector::OnHit);
}

void ArmorPerkEffector::OnHit(HPController& health, int32_t damage, engine::GameObject* source) {
    (void)source;
    if (CurrentArmor <= 0) return;
    // With 30 armour, a hit of 20 is healed back in full and leaves 10; a hit of 50 gets 30 back,
    // leaves 0 and sets isDepleted.
    const int32_t absorbed = std::min(CurrentArmor, damage);
    CurrentArmor -= absorbed;
    health.Heal(absorbed);
    isDepleted = CurrentArmor <= 0;
    // CurrentArmor is already 0, so if this hit raises onBeingHit again, the nested OnHit returns
    // at its first check.
    if (isDepleted) health.Hit(1, nullptr);
    timeToRegenerate = kRegenerateDelay;
}

// isDepleted doubles as the switch for regrowing: broken armour regrows without the delay, worn
// armour once timeToRegenerate has run out. Both need full health, and the delay counts down only
// then. A soaked hit restarts it.
void ArmorPerkEffector::Update() {
    if (!health_ || health_->IsDead() || CurrentArmor >= MaxArmor) return;
    if (health_->GetCurrentHP() < health_->GetCurrentMaxHP()) return;
    const float dt = engine::Time::deltaTime();
    if (isDepleted) {
        // At 0.02 s a frame, 1100 armour regrows 6.6, truncated to 6; 100 armour gives 0.6,
        // truncated to 0, and the floor of 1 keeps it growing.
        const int32_t grow = static_cast<int32_t>(static_cast<float>(MaxArmor) * kRegrowRate * dt);
        CurrentArmor += std::max(grow, int32_t{1});
        if (CurrentArmor >= MaxArmor) {
            CurrentArmor = MaxArmor;
            isDepleted = false;
        }
    } else if (health_->RegenerateHP) {
        timeToRegenerate -= dt;
        if (timeToRegenerate < 0.0f) isDepleted = true;
    }
}

// ---- area heal ----

void AoEHealingPerkEffector::Awake() { health_ = GetComponent<HPController>(); }

bool AoEHealingPerkEffector::IsHPControllerHealable(const HPController* controller) const {
    if (controller == nullptr || controller->IsDead()) return false;
    if (controller->GetCurrentHP() >= controller->GetCurrentMaxHP()) return false;
    // A holder with no tag, or with no health component, accepts any living, wounded character.
    if (health_ && !health_->TeamTag.empty()) return controller->TeamTag == health_->TeamTag;
    return true;
}

void AoEHealingPerkEffector::Update() {
    if ((health_ && health_->IsDead()) || combat::IsPaused()) return;
    timer += engine::Time::deltaTime();
    if (!(Cooldown < timer)) return;
    // Restarted before the search, so a pass that finds nobody to heal still waits a full Cooldown
    // for the next.
    timer = 0.0f;
    engine::Physics::OverlapSphere(transform()->position(), AoE, buffer_);
    bool healed = false;
    for (engine::Collider* collider : buffer_) {
        if (!engine::Object::IsValid(collider)) continue;
        auto* target = collider->GetComponent<HPController>();
        if (!IsHPControllerHealable(target)) continue;
        target->Heal(HealingAmount);
        healed = true;
    }
    if (!healed) return;
    // The effect id comes from the configured heal perk, whoever the holder is. Without that perk
    // the healing and the sound still happen and only the visual is missing.
    std::shared_ptr<HealPerkData> perk =
        PerkController::Instance().GetPerk<HealPerkData>();
    if (perk) {
        if (engine::GameObject* effect = SpawnEffect(perk->VFX, transform()->position()))
            effect->transform()->SetLocalScale({AoE, AoE, AoE});
    }
    AudioController::TryPlay2D("success", true);
}

STONECLAW_COMPONENT(DamageOverTimePerkEffector, FIELD(VFX));
STONECLAW_COMPONENT(ArmorPerkEffector, FIELD(MaxArmor), FIELD(CurrentArmor));
STONECLAW_COMPONENT(AoEHealingPerkEffector, FIELD(HealingAmount), FIELD(AoE), FIELD(Cooldown));

} // namespace game
