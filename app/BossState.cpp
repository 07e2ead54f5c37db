// `show bosses`: each boss cave of the scene with its state (locked, waiting, open,
// done), progress / total and power, its widget, and the entrance panel; `show
// tickets`: the count, the seconds to the next ticket, the stamp; `show fight`: the
// boss fight's wave, kills, living enemies, the boss's health and the banners.
#include <string>

#include "app/StateDump.h"
#include "core/save/Database.h"
#include "engine/object/Find.h"
#include "engine/util/Clock.h"
#include "modes/boss/BossController.h"
#include "modes/boss/BossEntranceController.h"
#include "modes/boss/BossSpawnerController.h"
#include "screens/boss/BossEntrancePanelController.h"
#include "screens/boss/BossHUD.h"
#include "screens/boss/BossOverlayController.h"
#include "screens/boss/BossWinPanelController.h"
#include "ui/widgets/BossEntranceContextUI.h"
#include "ui/widgets/ContextUIAttacher.h"

namespace app {
namespace {

// Takes null as "not shown", so callers can pass an unset reference's pointer straight in. An
// object under a hidden parent does not count as shown either.
bool Shown(const engine::GameObject* object) { return object != nullptr && object->activeInHierarchy(); }
// An unset label reads as an empty string, which spares callers the test but makes a missing label
// look like a blank one.
template <class T> std::string Label(const engine::Ref<T>& text) { return text ? text->text() : std::string(); }

// The order decides the word: a completed cave is "done" whatever its lock says, and the
// prerequisite matters only once the cave is unlocked.
const char* State(const game::BossEntranceController& cave) {
    if (cave.IsCompleted()) return "done";
    if (!cave.IsUnlocked()) return "locked";
    return cave.IsPrerequisiteComplete() ? "open" : "waiting";
}

// "look" is read from the containers on screen, while State() asks the cave itself. Both use the
// same words, so a widget that lags behind its cave shows up as a mismatch in the dump.
engine::Json WidgetJson(game::BossEntranceController& cave) {
    auto* attacher = cave.GetComponent<game::ContextUIAttacher>();
    // The cast gives null both for no widget and for one of another type, so the single test below
    // covers every way of having no boss widget.
    auto* widget = attacher != nullptr ? dynamic_cast<game::BossEntranceContextUI*>(attacher->contextUI()) : nullptr;
    if (widget == nullptr) return nullptr;
    // The first container shown wins, in this order; "none" means that none of the three is on
    // screen.
    const char* look = Shown(widget->MinimisedLockedContainer.Get())               ? "locked"
                       : Shown(widget->MinimisedPrerequisiteLockedContainer.Get()) ? "waiting"
                       : Shown(widget->MinimisedUnlockedContainer.Get())           ? "open"
                                                                                   : "none";
    return {{"shown", widget->IsVisible()},
            {"look", look},
            {"level", Label(widget->LockedText)},
            {"large", Shown(widget->MaximisedContainer.Get())},
            {"enter", widget->EnterButton ? Shown(widget->EnterButton->gameObject()) : false},
            {"enterMark", Shown(widget->EnterNotification.Get())},
            {"find", widget->FindPrerequisiteButton ? Shown(widget->FindPrerequisiteButton->gameObject()) : false},
            {"health", Label(widget->HPText)},
            {"pointer", Shown(widget->OutOfIndicatorPos.Get())}};
}

// Joins three sources: the caves found in the scene, the entrance panel if it is open, and the
// rewards the controller still holds as pending.
engine::Json BossesSection() {
    // Made by the first scene that has bosses (the camp, a fight); not by a look at the state.
    if (!game::BossController::HasInstance()) return nullptr;
    game::BossController& bosses = game::BossController::Instance();
    engine::Json caves = engine::Json::array();
    for (game::BossEntranceController* cave : engine::FindObjectsOfType<game::BossEntranceController>()) {
        // The record may be empty, which reads as progress 0. The total and the power are asked
        // for by the cave's id instead, so they do not depend on a record.
        auto record = bosses.GetOngoingBossData(cave->Id);
        // The unlock level is shown one higher than stored: 4 reads as 5, and 0 as 1. That leaves
        // 0 to mean a cave without boss data.
        caves.push_back({{"id", cave->Id},
                         {"state", State(*cave)},
                         {"progress", record ? record->Progress : 0},
                         {"total", bosses.GetBossTotalProgress(cave->Id)},
                         {"power", bosses.GetBossPowerValue(cave->Id)},
                         {"unlockLevel", cave->BossData != nullptr ? cave->BossData->UnlockLevel + 1 : 0},
                         {"prerequisite", cave->Prerequisite ? engine::Json(cave->Prerequisite->Id) : engine::Json(nullptr)},
                         {"position", PointJson(cave->transform()->position())},
                         {"widget", WidgetJson(*cave)}});
    }
    engine::Json panel = nullptr;
    if (const auto* p = game::BossEntrancePanelController::Instance(); p != nullptr && p->IsOpen()) {
        // "tickets" and "timer" each follow their own state object and are null while it is
        // hidden, so the dump shows which state the panel is in. Both branches are wrapped in Json
        // because the conditional needs one common type.
        panel = {{"boss", p->id()},
                 {"name", Label(p->BossName)},
                 {"health", Label(p->HPText)},
                 {"power", Label(p->PowerText)},
                 {"tickets", Shown(p->TicketState.Get()) ? engine::Json(Label(p->CurrentTicketText)) : engine::Json(nullptr)},
                 {"timer", Shown(p->NoTicketState.Get()) ? engine::Json(Label(p->TicketRegenTimer)) : engine::Json(nullptr)},
                 {"rewards", p->rewardResults().SpawnRewardComponents.size()},
                 {"portrait", p->Render() != nullptr},
                 {"entered", p->entered()}};
    }
    engine::Json pending = engine::Json::array();
    for (const std::string& id : bosses.PendingRewards()) pending.push_back(id);
    return {{"bosses", std::move(caves)}, {"panel", std::move(panel)}, {"pendingRewards", std::move(pending)}};
}

engine::Json TicketsSection() {
    if (!game::BossController::HasInstance()) return nullptr;
    game::BossController& bosses = game::BossController::Instance();
    // kNoRegen is a marker, not a time, so it goes out as null rather than as a number of seconds.
    const int32_t next = bosses.GetNextTicketRegenTime();
    const auto& db = game::Database::Instance();
    engine::Json stamp = nullptr;
    // The key is tested first because the fallback given to GetData is the current time: without
    // the test, a missing stamp would read as one about 0 seconds away instead of null.
    if (db.HasKey(game::BossController::kTicketTimeKey)) {
        const engine::DateTime at = game::Database::Instance().GetData(game::BossController::kTicketTimeKey, engine::Clock::Now());
        // Positive when the stamp lies ahead: 90 for a stamp a minute and a half from now, -30 for
        // one half a minute ago.
        stamp = (at - engine::Clock::Now()).TotalSeconds();
    }
    return {{"count", bosses.GetTicketAmounts()},
            {"max", bosses.IsMaxTicket()},
            {"nextInSeconds", next == game::BossController::kNoRegen ? engine::Json(nullptr) : engine::Json(next)},
            {"stampFromNowSeconds", std::move(stamp)}};
}

// Needs the boss controller as well as the spawner, since the record further down is taken from
// BossController::Instance().
engine::Json FightSection() {
    const game::BossSpawnerController* fight = game::BossSpawnerController::Instance();
    if (fight == nullptr || !game::BossController::HasInstance()) return nullptr;
    engine::Json living = engine::Json::array();
    // The boss is recognised by being the same object as BossDino(), not by its name. An enemy
    // without a health controller is listed with 0 health.
    for (game::NPCEnemyController* enemy : fight->LivingDinos()) {
        const game::HPController* hp = enemy->GetHPController();
        living.push_back({{"name", enemy->gameObject()->name()},
                          {"hp", hp != nullptr ? hp->GetCurrentHP() : 0},
                          {"boss", enemy == fight->BossDino()},
                          {"position", PointJson(enemy->transform()->position())}});
    }
    // Here the total comes from the record too, so without one both numbers are 0, unlike in
    // BossesSection, which asks the controller for the total.
    auto record = game::BossController::Instance().GetOngoingBossData(fight->CurrentBoss);
    engine::Json out = {{"boss", fight->CurrentBoss},
                        {"wave", fight->CurrentWave},
                        {"waves", fight->WaveCount()},
                        {"kills", fight->CurrentWaveKills},
                        {"living", std::move(living)},
                        {"progress", record ? record->Progress : 0},
                        {"total", record ? record->TotalProgress : 0}};
    if (const auto* overlay = game::BossOverlayController::Instance()) {
        // The pointer may be null; its name is read only after Shown() has ruled that out. The
        // label's text is printed even with no banner up, so read "bannerText" together with
        // "banner".
        const engine::GameObject* banner = overlay->activeOverlay();
        out["banner"] = Shown(banner) ? engine::Json(banner->name()) : engine::Json(nullptr);
        out["bannerText"] = Label(overlay->WaveLabel);
    }
    // Each HUD found writes the same key, so if there are several, the last one stands.
    for (const game::BossHUD* hud : engine::FindObjectsOfType<game::BossHUD>()) {
        engine::Json fills = engine::Json::array();
        // Hidden segments are skipped, so the list can be shorter than WaveFills and its positions
        // need not match.
        for (const auto& fill : hud->WaveFills)
            if (fill && Shown(fill->gameObject())) fills.push_back(fill->fillAmount());
        out["hud"] = {{"wave", Label(hud->WaveLabel)}, {"name", Label(hud->BossName)}, {"bossStrip", Shown(hud->BossContainer.Get())},
                      {"segments", std::move(fills)}};
    }
    // The key exists only while the win panel is open; its absence means closed or not there.
    if (const auto* win = game::BossWinPanelController::Instance(); win != nullptr && win->IsOpen())
        out["win"] = {{"name", Label(win->NameLabel)}, {"health", Label(win->ProgressLabel)},
                      {"rewards", win->generatedRewards().SpawnRewardComponents.size()}};
    return out;
}

// Each name registered here is the word that follows `show`, so renaming one changes the command.
[[maybe_unused]] const bool kSections = [] {
    RegisterStateSection("bosses", BossesSection);
    RegisterStateSection("tickets", TicketsSection);
    RegisterStateSection("fight", FightSection);
    return true;
}();

} // namespace
} // namespace app
