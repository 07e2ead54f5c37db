#pragma once
// The analytics SDK stand-in: records every event in order and serves remote
// values that become ready after a scripted number of checks. Its own state is
// guarded; `script` is set on the main thread.
#include "platform/CallLog.h"
#include "platform/analytics/AnalyticsSdk.h"

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace platform {

class Settings;
struct AdInfo;

struct AnalyticsScript {
    /// Checks that answer "not ready" before the values are ready; -1: never ready.
    int remoteReadyAfterChecks = 0;
    /// The remote values, once ready.
    std::map<std::string, std::string> remoteValues;
};

class AnalyticsSdkStandIn : public AnalyticsSdk {
public:
    void Configure(const Settings& settings);

    AnalyticsScript script;

    std::vector<CallRecord> Calls() const { return log_.Calls(); }
    CallLog& Log() { return log_; }
    /// Readiness checks made so far.
    int RemoteChecks() const;

    void Initialize() override;
    bool IsInitialized() const override;
    void AddProgressionEvent(ProgressionStatus status, const std::string& progression01,
                             const std::string& progression02 = {}, const std::string& progression03 = {}) override;
    void AddResourceEvent(ResourceFlow flow, const std::string& currency, float amount, const std::string& itemType,
                          const std::string& itemId) override;
    void AddBusinessEvent(const std::string& currency, int amount, const std::string& itemType,
                          const std::string& itemId, const std::string& cartType) override;
    void AddAdEvent(AdAction action, AdType type, const std::string& sdkName, const std::string& placement) override;
    bool IsRemoteConfigsReady() override;
    std::string GetRemoteConfigsValueAsString(const std::string& key, const std::string& defaultValue) override;
    /// Records "Impression(unit, format, revenue)" for every revenue the ads pay; subscribes once per SDK.
    void SubscribeAdImpressions(AdMediation& ads) override;

private:
    void RecordImpression(const AdInfo& info);

    CallLog log_;
    mutable std::mutex mutex_; // guards the state below
    bool initialized_ = false;
    int remoteChecks_ = 0;
    bool remoteReady_ = false;
    std::set<const AdMediation*> subscribed_;
    // Subscriptions outlive nothing: handlers check this before touching the stand-in.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace platform
