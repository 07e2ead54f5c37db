/*
 * Leads the consent service through three steps, info update, form load and form display, where
 * each static callback starts the next. A failure at any step raises the same fallback flag in
 * Answers. Update consumes the flags and ends in Accept, either directly or through the button of
 * the game's own screen.
 */
#include "ui/panels/GDPRPanel.h"

#include "core/ProcessLocal.h"
#include "platform/Platform.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {
namespace {

engine::Ref<GDPRPanel>& Current() {
    static ProcessLocal<engine::Ref<GDPRPanel>> panel{"GDPRPanel::Instance"};
    return *panel;
}

} // namespace

GDPRPanel* GDPRPanel::Instance() { return Current().Get(); }

void GDPRPanel::Awake() {
    Current() = this;
    if (AcceptButton) AcceptButton->onClick.Add(this, &GDPRPanel::OnAccept);
    SetShown(false);
}

void GDPRPanel::SetShown(bool shown) {
    if (Container) Container->SetActive(shown);
}

void GDPRPanel::Open(AcceptCallback callback) {
    // The callback and the SDK's present consent are stored before the request goes out, because
    // Update uses both as soon as a flag is raised.
    acceptCallback = std::move(callback);
    maxHasUserConsent = platform::Services::Ads().HasUserConsent();
    std::shared_ptr<Answers> answers = answers_;
    platform::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    platform::Services::Consent().RequestConsentInfoUpdate(
        parameters, [answers](const std::optional<platform::ConsentFormError>& error) {
            OnConsentInfoUpdated(answers, !error.has_value());
        });
}

void GDPRPanel::OnConsentInfoUpdated(const std::shared_ptr<Answers>& answers, bool ok) {
    auto& consent = platform::Services::Consent();
    if (!ok || !consent.IsConsentFormAvailable()) {
        answers->showBultInConsent = true;
        return;
    }
    consent.LoadConsentForm([answers](const std::optional<platform::LoadedConsentForm>& form,
                                      const std::optional<platform::ConsentFormError>& error) {
        // The 0 is only a filler: without a form ok is false, and OnLoadConsentForm returns before
        // it uses the id.
        OnLoadConsentForm(answers, !error.has_value() && form.has_value(), form ? form->id : 0);
    });
}

void GDPRPanel::OnLoadConsentForm(const std::shared_ptr<Answers>& answers, bool ok, int formId) {
    auto& consent = platform::Services::Consent();
    // The form is shown only while consent is still required. Any other status takes the fallback,
    // where maxHasUserConsent decides whether a screen is needed.
    if (!ok || consent.GetConsentStatus() != platform::ConsentFormStatus::Required) {
        answers->showBultInConsent = true;
        return;
    }
    consent.ShowConsentForm(platform::LoadedConsentForm{formId},
                            [answers](const std::optional<platform::ConsentFormError>& error) {
                                OnShowForm(answers, !error.has_value());
                            });
}

void GDPRPanel::OnShowForm(const std::shared_ptr<Answers>& answers, bool ok) {
    auto& consent = platform::Services::Consent();
    if (!ok || !consent.CanRequestAds()) {
        answers->showBultInConsent = true;
        return;
    }
    // Written before formAccepted, which Update tests first; the other way round, Update could
    // read an outdated answer.
    answers->personalised = consent.PersonalisedAdsAllowed();
    answers->formAccepted = true;
}

void GDPRPanel::TryBuiltInConsentInThread() { answers_->showBultInConsent = true; }

void GDPRPanel::Update() {
    // exchange reads and clears the flag in one step, so an answer is handled once. The form's
    // answer goes first, and a fallback raised in the same frame waits for the next.
    if (answers_->formAccepted.exchange(false)) {
        Accept(answers_->personalised.load());
        return;
    }
    if (!answers_->showBultInConsent.exchange(false)) return;
    if (maxHasUserConsent) {
        Accept(true);
    } else {
        SetShown(true);
    }
}

void GDPRPanel::OnAccept() { Accept(true); }

void GDPRPanel::Accept(bool consent) {
    // The callback is moved out and the member cleared before it runs. A second Accept then finds
    // nothing to call, and a callback that calls Open again keeps its newly stored one.
    AcceptCallback run = std::move(acceptCallback);
    acceptCallback = nullptr;
    if (run) run(consent);
    SetShown(false);
}

STONECLAW_COMPONENT(GDPRPanel, FIELD(Container), FIELD(AcceptButton));

} // namespace game
