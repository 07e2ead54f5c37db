#pragma once
// An enemy dinosaur made bigger, faster, stronger and outlined: hunted for
// tribe tasks and used by boss waves. At its first frame it changes the
// character's movement, size, damage, attack rate and health; it reports its
// death (not its destruction) to the tribe tasks.
#include <cstdint>
#include <string>

#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace game {

class HPController;

class EliteDinoController : public engine::ComponentT<EliteDinoController> {
public:
    static constexpr float kHitRegenerateDelay = 60.0f;
    static constexpr const char* kBoostVFX = "player_boost_vfx";

    float AttackSpeedMult = 0.75f;
    float MoveSpeed = 20.0f;
    float ScaleMultiplier = 2.25f;
    /// The dinosaur id (the tribe task objective).
    std::string Id;
    /// Factor on damage and health; 0 or less leaves them.
    float powerMultiplier = 1.0f;
    bool addVfx = true;

    void Setup(const std::string& dinoId, float multiplier, bool withVfx);
    bool IsApplied() const { return applied_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnBeingHit(HPController& hpController, int32_t damage, engine::GameObject* source);
    void OnDeath(HPController& hpController, engine::GameObject* killer, bool fromDestroy);
    engine::Ref<HPController> health_;
    bool applied_ = false;
};

} // namespace game
