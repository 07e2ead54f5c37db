/*
 * Runs a scene change in a fixed order: cover, save, optional interstitial, load. Without a
 * loading screen the same steps run at once.
 */
#include "modes/arena/ArenaTravel.h"

#include "core/config/GameConfig.h"
#include "core/net/InternetConnectivityCheck.h"
#include "core/scene/LoadingScreen.h"
#include "core/session/PlayerData.h"
#include "economy/ads/AdsUtils.h"
#include "economy/ads/MediationAdManager.h"
#include "engine/scene/SceneManager.h"
#include "modes/expedition/ExpeditionController.h"

namespace game::ArenaTravel {

bool InterstitialDue() {
    auto ads = MediationAdManager::Asset();
    // The null test on ads must stay ahead of the call through it; the chain stops at the first
    // failed condition.
    return InternetConnectivityCheck::IsAvailableNow() && !AdsUtils::IsNoAdsActive() &&
           !ExpeditionController::IsOnboardingActive() && AdsUtils::IsActiveInCountry() &&
           PlayerData::adFreeGameplayInterval() > GameConfig::Current().AdFreeGameplayInterval && ads &&
           ads->IsInterstitialReady();
}

void FadeSaveAndLoad(const std::string& scene, const std::string& placement) {
    // Captures copies, so the callback does not depend on the caller's strings still existing.
    auto covered = [scene, placement] {
        PlayerData::Save();
        auto load = [scene] { engine::SceneManager::LoadScene(scene); };
        // Decided when the callback runs, not when travel is requested. Both callback arguments
        // are the same load, so either one leads to the scene.
        if (InterstitialDue())
            AdsUtils::ShowInterstitialAd(placement, load, load, true);
        else
            load();
    };
    if (LoadingScreen* cover = LoadingScreen::Instance())
        cover->Fade(true, covered, 0.4f, 2.0f);
    else
        covered();
}

} // namespace game::ArenaTravel
