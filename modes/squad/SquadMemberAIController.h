#pragma once
// The brain of a squad member: it keeps a place around the character it
// follows (its leader), runs to harvest when the leader harvests, and fights
// whoever the leader attacks or whoever hits the leader or itself. The player's
// squad, the level generators and the arena all bind members through SetFollow.
#include <cstdint>
#include <string>
#include <vector>

#include "core/ProcessLocal.h"
#include "engine/math/Vector3.h"
#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/util/OrderedMap.h"

namespace game {

class HarvestableController;
class HarvesterController;
class HPController;
class NPCController;
class PlayerMeleeAttackController;
class PlayerRangeAttackController;
class SquadMemberBotStatController;

class SquadMemberAIController : public engine::ComponentT<SquadMemberAIController> {
public:
    enum class State { Follow = 0, Harvest = 1, Combat = 2 };
    /// Every leader's followers in joining order; a leader's entry lives while its list is not empty.
    /// Keyed by the leader's instance id, so a leader already gone still finds its list.
    using FollowerMap = engine::OrderedMap<int, std::vector<engine::Ref<SquadMemberAIController>>>;

    /// Members hit once a second, whatever their attack speed.
    static constexpr float kAttackInterval = 1.0f;
    /// Beyond this distance from its place a member runs at three times its speed.
    static constexpr float kCatchUpDistance = 10.0f;
    /// Within this distance of its place a member stands.
    static constexpr float kArriveDistance = 1.0f;
    static constexpr float kRunFactor = 3.0f;
    /// The spacing every caller binds with.
    static constexpr float kOffsetDistance = 7.0f;

    // ---- authored ----
    std::string AttackTrigger;
    std::string AttackVFX;
    std::string AttackSFX;

    // ---- run-time ----
    State CurrentState = State::Follow;
    /// The place among the leader's followers, from 1.
    int32_t FollowIndex = 0;
    engine::Vector3 Offset;
    float OffsetDistance = kOffsetDistance;
    float AttackDelay = 0.0f;

    static FollowerMap& followerMap() { return *followerMap_; }

    /// Binds to a leader (none: the fallback); state Follow.
    void SetFollow(engine::GameObject* leader, float offsetDistance);
    void SetFollowFallback(engine::GameObject* fallback) { FollowFallback_ = fallback; }
    void SetState(State state);
    /// The member stands still: dead, the camera or circle animating, a panel open, or no leader.
    virtual bool StopMovement() const;

    engine::GameObject* Follow() const { return Follow_.Get(); }
    engine::GameObject* FollowFallback() const { return FollowFallback_.Get(); }
    HarvestableController* HarvestTarget() const;
    HPController* TargetHPController() const;
    NPCController* GetNPCController() const;
    HPController* GetHPController() const;
    HarvesterController* GetHarvesterController() const;
    SquadMemberBotStatController* GetStatController() const;

    // Callbacks (public so tests and the fights can drive them).
    void OnAttack(HPController& target);
    void OnFollowBeingHit(HPController& health, int32_t damage, engine::GameObject* source);
    void OnBeingHit(HPController& health, int32_t damage, engine::GameObject* source);
    void OnHarvesterPositiveHit(HarvesterController& harvester);
    void OnFollowDeath(HPController& health, engine::GameObject* killer, bool fromDestroy);
    /// Back to the fallback leader; a member without one is destroyed.
    void SetFollowFallbackBack();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void RemoveFromFollowMap();
    void UpdateFollow();
    void UpdateHarvest();
    void UpdateCombat(float dt);
    void MoveToward(const engine::Vector3& d, float factor);
    void StopMoving();
    void EnterCombat(HPController& target);
    static void Renumber(std::vector<engine::Ref<SquadMemberAIController>>& list);

    engine::Ref<engine::GameObject> Follow_;
    engine::Ref<engine::GameObject> FollowFallback_;
    engine::Ref<HarvestableController> harvestableController_;
    engine::Ref<HPController> targetHPController_;
    engine::Ref<NPCController> npc_;
    engine::Ref<HPController> hp_;
    engine::Ref<HarvesterController> harvester_;
    engine::Ref<PlayerRangeAttackController> ranged_;
    engine::Ref<SquadMemberBotStatController> stats_;
    // The leader's components listened to, so unbinding reaches them even once the leader is gone.
    engine::Ref<PlayerMeleeAttackController> leaderMelee_;
    engine::Ref<PlayerRangeAttackController> leaderRanged_;
    engine::Ref<HPController> leaderHP_;
    /// The key this member joined under (the leader may already be gone when it leaves).
    int joinedLeader_ = 0;
    bool joined_ = false;

    static inline ProcessLocal<FollowerMap> followerMap_{"SquadMemberAIController::followerMap"};
};

} // namespace game
