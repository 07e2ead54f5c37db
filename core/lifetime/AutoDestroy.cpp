/*
 * Runs a countdown, then a wait for emitted particles, then an optional wait to leave the screen,
 * and finally destroys the object or switches it off. AutoDestroyController drives these phases
 * through ForceUpdate while the component is enabled. Two flags hold the phase: both false means
 * waiting to start, execute alone means counting down, destroy alone means removal is under way.
 */
#include "core/lifetime/AutoDestroy.h"

#include <algorithm>

#include "core/lifetime/AutoDestroyController.h"
#include "core/util/Utils.h"
#include "engine/object/Lifetime.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

void AutoDestroy::Awake() {
    if (!checkForParticles) return;
    for (engine::ParticleSystem* ps : GetComponentsInChildren<engine::ParticleSystem>(true)) particleSystems.push_back(ps);
    if (auto* own = GetComponent<engine::ParticleSystem>()) particleSystems.push_back(own);
    for (const auto& ps : particleSystems) {
        if (!ps) continue;
        const float lifetime = GetParticleLifetime(*ps);
        // A curve lifetime reports -1 and cannot lower a known value: 2.5 followed by -1 stays
        // 2.5. If the result stays -1, particleWait starts negative and the particle wait is
        // skipped.
        if (maxParticleDuration < 0 || maxParticleDuration < lifetime) maxParticleDuration = lifetime;
    }
}

void AutoDestroy::OnEnable() {
    if (AutoDestroyController* manager = AutoDestroyController::Instance()) manager->Add(this);
}

void AutoDestroy::OnDisable() {
    if (AutoDestroyController::HasInstance())
        if (AutoDestroyController* manager = AutoDestroyController::Instance()) manager->Remove(this);
}

void AutoDestroy::ResetAutoDestroy() {
    execute = true;
    destroy = false;
    currentTimer = destroyAfter;
    particleWait = maxParticleDuration;
}

void AutoDestroy::Stop() {
    execute = false;
    destroy = false;
    currentTimer = destroyAfter;
}

void AutoDestroy::SetParticleSystems(bool enable) {
    for (const auto& ps : particleSystems) {
        if (!ps) continue;
        if (enable) ps->Play(true);
        else ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
    }
}

float AutoDestroy::GetParticleLifetime(const engine::ParticleSystem& particleSystem) {
    const auto& main = particleSystem.main();
    switch (main.startLifetime.mode) {
    case engine::ParticleSystemCurveMode::Constant: return main.duration + main.startLifetime.constant;
    case engine::ParticleSystemCurveMode::TwoConstants:
        return main.duration + std::max(main.startLifetime.constantMin, main.startLifetime.constantMax);
    default: return -1.0f;
    }
}

bool AutoDestroy::StillOnScreen() const {
    const engine::Camera* camera = Utils::GetRigCamera();
    // Without a camera the object counts as off screen, so removal goes ahead instead of waiting
    // forever.
    if (camera == nullptr) return false;
    const engine::Vector3 v = camera->WorldToViewportPoint(transform()->position());
    // The margin is a tenth of the view on each side: x = 1.05 still counts as on screen, 1.1 does
    // not.
    return v.z > 0 && v.x > -0.1f && v.x < 1.1f && v.y > -0.1f && v.y < 1.1f;
}

void AutoDestroy::ForceUpdate(float deltaTime) {
    if (autoStart && !execute && !destroy) {
        // The last countdown stopped these systems, so a reused object needs them played again.
        if (disableInsteadOfDestroy) SetParticleSystems(true);
        if (!startWhenVisible || Utils::IsVisible(transform()->position())) ResetAutoDestroy();
    }
    if (execute) {
        currentTimer -= deltaTime;
        // The test is strict: with destroyAfter 1 and steps of 0.5 the timer goes 0.5, 0, -0.5 and
        // ends on the third step. Control then falls through, so the particle wait begins in this
        // same call.
        if (currentTimer < 0) {
            execute = false;
            destroy = true;
            SetParticleSystems(false);
        }
    }
    if (!destroy) return;
    if (particleWait > 0) {
        particleWait -= deltaTime;
    } else if (destroyWhenOffScreen) {
        // Cleared for good once seen off screen, so a pooled object reused later does not wait again.
        destroyWhenOffScreen = StillOnScreen();
    } else {
        execute = false;
        if (!disableInsteadOfDestroy) {
            engine::Destroy(gameObject());
            return;
        }
        // Switching off runs OnDisable, which takes this component out of the controller's list.
        // Both flags must end false, or autoStart could not begin a new countdown after reuse.
        gameObject()->SetActive(false);
        if (unparentIfDisabled) transform()->SetParent(nullptr);
        execute = false;
        destroy = false;
        currentTimer = destroyAfter;
    }
}

STONECLAW_COMPONENT(AutoDestroy, FIELD(checkForParticles), FIELD(autoStart), FIELD(disableInsteadOfDestroy),
                    FIELD(destroyWhenOffScreen), FIELD(startWhenVisible), FIELD(unparentIfDisabled),
                    FIELD(destroyAfter));

} // namespace game
