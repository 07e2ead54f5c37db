#pragma once
// The consent-form stand-in: answers each request from a script, at once, on
// the next drain, when the test releases it, or from another thread. Thread-safe,
// because a foreign-thread answer usually calls straight back into the service.
#include "platform/CallLog.h"
#include "platform/Delivery.h"
#include "platform/consent/ConsentForm.h"

#include <mutex>

namespace platform {

class Settings;

struct ConsentScript {
    std::optional<ConsentFormError> updateError;
    bool formAvailable = false;
    /// Status after an update.
    ConsentFormStatus status = ConsentFormStatus::NotRequired;
    std::optional<ConsentFormError> loadError;
    std::optional<ConsentFormError> showError;
    /// After the form is dismissed: adverts may be requested, and the answer allows personalised adverts.
    bool adsAllowedAfterForm = true;
    bool personalisedAfterForm = true;
};

class ConsentFormStandIn : public ConsentForm {
public:
    void Configure(const Settings& settings);

    /// Replaces the script (thread-safe).
    void SetScript(const ConsentScript& script);
    ConsentScript Script() const;

    std::vector<CallRecord> Calls() const { return log_.Calls(); }
    CallLog& Log() { return log_; }
    Deliverer& Deliveries() { return deliverer_; }
    /// How many times the form was shown.
    int FormsShown() const;

    void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, ConsentErrorCallback done) override;
    bool IsConsentFormAvailable() const override;
    ConsentFormStatus GetConsentStatus() const override;
    void LoadConsentForm(ConsentLoadCallback done) override;
    void ShowConsentForm(const LoadedConsentForm& form, ConsentErrorCallback done) override;
    bool CanRequestAds() const override;
    bool PersonalisedAdsAllowed() const override;

private:
    mutable std::mutex mutex_;
    ConsentScript script_;
    CallLog log_;
    bool updated_ = false;
    ConsentFormStatus status_ = ConsentFormStatus::Unknown;
    bool canRequestAds_ = false;
    bool personalised_ = false;
    int nextForm_ = 0;
    int formsShown_ = 0;
    Deliverer deliverer_; // last: its thread stops before the rest is destroyed
};

} // namespace platform
