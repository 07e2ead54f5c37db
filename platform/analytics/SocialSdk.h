#pragma once
// The social platform's app-events SDK: initialisation with a completion,
// app activation, app events with a value to sum, purchases, and the
// advertiser-id, tracking and data-processing switches.
#include "platform/analytics/EventParam.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/MainThread.h"

namespace platform {

/// Runs on the main thread when the initialisation is done.
using SocialInitCallback = MainThreadCallback<>;

class SocialSdk {
public:
    /// The SDK's standard app-activation event.
    static constexpr const char* kActivatedAppEvent = "activated_app";

    virtual ~SocialSdk() = default;

    virtual bool IsInitialized() const = 0;
    /// Initialises; onInitComplete runs on the main thread when done.
    virtual void Init(SocialInitCallback onInitComplete) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                             const std::vector<EventParam>& params) = 0;
    virtual void LogPurchase(float amount, const std::string& currency, const std::vector<EventParam>& params) = 0;
    virtual void SetAdvertiserIdCollectionEnabled(bool enabled) = 0;
    virtual void SetAutoLogAppEventsEnabled(bool enabled) = 0;
    virtual void SetAdvertiserTrackingEnabled(bool enabled) = 0;
    virtual void SetDataProcessingOptions(const std::vector<std::string>& options) = 0;
};

} // namespace platform
