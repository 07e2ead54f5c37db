#pragma once
// The invasion's enemies and leader. An enemy is a camp enemy kept inside the
// invasion circle: it roams there, never pauses for highlights or panels, and drops
// a target that leaves the circle. The leader stages the arrival under a camera
// highlight: it calls the band, whose members fly in arcs to places inside the circle.
#include <functional>
#include <string>

#include "world/camera/HighlightableObject.h"
#include "world/enemies/NPCEnemyController.h"

namespace game {

class NPCInvasionEnemyController : public engine::ComponentT<NPCInvasionEnemyController, NPCEnemyController> {
public:
    void SelectIdlePos() override;
    bool StopMovement() const override { return false; }
    bool IsTargetHPInvalid() const override;
};

class NPCInvasionLeaderController
    : public engine::ComponentT<NPCInvasionLeaderController, HighlightableObject> {
public:
    using Callback = std::function<void()>;
    using EnemyCallback = std::function<void(NPCInvasionEnemyController*)>;

    engine::Ref<engine::Animator> Animator;
    std::string ActionAnimTrigger;
    /// True: the leader vanishes after the highlight; false: it fights with the band.
    bool DestroyOnEnd = false;

    void SpawnEnemyCircle(std::string enemyPrefabId, int spawnCount, Callback start, Callback end,
                          EnemyCallback onSpawn);

    /// Seconds after the highlight begins at which the band is called, and the flights'
    /// start, spacing and the spawn end (relative to the call).
    float IntroTime() const { return ZoomDuration / 2.0f; }
    float SpawnTime() const { return 2.0f * ZoomDuration / 3.0f; }
    float FlightStep() const;

    void HighLightStart() override;
    void HighlightCompleted() override;

private:
    void CallBand();
    void Land(engine::Ref<engine::GameObject> trail, engine::Vector3 landing);

    std::string EnemyNPCPrefabId;
    int SpawnCount = 0;
    Callback StartSpawnCallback;
    Callback EndSpawnCallback;
    EnemyCallback OnSpawnCallback;
};

} // namespace game
