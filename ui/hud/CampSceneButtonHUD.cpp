/*
 * Takes a press through question, save, screen cover and optional advert to the scene load. Each
 * stage starts the next by callback, and stages that wait on the dialog or the cover hold a
 * checked reference to the button.
 */
#include "ui/hud/CampSceneButtonHUD.h"

#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/net/InternetConnectivityCheck.h"
#include "core/scene/LoadingScreen.h"
#include "core/session/PlayerData.h"
#include "economy/ads/AdsUtils.h"
#include "economy/ads/MediationAdManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "ui/dialogs/YesNoPanel.h"

namespace game {

void LeaveSceneButtonHUD::Awake() {
    if (Button) Button->onClick.Add(this, &LeaveSceneButtonHUD::OnPress);
}

void LeaveSceneButtonHUD::OnPress() {
    YesNoPanel* dialog = YesNoPanel::Instance();
    if (dialog == nullptr) {
        Leave();
        return;
    }
    const DataLoader& data = DataLoader::Instance();
    engine::Ref<LeaveSceneButtonHUD> self(this);
    dialog->Show(data.GetLocalized(TitleKey()), data.GetLocalized(DescriptionKey()),
                 [self] {
                     if (self) self->Leave();
                 },
                 nullptr);
}

void LeaveSceneButtonHUD::Leave() {
    PlayerData::Save();
    engine::Ref<LeaveSceneButtonHUD> self(this);
    auto covered = [self] {
        if (self) self->OnCovered();
    };
    // Without a loading screen the next stage runs at once, so leaving still works.
    if (LoadingScreen* cover = LoadingScreen::Instance()) {
        cover->Fade(true, covered, kFadeSeconds, kFadeDelay);
    } else {
        covered();
    }
}

// Cheap refusals come first; the advert manager is asked last, and a missing one means no advert.
bool LeaveSceneButtonHUD::ShouldShowInterstitial() const {
    if (!InternetConnectivityCheck::IsAvailableNow() || AdsUtils::IsNoAdsActive() || !AdsUtils::IsActiveInCountry())
        return false;
    // An interval equal to the configured one still refuses: with 60 configured, 60 shows none and
    // 61 may.
    if (TestsAdFreeInterval() && PlayerData::adFreeGameplayInterval() <= GameConfig::Current().AdFreeGameplayInterval)
        return false;
    auto ads = MediationAdManager::Asset();
    return ads && ads->IsInterstitialReady();
}

void LeaveSceneButtonHUD::OnCovered() {
    const std::string scene = SceneName();
    // Holds its own copy of the name, so the load does not need this button to exist when the
    // advert ends.
    auto load = [scene] { engine::SceneManager::LoadScene(scene); };
    if (ShouldShowInterstitial()) {
        // The same load serves both callbacks, so either outcome leads to the scene.
        AdsUtils::ShowInterstitialAd(Placement(), load, load, true);
    } else {
        load();
    }
}

STONECLAW_COMPONENT(LeaveSceneButtonHUD, FIELD(Button));
STONECLAW_COMPONENT_BASE(CampSceneButtonHUD, LeaveSceneButtonHUD);

} // namespace game
