/*
 * Runs invasions from countdown to reward. LateUpdate lowers the timer and, with the player inside
 * the healed land, starts an invasion; the leader is given callbacks that place the circle, lock
 * the resources in it and collect the enemies. The death of the last enemy frees the resources,
 * drops an egg and heals the player. spawnCenter_ and spawnDiameter_ define the circle for the
 * position tests, and the saved enemy count lets an interrupted invasion resume.
 */
#include "modes/invasion/InvasionSpawner.h"

#include <algorithm>
#include <cmath>

#include "camp/dinos/DroppedEggController.h"
#include "camp/harvest/HarvestableController.h"
#include "core/StaticScriptable.h"
#include "core/config/ConfigAssets.h"
#include "core/data/DataLoader.h"
#include "core/data/GameUtils.h"
#include "core/save/Database.h"
#include "core/scene/SceneCache.h"
#include "engine/loop/Time.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefabs.h"
#include "engine/tween/TransformTweens.h"
#include "engine/util/Debug.h"
#include "engine/util/Random.h"
#include "modes/invasion/NPCInvasionControllers.h"
#include "ui/tutorial/TutorialObjectIndicatorController.h"
#include "world/characters/HPController.h"
#include "world/land/CircleLandController.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerLevelXPController.h"

namespace game {
namespace {

const LevelXPData& LevelRow() {
    return PlayerLevelXPController::Instance().LevelXPData();
}

engine::Vector3 Flat(const engine::Vector3& v) {
    return {v.x, 0.0f, v.z};
}

HPController* PlayerHP() {
    PlayerController* player = PlayerController::Instance();
    return player != nullptr ? player->GetComponent<HPController>() : nullptr;
}

} // namespace

void InvasionSpawner::AwakeSingleton() {
    MonoBehaviourSingleton::AwakeSingleton();
    PlayerLevelXPController::Instance().onLevelUp.Add(this, &InvasionSpawner::ResetSpawnTimer);
    Database& db = Database::Instance();
    currentSpawnTimer_ = db.GetData(kSpawnTimer, -1.0f);
    // -1 stands for no saved timer; a negative value starts a full cooldown.
    if (currentSpawnTimer_ < 0.0f) ResetSpawnTimer();
    // A count above zero means enemies were left alive; StartInvasion uses it in place of
    // enemySpawnCount.
    cachedEnemyCount_ = std::max(db.GetData(kEnemyCount, 0), 0);
    // An invasion cut short comes back about a second after the scene starts.
    if (cachedEnemyCount_ > 0) currentSpawnTimer_ = 1.0f;
}

void InvasionSpawner::OnDestroy() {
    if (PlayerLevelXPController::HasInstance())
        PlayerLevelXPController::Instance().onLevelUp.Remove(this, &InvasionSpawner::ResetSpawnTimer);
}

bool InvasionSpawner::IsInside(const engine::Vector3& position, bool ignoreActive) const {
    if (!ignoreActive && !IsActive()) return false;
    // The edge counts as outside: with a diameter of 30, a position exactly 15 away fails.
    return (Flat(position) - Flat(spawnCenter_)).magnitude() < spawnDiameter_ / 2.0f;
}

engine::Vector3 InvasionSpawner::GetRandomPosInside() const {
    const engine::Vector3 p = engine::Random::insideUnitSphere();
    // Only x and z of the sphere point are used, so the result stays within the radius and at the
    // centre's height, with more points near the middle.
    const float r = spawnDiameter_ / 2.0f;
    return {spawnCenter_.x + p.x * r, spawnCenter_.y, spawnCenter_.z + p.z * r};
}

bool InvasionSpawner::IsLocked(const HarvestableController* harvestable) const {
    return std::any_of(lockedHarvestables.begin(), lockedHarvestables.end(),
                       [&](const auto& locked) { return locked.Get() == harvestable; });
}

void InvasionSpawner::SetSpawnTimer(float seconds) {
    currentSpawnTimer_ = seconds;
    spawnTimerSlot_.Set(currentSpawnTimer_);
}

void InvasionSpawner::ResetSpawnTimer() {
    SetSpawnTimer(static_cast<float>(LevelRow().invasionCooldown));
}

void InvasionSpawner::LateUpdate() {
    // Countdown.
    const bool paused = (IsActive() && cachedEnemyCount_ < 1) || currentSpawnTimer_ <= 0.0f ||
                        SceneCache::Instance().IsAnyPanelOpen();
    // An open panel stops the clock, and so does a running invasion, so the next cooldown does not
    // shrink during the fight. A cachedEnemyCount_ above zero, an invasion waiting to resume,
    // lifts the second stop.
    if (!paused) {
        SetSpawnTimer(currentSpawnTimer_ - engine::Time::deltaTime());
        PlayerController* player = PlayerController::Instance();
        CircleLandController* circle = CircleLandController::Instance();
        if (currentSpawnTimer_ < 0.0f && player != nullptr && circle != nullptr &&
            circle->IsInsideHealed(player->transform()->position(), 0.0f)) {
            // The timer is refilled ahead of the start, so the next wait is set even where
            // StartInvasion returns early.
            ResetSpawnTimer();
            StartInvasion();
        }
    }
    CircleCheck();
}

void InvasionSpawner::StartInvasion() {
    // A level row with a cooldown below 1 has no invasions.
    if (LevelRow().invasionCooldown < 1) return;
    if (SpawnPositions.empty()) {
        engine::Debug::LogWarning("InvasionSpawner: no SpawnPositions, no invasion");
        return;
    }
    CircleLandController* circle = CircleLandController::Instance();
    // The circle takes three tenths of the land's diameter, at most 30: a land of 60 gives 18, one
    // of 200 gives 30 instead of 60.
    spawnDiameter_ = std::min(0.3f * (circle != nullptr ? circle->GetDiameter() : 0.0f), 30.0f);
    const auto& at = SpawnPositions[engine::Random::Range(0, static_cast<int>(SpawnPositions.size()))];
    spawnCenter_ = at ? at->position() : engine::Vector3{};
    // A resumed invasion brings back only the enemies left, say 3. The cached value is used up
    // here, so the next invasion has its full number.
    const int count = cachedEnemyCount_ > 0 ? cachedEnemyCount_ : enemySpawnCount;
    cachedEnemyCount_ = 0;
    Database::Instance().SetData(kEnemyCount, count, true);
    const std::string* leaderTemplate = PrefabConfig::FindPrefab(LeaderPrefabId);
    engine::GameObject* leader =
        leaderTemplate != nullptr
            ? engine::Prefabs::Instantiate(*leaderTemplate, spawnCenter_, engine::Quaternion::identity())
            : nullptr;
    auto* controller = leader != nullptr ? leader->GetComponent<NPCInvasionLeaderController>() : nullptr;
    if (controller == nullptr) {
        engine::Debug::LogError("InvasionSpawner: the leader template \"" + LeaderPrefabId +
                                "\" carries no NPCInvasionLeaderController");
        if (leader != nullptr) engine::Destroy(leader);
        return;
    }
    // The leader may call back after the spawner is gone, so the callbacks hold a Ref and test it.
    engine::Ref<InvasionSpawner> self(this);
    controller->SpawnEnemyCircle(
        EnemyPrefabId, count,
        [self] {
            if (self) self->OnSpawnStart();
        },
        [self] {
            if (self) self->OnSpawnEnd();
        },
        [self](NPCInvasionEnemyController* enemy) {
            if (self) self->OnEnemyJoined(enemy);
        });
}

void InvasionSpawner::OnSpawnStart() {
    RemoveCircle();
    if (auto effects = StaticScriptable<VFXConfig>::Instance()) {
        if (engine::GameObject* circle = effects->TrySpawn("invasion_circle", spawnCenter_)) {
            EnemyCircleVFXInstance = engine::Ref<engine::GameObject>(circle);
            // The height is read before the scale goes to zero, so the tween can bring it back
            // while widening the circle to spawnDiameter_.
            const float height = circle->transform()->localScale().y;
            circle->transform()->SetLocalScale(engine::Vector3::zero());
            engine::Tweens::Scale(*circle->transform(),
                                  engine::Vector3{spawnDiameter_, height, spawnDiameter_}, 0.4f)
                .SetEase(engine::Ease::OutBack);
            // The arrow shows until a circle has been removed once, which is when RemoveCircle
            // saves the flag.
            if (!Database::Instance().GetData(kTutorialArrow, false))
                TutorialObjectIndicatorController::Point(circle);
        }
    }
    // Passing true makes the locks depend on position alone, not on whether IsActive holds yet.
    UpdateResourceLocks(true);
}

void InvasionSpawner::OnSpawnEnd() {
    onEnemyCircleSpawn->Invoke(true);
}

void InvasionSpawner::OnEnemyJoined(NPCInvasionEnemyController* enemy) {
    if (enemy == nullptr) return;
    if (HPController* hp = enemy->GetHPController())
        hp->onDeathDelegate.Add(this, &InvasionSpawner::OnEnemyDeath);
    // A difficulty of 0 or less in the level row leaves the power at factor 1.
    enemy->ScalePower(LevelRow().invasionDifficulty > 0 ? LevelRow().invasionDifficulty : 1.0f);
    enemies.emplace_back(enemy);
}

void InvasionSpawner::UpdateResourceLocks(bool ignoreActive) {
    for (auto& [id, list] : HarvestableController::HarvestableControllers()) {
        for (const auto& ref : list) {
            HarvestableController* harvestable = ref.Get();
            if (harvestable == nullptr) continue;
            const bool inside = IsInside(harvestable->transform()->position(), ignoreActive);
            const bool locked = IsLocked(harvestable);
            // Only resources whose lock disagrees with their position change, so a repeated call
            // leaves the rest alone.
            if (inside == locked) continue;
            if (inside) {
                lockedHarvestables.emplace_back(harvestable);
                harvestable->SetReady(false, true);
            } else {
                std::erase_if(lockedHarvestables, [&](const auto& h) { return h.Get() == harvestable; });
                // A resource freed without stacks stays not ready, as it has nothing to give.
                harvestable->SetReady(harvestable->GetCurrentStacks() > 0, true);
            }
        }
    }
    // A resource gone meanwhile is no longer locked.
    std::erase_if(lockedHarvestables, [](const auto& h) { return !h; });
}

void InvasionSpawner::OnEnemyDeath(HPController& hp, engine::GameObject* killer, bool fromDestroy) {
    (void)killer;
    // An enemy destroyed with its scene is no kill. Counting it would lower the saved number and
    // could pay the reward, where the invasion is meant to resume.
    if (fromDestroy) return;
    if (auto* enemy = hp.GetComponent<NPCInvasionEnemyController>()) {
        // References to enemies already gone are dropped along with the dead one, or they would
        // keep the list from becoming empty.
        std::erase_if(enemies, [&](const auto& e) { return e.Get() == enemy || !e; });
        // With 2 of 5 enemies killed, 3 is saved and comes back after a restart.
        Database::Instance().SetData(kEnemyCount, static_cast<int32_t>(enemies.size()), true);
    }
    if (!enemies.empty()) return;
    onEnemyCircleSpawn->Invoke(false);
    // With false passed, IsInside rejects each position once IsActive is false, and the locks are
    // then released.
    UpdateResourceLocks(false);
    DropReward(hp.transform()->position() + engine::Vector3{0.0f, 1.0f, 0.0f});
    if (HPController* player = PlayerHP()) player->HealFull();
    playerWasInsideCircle = false;
    RemoveCircle();
    enemies.clear();
}

void InvasionSpawner::DropReward(const engine::Vector3& position) {
    const DinoData* dino = DataLoader::Instance().GetDinoData(LevelRow().invasionDinoId);
    if (dino == nullptr) {
        engine::Debug::LogWarning("InvasionSpawner: the level's invasionDinoId \"" +
                                  LevelRow().invasionDinoId + "\" names no dinosaur; no egg");
        return;
    }
    // A rarity value of 2 gives "egg_2"; without a template for that id no egg drops.
    const std::string id = "egg_" + std::to_string(static_cast<int>(dino->rarity));
    const std::string* templateId = PrefabConfig::FindPrefab(id);
    engine::GameObject* egg =
        templateId != nullptr
            ? engine::Prefabs::Instantiate(*templateId, position, engine::Quaternion::identity())
            : nullptr;
    if (egg == nullptr) return;
    if (auto* dropped = egg->GetComponent<DroppedEggController>()) {
        dropped->DinoId = dino->id;
        dropped->Count = 1;
        dropped->PurchaseMethod = PurchaseMethod::Free;
    }
    GameUtils::AnimateSpawn(egg);
}

void InvasionSpawner::RemoveCircle() {
    if (!EnemyCircleVFXInstance) return;
    // The arrow is released while its target still exists; the flag then keeps later circles from
    // getting one.
    TutorialObjectIndicatorController::Unpoint(EnemyCircleVFXInstance.Get());
    Database::Instance().SetData(kTutorialArrow, true, true);
    engine::Destroy(EnemyCircleVFXInstance.Get());
    EnemyCircleVFXInstance.Reset();
}

void InvasionSpawner::CircleCheck() {
    PlayerController* player = PlayerController::Instance();
    HPController* hp = PlayerHP();
    if (!IsActive() || player == nullptr || hp == nullptr || hp->IsDead()) return;
    if (IsInside(player->transform()->position(), false)) {
        // The flag catches the step across the edge: enemies are set on the player once per entry,
        // not in each frame.
        if (!playerWasInsideCircle) {
            for (auto& enemy : enemies)
                if (enemy) enemy->AttackTarget(hp);
        }
        playerWasInsideCircle = true;
    } else if (playerWasInsideCircle) {
        // Leaving the circle alive restores full health once per exit, as the flag falls with it.
        hp->HealFull();
        playerWasInsideCircle = false;
    }
}

STONECLAW_COMPONENT(InvasionSpawner, FIELD(LeaderPrefabId), FIELD(EnemyPrefabId), FIELD(SpawnPositions));

} // namespace game
