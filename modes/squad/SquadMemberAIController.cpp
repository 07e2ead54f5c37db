/*
 * Drives a squad member through Follow, Harvest and Combat: Update runs the handler of the current
 * state unless StopMovement holds. SetFollow binds the member to a leader by entering it in the
 * shared followerMap and listening to the leader's attack, hit and death events. Those events,
 * hits on the member itself and the static harvest event switch the state, and the harvest and
 * combat handlers return to Follow once their target is finished. RemoveFromFollowMap undoes a
 * binding and has to run before the next one is made. The list length and the member's number in
 * it decide where it stands around the leader.
 */
#include "modes/squad/SquadMemberAIController.h"

#include <cmath>

#include "camp/harvest/HarvestableController.h"
#include "camp/harvest/HarvesterController.h"
#include "core/StaticScriptable.h"
#include "core/config/ConfigAssets.h"
#include "core/util/Utils.h"
#include "engine/anim/Animator.h"
#include "engine/loop/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Random.h"
#include "fx/audio/AudioController.h"
#include "modes/squad/SquadMemberBotStatController.h"
#include "world/characters/HPController.h"
#include "world/characters/NPCController.h"
#include "world/combat/CombatRules.h"
#include "world/combat/PlayerAttackControllers.h"

namespace game {

namespace {
// Drops the height, so distances and steering work on the ground plane and a target on higher
// ground is no farther away.
engine::Vector3 Flat(const engine::Vector3& v) {
    return {v.x, 0.0f, v.z};
}

// Null counts as dead, so a fight ends the same way whether the target was killed or its object is
// gone.
bool Alive(const HPController* health) {
    return health != nullptr && !health->IsDead();
}
} // namespace

HarvestableController* SquadMemberAIController::HarvestTarget() const {
    return harvestableController_.Get();
}
HPController* SquadMemberAIController::TargetHPController() const {
    return targetHPController_.Get();
}
// Null when Awake found no such component, so callers have to check; the code below does so before
// each use.
NPCController* SquadMemberAIController::GetNPCController() const {
    return npc_.Get();
}
HPController* SquadMemberAIController::GetHPController() const {
    return hp_.Get();
}
HarvesterController* SquadMemberAIController::GetHarvesterController() const {
    return harvester_.Get();
}
SquadMemberBotStatController* SquadMemberAIController::GetStatController() const {
    return stats_.Get();
}

void SquadMemberAIController::Awake() {
    npc_ = GetComponent<NPCController>();
    hp_ = GetComponent<HPController>();
    harvester_ = GetComponent<HarvesterController>();
    ranged_ = GetComponent<PlayerRangeAttackController>();
    stats_ = GetComponent<SquadMemberBotStatController>();
    if (hp_) hp_->onBeingHit.Add(this, &SquadMemberAIController::OnBeingHit);
    // The event is shared by all harvesters, so this handler also hears strangers and filters for
    // the leader itself.
    if (harvester_)
        HarvesterController::onPositiveHit->Add(this, &SquadMemberAIController::OnHarvesterPositiveHit);
}

void SquadMemberAIController::OnDestroy() {
    RemoveFromFollowMap();
    if (hp_) hp_->onBeingHit.Remove(this, &SquadMemberAIController::OnBeingHit);
    HarvesterController::onPositiveHit->Remove(this, &SquadMemberAIController::OnHarvesterPositiveHit);
}

// Numbers run from 1 in list order without gaps; an entry whose member is gone gets no number.
void SquadMemberAIController::Renumber(std::vector<engine::Ref<SquadMemberAIController>>& list) {
    int32_t index = 1;
    for (auto& member : list)
        if (member) member->FollowIndex = index++;
}

void SquadMemberAIController::SetFollow(engine::GameObject* leader, float offsetDistance) {
    // Unbinding comes first, even for the same leader: it drops the old handlers, so one hit is
    // not reported twice after a rebind.
    RemoveFromFollowMap();
    OffsetDistance = offsetDistance;
    if (leader == nullptr) leader = FollowFallback_.Get();
    Follow_ = leader;
    SetState(State::Follow);
    // With neither leader nor fallback the member joins no list and adds no handlers, and
    // StopMovement keeps it standing.
    if (leader == nullptr) return;

    joinedLeader_ = leader->GetInstanceID();
    joined_ = true;
    auto& list = followerMap()[joinedLeader_];
    bool present = false;
    for (const auto& member : list)
        present = present || member.Get() == this;
    // A newcomer goes to the end, so earlier followers keep their numbers: with two already there
    // it becomes number 3.
    if (!present) {
        list.emplace_back(this);
        Renumber(list);
    }

    // Speed, and the ranged radius below, are copied from the leader at binding, not read again
    // each frame.
    if (auto* leaderNpc = leader->GetComponent<NPCController>(); leaderNpc != nullptr && npc_)
        npc_->MovementSpeed = leaderNpc->MovementSpeed;
    if (auto* melee = leader->GetComponent<PlayerMeleeAttackController>()) {
        leaderMelee_ = melee;
        melee->onAttack.Add(this, &SquadMemberAIController::OnAttack);
    }
    if (auto* ranged = leader->GetComponent<PlayerRangeAttackController>()) {
        leaderRanged_ = ranged;
        ranged->onAttack.Add(this, &SquadMemberAIController::OnAttack);
        if (ranged_) ranged_->RangeAttackRadius = ranged->RangeAttackRadius;
    }
    if (auto* health = leader->GetComponent<HPController>()) {
        leaderHP_ = health;
        health->onDeathDelegate.Add(this, &SquadMemberAIController::OnFollowDeath);
        health->onBeingHit.Add(this, &SquadMemberAIController::OnFollowBeingHit);
    }
}

void SquadMemberAIController::RemoveFromFollowMap() {
    if (leaderMelee_) leaderMelee_->onAttack.Remove(this, &SquadMemberAIController::OnAttack);
    if (leaderRanged_) leaderRanged_->onAttack.Remove(this, &SquadMemberAIController::OnAttack);
    if (leaderHP_) {
        leaderHP_->onDeathDelegate.Remove(this, &SquadMemberAIController::OnFollowDeath);
        leaderHP_->onBeingHit.Remove(this, &SquadMemberAIController::OnFollowBeingHit);
    }
    leaderMelee_ = {};
    leaderRanged_ = {};
    leaderHP_ = {};
    // The list this member joined loses it even when the leader is already gone (a scene
    // unload), and the rest close ranks at once so no two share a place.
    if (joined_) {
        // Looks the list up by the stored id instead of Follow_, which may be empty by now.
        auto found = followerMap().find(joinedLeader_);
        if (found != followerMap().end()) {
            auto& list = found->second;
            // Entries of members that are gone are swept out too. If number 1 of three leaves, the
            // others become 1 and 2 and their angles spread from 120 to 180 degrees apart.
            std::erase_if(list, [this](const engine::Ref<SquadMemberAIController>& m) {
                return !m || m.Get() == this;
            });
            if (list.empty()) {
                followerMap().erase(joinedLeader_);
            } else {
                Renumber(list);
            }
        }
        joined_ = false;
    }
    Follow_ = {};
}

// Keeps the rule that a member holds a target only for the state it is in. OnAttack relies on it:
// a leftover combat target would make it ignore new fights.
void SquadMemberAIController::SetState(State state) {
    if (state == CurrentState) return;
    CurrentState = state;
    switch (state) {
    case State::Follow:
        harvestableController_ = {};
        targetHPController_ = {};
        break;
    case State::Harvest:
        targetHPController_ = {};
        break;
    case State::Combat:
        harvestableController_ = {};
        break;
    }
}

bool SquadMemberAIController::StopMovement() const {
    if (hp_ && hp_->IsDead()) return true;
    if (combat::IsWorldAnimating() || combat::IsAnyPanelOpen()) return true;
    return !Follow_;
}

// While StopMovement holds, no handler runs, so the state, the target and AttackDelay stay as they
// are and carry on afterwards.
void SquadMemberAIController::Update() {
    if (StopMovement()) {
        if (npc_) npc_->Stop(false);
        return;
    }
    switch (CurrentState) {
    case State::Follow:
        UpdateFollow();
        break;
    case State::Harvest:
        UpdateHarvest();
        break;
    case State::Combat:
        UpdateCombat(engine::Time::deltaTime());
        break;
    }
}

void SquadMemberAIController::MoveToward(const engine::Vector3& d, float factor) {
    if (!npc_) return;
    npc_->SetMovementDir(Flat(d), false);
    npc_->MultiplyMoveSpeed(factor);
}

void SquadMemberAIController::StopMoving() {
    if (npc_) npc_->Stop(true);
}

// Places stand on a circle of radius OffsetDistance whose centre lies behind the leader, and they
// turn with its forward axis.
void SquadMemberAIController::UpdateFollow() {
    engine::GameObject* leader = Follow_.Get();
    if (leader == nullptr) {
        SetFollowFallbackBack();
        return;
    }
    const auto found = followerMap().find(leader->GetInstanceID());
    const int n = found != followerMap().end() ? static_cast<int>(found->second.size()) : 1;
    // A lone member has angle 180 + 360, so r points backwards and the offset is -10 + 7 = 3 units
    // behind the leader at the usual spacing of 7.
    const float back = n == 1 ? -10.0f : -OffsetDistance;
    const float step = 360.0f / static_cast<float>(std::max(n, 1));
    // The half step keeps even counts off the centre line: two members get 270 and 90 degrees, 7
    // back and 7 to either side. Three get 120, 240 and 360, the last one 14 straight behind.
    const float half = n > 1 && n % 2 == 1 ? 0.0f : step * 0.5f;
    const float angle = half + step * static_cast<float>(FollowIndex);
    const engine::Vector3 forward = leader->transform()->forward();
    const engine::Vector3 r = engine::Quaternion::AngleAxis(angle, engine::Vector3::up()) * forward;
    Offset = forward * back - r * OffsetDistance;
    const engine::Vector3 d = Flat(leader->transform()->position() + Offset - transform()->position());
    const float length = d.magnitude();
    if (length > kArriveDistance) {
        MoveToward(d, length > kCatchUpDistance ? kRunFactor : 1.0f);
    } else {
        StopMoving();
    }
}

void SquadMemberAIController::UpdateHarvest() {
    HarvestableController* target = harvestableController_.Get();
    // Also reached with no target at all, when the leader's harvest hit found nothing worth
    // picking; the member then goes back to following.
    if (target == nullptr || !target->CanHarvest() || !Follow_) {
        SetState(State::Follow);
        return;
    }
    const engine::Vector3 d = Flat(target->transform()->position() - transform()->position());
    const float radius = harvester_ ? harvester_->HarvestRadius : 0.0f;
    // Compares squares, so the reach is about 1.41 times the harvest radius: with radius 5 the
    // limit is 50, a distance of about 7.07.
    if (d.x * d.x + d.z * d.z < 2.0f * radius * radius) {
        StopMoving();
        if (harvester_) harvester_->TryHarvest(target->transform()->position());
    } else {
        MoveToward(d, kRunFactor);
    }
}

void SquadMemberAIController::UpdateCombat(float dt) {
    HPController* target = targetHPController_.Get();
    if (!Alive(target) || !Follow_) {
        SetState(State::Follow);
        return;
    }
    // Counts down while the member is still running in, so it can strike on arrival if its last
    // hit was over a second ago.
    AttackDelay -= dt;
    const engine::Vector3 d = Flat(target->transform()->position() - transform()->position());
    const float range = stats_ ? stats_->GetAttackRange() : 0.0f;
    if (d.magnitude() > range) {
        MoveToward(d, kRunFactor);
        return;
    }
    StopMoving();
    // A new member starts at 0, and the first frame's dt takes it below zero, so its first hit
    // needs no wait.
    if (AttackDelay >= 0.0f) return;
    const int32_t damage = stats_ ? stats_->GetDamage() : 0;
    target->Hit(damage, gameObject());
    if (npc_ && npc_->Animator && !AttackTrigger.empty()) npc_->Animator->SetTrigger(AttackTrigger);
    // The member's own position decides, not the target's: off screen it still deals damage but
    // shows no effect and plays no sound.
    if (Utils::IsVisible(transform()->position())) {
        if (!AttackVFX.empty()) {
            if (auto effects = StaticScriptable<VFXConfig>::Instance())
                effects->TrySpawn(AttackVFX,
                                  target->transform()->position() + engine::Vector3(0.0f, 12.0f, -8.0f));
        }
        AudioController::TryPlay2D(AttackSFX, true);
    }
    AttackDelay = kAttackInterval;
}

// Replaces the present target without a check, which is left to the callers. AttackDelay is not
// reset, so switching targets gives no extra hit.
void SquadMemberAIController::EnterCombat(HPController& target) {
    targetHPController_ = &target;
    if (CurrentState != State::Combat) {
        harvestableController_ = {};
        CurrentState = State::Combat;
    }
}

// Only a member without a combat target joins in, so the leader's further attacks don't pull it
// from one enemy to another. A harvesting member has none and leaves its work.
void SquadMemberAIController::OnAttack(HPController& target) {
    if (targetHPController_ || !Alive(&target)) return;
    EnterCombat(target);
}

// Defending the leader comes first: unlike OnAttack, this switches target even in the middle of a
// fight. A source without health, or already dead, is ignored.
void SquadMemberAIController::OnFollowBeingHit(HPController& health, int32_t damage,
                                               engine::GameObject* source) {
    (void)health;
    (void)damage;
    if (source == nullptr) return;
    HPController* attacker = source->GetComponent<HPController>();
    if (Alive(attacker)) EnterCombat(*attacker);
}

void SquadMemberAIController::OnBeingHit(HPController& health, int32_t damage, engine::GameObject* source) {
    (void)health;
    (void)damage;
    if (source == nullptr) return;
    // Goes through OnAttack, so a hit on the member itself starts a fight but doesn't replace a
    // target it already has.
    if (HPController* attacker = source->GetComponent<HPController>()) OnAttack(*attacker);
}

void SquadMemberAIController::OnHarvesterPositiveHit(HarvesterController& harvester) {
    if ((hp_ && hp_->IsDead()) || !Follow_ || harvester.gameObject() != Follow_.Get()) return;
    // A target already chosen is kept through the leader's further hits; a new search is made only
    // when there is none.
    if (!harvestableController_) {
        const engine::Vector3 own = transform()->position();
        const auto inRange = HarvestableController::GetHarvestableInRange(
            Follow_->transform()->position(), 4.0f * harvester.HarvestRadius, false);
        auto usable = [](const HarvestableController* h) {
            return h != nullptr && h->CanHarvest() && !h->IsWorkerTarget;
        };
        // Squared distance from the member, not from the leader whose surroundings were searched.
        // The far candidates are preferred, and a random pick among them helps spread the squad
        // out.
        float farthest = 0.0f;
        for (const HarvestableController* h : inRange)
            if (usable(h) && h->gameObject()->activeInHierarchy())
                farthest = std::max(farthest, (h->transform()->position() - own).sqrMagnitude());
        // With squared distances of 100, 81 and 36 the limit is 70, so the first two qualify and
        // the third doesn't.
        std::vector<HarvestableController*> picks;
        for (HarvestableController* h : inRange)
            if (usable(h) && (h->transform()->position() - own).sqrMagnitude() > 0.7f * farthest)
                picks.push_back(h);
        if (!picks.empty())
            harvestableController_ =
                picks[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(picks.size())))];
    }
    // Ends a running fight as well, since the combat target is dropped here.
    if (CurrentState != State::Harvest) {
        CurrentState = State::Harvest;
        targetHPController_ = {};
    }
}

void SquadMemberAIController::OnFollowDeath(HPController& health, engine::GameObject* killer,
                                            bool fromDestroy) {
    (void)killer;
    // A leader being destroyed, as opposed to killed, causes no rebinding here.
    if (fromDestroy) return;
    health.onDeathDelegate.Remove(this, &SquadMemberAIController::OnFollowDeath);
    SetFollowFallbackBack();
}

// SetFollow runs first, so the old leader's handlers and list entry are released even when the
// member is then destroyed for want of a fallback.
void SquadMemberAIController::SetFollowFallbackBack() {
    SetFollow(FollowFallback_.Get(), kOffsetDistance);
    if (!FollowFallback_) engine::Destroy(gameObject());
}

// Just the three authored strings are registered as fields; the run-time values start from their
// defaults in the header.
STONECLAW_COMPONENT(SquadMemberAIController, FIELD(AttackTrigger), FIELD(AttackVFX), FIELD(AttackSFX));

} // namespace game
