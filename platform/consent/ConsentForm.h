#pragma once
// The consent-form service for advertising consent: update the consent
// information, then (when a form is available and consent is required) load
// and show the form. The service may answer on a thread of its own; its answers
// reach the callers on the main thread. Every query is safe from any thread.
#include <functional>
#include <optional>
#include <string>

#include "platform/MainThread.h"

namespace platform {

enum class ConsentFormStatus { Unknown, Required, NotRequired, Obtained };
const char* ConsentFormStatusName(ConsentFormStatus status);

struct ConsentFormError {
    int code = 0;
    std::string message;
};

struct ConsentRequestParameters {
    /// Tags the user as under the age of consent.
    bool tagForUnderAgeOfConsent = false;
};

/// A form the service has loaded, ready to show.
struct LoadedConsentForm {
    int id = 0;
};

/// None on success.
using ConsentErrorCallback = MainThreadCallback<const std::optional<ConsentFormError>&>;
/// (form, error): the form on success, else the error.
using ConsentLoadCallback =
    MainThreadCallback<const std::optional<LoadedConsentForm>&, const std::optional<ConsentFormError>&>;

class ConsentForm {
public:
    virtual ~ConsentForm() = default;

    virtual void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, ConsentErrorCallback done) = 0;
    virtual bool IsConsentFormAvailable() const = 0;
    virtual ConsentFormStatus GetConsentStatus() const = 0;
    virtual void LoadConsentForm(ConsentLoadCallback done) = 0;
    /// Shows the form; done runs when the player dismisses it.
    virtual void ShowConsentForm(const LoadedConsentForm& form, ConsentErrorCallback done) = 0;
    /// Whether adverts may be requested with the consent gathered so far.
    virtual bool CanRequestAds() const = 0;
    /// Whether the player's answer allows personalised adverts.
    virtual bool PersonalisedAdsAllowed() const = 0;
};

} // namespace platform
