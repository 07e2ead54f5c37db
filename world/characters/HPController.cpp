/*
 * Keeps an object's hit points and runs what follows from their changes: effects, death, revival,
 * regeneration and membership in a registry of controllers by team tag. Hit lowers the points and,
 * at zero, carries the object through death; Heal, HealFull and Revive raise them, and Update
 * feeds Heal once the delay set by the last hit has run out. ForceInit must come before the points
 * mean anything, so the entry points that may be called early run it themselves.
 */
#include "world/characters/HPController.h"
#include "engine/scene/ComponentRegistry.h"

#include <algorithm>
#include <string>

#include "core/ProcessLocal.h"
#include "core/StaticScriptable.h"
#include "core/config/ConfigAssets.h"
#include "core/scene/SceneCache.h"
#include "core/util/Utils.h"
#include "engine/loop/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/object/Lifetime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "fx/audio/AudioController.h"
#include "fx/effects/ToonMaterialFlasher.h"
#include "ui/widgets/FloatingContextUI.h"
#include "world/camera/CameraController.h"
#include "world/characters/NPCController.h"

namespace game {

std::map<std::string, std::vector<engine::Ref<HPController>>>& HPController::HPControllers() {
    static ProcessLocal<std::map<std::string, std::vector<engine::Ref<HPController>>>> controllers{
        "HPController::HPControllers"};
    return *controllers;
}

// Runs its body once. Without the guard, a later call would put currentHP and currentMaxHP back to
// HP and undo hits or overrides already applied.
void HPController::ForceInit() {
    if (init_) return;
    init_ = true;
    currentHP = currentMaxHP = HP;
    locomotion_ = GetComponent<NPCController>();
    SetTeamTag(TeamTag);
}

// Harmless to repeat, as when an object dies and is destroyed later: an unknown tag or a list
// without this object changes nothing.
void HPController::LeaveTeam() {
    auto& map = HPControllers();
    auto it = map.find(TeamTag);
    if (it == map.end()) return;
    auto& list = it->second;
    // A component being destroyed already reads as none through its handles: drop those too.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const engine::Ref<HPController>& r) { return !r || r.Get() == this; }),
               list.end());
}

void HPController::SetTeamTag(const std::string& newTeamTag) {
    // Must come before the tag changes, because LeaveTeam finds the list by the current TeamTag.
    // It also keeps a repeated call with the same tag from registering the object twice.
    LeaveTeam();
    TeamTag = newTeamTag;
    HPControllers()[TeamTag].emplace_back(this);
}

float HPController::GetHPPerc() const {
    return currentMaxHP != 0 ? static_cast<float>(currentHP) / static_cast<float>(currentMaxHP) : 0.0f;
}

void HPController::SetAnimatorTrigger(const std::string& trigger) const {
    if (trigger.empty() || !locomotion_) return;
    if (engine::Animator* animator = locomotion_->Animator.Get()) animator->SetTrigger(trigger);
}

void HPController::SetCollider(bool enabled) {
    if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(enabled);
    auto* body = GetComponent<engine::Rigidbody>();
    if (body == nullptr) return;
    // A body without its collider would fall through the ground, so gravity goes off with it.
    // gravityHeld_ records that it was taken here, so enabling never gives gravity to a body that
    // had none.
    if (!enabled && body->useGravity() && !body->isKinematic()) {
        body->SetUseGravity(false);
        body->SetVelocity(engine::Vector3::zero());
        gravityHeld_ = true;
    } else if (enabled && gravityHeld_) {
        body->SetUseGravity(true);
        gravityHeld_ = false;
    }
}

bool HPController::IsShown() const {
    return Utils::IsVisible(transform()->position()) && !SceneCache::Instance().IsAnyPanelOpen();
}

void HPController::ShowDamageText(int32_t damage) const {
    if (!ShowDamageTextOnHit || CameraController::Instance() == nullptr) return;
    FloatingTextContextUI* widget =
        Utils::DisplayFloatingText(std::to_string(damage), transform()->position(), "damage_floating_text", true);
    if (auto* text = dynamic_cast<DamageFloatingTextContextUI*>(widget); text != nullptr && text->text) {
        text->text->SetColor(FloatingTextColor);
    }
}

void HPController::PlayEffect(const std::string& vfx, const std::string& sfx) const {
    if (!vfx.empty()) {
        if (auto effects = StaticScriptable<VFXConfig>::Instance())
            effects->TrySpawn(vfx, transform()->position() + engine::Vector3(0.0f, kEffectHeight, 0.0f));
    }
    AudioController::TryPlay2D(sfx, true);
}

ToonMaterialFlasher* HPController::GetFlashMaterial() {
    if (!flasher_) {
        ToonMaterialFlasher* found = GetComponent<ToonMaterialFlasher>();
        if (found == nullptr) {
            found = gameObject()->AddComponent<ToonMaterialFlasher>();
            found->AutoDestroyWhenFinished = false;
        }
        flasher_ = found;
    }
    return flasher_.Get();
}

void HPController::Hit(int32_t Damage, engine::GameObject* source) {
    ForceInit();
    if (IsDead()) return;
    currentHP -= Damage;
    timeToRegenerate = kRegenerateDelay;
    // Taken once, so the damage text, hit effect, flash and death effect of one hit all agree,
    // even if a death handler moves the object or opens a panel.
    const bool shown = IsShown();
    if (shown) ShowDamageText(Damage);
    const float now = engine::Time::timeSinceLevelLoad();
    // Limits the effect's rate under rapid hits; the damage itself is still applied in full.
    if (now - fxLastTime > kHitEffectInterval && shown) {
        fxLastTime = now;
        PlayEffect(OnHitVFX, OnHitSFX);
    }
    if (currentHP > 0) {
        if (FlashOnHit && shown) GetFlashMaterial()->Flash(0.0f);
        onBeingHit.Invoke(*this, Damage, source);
        return;
    }

    SetCollider(false);
    SetAnimatorTrigger(DeathAnimationTrigger);
    // Set before the handlers run, so they read 0 and not a negative rest: 5 points hit for 8
    // would leave -3. Leaving the team first likewise means handlers that walk the team's list do
    // not meet this object.
    currentHP = 0;
    LeaveTeam();
    OnDeath.Invoke();
    onDeathDelegate.Invoke(*this, source, false);
    if (!DestroyIfDead && flasher_) flasher_->ResetFlash();
    if (shown) PlayEffect(OnDeathVFX, OnDeathSFX);
    if (DestroyIfDead) {
        engine::Destroy(gameObject());
    } else {
        ToonMaterialFlasher* flasher = GetFlashMaterial();
        flasher->SetColor(SetColorOnDeath);
        flasher->SetOutline(0.0f);
    }
}

void HPController::Heal(int32_t Amount) {
    if (IsDead()) return;
    currentHP += Amount;
    // Also true for an object already full, so onHealFull fires again then. With a maximum of 100,
    // 95 healed by 10 reaches 105 and is cut to 100.
    if (currentHP >= currentMaxHP) {
        currentHP = currentMaxHP;
        onHealFull.Invoke(*this);
    }
}

void HPController::HealFull() {
    ForceInit();
    if (IsDead()) {
        Revive();
    } else {
        if (flasher_) flasher_->SetColor(engine::Color::white());
        currentHP = currentMaxHP;
    }
    onHealFull.Invoke(*this);
}

void HPController::Revive() {
    if (!IsDead()) return;
    SetAnimatorTrigger(ReviveAnimationTrigger);
    currentHP = currentMaxHP;
    SetCollider(true);
    OnRevive.Invoke();
    onReviveDelegate.Invoke(*this);
    const engine::Vector3 angles = transform()->localEulerAngles();
    // Clears pitch and roll but keeps yaw, so a toppled object stands upright facing the way it
    // did.
    transform()->SetLocalEulerAngles({0.0f, angles.y, 0.0f});
    if (flasher_) flasher_->SetColor(engine::Color::white());
}

void HPController::OverrideHP(int32_t newHP, bool overrideCurrent, bool overrideBaseline) {
    ForceInit();
    // Current points follow the new maximum when forced, when they exceed it, or when the object
    // was full. So 100/100 set to 150 becomes 150/150, 60/100 becomes 60/150, and 60/100 set to 50
    // becomes 50/50. The test needs the old maximum, so currentMaxHP changes only afterwards.
    if (overrideCurrent || newHP < currentHP || currentHP == currentMaxHP) currentHP = newHP;
    currentMaxHP = newHP;
    if (overrideBaseline) HP = newHP;
}

void HPController::OverrideHPPerc(float percentage, bool overrideCurrent) {
    ForceInit();
    // Scales the baseline HP, not the current maximum, so repeated calls do not compound: 0.5 of
    // 200 gives 100 each time. Fractions are dropped.
    OverrideHP(static_cast<int32_t>(static_cast<float>(HP) * percentage), overrideCurrent, false);
}

void HPController::Update() {
    if (!RegenerateHP || !(GetHPPerc() < 1.0f)) return;
    const float dt = engine::Time::deltaTime();
    timeToRegenerate -= dt;
    if (timeToRegenerate < 0.0f) {
        const int32_t amount = static_cast<int32_t>(dt * static_cast<float>(currentMaxHP) * kRegenerateRate);
        // A short frame's share can truncate to 0, which would stall regeneration, so each step
        // heals at least one point.
        Heal(std::max(amount, int32_t{1}));
    }
}

void HPController::OnDestroy() {
    LeaveTeam();
    // An object that died through Hit has already reported its death, and an unloading scene is
    // not a death. Otherwise, destruction while alive is announced with no source and a final
    // true, where Hit passes false.
    if (IsDead() || !init_) return;
    engine::Scene scene = gameObject()->scene();
    if (!scene.IsValid() || !scene.isLoaded()) return;
    OnDeath.Invoke();
    onDeathDelegate.Invoke(*this, nullptr, true);
}

STONECLAW_COMPONENT(HPController, FIELD(HP), FIELD(TeamTag), FIELD(DestroyIfDead), FIELD(RegenerateHP),
                   FIELD(OnDeathVFX), FIELD(OnHitVFX), FIELD(OnDeathSFX), FIELD(OnHitSFX), FIELD(ShowDamageTextOnHit),
                   FIELD(DeathAnimationTrigger), FIELD(ReviveAnimationTrigger), FIELD(FlashOnHit),
                   FIELD(SetColorOnDeath), FIELD(FloatingTextColor));

} // namespace game
