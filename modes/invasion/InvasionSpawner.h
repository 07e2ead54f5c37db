#pragma once
// Camp invasions: a cooldown set by the player's level counts down while no panel
// is open; when it has run out with the player inside the healed circle, a leader
// lands at one of the spawn positions and calls a band into a circle around it.
// Resources inside are locked until the last enemy dies, which drops an egg of the
// level's invasion dinosaur. An invasion cut short by leaving the scene comes back
// with the enemies that were still alive.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/MonoBehaviourSingleton.h"
#include "core/ProcessLocal.h"
#include "core/save/Database.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/util/Event.h"

namespace game {

class HarvestableController;
class HPController;
class NPCInvasionEnemyController;

class InvasionSpawner : public MonoBehaviourSingleton<InvasionSpawner> {
public:
    static constexpr const char* kSpawnTimer = "enemy_spawn_timer";
    static constexpr const char* kEnemyCount = "enemy_count_circle";
    static constexpr const char* kTutorialArrow = "enemy_circle_tutorial_arrow";
    static constexpr int enemySpawnCount = 10;

    std::string LeaderPrefabId = "invasion_leader_0";
    std::string EnemyPrefabId = "invasion_enemy_0";
    std::vector<engine::Ref<engine::Transform>> SpawnPositions;

    using OnEnemyCircleSpawn = engine::Event<bool>;
    /// True when the band has been placed, false when the invasion is cleared.
    static inline ProcessLocal<OnEnemyCircleSpawn> onEnemyCircleSpawn{"InvasionSpawner::onEnemyCircleSpawn"};

    bool IsActive() const { return !enemies.empty(); }
    bool IsInside(const engine::Vector3& position, bool ignoreActive) const;
    engine::Vector3 GetRandomPosInside() const;
    engine::Vector3 SpawnCenter() const { return spawnCenter_; }
    float SpawnDiameter() const { return spawnDiameter_; }

    float currentSpawnTimer() const { return currentSpawnTimer_; }
    /// The countdown (saved); the developer option sets it to 1 s.
    void SetSpawnTimer(float seconds);
    int cachedEnemyCount() const { return cachedEnemyCount_; }
    const std::vector<engine::Ref<NPCInvasionEnemyController>>& Enemies() const { return enemies; }
    size_t LockedCount() const { return lockedHarvestables.size(); }
    bool IsLocked(const HarvestableController* harvestable) const;
    engine::GameObject* CircleVisual() const { return EnemyCircleVFXInstance.Get(); }

    void ResetSpawnTimer();
    void StartInvasion();

    // The leader's calls.
    void OnSpawnStart();
    void OnSpawnEnd();
    void OnEnemyJoined(NPCInvasionEnemyController* enemy);

protected:
    void AwakeSingleton() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void UpdateResourceLocks(bool ignoreActive);
    void OnEnemyDeath(HPController& hp, engine::GameObject* killer, bool fromDestroy);
    void DropReward(const engine::Vector3& position);
    void RemoveCircle();
    void CircleCheck();

    float currentSpawnTimer_ = -1.0f;
    /// The countdown is saved every frame it runs.
    Database::Slot spawnTimerSlot_{kSpawnTimer, true};
    bool playerWasInsideCircle = false;
    std::vector<engine::Ref<NPCInvasionEnemyController>> enemies;
    std::vector<engine::Ref<HarvestableController>> lockedHarvestables;
    engine::Vector3 spawnCenter_;
    float spawnDiameter_ = 0.0f;
    engine::Ref<engine::GameObject> EnemyCircleVFXInstance;
    int cachedEnemyCount_ = 0;
};

} // namespace game
