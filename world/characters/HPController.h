#pragma once
// The health of everything that can be hurt: the player, mounts, squad
// members, camp and enemy dinosaurs, bosses, bots. Holds current and maximum
// hit points, takes hits, heals, regenerates, dies and revives, shows the hit
// feedback and raises the events the rest of the game reacts to fights with.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/util/Event.h"

namespace game {

class NPCController;
class ToonMaterialFlasher;

class HPController final : public engine::ComponentT<HPController> {
public:
    /// Seconds without a hit before regeneration starts.
    static constexpr float kRegenerateDelay = 10.0f;
    /// Share of the maximum regenerated per second.
    static constexpr float kRegenerateRate = 0.3f;
    /// Least level time between two hit effects.
    static constexpr float kHitEffectInterval = 0.5f;
    /// Effects spawn this far above the character.
    static constexpr float kEffectHeight = 2.0f;

    using OnDeathDelegate = engine::Event<HPController&, engine::GameObject*, bool>;
    using OnReviveDelegate = engine::Event<HPController&>;
    using OnBeingHit = engine::Event<HPController&, int32_t, engine::GameObject*>;
    using OnHealFull = engine::Event<HPController&>;

    // ---- authored ----
    /// Base maximum hit points.
    int32_t HP = 100;
    /// The side the character fights for.
    std::string TeamTag;
    /// Destroy the object on death instead of recolouring it.
    bool DestroyIfDead = false;
    /// Regenerate after a pause without hits.
    bool RegenerateHP = false;
    std::string OnDeathVFX, OnHitVFX;
    std::string OnDeathSFX, OnHitSFX;
    bool ShowDamageTextOnHit = false;
    /// Authored callback lists, raised before the delegates below.
    engine::Event<> OnDeath;
    engine::Event<> OnRevive;
    std::string DeathAnimationTrigger = "Death";
    std::string ReviveAnimationTrigger = "Revive";
    bool FlashOnHit = false;
    engine::Color SetColorOnDeath = engine::Color::white();
    engine::Color FloatingTextColor = engine::Color::white();

    // ---- run-time state ----
    int32_t currentHP = 0;
    int32_t currentMaxHP = 0;
    /// (health, killer, fromDestroy).
    OnDeathDelegate onDeathDelegate;
    OnReviveDelegate onReviveDelegate;
    /// (health, damage, source); raised only when the character survives.
    OnBeingHit onBeingHit;
    OnHealFull onHealFull;
    float timeToRegenerate = 0.0f;
    float fxLastTime = -1e9f;

    /// Health components by team tag; a component leaves its list on death and when destroyed.
    static std::map<std::string, std::vector<engine::Ref<HPController>>>& HPControllers();

    /// Once only: full health from HP, locomotion fetched, registered under the team tag.
    void ForceInit();
    /// Moves the component from its old team's list to the new one's.
    void SetTeamTag(const std::string& newTeamTag);
    /// Takes damage from `source`; a dead character ignores it.
    void Hit(int32_t Damage, engine::GameObject* source);
    /// Heals up to the maximum (raising onHealFull when it gets there); nothing while dead.
    void Heal(int32_t Amount);
    /// Revives a dead character, else restores full health; raises onHealFull either way.
    void HealFull();
    /// Brings a dead character back at full health.
    void Revive();
    /// Replaces the maximum: a full character stays full, a wounded one keeps its points up to it.
    void OverrideHP(int32_t newHP, bool overrideCurrent, bool overrideBaseline);
    /// OverrideHP with HP x percentage (truncated), keeping the baseline.
    void OverrideHPPerc(float percentage, bool overrideCurrent);
    void SetTimeToRegenerate(float seconds) { timeToRegenerate = seconds; }
    bool IsDead() const { return currentHP <= 0; }
    float GetHPPerc() const;
    int32_t GetCurrentHP() const { return currentHP; }
    int32_t GetCurrentMaxHP() const { return currentMaxHP; }
    /// The object's flasher, added (kept after its flashes) when missing.
    ToonMaterialFlasher* GetFlashMaterial();

protected:
    void Awake() override { ForceInit(); }
    void Update() override;
    void OnDestroy() override;

private:
    void LeaveTeam();
    void SetAnimatorTrigger(const std::string& trigger) const;
    /// Turns the collider off on death and on at revive; a body falling under gravity is held
    /// while its collider is off, so a dead character stays on the ground it died on.
    void SetCollider(bool enabled);
    /// On screen, and no panel open.
    bool IsShown() const;
    void ShowDamageText(int32_t damage) const;
    void PlayEffect(const std::string& vfx, const std::string& sfx) const;

    bool init_ = false;
    bool gravityHeld_ = false;
    engine::Ref<NPCController> locomotion_;
    engine::Ref<ToonMaterialFlasher> flasher_;
};

} // namespace game
