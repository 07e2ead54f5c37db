/*
 * Chooses what a tribe's floating widget shows and fills in its task detail. Setup finds the tribe
 * above the attached object, and each UpdateContextUI then runs the base update first, picks the
 * near or far look, and calls Rewrite only when the detail has just appeared or the progress has
 * moved. displayedTaskProgress and renderedObjective_ remember what was last written and drawn,
 * which spares repeated text and portrait work. Cleanup drops the tribe and the portrait, so Setup
 * has to run again before the widget can show another tribe.
 */
#include "ui/widgets/TribeContextUI.h"

#include "camp/regions/RegionController.h"
#include "camp/tribe/TribeController.h"
#include "core/data/DataLoader.h"
#include "core/util/Shown.h"
#include "core/util/Utils.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Format.h"
#include "fx/render/TextureCameraRenderer.h"
#include "screens/tribe/TribePanel.h"
#include "ui/tutorial/TutorialObjectIndicatorController.h"
#include "ui/widgets/ContextUIAttacher.h"
#include "world/player/PlayerController.h"

namespace game {

namespace {
// A screen that does not exist counts as closed.
bool TribePanelOpen() {
    const TribePanel* panel = TribePanel::Instance();
    return panel != nullptr && panel->IsOpen();
}
} // namespace

// Resets what the last tribe left behind, so the same widget can be set up again for another one.
void TribeContextUI::Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject,
                           const ContextUIMap& entry) {
    OutOfViewContextUI::Setup(attachedObject, pivotObject, entry);
    // The tribe may sit on the attached object or on a parent; when none is found the pointer
    // stays null and the other methods treat the widget as having nothing to show.
    tribeController = attachedObject != nullptr ? attachedObject->GetComponentInParent<TribeController>() : nullptr;
    displayedTaskProgress = -1;
    renderedObjective_.clear();
    // Handlers are added once in the widget's life, and Cleanup leaves bound_ set. Adding them at
    // each Setup would make one press run its handler several times.
    if (!bound_) {
        bound_ = true;
        if (OpenPanelButton) OpenPanelButton->onClick.Add(this, &TribeContextUI::OpenPanel);
        if (OpenPanelForTheFirstTimeButton)
            OpenPanelForTheFirstTimeButton->onClick.Add(this, &TribeContextUI::OpenPanel);
        if (FindButton) FindButton->onClick.Add(this, &TribeContextUI::FindObjective);
    }
    // These start hidden until an update chooses among them. A hidden ActiveContainer also makes
    // the first near update count as a new appearance and write the detail.
    SetShown(ActiveContainer, false);
    SetShown(InformationalIdleContainer, false);
    SetShown(InformationalOutOfViewContainer, false);
    SetShown(CompleteIdleContainer, false);
    SetShown(CompleteOutOfViewContainer, false);
}

void TribeContextUI::Cleanup() {
    OutOfViewContextUI::Cleanup();
    tribeController.Reset();
    // Portrait and objective key go together: a key kept after the release would make Rewrite skip
    // drawing for the same objective.
    portrait_.Release();
    renderedObjective_.clear();
}

// Adds the tribe's conditions to the base's answer and can only turn a yes into a no. A tribe
// without a region counts as unlocked.
bool TribeContextUI::ShowContainer() {
    if (!OutOfViewContextUI::ShowContainer()) return false;
    const TribeController* tribe = tribeController.Get();
    if (tribe == nullptr || tribe->IsFinished()) return false;
    const RegionController* region = tribe->Region.Get();
    return region == nullptr || region->IsUnlocked();
}

void TribeContextUI::UpdateOutOfViewIndicator(bool showContainer, bool fadeOutCanvas, float magnitude) {
    const TribeController* tribe = tribeController.Get();
    bool shown = showContainer && tribe != nullptr && !tribe->IsFinished();
    // Only a started task that is not yet claimable has to pass the distance test; claimable and
    // unstarted tribes keep their pointer at any distance.
    if (shown && !tribe->IsCurrentTaskClaimable() && !tribe->IsNotStarted())
        shown = PlayerController::IsNearby(Attached(), kPointerProximity);
    OutOfViewContextUI::UpdateOutOfViewIndicator(shown, fadeOutCanvas, magnitude);
}

// The order matters: the base update settles whether Container shows, the near test picks the
// look, and the locked state is set before the active one that depends on it.
void TribeContextUI::UpdateContextUI() {
    const TribeController* tribe = tribeController.Get();
    if (Attached() && tribe != nullptr && tribe->IsFinished()) {
        // A finished tribe has no widget: it goes back to the pool.
        if (ContextUIAttacher* attacher = Attached()->GetComponent<ContextUIAttacher>()) {
            attacher->DeattachContextUI();
            return;
        }
    }
    OutOfViewContextUI::UpdateContextUI();
    if (!Showing(Container) || tribe == nullptr) {
        // Hidden (a panel open, say), the detail counts as shown anew when it comes back, so it
        // is rewritten with what changed meanwhile.
        SetShown(ActiveContainer, false);
        return;
    }
    // Distance is measured from the pivot when there is one. An open panel counts as being far
    // away, so the widget falls back to its idle look.
    const bool near =
        PlayerController::IsNearby(Pivot() ? Pivot() : Attached(), 1.0f) && !AnyPanelOpen();
    SetShown(IdleContainer, !near);
    SetShown(ExpandedContainer, near);
    if (Showing(IdleContainer)) {
        // The informational and complete markers exclude each other, both for the idle look and
        // for the out-of-view pointer.
        const bool claimable = tribe->IsCurrentTaskClaimable();
        SetShown(InformationalIdleContainer, !claimable);
        SetShown(InformationalOutOfViewContainer, !claimable);
        SetShown(CompleteIdleContainer, claimable);
        SetShown(CompleteOutOfViewContainer, claimable);
    }
    SetShown(LockedContainer, near && tribe->IsNotStarted());
    // Read before SetShown changes it; afterwards a detail that has just appeared could not be
    // told from one already on show.
    const bool wasActive = Showing(ActiveContainer);
    const bool active = near && !Showing(LockedContainer) && !TribePanelOpen();
    SetShown(ActiveContainer, active);
    if (!active) return;
    // A detail already showing 3 is left alone while progress stays 3 and rewritten when it
    // becomes 4; one that has just appeared is written whatever the number.
    if (wasActive && tribe->OngoingTaskProgress() == displayedTaskProgress) return;
    Rewrite();
}

// Needs a tribe: the pointer is used unchecked, and UpdateContextUI calls this only after its own
// null check.
void TribeContextUI::Rewrite() {
    TribeController* tribe = tribeController.Get();
    // Stored before the row is checked, so a tribe without a current task is not asked again each
    // frame while its progress stands still.
    displayedTaskProgress = tribe->OngoingTaskProgress();
    const TribeTaskData* row = tribe->CurrentTask();
    if (row == nullptr) return;
    // The player has come to the tribe: the pointer need not lead here any more.
    TutorialObjectIndicatorController::Unpoint(Attached());
    const int32_t progress = displayedTaskProgress;
    if (ProgressLabel) ProgressLabel->SetText(engine::Format("{0} / {1}", progress, row->Amount));
    // The cast keeps the fraction: 3 of 4 gives 0.75, where integer division would give 0. An
    // amount of zero or less shows a full bar instead of dividing by it.
    if (ProgressBar)
        ProgressBar->SetValueWithoutNotify(row->Amount > 0 ? static_cast<float>(progress) / row->Amount : 1.0f);
    if (TaskDescriptionLabel) TaskDescriptionLabel->SetText(row->GetTaskDescription());
    if (Background) Background->sprite = row->TaskType == TribeTaskType::HuntElite ? SpecialBackground : RegularBackground;
    // Objective is an item id for harvest tasks and a dino id for the others, so the task type
    // decides both the table to search and which of the two pictures shows.
    if (row->TaskType == TribeTaskType::Harvest) {
        SetShown(Render, false);
        SetShown(Icon, true);
        const ItemData* item = DataLoader::Instance().GetItemData(row->Objective);
        if (Icon) Icon->sprite = item != nullptr ? Utils::GetIcon(item->image) : std::string();
    } else {
        SetShown(Render, true);
        SetShown(Icon, false);
        const DinoData* dino = DataLoader::Instance().GetDinoData(row->Objective);
        // The portrait is drawn again only when the objective changes, not on every kill.
        if (dino != nullptr && renderedObjective_ != row->Objective) {
            RenderPrefabPortrait(portrait_, Render.Get(), dino->prefab, dino->cameraSize);
            renderedObjective_ = row->Objective;
        }
    }
    const bool claimable = tribe->IsCurrentTaskClaimable();
    SetShown(CompleteContainer, claimable);
    // Offered only for an unfinished task other than a harvest, and only while the tribe says it
    // can lead to the objective.
    SetShown(FindButton, row->TaskType != TribeTaskType::Harvest && !claimable && tribe->CanFindObjective());
    if (TotalProgressLabel) {
        // TaskIndex counts from zero, so it equals the tasks already done. With index 2 of 5 the
        // label reads 2 / 5 during the task and 3 / 5 once it can be claimed.
        TotalProgressLabel->SetText(engine::Format("{0} {1} / {2}", DataLoader::Instance().GetLocalized("UI.Label.TribeQuest"),
                                                   claimable ? tribe->TaskIndex() + 1 : tribe->TaskIndex(),
                                                   tribe->TotalTasks()));
    }
}

// Both panel buttons end here. The screen is looked up at each press, and without a tribe or a
// screen the press does nothing.
void TribeContextUI::OpenPanel() {
    const TribeController* tribe = tribeController.Get();
    if (tribe == nullptr) return;
    if (TribePanel* panel = TribePanel::Instance()) panel->Display(tribe->Id);
}

void TribeContextUI::FindObjective() {
    if (TribeController* tribe = tribeController.Get()) tribe->FindObjective();
}

// Lists the authored references and the two background names; the tribe and the last shown
// progress are left out because Setup and the updates fill them.
STONECLAW_COMPONENT_BASE(TribeContextUI, OutOfViewContextUI, FIELD(ActiveContainer), FIELD(IdleContainer),
                         FIELD(CompleteContainer), FIELD(LockedContainer), FIELD(InformationalIdleContainer),
                         FIELD(InformationalOutOfViewContainer), FIELD(CompleteIdleContainer),
                         FIELD(CompleteOutOfViewContainer), FIELD(ExpandedContainer), FIELD(Background),
                         FIELD(RegularBackground), FIELD(SpecialBackground), FIELD(OpenPanelButton),
                         FIELD(OpenPanelForTheFirstTimeButton), FIELD(FindButton), FIELD(ProgressLabel),
                         FIELD(TotalProgressLabel), FIELD(TaskDescriptionLabel), FIELD(ProgressBar), FIELD(Render),
                         FIELD(Icon));

} // namespace game
