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
#include "ui/dialogs/YesNoPanel.h"
#include "ui/panels/DialogPanelController.h"
#include "world/player/PlayerLevelXPController.h"

namespace game {
namespace {

int32_t UnlockLevel() {
    const auto config = StaticScriptable<GameConfig>::Instance();
    return config != nullptr ? config->UnlockMapSceneAt : 19;
}

bool Online() {
    engine::Ref<InternetConnectivityCheck>& check = InternetConnectivityCheck::Instance();
    return check && check->IsAvailable();
}

bool InterstitialReady() {
    auto ads = MediationAdManager::Asset();
    return ads && ads->IsInterstitialReady();
}

bool AdvertFreeIntervalOver() {
    const auto config = StaticScriptable<GameConfig>::Instance();
    return PlayerData::adFreeGameplayInterval() > (config != nullptr ? config->AdFreeGameplayInterval : 60.0f);
}

/// Loads the scene, after an interstitial under placement when `advert`.
void LoadAfterAdvert(bool advert, const std::string& placement, const std::string& scene) {
    auto load = [scene] { engine::SceneManager::LoadScene(scene); };
    if (advert)
        AdsUtils::ShowInterstitialAd(placement, load, load, true);
    else
        load();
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

engine::Routine MapSceneButtonHUD::ShowAfterAFrame(engine::Ref<MapSceneButtonHUD> self) {
    co_await engine::Wait::NextFrame();
    if (!self) co_return;
    if (PlayerLevelXPController::Instance().level() < UnlockLevel()) {
        SetShown(self->Button, false);
        SetShown(self->Notif, false);
        PlayerLevelXPController::Instance().onLevelUp.Remove(self.Get(), &MapSceneButtonHUD::OnLevelUp);
        PlayerLevelXPController::Instance().onLevelUp.Add(self.Get(), &MapSceneButtonHUD::OnLevelUp);
    } else {
        SetShown(self->Button, true);
        self->RefreshNotif();
    }
}

void MapSceneButtonHUD::OnLevelUp() {
    if (PlayerLevelXPController::Instance().level() < UnlockLevel()) return;
    SetShown(Button, true);
    PlayerLevelXPController::Instance().onLevelUp.Remove(this, &MapSceneButtonHUD::OnLevelUp);
    *firstFocus = true;
    const std::string dialog = DialogId;
    if (Button)
        GameUtils::FocusAnimateUI(Button->transform(), [dialog] {
            if (DialogPanelController* panel = DialogPanelController::Instance(); panel && !dialog.empty())
                panel->PlayDialog(dialog);
        });
    RefreshNotif();
}

void MapSceneButtonHUD::RefreshNotif() {
    if (PlayerLevelXPController::Instance().level() < UnlockLevel()) return;
    const bool wanted = ExpeditionController::IsOnboardingActive() || !ExpeditionController::GetActiveIds().empty() ||
                        ExpeditionController::IsTimerExpired();
    if (wanted && !*firstFocus) {
        if (Button) GameUtils::FocusAnimateUI(Button->transform(), nullptr);
        *firstFocus = true;
    }
    SetShown(Notif, wanted);
}

void MapSceneButtonHUD::OnPress() {
    auto leave = [] {
        PlayerData::Save();
        const bool advert = Online() && !AdsUtils::IsNoAdsActive() && AdsUtils::IsActiveInCountry() &&
                            !ExpeditionController::IsOnboardingActive() && AdvertFreeIntervalOver() &&
                            InterstitialReady();
        LoadAfterAdvert(advert, "loading", "Map_Scene");
    };
    if (LoadingScreen* loading = LoadingScreen::Instance())
        loading->Fade(true, leave, 0.4f, 2.0f);
    else
        leave();
}

void MapSceneButtonHUD::OnDestroy() {
    if (PlayerLevelXPController::HasInstance())
        PlayerLevelXPController::Instance().onLevelUp.Remove(this, &MapSceneButtonHUD::OnLevelUp);
}

// ---- the map's way back to the camp ----

void ExpeditionMapSceneButtonHUD::Awake() {
    if (Button) Button->onClick.Add(this, &ExpeditionMapSceneButtonHUD::OnPress);
}

void ExpeditionMapSceneButtonHUD::OnPress() {
    YesNoPanel* dialog = YesNoPanel::Instance();
    const DataLoader& loader = DataLoader::Instance();
    if (dialog == nullptr) {
        Leave();
        return;
    }
    engine::Ref<ExpeditionMapSceneButtonHUD> self(this);
    dialog->Show(loader.GetLocalized("UI.Label.ExpeditionLeaveTitle"),
                 loader.GetLocalized("UI.Label.ExpeditionLeaveDescription"),
                 [self] { if (self) self->Leave(); }, nullptr);
}

void ExpeditionMapSceneButtonHUD::Leave() {
    PlayerData::Save();
    auto leave = [] {
        const bool advert = Online() && !AdsUtils::IsNoAdsActive() && AdsUtils::IsActiveInCountry() && InterstitialReady();
        LoadAfterAdvert(advert, "expedition_leave", "Game_Scene");
    };
    if (LoadingScreen* loading = LoadingScreen::Instance())
        loading->Fade(true, leave, 0.4f, 2.0f);
    else
        leave();
}

STONECLAW_COMPONENT(MapSceneButtonHUD, FIELD(Button), FIELD(Notif), FIELD(DialogId));
STONECLAW_COMPONENT(ExpeditionMapSceneButtonHUD, FIELD(Button));

} // namespace game
