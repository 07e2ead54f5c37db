// The default run's player and the bosses: with a ticket in hand it walks to an
// open boss cave, taps Enter on the cave's widget and on the boss screen, and in
// the fight bites the nearest enemy by the joystick. After a while of fighting
// (or at the win) it goes back: the leave button and yes, or the win panel's
// Continue. Back in the camp it closes the boss screen and lets the camp's work
// go on for a while before it tries a boss again.
#include <limits>
#include <string>

#include "app/CampAutoPlay.h"
#include "core/data/DataLoader.h"
#include "engine/object/Find.h"
#include "engine/ui/UI.h"
#include "modes/boss/BossController.h"
#include "modes/boss/BossEntranceController.h"
#include "modes/boss/BossSpawnerController.h"
#include "screens/boss/BossEntrancePanelController.h"
#include "screens/boss/BossWinPanelController.h"
#include "ui/dialogs/YesNoPanel.h"
#include "ui/hud/CampSceneButtonHUD.h"
#include "ui/widgets/BossEntranceContextUI.h"
#include "ui/widgets/ContextUIAttacher.h"
#include "world/land/CircleLandController.h"
#include "world/player/PlayerController.h"

namespace app {
namespace {

constexpr double kBossTapGap = 0.3;
// Where the player stands before a cave (the camp puts it there after a fight too).
constexpr float kCaveStand = 4.0f;
constexpr float kCaveReach = 1.5f;
constexpr double kCaveWaitLimit = 10.0;
// Seconds of fighting before the player leaves a boss it cannot finish this time.
constexpr double kFightLimit = 150.0;
// Seconds of camp work after a fight before the next attempt.
constexpr double kBetweenFights = 600.0;

bool Pressable(const engine::Ref<engine::Button>& button) {
    return button && button->gameObject()->activeInHierarchy() && button->IsInteractable();
}

bool Tap(const engine::Ref<engine::Button>& button) {
    return Pressable(button) && engine::UI::TapElement(engine::UI::PathOf(button->gameObject()));
}

game::BossEntranceController* CaveOf(const std::string& id) {
    for (game::BossEntranceController* cave : engine::FindObjectsOfType<game::BossEntranceController>())
        if (cave->Id == id) return cave;
    return nullptr;
}

game::BossEntranceContextUI* WidgetOf(game::BossEntranceController& cave) {
    auto* attacher = cave.GetComponent<game::ContextUIAttacher>();
    return attacher != nullptr ? dynamic_cast<game::BossEntranceContextUI*>(attacher->contextUI()) : nullptr;
}

std::string BossName(const std::string& id) { return game::DataLoader::Instance().GetLocalized("Dino.BossName." + id); }

engine::Vector3 StandBefore(const game::BossEntranceController& cave) {
    return cave.transform()->position() + cave.transform()->forward() * kCaveStand;
}

} // namespace

bool CampAutoPlay::StartBoss() {
    if (Now() < bossNextTry_ || !game::BossController::HasInstance() || !game::BossController::Instance().HasTicket())
        return false;
    game::PlayerController* player = game::PlayerController::Instance();
    if (player == nullptr || !player->IsAlive()) return false;
    game::CircleLandController* circle = game::CircleLandController::Instance();
    for (game::BossEntranceController* cave : engine::FindObjectsOfType<game::BossEntranceController>()) {
        if (cave->Completed || !cave->IsUnlocked() || !cave->IsPrerequisiteComplete() || WidgetOf(*cave) == nullptr) continue;
        const engine::Vector3 stand = StandBefore(*cave);
        if (circle != nullptr && !circle->IsInsideHealed(stand, 0.0f)) continue;
        boss_ = cave->Id;
        Say("walks to the cave of " + BossName(boss_) + " to fight it");
        WalkTo(stand, kCaveReach, Step::Boss);
        return true;
    }
    return false;
}

void CampAutoPlay::TickBoss() {
    game::BossEntranceController* cave = CaveOf(boss_);
    game::BossEntranceContextUI* widget = cave != nullptr ? WidgetOf(*cave) : nullptr;
    if (widget == nullptr || cave->Completed || SinceStep() > kCaveWaitLimit) {
        if (cave != nullptr && !cave->Completed) Say("finds the cave of " + BossName(boss_) + " closed and leaves it for now");
        bossNextTry_ = Now() + kBetweenFights;
        Enter(Step::Decide);
        return;
    }
    if (Now() < nextTap_ || !Tap(widget->EnterButton)) return;  // the widget grows as the player stands by
    Say("taps Enter on the cave of " + BossName(boss_));
    bossEnter_ = true;
    nextTap_ = Now() + kBossTapGap;
    Enter(Step::Decide);
}

bool CampAutoPlay::AnswerBossPanel() {
    game::BossEntrancePanelController* panel = game::BossEntrancePanelController::Instance();
    if (panel == nullptr || !panel->IsOpen()) return false;
    LiftFinger();
    if (Now() < nextTap_ || panel->entered()) return true;  // entered: the fight loads behind the cover
    const bool fight = bossEnter_ && game::BossController::Instance().HasTicket();
    if (fight ? Tap(panel->EnterButton) : Tap(panel->CloseButton)) {
        Say(fight ? "spends a ticket on " + BossName(panel->id()) + " (" +
                        std::to_string(game::BossController::Instance().GetTicketAmounts()) + " held)"
                  : "closes the screen of " + BossName(panel->id()));
        bossEnter_ = false;
        nextTap_ = Now() + kBossTapGap;
    }
    return true;
}

bool CampAutoPlay::AnswerLeaveQuestion() {
    game::YesNoPanel* question = game::YesNoPanel::Instance();
    if (!leaving_ || question == nullptr || !question->IsShown()) return false;
    LiftFinger();
    if (Now() < nextTap_ || !Tap(question->YesButton)) return true;
    Say("answers yes: back to the camp");
    leaving_ = false;
    nextTap_ = Now() + kBossTapGap;
    return true;
}

bool CampAutoPlay::PlayBossFight() {
    const auto* fight = InstanceOrKeptNone<game::BossSpawnerController>(noFight_);
    if (fight == nullptr) {
        if (fightStart_ >= 0) bossNextTry_ = Now() + kBetweenFights;  // back from a fight
        fightStart_ = -1;
        leaving_ = false;
        return false;
    }
    if (fightStart_ < 0) {
        fightStart_ = Now();
        Say("fights " + BossName(fight->CurrentBoss) + " by touch");
        Enter(Step::Decide);
    }
    if (game::BossWinPanelController* win = game::BossWinPanelController::Instance(); win != nullptr && win->IsOpen()) {
        LiftFinger();
        if (Now() >= nextTap_ && Tap(win->ContinueButton)) {
            Say("beats " + BossName(fight->CurrentBoss) + " and taps Continue");
            nextTap_ = std::numeric_limits<double>::max() / 2;  // the cover comes, then the camp
        }
        return true;
    }
    game::PlayerController* player = game::PlayerController::Instance();
    if (player == nullptr || player->DisableControl || game::SceneCache::Instance().IsAnyPanelOpen()) {
        LiftFinger();
        return true;
    }
    if (Now() - fightStart_ > kFightLimit && fight->CurrentWave < fight->WaveCount()) {
        LiftFinger();
        if (leaving_ || Now() < nextTap_) return true;
        for (game::CampSceneButtonHUD* button : engine::FindObjectsOfType<game::CampSceneButtonHUD>()) {
            if (!Tap(button->Button)) continue;
            auto record = game::BossController::Instance().GetOngoingBossData(fight->CurrentBoss);
            Say("leaves the fight with " + BossName(fight->CurrentBoss) + " at " +
                (record ? std::to_string(record->TotalProgress - record->Progress) : std::string("?")) + " health");
            leaving_ = true;
            nextTap_ = Now() + kBossTapGap;
            break;
        }
        return true;
    }
    game::NPCEnemyController* prey = nullptr;
    float best = std::numeric_limits<float>::max();
    const engine::Vector3 at = player->transform()->position();
    for (game::NPCEnemyController* enemy : fight->LivingDinos()) {
        if (enemy->GetHPController() == nullptr || enemy->GetHPController()->IsDead()) continue;
        const float d = (enemy->transform()->position() - at).sqrMagnitude();
        if (d < best) best = d, prey = enemy;
    }
    if (prey == nullptr) {
        LiftFinger();  // between waves
        return true;
    }
    // The rider bites whatever is in reach: walking into the nearest enemy is the fight.
    finger_.Aim(prey->transform()->position());
    return true;
}

} // namespace app
