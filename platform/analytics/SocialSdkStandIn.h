#pragma once
// The app-events SDK stand-in: records every call in order; initialisation
// completes through the deliverer (the main-thread queue by default).
#include "platform/CallLog.h"
#include "platform/Delivery.h"
#include "platform/analytics/SocialSdk.h"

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
    void SetInitialized(bool initialized) { initialized_ = initialized; }
    /// The app events logged so far, with their parameters.
    const std::vector<LoggedEvent>& AppEvents() const { return appEvents_; }

    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitComplete) override;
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
    bool initialized_ = false;
    std::vector<LoggedEvent> appEvents_;
    Deliverer deliverer_; // last: its thread stops before the rest is destroyed
};

} // namespace platform
