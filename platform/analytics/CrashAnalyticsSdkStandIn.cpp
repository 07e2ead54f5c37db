/*
 * Turns each SDK call into a text entry in the call log and, for most of them, into state under
 * mutex_ that the getters copy out. The dependency check is the one asynchronous path: it fixes
 * its status up front and hands the callback to the deliverer, whose mode Configure sets. The
 * other calls work whether or not that check has run.
 */
#include "platform/analytics/CrashAnalyticsSdkStandIn.h"

#include "platform/Guarded.h"
#include "platform/Settings.h"

namespace platform {

void CrashAnalyticsSdkStandIn::Configure(const Settings& settings) {
    // Only the exact text "available" counts as success; other settings become UnavailableOther,
    // so the finer failure kinds have to be set on script directly.
    script.dependencyStatus = settings.Get("crash.dependency_status") == "available"
                                  ? DependencyStatus::Available
                                  : DependencyStatus::UnavailableOther;
    deliverer_.SetMode(DeliveryFromSettings(settings));
}

std::vector<LoggedEvent> CrashAnalyticsSdkStandIn::Events() const { return ReadLocked(mutex_, events_); }
std::string CrashAnalyticsSdkStandIn::UserId() const { return ReadLocked(mutex_, userId_); }
bool CrashAnalyticsSdkStandIn::CollectionEnabled() const { return ReadLocked(mutex_, collectionEnabled_); }
std::map<ConsentType, ConsentStatus> CrashAnalyticsSdkStandIn::Consent() const { return ReadLocked(mutex_, consent_); }
bool CrashAnalyticsSdkStandIn::UncaughtExceptionsFatal() const { return ReadLocked(mutex_, fatal_); }
bool CrashAnalyticsSdkStandIn::CrashCollectionEnabled() const { return ReadLocked(mutex_, crashCollection_); }
std::vector<std::string> CrashAnalyticsSdkStandIn::CrashLogLines() const { return ReadLocked(mutex_, crashLog_); }
bool CrashAnalyticsSdkStandIn::HasDefaultApp() const { return ReadLocked(mutex_, hasDefaultApp_); }

void CrashAnalyticsSdkStandIn::CheckAndFixDependencies(DependencyCallback done) {
    log_.Record("CheckAndFixDependencies");
    DependencyStatus status = script.dependencyStatus;
    // The app exists as soon as the check is called, before its answer is delivered, and a later
    // failing check does not clear the flag.
    if (status == DependencyStatus::Available) WriteLocked(mutex_, hasDefaultApp_, true);
    // The status is captured by value, so changing the script before delivery does not alter this
    // answer. An empty callback is skipped.
    deliverer_.Deliver([done = std::move(done), status] {
        if (done) done(status);
    });
}

void CrashAnalyticsSdkStandIn::SetUserId(const std::string& userId) {
    log_.Record("SetUserId", {userId});
    WriteLocked(mutex_, userId_, userId);
}

void CrashAnalyticsSdkStandIn::LogEvent(const std::string& name, const std::vector<EventParam>& params) {
    std::vector<std::string> args{name};
    // The name comes first, then the parameters: an event "win" with the integer parameter level =
    // 3 is recorded as "win", "level=3".
    for (auto& text : ParamArgs(params)) args.push_back(std::move(text));
    log_.Record("LogEvent", std::move(args));
    std::lock_guard lock(mutex_);
    events_.push_back({name, params});
}

void CrashAnalyticsSdkStandIn::SetAnalyticsCollectionEnabled(bool enabled) {
    log_.Record("SetAnalyticsCollectionEnabled", {ArgText(enabled)});
    WriteLocked(mutex_, collectionEnabled_, enabled);
}

void CrashAnalyticsSdkStandIn::SetConsent(const std::vector<std::pair<ConsentType, ConsentStatus>>& consent) {
    std::vector<std::string> args;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [type, status] : consent) {
            args.push_back(std::string(ConsentTypeName(type)) + "=" +
                           (status == ConsentStatus::Granted ? "granted" : "denied"));
            // Kinds missing from the list keep their earlier status. If a kind appears twice, the
            // last entry wins here while the log shows both.
            consent_[type] = status;
        }
    }
    log_.Record("SetConsent", std::move(args));
}

void CrashAnalyticsSdkStandIn::SetReportUncaughtExceptionsAsFatal(bool fatal) {
    log_.Record("SetReportUncaughtExceptionsAsFatal", {ArgText(fatal)});
    WriteLocked(mutex_, fatal_, fatal);
}

void CrashAnalyticsSdkStandIn::SetCrashCollectionEnabled(bool enabled) {
    log_.Record("SetCrashCollectionEnabled", {ArgText(enabled)});
    WriteLocked(mutex_, crashCollection_, enabled);
}

void CrashAnalyticsSdkStandIn::CrashLog(const std::string& message) {
    log_.Record("CrashLog", {message});
    std::lock_guard lock(mutex_);
    crashLog_.push_back(message);
}

void CrashAnalyticsSdkStandIn::RecordException(const std::string& message) {
    // Goes to the call log only; CrashLogLines does not include it.
    log_.Record("RecordException", {message});
}

} // namespace platform
