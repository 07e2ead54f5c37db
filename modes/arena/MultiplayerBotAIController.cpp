/*
 * Steers one arena bot frame by frame as a two-state machine. Roaming heads for a random point,
 * Attacking for the target's position plus an offset; both ease the shared currentTargetPosition_
 * towards that goal and take the movement direction from it. Both also run the same opponent
 * search, and what it finds goes through SetTargetAndState, as does whatever the bot collides
 * with. The thinkingTime_ countdown is shared too: it spaces out new roaming points in one state
 * and new offsets in the other. Position is clamped to the circle after either state has run.
 */
#include "modes/arena/MultiplayerBotAIController.h"

#include <algorithm>
#include <limits>

#include "core/boot/GameLayers.h"
#include "core/config/GameConfig.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Random.h"
#include "modes/arena/LastManStandingObjectiveController.h"
#include "modes/levels/LevelGeneration.h"
#include "world/camera/CameraHighlightController.h"
#include "world/characters/HPController.h"
#include "world/characters/NPCController.h"
#include "world/land/CircleLandController.h"
#include "world/stats/PlayerStatController.h"

namespace game {

namespace {
// Height is ignored and no root is taken: points 3 apart in x and 4 apart in z give 25.
float SqrHorizontal(const engine::Vector3& a, const engine::Vector3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}

// The closing circle clamps whoever it passes onto its rim, which the strict inside test
// reads as outside: a rider standing still (or a bot pinned there) would be safe from every
// bot for good and the match could never end. The rim counts as inside.
constexpr float kRimTolerance = 0.1f;

// Without a circle in the scene every point counts as inside, so targets and roaming points are
// not restricted.
bool InsideCircle(const engine::Vector3& p) {
    const CircleLandController* circle = CircleLandController::Instance();
    return circle == nullptr || circle->IsInsideHealed(p, kRimTolerance);
}
} // namespace

// Any of the three may be missing, so the other methods test them before use.
void MultiplayerBotAIController::Awake() {
    hp_ = GetComponent<HPController>();
    npc_ = GetComponent<NPCController>();
    stats_ = GetComponent<PlayerStatController>();
}

bool MultiplayerBotAIController::Showdown() {
    const LastManStandingObjectiveController* match = LastManStandingObjectiveController::Instance();
    return match != nullptr && match->IsShowdown();
}

// Two points in a circle are at most a diameter apart, so in the showdown an opponent on the
// opposite rim is still found. With AggroRange 15 and diameter 20 the range becomes 20.
float MultiplayerBotAIController::SearchRange() const {
    if (!Showdown()) return AggroRange;
    const CircleLandController* circle = CircleLandController::Instance();
    return circle != nullptr ? std::max(AggroRange, circle->GetDiameter()) : AggroRange;
}

// Without stats the reach is 0; the strict comparison in IsLockedToAttackingHP then fails and the
// bot never locks on.
float MultiplayerBotAIController::AttackRange() const { return stats_ ? stats_->GetAttackRange() : 0.0f; }

void MultiplayerBotAIController::SetState(State state) {
    // Setting the current state again does nothing, so it draws no second roaming point. A dead
    // bot keeps its state.
    if (state == state_ || (hp_ && hp_->IsDead())) return;
    state_ = state;
    if (state == State::Roaming) SelectRoamingPos();
}

void MultiplayerBotAIController::SelectRoamingPos() {
    const engine::Vector3 forward = transform()->forward();
    // The point lies 20 units away, up to 90 degrees to either side of forward. It may fall
    // outside the circle; UpdateRoamingState corrects that before using it.
    targetRoaming_ = transform()->position() + levels::Yaw(engine::Random::Range(-90.0f, 90.0f)) * forward * 20.0f;
}

engine::Vector3 MultiplayerBotAIController::ClampInsideCircle(const engine::Vector3& point) const {
    if (InsideCircle(point)) return point;
    const engine::Vector3 at = transform()->position();
    // Subtracting the offset flips it: with no turn, a bot at x = 10 and a point at x = 30 give x
    // = -10. The result is not tested again here.
    return at - levels::Yaw(engine::Random::Range(-30.0f, 30.0f)) * (point - at);
}

void MultiplayerBotAIController::Follow(const engine::Vector3& goal) {
    // The step is a share of the remaining gap: a frame of 0.02 s closes 2% of it, so direction
    // changes are gradual. The upper limit of 1 keeps a very long frame from overshooting the
    // goal.
    const float t = std::clamp(engine::Time::deltaTime(), 0.0f, 1.0f);
    currentTargetPosition_ = currentTargetPosition_ + (goal - currentTargetPosition_) * t;
}

bool MultiplayerBotAIController::StopMovement() const {
    if (hp_ && hp_->IsDead()) return true;
    if (const CameraHighlightController* highlight = CameraHighlightController::Instance())
        if (highlight->IsAnimating()) return true;
    return CircleLandController::IsCircleAnimating();
}

void MultiplayerBotAIController::Update() {
    // Returning here also freezes thinkingTime_ and the target, so the bot resumes where it left
    // off.
    if (StopMovement()) {
        if (npc_) npc_->Stop(false);
        return;
    }
    if (state_ == State::Attacking)
        UpdateAttackState();
    else
        UpdateRoamingState();
    if (const CircleLandController* circle = CircleLandController::Instance())
        transform()->SetPosition(circle->ClampInsideHealed(transform()->position(), 0.0f));
}

void MultiplayerBotAIController::UpdateRoamingState() {
    // Tested every frame because the circle shrinks: a point that was inside when drawn can be
    // outside later.
    targetRoaming_ = ClampInsideCircle(targetRoaming_);
    Follow(targetRoaming_);
    engine::Vector3 d = currentTargetPosition_ - transform()->position();
    d.y = 0.0f;
    if (npc_) {
        // The distance is to the eased point, not to the goal, so the bot halts when it catches up
        // with that point and walks on once the point has moved more than 1 unit away.
        if (d.x * d.x + d.z * d.z > 1.0f)
            npc_->SetMovementDir(d, false);
        else
            npc_->Stop(true);
    }
    thinkingTime_ -= engine::Time::deltaTime();
    // The timer starts at 0, so the first roaming update already draws a point.
    if (thinkingTime_ < 0.0f) {
        thinkingTime_ = engine::Random::Range(IdleThinkTime.x, IdleThinkTime.y);
        SelectRoamingPos();
    }
    UpdateFindOpponentState();
}

void MultiplayerBotAIController::UpdateFindOpponentState() {
    const float range = SearchRange();
    // AggroRange defaults to 0, which turns the search off outside the showdown.
    if (range <= 0.0f) return;
    const engine::Vector3 at = transform()->position();
    engine::Physics::OverlapSphere(at, range, overlap_, LayerMaskOf(GameConfig::Current().EnemyLayer));
    // In the showdown a bot's own squad, always at its side, must not hide every opponent.
    const bool skipTeam = Showdown() && hp_ && !hp_->TeamTag.empty();
    HPController* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (engine::Collider* collider : overlap_) {
        auto* hp = collider->GetComponent<HPController>();
        if (hp == nullptr || hp == hp_.Get() || hp->IsDead() || !CanAttack(hp->gameObject())) continue;
        if (skipTeam && hp->TeamTag == hp_->TeamTag) continue;
        const float d = (hp->transform()->position() - at).sqrMagnitude();
        // The strict comparison keeps the first of two equally near opponents, and an opponent met
        // again through a second collider changes nothing.
        if (d < bestDistance) {
            bestDistance = d;
            best = hp;
        }
    }
    // An empty search leaves best null, which counts as invalid, so nothing happens.
    if (!IsTargetHPInvalid(best)) AttackTarget(best->gameObject());
}

bool MultiplayerBotAIController::CanAttack(engine::GameObject* source) const {
    if (source == nullptr || !InsideCircle(source->transform()->position())) return false;
    if (Showdown()) return true;
    const auto* theirs = source->GetComponent<PlayerStatController>();
    if (theirs == nullptr || stats_ == nullptr) return true;
    // Either advantage is enough: power 3 against 5 is accepted if health is 80 against 60. Only
    // an opponent ahead in both is refused.
    return stats_->PowerLevel >= theirs->PowerLevel || stats_->GetCurrentHP() >= theirs->GetCurrentHP();
}

bool MultiplayerBotAIController::IsTargetHPInvalid(const HPController* target) const {
    if (target == nullptr || !target->gameObject()->activeInHierarchy() || target->IsDead()) return true;
    const engine::Vector3 there = target->transform()->position();
    const float range = SearchRange();
    // The limit is about 1.41 times the search range: with range 10 a target is kept at 14 (196
    // against 200) and dropped at 15. The margin stops a target at the edge from being gained and
    // lost on alternate frames.
    if ((there - transform()->position()).sqrMagnitude() > 2.0f * range * range) return true;
    return !InsideCircle(there);
}

bool MultiplayerBotAIController::IsLockedToAttackingHP() const {
    // The validity test rejects null, so it must come before target_ is dereferenced.
    return !IsTargetHPInvalid(target_.Get()) &&
           SqrHorizontal(target_->transform()->position(), transform()->position()) < AttackRange();
}

void MultiplayerBotAIController::SetTargetAndState(HPController* hpController, State state) {
    if (hpController == nullptr || hpController->IsDead()) return;
    // An empty tag means no team, so two untagged characters can still fight each other.
    if (hp_ && !hp_->TeamTag.empty() && hp_->TeamTag == hpController->TeamTag) return;
    // A locked target is not exchanged for a newcomer; otherwise the latest accepted one replaces
    // it.
    if (target_ && !target_->IsDead() && IsLockedToAttackingHP()) return;
    target_ = hpController;
    if (npc_) npc_->SetMovementDir(hpController->transform()->position() - transform()->position(), false);
    attackLocalOffset_ = engine::Vector3();
    SetState(state);
}

void MultiplayerBotAIController::AttackTarget(engine::GameObject* source) {
    if (source == nullptr) return;
    SetTargetAndState(source->GetComponent<HPController>(), State::Attacking);
}

void MultiplayerBotAIController::OnCollisionEnter(const engine::Collision& collision) {
    // A bump skips CanAttack, so even a stronger opponent can become the target this way. Objects
    // without an HPController are ignored further down.
    AttackTarget(collision.gameObject());
}

void MultiplayerBotAIController::UpdateAttackState() {
    attackLocalOffset_ = ClampInsideCircle(attackLocalOffset_);
    if (target_) Follow(target_->transform()->position() + attackLocalOffset_);
    const engine::Vector3 pos = transform()->position();
    // Searching before the validity test lets a new opponent replace a dead target at once,
    // without a detour through Roaming.
    UpdateFindOpponentState();
    if (IsTargetHPInvalid(target_.Get())) {
        target_ = nullptr;
        SetState(State::Roaming);
        return;
    }
    thinkingTime_ -= engine::Time::deltaTime();
    const float range = AttackRange();
    if (SqrHorizontal(pos, currentTargetPosition_) > range * 0.5f && thinkingTime_ > 0.0f) {
        if (npc_) {
            if (engine::Rigidbody* body = npc_->GetRigidbody()) body->SetIsKinematic(false);
            engine::Vector3 d = currentTargetPosition_ - pos;
            d.y = 0.0f;
            npc_->SetMovementDir(d, false);
        }
        return;
    }
    thinkingTime_ = engine::Random::Range(5.0f, 10.0f);
    engine::Vector3 v(engine::Random::Range(-1.0f, 1.0f), 0.0f, engine::Random::Range(-1.0f, 1.0f));
    // A vector of almost no length has no usable direction, so it becomes zero instead of being
    // normalized.
    v = v.magnitude() > 0.00001f ? v.normalized() : engine::Vector3();
    // The offset is half the attack range long: a range of 3 puts the goal 1.5 units from the
    // target.
    attackLocalOffset_ = v * range * 0.5f;
}

void MultiplayerBotAIController::OnDisable() {
    target_ = nullptr;
    // Back to roaming, but the new roaming point is drawn only if the bot comes back: a bot
    // torn down with its scene must not draw from the shared random stream, or the next
    // scene (the camp, or the same seed's arena again) is built from shifted numbers.
    if (state_ != State::Roaming && !(hp_ && hp_->IsDead())) {
        state_ = State::Roaming;
        repickRoaming_ = true;
    }
    currentTargetPosition_ = targetRoaming_;
}

void MultiplayerBotAIController::OnEnable() {
    // The first enable finds the flag clear and draws nothing; that is left to the think timer.
    if (!repickRoaming_) return;
    repickRoaming_ = false;
    SelectRoamingPos();
    currentTargetPosition_ = targetRoaming_;
}

STONECLAW_COMPONENT(MultiplayerBotAIController, FIELD(IdleThinkTime), FIELD(AggroRange));

} // namespace game
