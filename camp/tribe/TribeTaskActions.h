#pragma once
// What a tribe's current task sets up in the world and tears down when the
// tribe moves past it. One object per active task: a harvest task starts at
// what the player holds and takes the items when claimed; a dinosaur hunt needs
// nothing (kills count); an elite hunt spawns its elites at one of the region's
// spawn points, anew at every load, and removes them when claimed.
#include "core/data/CampRecords.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace game {

class TribeController;
class EnemyGroupController;
class DinoGroupSpawnPoint;

class TribeTaskActions {
public:
    TribeTaskActions(const TribeTaskData& task, TribeController& tribe);
    virtual ~TribeTaskActions() = default;
    TribeTaskActions(const TribeTaskActions&) = delete;
    TribeTaskActions& operator=(const TribeTaskActions&) = delete;

    virtual void Activate(bool fromSession) { (void)fromSession; }
    virtual void Deactivate() {}

    /// Points the tutorial pointer at `target` where the scene has one.
    static void PointAt(engine::GameObject* target);

protected:
    TribeTaskData task;
    engine::Ref<TribeController> tribe;
};

class TribeTaskHarvestActions : public TribeTaskActions {
public:
    /// The task's progress starts at what is held of its item.
    TribeTaskHarvestActions(const TribeTaskData& task, TribeController& tribe);
    /// The claim: the tribe takes the delivered items.
    void Deactivate() override;
};

class TribeTaskHuntDinoActions : public TribeTaskActions {
public:
    using TribeTaskActions::TribeTaskActions;
};

class TribeTaskHuntEliteActions : public TribeTaskActions {
public:
    static constexpr const char* kGroupTemplate = "enemy_group_controller";
    static constexpr const char* kEliteWidget = "hp_elite_context_ui";
    static constexpr int kScatter = 3;
    /// Never attacks on its own, never respawns.
    static constexpr float kNever = 2147483648.0f;
    static constexpr float kReach = 1000.0f;

    using TribeTaskActions::TribeTaskActions;
    /// Spawns `Amount` elites of the objective at a spawn point of the tribe's region drawn in
    /// [0, n); without a region or points it logs naming the tribe and spawns nothing.
    void Activate(bool fromSession) override;
    /// The spawn point shown again; the group and any surviving elites destroyed.
    void Deactivate() override;

    int spawnPointIndex = -1;
    engine::Ref<EnemyGroupController> eliteGroup;

private:
    engine::Ref<DinoGroupSpawnPoint> spawnPoint_;
};

} // namespace game
