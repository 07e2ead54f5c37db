#include "platform/analytics/CrashAnalyticsSdkStandIn.h"

#include "platform/Settings.h"

namespace platform {

void CrashAnalyticsSdkStandIn::Configure(const Settings& settings) {
    script.dependencyStatus = settings.Get("crash.dependency_status") == "available"
                                  ? DependencyStatus::Available
                                  : DependencyStatus::UnavailableOther;
    deliverer_.SetMode(DeliveryFromSettings(settings));
}

void CrashAnalyticsSdkStandIn::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    log_.Record("CheckAndFixDependencies");
    DependencyStatus status = script.dependencyStatus;
    if (status == DependencyStatus::Available) hasDefaultApp_ = true;
    deliverer_.Deliver([done = std::move(done), status] {
        if (done) done(status);
    });
}

void CrashAnalyticsSdkStandIn::SetUserId(const std::string& userId) {
    log_.Record("SetUserId", {userId});
    userId_ = userId;
}

void CrashAnalyticsSdkStandIn::LogEvent(const std::string& name, const std::vector<EventParam>& params) {
    std::vector<std::string> args{name};
    for (auto& text : ParamArgs(params)) args.push_back(std::move(text));
    log_.Record("LogEvent", std::move(args));
    events_.push_back({name, params});
}

void CrashAnalyticsSdkStandIn::SetAnalyticsCollectionEnabled(bool enabled) {
    log_.Record("SetAnalyticsCollectionEnabled", {ArgText(enabled)});
    collectionEnabled_ = enabled;
}

void CrashAnalyticsSdkStandIn::SetConsent(const std::vector<std::pair<ConsentType, ConsentStatus>>& consent) {
    std::vector<std::string> args;
    for (const auto& [type, status] : consent) {
        args.push_back(std::string(ConsentTypeName(type)) + "=" +
                       (status == ConsentStatus::Granted ? "granted" : "denied"));
        consent_[type] = status;
    }
    log_.Record("SetConsent", std::move(args));
}

void CrashAnalyticsSdkStandIn::SetReportUncaughtExceptionsAsFatal(bool fatal) {
    log_.Record("SetReportUncaughtExceptionsAsFatal", {ArgText(fatal)});
    fatal_ = fatal;
}

void CrashAnalyticsSdkStandIn::SetCrashCollectionEnabled(bool enabled) {
    log_.Record("SetCrashCollectionEnabled", {ArgText(enabled)});
    crashCollection_ = enabled;
}

void CrashAnalyticsSdkStandIn::CrashLog(const std::string& message) {
    log_.Record("CrashLog", {message});
    crashLog_.push_back(message);
}

void CrashAnalyticsSdkStandIn::RecordException(const std::string& message) {
    log_.Record("RecordException", {message});
}

} // namespace platform
