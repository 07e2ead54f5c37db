#include "economy/ads/MediationAdManager.h"

#include "core/ScriptableAssets.h"
#include "economy/analytics/AnalyticsManager.h"
#include "platform/Platform.h"

namespace game {
namespace {

void Raise(const MediationAdManager::Callback& callback) {
    if (callback) callback();
}

platform::AdMediation& Sdk() { return platform::Services::Ads(); }

} // namespace

std::shared_ptr<MediationAdManager> MediationAdManager::Asset() {
    return ScriptableAssets::Find("MediationAdManager").As<MediationAdManager>();
}

MediationAdManager::MediationAdManager() : MediationId(platform::Services::Settings().Get("ads.sdk_key")) {}

MediationAdManager& MediationAdManager::Initialise() {
    if (Sdk().IsInitialized() || waitingCallback) return *this;
    currentAttempt = 0;
    waitingCallback = true;
    std::weak_ptr<MediationAdManager> self = weak_from_this();
    // One-shot: the handler removes itself when the answer comes.
    auto handle = std::make_shared<int>(0);
    *handle = Sdk().onSdkInitialized.Add([self, handle](const platform::AdSdkConfiguration& configuration) {
        Sdk().onSdkInitialized.Remove(*handle);
        if (auto manager = self.lock()) manager->OnSDKInitilised(configuration);
    });
    Sdk().SetSdkKey(MediationId);
    Sdk().SetUserId(platform::Services::Device().UniqueIdentifier());
    Sdk().InitializeSdk();
    return *this;
}

MediationAdManager& MediationAdManager::SetConsent(bool consent) {
    Sdk().SetHasUserConsent(consent);
    Sdk().SetDoNotSell(!consent);
    return *this;
}

void MediationAdManager::OnSDKInitilised(const platform::AdSdkConfiguration& configuration) {
    waitingCallback = false;
    if (!configuration.isSuccessfullyInitialized) return;
    // Every role is set up and its first advert asked for now: a rewarded video that is
    // only loaded on the first request would fail that request.
    InitInterstitials();
    InitRewardedVideo();
    LoadBanner();
    LoadInterstitial();
    LoadRewardedAd();
    SubscribeRevenue();
}

void MediationAdManager::SubscribeRevenue() {
    if (revenueHooked_) return;
    revenueHooked_ = true;
    std::weak_ptr<MediationAdManager> self = weak_from_this();
    auto revenue = [self](const std::string& unit, const platform::AdInfo& info) {
        if (auto m = self.lock()) m->OnAdRevenuePaidEvent(unit, info);
    };
    Sdk().interstitialEvents.onRevenuePaid.Add(revenue);
    Sdk().rewardedEvents.onRevenuePaid.Add(revenue);
    Sdk().bannerEvents.onRevenuePaid.Add(revenue);
    Sdk().bannerEvents.onRevenuePaid.Add([self](const std::string& unit, const platform::AdInfo& info) {
        if (auto m = self.lock()) m->OnBannerDisplayedEvent(unit, info);
    });
    Sdk().onMRecRevenuePaid.Add(revenue);
}

void MediationAdManager::OnAdRevenuePaidEvent(const std::string& adUnitId, const platform::AdInfo& impressionData) {
    (void)adUnitId;
    if (auto analytics = AnalyticsManager::Asset()) analytics->SendAdRevenuePaidEventCrashAnalytics(impressionData);
}

void MediationAdManager::OnBannerDisplayedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo) {
    (void)adUnitId;
    if (auto analytics = AnalyticsManager::Asset()) analytics->LogSocialAdImpressionEvent(adInfo);
}

// ---- banner ----

void MediationAdManager::LoadBanner() {
    if (AndroidMediationBannerId.empty()) return;
    UnsubscribeBanner();
    std::weak_ptr<MediationAdManager> self = weak_from_this();
    bannerLoadedHandle_ = Sdk().bannerEvents.onLoaded.Add([self](const std::string&, const platform::AdInfo&) {
        if (auto m = self.lock()) m->OnBannerLoadedEvent();
    });
    bannerFailedHandle_ = Sdk().bannerEvents.onLoadFailed.Add([self](const std::string&, const platform::AdErrorInfo&) {
        if (auto m = self.lock()) m->OnBannerFailedEvent();
    });
    Sdk().CreateBanner(AndroidMediationBannerId, platform::BannerPosition::BottomCenter);
}

void MediationAdManager::UnsubscribeBanner() {
    Sdk().bannerEvents.onLoaded.Remove(bannerLoadedHandle_);
    Sdk().bannerEvents.onLoadFailed.Remove(bannerFailedHandle_);
    bannerLoadedHandle_ = 0;
    bannerFailedHandle_ = 0;
}

void MediationAdManager::OnBannerLoadedEvent() {
    UnsubscribeBanner();
    Callback loaded = std::move(onBannerLoadedEventCallback);
    onBannerLoadedEventCallback = nullptr;
    onBannerFailedEventCallback = nullptr;
    Raise(loaded);
}

void MediationAdManager::OnBannerFailedEvent() {
    UnsubscribeBanner();
    Callback failed = std::move(onBannerFailedEventCallback);
    onBannerLoadedEventCallback = nullptr;
    onBannerFailedEventCallback = nullptr;
    Raise(failed);
}

void MediationAdManager::ShowBanner() {
    if (AndroidMediationBannerId.empty()) return;
    Sdk().SetBannerBackgroundColor(AndroidMediationBannerId, platform::AdColor{0.0f, 0.0f, 0.0f, 1.0f});
    Sdk().ShowBanner(AndroidMediationBannerId);
}

void MediationAdManager::HideBanner() {
    if (!AndroidMediationBannerId.empty()) Sdk().HideBanner(AndroidMediationBannerId);
}

void MediationAdManager::DestroyBanner() {
    if (!AndroidMediationBannerId.empty()) Sdk().DestroyBanner(AndroidMediationBannerId);
}

platform::AdRect MediationAdManager::GetBannerLayout() const {
    return AndroidMediationBannerId.empty() ? platform::AdRect{} : Sdk().GetBannerLayout(AndroidMediationBannerId);
}

// ---- interstitials ----

void MediationAdManager::InitInterstitials() {
    if (AndroidMediationInterstitialId.empty() || interstitialsHooked_) return;
    interstitialsHooked_ = true;
    std::weak_ptr<MediationAdManager> self = weak_from_this();
    auto& events = Sdk().interstitialEvents;
    events.onLoaded.Add([self](const std::string&, const platform::AdInfo&) {
        if (auto m = self.lock()) m->OnInterstitialLoaded();
    });
    events.onLoadFailed.Add([self](const std::string&, const platform::AdErrorInfo&) {
        if (auto m = self.lock()) m->OnInterstitialLoadFailed();
    });
    events.onDisplayed.Add([self](const std::string&, const platform::AdInfo& info) {
        if (auto m = self.lock()) m->OnInterstitialDisplayed(info);
    });
    events.onClicked.Add([self](const std::string&, const platform::AdInfo&) {
        if (auto m = self.lock()) Raise(m->onInterstitialClickedEventCallback);
    });
    events.onHidden.Add([self](const std::string&, const platform::AdInfo&) {
        if (auto m = self.lock()) m->OnInterstitialHidden();
    });
    events.onDisplayFailed.Add([self](const std::string&, const platform::AdErrorInfo&, const platform::AdInfo&) {
        if (auto m = self.lock()) m->OnDisplayFailed(Role::Interstitial);
    });
}

void MediationAdManager::LoadInterstitial() {
    if (!AndroidMediationInterstitialId.empty()) Sdk().LoadInterstitial(AndroidMediationInterstitialId);
}

bool MediationAdManager::IsInterstitialReady() const {
    return !AndroidMediationInterstitialId.empty() && Sdk().IsInterstitialReady(AndroidMediationInterstitialId);
}

void MediationAdManager::ShowInterstitial(const std::string& placementId, Callback onComplete, Callback onCancel) {
    if (!IsInterstitialReady()) {
        LoadInterstitial();
        Raise(onCancel);
        return;
    }
    currentAttempt = 0;
    retry_.reset();
    pendingPlacement_ = placementId;
    onAdCompleteCallback = std::move(onComplete);
    onAdCancelCallback = std::move(onCancel);
    Sdk().ShowInterstitial(AndroidMediationInterstitialId, placementId);
    if (auto analytics = AnalyticsManager::Asset()) analytics->SendInterView(placementId);
}

void MediationAdManager::OnInterstitialLoaded() {
    Raise(onInterstitialLoadedEventCallback);
    ShowAgainIfWaiting(Role::Interstitial);
}

void MediationAdManager::OnInterstitialLoadFailed() {
    Raise(onInterstitialLoadFailedEventCallback);
    Finish(false);
}

void MediationAdManager::OnInterstitialDisplayed(const platform::AdInfo& info) {
    Raise(onInterstitialDisplayedEventCallback);
    Finish(true);
    if (auto analytics = AnalyticsManager::Asset()) analytics->LogSocialAdImpressionEvent(info);
}

void MediationAdManager::OnInterstitialHidden() {
    Raise(onInterstitialHiddenEventCallback);
    onAdCompleteCallback = nullptr;
    Finish(false);
    LoadInterstitial();
}

// ---- rewarded videos ----

void MediationAdManager::InitRewardedVideo() {
    if (AndroidMediationRewardedVideoId.empty() || rewardedHooked_) return;
    rewardedHooked_ = true;
    std::weak_ptr<MediationAdManager> self = weak_from_this();
    auto& events = Sdk().rewardedEvents;
    events.onLoaded.Add([self](const std::string&, const platform::AdInfo&) {
        if (auto m = self.lock()) m->OnRewardedAdLoaded();
    });
    events.onLoadFailed.Add([self](const std::string&, const platform::AdErrorInfo&) {
        if (auto m = self.lock()) m->OnRewardedAdLoadFailed();
    });
    events.onDisplayed.Add([self](const std::string&, const platform::AdInfo& info) {
        if (auto m = self.lock()) m->OnRewardedAdDisplayed(info);
    });
    events.onClicked.Add([self](const std::string&, const platform::AdInfo&) {
        if (auto m = self.lock()) Raise(m->onRewardedAdClickedEventCallback);
    });
    events.onRevenuePaid.Add([self](const std::string&, const platform::AdInfo&) {
        if (auto m = self.lock()) Raise(m->onRewardedAdRevenuePaidEventCallback);
    });
    events.onHidden.Add([self](const std::string&, const platform::AdInfo&) {
        if (auto m = self.lock()) m->OnRewardedAdHidden();
    });
    events.onDisplayFailed.Add([self](const std::string&, const platform::AdErrorInfo&, const platform::AdInfo&) {
        if (auto m = self.lock()) m->OnDisplayFailed(Role::Rewarded);
    });
    events.onReceivedReward.Add([self](const std::string&, const platform::AdReward&, const platform::AdInfo&) {
        if (auto m = self.lock()) m->OnRewardedAdReceivedReward();
    });
}

void MediationAdManager::LoadRewardedAd() {
    if (!AndroidMediationRewardedVideoId.empty()) Sdk().LoadRewardedAd(AndroidMediationRewardedVideoId);
}

bool MediationAdManager::IsRewardedVideoReady() const {
    return !AndroidMediationRewardedVideoId.empty() && Sdk().IsRewardedAdReady(AndroidMediationRewardedVideoId);
}

void MediationAdManager::ShowRewarded(const std::string& placementId, Callback onComplete, Callback onCancel) {
    if (!IsRewardedVideoReady()) {
        LoadRewardedAd();
        Raise(onCancel);
        return;
    }
    currentAttempt = 0;
    retry_.reset();
    pendingPlacement_ = placementId;
    onAdCompleteCallback = std::move(onComplete);
    onAdCancelCallback = std::move(onCancel);
    Sdk().ShowRewardedAd(AndroidMediationRewardedVideoId, placementId);
    if (auto analytics = AnalyticsManager::Asset()) analytics->SendRVView(placementId);
}

void MediationAdManager::OnRewardedAdLoaded() {
    Raise(onRewardedAdLoadedEventCallback);
    ShowAgainIfWaiting(Role::Rewarded);
}

void MediationAdManager::OnRewardedAdLoadFailed() {
    Raise(onRewardedAdLoadFailedEventCallback);
    Finish(false);
}

void MediationAdManager::OnRewardedAdDisplayed(const platform::AdInfo& info) {
    Raise(onRewardedAdDisplayedEventCallback);
    if (auto analytics = AnalyticsManager::Asset()) analytics->LogSocialAdImpressionEvent(info);
}

void MediationAdManager::OnRewardedAdHidden() {
    Raise(onRewardedAdHiddenEventCallback);
    Finish(false);
    LoadRewardedAd();
}

void MediationAdManager::OnRewardedAdReceivedReward() {
    Raise(onRewardedAdReceivedRewardEventCallback);
    Finish(true);
}

// ---- outcomes ----

void MediationAdManager::OnDisplayFailed(Role role) {
    ++currentAttempt;
    if (currentAttempt >= RetryAttemptBeforeFail) {
        if (role == Role::Interstitial) OnInterstitialLoadFailed();
        else OnRewardedAdLoadFailed();
        return;
    }
    // The pair is kept: the caller hears once the advert shows after its reload, or
    // when it fails for good.
    if (onAdCompleteCallback || onAdCancelCallback) retry_ = Retry{role, pendingPlacement_};
    if (role == Role::Interstitial) LoadInterstitial();
    else LoadRewardedAd();
}

void MediationAdManager::ShowAgainIfWaiting(Role role) {
    if (!retry_ || retry_->role != role) return;
    const std::string placement = std::move(retry_->placementId);
    retry_.reset();
    if (role == Role::Interstitial) {
        if (IsInterstitialReady()) Sdk().ShowInterstitial(AndroidMediationInterstitialId, placement);
    } else if (IsRewardedVideoReady()) {
        Sdk().ShowRewardedAd(AndroidMediationRewardedVideoId, placement);
    }
}

void MediationAdManager::Finish(bool completed) {
    retry_.reset();
    Callback run = completed ? std::move(onAdCompleteCallback) : std::move(onAdCancelCallback);
    onAdCompleteCallback = nullptr;
    onAdCancelCallback = nullptr;
    Raise(run);
}

} // namespace game
