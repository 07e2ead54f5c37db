/*
 * Shows a boss cave's state in the world and leads to its screen. Setup finds the cave's entrance,
 * fills in the level and health texts and binds the buttons; after that the update methods read
 * the entrance afresh to pick the look, the edge pointer and the ticket notification. The entrance
 * ref is the shared state: it is empty after Cleanup or when Setup finds none, and the methods
 * that use it then show or do nothing.
 */
#include "ui/widgets/BossEntranceContextUI.h"

#include "core/util/Shown.h"
#include "engine/scene/ComponentRegistry.h"
#include "modes/boss/BossController.h"
#include "modes/boss/BossEntranceController.h"
#include "screens/boss/BossEntrancePanelController.h"
#include "screens/boss/BossPortrait.h"
#include "world/player/PlayerController.h"

namespace game {

void BossEntranceContextUI::Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject,
                                  const ContextUIMap& entry) {
    OutOfViewContextUI::Setup(attachedObject, pivotObject, entry);
    // The attached object may be a child of the entrance, so its parents are searched too. The
    // game:: prefix is needed because the member of the same name hides the class inside this one.
    BossEntranceController =
        attachedObject != nullptr ? attachedObject->GetComponentInParent<game::BossEntranceController>() : nullptr;
    // Setup can run again for another cave, and binding twice would make one click act twice.
    if (!bound_) {
        bound_ = true;
        if (EnterButton) EnterButton->onClick.Add(this, &BossEntranceContextUI::OpenPanel);
        if (FindPrerequisiteButton)
            FindPrerequisiteButton->onClick.Add(this, &BossEntranceContextUI::HighlightPrerequisite);
    }
    const game::BossEntranceController* entrance = BossEntranceController.Get();
    if (entrance != nullptr) {
        const int32_t unlock = entrance->BossData != nullptr ? entrance->BossData->UnlockLevel : 0;
        // The stored level is one below the number shown: 4 reads as 5, and an entrance without
        // boss data reads as 1.
        if (LockedText) LockedText->SetText(std::to_string(unlock + 1));
        const BossController& bosses = BossController::Instance();
        int32_t total = bosses.GetBossTotalProgress(entrance->Id);
        // A boss with no ongoing fight shows full health. Otherwise the record's progress is taken
        // off its own total: 500 with a progress of 120 leaves 380.
        int32_t current = total;
        if (auto record = bosses.GetOngoingBossData(entrance->Id)) {
            total = record->TotalProgress;
            current = total - record->Progress;
        }
        RefreshBossUI(current, total);
    }
    ShowDistantLockedLook(ReadLooks(Parts()));
}

// The entries are matched by position and have the same type, so two swapped ones would still
// compile and show the wrong look. They point into this widget and must not outlive it.
EntranceParts BossEntranceContextUI::Parts() const {
    return {&MinimisedContainer,           &MaximisedContainer,         &MinimisedLockedContainer,
            &MinimisedPrerequisiteLockedContainer, &MinimisedUnlockedContainer, &MaximisedUnlockedContainer,
            &MaximisedPrerequisiteLockedContainer};
}

void BossEntranceContextUI::Cleanup() {
    OutOfViewContextUI::Cleanup();
    BossEntranceController.Reset();
}

bool BossEntranceContextUI::CanEnter() { return BossController::Instance().HasTicket(); }

// A total of 0 gives an empty bar instead of a division by zero; 380 of 500 gives 0.76.
void BossEntranceContextUI::RefreshBossUI(int32_t currentHp, int32_t totalHp) {
    if (HPText) HPText->SetText(BossHealthText(currentHp, totalHp));
    const float value = totalHp != 0 ? static_cast<float>(currentHp) / static_cast<float>(totalHp) : 0.0f;
    if (HPSlider) HPSlider->SetValueWithoutNotify(value);
    // Reads the value back from the slider, so both bars agree even if the slider adjusts what it
    // is given.
    if (IdleHPSlider) IdleHPSlider->SetFillAmount(HPSlider ? HPSlider->value() : value);
}

// The base class can refuse first; the entrance can then only narrow the answer, not widen it.
bool BossEntranceContextUI::ShowContainer() {
    if (!OutOfViewContextUI::ShowContainer()) return false;
    const game::BossEntranceController* entrance = BossEntranceController.Get();
    return entrance != nullptr && !entrance->Completed && entrance->IsRegionUnlocked();
}

// The base is called even when the pointer is not wanted, with false, so it learns of the change.
// The conditions are stricter than ShowContainer's: a cave still waiting for an earlier boss keeps
// its widget but gets no pointer.
void BossEntranceContextUI::UpdateOutOfViewIndicator(bool showContainer, bool fadeOutCanvas, float magnitude) {
    const game::BossEntranceController* entrance = BossEntranceController.Get();
    const bool shown = showContainer && entrance != nullptr && !entrance->Completed && entrance->IsUnlocked() &&
                       entrance->IsPrerequisiteComplete() && PlayerController::IsNearby(Attached(), kPointerProximity) &&
                       CanEnter();
    OutOfViewContextUI::UpdateOutOfViewIndicator(shown, fadeOutCanvas, magnitude);
}

void BossEntranceContextUI::UpdateContextUI() {
    OutOfViewContextUI::UpdateContextUI();
    const game::BossEntranceController* entrance = BossEntranceController.Get();
    if (!Showing(Container) || entrance == nullptr) return;
    // Nearness is measured from the pivot when there is one, else from the attached object.
    const bool near = PlayerController::IsNearby(Pivot() ? Pivot() : Attached(), 1.0f);
    if (UpdateEntranceLooks(Parts(), entrance->IsUnlocked(), entrance->IsPrerequisiteComplete(), near, Attached()) &&
        MaximisedContainer->activeSelf())
        SetShown(EnterNotification, CanEnter());
}

void BossEntranceContextUI::OpenPanel() {
    const game::BossEntranceController* entrance = BossEntranceController.Get();
    if (entrance == nullptr) return;
    if (BossEntrancePanelController* panel = BossEntrancePanelController::Instance()) panel->Display(entrance->Id);
}

void BossEntranceContextUI::HighlightPrerequisite() {
    if (game::BossEntranceController* entrance = BossEntranceController.Get()) entrance->HighlightPrerequisite();
}

STONECLAW_COMPONENT_BASE(BossEntranceContextUI, OutOfViewContextUI, FIELD(MinimisedContainer),
                         FIELD(MaximisedContainer), FIELD(MinimisedLockedContainer),
                         FIELD(MinimisedPrerequisiteLockedContainer), FIELD(MinimisedUnlockedContainer),
                         FIELD(MaximisedUnlockedContainer), FIELD(MaximisedPrerequisiteLockedContainer),
                         FIELD(EnterNotification), FIELD(LockedText), FIELD(EnterButton), FIELD(FindPrerequisiteButton),
                         FIELD(HPSlider), FIELD(IdleHPSlider), FIELD(HPText), FIELD(BossEntranceController));

} // namespace game
