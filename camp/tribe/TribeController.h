#pragma once
// A friendly tribe of the camp and its fixed chain of tasks (the tribe task
// sheet's rows for its id, in order): hunt a kind of dinosaur, hold an amount
// of an item, or hunt elites. It keeps and saves its place in the chain and the
// progress of the current task, runs the current task's actions, pays each
// claimed task through the reward panel and grows its village by showing scene
// objects as tasks are done. The tribe panel and the tribe widget show it.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/data/DataTable.h"
#include "engine/loop/Routine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/util/Event.h"
#include "world/camera/HighlightableObject.h"

namespace game {

class RegionController;
class EnemyGroupController;
struct TribeTaskData;

/// A village object shown once the task of `TaskIndex` has been claimed.
struct TribeVisualUnlock {
    int32_t TaskIndex = 0;
    engine::Ref<engine::GameObject> Object;
};

class TribeController : public engine::ComponentT<TribeController, HighlightableObject> {
public:
    using OnTaskFinished = engine::Event<int32_t>;
    static constexpr const char* kTaskIndexKeyPrefix = "task_index_";
    static constexpr const char* kTaskProgressKeyPrefix = "task_progress_";
    static constexpr float kPopSeconds = 0.5f;
    static constexpr float kPopStep = 0.05f;

    // ---- authored ----
    /// The tribe's id in the tribe task sheet (unique in a scene).
    std::string Id;
    /// Played when the chain starts / when its last task is claimed (dialogue ids; may be empty).
    std::string StartDialogue;
    std::string EndDialogue;
    /// The region the tribe lives in; its spawn points host the elite hunts.
    engine::Ref<RegionController> Region;
    std::vector<TribeVisualUnlock> VisualUnlocks;

    // ---- run-time ----
    /// -1 not started, 0..totalTasks-1 the current task, totalTasks finished.
    int32_t taskIndex = -1;
    int32_t totalTasks = 0;
    int32_t ongoingTaskProgress = 0;
    /// Raised with the new task index after the chain moved on.
    OnTaskFinished onTaskFinished;

    int32_t TaskIndex() const { return taskIndex; }
    /// Sets and saves the place in the chain.
    void SetTaskIndex(int32_t value);
    int32_t OngoingTaskProgress() const { return ongoingTaskProgress; }
    /// Sets and saves the progress of the current task.
    void SetOngoingTaskProgress(int32_t value);
    int32_t TotalTasks() const { return totalTasks; }
    /// The current task's row, or null (not started, finished, no rows).
    const TribeTaskData* CurrentTask() const;

    /// Reads the saved place in the chain and the chain's length, once (while nothing is loaded).
    void ForceLoadData();
    /// Creates and starts the actions of the task `index` (nothing without a row).
    void ActivateTask(int32_t index, bool fromSession);
    /// Runs and forgets the clean-up of the task `index`'s actions.
    void DeactivateTask(int32_t index);
    /// Shows each village object exactly when its task is claimed; animated, the changed
    /// ones pop their children in one after another.
    void RefreshVisuals(bool animate);

    bool IsCurrentTaskClaimable() const;
    bool IsNotStarted() const { return taskIndex < 0; }
    bool IsFinished() const { return taskIndex >= totalTasks; }
    /// Starts the chain (the first meeting).
    void Unlock() { AdvanceTask(); }
    /// The next task becomes current with no progress (saved); the left task's actions end.
    void AdvanceTask();
    /// The claim: advance, refresh or close the tribe panel, pay the task's rewards, count a
    /// tribe task step; after the reward panel's Continue the camera shows a new village
    /// object, the panel reopens, or the end dialogue plays.
    void FinishCurrentTask();
    /// The task just claimed unlocks a village object.
    bool WillHighlight() const;
    bool CanFindObjective() const;
    /// Leads the camera (and the tutorial pointer where the game has one) to the objective.
    void FindObjective();
    /// The first enemy group of the scene led by an elite of `dinoId`, or null.
    static EnemyGroupController* FindEliteGroup(const std::string& dinoId);

    /// Developer tools: the chain back to not started (saved), its actions ended.
    void ResetProgress();
    /// Developer tools: the whole chain done at once (saved), then onTaskFinished.
    void FinishAll();

    void Highlight() override;

    /// The registered tribe of the id, or null.
    static TribeController* GetTribeController(const std::string& id);
    /// Every registered tribe, in registration order.
    static std::vector<engine::Ref<TribeController>>& TribeControllers();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnRewardContinue(bool panelWasOpen);
    /// Forgets the task's actions; a harvest task's items stay with the player.
    void AbandonTask(int32_t index);
    static engine::Routine ReopenPanelAfterHighlight(engine::Ref<TribeController> self);
    std::map<int32_t, std::function<void()>> deactivateActions;
    /// The chain's rows for Id, asked again by the widget every frame.
    KeptRow<std::string, std::vector<TribeTaskData>> rows_;
};

} // namespace game
