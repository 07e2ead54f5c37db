/*
 * Shows the camp's map button once the player's level allows it, introduces it with a flight, and
 * loads the map scene when pressed. Start defers the level check by a frame; a button still locked
 * then waits on onLevelUp, and OnLevelUp reveals it. RefreshNotif sets the dot and plays the
 * flight if firstFocus shows that none has run yet. A press fades the screen, saves, and loads the
 * scene directly or after an interstitial.
 */
#include "ui/hud/MapSceneButtonHUD.h"

#include "core/StaticScriptable.h"
#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/data/GameUtils.h"
#include "core/net/InternetConnectivityCheck.h"
#include "core/scene/LoadingScreen.h"
#include "core/session/PlayerData.h"
#include "core/util/Shown.h"
#include "economy/ads/AdsUtils.h"
#include "economy/ads/MediationAdManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "modes/expedition/ExpeditionController.h"
#include "ui/panels/DialogPanelController.h"
#include "world/player/PlayerLevelXPController.h"

namespace game {
namespace {

// Falls back to 19 when no config asset is available.
int32_t UnlockLevel() {
    const auto config = StaticScriptable<GameConfig>::Instance();
    return config != nullptr ? config->UnlockMapSceneAt : 19;
}

/// The map button's advert rule: the return buttons' rule with the play interval, and
/// never while the map onboarding runs.
bool ShowsInterstitial() {
    // The play interval must be strictly above the configured one: with a limit of 300, a value of
    // 300 still shows no advert and 301 may.
    if (!InternetConnectivityCheck::IsAvailableNow() || AdsUtils::IsNoAdsActive() ||
        !AdsUtils::IsActiveInCountry() || ExpeditionController::IsOnboardingActive() ||
        PlayerData::adFreeGameplayInterval() <= GameConfig::Current().AdFreeGameplayInterval)
        return false;
    auto ads = MediationAdManager::Asset();
    return ads && ads->IsInterstitialReady();
}

} // namespace

// ---- the camp's map button ----

void MapSceneButtonHUD::Awake() {
    if (Button) Button->onClick.Add(this, &MapSceneButtonHUD::OnPress);
    SetShown(Notif, false);
}

void MapSceneButtonHUD::Start() {
    StartCoroutine(ShowAfterAFrame(engine::Ref<MapSceneButtonHUD>(this)));
}

// Static and given a Ref rather than using this, so that the check after the wait can tell whether
// the button was destroyed during that frame.
engine::Routine MapSceneButtonHUD::ShowAfterAFrame(engine::Ref<MapSceneButtonHUD> self) {
    co_await engine::Wait::NextFrame();
    if (!self) co_return;
    if (PlayerLevelXPController::Instance().level() < UnlockLevel()) {
        SetShown(self->Button, false);
        SetShown(self->Notif, false);
        // Removing before adding keeps a single subscription if this handler was already attached.
        PlayerLevelXPController::Instance().onLevelUp.Remove(self.Get(), &MapSceneButtonHUD::OnLevelUp);
        PlayerLevelXPController::Instance().onLevelUp.Add(self.Get(), &MapSceneButtonHUD::OnLevelUp);
    } else {
        SetShown(self->Button, true);
        self->RefreshNotif();
    }
}

void MapSceneButtonHUD::OnLevelUp() {
    // Level-ups below the threshold keep the subscription; the one that reaches it shows the
    // button and unsubscribes, so the unlock runs once.
    if (PlayerLevelXPController::Instance().level() < UnlockLevel()) return;
    SetShown(Button, true);
    PlayerLevelXPController::Instance().onLevelUp.Remove(this, &MapSceneButtonHUD::OnLevelUp);
    *firstFocus = true;
    // Copied so that the callback, which runs after the flight, does not read this component.
    const std::string dialog = DialogId;
    if (Button)
        GameUtils::FocusAnimateUI(Button->transform(), [dialog] {
            if (DialogPanelController* panel = DialogPanelController::Instance(); panel && !dialog.empty())
                panel->PlayDialog(dialog);
        });
    // Comes after firstFocus is set, otherwise a wanted dot would start a second flight.
    RefreshNotif();
}

void MapSceneButtonHUD::RefreshNotif() {
    if (PlayerLevelXPController::Instance().level() < UnlockLevel()) return;
    const bool wanted = ExpeditionController::IsOnboardingActive() ||
                        !ExpeditionController::GetActiveIds().empty() ||
                        ExpeditionController::IsTimerExpired();
    if (wanted && !*firstFocus) {
        if (Button) GameUtils::FocusAnimateUI(Button->transform(), nullptr);
        *firstFocus = true;
    }
    SetShown(Notif, wanted);
}

void MapSceneButtonHUD::OnPress() {
    // Neither lambda captures the button, so they do not depend on it while the fade or the advert
    // runs. Progress is saved before either path to the next scene, and load serves as both advert
    // callbacks so that each outcome goes on to the map.
    auto leave = [] {
        PlayerData::Save();
        auto load = [] { engine::SceneManager::LoadScene("Map_Scene"); };
        if (ShowsInterstitial())
            AdsUtils::ShowInterstitialAd("loading", load, load, true);
        else
            load();
    };
    if (LoadingScreen* loading = LoadingScreen::Instance())
        loading->Fade(true, leave, LeaveSceneButtonHUD::kFadeSeconds, LeaveSceneButtonHUD::kFadeDelay);
    else
        leave();
}

void MapSceneButtonHUD::OnDestroy() {
    // Asks HasInstance first, because the controller may be gone already when the scene is torn
    // down.
    if (PlayerLevelXPController::HasInstance())
        PlayerLevelXPController::Instance().onLevelUp.Remove(this, &MapSceneButtonHUD::OnLevelUp);
}

STONECLAW_COMPONENT(MapSceneButtonHUD, FIELD(Button), FIELD(Notif), FIELD(DialogId));
STONECLAW_COMPONENT_BASE(ExpeditionMapSceneButtonHUD, LeaveSceneButtonHUD);

} // namespace game
