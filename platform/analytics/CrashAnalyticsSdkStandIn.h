#pragma once
// The crash and analytics SDK stand-in: the dependency check answers a
// scripted status through the deliverer; events keep their typed parameters.
#include "platform/CallLog.h"
#include "platform/Delivery.h"
#include "platform/analytics/CrashAnalyticsSdk.h"

#include <map>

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
    const std::vector<LoggedEvent>& Events() const { return events_; }
    const std::string& UserId() const { return userId_; }
    bool CollectionEnabled() const { return collectionEnabled_; }
    /// The last consent given for each kind; absent kinds were never set.
    const std::map<ConsentType, ConsentStatus>& Consent() const { return consent_; }
    bool UncaughtExceptionsFatal() const { return fatal_; }
    bool CrashCollectionEnabled() const { return crashCollection_; }
    const std::vector<std::string>& CrashLogLines() const { return crashLog_; }

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    bool HasDefaultApp() const override { return hasDefaultApp_; }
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
