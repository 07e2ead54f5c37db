/*
 * Runs a herd as one unit: it wakes and hides its members by camera distance, gives them a shared
 * reaction to a hit, and pays out for kills and for clearing the herd. Start calls SetEnemies,
 * which hides the members and subscribes to their health, then Refresh, which locks or unlocks by
 * player level. Update waits out the cooldown and compares IsAwake with active; members are
 * enabled or disabled when the two differ. OnBeingHit starts an attack or a flight, and OnDeath
 * pays rewards and restarts the cooldown once nobody is left.
 */
#include "world/enemies/EnemyGroupController.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "camp/harvest/HarvestableProduceController.h"
#include "camp/harvest/HarvesterController.h"
#include "camp/tasks/TaskController.h"
#include "camp/tribe/TribeTaskController.h"
#include "core/ProcessLocal.h"
#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/ids/UniqueID.h"
#include "core/save/Database.h"
#include "core/session/PlayerData.h"
#include "core/util/ConversionUtils.h"
#include "core/util/Utils.h"
#include "engine/loop/Time.h"
#include "engine/object/Lifetime.h"
#include "engine/util/Debug.h"
#include "engine/object/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefabs.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Random.h"
#include "ui/hud/InventoryHUD.h"
#include "ui/widgets/ContextUIAttacher.h"
#include "world/camera/CameraController.h"
#include "world/camera/CameraHighlightController.h"
#include "world/characters/HPController.h"
#include "world/characters/NPCController.h"
#include "world/combat/CombatRules.h"
#include "world/enemies/EnemyGroupEggDropper.h"
#include "world/enemies/NPCEnemyController.h"
#include "world/inventory/InventoryController.h"
#include "world/land/CircleLandController.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerLevelXPController.h"
#include "world/stats/PlayerStatController.h"

namespace game {

namespace {
// The smallest positive float: comparing a delay with < kEpsilon is true for zero and negative
// values, and subtracting it from an ordinary roll changes nothing.
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
constexpr float kPopSeconds = 0.3f;
constexpr float kPopStagger = 0.05f;
constexpr float kProduceInterval = 0.015f;
constexpr float kBurstSeconds = 0.75f;

int32_t PlayerLevel() { return PlayerLevelXPController::Instance().level(); }

float FloatFromBits(uint32_t bits) { return std::bit_cast<float>(bits); }

// std::sqrt(squared) < limit, decided without the root where the root is not needed, for any
// limit and any squared that is not below zero (a sum of squares). The root is rounded to nearest, so for a positive finite limit it stays
// below the limit whenever squared is below the square of the midpoint between the limit and
// the float under it, and it reaches the limit whenever squared reaches the limit's square.
// Both squares are exact in double (at most 25 significant bits squared), and are turned into
// float bounds rounded outward, so that only a squared within a few units of the last place
// of the edge takes the root. The bounds hang on the limit alone, which is ready long before
// the distance is: the wake test's chain from the camera's position then ends in a compare
// instead of a root and a compare.
bool RootBelow(float squared, float limit) {
    const uint32_t bits = std::bit_cast<uint32_t>(limit);
    // The unsigned subtraction folds the range check into one compare: 0 wraps to the largest
    // value, while infinity, NaN and negative limits end up at or above the bound.
    if (bits - 1u < 0x7f7fffffu) { // positive, finite, not zero
        const double under = FloatFromBits(bits - 1u);
        const double mid = (under + static_cast<double>(limit)) * 0.5;
        const double low = mid * mid;
        const double high = static_cast<double>(limit) * static_cast<double>(limit);
        // The cast rounds to nearest and may land above low; one step down keeps the bound on its
        // side. highF is stepped up in the same way. For a limit of 5, highF is 25, so 24 returns
        // true and 25 returns false without a root.
        float lowF = static_cast<float>(low);
        if (static_cast<double>(lowF) > low) lowF = FloatFromBits(std::bit_cast<uint32_t>(lowF) - 1u);
        float highF = static_cast<float>(high);
        if (static_cast<double>(highF) < high) highF = FloatFromBits(std::bit_cast<uint32_t>(highF) + 1u);
        if (squared < lowF) return true;
        if (squared >= highF) return false;
    }
    // Also decides the limits skipped above: for zero, negative or NaN the answer is false, for
    // infinity it is true with a finite squared.
    return std::sqrt(squared) < limit;
}
} // namespace

EnemyGroupController::OnEnemyAggro& EnemyGroupController::onEnemyAggro() {
    // One static event serves the whole class, so a listener hears of different herds and tells
    // them apart by the member list it receives.
    static ProcessLocal<OnEnemyAggro> event{"EnemyGroupController::onEnemyAggro"};
    return *event;
}

EnemyGroupController::OnEnemyAggro& EnemyGroupController::onEnemyDeaggro() {
    static ProcessLocal<OnEnemyAggro> event{"EnemyGroupController::onEnemyDeaggro"};
    return *event;
}

ContextUIAttacher* EnemyGroupController::GetContextUIAttacher() const { return attacher_.Get(); }

EnemyGroupEggDropper* EnemyGroupController::GetEggDropper() const { return GetComponent<EnemyGroupEggDropper>(); }

void EnemyGroupController::SetUniqueId(UniqueID* uniqueId) { uniqueId_ = uniqueId; }

std::string EnemyGroupController::ClearedKey() const {
    if (!uniqueId_ || uniqueId_->ID() == 0) return "";
    return kClearedKeyPrefix + std::to_string(uniqueId_->ID());
}

// The player's level multiplier is applied at the time of the call: 60 seconds at 0.5 gives 30. A
// level gained later does not change a cooldown already running.
float EnemyGroupController::LevelCooldown() const {
    return CooldownTimer * PlayerLevelXPController::Instance().LevelXPData().resourceTimeRegeMult;
}

bool EnemyGroupController::IsLocked() const { return PlayerLevel() < UnlockAtLevel; }

void EnemyGroupController::Start() {
    attacher_ = GetComponent<ContextUIAttacher>();
    if (!uniqueId_) uniqueId_ = GetComponent<UniqueID>();
    if (PersistWhenCleared) {
        const std::string key = ClearedKey();
        if (key.empty()) {
            engine::Debug::LogWarning("EnemyGroupController " + gameObject()->name() +
                                      ": a group kept once cleared has no id; it is not remembered");
        } else if (Database::Instance().GetData(key, false)) {
            // Remembered as cleared: the herd removes itself before a member is hooked up or a
            // handler added.
            engine::Destroy(gameObject());
            return;
        }
    }
    // Equal values mean the cooldown counts as over, so the first Update can already wake the
    // herd.
    targetCooldown = cooldownTimer = LevelCooldown();
    if (CameraController* camera = CameraController::Instance()) {
        camera_ = camera->gameObject();
        cameraTransform_ = camera->gameObject()->transform();
    }
    if (attacher_) contextUIOffset = attacher_->Offset;
    SetEnemies(NPCEnemyControllers);
    // IsAwake measures from this stored position, not from the transform, so moving the group
    // after Start does not move its wake area unless currentPosition is updated as well.
    currentPosition = transform()->position();
    started_ = true;
    Refresh();
}

void EnemyGroupController::Subscribe(NPCEnemyController* member) {
    HPController* health = member->GetHPController();
    if (health == nullptr) return;
    health->onBeingHit.Add(this, &EnemyGroupController::OnBeingHit);
    health->onDeathDelegate.Add(this, &EnemyGroupController::OnDeath);
    // The health components are kept here so that Unsubscribe can remove the handlers even after
    // the member list has changed.
    subscribed_.emplace_back(health);
}

// The argument is ignored: handlers are removed from every stored health component that still
// exists.
void EnemyGroupController::Unsubscribe(NPCEnemyController* member) {
    (void)member;
    for (auto& health : subscribed_) {
        if (!health) continue;
        health->onBeingHit.Remove(this, &EnemyGroupController::OnBeingHit);
        health->onDeathDelegate.Remove(this, &EnemyGroupController::OnDeath);
    }
    subscribed_.clear();
}

void EnemyGroupController::SetEnemies(const Members& enemies) {
    // Old handlers go first, so that a repeated call does not add new ones on top.
    Unsubscribe(nullptr);
    NPCEnemyControllers = enemies;
    for (auto& ref : NPCEnemyControllers) {
        NPCEnemyController* member = ref.Get();
        if (member == nullptr) continue;
        // The reaction to a hit is chosen for the whole herd in OnBeingHit, so the member's own
        // one is turned off.
        member->AutoTargetOnHit = false;
        member->ForceInit();
        member->gameObject()->SetActive(false);
        member->SetAggro(transform()->position(), AggroDistance);
        Subscribe(member);
    }
    SetCollisionIgnore(true);
}

void EnemyGroupController::Refresh() {
    PlayerLevelXPController& levels = PlayerLevelXPController::Instance();
    // Removing before adding keeps a single subscription however often Refresh runs.
    if (levelSubscribed_) levels.onLevelUp.Remove(this, &EnemyGroupController::OnLevelUp);
    levelSubscribed_ = false;
    // Listening is needed while a level is still ahead: a player at 4 with unlock 6 and highlight
    // -1 subscribes, at 6 no longer.
    if (PlayerLevel() < HighlightAtLevel || PlayerLevel() < UnlockAtLevel) {
        levels.onLevelUp.Add(this, &EnemyGroupController::OnLevelUp);
        levelSubscribed_ = true;
    }
    if (attacher_) attacher_->AttachContextUI();
    if (IsLocked()) {
        Lock();
    } else {
        Unlock();
    }
}

void EnemyGroupController::Lock() {
    const int layer = engine::LayerMask::NameToLayer("Environment");
    for (auto& member : NPCEnemyControllers) {
        if (!member) continue;
        member->forceIdle = true;
        if (layer >= 0) member->gameObject()->SetLayer(layer);
    }
}

void EnemyGroupController::Unlock() {
    const int layer = engine::LayerMask::NameToLayer("Enemy");
    for (auto& member : NPCEnemyControllers) {
        if (!member) continue;
        member->forceIdle = false;
        if (layer >= 0) member->gameObject()->SetLayer(layer);
    }
}

void EnemyGroupController::OnLevelUp() {
    if (!IsAlive() || !isActiveAndEnabled()) return;
    const int32_t level = PlayerLevel();
    if (level == HighlightAtLevel) {
        if (CameraHighlightController* highlight = CameraHighlightController::Instance())
            highlight->Highlight(this, 1.0f);
    }
    if (level == UnlockAtLevel) Unlock();
    // The handler stays through the later of the two levels: with highlight 6 and unlock 8 it goes
    // at level 9.
    if (level > HighlightAtLevel && level > UnlockAtLevel) {
        PlayerLevelXPController::Instance().onLevelUp.Remove(this, &EnemyGroupController::OnLevelUp);
        levelSubscribed_ = false;
    }
}

void EnemyGroupController::OnDisable() {
    if (levelSubscribed_) PlayerLevelXPController::Instance().onLevelUp.Remove(this, &EnemyGroupController::OnLevelUp);
    levelSubscribed_ = false;
    if (attacher_) attacher_->DeattachContextUI();
}

void EnemyGroupController::OnDestroy() { Unsubscribe(nullptr); }

// Destroyed members and members without health count as dead, so an empty list is all dead too.
// Sleeping members that still have HP count as alive, unlike in LivingCount, which also asks for
// an active object.
bool EnemyGroupController::AreAllDead() const {
    for (const auto& member : NPCEnemyControllers) {
        if (!member) continue;
        const HPController* health = member->GetHPController();
        if (health != nullptr && health->GetCurrentHP() > 0) return false;
    }
    return true;
}

int EnemyGroupController::LivingCount() const {
    int n = 0;
    for (const auto& member : NPCEnemyControllers) {
        if (!member) continue;
        const HPController* health = member->GetHPController();
        if (health != nullptr && health->GetCurrentHP() > 0 && member->gameObject()->activeSelf()) ++n;
    }
    return n;
}

// Averages the living members' offsets from the group with height removed: (2, 0, 0) and (4, 0, 2)
// give (3, 0, 1). A lone survivor adds contextUIOffset to its own offset, and with nobody alive
// contextUIOffset is returned as it is.
engine::Vector3 EnemyGroupController::GetLocalCenterGroup() const {
    engine::Vector3 sum;
    int n = 0;
    const engine::Vector3 own = transform()->position();
    for (const auto& ref : NPCEnemyControllers) {
        const NPCEnemyController* member = ref.Get();
        if (member == nullptr) continue;
        const HPController* health = member->GetHPController();
        if (health == nullptr || health->GetCurrentHP() <= 0) continue;
        engine::Vector3 d = member->OwnTransform()->position() - own;
        d.y = 0.0f;
        sum += d;
        ++n;
    }
    if (n == 0) return contextUIOffset;
    engine::Vector3 mean = sum / static_cast<float>(n);
    if (n <= 1) mean += contextUIOffset;
    return mean;
}

void EnemyGroupController::SetCollisionIgnore(bool ignore) {
    for (size_t a = 0; a < NPCEnemyControllers.size(); ++a) {
        NPCEnemyController* first = NPCEnemyControllers[a].Get();
        if (first == nullptr) continue;
        auto* ca = first->GetComponent<engine::Collider>();
        if (ca == nullptr) continue;
        for (size_t b = a + 1; b < NPCEnemyControllers.size(); ++b) {
            NPCEnemyController* second = NPCEnemyControllers[b].Get();
            if (second == nullptr || second == first) continue;
            if (auto* cb = second->GetComponent<engine::Collider>()) engine::Physics::IgnoreCollision(*ca, *cb, ignore);
        }
    }
}

bool EnemyGroupController::InList(const std::vector<engine::Ref<NPCEnemyController>>& list,
                                  const NPCEnemyController* e) const {
    return std::any_of(list.begin(), list.end(), [e](const auto& r) { return r.Get() == e; });
}

bool EnemyGroupController::IsAwake() const {
    if (camera_ && RootBelow((cameraTransform_->position() - currentPosition).sqrMagnitude(), ActivationDistance))
        return true;
    // During a world animation a herd far from the camera still counts as awake if its position is
    // in view.
    if (combat::IsWorldAnimating()) return Utils::IsVisible(currentPosition);
    return false;
}

void EnemyGroupController::Update() {
    // The wake test at the end reads the camera's position, whose lines have left the nearer
    // caches by the time each herd's turn comes: asked for first, they arrive while the centre
    // of the herd is worked out. The three lines cover the transform's first 192 bytes, where
    // its position sits, whatever the transform's place within a line.
    // Asked for from the kept pointer, without waiting on the camera object's line; a pointer
    // left by a destroyed camera is only asked for, never read.
    if (cameraTransform_ != nullptr) {
        const char* at = reinterpret_cast<const char*>(cameraTransform_);
        __builtin_prefetch(at);
        __builtin_prefetch(at + 64);
        __builtin_prefetch(at + 128);
    }
    const float dt = engine::Time::deltaTime();
    if (active) {
        // Read once: working out the centre only reads, so the widget cannot go meanwhile.
        const ContextUIAttacher* attacher = attacher_.Get();
        if (ContextUI* widget = attacher != nullptr ? attacher->contextUI() : nullptr;
            widget != nullptr && !CircleLandController::IsCircleAnimating())
            widget->offset = GetLocalCenterGroup();
    }
    cooldownTimer += dt;
    // Until the cooldown is over the herd neither wakes nor sleeps; after a clear this is what
    // keeps the members away.
    if (cooldownTimer < targetCooldown) return;
    if (allKilled && ForceRespawnAfter > 0.0f) {
        forceRespawnTimer += dt;
        // A herd cleared while the camera stays near has awake equal to active, so nothing below
        // would revive it; flipping active makes this look like a fresh wake.
        if (forceRespawnTimer > ForceRespawnAfter) active = !active;
    }
    CheckDisableEnemies();
    const bool awake = IsAwake();
    if (awake == active) return;
    active = awake;
    for (size_t i = 0; i < NPCEnemyControllers.size(); ++i) {
        NPCEnemyController* member = NPCEnemyControllers[i].Get();
        // A member in disableEnemies_ is still waiting for the shrink that OnDeath scheduled, so
        // it is left out of this change.
        if (member == nullptr || InList(disableEnemies_, member)) continue;
        if (awake) {
            if (!member->gameObject()->activeSelf()) EnableEnemy(static_cast<int>(i), member);
        } else {
            NPCController* npc = member->GetNPCController();
            // A member on the move is not cut off in mid-run; it waits in disableWhenStopping_
            // until CheckDisableEnemies finds it at rest.
            const bool moving = npc != nullptr && npc->IsAccelerating();
            if (member->gameObject()->activeSelf() && !moving) {
                DisableEnemy(static_cast<int>(i), member);
            } else {
                disableWhenStopping_.emplace_back(member);
            }
        }
    }
    if (awake) {
        // Entries left from the last sleep would otherwise be acted on, or doubled, at the next
        // one.
        disableWhenStopping_.clear();
        if (attacher_) attacher_->AttachContextUI();
    } else {
        // An attack turned collisions between members on; a sleeping herd goes back to ignoring
        // them.
        SetCollisionIgnore(true);
        onEnemyDeaggro().Invoke(NPCEnemyControllers);
        if (attacher_) attacher_->DeattachContextUI();
    }
}

void EnemyGroupController::CheckDisableEnemies() {
    if (active) return;
    for (size_t i = 0; i < disableWhenStopping_.size();) {
        NPCEnemyController* member = disableWhenStopping_[i].Get();
        NPCController* npc = member != nullptr ? member->GetNPCController() : nullptr;
        if (member != nullptr && (npc == nullptr || !npc->IsAccelerating())) {
            // Here i is the place in the waiting list, so the stagger follows that order rather
            // than the member list.
            DisableEnemy(static_cast<int>(i), member);
            // No step forward after an erase, since the next entry has moved into slot i.
            disableWhenStopping_.erase(disableWhenStopping_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void EnemyGroupController::EnableEnemy(int i, NPCEnemyController* enemy) {
    if (enemy == nullptr) return;
    // Full health is what makes a killed member count as living again for AreAllDead.
    if (HPController* health = enemy->GetHPController()) health->HealFull();
    enemy->ResetPosToStart();
    // A shrink left from DisableEnemy would otherwise keep running against the new scale and
    // switch the member off at its end.
    engine::Tweens::KillTweensOf(enemy->transform());
    if (auto* collider = enemy->GetComponent<engine::Collider>()) collider->SetEnabled(true);
    enemy->gameObject()->SetActive(true);
    enemy->transform()->SetLocalEulerAngles({0.0f, engine::Random::Range(0.0f, 360.0f), 0.0f});
    if (AnimateEnemySpawn && Utils::IsVisible(enemy->transform()->position())) {
        // Members pop up one after another: index 4 starts after 4 x 0.05 = 0.2 s and is full size
        // at 0.5 s. Off screen, the scale is set at once.
        enemy->transform()->SetLocalScale(engine::Vector3::zero());
        engine::Ref<EnemyGroupController> self(this);
        engine::Ref<engine::Transform> body(enemy->transform());
        engine::Tweens::Scale(*enemy->transform(), 1.0f, kPopSeconds)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(static_cast<float>(i) * kPopStagger)
            .SetTarget(engine::Ref<engine::Transform>(enemy->transform()))
            .OnComplete([self, body] {
                if (self && body) body->SetLocalScale(engine::Vector3::one());
            });
    } else {
        enemy->transform()->SetLocalScale(engine::Vector3::one());
    }
    allKilled = false;
}

void EnemyGroupController::DisableEnemy(int i, NPCEnemyController* enemy) {
    if (enemy == nullptr) return;
    const bool visible = Utils::IsVisible(enemy->transform()->position());
    if (NPCController* npc = enemy->GetNPCController()) npc->Stop(true);
    // Turned off before the shrink so that the body takes no part in collisions while it
    // disappears; EnableEnemy turns it back on.
    if (auto* collider = enemy->GetComponent<engine::Collider>()) collider->SetEnabled(false);
    engine::Tweens::KillTweensOf(enemy->transform());
    if (AnimateEnemySpawn && visible) {
        // The callback holds the member's object and not the group, so the switch-off does not
        // depend on the group still existing.
        engine::Ref<engine::GameObject> member(enemy->gameObject());
        engine::Tweens::Scale(*enemy->transform(), 0.0f, kPopSeconds)
            .SetEase(engine::Ease::InBack)
            .SetDelay(static_cast<float>(i) * kPopStagger)
            .SetTarget(engine::Ref<engine::Transform>(enemy->transform()))
            .OnComplete([member] {
                if (member) member->SetActive(false);
            });
    } else {
        enemy->transform()->SetLocalScale(engine::Vector3::one());
        enemy->gameObject()->SetActive(false);
    }
}

void EnemyGroupController::OnBeingHit(HPController& controller, int32_t Damage, engine::GameObject* source) {
    (void)controller;
    (void)Damage;
    if (source == nullptr) return;
    // One roll decides for the herd: with ChanceToAttack 0.3, a roll of 0.2 makes the idle members
    // attack and 0.5 makes them flee.
    const float v = engine::Random::Range(0.0f, 1.0f);
    const bool attack = ChanceToAttack > v - kEpsilon;
    bool told = false;
    for (auto& member : NPCEnemyControllers) {
        // Members already busy keep their course, so a further hit on a herd with no idle member
        // changes nothing and raises no new event.
        if (!member || member->CurrentState != NPCEnemyController::State::Idle) continue;
        if (attack) {
            member->AttackTarget(source);
        } else {
            // Group minus source points away from the source: a source at x = 10 and a group at 0
            // give -10.
            member->FleeFromTarget(source, transform()->position() - source->transform()->position());
        }
        told = true;
    }
    if (!told) return;
    if (attack) SetCollisionIgnore(false);
    onEnemyAggro().Invoke(NPCEnemyControllers);
}

void EnemyGroupController::OnDeath(HPController& controller, engine::GameObject* killer, bool fromDestroy) {
    if (fromDestroy || !IsAlive()) return;
    engine::Ref<HPController> dead(&controller);
    // Copied now, because the member may be destroyed or switched off before the rewards use it.
    const engine::Vector3 spawnPos = controller.transform()->position();
    NPCEnemyController* member = controller.GetComponent<NPCEnemyController>();
    engine::Ref<NPCEnemyController> memberRef(member);
    if (member != nullptr && !controller.DestroyIfDead) {
        if (DestroyEnemyIfKilled) {
            engine::Destroy(member->gameObject());
        } else if (DisableKilledEnemyDelay < kEpsilon) {
            member->gameObject()->SetActive(false);
        } else {
            // The entry keeps Update from enabling or disabling the body until the shrink has
            // finished.
            disableEnemies_.emplace_back(member);
            engine::Ref<EnemyGroupController> self(this);
            // Two timed steps follow: with a delay of 2 the body starts to shrink after 2 s and is
            // hidden at 2.3 s. Both callbacks test the member again, as it may be gone by then.
            engine::Tweens::DelayedCall(DisableKilledEnemyDelay, [self, memberRef] {
                if (!memberRef) return;
                engine::Transform* body = memberRef->transform();
                const engine::Vector3 scale = body->localScale();
                engine::Tweens::Scale(*body, 0.0f, kPopSeconds)
                    .SetEase(engine::Ease::InBack)
                    .SetTarget(engine::Ref<engine::Transform>(body))
                    .OnComplete([self, memberRef, scale] {
                        if (!memberRef) return;
                        // The old scale returns in the same step that hides the object, so that a
                        // later use does not find it at zero size.
                        memberRef->transform()->SetLocalScale(scale);
                        memberRef->gameObject()->SetActive(false);
                        if (!self) return;
                        auto& list = self->disableEnemies_;
                        list.erase(std::remove_if(list.begin(), list.end(),
                                                  [&](const auto& r) { return !r || r == memberRef; }),
                                   list.end());
                    });
            }).SetTarget(this);
        }
    }
    HarvesterController* harvester = killer != nullptr ? killer->GetComponent<HarvesterController>() : nullptr;
    RewardKill(spawnPos, harvester);
    RewardPowerPoints(killer);
    if (AreAllDead()) {
        TryRewardGroupClear(spawnPos, harvester);
        SetCollisionIgnore(true);
        onGroupCleared.Invoke(spawnPos);
        // The countdown restarts from zero with a length taken at the player's present level, and
        // Update revives no member until it has passed.
        cooldownTimer = 0.0f;
        targetCooldown = LevelCooldown();
        allKilled = true;
        if (attacher_) attacher_->DeattachContextUI();
        if (PersistWhenCleared) {
            if (levelSubscribed_)
                PlayerLevelXPController::Instance().onLevelUp.Remove(this, &EnemyGroupController::OnLevelUp);
            levelSubscribed_ = false;
            const std::string key = ClearedKey();
            if (!key.empty()) {
                // Stored under the herd's id, so Start removes this herd the next time it is
                // built.
                Database::Instance().SetData(key, true, true);
                PlayerData::Save();
            }
            // With the component disabled, the herd does not respawn in the running scene either.
            SetEnabled(false);
        }
    } else if (PlayerController* player = PlayerController::Instance()) {
        // Survivors react to a death as to a hit by the player, whoever the killer was. Damage is
        // 0 because OnBeingHit does not use it.
        OnBeingHit(controller, 0, player->gameObject());
    }
    if (memberRef) onEnemyKilled.Invoke(*memberRef);
}

void EnemyGroupController::RewardKill(const engine::Vector3& spawnPos, HarvesterController* harvesterController) {
    // A killer without a HarvesterController earns no items, XP or task progress here.
    if (harvesterController == nullptr) return;
    if (!OnKillRewardItemId.empty()) {
        const std::string& id = engine::Random::Pick(OnKillRewardItemId);
        if (const ItemData* item = DataLoader::Instance().GetItemData(id)) {
            const bool visible = Utils::IsVisible(spawnPos);
            // The number of flying objects is capped; what lies above the cap goes straight to the
            // inventory, so a count 3 over kMostFlyingProduce adds 3 there.
            if (OnKillItemCount <= kMostFlyingProduce) {
                SpawnProduce(harvesterController, visible, item, spawnPos, OnKillItemCount);
            } else {
                SpawnProduce(harvesterController, visible, item, spawnPos, kMostFlyingProduce);
                InventoryController::Instance().AddItem(id, OnKillItemCount - kMostFlyingProduce);
            }
        }
    }
    // A harvester that is neither the player nor synced with the global inventory gives no XP, yet
    // its kill still counts for the tasks below.
    if (OnKillXpReward > 0 && (harvesterController->IsPlayer || harvesterController->SyncWithGlobalInventory)) {
        Utils::DisplayFloatingText("+" + ConversionUtils::ToAA(OnKillXpReward, 2),
                                   spawnPos + engine::Vector3(0.0f, 6.0f, 0.0f), "xp_floating_text", true);
        PlayerLevelXPController::Instance().AddXP(OnKillXpReward);
    }
    TaskController::Instance().Track(TaskType::HuntAny, 1, std::nullopt);
    if (const EnemyGroupEggDropper* dropper = GetEggDropper()) {
        TaskController::Instance().Track(TaskType::Hunt, 1, dropper->DropId);
        TribeTaskController::Instance().Add(TribeTaskType::HuntDino, dropper->DropId, 1);
    }
}

void EnemyGroupController::RewardPowerPoints(engine::GameObject* source) {
    if (source == nullptr) return;
    PlayerStatController* stats = source->GetComponent<PlayerStatController>();
    if (stats == nullptr || !stats->CanCollectPower) return;
    // The text shows the difference in PowerLevel, so it matches the gain even if the configured
    // value is not added one to one.
    const int32_t before = stats->PowerLevel;
    stats->AddPowerFromKills(GameConfig::Current().PowerLevelFromDinoKills);
    Utils::DisplayFloatingText("+" + std::to_string(stats->PowerLevel - before), source->transform()->position(),
                               "power_gain_context_ui", true);
}

void EnemyGroupController::TryRewardGroupClear(const engine::Vector3& spawnPos,
                                               HarvesterController* harvesterController) {
    if (!AreAllDead() || OnGroupClearedItemId.empty() || harvesterController == nullptr) return;
    const ItemData* item = DataLoader::Instance().GetItemData(OnGroupClearedItemId);
    if (item == nullptr) return;
    InventoryHUD* hud = InventoryHUD::Instance();
    engine::Transform* target = hud != nullptr ? hud->transform() : nullptr;
    engine::Transform* parent = hud != nullptr ? hud->transform()->parent() : nullptr;
    // The icons are for show; the items are booked by the AddItem below, with or without a HUD.
    Utils::BurstIconsFromWorld(item->image, spawnPos, parent, target, OnGroupClearedItemCount, kBurstSeconds, 1.0f, "");
    InventoryController::Instance().AddItem(OnGroupClearedItemId, OnGroupClearedItemCount);
}

void EnemyGroupController::SpawnProduce(HarvesterController* harvesterController, bool isVisible,
                                        const ItemData* itemData, const engine::Vector3& spawnPos, int32_t count) {
    if (harvesterController == nullptr || itemData == nullptr || count <= 0) return;
    engine::RoutineScheduler::Instance().Start(
        SpawnProduceEnum(engine::Ref<EnemyGroupController>(this), engine::Ref<HarvesterController>(harvesterController),
                         isVisible, itemData->id, spawnPos, count),
        this);
}

// The parameters are taken by value because a coroutine can outlive the call that starts it: they
// are copied into its frame, while a reference to the caller's string or position could dangle.
engine::Routine EnemyGroupController::SpawnProduceEnum(engine::Ref<EnemyGroupController> self,
                                                       engine::Ref<HarvesterController> harvester, bool isVisible,
                                                       std::string itemId, engine::Vector3 spawnPos, int32_t count) {
    for (int32_t n = 0; n < count; ++n) {
        const ItemData* item = DataLoader::Instance().GetItemData(itemId);
        // With the group or the harvester gone, the remaining turns run through without waiting or
        // spawning.
        if (!self || !harvester || item == nullptr) continue;
        co_await engine::Wait::Seconds(kProduceInterval);
        // Tested again, because either may have been destroyed during the wait.
        if (!self || !harvester) continue;
        engine::GameObject* produce =
            engine::Prefabs::Instantiate(item->producePrefab, spawnPos, engine::Quaternion::identity());
        if (produce == nullptr) continue;
        if (auto* controller = produce->GetComponent<HarvestableProduceController>()) {
            const engine::Vector3 from = spawnPos + engine::Vector3(0.0f, engine::Random::Range(1.0f, 6.0f), 0.0f);
            controller->Spawn(itemId, from, harvester.Get(), isVisible);
        }
    }
}

STONECLAW_COMPONENT_BASE(EnemyGroupController, HighlightableObject, FIELD(UnlockAtLevel), FIELD(HighlightAtLevel),
                         FIELD(ShowDirectionArrowOnHighlight), FIELD(PersistWhenCleared), FIELD(NPCEnemyControllers),
                         FIELD(CooldownTimer), FIELD(ForceRespawnAfter), FIELD(AggroDistance),
                         FIELD(ActivationDistance), FIELD(DestroyEnemyIfKilled), FIELD(DisableKilledEnemyDelay),
                         FIELD(AnimateEnemySpawn), FIELD(ChanceToAttack), FIELD(OnKillRewardItemId),
                         FIELD(OnKillItemCount), FIELD(OnGroupClearedItemId), FIELD(OnGroupClearedItemCount),
                         FIELD(OnKillXpReward));

} // namespace game
