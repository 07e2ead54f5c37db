#pragma once
// A projectile of the player's and the enemies' ranged attacks: it flies to a
// locked target over a linear tween and hits it on arrival; a target that dies
// or vanishes in flight makes it vanish without a hit.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace game {

class HPController;

class ProjectileController : public engine::ComponentT<ProjectileController> {
public:
    // ---- authored ----
    /// Stay stuck in the target after the hit.
    bool StickToTarget = false;
    /// Objects (trails) detached on the hit and removed a second later.
    std::vector<engine::Ref<engine::GameObject>> DisableOnHit;

    /// Launches the projectile at `lockedTarget`; `source` is the shooter's object.
    void Shoot(HPController* lockedTarget, int32_t Damage, int32_t TotalDamageOverTime, float DamageOverTimeDuration,
               const std::string& DamageOverTimeVFX, engine::GameObject* source, float ProjectileSpeed,
               bool KnockBack);
    /// Detaches the DisableOnHit objects (removed a second later).
    void DisableHits();
    /// The poison of the hit, when it has one.
    void AddDamageOverTimePerk(HPController* controller, int32_t TotalDamageOverTime, float DamageOverTimeDuration,
                               const std::string& DamageOverTimeVFX, engine::GameObject* source);
    /// The tween's value is between 0 and 1 and the projectile is in flight.
    bool IsFlying() const { return flying_; }

protected:
    /// A projectile that is switched off removes itself.
    void OnDisable() override;

private:
    void Step(float v);
    void Arrive();

    engine::Ref<HPController> target_;
    engine::Ref<engine::GameObject> source_;
    engine::Vector3 start_;
    engine::Vector3 aimOffset_;
    int32_t damage_ = 0;
    int32_t dotTotal_ = 0;
    float dotDuration_ = 0.0f;
    std::string dotVFX_;
    bool knockBack_ = false;
    bool flying_ = false;
};

} // namespace game
