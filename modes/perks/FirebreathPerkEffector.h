#pragma once
// Fire breath: a flame in front of the holder that burns for a while after
// each of its attacks, ticking on everything hostile in front of it.
#include <cstdint>
#include <vector>

#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class HPController;

class FirebreathPerkEffector : public engine::ComponentT<FirebreathPerkEffector> {
public:
    /// Seconds the flame burns after the last attack.
    static constexpr float kBurnSeconds = 3.0f;
    /// The burnt sphere: its radius and how far in front of the holder it sits.
    static constexpr float kReach = 6.0f;
    static constexpr float kAhead = 4.0f;

    int32_t damage = 0;
    float cooldown = 0.0f;
    float tickTimer = 0.0f;
    float durationTimer = 0.0f;
    engine::Ref<HPController> hpController;
    /// The flame's emitter (one flame a holder, kept across re-applications).
    engine::Ref<engine::ParticleSystem> particles;
    int targetLayer = 0;

    /// Set up against the enemy layer, burning after the holder's attacks.
    void SetupOnPlayer(int32_t tickDamage, float tickCooldown);
    /// Stores the values and places the flame in front of the holder.
    void Setup(int32_t tickDamage, float tickCooldown, int layer);
    void OnAttack(HPController& target);
    bool IsTargetHPControllerValid(const HPController* target) const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Unsubscribe();
    engine::Ref<engine::GameObject> flame_;
    std::vector<engine::Collider*> buffer_;
    std::vector<engine::Ref<HPController>> targets_;
};

} // namespace game
