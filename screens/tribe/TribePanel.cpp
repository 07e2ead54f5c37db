/*
 * Shows a tribe's tasks as a column of rows and keeps them current while the panel is open.
 * Display picks the tribe and starts it if needed, then DisplayInternal builds one row per task,
 * and Update polls the progress to refresh them. A row compares its own index with the tribe's
 * TaskIndex to decide whether it is collected, current or locked. Rows live from one display to
 * the next close, and the tribe itself holds the real state.
 */
#include "screens/tribe/TribePanel.h"

#include "camp/tribe/TribeController.h"
#include "core/data/DataLoader.h"
#include "core/util/Shown.h"
#include "core/util/Utils.h"
#include "economy/rewards/RewardController.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Debug.h"
#include "engine/util/Format.h"
#include "fx/render/TextureCameraRenderer.h"
#include "ui/panels/DialogPanelController.h"

namespace game {

namespace {

/// Tasks done over all: a claimable task counts as done.
int32_t DoneCount(const TribeController& tribe) {
    // TaskIndex counts from 0, so it equals the number of tasks already claimed. At index 2 the
    // count is 2, or 3 once the current task is claimable.
    return tribe.IsCurrentTaskClaimable() ? tribe.TaskIndex() + 1 : tribe.TaskIndex();
}
} // namespace

// ---- the row ----

void TribeTaskComponent::Setup(int32_t index, TribeController* tribeController, const TribeTaskData& taskData) {
    index_ = index;
    tribeController_ = tribeController;
    taskData_ = taskData;
    Init();
}

void TribeTaskComponent::Init() {
    // Setup may run again on the same row; the flag keeps the buttons from being bound twice,
    // which would make one click act twice.
    if (!bound_) {
        bound_ = true;
        if (ClaimButton) ClaimButton->onClick.Add(this, &TribeTaskComponent::Claim);
        if (FindButton) FindButton->onClick.Add(this, &TribeTaskComponent::Find);
    }
    Refresh();
    if (TitleLabel) TitleLabel->SetText(taskData_.GetTaskDescription());
    // Both reward lists are built here once: the expanded one holds all the rewards, the single
    // one just the first. Refresh merely chooses which of the two is visible.
    if (RewardController) {
        if (ExpandedRewardContainer)
            RewardController->BuildRewardList(taskData_.Rewards, ExpandedRewardContainer->transform(), false, {}, {});
        if (SingleRewardContainer && !taskData_.Rewards.empty())
            RewardController->BuildRewardList({taskData_.Rewards.front()}, SingleRewardContainer->transform(), false,
                                              {}, {});
    }
    // The objective id is tried as a dinosaur first and as an item second. An id that is neither
    // leaves the icon without a sprite.
    const DinoData* dino = DataLoader::Instance().GetDinoData(taskData_.Objective);
    if (dino != nullptr) {
        RenderPrefabPortrait(portrait_, Render.Get(), dino->prefab, dino->cameraSize);
    } else if (Icon) {
        const ItemData* item = DataLoader::Instance().GetItemData(taskData_.Objective);
        Icon->sprite = item != nullptr ? Utils::GetIcon(item->image) : std::string();
    }
    const bool elite = taskData_.TaskType == TribeTaskType::HuntElite;
    if (Background) Background->sprite = elite ? SpecialBackground : RegularBackground;
    SetShown(SpecialBackgroundVFX, elite);
    SetShown(Render, dino != nullptr);
    SetShown(Icon, dino == nullptr);
}

// Redraws what depends on the tribe's progress; title, picture and rewards stay as Init made them.
// With TaskIndex 2, rows 0 and 1 are collected, row 2 is current and row 3 onward is locked.
void TribeTaskComponent::Refresh() {
    const TribeController* tribe = tribeController_.Get();
    if (tribe == nullptr) return;
    const int32_t i = index_;
    const int32_t t = tribe->TaskIndex();
    const bool current = i == t;
    const bool collectable = current && tribe->IsCurrentTaskClaimable();
    SetShown(LockedContainer, t < i);
    SetShown(CollectedContainer, i < t);
    SetShown(CollectableContainer, collectable);
    const bool dino = DataLoader::Instance().GetDinoData(taskData_.Objective) != nullptr;
    // The button is offered on the current row alone, for a dinosaur objective that the tribe says
    // it can find.
    SetShown(FindButton, current && dino && tribe->CanFindObjective());
    if (current) {
        const int32_t progress = tribe->OngoingTaskProgress();
        if (ProgressLabel) ProgressLabel->SetText(engine::Format("{0} / {1}", progress, taskData_.Amount));
        // Progress 2 of 5 gives 0.4; an amount of zero or less shows a full bar rather than
        // dividing by it.
        if (ProgressBar)
            ProgressBar->SetValueWithoutNotify(taskData_.Amount > 0 ? static_cast<float>(progress) / taskData_.Amount
                                                                    : 1.0f);
    }
    SetShown(ProgressBar, current);
    SetShown(ObjectiveContainer, t >= i);
    // The full reward list appears on rows that are claimable or already claimed; the others show
    // the first reward.
    const bool expanded = collectable || i < t;
    SetShown(ExpandedRewardContainer, expanded);
    SetShown(SingleRewardContainer, !expanded);
}

void TribeTaskComponent::Claim() {
    TribeController* tribe = tribeController_.Get();
    // A row of a task that is not the claimable current one has no claim to make.
    if (tribe == nullptr || tribe->TaskIndex() != index_ || !tribe->IsCurrentTaskClaimable()) return;
    tribe->FinishCurrentTask();
}

void TribeTaskComponent::Find() {
    // Copied before closing, because closing the panel destroys the rows, this one included, and
    // its fields should not be needed afterwards.
    engine::Ref<TribeController> tribe = tribeController_;
    if (TribePanel* panel = TribePanel::Instance()) panel->Close();
    if (tribe) tribe->FindObjective();
}

// ---- the screen ----

void TribePanel::AwakeSingleton() {
    GamePanelController<TribePanel>::AwakeSingleton();
    if (CloseButton) CloseButton->onClick.Add(this, [this] { Close(); });
}

void TribePanel::Display(const std::string& tribeId) {
    TribeController* tribe = TribeController::GetTribeController(tribeId);
    if (tribe == nullptr) {
        engine::Debug::LogWarning("TribePanel: no tribe \"" + tribeId + "\" in the scene; nothing opens");
        return;
    }
    // Both fields are set before the base Display, since DisplayInternal builds the panel from
    // them.
    tribeId_ = tribeId;
    tribeController_ = tribe;
    // The first visit starts the tribe. Unlock comes before the rows are built so that they show
    // the started state, and the dialogue plays on this first visit alone.
    if (tribe->IsNotStarted()) {
        tribe->Unlock();
        if (!tribe->StartDialogue.empty()) {
            if (DialogPanelController* dialog = DialogPanelController::Instance()) dialog->PlayDialog(tribe->StartDialogue);
        }
    }
    GamePanelController<TribePanel>::Display();
}

// An unknown id falls back to the first setup, so null comes back only when no setup is authored
// at all.
const TribePanelSetup* TribePanel::GetSetup(const std::string& id) const {
    for (const TribePanelSetup& setup : Setups) {
        if (setup.Id == id) return &setup;
    }
    return Setups.empty() ? nullptr : &Setups.front();
}

void TribePanel::DisplayInternal() {
    GamePanelController<TribePanel>::DisplayInternal();
    // Clears rows left from an earlier display, so that displaying again without a close does not
    // double the column.
    DestroyRows();
    TribeController* tribe = tribeController_.Get();
    if (tribe == nullptr) return;
    if (const TribePanelSetup* setup = GetSetup(tribeId_)) {
        if (Background) Background->sprite = Utils::GetIcon("Tribe/" + setup->Background);
        if (Character) Character->sprite = Utils::GetIcon("Tribe/" + setup->Character);
        if (Pattern) Pattern->SetColor(setup->PatternColor);
    }
    const DataLoader& data = DataLoader::Instance();
    if (TitleLabel) TitleLabel->SetText(data.GetLocalized("UI.Label." + tribeId_));
    if (DescriptionLabel) DescriptionLabel->SetText(data.GetLocalized("UI.Label." + tribeId_ + "_description"));
    if (TaskCounterLabel)
        TaskCounterLabel->SetText(engine::Format("{0}/{1}", DoneCount(*tribe), tribe->TotalTasks()));
    // A tribe without task data, or a panel without a layout container, still opens with its
    // header but has no rows.
    if (const auto* rows = data.GetTribeTasks(tribeId_); rows != nullptr && LayoutContainer) {
        for (size_t i = 0; i < rows->size(); ++i) {
            engine::GameObject* row = engine::Prefabs::Instantiate(ComponentPrefab, LayoutContainer->transform());
            TribeTaskComponent* component = row != nullptr ? row->GetComponent<TribeTaskComponent>() : nullptr;
            if (component == nullptr) {
                engine::Debug::LogWarning("TribePanel: the row template \"" + ComponentPrefab.id +
                                          "\" has no TribeTaskComponent");
                if (row != nullptr) engine::Destroy(row);
                // The rows share one template, so the next one would fail the same way; stopping
                // here also keeps the warning to one per display.
                break;
            }
            // The row's position in the data becomes its index, which it later compares with
            // TaskIndex; the order of the data is therefore the order of the tasks.
            component->Setup(static_cast<int32_t>(i), tribe, (*rows)[i]);
            instantiatedComponents_.emplace_back(component);
        }
    }
    // Records what the new rows show, so that Update does not refresh them again straight away.
    shownProgress_ = tribe->OngoingTaskProgress();
    StartCoroutine(ResetScrollWithDelay(engine::Ref<TribePanel>(this)));
}

void TribePanel::Update() {
    // Compares a single number per frame and refreshes the rows when it differs from the one last
    // drawn.
    const TribeController* tribe = tribeController_.Get();
    if (tribe != nullptr && IsOpen() && tribe->OngoingTaskProgress() != shownProgress_) RefreshComponents();
}

void TribePanel::RefreshComponents() {
    if (instantiatedComponents_.empty()) return;
    // Stored before the rows are redrawn, so Update stays quiet until the progress moves again.
    if (const TribeController* tribe = tribeController_.Get()) shownProgress_ = tribe->OngoingTaskProgress();
    for (const auto& row : instantiatedComponents_) {
        if (row) row->Refresh();
    }
    if (TribeController* tribe = tribeController_.Get(); tribe != nullptr && TaskCounterLabel)
        TaskCounterLabel->SetText(engine::Format("{0}/{1}", DoneCount(*tribe), tribe->TotalTasks()));
}

// Waits a frame so that the row height is read after the new rows could be laid out. The panel is
// passed as a ref because it may be destroyed during the wait.
engine::Routine TribePanel::ResetScrollWithDelay(engine::Ref<TribePanel> self) {
    co_await engine::Wait::NextFrame();
    if (self) self->ResetScroll();
}

// Assumes rows of equal height and measures the first one: at height 120 and TaskIndex 3 the
// offset is 360, the height of the three finished rows. A negative index counts as 0, and without
// a tribe or rows the offset is 0.
float TribePanel::GetOffsetOfFirstUnlockableUpgrade() const {
    const TribeController* tribe = tribeController_.Get();
    if (tribe == nullptr || instantiatedComponents_.empty() || !instantiatedComponents_.front()) return 0.0f;
    const auto* rect = instantiatedComponents_.front()->gameObject()->GetComponent<engine::RectTransform>();
    const float height = rect != nullptr ? rect->rect().height : 0.0f;
    return height * static_cast<float>(std::max(tribe->TaskIndex(), 0));
}

void TribePanel::ResetScroll() {
    auto* rect = LayoutContainer ? LayoutContainer->GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr) return;
    const engine::Vector2 at = rect->anchoredPosition();
    // Changes the vertical position alone and keeps the horizontal one.
    rect->SetAnchoredPosition({at.x, GetOffsetOfFirstUnlockableUpgrade()});
}

void TribePanel::CloseInternal() {
    // The base closing runs first, while the rows still exist.
    GamePanelController<TribePanel>::CloseInternal();
    DestroyRows();
}

void TribePanel::DestroyRows() {
    for (const auto& row : instantiatedComponents_) {
        if (row) {
            // Rows go at once so that a reopening in the same frame builds on an empty column.
            row->gameObject()->SetActive(false);
            engine::Destroy(row->gameObject());
        }
    }
    // Drops the refs to the destroyed rows, which also makes RefreshComponents return early until
    // the next display.
    instantiatedComponents_.clear();
}

STONECLAW_RECORD(TribePanelSetup, FIELD(Id), FIELD(Background), FIELD(Character), FIELD(PatternColor));
STONECLAW_COMPONENT(TribeTaskComponent, FIELD(TitleLabel), FIELD(ProgressLabel), FIELD(ProgressBar), FIELD(Render),
                    FIELD(Icon), FIELD(ClaimButton), FIELD(FindButton), FIELD(Background), FIELD(SpecialBackground),
                    FIELD(RegularBackground), FIELD(LockedContainer), FIELD(ActiveContainer),
                    FIELD(CollectableContainer), FIELD(CollectedContainer), FIELD(SpecialBackgroundVFX),
                    FIELD(ObjectiveContainer), FIELD(SingleRewardContainer), FIELD(ExpandedRewardContainer),
                    FIELD(RewardController));
STONECLAW_COMPONENT(TribePanel, FIELD(PanelHideBanner), FIELD(AnimationTime),
                         FIELD(DisplayDelayTime), FIELD(Container), FIELD(TitleLabel), FIELD(DescriptionLabel),
                         FIELD(TaskCounterLabel), FIELD(Background), FIELD(Character), FIELD(Pattern),
                         FIELD(LayoutContainer), FIELD(CloseButton), FIELD(ComponentPrefab), FIELD(Setups));

} // namespace game
