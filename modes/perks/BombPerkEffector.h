#pragma once
// The meteor: a thrower that arcs a bomb onto an enemy after an attack (the
// player's perk) or whenever its cooldown allows (enemy bombers), and the
// burning ground the bomb leaves, which ticks on everything hostile inside it.
#include <cstdint>
#include <string>
#include <vector>

#include "core/data/PerkData.h"
#include "engine/math/Vector3.h"
#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/KeptRef.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"

namespace game {

class HPController;

class BombPerkEffector : public engine::ComponentT<BombPerkEffector> {
public:
    /// Seconds of a bomb's flight and the height of its arc.
    static constexpr float kFlightSeconds = 0.5f;
    static constexpr float kArcHeight = 10.0f;
    static constexpr const char* kExplosionVFX = "explosion_vfx";

    game::BombInfo BombInfo;
    /// Effect ids; empty on the player (the bomb perk's ids are used), set on enemy templates.
    std::string ProjectileVFX, GroundVFX;
    int32_t impactDamage = 1;
    int32_t tickDamage = 1;
    /// An attack happened since the last throw attempt.
    bool isAttacking = false;
    float timer = 0.0f;
    /// The holder's health (read every frame: kept while no handle has turned to none).
    engine::KeptRef<game::HPController> HPController;
    /// Layer mask of the targets.
    int targetLayer = 0;

    /// Set up from the player's damage against the enemy layer, throwing after its attacks.
    void SetupOnPlayer(const game::BombInfo& info);
    /// Stores the numbers; each damage is at least 1; the first throw may follow at once.
    void Setup(const game::BombInfo& info, int32_t damage, int enemyLayer);
    void OnAttack(game::HPController& target);
    void SetAttacking(bool attacking) { isAttacking = attacking; }
    /// A living health of another side than the holder's.
    bool IsTargetHPControllerValid(const game::HPController* target) const;
    /// Throws a bomb at the target's position; it lands within Area/2 of it, at height 0.
    void ShootProjectile(const game::HPController& target);
    /// Makes the burning ground at `position` and deals the impact.
    void SpawnGroundEffect(const engine::Vector3& position);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Unsubscribe();
    std::vector<engine::Collider*> buffer_;
};

class BombPerkGroundEffect : public engine::ComponentT<BombPerkGroundEffect> {
public:
    game::BombInfo bombInfo;
    engine::Ref<engine::GameObject> source;
    float timer = 0.0f;
    float destroyTimer = 0.0f;
    int32_t tickDamage = 1;
    engine::Ref<game::HPController> sourceHPController;
    int targetLayer = 0;
    /// Made without an effect template: destroyed rather than pooled when it ends.
    bool destroyWhenDone = false;

    /// Stores the values, times the effect's life to the bomb's duration and sizes its flames.
    void Setup(const game::BombInfo& info, int32_t damage, engine::GameObject* thrower, int layer);
    /// Hits every hostile health within Area of the effect.
    void Hit(int32_t damage);
    bool IsTargetHPControllerValid(const game::HPController* target) const;

protected:
    void Update() override;

private:
    std::vector<engine::Collider*> buffer_;
    std::vector<engine::Ref<game::HPController>> targets_;
};

/// Makes an enemy a bomber: its effector throws whenever its cooldown is over.
class BombPerkEnemySetup : public engine::ComponentT<BombPerkEnemySetup> {
public:
    /// The layers an enemy bomb aims at.
    static constexpr const char* kTargetLayers[] = {"Player", "Worker"};

    /// Read every frame: kept while no handle has turned to none.
    engine::KeptRef<BombPerkEffector> perk;

protected:
    void Update() override;

private:
    /// Finds and sets up the effector; null when the object has none.
    BombPerkEffector* FindPerk();
};

} // namespace game
