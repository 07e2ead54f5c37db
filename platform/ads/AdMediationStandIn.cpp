/*
 * Plays the ad SDK's part from the values in script. A call that acts is logged first, then
 * changes state under mutex_, then hands its events to deliverer_ as closures, so listeners find
 * the state already updated. Load puts a unit into ready_ and BeginShow takes it out when the
 * advert shows, so showing again needs another load or SetReady. Configure has to run before
 * KeepConsentIn, because it overwrites the consent flag that the stored one is combined with.
 */
#include "platform/ads/AdMediationStandIn.h"

#include <nlohmann/json.hpp>

#include "engine/io/AtomicFile.h"
#include "engine/util/Debug.h"
#include "platform/Guarded.h"
#include "platform/Settings.h"

namespace platform {

namespace {
constexpr const char* kInterstitial = "INTER";
constexpr const char* kRewarded = "REWARDED";
constexpr const char* kBanner = "BANNER";
constexpr size_t kConsentFileLimit = 4096;
} // namespace

void AdMediationStandIn::Configure(const Settings& settings) {
    script.initSucceeds = settings.GetBool("ads.init_succeeds");
    script.loadsSucceed = settings.GetBool("ads.ready");
    // Any text other than display_failed, an empty one included, means Shown; the rewarded outcome
    // below falls back to Watched in the same way.
    script.interstitialOutcome = settings.Get("ads.interstitial_outcome") == "display_failed"
                                     ? AdScript::InterstitialOutcome::DisplayFailed
                                     : AdScript::InterstitialOutcome::Shown;
    std::string rewarded = settings.Get("ads.rewarded_outcome");
    script.rewardedOutcome = rewarded == "closed_early"     ? AdScript::RewardedOutcome::ClosedEarly
                             : rewarded == "display_failed" ? AdScript::RewardedOutcome::DisplayFailed
                                                            : AdScript::RewardedOutcome::Watched;
    script.bannerLoads = settings.GetBool("ads.banner_loads");
    script.bannerHeightDp = static_cast<float>(settings.GetNumber("ads.banner_height_dp"));
    script.impression.revenue = settings.GetNumber("ads.revenue");
    WriteLocked(mutex_, hasUserConsent_, settings.GetBool("ads.stored_consent"));
    deliverer_.SetMode(DeliveryFromSettings(settings));
}

void AdMediationStandIn::KeepConsentIn(const std::filesystem::path& file) {
    std::lock_guard lock(mutex_);
    consentFile_ = file;
    std::error_code ec;
    // The path is already remembered, so after this early return the first change of a flag
    // creates the file. Passing ec keeps a file system error from throwing; it then counts as no
    // file.
    if (!std::filesystem::exists(file, ec)) return;
    std::string error;
    const std::optional<std::string> text = engine::ReadFileBytes(file, kConsentFileLimit, &error);
    const nlohmann::json stored =
        text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json(nlohmann::json::value_t::discarded);
    // is_object() has to come first because value() throws on any other JSON type. A missing key
    // yields null, which is not a boolean, so a file with just one of the two flags is ignored
    // whole.
    if (!stored.is_object() || !stored.value("hasUserConsent", nlohmann::json()).is_boolean() ||
        !stored.value("doNotSell", nlohmann::json()).is_boolean()) {
        engine::Debug::LogWarning("ad SDK: ignoring the unreadable stored consent in " + file.string() +
                                  (error.empty() ? "" : ": " + error));
        return;
    }
    // Consent is combined with OR: true from the settings and false from the file gives true.
    // doNotSell_ simply takes the stored value.
    hasUserConsent_ = hasUserConsent_ || stored["hasUserConsent"].get<bool>();
    doNotSell_ = stored["doNotSell"].get<bool>();
}

// The caller holds mutex_, so both flags are written as one consistent pair. A failed write is
// only logged: the flags in memory stay changed, and the next change tries again.
void AdMediationStandIn::StoreConsentLocked() const {
    if (consentFile_.empty()) return;
    const nlohmann::json stored = {{"hasUserConsent", hasUserConsent_}, {"doNotSell", doNotSell_}};
    std::string error;
    if (!engine::WriteFileAtomic(consentFile_, stored.dump(), &error)) {
        engine::Debug::LogWarning("ad SDK: cannot keep the consent: " + error);
    }
}

// Takes mutex_ itself, so it must not be called with the lock held.
void AdMediationStandIn::SetReady(const std::string& adUnitId, bool ready) {
    std::lock_guard lock(mutex_);
    if (ready) ready_.insert(adUnitId);
    else ready_.erase(adUnitId);
}

std::optional<BannerState> AdMediationStandIn::Banner(const std::string& adUnitId) const {
    std::lock_guard lock(mutex_);
    auto it = banners_.find(adUnitId);
    if (it == banners_.end()) return std::nullopt;
    return it->second;
}

std::string AdMediationStandIn::SdkKey() const { return ReadLocked(mutex_, sdkKey_); }
std::string AdMediationStandIn::UserId() const { return ReadLocked(mutex_, userId_); }
int AdMediationStandIn::DebuggerShown() const { return ReadLocked(mutex_, debuggerShown_); }
bool AdMediationStandIn::IsInitialized() const { return ReadLocked(mutex_, initialized_); }
bool AdMediationStandIn::HasUserConsent() const { return ReadLocked(mutex_, hasUserConsent_); }
bool AdMediationStandIn::IsDoNotSell() const { return ReadLocked(mutex_, doNotSell_); }

AdInfo AdMediationStandIn::Impression(const std::string& adUnitId, const std::string& format,
                                      const std::string& placement) const {
    AdInfo info = script.impression;
    info.adUnitId = adUnitId;
    info.adFormat = format;
    info.placement = placement;
    return info;
}

void AdMediationStandIn::SetSdkKey(const std::string& key) {
    // The key is a secret: the log shows only whether one was given.
    log_.Record("SetSdkKey", {key.empty() ? "(empty)" : "(key)"});
    WriteLocked(mutex_, sdkKey_, key);
}

void AdMediationStandIn::SetUserId(const std::string& userId) {
    log_.Record("SetUserId", {userId});
    WriteLocked(mutex_, userId_, userId);
}

void AdMediationStandIn::InitializeSdk() {
    log_.Record("InitializeSdk");
    bool success = script.initSucceeds;
    // Set before the event is handed over, so a listener that asks IsInitialized() gets the result
    // the event carries. A scripted failure raises the event too, with false.
    WriteLocked(mutex_, initialized_, success);
    deliverer_.Deliver([this, success] { onSdkInitialized.Raise(AdSdkConfiguration{success}); });
}

void AdMediationStandIn::SetHasUserConsent(bool consent) {
    log_.Record("SetHasUserConsent", {ArgText(consent)});
    SetConsentFlag(&AdMediationStandIn::hasUserConsent_, consent);
}

void AdMediationStandIn::SetDoNotSell(bool doNotSell) {
    log_.Record("SetDoNotSell", {ArgText(doNotSell)});
    SetConsentFlag(&AdMediationStandIn::doNotSell_, doNotSell);
}

// The pointer to member lets both flags share the lock, the comparison and the write. An equal
// value returns early: refusing consent when the flag is already false writes no file.
void AdMediationStandIn::SetConsentFlag(bool AdMediationStandIn::*flag, bool value) {
    std::lock_guard lock(mutex_);
    if (this->*flag == value) return;
    this->*flag = value;
    StoreConsentLocked();
}

void AdMediationStandIn::Load(FullscreenAdEvents& events, const std::string& adUnitId, const char* format) {
    // Readiness is settled before the event goes out, so an onLoaded listener may show the advert
    // at once. A failed load also removes readiness left by an earlier load of the unit.
    SetReady(adUnitId, script.loadsSucceed);
    if (script.loadsSucceed) {
        DeliverEvent(events.onLoaded, Impression(adUnitId, format, ""));
    } else {
        deliverer_.Deliver([&events, adUnitId] { events.onLoadFailed.Raise(adUnitId, AdErrorInfo{204, "No fill"}); });
    }
}

void AdMediationStandIn::LoadInterstitial(const std::string& adUnitId) {
    log_.Record("LoadInterstitial", {adUnitId});
    Load(interstitialEvents, adUnitId, kInterstitial);
}

// ready_ holds unit ids without their format, which is why the rewarded check can simply call this
// one.
bool AdMediationStandIn::IsInterstitialReady(const std::string& adUnitId) const {
    std::lock_guard lock(mutex_);
    return ready_.contains(adUnitId);
}

// Common start of both full-screen shows. The caller adds the hidden event, and a reward where
// due, only after true; after false the display failure is the last event.
bool AdMediationStandIn::BeginShow(FullscreenAdEvents& events, const AdInfo& info, bool scriptedFailure) {
    const std::string& unit = info.adUnitId;
    bool shows = false;
    {
        // A shown advert is used up; a failed show leaves it ready.
        std::lock_guard lock(mutex_);
        shows = ready_.contains(unit) && !scriptedFailure;
        if (shows) ready_.erase(unit);
    }
    // The lock has ended by now: were a listener run in place, its call back into this object
    // would lock mutex_ a second time, which std::mutex does not allow.
    if (!shows) {
        deliverer_.Deliver([&events, unit, info] {
            events.onDisplayFailed.Raise(unit, AdErrorInfo{-1, "Display failed"}, info);
        });
        return false;
    }
    DeliverEvent(events.onDisplayed, info);
    if (script.clicks) DeliverEvent(events.onClicked, info);
    DeliverEvent(events.onRevenuePaid, info);
    return true;
}

void AdMediationStandIn::DeliverEvent(Listeners<const std::string&, const AdInfo&>& event, const AdInfo& info) {
    // info is copied because the caller's object may be gone when the closure runs; the listener
    // list is a member taken by reference, so it is read at delivery time.
    deliverer_.Deliver([&event, info] { event.Raise(info.adUnitId, info); });
}

void AdMediationStandIn::ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                                          const std::string& customData) {
    log_.Record("ShowInterstitial", {adUnitId, placement, customData});
    AdInfo info = Impression(adUnitId, kInterstitial, placement);
    bool failed = script.interstitialOutcome == AdScript::InterstitialOutcome::DisplayFailed;
    if (BeginShow(interstitialEvents, info, failed)) DeliverEvent(interstitialEvents.onHidden, info);
}

void AdMediationStandIn::LoadRewardedAd(const std::string& adUnitId) {
    log_.Record("LoadRewardedAd", {adUnitId});
    Load(rewardedEvents, adUnitId, kRewarded);
}

bool AdMediationStandIn::IsRewardedAdReady(const std::string& adUnitId) const { return IsInterstitialReady(adUnitId); }

void AdMediationStandIn::ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                        const std::string& customData) {
    log_.Record("ShowRewardedAd", {adUnitId, placement, customData});
    AdInfo info = Impression(adUnitId, kRewarded, placement);
    auto& events = rewardedEvents;
    if (!BeginShow(events, info, script.rewardedOutcome == AdScript::RewardedOutcome::DisplayFailed)) return;
    // An early close ends with the hidden event and no reward, though BeginShow has already raised
    // the revenue.
    if (script.rewardedOutcome == AdScript::RewardedOutcome::ClosedEarly) return DeliverEvent(events.onHidden, info);
    AdReward reward = script.reward;
    auto raiseReward = [&events, info, reward] { events.onReceivedReward.Raise(info.adUnitId, reward, info); };
    // A watched video with the default script gives displayed, revenue paid, reward, hidden; with
    // rewardBeforeHidden false the last two swap.
    if (script.rewardBeforeHidden) deliverer_.Deliver(raiseReward);
    DeliverEvent(events.onHidden, info);
    if (!script.rewardBeforeHidden) deliverer_.Deliver(raiseReward);
}

void AdMediationStandIn::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    log_.Record("CreateBanner", {adUnitId, position == BannerPosition::BottomCenter ? "bottom_center" : "top_center"});
    {
        std::lock_guard lock(mutex_);
        // Creates the entry or reuses an existing one. A reused banner gets a new position and
        // load result but keeps its visibility and background, and a failed load still leaves an
        // entry that can be shown or destroyed.
        BannerState& banner = banners_[adUnitId];
        banner.position = position;
        banner.loaded = script.bannerLoads;
        BannersChanged();
    }
    auto& events = bannerEvents;
    if (script.bannerLoads) {
        DeliverEvent(events.onLoaded, Impression(adUnitId, kBanner, ""));
    } else {
        deliverer_.Deliver([&events, adUnitId] { events.onLoadFailed.Raise(adUnitId, AdErrorInfo{204, "No fill"}); });
    }
}

void AdMediationStandIn::SetBannerBackgroundColor(const std::string& adUnitId, AdColor color) {
    log_.Record("SetBannerBackgroundColor",
                {adUnitId, ArgText(static_cast<double>(color.r)), ArgText(static_cast<double>(color.g)),
                 ArgText(static_cast<double>(color.b)), ArgText(static_cast<double>(color.a))});
    std::lock_guard lock(mutex_);
    if (auto it = banners_.find(adUnitId); it != banners_.end()) it->second.background = color;
    BannersChanged();
}

void AdMediationStandIn::ShowBanner(const std::string& adUnitId) {
    log_.Record("ShowBanner", {adUnitId});
    // Decided under the lock and used after it, so the revenue event is delivered with mutex_
    // free. Showing a visible banner again pays nothing; hiding a loaded one first makes the next
    // show pay once more.
    bool impression = false;
    {
        std::lock_guard lock(mutex_);
        auto it = banners_.find(adUnitId);
        if (it == banners_.end()) return;
        // A loaded banner coming into view is an impression and pays its revenue.
        impression = it->second.loaded && !it->second.visible;
        it->second.visible = true;
        BannersChanged();
    }
    if (impression) DeliverEvent(bannerEvents.onRevenuePaid, Impression(adUnitId, kBanner, ""));
}

void AdMediationStandIn::HideBanner(const std::string& adUnitId) {
    log_.Record("HideBanner", {adUnitId});
    std::lock_guard lock(mutex_);
    if (auto it = banners_.find(adUnitId); it != banners_.end()) it->second.visible = false;
    BannersChanged();
}

void AdMediationStandIn::DestroyBanner(const std::string& adUnitId) {
    log_.Record("DestroyBanner", {adUnitId});
    std::lock_guard lock(mutex_);
    banners_.erase(adUnitId);
    BannersChanged();
}

AdRect AdMediationStandIn::GetBannerLayout(const std::string& adUnitId) const {
    std::lock_guard lock(mutex_);
    auto it = banners_.find(adUnitId);
    if (it == banners_.end()) return {};
    // Density-independent units count 160 to the inch, so a height of 50 is 50 px at 160 dpi and
    // 100 px at 320 dpi.
    float height = script.bannerHeightDp * script.screenDpi / 160.0f;
    // y counts from the bottom edge, so a top banner starts at the screen height minus its own:
    // 1920 - 50 = 1870 with the default script. A hidden banner gets the same rectangle as a
    // visible one.
    float y = it->second.position == BannerPosition::BottomCenter ? 0.0f : script.screenHeightPx - height;
    return {0.0f, y, script.screenWidthPx, height};
}

float AdMediationStandIn::GetAdaptiveBannerHeight() const { return script.bannerHeightDp; }

void AdMediationStandIn::ShowMediationDebugger() {
    log_.Record("ShowMediationDebugger");
    std::lock_guard lock(mutex_);
    ++debuggerShown_;
}

} // namespace platform
