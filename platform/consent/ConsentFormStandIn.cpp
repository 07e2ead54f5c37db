/*
 * Plays the consent flow from a script: an info update sets the status, a load then yields a
 * numbered form, and showing it stores the player's answer. Each step reads the script and changes
 * state under mutex_, releases it, and then hands its callback to the deliverer, so the queries
 * already reflect a step when its callback runs. Errors travel as an optional that is empty on
 * success.
 */
#include "platform/consent/ConsentFormStandIn.h"

#include "platform/Settings.h"

namespace platform {

const char* ConsentFormStatusName(ConsentFormStatus status) {
    switch (status) {
    case ConsentFormStatus::Unknown: return "unknown";
    case ConsentFormStatus::Required: return "required";
    case ConsentFormStatus::NotRequired: return "not_required";
    case ConsentFormStatus::Obtained: return "obtained";
    }
    return "unknown";
}

void ConsentFormStandIn::Configure(const Settings& settings) {
    // The scripted errors are not touched here; they keep whatever SetScript gave them.
    std::lock_guard lock(mutex_);
    script_.formAvailable = settings.GetBool("consent.form_available");
    std::string status = settings.Get("consent.status");
    // Unrecognised text becomes Unknown, and with that status an update leaves CanRequestAds
    // false.
    script_.status = status == "required"       ? ConsentFormStatus::Required
                     : status == "obtained"     ? ConsentFormStatus::Obtained
                     : status == "not_required" ? ConsentFormStatus::NotRequired
                                                : ConsentFormStatus::Unknown;
    script_.adsAllowedAfterForm = settings.GetBool("consent.ads_allowed");
    script_.personalisedAfterForm = settings.GetBool("consent.personalised");
    deliverer_.SetMode(DeliveryFromSettings(settings));
}

void ConsentFormStandIn::SetScript(const ConsentScript& script) {
    std::lock_guard lock(mutex_);
    script_ = script;
}

ConsentScript ConsentFormStandIn::Script() const {
    std::lock_guard lock(mutex_);
    return script_;
}

int ConsentFormStandIn::FormsShown() const {
    std::lock_guard lock(mutex_);
    return formsShown_;
}

void ConsentFormStandIn::RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                                  ConsentErrorCallback done) {
    log_.Record("RequestConsentInfoUpdate", {ArgText(parameters.tagForUnderAgeOfConsent)});
    std::optional<ConsentFormError> error;
    {
        std::lock_guard lock(mutex_);
        // A scripted error leaves the earlier status and advert permission as they were.
        error = script_.updateError;
        if (!error) {
            updated_ = true;
            status_ = script_.status;
            // Without a form to fill in, adverts may be requested when consent is not needed or already given.
            canRequestAds_ = status_ == ConsentFormStatus::NotRequired || status_ == ConsentFormStatus::Obtained;
        }
    }
    // The lock must be released by now: the callback may run at once and call back into this
    // object, which would deadlock on the non-recursive mutex.
    deliverer_.Deliver([done = std::move(done), error] {
        if (done) done(error);
    });
}

bool ConsentFormStandIn::IsConsentFormAvailable() const {
    std::lock_guard lock(mutex_);
    return updated_ && script_.formAvailable;
}

ConsentFormStatus ConsentFormStandIn::GetConsentStatus() const {
    std::lock_guard lock(mutex_);
    return status_;
}

void ConsentFormStandIn::LoadConsentForm(ConsentLoadCallback done) {
    log_.Record("LoadConsentForm");
    std::optional<LoadedConsentForm> form;
    std::optional<ConsentFormError> error;
    {
        std::lock_guard lock(mutex_);
        // A scripted error takes precedence over availability, and exactly one of form and error
        // ends up set. Only a success advances the number, so a failed first load followed by a
        // good one gives id 1.
        if (script_.loadError) error = script_.loadError;
        else if (!updated_ || !script_.formAvailable) error = ConsentFormError{1, "No form available"};
        else form = LoadedConsentForm{++nextForm_};
    }
    deliverer_.Deliver([done = std::move(done), form, error] {
        if (done) done(form, error);
    });
}

void ConsentFormStandIn::ShowConsentForm(const LoadedConsentForm& form, ConsentErrorCallback done) {
    log_.Record("ShowConsentForm", {std::to_string(form.id)});
    std::optional<ConsentFormError> error;
    {
        std::lock_guard lock(mutex_);
        // Counted before the error is looked at, so FormsShown includes shows that failed.
        ++formsShown_;
        error = script_.showError;
        if (!error) {
            // Obtained means the form was answered, not that adverts were accepted: with
            // adsAllowedAfterForm false, the status is Obtained while CanRequestAds answers false.
            status_ = ConsentFormStatus::Obtained;
            canRequestAds_ = script_.adsAllowedAfterForm;
            personalised_ = script_.personalisedAfterForm;
        }
    }
    deliverer_.Deliver([done = std::move(done), error] {
        if (done) done(error);
    });
}

bool ConsentFormStandIn::CanRequestAds() const {
    std::lock_guard lock(mutex_);
    return canRequestAds_;
}

bool ConsentFormStandIn::PersonalisedAdsAllowed() const {
    std::lock_guard lock(mutex_);
    // Stays false until a form has been shown without error, even where consent is not required.
    return personalised_;
}

} // namespace platform
