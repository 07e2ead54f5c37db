#pragma once
// The ad mediation SDK stand-in: records every call and answers from a script.
// Loads make adverts ready (or fail), shows play the scripted outcome as the
// real SDK's event sequence, and every event goes through the deliverer (the
// main-thread queue by default), so the game sees the real SDK's timing. Like
// the SDK on a device, it keeps the consent flags the game sets between runs,
// in a file of the data folder. Its own state is guarded, as a real SDK's is:
// tests may read it while its thread delivers; `script` is set on the main thread.
#include "platform/CallLog.h"
#include "platform/Delivery.h"
#include "platform/ads/AdMediation.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform {

class Settings;

/// What the stand-in does; tests change fields at any time.
struct AdScript {
    enum class InterstitialOutcome { Shown, DisplayFailed };
    enum class RewardedOutcome { Watched, ClosedEarly, DisplayFailed };

    bool initSucceeds = true;
    /// A load makes the advert ready; false makes loads fail.
    bool loadsSucceed = true;
    InterstitialOutcome interstitialOutcome = InterstitialOutcome::Shown;
    RewardedOutcome rewardedOutcome = RewardedOutcome::Watched;
    /// The player taps a shown full-screen advert (clicked follows displayed).
    bool clicks = false;
    /// Whether a watched video raises its reward before (true) or after its hidden event.
    bool rewardBeforeHidden = true;
    bool bannerLoads = true;
    float bannerHeightDp = 50.0f;
    float screenWidthPx = 1080.0f;
    float screenHeightPx = 1920.0f;
    float screenDpi = 160.0f;
    /// Impression data every advert carries; unit, format and placement are filled per advert.
    AdInfo impression{"", "", "SandboxNetwork", "sandbox_placement", "", "sandbox_creative", 0.01, "exact"};
    AdReward reward{"reward", 1};
};

/// Banner state the stand-in keeps per unit.
struct BannerState {
    BannerPosition position = BannerPosition::BottomCenter;
    bool loaded = false;
    bool visible = false;
    AdColor background{};
};

class AdMediationStandIn : public AdMediation {
public:
    AdMediationStandIn() = default;

    /// The file in the data folder where the consent flags are kept between runs.
    static constexpr const char* kConsentFile = "ad_sdk_consent.json";

    /// Script and stored consent from the "ads." settings; the delivery from "sdk.delivery".
    void Configure(const Settings& settings);
    /// Keeps the consent flags in `file` from now on: flags stored there by an earlier run
    /// are read now (consent given by the "ads.stored_consent" setting stays given), and
    /// each change is written back. Without it nothing is kept.
    void KeepConsentIn(const std::filesystem::path& file);

    AdScript script;

    std::vector<CallRecord> Calls() const { return log_.Calls(); }
    CallLog& Log() { return log_; }
    Deliverer& Deliveries() { return deliverer_; }

    /// The key and user id given before initialisation.
    std::string SdkKey() const;
    std::string UserId() const;
    /// Makes an advert of the unit ready (or not) without a load.
    void SetReady(const std::string& adUnitId, bool ready);
    /// Banner of the unit, or nothing when none was created (or it was destroyed).
    std::optional<BannerState> Banner(const std::string& adUnitId) const;
    /// Moves on after every change of a banner, to a value never given before (see NextVersion):
    /// a reader that finds the version it saw last knows every banner stands as it read it.
    std::uint64_t BannerVersion() const { return bannerVersion_.load(std::memory_order_acquire); }
    int DebuggerShown() const;
    /// The impression data the stand-in gives an advert of this unit, format and placement.
    AdInfo Impression(const std::string& adUnitId, const std::string& format, const std::string& placement) const;

    bool IsInitialized() const override;
    void SetSdkKey(const std::string& key) override;
    void SetUserId(const std::string& userId) override;
    void InitializeSdk() override;
    void SetHasUserConsent(bool consent) override;
    bool HasUserConsent() const override;
    void SetDoNotSell(bool doNotSell) override;
    bool IsDoNotSell() const override;
    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                          const std::string& customData = {}) override;
    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                        const std::string& customData = {}) override;
    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, AdColor color) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void DestroyBanner(const std::string& adUnitId) override;
    AdRect GetBannerLayout(const std::string& adUnitId) const override;
    float GetAdaptiveBannerHeight() const override;
    void ShowMediationDebugger() override;

private:
    void Load(FullscreenAdEvents& events, const std::string& adUnitId, const char* format);
    /// Raises displayed and revenue paid when an advert is ready and the script lets it show;
    /// otherwise display failed. Returns whether it showed.
    bool BeginShow(FullscreenAdEvents& events, const AdInfo& info, bool scriptedFailure);
    void DeliverEvent(Listeners<const std::string&, const AdInfo&>& event, const AdInfo& info);
    /// Sets one consent flag; a change is written to the consent file.
    void SetConsentFlag(bool AdMediationStandIn::*flag, bool value);
    void StoreConsentLocked() const;
    /// A banner changed (called under the lock, after the change).
    void BannersChanged() { bannerVersion_.store(NextVersion(), std::memory_order_release); }

    CallLog log_;
    mutable std::mutex mutex_; // guards the state below (the deliverer guards itself)
    std::string sdkKey_;
    std::string userId_;
    bool initialized_ = false;
    bool hasUserConsent_ = false;
    bool doNotSell_ = false;
    std::filesystem::path consentFile_;
    std::set<std::string> ready_;
    std::map<std::string, BannerState> banners_;
    std::atomic<std::uint64_t> bannerVersion_{NextVersion()}; // moved on under the lock, after each change
    int debuggerShown_ = 0;
    Deliverer deliverer_; // last: its thread stops before the rest is destroyed
};

} // namespace platform
