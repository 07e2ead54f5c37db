#pragma once
// Removes a short-lived object (an effect, a floating sound, a floating
// widget) after a set time, after its particle systems have finished, and
// optionally only once it is off screen: it is destroyed, or switched off for
// reuse from a pool. AutoDestroyController steps every one of them in one loop
// on unscaled time; the component has no frame callback of its own.
#include <vector>

#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class AutoDestroy : public engine::ComponentT<AutoDestroy> {
public:
    /// Gather the particle systems at creation and wait for them.
    bool checkForParticles = true;
    /// Start the countdown by itself.
    bool autoStart = true;
    /// At the end, switch the object off instead of destroying it (pooled objects).
    bool disableInsteadOfDestroy = false;
    /// At the end, wait until the object is off screen. Cleared once that wait is over.
    bool destroyWhenOffScreen = false;
    /// Start the countdown only once the object is on screen.
    bool startWhenVisible = false;
    /// When switched off at the end, detach the object from its parent.
    bool unparentIfDisabled = true;
    /// The countdown length in seconds.
    float destroyAfter = 0.0f;

    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
    /// The countdown is running.
    bool execute = false;
    /// The countdown has ended; removal is under way.
    bool destroy = false;
    /// The longest particle lifetime found; -1 when none.
    float maxParticleDuration = -1.0f;
    /// Seconds left on the countdown.
    float currentTimer = 0.0f;
    /// Seconds left to wait for the emitted particles.
    float particleWait = 0.0f;

    /// Starts the countdown from the beginning, from any state.
    void ResetAutoDestroy();
    /// Back to waiting; with autoStart the countdown starts again on the next step.
    void Stop();
    /// currentTimer / destroyAfter.
    float GetTimerPerc() const { return currentTimer / destroyAfter; }
    float GetCurrentTimer() const { return currentTimer; }
    /// Plays (with children) or stops emitting on every system of the list.
    void SetParticleSystems(bool enable);
    /// Main duration plus the start lifetime (a constant, or the larger of two); -1 for curves.
    static float GetParticleLifetime(const engine::ParticleSystem& particleSystem);
    /// One step of the countdown and removal.
    void ForceUpdate(float deltaTime);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool StillOnScreen() const;
};

} // namespace game
