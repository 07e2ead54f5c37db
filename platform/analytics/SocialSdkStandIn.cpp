/*
 * Records the app-events calls as text and keeps two pieces of state under mutex_: the initialised
 * flag and the app events with their typed parameters. Init sets the flag at once and leaves its
 * completion to the deliverer, so IsInitialized can be true before the callback runs. The logging
 * calls do not look at that flag.
 */
#include "platform/analytics/SocialSdkStandIn.h"

#include "platform/Guarded.h"
#include "platform/Settings.h"

namespace platform {

void SocialSdkStandIn::Configure(const Settings& settings) {
    SetInitialized(settings.GetBool("social.initialised"));
    deliverer_.SetMode(DeliveryFromSettings(settings));
}

void SocialSdkStandIn::SetInitialized(bool initialized) { WriteLocked(mutex_, initialized_, initialized); }
bool SocialSdkStandIn::IsInitialized() const { return ReadLocked(mutex_, initialized_); }
std::vector<LoggedEvent> SocialSdkStandIn::AppEvents() const { return ReadLocked(mutex_, appEvents_); }

void SocialSdkStandIn::Init(SocialInitCallback onInitComplete) {
    log_.Record("Init");
    // A failing script leaves the flag as it was, and the completion carries no result, so callers
    // must ask IsInitialized to learn the outcome.
    if (script.initSucceeds) SetInitialized(true);
    deliverer_.Deliver([done = std::move(onInitComplete)] {
        if (done) done();
    });
}

void SocialSdkStandIn::ActivateApp() { log_.Record("ActivateApp"); }

void SocialSdkStandIn::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                   const std::vector<EventParam>& params) {
    // An absent value still fills the second slot, so parameters start at the third, and a value
    // of zero stays distinct from none.
    std::vector<std::string> args{name, valueToSum ? ArgText(static_cast<double>(*valueToSum)) : "(none)"};
    for (auto& text : ParamArgs(params)) args.push_back(std::move(text));
    log_.Record("LogAppEvent", std::move(args));
    std::lock_guard lock(mutex_);
    // The value to sum is not kept here; it appears only in the call log.
    appEvents_.push_back({name, params});
}

void SocialSdkStandIn::LogPurchase(float amount, const std::string& currency, const std::vector<EventParam>& params) {
    // Purchases go to the log only, so AppEvents does not list them.
    std::vector<std::string> args{ArgText(static_cast<double>(amount)), currency};
    for (auto& text : ParamArgs(params)) args.push_back(std::move(text));
    log_.Record("LogPurchase", std::move(args));
}

void SocialSdkStandIn::SetAdvertiserIdCollectionEnabled(bool enabled) {
    log_.Record("SetAdvertiserIdCollectionEnabled", {ArgText(enabled)});
}

void SocialSdkStandIn::SetAutoLogAppEventsEnabled(bool enabled) {
    log_.Record("SetAutoLogAppEventsEnabled", {ArgText(enabled)});
}

void SocialSdkStandIn::SetAdvertiserTrackingEnabled(bool enabled) {
    log_.Record("SetAdvertiserTrackingEnabled", {ArgText(enabled)});
}

void SocialSdkStandIn::SetDataProcessingOptions(const std::vector<std::string>& options) {
    log_.Record("SetDataProcessingOptions", options);
}

} // namespace platform
