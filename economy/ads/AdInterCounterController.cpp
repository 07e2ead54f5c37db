/*
 * Counts down to a forced interstitial. Update advances adCounter while an advert may be shown,
 * redraws the widget, and calls ForceShow when the time is up. isNoAdsActive gates the count: it
 * starts true until purchases are initialized, StartRoutine then settles it, and a purchase event
 * or the check in Update turns it on again. Results come back through onInterShown.
 */
#include "economy/ads/AdInterCounterController.h"

#include "core/data/DataLoader.h"
#include "core/net/InternetConnectivityCheck.h"
#include "core/session/PlayerData.h"
#include "core/util/SameText.h"
#include "economy/ads/AdsUtils.h"
#include "economy/ads/MediationAdManager.h"
#include "economy/iap/IAPManager.h"
#include "engine/loop/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "world/combat/CombatRules.h"

namespace game {

void AdInterCounterController::AwakeSingleton() {
    MonoBehaviourSingleton::AwakeSingleton();
    adManager_ = game::MediationAdManager::Asset();
    SetShown(false);
    adCounter = 0.0f;
    // Counts as ad-free until purchases are initialized, since ownership is not known before;
    // StartRoutine reads it again.
    isNoAdsActive = AdsUtils::IsNoAdsActive() || !IAPManager::IAPInitialized();
}

void AdInterCounterController::Start() {
    StartCoroutine(StartRoutine(engine::Ref<AdInterCounterController>(this)));
}

// Static and given a reference, because the component may be destroyed while this waits; self is
// tested before its first use after the wait.
engine::Routine AdInterCounterController::StartRoutine(engine::Ref<AdInterCounterController> self) {
    while (!IAPManager::IAPInitialized())
        co_await engine::Wait::NextFrame();
    if (!self) co_return;
    self->isNoAdsActive = AdsUtils::IsNoAdsActive();
    if (!self->isNoAdsActive)
        AdsUtils::onNoAdsPurchased->Add(self.Get(), &AdInterCounterController::OnNoAdsPurchased);
}

void AdInterCounterController::OnDestroy() {
    AdsUtils::onNoAdsPurchased->Remove(this, &AdInterCounterController::OnNoAdsPurchased);
}

void AdInterCounterController::OnNoAdsPurchased(const std::string& id) {
    (void)id;
    isNoAdsActive = true;
    // One purchase is enough: the flag is not cleared again here, so further events have nothing
    // to add.
    AdsUtils::onNoAdsPurchased->Remove(this, &AdInterCounterController::OnNoAdsPurchased);
}

void AdInterCounterController::SetShown(bool shown) {
    if (AdCounterContainer && AdCounterContainer->activeSelf() != shown) AdCounterContainer->SetActive(shown);
}

bool AdInterCounterController::IsBlocked() {
    return combat::IsWorldAnimating() || combat::IsAnyPanelOpen() ||
           !InternetConnectivityCheck::IsAvailableNow() || !AdsUtils::IsActiveInCountry();
}

void AdInterCounterController::Update() {
    const float counter = static_cast<float>(AdCounter);
    // Failing here hides the widget but keeps adCounter, so the count resumes where it stopped.
    // Only a blocker or the end of the count sets it back to 0.
    if (!(adCounter < counter && !isNoAdsActive && PlayerData::CanShowAds() && adManager_ &&
          adManager_->IsInterstitialReady())) {
        if (IsCounting()) SetShown(false);
        return;
    }
    adCounter += engine::Time::deltaTime();
    if (IsBlocked()) {
        adCounter = 0.0f;
        SetShown(false);
    } else if (!isNoAdsActive) {
        isNoAdsActive = AdsUtils::IsNoAdsActive();
        if (!isNoAdsActive) {
            // Rounds so that the last second reads 1: with a count of 5, 0.02 s elapsed gives 4 +
            // 1 = 5, and 4.2 s gives 0 + 1 = 1.
            const int left = static_cast<int>(counter - adCounter) + 1;
            if (AdCounterText) ShowSecondsLeft(left);
            // A count of 0 seconds would divide by nothing: the bar is then empty.
            if (AdCounterSlider)
                AdCounterSlider->SetValue(counter > 0.0f ? 1.0f - adCounter / counter : 0.0f);
            // Shown after the text and bar are written, so the widget does not appear with values
            // from an earlier count.
            SetShown(true);
        }
    }
    if (adCounter > counter) {
        // Cleared before the advert is requested, so the next count starts from 0 whatever the
        // outcome.
        adCounter = 0.0f;
        SetShown(false);
        ForceShow(GameplayPlacement);
    }
}

void AdInterCounterController::ShowSecondsLeft(int left) {
    // Written every frame of the count while its text moves once a second: the same seconds
    // and table text give the same text again, and SetText of the text the label holds does
    // nothing, so that is skipped without formatting. A missing key goes the whole way (it
    // warns each time).
    const DataLoader& data = DataLoader::Instance();
    const auto row = data.LocalizationData.find(std::string_view(AdInKey));
    const bool found = row != data.LocalizationData.end();
    // The pattern is compared so that a language change rewrites the text, and the label's own
    // text in case something else wrote to it.
    if (found && shownCount_ && shownCount_->left == left && SameText(shownCount_->pattern, row->second) &&
        SameText(AdCounterText->text(), shownCount_->text))
        return;
    std::string text = data.GetLocalized(AdInKey, MakeLocArgs(left));
    if (found)
        shownCount_ = ShownCount{left, row->second, text};
    else
        shownCount_.reset();
    AdCounterText->SetText(std::move(text));
}

void AdInterCounterController::ForceShow(const std::string& id) {
    // Callers may come at any time, so a missing manager is looked up again and readiness is
    // tested here as well.
    auto ads = adManager_ ? adManager_ : game::MediationAdManager::Asset();
    if (!ads || !ads->IsInterstitialReady()) return;
    // The result may arrive after this component is gone; the callbacks then do nothing.
    engine::Ref<AdInterCounterController> self(this);
    AdsUtils::ShowInterstitialAd(
        id,
        [self] {
            if (self) self->OnInterShownSuccess();
        },
        [self] {
            if (self) self->OnInterShownFail();
        },
        false);
}

STONECLAW_COMPONENT(AdInterCounterController, FIELD(AdCounter), FIELD(AdCounterContainer),
                    FIELD(AdCounterText), FIELD(AdCounterSlider));

} // namespace game
