#pragma once
// The objective of a generated level. An expedition's objective is one enemy
// group of the pin's target dinosaur, to be cleared at once; after a while the
// tutorial arrow points at it. A hunting ground's objective is a number of
// kills of the target dinosaur wherever its enemies stand. Both count through
// the enemies' death callbacks, mark the active pin completed and show the end
// banner; the HUD strips read their counters and grant the rewards.
#include <cstdint>
#include <string>

#include "core/MonoBehaviourSingleton.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace game {

class EnemyGroupController;
class HPController;
class NPCEnemyController;

class ExpeditionObjectiveController : public MonoBehaviourSingleton<ExpeditionObjectiveController> {
public:
    /// Seconds of play after which the arrow points at the objective group (halved in the map onboarding).
    float ShowObjectivePathAfterTime = 200.0f;

    const std::string& ObjectiveId() const { return objectiveId_; }
    EnemyGroupController* Objective() const { return objective_.Get(); }
    /// Enemies of the objective group killed, never above the group's enemy count.
    int32_t KilledCount() const { return killedCount_; }
    int32_t TargetCount() const { return targetCount_; }
    float timer() const { return timer_; }

    /// Sets the objective group (after its SetEnemies) and subscribes to its enemies' deaths;
    /// only the first call counts.
    void SetObjective(EnemyGroupController* objective, const std::string& objectiveId);
    void OnObjectiveDeath(HPController& enemy, engine::GameObject* killer, bool onDestroy);

protected:
    void Update() override;

private:
    int32_t GroupCount() const;

    std::string objectiveId_;
    engine::Ref<EnemyGroupController> objective_;
    int32_t killedCount_ = 0;
    int32_t targetCount_ = 0;
    float timer_ = 0.0f;
};

class HuntingGroundObjectiveController : public MonoBehaviourSingleton<HuntingGroundObjectiveController> {
public:
    const std::string& ObjectiveId() const { return objectiveId_; }
    /// Counted kills, never above TargetCount.
    int32_t KilledCount() const { return killedCount_; }
    int32_t TargetCount() const { return targetCount_; }
    bool IsComplete() const { return targetCount_ > 0 && killedCount_ >= targetCount_; }

    void SetObjective(const std::string& objectiveId, int32_t targetCount);
    /// Counts the enemy's deaths from now on.
    void RegisterEnemyCallback(NPCEnemyController* enemyController);
    void OnObjectiveDeath(HPController& enemy, engine::GameObject* killer, bool onDestroy);

private:
    std::string objectiveId_;
    int32_t killedCount_ = 0;
    int32_t targetCount_ = 0;
};

} // namespace game
