/*
 * Runs the arena's camp-side flow, from the building's widget to the scene load and back to the
 * result. The widget opens the entry panel, which spends an attempt or plays a rewarded video and
 * then shows the matchmaking panel. That panel raises a player count on random delays, with no
 * network call of its own, and loads the arena scene. On return, the result panel takes the match
 * record out of SceneCache once, previews the rank's rewards and pays them on Collect. Both reward
 * displays share LastManStandingEntryPanel::GetRewards, so meat is scaled the same way in each.
 */
#include "screens/arena/LastManStandingScreens.h"

#include <algorithm>
#include <string>

#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/net/InternetConnectivityCheck.h"
#include "core/scene/SceneCache.h"
#include "core/util/ConversionUtils.h"
#include "core/util/Utils.h"
#include "economy/ads/AdsUtils.h"
#include "engine/loop/Time.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/util/Random.h"
#include "modes/arena/ArenaTravel.h"
#include "modes/arena/LastManStandingAttempts.h"
#include "modes/arena/LastManStandingBuildingController.h"
#include "ui/dialogs/ConfirmationPanel.h"
#include "screens/leaderboard/LeaderboardScreens.h"
#include "screens/rewards/RewardPanelController.h"
#include "world/camera/CameraHighlightController.h"
#include "world/stats/PlayerStatSingleton.h"
#include "world/config/WorldConfig.h"

namespace game {

namespace {
constexpr const char* kArenaScene = "LastManStanding_Scene";

// Touches the object only when its state differs, so per-frame callers do not toggle it again; a
// missing object is ignored.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

} // namespace

// ---- the building's widget ----

void LastManStandingContextUI::Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject,
                                     const ContextUIMap& entry) {
    ContextUI::Setup(attachedObject, pivotObject, entry);
    controller_ = engine::Ref<LastManStandingBuildingController>(
        attachedObject ? attachedObject->GetComponent<LastManStandingBuildingController>() : nullptr);
    // The label shows the config value plus one: a setting of 4 reads "5".
    if (UnlockLevelLabel) UnlockLevelLabel->SetText(std::to_string(GameConfig::Current().UnlockLeaderboardAt + 1));
    // Setup can run again for another building; without bound_ each run would add a listener and
    // one tap would call OpenPanel several times.
    if (!bound_ && OpenPanelButton) {
        OpenPanelButton->onClick.Add(this, &LastManStandingContextUI::OpenPanel);
        bound_ = true;
    }
}

void LastManStandingContextUI::UpdateContextUI() {
    ContextUI::UpdateContextUI();
    if (!IsAttached()) return;
    const CameraHighlightController* highlight = CameraHighlightController::Instance();
    // The widget stays hidden while the camera highlight animates; with no highlight controller it
    // is shown.
    SetShown(Container, !(highlight != nullptr && highlight->IsAnimating()));
    if (!controller_) return;
    const bool locked = controller_->IsLocked();
    // LockedContainer's own active flag serves as the memory of the last state applied, so the
    // pair is switched only on a change. Without that container there is nothing to compare, and
    // both calls run each time.
    if (!LockedContainer || LockedContainer->activeSelf() != locked) {
        SetShown(LockedContainer, locked);
        SetShown(UnlockedContainer, !locked);
    }
    // Locked wins over presence: a rider standing at a locked building still gets the idle look.
    const bool active = !locked && controller_->IsPlayerInside();
    if (!ActiveContainer || ActiveContainer->activeSelf() != active) {
        SetShown(ActiveContainer, active);
        SetShown(IdleContainer, !active);
    }
}

void LastManStandingContextUI::OpenPanel() {
    if (LastManStandingEntryPanel* panel = LastManStandingEntryPanel::Instance()) panel->Display();
}

// ---- the entry panel ----

void LastManStandingEntryPanel::InitPanel() {
    RefreshRewards();
    if (EnterButton) EnterButton->onClick.Add(this, &LastManStandingEntryPanel::OnEnter);
    if (EnterRVButton) EnterRVButton->onClick.Add(this, &LastManStandingEntryPanel::OnEnterRV);
    if (CloseButton) CloseButton->onClick.Add(this, [this] { Close(); });
}

void LastManStandingEntryPanel::DisplayInternal() {
    GamePanelController<LastManStandingEntryPanel>::DisplayInternal();
    tick_ = 0.0f;
    RefreshButtonVisual();
}

void LastManStandingEntryPanel::Update() {
    if (!IsOpen()) return;
    // Frame times add up to about one second between refreshes, enough for a countdown shown in
    // seconds.
    tick_ += engine::Time::deltaTime();
    if (tick_ < 1.0f) return;
    tick_ = 0.0f;
    // Read before Refresh, which may restore an attempt. Only the step from none to some changes
    // the buttons' look here, so other ticks skip the repaint.
    const bool had = LastManStandingAttempts::Attempts() > 0;
    Refresh();
    if (!had && LastManStandingAttempts::Attempts() > 0) RefreshButtonVisual();
}

void LastManStandingEntryPanel::Refresh() {
    // One reading of the clock serves both the refresh and the countdown, so the two cannot
    // disagree by a second.
    const int64_t now = LastManStandingAttempts::NowUnix();
    LastManStandingAttempts::Refresh(now);
    const int32_t attempts = LastManStandingAttempts::Attempts();
    const int32_t max = LastManStandingAttempts::MaxAttempts();
    if (AttemptsLabel) AttemptsLabel->SetText(std::to_string(attempts) + "/" + std::to_string(max));
    // At 2/3 the countdown shows; at 3/3 it is hidden and the timer text is left as it was.
    SetShown(CountdownContainer, attempts < max);
    if (attempts >= max) return;
    // Clamped at zero, so a refresh time already passed does not show a negative timer.
    const int64_t left = std::max<int64_t>(LastManStandingAttempts::RefreshTime() - now, 0);
    if (TimerLabel) TimerLabel->SetText(ConversionUtils::ToDynamicTimer(static_cast<int>(left)));
}

// Refreshes the counts first, so the colours follow the current attempts. With none left, Enter
// turns grey but stays clickable, and OnEnter then explains why. The video button appears only at
// zero attempts and not while the VIP no-ads benefit is active.
void LastManStandingEntryPanel::RefreshButtonVisual() {
    Refresh();
    const bool any = LastManStandingAttempts::Attempts() > 0;
    if (EnterButton)
        if (auto* image = EnterButton->GetComponent<engine::Image>())
            image->materialName = any ? std::string() : WorldConfig()->GreyscaleMaterial;
    if (EnterLabel) EnterLabel->SetColor(any ? engine::Color(161.0f / 255.0f, 1.0f, 0.0f, 1.0f) : engine::Color(1, 1, 1, 1));
    if (EnterRVButton) EnterRVButton->gameObject()->SetActive(!any && !AdsUtils::IsVIPNoAdsActive());
}

void LastManStandingEntryPanel::RefreshRewards() {
    // Widgets are destroyed before the list is cleared, since the list holds the references needed
    // to find them.
    for (RewardControllerResults& results : rewardResults_)
        for (auto& [widget, rewardId] : results.SpawnRewardComponents)
            if (widget) engine::Destroy(widget.Get());
    rewardResults_.clear();
    // An empty rank table is indexed nowhere: the rows stay empty.
    if (game::GameConfig::Current().MultiplayerRankRewards.empty()) return;
    for (size_t i = 0; i < RewardParents.size(); ++i) {
        // Row 0 is rank 1. A row without a parent or controller still gets an empty entry, which
        // keeps rewardResults_ index-aligned with RewardParents.
        const auto rank = static_cast<int32_t>(i + 1);
        if (RewardController && RewardParents[i])
            rewardResults_.push_back(
                RewardController->BuildRewardList(GetRewards(rank), RewardParents[i].Get(), false, {}, {}));
        else
            rewardResults_.emplace_back();
        if (i < TrophyParents.size() && TrophyParents[i])
            TrophyParents[i]->SetText(
                std::to_string(game::GameConfig::Current().GetMultiplayerRankReward(rank).Trophies));
    }
}

std::vector<RewardMap> LastManStandingEntryPanel::GetRewards(int32_t rank) {
    const game::GameConfig& config = game::GameConfig::Current();
    std::vector<RewardMap> rewards;
    if (config.MultiplayerRankRewards.empty()) return rewards;
    // Builds new entries, so scaling meat leaves the config's amounts untouched; other rewards
    // keep their configured amount.
    for (const RewardMap& reward : config.GetMultiplayerRankReward(rank).Rewards)
        rewards.emplace_back(reward.id, reward.id == "meat" ? PlayerStatSingleton::Instance().GetMeatMultiplier(
                                                                  static_cast<float>(reward.amount))
                                                            : reward.amount);
    return rewards;
}

void LastManStandingEntryPanel::OnEnter() {
    // Connectivity is tested before Use, so being offline does not cost an attempt.
    if (!InternetConnectivityCheck::IsAvailableNow()) {
        if (auto& check = InternetConnectivityCheck::Instance()) check->StartPing();
        if (ConfirmationPanel* dialog = ConfirmationPanel::Instance())
            dialog->Show("Something is wrong", "Check your internet connection", nullptr);
        return;
    }
    // Use both checks and spends: a false result means none was available, and only the floating
    // text is shown.
    if (!LastManStandingAttempts::Use(LastManStandingAttempts::NowUnix())) {
        Utils::DisplayOverlayFloatingText(DataLoader::Instance().GetLocalized("UI.Label.OutOfAttempts"),
                                          "floating_text");
        return;
    }
    Enter();
    // Repaints after the spend, so using the last attempt greys Enter.
    RefreshButtonVisual();
}

// The video replaces the attempt: Enter is called straight from the ad's callback, without Use.
// The callback tests its Ref because the panel may be gone by the time the ad ends.
void LastManStandingEntryPanel::OnEnterRV() {
    engine::Ref<LastManStandingEntryPanel> self(this);
    AdsUtils::ShowRewardedAd("last_man_standing_entry", [self] {
        if (self) self->Enter();
    }, nullptr, true);
}

// Spends nothing itself; each caller must have settled the price of entry first.
void LastManStandingEntryPanel::Enter() {
    if (LastManStandingLoadingPanel* loading = LastManStandingLoadingPanel::Instance()) loading->Display();
    Close();
}

// ---- the matchmaking panel ----

void LastManStandingLoadingPanel::DisplayInternal() {
    GamePanelController<LastManStandingLoadingPanel>::DisplayInternal();
    // The panel is reused between matches, so the count and the load guard are reset before the
    // coroutine starts.
    found_ = 1;
    loading_ = false;
    StartCoroutine(Count(engine::Ref<LastManStandingLoadingPanel>(this)));
}

// Static, with a Ref in place of `this`, so the routine can notice that the panel has gone after a
// wait instead of touching a dead object.
engine::Routine LastManStandingLoadingPanel::Count(engine::Ref<LastManStandingLoadingPanel> self) {
    const int32_t players = std::max(GameConfig::Current().PlayersInMultiplayer, 1);
    while (self && self->found_ < players) {
        self->found_ = std::min(self->found_ + 1, players);
        // The longest possible wait grows with the count. For 10 players, finding the 2nd takes up
        // to 2/10 * 0.5 = 0.1 s and the 10th up to 0.5 s. The label changes after the wait, so its
        // first text is "2/10".
        co_await engine::Wait::Seconds(engine::Random::Range(0.0f, static_cast<float>(self->found_) /
                                                                       static_cast<float>(players) * 0.5f));
        if (!self) co_return;
        if (self->PlayerCountLabel)
            self->PlayerCountLabel->SetText(std::to_string(self->found_) + "/" + std::to_string(players));
    }
    // The full count stays on screen for two seconds before the load; with one player the loop is
    // skipped and this is the whole wait.
    co_await engine::Wait::Seconds(2.0f);
    if (self) self->LoadMapScene();
}

void LastManStandingLoadingPanel::LoadMapScene() {
    // Lets one load through per display; DisplayInternal clears the flag.
    if (loading_) return;
    loading_ = true;
    ArenaTravel::FadeSaveAndLoad(kArenaScene, "camp_to_last_man_standing");
}

// ---- the camp's result ----

void LastManStandingCompletePanel::InitPanel() {
    if (CollectButton) CollectButton->onClick.Add(this, &LastManStandingCompletePanel::Collect);
}

void LastManStandingCompletePanel::Start() {
    // A reference to the cache's own pointer, so the reset below empties the cache and a later
    // Start does not show the same result again. The rank must be copied out before that.
    std::shared_ptr<ActiveMultiplayerData>& result = SceneCache::Instance().ActiveMultiplayer;
    if (!result) return;
    rank_ = result->PlayerRank;
    result.reset();
    if (rank_ <= 0) return;
    collected_ = false;
    if (RankLabel) RankLabel->SetText("#" + std::to_string(rank_));
    // The rank's rewards shown before they are collected; an earlier build goes first.
    for (auto& [widget, rewardId] : rewardResults_.SpawnRewardComponents)
        if (widget) engine::Destroy(widget.Get());
    rewardResults_ = {};
    if (RewardController && RewardParent)
        rewardResults_ = RewardController->BuildRewardList(GetRewards(rank_), RewardParent.Get(), false, {}, {});
    Display();
}

std::vector<RewardMap> LastManStandingCompletePanel::GetRewards(int32_t rank) {
    std::vector<RewardMap> rewards;
    if (game::GameConfig::Current().MultiplayerRankRewards.empty()) return rewards;
    const int32_t trophies = game::GameConfig::Current().GetMultiplayerRankReward(rank).Trophies;
    // Zero trophies add no entry, so the list does not open with an empty reward.
    if (trophies > 0) rewards.emplace_back(std::string(game::GameConfig::TrophyId), trophies);
    for (RewardMap& reward : LastManStandingEntryPanel::GetRewards(rank)) rewards.push_back(std::move(reward));
    return rewards;
}

void LastManStandingCompletePanel::Collect() {
    // The flag is set before anything is paid, so a second tap while the panel closes pays
    // nothing.
    if (collected_ || rank_ <= 0) return;
    collected_ = true;
    // Rebuilt from the rank rather than read from the preview widgets, so payment does not depend
    // on the preview having been built.
    const std::vector<RewardMap> rewards = GetRewards(rank_);
    Close();
    // The leaderboard is passed as the reward panel's callback rather than opened here.
    if (RewardPanelController* panel = RewardPanelController::Instance())
        panel->Reward(rewards, true, [] { LeaderboardPanelController::TryOpenLeaderboard(); }, 0.0f, true,
                      "default");
}

STONECLAW_COMPONENT_BASE(LastManStandingContextUI, ContextUI, FIELD(IdleContainer), FIELD(ActiveContainer),
                         FIELD(LockedContainer), FIELD(UnlockedContainer), FIELD(UnlockLevelLabel),
                         FIELD(OpenPanelButton));
STONECLAW_COMPONENT(LastManStandingEntryPanel, FIELD(PanelHideBanner), FIELD(Container), FIELD(EnterButton),
                   FIELD(EnterRVButton), FIELD(CloseButton), FIELD(AttemptsLabel), FIELD(TimerLabel),
                   FIELD(EnterLabel), FIELD(CountdownContainer), FIELD(RewardController), FIELD(RewardParents),
                   FIELD(TrophyParents));
STONECLAW_COMPONENT(LastManStandingCompletePanel, FIELD(PanelHideBanner), FIELD(Container), FIELD(RankLabel),
                   FIELD(RewardController), FIELD(RewardParent), FIELD(CollectButton));
STONECLAW_COMPONENT(LastManStandingLoadingPanel, FIELD(PanelHideBanner), FIELD(Container), FIELD(PlayerCountLabel));

} // namespace game
