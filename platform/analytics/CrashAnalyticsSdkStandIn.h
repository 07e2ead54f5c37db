#pragma once
// The crash and analytics SDK stand-in: the dependency check answers a
// scripted status through the deliverer; events keep their typed parameters.
// Its own state is guarded; `script` is set on the main thread.
#include "platform/CallLog.h"
#include "platform/Delivery.h"
#include "platform/analytics/CrashAnalyticsSdk.h"

#include <map>
#include <mutex>

namespace platform {

class Settings;

struct CrashAnalyticsScript {
    DependencyStatus dependencyStatus = DependencyStatus::Available;
};

class CrashAnalyticsSdkStandIn : public CrashAnalyticsSdk {
public:
    void Configure(const Settings& settings);

    CrashAnalyticsScript script;

    std::vector<CallRecord> Calls() const { return log_.Calls(); }
    CallLog& Log() { return log_; }
    Deliverer& Deliveries() { return deliverer_; }

    /// The events logged so far, parameters typed and in order.
    std::vector<LoggedEvent> Events() const;
    std::string UserId() const;
    bool CollectionEnabled() const;
    /// The last consent given for each kind; absent kinds were never set.
    std::map<ConsentType, ConsentStatus> Consent() const;
    bool UncaughtExceptionsFatal() const;
    bool CrashCollectionEnabled() const;
    std::vector<std::string> CrashLogLines() const;

    void CheckAndFixDependencies(DependencyCallback done) override;
    bool HasDefaultApp() const override;
    void SetUserId(const std::string& userId) override;
    void LogEvent(const std::string& name, const std::vector<EventParam>& params) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetConsent(const std::vector<std::pair<ConsentType, ConsentStatus>>& consent) override;
    void SetReportUncaughtExceptionsAsFatal(bool fatal) override;
    void SetCrashCollectionEnabled(bool enabled) override;
    void CrashLog(const std::string& message) override;
    void RecordException(const std::string& message) override;

private:
    CallLog log_;
    mutable std::mutex mutex_; // guards the state below
    bool hasDefaultApp_ = false;
    std::string userId_;
    bool collectionEnabled_ = false;
    std::map<ConsentType, ConsentStatus> consent_;
    bool fatal_ = false;
    bool crashCollection_ = true;
    std::vector<LoggedEvent> events_;
    std::vector<std::string> crashLog_;
    Deliverer deliverer_; // last: its thread stops before the rest is destroyed
};

} // namespace platform
