// The default run's player and the chest mini-games: whichever game's panel
// opens, it waits for the game to settle and takes the free option (the free
// take-all of the first choice chest, else a free card; the trail's, the
// multiplier's and the wheel's free take), so the run never spends gems or
// waits on a chest's panel.
#include <string>

#include "app/CampAutoPlay.h"
#include "engine/ui/UI.h"
#include "screens/chests/ChestChoicePanel.h"
#include "screens/chests/ChestLuckyTrailPanel.h"
#include "screens/chests/ChestMultiplierPanel.h"
#include "screens/chests/ChestWheelPanel.h"

namespace app {
namespace {

constexpr double kChestTapGap = 0.3;

bool Pressable(const engine::Ref<engine::Button>& button) {
    return button && button->gameObject()->activeInHierarchy() && button->IsInteractable();
}

/// The free button of the open game, or none while it settles; `what` names it.
engine::Ref<engine::Button> FreeChoice(bool& open, std::string& what) {
    open = true;
    if (auto* choice = game::ChestChoicePanel::Instance(); choice != nullptr && choice->IsOpen()) {
        if (choice->IsAnimating()) return {};
        what = "the choice chest's free take-all";
        if (Pressable(choice->TakeAllFreeButton)) return choice->TakeAllFreeButton;
        for (const auto& card : choice->activeComponents)
            if (card && Pressable(card->FreeButton)) {
                what = "the choice chest's free card";
                return card->FreeButton;
            }
        return {};
    }
    if (auto* trail = game::ChestLuckyTrailPanel::Instance(); trail != nullptr && trail->IsOpen()) {
        what = "the lucky trail's won sockets";
        return trail->IsSettled() ? trail->CollectButton : engine::Ref<engine::Button>();
    }
    if (auto* multiplier = game::ChestMultiplierPanel::Instance(); multiplier != nullptr && multiplier->IsOpen()) {
        what = "the multiplier chest's single dinosaur";
        return multiplier->MultiplyFreeButton;
    }
    if (auto* wheel = game::ChestWheelPanel::Instance(); wheel != nullptr && wheel->IsOpen()) {
        what = "the wheel's top slot";
        return wheel->IsSettled() ? wheel->TakeButton : engine::Ref<engine::Button>();
    }
    open = false;
    return {};
}

} // namespace

bool CampAutoPlay::AnswerChestGames() {
    const PanelStamps stamps = PanelStamps::Take();
    if (chestGamesClosed_.Holds(stamps)) return false;
    chestGamesClosed_ = {};
    bool open = false;
    std::string what;
    const engine::Ref<engine::Button> button = FreeChoice(open, what);
    if (!open) {
        chestGamesClosed_.Keep(stamps);
        return false;
    }
    LiftFinger();
    if (Now() < nextTap_ || !Pressable(button)) return true;
    if (!engine::UI::TapElement(engine::UI::PathOf(button->gameObject()))) return true;
    Say("takes " + what);
    nextTap_ = Now() + kChestTapGap;
    Enter(Step::Decide);
    return true;
}

} // namespace app
