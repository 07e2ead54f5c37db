#include "platform/ads/AdMediationStandIn.h"

#include <nlohmann/json.hpp>

#include "engine/io/AtomicFile.h"
#include "engine/util/Debug.h"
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
    hasUserConsent_ = settings.GetBool("ads.stored_consent");
    deliverer_.SetMode(DeliveryFromSettings(settings));
}

void AdMediationStandIn::KeepConsentIn(const std::filesystem::path& file) {
    consentFile_ = file;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    std::string error;
    const std::optional<std::string> text = engine::ReadFileBytes(file, kConsentFileLimit, &error);
    const nlohmann::json stored =
        text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json(nlohmann::json::value_t::discarded);
    if (!stored.is_object() || !stored.value("hasUserConsent", nlohmann::json()).is_boolean() ||
        !stored.value("doNotSell", nlohmann::json()).is_boolean()) {
        engine::Debug::LogWarning("ad SDK: ignoring the unreadable stored consent in " + file.string() +
                                  (error.empty() ? "" : ": " + error));
        return;
    }
    hasUserConsent_ = hasUserConsent_ || stored["hasUserConsent"].get<bool>();
    doNotSell_ = stored["doNotSell"].get<bool>();
}

void AdMediationStandIn::StoreConsent() const {
    if (consentFile_.empty()) return;
    const nlohmann::json stored = {{"hasUserConsent", hasUserConsent_}, {"doNotSell", doNotSell_}};
    std::string error;
    if (!engine::WriteFileAtomic(consentFile_, stored.dump(), &error)) {
        engine::Debug::LogWarning("ad SDK: cannot keep the consent: " + error);
    }
}

void AdMediationStandIn::SetReady(const std::string& adUnitId, bool ready) {
    if (ready) ready_.insert(adUnitId);
    else ready_.erase(adUnitId);
}

const BannerState* AdMediationStandIn::Banner(const std::string& adUnitId) const {
    auto it = banners_.find(adUnitId);
    return it == banners_.end() ? nullptr : &it->second;
}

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
    sdkKey_ = key;
}

void AdMediationStandIn::SetUserId(const std::string& userId) {
    log_.Record("SetUserId", {userId});
    userId_ = userId;
}

void AdMediationStandIn::InitializeSdk() {
    log_.Record("InitializeSdk");
    bool success = script.initSucceeds;
    initialized_ = success;
    deliverer_.Deliver([this, success] { onSdkInitialized.Raise(AdSdkConfiguration{success}); });
}

void AdMediationStandIn::SetHasUserConsent(bool consent) {
    log_.Record("SetHasUserConsent", {ArgText(consent)});
    const bool changed = hasUserConsent_ != consent;
    hasUserConsent_ = consent;
    if (changed) StoreConsent();
}

void AdMediationStandIn::SetDoNotSell(bool doNotSell) {
    log_.Record("SetDoNotSell", {ArgText(doNotSell)});
    const bool changed = doNotSell_ != doNotSell;
    doNotSell_ = doNotSell;
    if (changed) StoreConsent();
}

void AdMediationStandIn::Load(FullscreenAdEvents& events, const std::string& adUnitId, const char* format) {
    if (script.loadsSucceed) {
        ready_.insert(adUnitId);
        DeliverEvent(events.onLoaded, Impression(adUnitId, format, ""));
    } else {
        ready_.erase(adUnitId);
        deliverer_.Deliver([&events, adUnitId] { events.onLoadFailed.Raise(adUnitId, AdErrorInfo{204, "No fill"}); });
    }
}

void AdMediationStandIn::LoadInterstitial(const std::string& adUnitId) {
    log_.Record("LoadInterstitial", {adUnitId});
    Load(interstitialEvents, adUnitId, kInterstitial);
}

bool AdMediationStandIn::IsInterstitialReady(const std::string& adUnitId) const {
    return ready_.contains(adUnitId);
}

bool AdMediationStandIn::BeginShow(FullscreenAdEvents& events, const AdInfo& info, bool scriptedFailure) {
    const std::string& unit = info.adUnitId;
    if (!ready_.contains(unit) || scriptedFailure) {
        deliverer_.Deliver([&events, unit, info] {
            events.onDisplayFailed.Raise(unit, AdErrorInfo{-1, "Display failed"}, info);
        });
        return false;
    }
    ready_.erase(unit);
    DeliverEvent(events.onDisplayed, info);
    if (script.clicks) DeliverEvent(events.onClicked, info);
    DeliverEvent(events.onRevenuePaid, info);
    return true;
}

void AdMediationStandIn::DeliverEvent(Listeners<const std::string&, const AdInfo&>& event, const AdInfo& info) {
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

bool AdMediationStandIn::IsRewardedAdReady(const std::string& adUnitId) const { return ready_.contains(adUnitId); }

void AdMediationStandIn::ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                        const std::string& customData) {
    log_.Record("ShowRewardedAd", {adUnitId, placement, customData});
    AdInfo info = Impression(adUnitId, kRewarded, placement);
    auto& events = rewardedEvents;
    if (!BeginShow(events, info, script.rewardedOutcome == AdScript::RewardedOutcome::DisplayFailed)) return;
    if (script.rewardedOutcome == AdScript::RewardedOutcome::ClosedEarly) return DeliverEvent(events.onHidden, info);
    AdReward reward = script.reward;
    auto raiseReward = [&events, info, reward] { events.onReceivedReward.Raise(info.adUnitId, reward, info); };
    if (script.rewardBeforeHidden) deliverer_.Deliver(raiseReward);
    DeliverEvent(events.onHidden, info);
    if (!script.rewardBeforeHidden) deliverer_.Deliver(raiseReward);
}

void AdMediationStandIn::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    log_.Record("CreateBanner", {adUnitId, position == BannerPosition::BottomCenter ? "bottom_center" : "top_center"});
    BannerState& banner = banners_[adUnitId];
    banner.position = position;
    banner.loaded = script.bannerLoads;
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
    if (auto it = banners_.find(adUnitId); it != banners_.end()) it->second.background = color;
}

void AdMediationStandIn::ShowBanner(const std::string& adUnitId) {
    log_.Record("ShowBanner", {adUnitId});
    auto it = banners_.find(adUnitId);
    if (it == banners_.end()) return;
    bool wasVisible = it->second.visible;
    it->second.visible = true;
    // A loaded banner coming into view is an impression and pays its revenue.
    if (it->second.loaded && !wasVisible) {
        DeliverEvent(bannerEvents.onRevenuePaid, Impression(adUnitId, kBanner, ""));
    }
}

void AdMediationStandIn::HideBanner(const std::string& adUnitId) {
    log_.Record("HideBanner", {adUnitId});
    if (auto it = banners_.find(adUnitId); it != banners_.end()) it->second.visible = false;
}

void AdMediationStandIn::DestroyBanner(const std::string& adUnitId) {
    log_.Record("DestroyBanner", {adUnitId});
    banners_.erase(adUnitId);
}

AdRect AdMediationStandIn::GetBannerLayout(const std::string& adUnitId) const {
    auto it = banners_.find(adUnitId);
    if (it == banners_.end()) return {};
    float height = script.bannerHeightDp * script.screenDpi / 160.0f;
    float y = it->second.position == BannerPosition::BottomCenter ? 0.0f : script.screenHeightPx - height;
    return {0.0f, y, script.screenWidthPx, height};
}

float AdMediationStandIn::GetAdaptiveBannerHeight() const { return script.bannerHeightDp; }

void AdMediationStandIn::ShowMediationDebugger() {
    log_.Record("ShowMediationDebugger");
    ++debuggerShown_;
}

} // namespace platform
