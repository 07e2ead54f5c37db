/*
 * Passes the player's consent to analytics and adverts, and activates the social SDK either at
 * once or from its Init callback. A null analytics or advert asset skips just that service.
 */
#include "core/boot/ServiceStart.h"

#include "economy/ads/MediationAdManager.h"
#include "economy/analytics/AnalyticsManager.h"
#include "platform/Platform.h"

namespace game {
namespace {

void ActivateApp() {
    auto& social = platform::Services::Social();
    social.ActivateApp();
    social.LogAppEvent(platform::SocialSdk::kActivatedAppEvent, std::nullopt, {});
}

} // namespace

void ServiceStart::AnalyticsAndAdverts(bool consent) {
    if (auto analytics = AnalyticsManager::Asset()) analytics->Initialise().SetConsent(consent);
    // Consent goes in before Initialise, so adverts start with the answer already set.
    if (auto ads = MediationAdManager::Asset()) ads->SetConsent(consent).Initialise();
}

void ServiceStart::Social() {
    auto& social = platform::Services::Social();
    if (social.IsInitialized()) {
        ActivateApp();
        return;
    }
    // Activation waits for the callback and follows the option calls, so its event is logged after
    // they are set.
    social.Init([] {
        auto& sdk = platform::Services::Social();
        sdk.SetAdvertiserIdCollectionEnabled(true);
        sdk.SetAutoLogAppEventsEnabled(false);
        sdk.SetAdvertiserTrackingEnabled(true);
        sdk.SetDataProcessingOptions({});
        ActivateApp();
    });
}

} // namespace game
