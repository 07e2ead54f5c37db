#pragma once
// An arena bot's steering: it roams the safe circle, chases the nearest
// opponent it believes it can beat (not stronger, or weaker in health now)
// within its aggro range, drops a target that dies, leaves the circle or gets
// too far, and keeps inside the shrinking circle. Once the circle has closed to
// its smallest, nowhere is left to roam: every bot then takes on the nearest
// opponent in the circle, whatever its strength, so the match always ends. It
// only moves the bot; the character's attack components strike whatever of
// another team is in reach. Bots never flee.
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"

namespace engine {
class Collider;
class GameObject;
} // namespace engine

namespace game {

class HPController;
class NPCController;
class PlayerStatController;

class MultiplayerBotAIController : public engine::ComponentT<MultiplayerBotAIController> {
public:
    enum class State { Roaming = 0, Flee = 1, Attacking = 2 };

    engine::Vector2 IdleThinkTime{5.0f, 15.0f};
    float AggroRange = 0.0f;

    State CurrentState() const { return state_; }
    HPController* TargetHPController() const { return target_.Get(); }
    const engine::Vector3& targetRoaming() const { return targetRoaming_; }

    void SetState(State state);
    void AttackTarget(engine::GameObject* source);
    void SetTargetAndState(HPController* hpController, State state);
    bool IsLockedToAttackingHP() const;
    /// The point, or, outside the safe circle, mirrored through the bot with a turn within 30 degrees.
    engine::Vector3 ClampInsideCircle(const engine::Vector3& point) const;
    /// Not outside the circle, and no stronger in both power and health than this bot (in
    /// the showdown of the closed circle, anyone in it).
    bool CanAttack(engine::GameObject* source) const;
    /// The search radius: `AggroRange`, and in the showdown at least the circle's diameter.
    float SearchRange() const;
    bool IsTargetHPInvalid(const HPController* target) const;
    /// The nearest attackable opponent in aggro range becomes the target (when accepted).
    void UpdateFindOpponentState();

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnEnable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    bool StopMovement() const;
    static bool Showdown();
    void SelectRoamingPos();
    void Follow(const engine::Vector3& goal);
    void UpdateRoamingState();
    void UpdateAttackState();
    float AttackRange() const;

    engine::Ref<HPController> hp_;
    engine::Ref<NPCController> npc_;
    engine::Ref<PlayerStatController> stats_;
    engine::Ref<HPController> target_;
    State state_ = State::Roaming;
    engine::Vector3 targetRoaming_;
    engine::Vector3 currentTargetPosition_;
    engine::Vector3 attackLocalOffset_;
    float thinkingTime_ = 0.0f;
    /// Disabled while chasing: the roaming point is drawn when the bot is enabled again.
    bool repickRoaming_ = false;
    std::vector<engine::Collider*> overlap_;
};

} // namespace game
