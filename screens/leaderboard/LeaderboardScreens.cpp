/*
 * Turns the state held by LeaderboardController into the ranking panel, the end-of-period overlay
 * and the camp button. TryOpenLeaderboard looks at HasEnded and RewardEnd and either shows the
 * overlay, starts a first period or goes straight to the panel; the overlay's continue resets the
 * period and passes TryOpenLeaderboard on as the step after the reward. UpdateBotProfiles is
 * called before either screen reads the profiles, so that order matters when adding a new way to
 * display them. Panel and button both poll the remaining time every frame but remember the second
 * last shown, and rewrite their label only when it changes.
 */
#include "screens/leaderboard/LeaderboardScreens.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/data/EnumNames.h"
#include "core/data/GameUtils.h"
#include "core/scene/SceneAttachment.h"
#include "core/util/ConversionUtils.h"
#include "core/util/Shown.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefabs.h"
#include "engine/util/Debug.h"
#include "modes/arena/LastManStandingBuildingController.h"
#include "modes/leaderboard/LeaderboardController.h"
#include "screens/rewards/RewardPanelController.h"
#include "ui/panels/DialogPanelController.h"
#include "world/camera/CameraHighlightController.h"
#include "world/inventory/InventoryController.h"
#include "world/player/PlayerLevelXPController.h"

namespace game {
namespace {

int32_t PlayerTrophies() { return InventoryController::Instance().GetAmount(GameConfig::TrophyId); }

std::string EndsIn(int32_t seconds) {
    const std::string timer = ConversionUtils::ToDynamicTimer(seconds);
    const auto args = MakeLocArgs(timer);
    return DataLoader::Instance().GetLocalized("UI.Label.EndsIn", args);
}

// A label that is not set is skipped, so callers can pass optional scene references without a
// check of their own.
void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

/// The podium slots show the first profiles of the saved order; slots past the list are emptied.
void ShowPodium(const std::vector<LeaderboardPodiumRank>& podium, const std::vector<LeaderboardProfile>& profiles) {
    // Read once, so that all slots are scored against the same trophy count.
    const int32_t trophies = PlayerTrophies();
    for (size_t i = 0; i < podium.size(); ++i) {
        if (i < profiles.size()) {
            podium[i].Show(profiles[i], trophies);
        } else {
            // Only the texts are cleared. With three slots and two profiles, the slot at index 2
            // gets two empty strings.
            SetText(podium[i].Score, std::string());
            SetText(podium[i].PlayerName, std::string());
        }
    }
}

// Returns a copy, so the caller's profile stays as it was even if the controller's standings
// change afterwards; nullopt means the controller has no player profile.
std::optional<LeaderboardProfile> PlayerProfile() {
    auto player = LeaderboardController::Instance().GetPlayerProfile();
    if (!player) return std::nullopt;
    return *player;
}

} // namespace

// The trophies are the player's own count even when the profile is somebody else's;
// GetCurrentScore is given them in either case.
void LeaderboardPodiumRank::Show(const LeaderboardProfile& profile, int32_t trophies) const {
    SetText(Score, std::to_string(profile.GetCurrentScore(trophies)));
    SetText(PlayerName, GameUtils::GetName(profile));
}

// ---- one row ----

void LeaderboardRank::Init(const game::LeaderboardProfile& profile, bool enablePlayerPin) {
    // The row keeps its own copy and does not follow later changes of the standings; it has to be
    // initialised again to show them.
    profile_ = profile;
    SetShown(isPlayerPin, enablePlayerPin);
    // Ranks are stored from 0 and shown from 1: rank 3 reads "#4".
    SetText(RankText, "#" + std::to_string(profile.rank + 1));
    SetText(ScoreText, std::to_string(profile.GetCurrentScore(PlayerTrophies())));
    SetText(NameText, GameUtils::GetName(profile));
}

// ---- the panel ----

void LeaderboardPanelController::TryOpenLeaderboard() {
    // The panel is looked up before anything else, so that no period is started or settled in a
    // scene that could not show the result.
    LeaderboardPanelController* panel = Instance();
    if (panel == nullptr) {
        engine::Debug::LogError("TryOpenLeaderboard: the scene has no LeaderboardPanelController");
        return;
    }
    LeaderboardController& board = LeaderboardController::Instance();
    if (board.HasEnded()) {
        if (board.RewardEnd()) {
            LeaderboardFinishedOverlayController* overlay = LeaderboardFinishedOverlayController::Instance();
            // Without its overlay the ended period stays due: settling it here would lose the egg.
            if (overlay == nullptr) {
                engine::Debug::LogError("TryOpenLeaderboard: the scene has no LeaderboardFinishedOverlayController; "
                                        "the ended period waits");
            } else if (!overlay->IsOpen()) {
                // The final standings; the overlay's Continue settles the period with its egg.
                board.UpdateBotProfiles();
                // The panel stays closed for now. OnContinue resets the period and hands this
                // method to the reward panel, so the leaderboard opens on that second pass.
                overlay->Display();
                return;
            } else {
                // The overlay already on screen keeps the standings and the egg it fixed when it
                // opened.
                return;
            }
        } else {
            if (DialogPanelController* dialog = DialogPanelController::Instance();
                dialog != nullptr && !panel->FirstTimeDialog.empty())
                dialog->PlayDialog(panel->FirstTimeDialog);
            // No period ran before this one: the trophies of the matches played so far are the
            // first period's, not taken away by its start.
            const int32_t carried = PlayerTrophies();
            // The trophies have to be read before this call, because the reset takes them away.
            // With 12 trophies, carried stays 12 and the block below puts them back.
            board.ResetLeaderboard();
            if (carried > 0) {
                InventoryController::Instance().AddItem(std::string(GameConfig::TrophyId), carried);
                // The reset ran without the carried trophies, so the bots are updated once more
                // now that the player has them again.
                board.UpdateBotProfiles();
            }
        }
    }
    // Reached while a period is running, right after the first one was started, and also when the
    // overlay is missing, in which case the panel shows the standings of the ended period.
    panel->Display();
}

void LeaderboardPanelController::InitPanel() {
    if (CloseButton) CloseButton->onClick.Add(this, [this] { Close(); });
    if (FindEventButton) FindEventButton->onClick.Add(this, &LeaderboardPanelController::OnFindEvent);
}

void LeaderboardPanelController::DisplayInternal() {
    GamePanelController<LeaderboardPanelController>::DisplayInternal();
    // Has to come before BuildRanks, which reads the profiles this call updates.
    LeaderboardController::Instance().UpdateBotProfiles();
    BuildRanks();
    // Forgets the second shown at the last opening, so that RefreshTimer writes the label even if
    // the remaining time happens to be the same number.
    shownSeconds_ = -1;
    RefreshTimer();
}

// Splits the profiles by position: the podium takes the first ones and every later one gets a row.
// With three podium slots and ten profiles, indices 3 to 9 become seven rows.
void LeaderboardPanelController::BuildRanks() {
    const std::vector<LeaderboardProfile> profiles = LeaderboardController::Instance().GetActiveProfiles();
    ShowPodium(PodiumRanks, profiles);
    // The rows of the previous build go first; otherwise each opening would add a second set under
    // the same parent.
    for (const auto& row : ranks_)
        if (row) engine::Destroy(row->gameObject());
    ranks_.clear();
    for (size_t i = PodiumRanks.size(); i < profiles.size(); ++i) {
        engine::GameObject* copy = engine::Prefabs::Instantiate(
            LeaderboardRankPrefab, LeaderboardRankParent ? LeaderboardRankParent.Get() : transform());
        LeaderboardRank* row = copy != nullptr ? copy->GetComponent<LeaderboardRank>() : nullptr;
        if (row == nullptr) {
            engine::Debug::LogError("LeaderboardPanelController: the row template \"" + LeaderboardRankPrefab.id +
                                    "\" has no LeaderboardRank");
            if (copy != nullptr) engine::Destroy(copy);
            // Every row comes from the same template, so the next copy would fail in the same way
            // and log the same error once per profile.
            break;
        }
        if (!copy->activeSelf()) copy->SetActive(true);
        // The player's own entry in the list carries no pin either; the pin is kept for the
        // separate row below.
        row->Init(profiles[i], false);
        ranks_.emplace_back(row);
    }
    if (PlayerPinnedRank) {
        if (const auto player = PlayerProfile()) PlayerPinnedRank->Init(*player, true);
    }
}

void LeaderboardPanelController::Update() {
    if (IsOpen()) RefreshTimer();
}

void LeaderboardPanelController::RefreshTimer() {
    const int32_t seconds = LeaderboardController::Instance().GetTimer();
    // This runs every frame while the panel is open, so the localised text is built only when the
    // number changes.
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    SetText(TimerText, EndsIn(seconds));
}

void LeaderboardPanelController::OnFindEvent() {
    // The panel closes even if the building or the highlight controller is absent; only the camera
    // move depends on them.
    Close();
    LastManStandingBuildingController* building = LastManStandingBuildingController::Instance();
    CameraHighlightController* highlight = CameraHighlightController::Instance();
    if (building != nullptr && highlight != nullptr) highlight->Highlight(building, 1.0f);
}

// ---- the end of a period ----

Rarity LeaderboardFinishedOverlayController::RarityForRank(int32_t rank) {
    const auto& table = GameConfig::Current().LeaderboardRankIndexEggRarityRewards;
    // An empty table is reported by the data check; the least egg stands in for it here.
    if (table.empty()) return Rarity::Common;
    // Clamped at both ends. With four entries, rank -1 gives index 0, rank 2 gives 2 and rank 9
    // gives 3. The negative case must be removed before the cast, which would turn it into a huge
    // index, and the subtraction relies on the empty table having returned above.
    const size_t index = std::min(static_cast<size_t>(std::max(rank, 0)), table.size() - 1);
    return table[index];
}

void LeaderboardFinishedOverlayController::InitPanel() {
    if (ContiueButton) ContiueButton->onClick.Add(this, &LeaderboardFinishedOverlayController::OnContinue);
}

void LeaderboardFinishedOverlayController::DisplayInternal() {
    GamePanelController<LeaderboardFinishedOverlayController>::DisplayInternal();
    ShowPodium(PodiumRanks, LeaderboardController::Instance().GetActiveProfiles());
    const auto player = PlayerProfile();
    const int32_t rank = player ? player->rank : 0;
    SetText(PlayerRank, "#" + std::to_string(rank + 1));
    if (LeaderboardRank) {
        if (player) LeaderboardRank->Init(*player, true);
        // A player on the podium is already visible there. With three slots, rank 2 hides this row
        // and rank 3 shows it.
        SetShown(LeaderboardRank, player.has_value() && rank >= static_cast<int32_t>(PodiumRanks.size()));
    }
    // The egg is fixed here and OnContinue pays this stored value, so the reset cannot change what
    // was earned.
    rarityReward_ = RarityForRank(rank);
    // Arms OnContinue for this opening. The field starts as true, so a press before the first
    // display pays nothing.
    paid_ = false;
}

void LeaderboardFinishedOverlayController::OnContinue() {
    // One egg per settled period, however often the button is pressed.
    if (paid_) return;
    paid_ = true;
    Close();
    RewardPayload payload;
    payload.replace_max_gacha = "bone_0";
    const std::vector<RewardMap> rewards{RewardMap(std::string(EnumName(rarityReward_)), 100)};
    // The chest id uses the number behind the enum value, so a rarity with value 2 gives "egg_2";
    // renumbering the enum would change these ids.
    const std::string chest = "egg_" + std::to_string(static_cast<int>(rarityReward_));
    // The new period and the egg reach the device in one save: a quit before this keeps the
    // period due (the overlay comes again), a quit after it shows the egg at the next start.
    LeaderboardController::Instance().ResetLeaderboard();
    // The callback captures nothing, so it does not depend on this overlay still existing when the
    // reward panel runs it.
    RewardPanelController::RewardPaid(rewards, true, [] { LeaderboardPanelController::TryOpenLeaderboard(); }, 0.0f,
                                      false, chest, std::move(payload));
}

// ---- the HUD button ----

bool LeaderboardHUD::IsUnlocked() {
    return PlayerLevelXPController::Instance().level() >= GameConfig::Current().UnlockLeaderboardAt;
}

void LeaderboardHUD::Start() {
    SetShown(Button, false);
    SetShown(Notif, false);
    if (Button) Button->onClick.Add(this, &LeaderboardHUD::OnButtonPress);
    SetShown(TimerContainer, false);
    // The coroutine outlives this call and the component may be destroyed while it waits, hence a
    // Ref rather than a plain pointer.
    StartCoroutine(Begin(engine::Ref<LeaderboardHUD>(this)));
}

engine::Routine LeaderboardHUD::Begin(engine::Ref<LeaderboardHUD> self) {
    co_await engine::Wait::NextFrame();
    if (!self) co_return;
    if (!IsUnlocked()) {
        SetShown(self->Button, false);
        PlayerLevelXPController::Instance().onLevelUp.Add(self.Get(), &LeaderboardHUD::OnLevelUp);
        // Tells OnDestroy that the level listener is still attached; OnLevelUp clears it when it
        // removes itself.
        self->listeningLevel_ = true;
    } else {
        self->Refresh();
    }
    SceneAttachment::ListenPause(self.Get(), &LeaderboardHUD::OnPause);
    // Set last: Update does nothing until then, and OnDestroy reads it as the sign that the pause
    // listener was added.
    self->started_ = true;
}

void LeaderboardHUD::Refresh() {
    if (!IsAlive()) return;
    const bool shown = LeaderboardPanelController::Instance() != nullptr && IsUnlocked();
    SetShown(Button, shown);
    if (shown) {
        RefreshNotif();
    } else {
        SetShown(Notif, false);
    }
}

void LeaderboardHUD::RefreshNotif() {
    // TryOpenLeaderboard treats an end without RewardEnd as no period having run yet, so the badge
    // also shows before the first one.
    if (IsUnlocked()) SetShown(Notif, LeaderboardController::Instance().HasEnded());
}

void LeaderboardHUD::OnPause(bool pause) {
    if (!pause) Refresh();
}

void LeaderboardHUD::OnLevelUp() {
    // Level-ups below the threshold are ignored. The first one that reaches it shows the button
    // and detaches the listener, so the focus animation plays once.
    if (!IsUnlocked()) return;
    SetShown(Button, true);
    PlayerLevelXPController::Instance().onLevelUp.Remove(this, &LeaderboardHUD::OnLevelUp);
    listeningLevel_ = false;
    if (Button) GameUtils::FocusAnimateUI(Button->transform(), nullptr);
    RefreshNotif();
}

void LeaderboardHUD::OnButtonPress() {
    LeaderboardPanelController::TryOpenLeaderboard();
    // Opening may have started a new period, in which case the badge has to go.
    RefreshNotif();
}

void LeaderboardHUD::Update() {
    if (!started_) return;
    const bool running = IsUnlocked() && !LeaderboardController::Instance().HasEnded();
    SetShown(TimerContainer, running);
    // A period that runs out while the camp is open badges the button at once.
    if (running != running_) {
        // Acts on the change only. The field starts as false, so a period already running causes
        // one refresh in the first active frame.
        running_ = running;
        RefreshNotif();
    }
    if (!running) return;
    const int32_t seconds = LeaderboardController::Instance().GetTimer();
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    SetText(TimerText, ConversionUtils::ToDynamicTimer(seconds));
}

void LeaderboardHUD::OnDestroy() {
    // Both removals ask for the instance first, because the other object may be gone before this
    // one when a scene is torn down.
    if (listeningLevel_ && PlayerLevelXPController::HasInstance())
        PlayerLevelXPController::Instance().onLevelUp.Remove(this, &LeaderboardHUD::OnLevelUp);
    if (started_ && SceneAttachment::HasInstance()) SceneAttachment::RemovePause(this, &LeaderboardHUD::OnPause);
}

// These lists name the members exposed to the component system. Runtime state such as ranks_,
// shownSeconds_ and paid_ is deliberately absent, and a renamed member has to be renamed here too.
STONECLAW_RECORD(LeaderboardPodiumRank, FIELD(Score), FIELD(PlayerName));
STONECLAW_COMPONENT(LeaderboardRank, FIELD(RankText), FIELD(ScoreText), FIELD(NameText), FIELD(isPlayerPin));
STONECLAW_COMPONENT(LeaderboardPanelController, FIELD(PanelHideBanner), FIELD(Container), FIELD(FirstTimeDialog),
                   FIELD(CloseButton), FIELD(FindEventButton), FIELD(TimerText), FIELD(PodiumRanks),
                   FIELD(PlayerPinnedRank), FIELD(LeaderboardRankPrefab), FIELD(LeaderboardRankParent));
STONECLAW_COMPONENT(LeaderboardFinishedOverlayController, FIELD(PanelHideBanner), FIELD(Container),
                   FIELD(ContiueButton), FIELD(PodiumRanks), FIELD(PlayerRank), FIELD(LeaderboardRank));
STONECLAW_COMPONENT(LeaderboardHUD, FIELD(Button), FIELD(Notif), FIELD(TimerContainer), FIELD(TimerText));

} // namespace game
