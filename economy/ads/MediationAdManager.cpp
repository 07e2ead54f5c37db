/*
 * Drives the advert SDK for one banner, one interstitial and one rewarded video, and turns its
 * events into the callbacks of whoever asked. Initialise starts the SDK, and its answer hooks the
 * events and requests the first adverts. Show stores a pair of complete and cancel callbacks, and
 * later events settle that pair through Finish, which runs at most one of the two. The pair, the
 * attempt counter and the pending retry are single fields shared by both full-screen roles. The
 * handlers given to the SDK hold weak pointers, so they do not keep the manager alive.
 */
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

// Registers the factory during static initialisation. It uses make_shared because weak_from_this,
// on which the event handlers depend, yields an empty pointer for an object that no shared_ptr
// owns.
[[maybe_unused]] const bool registered = ScriptableAssets::Register(
    MediationAdManager::ASSET_ID, [] { return ScriptableAsset::Of(std::make_shared<MediationAdManager>()); });

} // namespace

std::shared_ptr<MediationAdManager> MediationAdManager::Asset() {
    // Asked every frame.
    static ScriptableAssets::Kept entry;
    return entry.Find(ASSET_ID).As<MediationAdManager>();
}

MediationAdManager::MediationAdManager() : MediationId(platform::Services::Settings().Get("ads.sdk_key")) {}

MediationAdManager& MediationAdManager::Initialise() {
    // A second call while the SDK is running or still answering does nothing, so only one start-up
    // handler waits at a time.
    if (Sdk().IsInitialized() || waitingCallback) return *this;
    currentAttempt = 0;
    waitingCallback = true;
    std::weak_ptr<MediationAdManager> self = weak_from_this();
    // One-shot: the handler removes itself when the answer comes.
    auto handle = std::make_shared<int>(0);
    *handle = Sdk().onSdkInitialized.Add([self, handle](const platform::AdSdkConfiguration& configuration) {
        // The handle sits in shared storage because its value is known only once Add has returned,
        // after the lambda has already been made and has captured it.
        Sdk().onSdkInitialized.Remove(*handle);
        if (auto manager = self.lock()) manager->OnSDKInitilised(configuration);
    });
    // The handler is added, and the key and user id set, before InitializeSdk, so the start-up
    // sees both and its answer cannot come before there is a listener.
    Sdk().SetSdkKey(MediationId);
    Sdk().SetUserId(platform::Services::Device().UniqueIdentifier());
    Sdk().InitializeSdk();
    return *this;
}

MediationAdManager& MediationAdManager::SetConsent(bool consent) {
    Sdk().SetHasUserConsent(consent);
    // The second flag is the inverse of the first: a refusal, consent false, sets do-not-sell to
    // true.
    Sdk().SetDoNotSell(!consent);
    return *this;
}

void MediationAdManager::OnSDKInitilised(const platform::AdSdkConfiguration& configuration) {
    // Cleared on failure too, which lets a later Initialise try again.
    waitingCallback = false;
    if (!configuration.isSuccessfullyInitialized) return;
    // Every role is set up and its first advert asked for now: a rewarded video that is
    // only loaded on the first request would fail that request.
    InitInterstitials();
    // Hooks come before the load requests so that the first load events already have listeners.
    InitRewardedVideo();
    LoadBanner();
    LoadInterstitial();
    LoadRewardedAd();
    SubscribeRevenue();
}

void MediationAdManager::SubscribeRevenue() {
    // Handlers added here are never removed, so hooking twice would report each payment twice.
    if (revenueHooked_) return;
    revenueHooked_ = true;
    std::weak_ptr<MediationAdManager> self = weak_from_this();
    auto revenue = [self](const std::string& unit, const platform::AdInfo& info) {
        if (auto m = self.lock()) m->OnAdRevenuePaidEvent(unit, info);
    };
    Sdk().interstitialEvents.onRevenuePaid.Add(revenue);
    Sdk().rewardedEvents.onRevenuePaid.Add(revenue);
    Sdk().bannerEvents.onRevenuePaid.Add(revenue);
    // A banner's impression is logged from its revenue event, whereas the full-screen roles log
    // theirs in OnDisplayed.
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
    // Dropping the earlier pair of handlers first means that repeated calls leave one pair in
    // place and one load is not answered twice.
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
    // The callback is taken out and both slots are emptied before it runs. A callback that
    // installs a new listener therefore keeps it, and one answer, loaded or failed, uses up both
    // slots.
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
    // The colour is set again on each show: opaque black, with the alpha at 1.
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
    // With no banner unit configured the caller gets a default rectangle and the SDK is not asked.
    return AndroidMediationBannerId.empty() ? platform::AdRect{} : Sdk().GetBannerLayout(AndroidMediationBannerId);
}

// ---- interstitials ----

void MediationAdManager::InitInterstitials() {
    // The flag keeps the handlers from being added twice, which would run each listener twice per
    // event. An empty unit id leaves the role unhooked, and the load and ready methods then refuse
    // it as well.
    if (AndroidMediationInterstitialId.empty() || interstitialsHooked_) return;
    interstitialsHooked_ = true;
    Hook(Sdk().interstitialEvents, Role::Interstitial);
}

void MediationAdManager::LoadInterstitial() {
    if (!AndroidMediationInterstitialId.empty()) Sdk().LoadInterstitial(AndroidMediationInterstitialId);
}

bool MediationAdManager::IsInterstitialReady() const {
    return !AndroidMediationInterstitialId.empty() && Sdk().IsInterstitialReady(AndroidMediationInterstitialId);
}

void MediationAdManager::ShowInterstitial(const std::string& placementId, Callback onComplete, Callback onCancel) {
    Show(Role::Interstitial, placementId, std::move(onComplete), std::move(onCancel));
}

// ---- rewarded videos ----

void MediationAdManager::InitRewardedVideo() {
    if (AndroidMediationRewardedVideoId.empty() || rewardedHooked_) return;
    rewardedHooked_ = true;
    auto& events = Sdk().rewardedEvents;
    Hook(events, Role::Rewarded);
    std::weak_ptr<MediationAdManager> self = weak_from_this();
    events.onRevenuePaid.Add([self](const std::string&, const platform::AdInfo&) {
        if (auto m = self.lock()) Raise(m->onRewardedAdRevenuePaidEventCallback);
    });
    events.onReceivedReward.Add([self](const std::string&, const platform::AdReward&, const platform::AdInfo&) {
        if (auto m = self.lock()) {
            Raise(m->onRewardedAdReceivedRewardEventCallback);
            // The reward settles the pair as completed. The hidden event that follows finds both
            // callbacks empty, so a watched video does not also run its cancel.
            m->Finish(true);
        }
    });
}

void MediationAdManager::LoadRewardedAd() {
    if (!AndroidMediationRewardedVideoId.empty()) Sdk().LoadRewardedAd(AndroidMediationRewardedVideoId);
}

bool MediationAdManager::IsRewardedVideoReady() const {
    return !AndroidMediationRewardedVideoId.empty() && Sdk().IsRewardedAdReady(AndroidMediationRewardedVideoId);
}

void MediationAdManager::ShowRewarded(const std::string& placementId, Callback onComplete, Callback onCancel) {
    Show(Role::Rewarded, placementId, std::move(onComplete), std::move(onCancel));
}

// ---- what both full-screen roles share ----

const MediationAdManager::Callback& MediationAdManager::Listener(Role role, const Callback& interstitial,
                                                                const Callback& rewarded) {
    return role == Role::Interstitial ? interstitial : rewarded;
}

// Adds the handlers common to both roles. Each lambda carries the role, so one set of methods
// serves interstitials and videos and Listener picks the matching callback.
void MediationAdManager::Hook(platform::FullscreenAdEvents& events, Role role) {
    std::weak_ptr<MediationAdManager> self = weak_from_this();
    events.onLoaded.Add([self, role](const std::string&, const platform::AdInfo&) {
        if (auto m = self.lock()) m->OnLoaded(role);
    });
    events.onLoadFailed.Add([self, role](const std::string&, const platform::AdErrorInfo&) {
        if (auto m = self.lock()) m->OnLoadFailed(role);
    });
    events.onDisplayed.Add([self, role](const std::string&, const platform::AdInfo& info) {
        if (auto m = self.lock()) m->OnDisplayed(role, info);
    });
    events.onClicked.Add([self, role](const std::string&, const platform::AdInfo&) {
        if (auto m = self.lock()) {
            Raise(Listener(role, m->onInterstitialClickedEventCallback, m->onRewardedAdClickedEventCallback));
        }
    });
    events.onHidden.Add([self, role](const std::string&, const platform::AdInfo&) {
        if (auto m = self.lock()) m->OnHidden(role);
    });
    events.onDisplayFailed.Add([self, role](const std::string&, const platform::AdErrorInfo&, const platform::AdInfo&) {
        if (auto m = self.lock()) m->OnDisplayFailed(role);
    });
}

void MediationAdManager::OnLoaded(Role role) {
    Raise(Listener(role, onInterstitialLoadedEventCallback, onRewardedAdLoadedEventCallback));
    // This comes after the listener has run, and shows the advert only if a failed display of the
    // same role is waiting for this reload.
    ShowAgainIfWaiting(role);
}

void MediationAdManager::OnLoadFailed(Role role) {
    Raise(Listener(role, onInterstitialLoadFailedEventCallback, onRewardedAdLoadFailedEventCallback));
    // A failed load also ends a wait begun by OnDisplayFailed: the retry is dropped and the
    // caller's cancel runs.
    Finish(false);
}

void MediationAdManager::OnDisplayed(Role role, const platform::AdInfo& info) {
    Raise(Listener(role, onInterstitialDisplayedEventCallback, onRewardedAdDisplayedEventCallback));
    // An interstitial completes when it shows; a video only with its reward.
    if (role == Role::Interstitial) Finish(true);
    if (auto analytics = AnalyticsManager::Asset()) analytics->LogSocialAdImpressionEvent(info);
}

void MediationAdManager::OnHidden(Role role) {
    Raise(Listener(role, onInterstitialHiddenEventCallback, onRewardedAdHiddenEventCallback));
    // Closed: a pair still waiting hears its cancel (a video closed before its reward).
    if (role == Role::Interstitial) onAdCompleteCallback = nullptr;
    // After a displayed interstitial or a rewarded video the pair is already gone and this runs
    // nothing. A video closed without its reward still has its pair, so its cancel runs here.
    Finish(false);
    // Asks for the next advert as soon as this one closes, so that one can be ready for the next
    // request.
    Load(role);
}

bool MediationAdManager::IsReady(Role role) const {
    return role == Role::Interstitial ? IsInterstitialReady() : IsRewardedVideoReady();
}

void MediationAdManager::Load(Role role) {
    if (role == Role::Interstitial) LoadInterstitial();
    else LoadRewardedAd();
}

void MediationAdManager::ShowNow(Role role, const std::string& placementId) {
    if (role == Role::Interstitial) Sdk().ShowInterstitial(AndroidMediationInterstitialId, placementId);
    else Sdk().ShowRewardedAd(AndroidMediationRewardedVideoId, placementId);
}

void MediationAdManager::Show(Role role, const std::string& placementId, Callback onComplete, Callback onCancel) {
    // With nothing ready the request is not queued: a load is started for later, the cancel runs
    // at once and onComplete is dropped.
    if (!IsReady(role)) {
        Load(role);
        Raise(onCancel);
        return;
    }
    // Each new request gets a full set of attempts and forgets any retry left from an earlier one.
    currentAttempt = 0;
    retry_.reset();
    pendingPlacement_ = placementId;
    // The pair is stored before ShowNow because the events that settle it may arrive as soon as
    // the SDK is called.
    onAdCompleteCallback = std::move(onComplete);
    onAdCancelCallback = std::move(onCancel);
    ShowNow(role, placementId);
    // The view is sent when the show is requested, not when the advert appears. Showing it again
    // after a reload goes through ShowNow alone and sends no second view.
    if (auto analytics = AnalyticsManager::Asset()) {
        if (role == Role::Interstitial) analytics->SendInterView(placementId);
        else analytics->SendRVView(placementId);
    }
}

void MediationAdManager::OnDisplayFailed(Role role) {
    ++currentAttempt;
    // The counter goes back to zero in Show, not after a reload, so failures add up over one
    // request. With a limit of 3, say, the first two failures reload and the third goes to
    // OnLoadFailed, which runs the cancel.
    if (currentAttempt >= RetryAttemptBeforeFail) {
        OnLoadFailed(role);
        return;
    }
    // The pair is kept: the caller hears once the advert shows after its reload, or
    // when it fails for good.
    if (onAdCompleteCallback || onAdCancelCallback) retry_ = Retry{role, pendingPlacement_};
    Load(role);
}

void MediationAdManager::ShowAgainIfWaiting(Role role) {
    if (!retry_ || retry_->role != role) return;
    // The placement is moved out before reset destroys the retry that holds it. Clearing the retry
    // before showing means that one reload triggers one show.
    const std::string placement = std::move(retry_->placementId);
    retry_.reset();
    if (IsReady(role)) ShowNow(role, placement);
}

void MediationAdManager::Finish(bool completed) {
    retry_.reset();
    // The chosen callback is moved to a local and both fields are cleared before it runs, so it
    // may call Show again without its new pair being wiped. The explicit clearing is needed
    // because a moved-from std::function is not guaranteed to be empty.
    Callback run = completed ? std::move(onAdCompleteCallback) : std::move(onAdCancelCallback);
    onAdCompleteCallback = nullptr;
    onAdCancelCallback = nullptr;
    Raise(run);
}

} // namespace game
