#include "economy/ads/AdInterCounterController.h"

#include "economy/ads/AdsUtils.h"
#include "economy/ads/MediationAdManager.h"

namespace game {

void AdInterCounterController::ForceShow(const std::string& id) {
    auto ads = MediationAdManager::Asset();
    if (!ads || !ads->IsInterstitialReady()) return;
    engine::Ref<AdInterCounterController> self(this);
    AdsUtils::ShowInterstitialAd(
        id, [self] { if (self) self->OnInterShownSuccess(); }, [self] { if (self) self->OnInterShownFail(); }, false);
}

} // namespace game
