#pragma once
// The effect components of the perks that sit on characters in a fight:
// poison that ticks on the targets of the holder's hits, an armour that soaks
// damage and regrows, and an area heal of the holder's team. Perks add them to
// the player at run time; enemy templates carry them with authored numbers.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/KeptRef.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"

namespace game {

class HPController;

/// Poison on the holder: every entry ticks its portion each half second until its time is used.
class DamageOverTimePerkEffector : public engine::ComponentT<DamageOverTimePerkEffector> {
public:
    static constexpr float kTickSeconds = 0.5f;
    static constexpr float kEffectHeight = 5.0f;

    struct DamageOverTimeData {
        int32_t DamagePortions = 1;
        float Duration = 0.0f;
        float InternalTimer = 0.0f;
        engine::Ref<engine::GameObject> Source;
    };

    /// Effect id shown over a poisoned holder.
    std::string VFX;
    std::vector<DamageOverTimeData> damageOverTimeDatas;
    engine::Ref<engine::GameObject> VFXInstance;

    /// One more poison: total / duration a tick (truncated, at least 1) for `duration` seconds.
    void Add(int32_t TotalDamageOverTime, float DamageOverTimeDuration, engine::GameObject* Source);
    /// The holder's health is gone or dead.
    bool IsHpControllerInvalid() const;
    /// Puts the poison of an attacker's hit on `target` (adding the component when missing);
    /// nothing unless the target lives, the total is above 0 and the duration above 0.
    static void Apply(HPController* target, int32_t total, float duration, const std::string& vfx,
                      engine::GameObject* source);

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowEffect();
    void ReleaseEffect();
    engine::Ref<HPController> health_;
};

/// Stone skin: soaks hits up to its points and regrows at full health.
class ArmorPerkEffector : public engine::ComponentT<ArmorPerkEffector> {
public:
    static constexpr float kRegenerateDelay = 10.0f;
    static constexpr float kRegrowRate = 0.3f;

    int32_t MaxArmor = 0;
    int32_t CurrentArmor = 0;
    /// The armour broke (and is regrowing).
    bool isDepleted = false;
    float timeToRegenerate = kRegenerateDelay;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnHit(HPController& health, int32_t damage, engine::GameObject* source);
    // Read every frame: kept while no handle has turned to none.
    engine::KeptRef<HPController> health_;
};

/// Heals the holder's team around it every `Cooldown` seconds.
class AoEHealingPerkEffector : public engine::ComponentT<AoEHealingPerkEffector> {
public:
    int32_t HealingAmount = 0;
    /// Radius of the heal (enemy healers walk up to half of it).
    float AoE = 0.0f;
    float Cooldown = 0.0f;
    float timer = 0.0f;

    /// Alive, wounded and (when the holder has a non-empty tag) of the holder's team.
    bool IsHPControllerHealable(const HPController* controller) const;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<HPController> health_;
    std::vector<engine::Collider*> buffer_;
};

} // namespace game
