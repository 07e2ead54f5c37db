// The default run's player and the adverts: it does nothing about them but
// watch, and tells what it sees.
#include "app/CampAutoPlay.h"

#include "core/scene/LoadingScreen.h"
#include "economy/ads/AdInterCounterController.h"
#include "economy/ads/BannerController.h"
#include "economy/ads/MediationAdManager.h"
#include "platform/Platform.h"
#include "platform/ads/AdMediationStandIn.h"

namespace app {

bool CampAutoPlay::WatchAdverts() {
    auto* sdk = dynamic_cast<platform::AdMediationStandIn*>(&platform::Services::Ads());
    auto ads = game::MediationAdManager::Asset();
    if (sdk == nullptr || !ads) return false;
    const auto banner = sdk->Banner(ads->AndroidMediationBannerId);
    const bool bannerShown = banner && banner->visible;
    if (bannerShown != bannerSeen_) {
        bannerSeen_ = bannerShown;
        Say(bannerShown ? "sees the advert banner at the foot of the screen" : "sees the advert banner go");
    }
    game::AdInterCounterController* counter =
        game::AdInterCounterController::HasInstance() ? game::AdInterCounterController::Instance() : nullptr;
    const bool counting = counter != nullptr && counter->IsCounting();
    if (counting && !countdownSeen_) Say("sees the advert countdown: " + counter->AdCounterText->text());
    countdownSeen_ = counting;
    const size_t shown = sdk->Log().Count("ShowInterstitial");
    if (shown > interstitialsSeen_) {
        const auto calls = sdk->Calls();
        std::string placement;
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->name == "ShowInterstitial" && it->args.size() > 1) {
                placement = it->args[1];
                break;
            }
        Say("watches an interstitial (" + placement + ")");
    }
    interstitialsSeen_ = shown;
    const game::LoadingScreen* cover = game::LoadingScreen::Instance();
    return cover != nullptr && cover->AdContainer && cover->AdContainer->activeInHierarchy();
}

} // namespace app
