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

[[maybe_unused]] const bool registered = ScriptableAssets::Register(
    MediationAdManager::ASSET_ID, [] { return ScriptableAsset::Of(std::make_shared<MediationAdManager>()); });

} // namespace

std::shared_ptr<MediationAdManager> MediationAdManager::Asset() {
    return ScriptableAssets::Find(ASSET_ID).As<MediationAdManager>();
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
    InitInterstitials();
    LoadInterstitial();
}

void MediationAdManager::InitInterstitials() {
    if (AndroidMediationInterstitialId.empty() || interstitialsHooked_) return;
    interstitialsHooked_ = true;
    std::weak_ptr<MediationAdManager> self = weak_from_this();
    auto& events = Sdk().interstitialEvents;
    events.onLoaded.Add([self](const std::string&, const platform::AdInfo&) {
        if (auto m = self.lock()) Raise(m->onInterstitialLoadedEventCallback);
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
        if (auto m = self.lock()) m->OnInterstitialDisplayFailed();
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
    onAdCompleteCallback = std::move(onComplete);
    onAdCancelCallback = std::move(onCancel);
    Sdk().ShowInterstitial(AndroidMediationInterstitialId, placementId);
    if (auto analytics = AnalyticsManager::Asset()) analytics->SendInterView(placementId);
}

void MediationAdManager::Finish(bool completed) {
    Callback run = completed ? std::move(onAdCompleteCallback) : std::move(onAdCancelCallback);
    onAdCompleteCallback = nullptr;
    onAdCancelCallback = nullptr;
    Raise(run);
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

void MediationAdManager::OnInterstitialDisplayFailed() {
    ++currentAttempt;
    if (currentAttempt < RetryAttemptBeforeFail) {
        LoadInterstitial();
        return;
    }
    OnInterstitialLoadFailed();
}

} // namespace game
