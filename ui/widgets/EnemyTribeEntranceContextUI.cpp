/*
 * Ties an entrance widget to the tribe entrance it hangs on and turns that entrance's state into
 * visible parts. Setup fills the texts and rewards once and puts the widget in its small locked
 * look; UpdateContextUI then hands the live state to UpdateEntranceLooks, which corrects that
 * look. Cleanup lets go of the entrance and its reward widgets but keeps the button bindings for
 * the next Setup.
 */
#include "ui/widgets/EnemyTribeEntranceContextUI.h"

#include "core/data/DataLoader.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "modes/tribes/EnemyTribeEntranceController.h"
#include "screens/raids/EnemyTribeScreens.h"
#include "world/player/PlayerController.h"

namespace game {

void EnemyTribeEntranceContextUI::Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject,
                                        const ContextUIMap& entry) {
    OutOfViewContextUI::Setup(attachedObject, pivotObject, entry);
    entranceController_ =
        attachedObject ? attachedObject->GetComponentInParent<EnemyTribeEntranceController>() : nullptr;
    if (!bound_) {
        // A widget back from the pool keeps its bindings.
        bound_ = true;
        // The handlers look up entranceController_ when clicked, so one binding serves whichever
        // entrance the widget is attached to later.
        if (EnterButton) EnterButton->onClick.Add(this, &EnemyTribeEntranceContextUI::OpenPanel);
        if (FindPrerequisiteButton)
            FindPrerequisiteButton->onClick.Add(this, &EnemyTribeEntranceContextUI::HighlightPrerequisite);
    }
    const EnemyTribeData* tribe =
        entranceController_ ? DataLoader::Instance().GetEnemyTribeData(entranceController_->Id) : nullptr;
    // Shown counting from one: an UnlockLevel of 4 reads 5, and without tribe data the text reads
    // 1.
    if (LockedText) LockedText->SetText(std::to_string((tribe ? tribe->UnlockLevel : 0) + 1));
    // Must come before the new build, because assigning rewards_ would lose track of the old
    // widgets and leave them in the layout.
    ClearRewards();
    if (tribe && RewardController && RewardLayout)
        rewards_ = RewardController->BuildRewardList(tribe->Reward, RewardLayout.Get(), false, {}, {});
    if (TribeName && tribe) TribeName->SetText(DataLoader::Instance().GetLocalized("Enemy.TribeName." + tribe->Id));
    // Starting with the large look off matters: its inner parts are decided only at a switch, so a
    // player already standing here triggers one on the next visible update.
    ShowDistantLockedLook(ReadLooks(Parts()));
}

// Filled by position, so the order must match the fields of EntranceParts; they share one type and
// a swap would still compile. The pointers lead to this widget's own members and must not outlive
// it.
EntranceParts EnemyTribeEntranceContextUI::Parts() const {
    return {&MinimisedContainer,           &MaximisedContainer,         &MinimisedLockedContainer,
            &MinimisedPrerequisiteLockedContainer, &MinimisedUnlockedContainer, &MaximisedUnlockedContainer,
            &MaximisedPrerequisiteLockedContainer};
}

void EnemyTribeEntranceContextUI::Cleanup() {
    OutOfViewContextUI::Cleanup();
    entranceController_.Reset();
    ClearRewards();
}

void EnemyTribeEntranceContextUI::ClearRewards() {
    // A widget destroyed elsewhere reads as empty and is skipped. Resetting the list afterwards
    // makes a second call harmless.
    for (auto& [widget, rewardId] : rewards_.SpawnRewardComponents)
        if (widget) engine::Destroy(widget.Get());
    rewards_ = {};
}

bool EnemyTribeEntranceContextUI::ShowContainer() {
    const EnemyTribeEntranceController* e = entranceController_.Get();
    // An entrance locked by level or by its prerequisite still shows, since it has looks for both;
    // a completed one or one in a locked region does not.
    return OutOfViewContextUI::ShowContainer() && e && !e->Completed && e->IsRegionUnlocked();
}

void EnemyTribeEntranceContextUI::UpdateOutOfViewIndicator(bool showContainer, bool fadeOutCanvas, float magnitude) {
    const EnemyTribeEntranceController* e = entranceController_.Get();
    // Stricter than ShowContainer: the pointer leads just to an entrance that can be entered now.
    // The factor of 25 applies to squared distance, so it reaches 5 times as far as the usual
    // proximity.
    const bool shown = showContainer && e && !e->Completed && e->IsUnlocked() && e->IsPrerequisiteComplete() &&
                       PlayerController::IsNearby(Attached(), kPointerProximity);
    OutOfViewContextUI::UpdateOutOfViewIndicator(shown, fadeOutCanvas, magnitude);
}

void EnemyTribeEntranceContextUI::UpdateContextUI() {
    OutOfViewContextUI::UpdateContextUI();
    const EnemyTribeEntranceController* e = entranceController_.Get();
    // Tested after the base update, so a container it has just hidden costs no further work.
    if (!IsAlive() || !Showing(Container) || !e) return;
    const bool near = PlayerController::IsNearby(Pivot() ? Pivot() : Attached(), 1.0f);
    UpdateEntranceLooks(Parts(), e->IsUnlocked(), e->IsPrerequisiteComplete(), near, Attached());
}

void EnemyTribeEntranceContextUI::OpenPanel() {
    if (!entranceController_) return;
    if (EnemyTribeEntrancePanel* panel = EnemyTribeEntrancePanel::Instance()) panel->Display(entranceController_->Id);
}

void EnemyTribeEntranceContextUI::HighlightPrerequisite() {
    if (entranceController_) entranceController_->HighlightPrerequisite();
}

STONECLAW_COMPONENT_BASE(EnemyTribeEntranceContextUI, OutOfViewContextUI, FIELD(MinimisedContainer),
                         FIELD(MaximisedContainer), FIELD(MinimisedLockedContainer),
                         FIELD(MinimisedPrerequisiteLockedContainer), FIELD(MinimisedUnlockedContainer),
                         FIELD(MaximisedUnlockedContainer), FIELD(MaximisedPrerequisiteLockedContainer),
                         FIELD(LockedText), FIELD(TribeName), FIELD(EnterButton), FIELD(FindPrerequisiteButton),
                         FIELD(RewardLayout), FIELD(RewardController));

} // namespace game
