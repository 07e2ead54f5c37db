// AdsUtils: rewarded videos.
#include <memory>

#include "core/net/InternetConnectivityCheck.h"
#include "core/session/PlayerData.h"
#include "economy/ads/AdsUtils.h"
#include "economy/ads/MediationAdManager.h"
#include "platform/Platform.h"
#include "ui/dialogs/ConfirmationPanel.h"
#include "ui/dialogs/RVConfirmationPanel.h"

namespace game {
namespace {

void Run(const AdsUtils::Callback& callback) {
    if (callback) callback();
}

void Tell(const char* text) {
    if (ConfirmationPanel* dialog = ConfirmationPanel::Instance()) dialog->Show(AdsUtils::FailedTitle, text, nullptr);
}

void SendRewardedEvent(platform::AdAction action, const std::string& placementId) {
    platform::Services::Analytics().AddAdEvent(action, platform::AdType::RewardedVideo, "unknown", placementId);
}

void PlayRewarded(const std::string& placementId, AdsUtils::Callback onAdComplete, AdsUtils::Callback onAdFail) {
    if (!InternetConnectivityCheck::IsAvailableNow()) {
        Tell(AdsUtils::OfflineText);
        SendRewardedEvent(platform::AdAction::FailedShow, placementId);
        Run(onAdFail);
        return;
    }
    auto ads = MediationAdManager::Asset();
    if (!ads || !ads->IsRewardedVideoReady()) {
        if (ads) ads->LoadRewardedAd();
        Tell(AdsUtils::NotReadyText);
        SendRewardedEvent(platform::AdAction::FailedShow, placementId);
        Run(onAdFail);
        return;
    }
    PlayerData::ResetAdFreeInterval();
    PlayerData::Save();
    // The adapter answers once per show: the reward, or a cancel (closed without the
    // reward, not shown, or its reload failed).
    ads->ShowRewarded(
        placementId,
        [placementId, onAdComplete] {
            SendRewardedEvent(platform::AdAction::RewardReceived, placementId);
            Run(onAdComplete);
        },
        [placementId, onAdFail] {
            Tell(AdsUtils::FailedText);
            SendRewardedEvent(platform::AdAction::FailedShow, placementId);
            Run(onAdFail);
        });
}

} // namespace

bool AdsUtils::IsRVFeatureAvailable() { return !IsVIPNoAdsActive(); }

void AdsUtils::ShowRewardedAd(const std::string& placementId, Callback onAdComplete, Callback onAdFail,
                              bool ignoreConfirmation) {
    RVConfirmationPanel* confirmation = ignoreConfirmation ? nullptr : RVConfirmationPanel::Instance();
    if (confirmation == nullptr) {
        PlayRewarded(placementId, std::move(onAdComplete), std::move(onAdFail));
        return;
    }
    confirmation->Show([placementId, onAdComplete, onAdFail] { PlayRewarded(placementId, onAdComplete, onAdFail); },
                       nullptr);
}

} // namespace game
