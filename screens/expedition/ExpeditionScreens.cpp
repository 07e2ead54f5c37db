/*
 * Fills the expedition dialogs from a pin record and carries that record into the level. The
 * briefing keeps the record it was given, builds three lists from it, and on Start passes it on
 * through SceneCache before the scene loads. The panel for a won expedition computes rewards from
 * the record's rarity and holds them until Collect. Each build must go through ClearRewardBuild
 * before it is replaced, or its old widgets stay on screen. The countdown HUD shares no state with
 * the panels and works from ExpeditionController and a Database flag.
 */
#include "screens/expedition/ExpeditionScreens.h"

#include "core/data/DataLoader.h"
#include "core/save/Database.h"
#include "core/scene/LoadingScreen.h"
#include "core/session/PlayerData.h"
#include "core/util/ConversionUtils.h"
#include "core/util/Shown.h"
#include "economy/ads/AdsUtils.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "modes/expedition/ExpeditionController.h"
#include "screens/rewards/RewardPanelController.h"

namespace game {

// Widgets that are already gone are skipped, and resetting the results makes a second call
// harmless.
void ClearRewardBuild(RewardControllerResults& results) {
    for (auto& [widget, id] : results.SpawnRewardComponents)
        if (widget) engine::Destroy(widget.Get());
    results = {};
}

// ---- briefing ----

void ExpeditionPanelController::InitPanel() {
    if (CloseButton) CloseButton->onClick.Add(this, &ExpeditionPanelController::Close);
    if (StartButton) StartButton->onClick.Add(this, &ExpeditionPanelController::OnStartExpedition);
}

// The record is stored first because the three update methods read pinData_. They rebuild their
// lists on each call, so displaying another pin replaces the previous content. A null record
// leaves the panel as it was.
void ExpeditionPanelController::Display(std::shared_ptr<game::ExpeditionPinData> data) {
    if (!data) return;
    pinData_ = std::move(data);
    GamePanelController::Display();
    UpdateTargetDino();
    UpdatePossibleDinos();
    UpdateRewards();
}

void ExpeditionPanelController::UpdateTargetDino() {
    ClearRewardBuild(MainObjectiveControllerResults);
    if (!RewardController || !pinData_) return;
    RewardTable table;
    table[pinData_->TargetDinoId] = 1;
    RewardPayload payload;
    payload.minimised = true;
    MainObjectiveControllerResults =
        RewardController->BuildRewardList(table, MainObjectiveParent.Get(), true, {}, payload);
}

// The ids become keys of one table, each with amount 1, so an id listed twice still gives a single
// entry.
void ExpeditionPanelController::UpdatePossibleDinos() {
    ClearRewardBuild(PossibleDinoControllerResults);
    if (!RewardController || !pinData_) return;
    RewardTable table;
    const auto& ids = pinData_->PossibleDinoIds;
    for (auto it = ids.rbegin(); it != ids.rend(); ++it)
        table[*it] = 1;
    RewardPayload payload;
    payload.minimised = true;
    PossibleDinoControllerResults =
        RewardController->BuildRewardList(table, DinosaursInTheAreaParent.Get(), true, {}, payload);
}

// Uses the same rarity lookup as the reward panel for a won expedition, so a change to GetRewards
// affects both the preview and the payout.
void ExpeditionPanelController::UpdateRewards() {
    ClearRewardBuild(rewardResults_);
    if (!RewardController || !pinData_) return;
    rewardResults_ = RewardController->BuildRewardList(
        ExpeditionController::GetRewards(static_cast<int>(pinData_->TargetRarity)), RewardParent.Get(), true,
        {}, {});
}

void ExpeditionPanelController::OnStartExpedition() {
    // Start acts once per opening: a second tap during the fade enters nothing twice.
    if (starting_ || !pinData_) return;
    // CloseInternal clears this flag, so Start works again after the panel has been closed and
    // reopened.
    starting_ = true;
    std::shared_ptr<game::ExpeditionPinData> record = pinData_;
    // The callback holds the record itself and not the panel, so it still works if the panel is
    // destroyed or shows another pin before the fade calls it.
    auto enter = [record] {
        SceneCache::Instance().ActiveExpedition = record;
        ExpeditionController::KeepStartedPin(record);
        if (ExpeditionController* controller = ExpeditionController::Instance())
            controller->RemoveActiveExpedition(record->UniqueId);
        // Saving comes after the started pin is kept and its active entry removed, so the save
        // follows both changes, and it must run before the scene switch.
        PlayerData::Save();
        engine::SceneManager::LoadScene("Expedition_Scene");
    };
    if (LoadingScreen* loading = LoadingScreen::Instance())
        loading->Fade(true, enter, 0.4f, 2.0f);
    else
        enter();
}

// ---- reward of a won expedition ----

void ExpeditionRewardPanelController::InitPanel() {
    if (CollectButton) CollectButton->onClick.Add(this, &ExpeditionRewardPanelController::OnCollect);
}

// A call while the panel is open is ignored, so rewards still waiting for Collect are not
// overwritten by a second record.
void ExpeditionRewardPanelController::Display(std::shared_ptr<ExpeditionPinData> completed) {
    if (!completed || IsOpen()) return;
    GamePanelController::Display();
    ClearRewardBuild(rewardResults_);
    rewards = ExpeditionController::GetRewards(static_cast<int>(completed->TargetRarity));
    if (RewardController)
        rewardResults_ = RewardController->BuildRewardList(rewards, RewardParent.Get(), true, {}, {});
}

// Clearing the rewards after handing them over means a second tap during closing grants nothing.
// The panel closes even when nothing was pending.
void ExpeditionRewardPanelController::OnCollect() {
    if (!rewards.empty()) {
        if (RewardPanelController* panel = RewardPanelController::Instance())
            panel->Reward(rewards, true, nullptr, 0.0f, false, "default");
        rewards.clear();
    }
    Close();
}

// ---- refresh countdown ----

void ExpeditionPinRefreshHUD::AwakeSingleton() {
    MonoBehaviourSingleton::AwakeSingleton();
    if (RefreshRV) RefreshRV->onClick.Add(this, &ExpeditionPinRefreshHUD::OnRVRefresh);
    SetShown(RefreshContainer, false);
    Database& db = Database::Instance();
    // Once the period has run out, the used-up mark is dropped so the next period can offer the
    // video again. The button stays hidden for now, as the offer is decided only here, when the
    // HUD awakes.
    if (ExpeditionController::IsTimerExpired()) {
        db.RemoveData(kRefreshConsumed);
        return;
    }
    // The four conditions must hold together: onboarding is over, no expedition is active, this
    // period's refresh is unused, and the player has no VIP advert removal.
    const bool offered = !ExpeditionController::IsOnboardingActive() &&
                         ExpeditionController::GetActiveIds().empty() &&
                         !db.GetData(kRefreshConsumed, false) && !AdsUtils::IsVIPNoAdsActive();
    SetShown(RefreshContainer, offered);
}

void ExpeditionPinRefreshHUD::Update() {
    if (Timer)
        Timer->SetText(DataLoader::Instance().GetLocalized(
            "UI.Label.RefreshesIn", MakeLocArgs(ConversionUtils::ToTimer(ExpeditionController::GetTimer()))));
}

void ExpeditionPinRefreshHUD::OnRVRefresh() {
    // The video can outlast the HUD, so the callback checks this reference before it touches the
    // object.
    engine::Ref<ExpeditionPinRefreshHUD> self(this);
    AdsUtils::ShowRewardedAd(
        "rv_refresh",
        [self] {
            if (self) self->OnRVComplete();
        },
        nullptr, true);
}

// Runs only after a completed video. The stored flag keeps the button hidden when the HUD is
// created again within the same period, until AwakeSingleton finds the timer expired.
void ExpeditionPinRefreshHUD::OnRVComplete() {
    if (ExpeditionController* controller = ExpeditionController::Instance()) controller->ResetMap();
    Database::Instance().SetData(kRefreshConsumed, true, true);
    SetShown(RefreshContainer, false);
}

STONECLAW_COMPONENT(ExpeditionPanelController, FIELD(PanelHideBanner), FIELD(AnimationTime),
                    FIELD(DisplayDelayTime), FIELD(Container), FIELD(StartButton), FIELD(CloseButton),
                    FIELD(MainObjectiveParent), FIELD(DinosaursInTheAreaParent), FIELD(RewardParent),
                    FIELD(RewardController));
STONECLAW_COMPONENT(ExpeditionRewardPanelController, FIELD(PanelHideBanner), FIELD(AnimationTime),
                    FIELD(DisplayDelayTime), FIELD(Container), FIELD(CollectButton), FIELD(RewardParent),
                    FIELD(RewardController));
STONECLAW_COMPONENT(ExpeditionPinRefreshHUD, FIELD(Container), FIELD(Timer), FIELD(RefreshRV),
                    FIELD(RefreshContainer));

} // namespace game
