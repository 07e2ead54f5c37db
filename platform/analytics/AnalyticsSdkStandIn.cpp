/*
 * Answers the analytics interface from memory: event calls turn their arguments into text for the
 * call log, while mutex_ guards the initialised flag, the readiness state and the set of
 * subscribed ad SDKs. Remote values stay hidden until IsRemoteConfigsReady has been called often
 * enough, so a caller has to poll before a lookup can return anything but its default. Impression
 * revenue arrives through handlers registered on the ad SDK and ends in the same log.
 */
#include "platform/analytics/AnalyticsSdkStandIn.h"

#include "platform/Guarded.h"
#include "platform/Settings.h"
#include "platform/ads/AdMediation.h"

namespace platform {

void AnalyticsSdkStandIn::Configure(const Settings& settings) {
    script.remoteReadyAfterChecks = static_cast<int>(settings.GetInt("analytics.remote_ready_after"));
}

void AnalyticsSdkStandIn::Initialize() {
    log_.Record("Initialize");
    WriteLocked(mutex_, initialized_, true);
}

bool AnalyticsSdkStandIn::IsInitialized() const { return ReadLocked(mutex_, initialized_); }
int AnalyticsSdkStandIn::RemoteChecks() const { return ReadLocked(mutex_, remoteChecks_); }

void AnalyticsSdkStandIn::AddProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                              const std::string& progression02, const std::string& progression03) {
    log_.Record("ProgressionEvent", {ProgressionStatusName(status), progression01, progression02, progression03});
}

void AnalyticsSdkStandIn::AddResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                                           const std::string& itemType, const std::string& itemId) {
    log_.Record("ResourceEvent",
                {ResourceFlowName(flow), currency, ArgText(static_cast<double>(amount)), itemType, itemId});
}

void AnalyticsSdkStandIn::AddBusinessEvent(const std::string& currency, int amount, const std::string& itemType,
                                           const std::string& itemId, const std::string& cartType) {
    log_.Record("BusinessEvent", {currency, std::to_string(amount), itemType, itemId, cartType});
}

void AnalyticsSdkStandIn::AddAdEvent(AdAction action, AdType type, const std::string& sdkName,
                                     const std::string& placement) {
    log_.Record("AdEvent", {AdActionName(action), AdTypeName(type), sdkName, placement});
}

bool AnalyticsSdkStandIn::IsRemoteConfigsReady() {
    bool ready = false;
    {
        std::lock_guard lock(mutex_);
        ++remoteChecks_;
        // The counter already includes this call: with a script value of 2, two checks answer
        // false and the third, 3 > 2, answers true. Zero is ready at the first check. Once set,
        // remoteReady_ stays set even if the script changes.
        if (!remoteReady_ && script.remoteReadyAfterChecks >= 0 && remoteChecks_ > script.remoteReadyAfterChecks)
            remoteReady_ = true;
        ready = remoteReady_;
    }
    log_.Record("IsRemoteConfigsReady", {ArgText(ready)});
    return ready;
}

std::string AnalyticsSdkStandIn::GetRemoteConfigsValueAsString(const std::string& key,
                                                               const std::string& defaultValue) {
    log_.Record("GetRemoteConfigsValueAsString", {key, defaultValue});
    std::lock_guard lock(mutex_);
    // A lookup does not count as a check, and before readiness even a scripted key yields the
    // default.
    if (!remoteReady_) return defaultValue;
    auto it = script.remoteValues.find(key);
    return it == script.remoteValues.end() ? defaultValue : it->second;
}

void AnalyticsSdkStandIn::SubscribeAdImpressions(AdMediation& ads) {
    log_.Record("SubscribeAdImpressions");
    {
        std::lock_guard lock(mutex_);
        // The set is keyed by address, so a repeated call for the same object leaves here instead
        // of adding handlers that would log each impression twice.
        if (!subscribed_.insert(&ads).second) return;
    }
    auto handler = [this, alive = std::weak_ptr<int>(alive_)](const std::string&, const AdInfo& info) {
        if (alive.lock()) RecordImpression(info);
    };
    ads.interstitialEvents.onRevenuePaid.Add(handler);
    ads.rewardedEvents.onRevenuePaid.Add(handler);
    ads.bannerEvents.onRevenuePaid.Add(handler);
    ads.onMRecRevenuePaid.Add(handler);
}

void AnalyticsSdkStandIn::RecordImpression(const AdInfo& info) {
    log_.Record("Impression", {info.adUnitId, info.adFormat, ArgText(info.revenue)});
}

} // namespace platform
