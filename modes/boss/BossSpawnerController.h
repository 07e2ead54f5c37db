#pragma once
// Runs a boss fight in "Boss_Scene": the boss's waves from the boss sheet, one
// after another. Each wave's corrupted dinosaurs come entry by entry from the
// spawn points farthest from the player and attack the player and the squad;
// all must fall before the next wave. A cleared wave's item rewards are handed
// out between waves. The boss (the last entry of the last wave) enters
// wounded by earlier attempts, and every hit on it is stored at once; its
// death completes the boss and, after a short ending, opens the win panel.
//
// Only the boss itself carries the boss's wound, hit reports, elite look,
// widget and camera: the boss wave's other entries are ordinary minions.
#include <cstdint>
#include <string>
#include <vector>

#include "core/MonoBehaviourSingleton.h"
#include "core/data/AdventureRecords.h"
#include "engine/loop/Routine.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "world/characters/HPController.h"
#include "world/enemies/NPCEnemyController.h"

namespace game {


class BossSpawnerController final : public MonoBehaviourSingleton<BossSpawnerController> {
public:
    static constexpr const char* kDefaultBoss = "boss_0";
    static constexpr float kStartSeconds = 3.0f;
    static constexpr float kEntryPause = 5.0f;
    static constexpr float kWaveRewardSeconds = 4.0f;
    static constexpr float kEndSeconds = 3.0f;

    std::vector<engine::Ref<engine::Transform>> DinoSpawnPoints;
    std::vector<engine::Ref<engine::Transform>> BossSpawnPoints;

    std::string CurrentBoss;
    int32_t CurrentWave = 0;
    int32_t CurrentWaveKills = 0;
    std::vector<engine::Ref<NPCEnemyController>> livingDinos;

    /// The boss sheet row fought, or null.
    const BossData* Boss() const;
    int32_t WaveCount() const;
    /// The boss itself once spawned (none before its wave, or once gone).
    NPCEnemyController* BossDino() const { return boss_.Get(); }
    /// Enemies counted alive (dead or gone entries skipped).
    std::vector<NPCEnemyController*> LivingDinos() const;
    /// The player, then each spawned squad member present and alive.
    HPController* GetRandomTarget() const;
    /// The place a wave dinosaur appears: one of the half of the points farthest from
    /// `player`, turned about the origin at random, on the ground.
    engine::Vector3 PickDinoPlace(const engine::Vector3& player) const;

protected:
    void AwakeSingleton() override;
    void Start() override;
    void OnSceneUnloaded(engine::Scene scene) override;

private:
    engine::Routine StartRoutine();
    engine::Routine SpawnNextWave();
    engine::Routine GiveWaveReward();
    engine::Routine SpawnDinos(std::vector<BossWaveDinoSpawnData> entries, bool bossWave);
    engine::Routine Spawn(BossWaveDinoSpawnData entry, bool bossWave, bool isBoss);
    engine::Routine ShowWin();
    void OnDinoDeath(HPController& hpController, engine::GameObject* killer, bool fromDestroy);
    void OnBossHit(HPController& hpController, int32_t damage, engine::GameObject* source);
    void OnDinoTargetLost(NPCEnemyController& enemy);
    void OnPlayerRespawn(HPController& hpController);

    engine::Ref<HPController> playerHp_;
    engine::Ref<NPCEnemyController> boss_;
};

} // namespace game
