#pragma once
// The raid of an enemy tribe ("Tribe_Scene"): the tribe's whole army, dealt
// into a fixed number of waves, pours in from the spawn points farthest from
// the player whenever few enough of its units are left alive, until every unit
// is dead; then the tribe is saved as defeated, its reward is kept as won
// until the camp pays it, and the win panel opens.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/MonoBehaviourSingleton.h"
#include "core/data/AdventureRecords.h"
#include "engine/loop/Routine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

namespace game {

class HPController;
class NPCEnemyController;

class EnemyTribeSpawnerController : public MonoBehaviourSingleton<EnemyTribeSpawnerController> {
public:
    /// A raid started without a chosen tribe raids this one.
    static constexpr const char* kFallbackTribe = "tribe_0";
    /// Saved as true from the win until the camp hands the reward to the reward panel.
    static constexpr const char* kUnpaidKeyPrefix = "enemy_tribe_unpaid_";

    // ---- authored ----
    std::vector<engine::Ref<engine::Transform>> EnemySpawnPoints;
    /// How many waves the army is dealt into.
    int32_t Waves = 20;
    /// A death that leaves fewer living units than this starts the next wave.
    int32_t SpawnNextWaveWhenEnemiesReach = 10;

    // ---- run-time ----
    int32_t TotalKills = 0;
    /// The wave last started.
    int32_t currentWave = 0;
    EnemyTribeData tribeData;
    std::vector<engine::Ref<NPCEnemyController>> livingEnemies;
    /// Each wave's spawn groups: (template id, count).
    std::vector<std::vector<EnemyTribeUnitData>> waves;
    bool isSpawning = false;

    /// Deals the units into `waveCount` waves: a type of at least `waveCount` units spreads
    /// evenly (the last wave takes the remainder), smaller types go one unit at a time into
    /// random waves. No waves below 1.
    static std::vector<std::vector<EnemyTribeUnitData>> PlaceUnitsIntoWaves(const std::vector<EnemyTribeUnitData>& units,
                                                                             int32_t waveCount);
    /// The save key of a won raid not paid yet.
    static std::string UnpaidKey(const std::string& tribeId) { return kUnpaidKeyPrefix + tribeId; }

    /// The player, then every present living squad member, in squad order.
    static std::vector<HPController*> TargetCandidates();
    /// A uniformly random entry of TargetCandidates; null when there is none.
    static HPController* GetRandomTarget();
    /// The living units, gone ones skipped.
    int32_t LivingCount() const;
    /// The raid's tribe row was found and its army dealt.
    bool HasTribe() const { return hasTribe_; }
    /// The win routine has begun (every unit dead).
    bool IsWinning() const { return winning_; }

    /// For every death of a spawned unit, also one reported as destruction.
    void OnEnemyDeath(HPController& hpController, engine::GameObject* killer, bool fromDestroy);
    void OnEnemyTargetLost(NPCEnemyController& enemyController);
    void OnPlayerRespawn(HPController& hpController);

protected:
    void AwakeSingleton() override;
    void Start() override;
    void OnSceneUnloaded(engine::Scene scene) override;

private:
    static engine::Routine StartRoutine(engine::Ref<EnemyTribeSpawnerController> self);
    static engine::Routine SpawnNextWave(engine::Ref<EnemyTribeSpawnerController> self);
    static engine::Routine SpawnEnemies(engine::Ref<EnemyTribeSpawnerController> self,
                                        std::vector<EnemyTribeUnitData> enemyUnitGroup);
    static engine::Routine Spawn(engine::Ref<EnemyTribeSpawnerController> self, EnemyTribeUnitData spawnData);
    static engine::Routine ShowWin(engine::Ref<EnemyTribeSpawnerController> self);
    /// Makes one unit at a place drawn near one of the farthest spawn points.
    void SpawnUnit(const std::string& prefab, const std::vector<engine::Transform*>& sortedPoints);
    void StartWaveRoutine();

    bool hasTribe_ = false;
    bool winning_ = false;
    engine::Ref<HPController> playerHp_;
};

} // namespace game
