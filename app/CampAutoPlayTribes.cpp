// The default run's player and the camp's tribes: it walks to a tribe of an open
// region that it has not met yet, or whose current task it can claim, taps the
// widget over the tribe (the meeting, or the panel), claims the task's row in
// the tribe panel and closes the panel when nothing is left to claim there.
#include <cstdint>
#include <iterator>
#include <string>

#include "app/CampAutoPlay.h"
#include "camp/regions/RegionController.h"
#include "camp/tribe/TribeController.h"
#include "core/data/DataLoader.h"
#include "engine/ui/UI.h"
#include "screens/tribe/TribePanel.h"
#include "ui/widgets/ContextUIAttacher.h"
#include "ui/widgets/TribeContextUI.h"
#include "world/land/CircleLandController.h"
#include "world/player/PlayerController.h"

namespace app {
namespace {

// A person's pace with the screen: seconds between two taps.
constexpr double kTribeTapGap = 0.3;
// Where the player stands to talk to a tribe: in front of its building, within the
// widget's reach but clear of the order box.
const engine::Vector3 kTribeStandOffset(0.0f, 0.0f, -5.0f);
// Where else it stands when the HUD covers the widget's button from there: 3 units to one
// side, then to the other, move the widget as far across the screen with the camera. West
// first: the widget moves right, away from the task cards on the left.
const engine::Vector3 kTribeStandWest(-3.0f, 0.0f, -5.0f);
const engine::Vector3 kTribeStandEast(3.0f, 0.0f, -5.0f);
const engine::Vector3 kTribeStands[] = {kTribeStandOffset, kTribeStandWest, kTribeStandEast};
constexpr float kTribeReach = 1.5f;
// Seconds the player waits by a tribe for its widget before it gives up on it for a while.
constexpr double kTribeWaitLimit = 10.0;
constexpr double kTribeGiveUpFor = 120.0;
// Seconds the button stays covered before the player steps aside: the rider coasts and the
// camera follows for a moment after the walk, and the widget moves with them.
constexpr double kTribeCoverSettle = 0.5;
// Taps on a tribe's widget that open no panel before the player leaves the tribe be.
constexpr int32_t kTribeTapsUnanswered = 3;

bool Pressable(const engine::Ref<engine::Button>& button) {
    return button && button->gameObject()->activeInHierarchy() && button->IsInteractable();
}

game::TribeContextUI* WidgetOf(game::TribeController& tribe) {
    auto* attacher = tribe.GetComponent<game::ContextUIAttacher>();
    return attacher != nullptr ? dynamic_cast<game::TribeContextUI*>(attacher->contextUI()) : nullptr;
}

std::string TribeName(const game::TribeController& tribe) {
    return game::DataLoader::Instance().GetLocalized("UI.Label." + tribe.Id);
}

/// The tribe wants the player: a first meeting, or a task to claim.
bool Wants(const game::TribeController& tribe) {
    if (tribe.IsFinished()) return false;
    if (tribe.Region && !tribe.Region->IsUnlocked()) return false;
    return tribe.IsNotStarted() || tribe.IsCurrentTaskClaimable();
}

} // namespace

bool CampAutoPlay::StartTribe() {
    game::PlayerController* player = game::PlayerController::Instance();
    if (player == nullptr || !player->IsAlive()) return false;
    game::CircleLandController* circle = game::CircleLandController::Instance();
    for (const auto& ref : game::TribeController::TribeControllers()) {
        game::TribeController* tribe = ref.Get();
        if (tribe == nullptr || !Wants(*tribe) || WidgetOf(*tribe) == nullptr) continue;
        const uint64_t id = tribe->GetInstanceID();
        if (auto it = unreachable_.find(id); it != unreachable_.end() && Now() < it->second) continue;
        if (auto it = tribeTapsUnanswered_.find(id); it != tribeTapsUnanswered_.end() && it->second >= kTribeTapsUnanswered) {
            // Taps that reach nothing the player can see: another go would only repeat them.
            tribeTapsUnanswered_.erase(it);
            Say("taps the widget of " + TribeName(*tribe) + " in vain and leaves them for now");
            unreachable_[id] = Now() + kTribeGiveUpFor;
            continue;
        }
        const engine::Vector3 stand = tribe->transform()->position() + kTribeStandOffset;
        if (circle != nullptr && !circle->IsInsideHealed(stand, 0.0f)) continue;
        tribe_ = engine::Ref<game::TribeController>(tribe);
        tribeStand_ = 0;
        coveredSince_ = -1;
        Say(std::string("walks to ") + TribeName(*tribe) + (tribe->IsNotStarted() ? " to meet them" : " to claim their task"));
        WalkTo(stand, kTribeReach, Step::Tribe);
        return true;
    }
    return false;
}

void CampAutoPlay::TickTribe() {
    game::TribeController* tribe = tribe_.Get();
    if (tribe == nullptr || !Wants(*tribe) || SinceStep() > kTribeWaitLimit) {
        if (tribe != nullptr && Wants(*tribe)) {
            Say("finds no way to " + TribeName(*tribe) + " and leaves them for now");
            unreachable_[tribe->GetInstanceID()] = Now() + kTribeGiveUpFor;
        }
        tribe_ = {};
        Enter(Step::Decide);
        return;
    }
    if (Now() < nextTap_) return;
    game::TribeContextUI* widget = WidgetOf(*tribe);
    if (widget == nullptr) return;
    const bool meeting = tribe->IsNotStarted();
    const engine::Ref<engine::Button>& button = meeting ? widget->OpenPanelForTheFirstTimeButton : widget->OpenPanelButton;
    if (!Pressable(button)) return;  // the widget expands as the player stands by
    if (!TakesTaps()) return;        // the camera shows something first
    // A tap there would go to whatever covers the button (a HUD card) and open nothing.
    if (!OnTop(button->gameObject())) {
        if (coveredSince_ < 0) coveredSince_ = Now();
        if (Now() - coveredSince_ >= kTribeCoverSettle) StepAsideFrom(*tribe);
        return;
    }
    coveredSince_ = -1;
    if (!engine::UI::TapElement(engine::UI::PathOf(button->gameObject()))) return;
    Say(std::string("taps ") + (meeting ? "the meeting" : "Open") + " on the widget of " + TribeName(*tribe));
    // Counted until the tribe's panel opens (AnswerTribePanel forgets the count).
    ++tribeTapsUnanswered_[tribe->GetInstanceID()];
    nextTap_ = Now() + kTribeTapGap;
    Enter(Step::Decide);
}

void CampAutoPlay::StepAsideFrom(game::TribeController& tribe) {
    coveredSince_ = -1;
    game::CircleLandController* circle = game::CircleLandController::Instance();
    while (++tribeStand_ < std::size(kTribeStands)) {
        const engine::Vector3 stand = tribe.transform()->position() + kTribeStands[tribeStand_];
        if (circle != nullptr && !circle->IsInsideHealed(stand, 0.0f)) continue;
        Say("steps aside: the widget of " + TribeName(tribe) + " is covered");
        WalkTo(stand, kTribeReach, Step::Tribe);
        return;
    }
    Say("finds the widget of " + TribeName(tribe) + " covered wherever it stands and leaves them for now");
    unreachable_[tribe.GetInstanceID()] = Now() + kTribeGiveUpFor;
    tribe_ = {};
    Enter(Step::Decide);
}

bool CampAutoPlay::AnswerTribePanel() {
    game::TribePanel* panel = game::TribePanel::Instance();
    if (panel == nullptr || !panel->IsOpen()) return false;
    LiftFinger();
    if (Now() < nextTap_) return true;
    game::TribeController* tribe = panel->tribeController();
    if (tribe != nullptr) tribeTapsUnanswered_.erase(tribe->GetInstanceID());  // the widget answers
    if (tribe != nullptr && tribe->IsCurrentTaskClaimable()) {
        for (const auto& row : panel->instantiatedComponents()) {
            if (!row || row->index() != tribe->TaskIndex()) continue;
            if (!Pressable(row->ClaimButton)) return true;  // the panel still fades in
            if (!engine::UI::TapElement(engine::UI::PathOf(row->ClaimButton->gameObject()))) return true;
            const game::TribeTaskData* task = tribe->CurrentTask();
            Say("claims \"" + (task ? task->GetTaskDescription() : std::string()) + "\" for " + TribeName(*tribe));
            nextTap_ = Now() + kTribeTapGap;
            return true;
        }
    }
    if (!Pressable(panel->CloseButton)) return true;
    if (!engine::UI::TapElement(engine::UI::PathOf(panel->CloseButton->gameObject()))) return true;
    Say("closes the panel of " + (tribe ? TribeName(*tribe) : std::string("the tribe")));
    nextTap_ = Now() + kTribeTapGap;
    return true;
}

} // namespace app
