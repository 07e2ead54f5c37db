// The default run's player and the adverts: it does nothing about them but
// watch, and tells what it sees.
#include "app/CampAutoPlay.h"

#include "core/scene/LoadingScreen.h"
#include "core/util/SameText.h"
#include "economy/ads/AdInterCounterController.h"
#include "economy/ads/BannerController.h"
#include "economy/ads/MediationAdManager.h"
#include "platform/Platform.h"
#include "platform/ads/AdMediationStandIn.h"

#include <typeinfo>

namespace app {

bool CampAutoPlay::WatchAdverts() {
    // Read each frame: the stand-in's exact type is told by its type record's address alone,
    // without a cast's search. Equal type ids compare their names, a read of a type record
    // nothing else touches in a frame, so it waits on memory; the address is in the table
    // the object points to. Another record of the same type (from another module) falls to
    // the cast, with the same result.
    platform::AdMediation& service = platform::Services::Ads();
    auto* sdk = &typeid(service) == &typeid(platform::AdMediationStandIn)
                    ? static_cast<platform::AdMediationStandIn*>(&service)
                    : dynamic_cast<platform::AdMediationStandIn*>(&service);
    // Held only for this call: the table does not change under it.
    game::MediationAdManager* ads = adverts_.manager.Get<game::MediationAdManager>(game::MediationAdManager::ASSET_ID);
    if (sdk == nullptr || ads == nullptr) return false;
    // The banner and the count are looked up again only once the stand-in says they changed.
    const std::uint64_t banners = sdk->BannerVersion();
    if (banners != adverts_.banners || !game::SameText(ads->AndroidMediationBannerId, adverts_.bannerUnit)) {
        const auto banner = sdk->Banner(ads->AndroidMediationBannerId);
        adverts_.bannerShown = banner && banner->visible;
        adverts_.banners = banners;
        adverts_.bannerUnit = ads->AndroidMediationBannerId;
    }
    const bool bannerShown = adverts_.bannerShown;
    if (bannerShown != bannerSeen_) {
        bannerSeen_ = bannerShown;
        Say(bannerShown ? "sees the advert banner at the foot of the screen" : "sees the advert banner go");
    }
    // The countdown and the cover are managers' objects switched on or off: read again only
    // once the panel stamps moved (a kept countdown was told when it began).
    const PanelStamps stamps = PanelStamps::Take();
    const bool screensKept = adverts_.screens.Holds(stamps);
    bool counting = adverts_.counting;
    if (!screensKept) {
        game::AdInterCounterController* counter =
            game::AdInterCounterController::HasInstance() ? game::AdInterCounterController::Instance() : nullptr;
        counting = counter != nullptr && counter->IsCounting();
        if (counting && !countdownSeen_) Say("sees the advert countdown: " + counter->AdCounterText->text());
    }
    countdownSeen_ = counting;
    const std::uint64_t calls = sdk->Log().Version();
    if (calls != adverts_.calls) {
        adverts_.interstitials = sdk->Log().Count("ShowInterstitial");
        adverts_.calls = calls;
    }
    const size_t shown = adverts_.interstitials;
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
    if (screensKept) return adverts_.covered;
    const game::LoadingScreen* cover = game::LoadingScreen::Instance();
    const bool covered = cover != nullptr && cover->AdContainer && cover->AdContainer->activeInHierarchy();
    adverts_.counting = counting;
    adverts_.covered = covered;
    adverts_.screens.Keep(stamps);
    return covered;
}

} // namespace app
