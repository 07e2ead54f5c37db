// The default run's player and the arena: once the building has unlocked and
// an attempt is left, it walks into the building's zone, taps Play on its
// widget and Enter on the entry panel; the matchmaking count loads the island.
// In the match it bites the nearest bot by the joystick; knocked out, it gives
// up. Back in the camp it collects its placement's reward and lets the camp's
// work go on for a while before it plays again.
#include <limits>
#include <string>

#include "app/CampAutoPlay.h"
#include "core/scene/SceneCache.h"
#include "engine/object/Find.h"
#include "engine/ui/UI.h"
#include "modes/arena/LastManStandingAttempts.h"
#include "modes/arena/LastManStandingBuildingController.h"
#include "modes/arena/LastManStandingObjectiveController.h"
#include "modes/arena/MultiplayerBotStatController.h"
#include "screens/arena/LastManStandingScreens.h"
#include "screens/leaderboard/LeaderboardScreens.h"
#include "screens/results/ReviveOverlayController.h"
#include "ui/widgets/ContextUIAttacher.h"
#include "world/characters/HPController.h"
#include "world/land/CircleLandController.h"
#include "world/player/PlayerController.h"

namespace app {
namespace {

constexpr double kArenaTapGap = 0.3;
constexpr float kZoneReach = 1.5f;
constexpr double kZoneWaitLimit = 10.0;
// Seconds of camp work after a match before the next.
constexpr double kBetweenMatches = 900.0;

bool Tap(const engine::Ref<engine::Button>& button) {
    return button && button->gameObject()->activeInHierarchy() && button->IsInteractable() &&
           engine::UI::TapElement(engine::UI::PathOf(button->gameObject()));
}

game::LastManStandingContextUI* WidgetOf(game::LastManStandingBuildingController& building) {
    auto* attacher = building.GetComponent<game::ContextUIAttacher>();
    return attacher != nullptr ? dynamic_cast<game::LastManStandingContextUI*>(attacher->contextUI()) : nullptr;
}

} // namespace

bool CampAutoPlay::StartArena() {
    game::LastManStandingBuildingController* building = game::LastManStandingBuildingController::Instance();
    if (Now() < arenaNextTry_ || building == nullptr || building->IsLocked() ||
        game::LastManStandingAttempts::Attempts() < 1)
        return false;
    game::PlayerController* player = game::PlayerController::Instance();
    if (player == nullptr || !player->IsAlive()) return false;
    const engine::Vector3 zone = building->transform()->position();
    if (const auto* circle = game::CircleLandController::Instance(); circle != nullptr && !circle->IsInsideHealed(zone, 0.0f))
        return false;
    Say("walks to the arena to play a match (" + std::to_string(game::LastManStandingAttempts::Attempts()) +
        " attempts)");
    WalkTo(zone, kZoneReach, Step::Arena);
    return true;
}

void CampAutoPlay::TickArena() {
    game::LastManStandingBuildingController* building = game::LastManStandingBuildingController::Instance();
    game::LastManStandingContextUI* widget = building != nullptr ? WidgetOf(*building) : nullptr;
    if (widget == nullptr || SinceStep() > kZoneWaitLimit) {
        Say("finds the arena closed and leaves it for now");
        arenaNextTry_ = Now() + kBetweenMatches;
        Enter(Step::Decide);
        return;
    }
    if (!building->IsPlayerInside() || Now() < nextTap_ || !Tap(widget->OpenPanelButton)) return;
    Say("taps Play on the arena");
    arenaEnter_ = true;
    nextTap_ = Now() + kArenaTapGap;
    Enter(Step::Decide);
}

bool CampAutoPlay::AnswerArenaPanels() {
    const PanelStamps stamps = PanelStamps::Take();
    if (arenaPanelsClosed_.Holds(stamps)) return false;
    arenaPanelsClosed_ = {};
    if (auto* loading = game::LastManStandingLoadingPanel::Instance(); loading != nullptr && loading->IsOpen()) {
        LiftFinger();  // the count, then the island
        return true;
    }
    if (auto* result = game::LastManStandingCompletePanel::Instance(); result != nullptr && result->IsOpen()) {
        LiftFinger();
        // A tap while the panel still slides in does nothing: tap again until it closes.
        if (Now() >= nextTap_ && Tap(result->CollectButton)) {
            if (!arenaCollected_) Say("collects the reward of place " + std::to_string(result->rank()) + " in the arena");
            arenaCollected_ = true;
            nextTap_ = Now() + 1.0;
        }
        return true;
    }
    // After a match's reward the leaderboard opens: an ended period's podium pays its egg on
    // Continue; the standings are only looked at and closed.
    if (auto* finished = game::LeaderboardFinishedOverlayController::Instance(); finished != nullptr && finished->IsOpen()) {
        LiftFinger();
        if (Now() >= nextTap_ && Tap(finished->ContiueButton)) {
            Say("takes the leaderboard's final places");
            nextTap_ = Now() + kArenaTapGap;
        }
        return true;
    }
    if (auto* board = game::LeaderboardPanelController::Instance(); board != nullptr && board->IsOpen()) {
        LiftFinger();
        if (Now() >= nextTap_ && Tap(board->CloseButton)) {
            Say("closes the leaderboard");
            nextTap_ = Now() + kArenaTapGap;
        }
        return true;
    }
    game::LastManStandingEntryPanel* entry = game::LastManStandingEntryPanel::Instance();
    if (entry == nullptr || !entry->IsOpen()) {
        arenaPanelsClosed_.Keep(stamps);
        return false;
    }
    LiftFinger();
    if (Now() < nextTap_) return true;
    const bool play = arenaEnter_ && game::LastManStandingAttempts::Attempts() > 0;
    if (play ? Tap(entry->EnterButton) : Tap(entry->CloseButton)) {
        Say(play ? "taps Enter on the arena (" + std::to_string(game::LastManStandingAttempts::Attempts()) + " attempts left)"
                 : "closes the arena panel");
        arenaEnter_ = false;
        arenaNextTry_ = Now() + kBetweenMatches;
        nextTap_ = Now() + kArenaTapGap;
    }
    return true;
}

bool CampAutoPlay::PlayArenaMatch() {
    const auto* match = InstanceOrKeptNone<game::LastManStandingObjectiveController>(noMatch_);
    if (match == nullptr) {
        if (matchStart_ >= 0) {  // back from a match: the camp's taps again
            arenaNextTry_ = Now() + kBetweenMatches;
            nextTap_ = Now() + kArenaTapGap;
        }
        matchStart_ = -1;
        return false;
    }
    if (matchStart_ < 0) {
        matchStart_ = Now();
        arenaCollected_ = false;
        Say("plays the arena against " + std::to_string(match->CurrentEnemies()) + " bots by touch");
        Enter(Step::Decide);
    }
    if (auto* revive = game::ReviveOverlayController::Instance(); revive != nullptr && revive->IsOpen()) {
        LiftFinger();
        if (Now() >= nextTap_ && Tap(revive->ReturnToCamp)) {
            Say("is knocked out with " + std::to_string(match->CurrentEnemies()) + " bots left and goes back to the camp");
            nextTap_ = std::numeric_limits<double>::max() / 2;  // the cover comes, then the camp
        }
        return true;
    }
    game::PlayerController* player = game::PlayerController::Instance();
    if (player == nullptr || !player->IsAlive() || player->DisableControl || match->IsLeaving() ||
        game::SceneCache::Instance().IsAnyPanelOpen()) {
        LiftFinger();  // the banners, the way back, or the revive overlay on its way
        return true;
    }
    const game::MultiplayerBotStatController* prey = nullptr;
    float best = std::numeric_limits<float>::max();
    const engine::Vector3 at = player->transform()->position();
    for (const auto& bot : match->Enemies()) {
        if (!bot) continue;
        const float d = (bot->transform()->position() - at).sqrMagnitude();
        if (d < best) best = d, prey = bot.Get();
    }
    if (prey == nullptr) {
        LiftFinger();
        return true;
    }
    // The rider bites whatever is in reach: walking into the nearest bot is the fight.
    finger_.Aim(prey->transform()->position());
    return true;
}

} // namespace app
