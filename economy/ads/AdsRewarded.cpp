// AdsUtils: rewarded videos.
#include <memory>

#include "core/net/InternetConnectivityCheck.h"
#include "core/session/PlayerData.h"
#include "economy/ads/AdsUtils.h"
#include "economy/ads/MediationAdManager.h"
#include "economy/analytics/AnalyticsManager.h"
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

/// One show's outcome: the first of watched, failed or closed ends it and drops the
/// subscriptions, so a later video never reaches this caller.
struct RewardedShow : std::enable_shared_from_this<RewardedShow> {
    std::string placementId;
    AdsUtils::Callback onAdComplete;
    AdsUtils::Callback onAdFail;
    int rewardHandle = 0;
    int failHandle = 0;
    int hiddenHandle = 0;
    bool ended = false;

    void Start(const std::string& unit) {
        auto& events = platform::Services::Ads().rewardedEvents;
        // The handlers own the show until it ends.
        auto self = shared_from_this();
        rewardHandle = events.onReceivedReward.Add(
            [self](const std::string&, const platform::AdReward&, const platform::AdInfo&) { self->Watched(); });
        failHandle = events.onDisplayFailed.Add(
            [self](const std::string&, const platform::AdErrorInfo&, const platform::AdInfo&) { self->Failed(); });
        hiddenHandle = events.onHidden.Add([self](const std::string&, const platform::AdInfo&) { self->End(); });
        platform::Services::Ads().ShowRewardedAd(unit, placementId);
    }
    void Watched() {
        if (ended) return;
        auto keep = shared_from_this();
        if (auto analytics = AnalyticsManager::Asset()) analytics->SendRVView(placementId);
        SendRewardedEvent(platform::AdAction::RewardReceived, placementId);
        auto complete = onAdComplete;
        End();
        Run(complete);
    }
    void Failed() {
        if (ended) return;
        auto keep = shared_from_this();
        Tell(AdsUtils::FailedText);
        SendRewardedEvent(platform::AdAction::FailedShow, placementId);
        auto fail = onAdFail;
        End();
        Run(fail);
    }
    void End() {
        if (ended) return;
        ended = true;
        auto keep = shared_from_this();  // removing the handlers releases their owners
        auto& events = platform::Services::Ads().rewardedEvents;
        events.onReceivedReward.Remove(rewardHandle);
        events.onDisplayFailed.Remove(failHandle);
        events.onHidden.Remove(hiddenHandle);
    }
};

void PlayRewarded(const std::string& placementId, AdsUtils::Callback onAdComplete, AdsUtils::Callback onAdFail) {
    if (!InternetConnectivityCheck::IsAvailableNow()) {
        Tell(AdsUtils::OfflineText);
        SendRewardedEvent(platform::AdAction::FailedShow, placementId);
        Run(onAdFail);
        return;
    }
    auto ads = MediationAdManager::Asset();
    platform::AdMediation& sdk = platform::Services::Ads();
    const std::string unit = ads ? ads->AndroidMediationRewardedVideoId : std::string();
    if (unit.empty() || !sdk.IsRewardedAdReady(unit)) {
        if (!unit.empty()) sdk.LoadRewardedAd(unit);
        Tell(AdsUtils::NotReadyText);
        SendRewardedEvent(platform::AdAction::FailedShow, placementId);
        Run(onAdFail);
        return;
    }
    PlayerData::ResetAdFreeInterval();
    PlayerData::Save();
    auto show = std::make_shared<RewardedShow>();
    show->placementId = placementId;
    show->onAdComplete = std::move(onAdComplete);
    show->onAdFail = std::move(onAdFail);
    show->Start(unit);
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
