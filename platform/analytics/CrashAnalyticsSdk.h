#pragma once
// The crash and analytics SDK: an asynchronous dependency check, then named
// events with typed parameters in order, the user id, the collection switch,
// four kinds of consent and the crash reporter's switches and log.
#include "platform/analytics/EventParam.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/MainThread.h"

namespace platform {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);

enum class ConsentType { AnalyticsStorage, AdStorage, AdUserData, AdPersonalization };
enum class ConsentStatus { Granted, Denied };
const char* ConsentTypeName(ConsentType type);

/// Runs on the main thread with the dependency check's answer.
using DependencyCallback = MainThreadCallback<DependencyStatus>;

class CrashAnalyticsSdk {
public:
    virtual ~CrashAnalyticsSdk() = default;

    /// Checks and fixes the SDK's dependencies; the answer arrives on the main thread.
    virtual void CheckAndFixDependencies(DependencyCallback done) = 0;
    /// Whether the SDK's default app exists (after a check answered Available).
    virtual bool HasDefaultApp() const = 0;

    virtual void SetUserId(const std::string& userId) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<EventParam>& params) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetConsent(const std::vector<std::pair<ConsentType, ConsentStatus>>& consent) = 0;

    virtual void SetReportUncaughtExceptionsAsFatal(bool fatal) = 0;
    virtual void SetCrashCollectionEnabled(bool enabled) = 0;
    /// A line in the crash reporter's log.
    virtual void CrashLog(const std::string& message) = 0;
    /// Reports a caught error to the crash reporter.
    virtual void RecordException(const std::string& message) = 0;
};

} // namespace platform
