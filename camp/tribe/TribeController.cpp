/*
 * Leads one tribe through its chain of tasks, from not started (-1) through each row to past the
 * last one. The index and progress are saved under keys ending in the tribe's Id, and the rows
 * come from the data loader. AdvanceTask is the one step that moves the chain: it swaps the active
 * task's actions and reports the new index. FinishCurrentTask wraps it with the reward, whose
 * continuation may fly the camera to newly unlocked objects and then reopen the panel. Visuals
 * follow the index only when RefreshVisuals runs, so a claim can change the index first and show
 * its result later.
 */
#include "camp/tribe/TribeController.h"

#include <algorithm>
#include <memory>

#include "camp/buildings/BuildingRewards.h"
#include "camp/regions/RegionController.h"
#include "camp/tasks/TaskController.h"
#include "camp/tribe/TribeTaskActions.h"
#include "camp/tribe/TribeTaskController.h"
#include "core/ProcessLocal.h"
#include "core/data/DataLoader.h"
#include "core/data/GameUtils.h"
#include "core/save/Database.h"
#include "camp/dinos/EliteDinoController.h"
#include "engine/object/Find.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "screens/rewards/RewardPanelController.h"
#include "screens/tribe/TribePanel.h"
#include "ui/panels/DialogPanelController.h"
#include "ui/widgets/ContextUIAttacher.h"
#include "world/camera/CameraHighlightController.h"
#include "world/enemies/EnemyGroupController.h"
#include "world/enemies/EnemyGroupEggDropper.h"
#include "world/enemies/NPCEnemyController.h"
#include "world/inventory/InventoryController.h"
#include "world/player/PlayerLevelXPController.h"

namespace game {

namespace {
// An empty id means there is no dialogue to play; a scene without the dialog panel skips it as
// well.
void PlayDialog(const std::string& id) {
    if (id.empty()) return;
    if (DialogPanelController* dialog = DialogPanelController::Instance()) dialog->PlayDialog(id);
}

bool IsDino(const std::string& id) { return DataLoader::Instance().GetDinoData(id) != nullptr; }
} // namespace

std::vector<engine::Ref<TribeController>>& TribeController::TribeControllers() {
    // Being a function static, the registry is built on first use, whichever tribe wakes first.
    static ProcessLocal<std::vector<engine::Ref<TribeController>>> tribes{"TribeController::TribeControllers"};
    return *tribes;
}

void TribeController::Awake() {
    HighlightableObject::Awake();
    // The saved index has to be loaded before ActivateTask and RefreshVisuals, which both depend
    // on it.
    ForceLoadData();
    TribeControllers().emplace_back(this);
    TribeTaskController::ForceInitialize();
    ActivateTask(taskIndex, false);
    RefreshVisuals(false);
}

void TribeController::OnDestroy() {
    auto& list = TribeControllers();
    // Entries whose tribe is already gone are swept out along with this one.
    list.erase(std::remove_if(list.begin(), list.end(), [this](const auto& r) { return !r || r.Get() == this; }),
               list.end());
}

TribeController* TribeController::GetTribeController(const std::string& id) {
    for (const auto& tribe : TribeControllers()) {
        if (tribe && tribe->Id == id) return tribe.Get();
    }
    return nullptr;
}

void TribeController::SetTaskIndex(int32_t value) {
    taskIndex = value;
    Database::Instance().SetData(kTaskIndexKeyPrefix + Id, taskIndex, true);
}

void TribeController::SetOngoingTaskProgress(int32_t value) {
    ongoingTaskProgress = value;
    Database::Instance().SetData(kTaskProgressKeyPrefix + Id, ongoingTaskProgress, true);
}

// Null when the index has no row, as before the start or after the last task, so callers must
// check it.
const TribeTaskData* TribeController::CurrentTask() const {
    // DataLoader::GetTribeTask, with the chain's rows kept while Id and the tables stand.
    return DataLoader::TaskAt(rows_.Find(DataLoader::Instance().TribeTaskData, Id), taskIndex);
}

void TribeController::ForceLoadData() {
    // A positive totalTasks marks the data as loaded, so later calls keep the values in memory. A
    // tribe without rows is read again on each call.
    if (totalTasks > 0) return;
    Database& db = Database::Instance();
    taskIndex = db.GetData(kTaskIndexKeyPrefix + Id, int32_t{-1});
    const auto* rows = DataLoader::Instance().GetTribeTasks(Id);
    totalTasks = rows ? static_cast<int32_t>(rows->size()) : 0;
    ongoingTaskProgress = db.GetData(kTaskProgressKeyPrefix + Id, int32_t{0});
}

// An index without a row does nothing, which lets Awake and AdvanceTask call this before the chain
// starts or after it ends.
void TribeController::ActivateTask(int32_t index, bool fromSession) {
    const TribeTaskData* row = DataLoader::Instance().GetTribeTask(Id, index);
    if (row == nullptr) return;
    std::shared_ptr<TribeTaskActions> actions;
    switch (row->TaskType) {
    case TribeTaskType::HuntDino: actions = std::make_shared<TribeTaskHuntDinoActions>(*row, *this); break;
    case TribeTaskType::Harvest: actions = std::make_shared<TribeTaskHarvestActions>(*row, *this); break;
    case TribeTaskType::HuntElite: actions = std::make_shared<TribeTaskHuntEliteActions>(*row, *this); break;
    }
    if (!actions) return;
    actions->Activate(fromSession);
    // The stored closure shares ownership of the actions and keeps them alive until DeactivateTask
    // runs it or AbandonTask drops it.
    deactivateActions[index] = [actions] { actions->Deactivate(); };
}

void TribeController::DeactivateTask(int32_t index) {
    const auto it = deactivateActions.find(index);
    if (it == deactivateActions.end()) return;
    // The closure is moved out and its entry erased before it runs, so a callback that reaches
    // this map again finds no stale entry and cannot run it twice.
    const std::function<void()> action = std::move(it->second);
    deactivateActions.erase(it);
    if (action) action();
}

void TribeController::RefreshVisuals(bool animate) {
    for (const TribeVisualUnlock& unlock : VisualUnlocks) {
        engine::GameObject* object = unlock.Object.Get();
        if (object == nullptr) continue;
        // An object appears once its task is done: with TaskIndex 2 it stays hidden while
        // taskIndex is 2 and shows from 3 on.
        const bool shown = unlock.TaskIndex < taskIndex;
        if (object->activeSelf() == shown) continue;
        object->SetActive(shown);
        // Only objects that have just been switched on pop in; hiding is immediate.
        if (!animate || !shown) continue;
        engine::Transform& root = *object->transform();
        // The direct children are scaled, not the root, so they pop one after another: the first
        // at once, the third after two steps of kPopStep.
        for (int k = 0; k < root.childCount(); ++k) {
            engine::Transform& child = *root.GetChild(k);
            // The resting scale must be read before the child is set to zero, since it is the
            // tween's target.
            const engine::Vector3 rest = child.localScale();
            child.SetLocalScale(engine::Vector3::zero());
            engine::Tweens::Scale(child, rest, kPopSeconds)
                .SetEase(engine::Ease::OutBack)
                .SetDelay(static_cast<float>(k) * kPopStep);
        }
    }
}

bool TribeController::IsCurrentTaskClaimable() const {
    const TribeTaskData* row = CurrentTask();
    return row != nullptr && ongoingTaskProgress >= row->Amount;
}

// Also starts the chain: from -1 it moves to 0, and DeactivateTask(-1) finds nothing to do.
void TribeController::AdvanceTask() {
    SetTaskIndex(taskIndex + 1);
    // Progress is cleared before the next task is activated, so anything that activation records
    // is not wiped.
    SetOngoingTaskProgress(0);
    // taskIndex has already moved on, so the task being left is one below it.
    DeactivateTask(taskIndex - 1);
    ActivateTask(taskIndex, true);
    // Listeners get the new index, not the finished one: finishing task 2 sends 3.
    onTaskFinished.Invoke(taskIndex);
}

// True only for the step just taken. An unlock with TaskIndex 2 matches at taskIndex 3 but no
// longer at 4, though its object is still shown. It must therefore be asked after AdvanceTask.
bool TribeController::WillHighlight() const {
    return std::any_of(VisualUnlocks.begin(), VisualUnlocks.end(),
                       [this](const TribeVisualUnlock& u) { return u.TaskIndex + 1 == taskIndex; });
}

void TribeController::FinishCurrentTask() {
    const TribeTaskData* claimed = CurrentTask();
    // The row lives in the data loader; keep what the reward needs before the chain moves.
    const std::vector<RewardMap> rewards = claimed ? claimed->Rewards : std::vector<RewardMap>{};
    AdvanceTask();
    TribePanel* panel = TribePanel::Instance();
    // Noted before the panel may be closed below, because OnRewardContinue needs to know whether
    // to bring it back.
    const bool panelWasOpen = panel != nullptr && panel->IsOpen();
    if (panelWasOpen) {
        if (WillHighlight()) {
            panel->Close();
        } else {
            panel->RefreshComponents();
        }
    }
    // With no row before the advance, as when the chain was only started, there is nothing to pay
    // and no tribe task to count.
    if (claimed == nullptr) return;
    RewardPayload payload;
    payload.replace_max_gacha = "bone_0";
    // The continuation may run after the tribe is destroyed; the Ref then makes it do nothing.
    engine::Ref<TribeController> self(this);
    RewardPanelController::Callback onContinue = [self, panelWasOpen] {
        if (self) self->OnRewardContinue(panelWasOpen);
    };
    const std::vector<RewardMap> unpacked = GameUtils::UnpackDinoRarityRewards(rewards);
    if (RewardPanelController* rewardPanel = RewardPanelController::Instance()) {
        rewardPanel->Reward(unpacked, true, std::move(onContinue), 0.0f, false, "default", std::move(payload));
    } else {
        // A scene without the reward panel still pays the claim.
        for (const RewardMap& reward : unpacked) camp::GiveReward(reward, transform()->position());
        // Called by hand because no panel will do it; the highlight and the end dialogue would
        // otherwise be lost.
        onContinue();
    }
    TaskController::Instance().Track(TaskType::TribeTask, 1, std::nullopt);
}

void TribeController::OnRewardContinue(bool panelWasOpen) {
    if (WillHighlight()) {
        if (CameraHighlightController* camera = CameraHighlightController::Instance()) {
            camera->Highlight(this, 1.0f);
        } else {
            Highlight();
        }
        // The panel comes back only if it was open at the claim and tasks remain. When no
        // highlight was due it was never closed, so this branch is not needed.
        if (panelWasOpen && !IsFinished()) StartCoroutine(ReopenPanelAfterHighlight(engine::Ref<TribeController>(this)));
    }
    // Stands outside the highlight branch, so the end dialogue also plays when the last task
    // unlocks nothing visible.
    if (IsFinished()) PlayDialog(EndDialogue);
}

engine::Routine TribeController::ReopenPanelAfterHighlight(engine::Ref<TribeController> self) {
    // Gives the camera a frame to begin its flight; an immediate check could find it idle and
    // reopen the panel too early.
    co_await engine::Wait::NextFrame();
    // Ends when the flight is over, when there is no camera controller or when the tribe is gone.
    // Only in the last case does the panel stay closed.
    while (self) {
        CameraHighlightController* camera = CameraHighlightController::Instance();
        if (camera == nullptr || !camera->IsAnimating()) break;
        co_await engine::Wait::NextFrame();
    }
    if (!self) co_return;
    if (TribePanel* panel = TribePanel::Instance()) panel->Display(self->Id);
}

// The index moved back in AdvanceTask, but the new objects are switched on here, so they pop in
// during the highlight.
void TribeController::Highlight() {
    HighlightableObject::Highlight();
    RefreshVisuals(true);
}

// Answers without moving the camera. Harvest tasks and objectives the loader does not know as a
// dino give false.
bool TribeController::CanFindObjective() const {
    const TribeTaskData* row = CurrentTask();
    if (row == nullptr || !IsDino(row->Objective)) return false;
    switch (row->TaskType) {
    case TribeTaskType::HuntElite: return FindEliteGroup(row->Objective) != nullptr;
    case TribeTaskType::HuntDino: return EnemyGroupEggDropper::CanHighlightEggDropper(row->Objective, false);
    case TribeTaskType::Harvest: return false;
    }
    return false;
}

// A group is judged by its first member alone; groups with no members, or whose first one is gone,
// are skipped. The first match is returned.
EnemyGroupController* TribeController::FindEliteGroup(const std::string& dinoId) {
    for (EnemyGroupController* group : engine::FindObjectsOfType<EnemyGroupController>()) {
        if (group->NPCEnemyControllers.empty()) continue;
        NPCEnemyController* first = group->NPCEnemyControllers.front().Get();
        if (first == nullptr) continue;
        const EliteDinoController* elite = first->GetComponent<EliteDinoController>();
        if (elite != nullptr && elite->Id == dinoId) return group;
    }
    return nullptr;
}

void TribeController::FindObjective() {
    const TribeTaskData* row = CurrentTask();
    if (row == nullptr) return;
    switch (row->TaskType) {
    case TribeTaskType::HuntElite: {
        EnemyGroupController* group = FindEliteGroup(row->Objective);
        // The group is looked up afresh and may be missing, even if CanFindObjective found one
        // earlier.
        if (group == nullptr) return;
        if (CameraHighlightController* camera = CameraHighlightController::Instance()) camera->Highlight(group, 1.0f);
        TribeTaskActions::PointAt(group->gameObject());
        break;
    }
    case TribeTaskType::HuntDino: {
        EnemyGroupEggDropper* dropper = EnemyGroupEggDropper::HighlightEggDropper(row->Objective, false);
        if (dropper == nullptr) return;
        const EnemyGroupController* group = dropper->GetEnemyGroupController();
        // The dropper is highlighted either way, but the pointer needs the group's level: with
        // UnlockAtLevel 5, a player at level 4 gets none.
        if (group != nullptr && PlayerLevelXPController::Instance().level() >= group->UnlockAtLevel)
            TribeTaskActions::PointAt(dropper->gameObject());
        break;
    }
    case TribeTaskType::Harvest: break;
    }
}

void TribeController::AbandonTask(int32_t index) {
    // A developer jump must not take the items a harvest task would take when claimed.
    const TribeTaskData* row = DataLoader::Instance().GetTribeTask(Id, index);
    if (row != nullptr && row->TaskType == TribeTaskType::Harvest) {
        // Erasing the entry drops the closure without calling it, so Deactivate never runs for
        // this task.
        deactivateActions.erase(index);
        return;
    }
    DeactivateTask(index);
}

void TribeController::ResetProgress() {
    ForceLoadData();
    // Must come before the index is reset, since taskIndex still names the active task here.
    AbandonTask(taskIndex);
    SetTaskIndex(-1);
    SetOngoingTaskProgress(0);
    // At -1 the unlocks of tasks 0 and up are hidden again, without animation.
    RefreshVisuals(false);
    // A finished tribe gave its widget back: it has one again.
    if (ContextUIAttacher* attacher = GetComponent<ContextUIAttacher>()) attacher->AttachContextUI();
    onTaskFinished.Invoke(taskIndex);
}

void TribeController::FinishAll() {
    ForceLoadData();
    AbandonTask(taskIndex);
    // Steps to the last row so that AdvanceTask ends just past it: with 5 rows, 4 becomes 5. The
    // tasks in between are neither activated nor paid, and onTaskFinished is raised once, with 5.
    SetTaskIndex(totalTasks - 1);
    AdvanceTask();
    RefreshVisuals(false);
}

STONECLAW_RECORD(TribeVisualUnlock, FIELD(TaskIndex), FIELD(Object));
// Only authored fields are listed; taskIndex and ongoingTaskProgress come from the save store
// through ForceLoadData.
STONECLAW_COMPONENT_BASE(TribeController, HighlightableObject, FIELD(Id), FIELD(StartDialogue), FIELD(EndDialogue),
                         FIELD(Region), FIELD(VisualUnlocks));

} // namespace game
