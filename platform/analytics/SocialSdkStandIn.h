#pragma once
// The app-events SDK stand-in: records every call in order; initialisation
// completes through the deliverer (the main-thread queue by default). Its own
// state is guarded; `script` is set on the main thread.
#include "platform/CallLog.h"
#include "platform/Delivery.h"
#include "platform/analytics/SocialSdk.h"

#include <mutex>

namespace platform {

class Settings;

struct SocialScript {
    /// Whether Init succeeds (its completion runs either way, as the SDK's does).
    bool initSucceeds = true;
};

class SocialSdkStandIn : public SocialSdk {
public:
    void Configure(const Settings& settings);

    SocialScript script;

    std::vector<CallRecord> Calls() const { return log_.Calls(); }
    CallLog& Log() { return log_; }
    Deliverer& Deliveries() { return deliverer_; }
    /// Marks the SDK initialised, as an earlier start would have left it.
    void SetInitialized(bool initialized);
    /// The app events logged so far, with their parameters.
    std::vector<LoggedEvent> AppEvents() const;

    bool IsInitialized() const override;
    void Init(SocialInitCallback onInitComplete) override;
    void ActivateApp() override;
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const std::vector<EventParam>& params) override;
    void LogPurchase(float amount, const std::string& currency, const std::vector<EventParam>& params) override;
    void SetAdvertiserIdCollectionEnabled(bool enabled) override;
    void SetAutoLogAppEventsEnabled(bool enabled) override;
    void SetAdvertiserTrackingEnabled(bool enabled) override;
    void SetDataProcessingOptions(const std::vector<std::string>& options) override;

private:
    CallLog log_;
    mutable std::mutex mutex_; // guards the state below
    bool initialized_ = false;
    std::vector<LoggedEvent> appEvents_;
    Deliverer deliverer_; // last: its thread stops before the rest is destroyed
};

} // namespace platform
