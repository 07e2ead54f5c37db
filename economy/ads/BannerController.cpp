/*
 * Loads the banner once the store is ready, then compares the wanted visibility with the current
 * one each frame and tells MediationAdManager only about changes. StartRoutine picks one of three
 * ways: destroy the banner for a removal owner, start at once if one has already loaded in this
 * process, or wait for the load callback. The loaded flag and both clocks belong to the process
 * and so outlast a single controller, while the hide, destroyed and check flags belong to the
 * instance.
 */
#include "economy/ads/BannerController.h"

#include <algorithm>

#include "core/StaticScriptable.h"
#include "core/config/GameConfig.h"
#include "core/net/InternetConnectivityCheck.h"
#include "core/save/Database.h"
#include "core/scene/SceneCache.h"
#include "economy/ads/AdsUtils.h"
#include "economy/ads/MediationAdManager.h"
#include "economy/iap/IAPManager.h"
#include "engine/loop/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/panels/DialogPanelController.h"

namespace game {

void BannerController::Start() {
    StartCoroutine(StartRoutine(engine::Ref<BannerController>(this)));
}

// Static and given a Ref, because the controller may be destroyed while the routine is suspended;
// self has to be tested again after the wait before it is used.
engine::Routine BannerController::StartRoutine(engine::Ref<BannerController> self) {
    self->adManager_ = game::MediationAdManager::Asset();
    *bannerFirstTime = Database::Instance().GetData(FirstTimeKey, 0.0f);
    // Ownership is asked only after the store has initialised, so that the decision below rests on
    // its answer.
    while (!IAPManager::IAPInitialized())
        co_await engine::Wait::NextFrame();
    if (!self) co_return;
    if (IsNoAdsPurchased()) {
        self->DestroyBanner();
        co_return;
    }
    if (*bannerLoaded) {
        self->StartBanner();
        co_return;
    }
    if (!self->adManager_) co_return;
    // The manager has a single slot for this callback, so whatever was there is kept and run
    // first. The slot is filled before LoadBanner so that the answer finds it.
    auto previous = std::move(self->adManager_->onBannerLoadedEventCallback);
    self->adManager_->onBannerLoadedEventCallback = [self, previous] {
        if (previous) previous();
        if (self) self->OnBannerLoadedEvent();
    };
    self->adManager_->LoadBanner();
}

void BannerController::OnBannerLoadedEvent() {
    *bannerLoaded = true;
    StartBanner();
}

void BannerController::StartBanner() {
    if (!adManager_) adManager_ = game::MediationAdManager::Asset();
    bannerHide_ = ShouldHideBanner();
    // Applied even if the flag did not change, since Update acts only on a difference and would
    // never send the first state.
    Apply();
    executeBannerCheck = true;
}

void BannerController::DestroyBanner() {
    if (!adManager_) adManager_ = game::MediationAdManager::Asset();
    if (adManager_) {
        adManager_->HideBanner();
        adManager_->DestroyBanner();
    }
    bannerDestroyed = true;
    executeBannerCheck = false;
    // No banner is left to lift the offsets over.
    bannerHide_ = true;
}

void BannerController::AdvanceClocks(float firstTime, float sessionTime) {
    *bannerFirstTime = std::max(*bannerFirstTime, firstTime);
    *bannerFreeSessionTime = std::max(*bannerFreeSessionTime, sessionTime);
    Database::Instance().SetData(FirstTimeKey, *bannerFirstTime, true);
}

bool BannerController::IsNoAdsPurchased() {
    return AdsUtils::IsBasicNoAdsActive() || AdsUtils::IsVIPNoAdsActive();
}

bool BannerController::ShouldHideBanner() const {
    if (bannerDestroyed || IsNoAdsPurchased()) return true;
    if (SceneCache::Instance().HideBanner()) return true;
    if (DialogPanelController::HasInstance())
        if (const DialogPanelController* dialog = DialogPanelController::Instance())
            if (dialog->IsActive()) return true;
    if (InternetConnectivityCheck* check = InternetConnectivityCheck::Instance().Get())
        if (!check->IsAvailable()) return true;
    // Both clocks must reach their limits before the banner may show; a clock exactly at its limit
    // passes.
    const GameConfig& config = GameConfig::Current();
    return *bannerFreeSessionTime < config.TimerBannerSessionAdFree ||
           *bannerFirstTime < config.FirstBannerSeconds;
}

void BannerController::Apply() {
    if (!adManager_) return;
    if (bannerHide_)
        adManager_->HideBanner();
    else
        adManager_->ShowBanner();
}

void BannerController::Update() {
    if (bannerDestroyed) return;
    const float dt = engine::Time::deltaTime();
    *bannerFreeSessionTime += dt;
    *bannerFirstTime += dt;
    firstTimeSlot_.Set(*bannerFirstTime);
    // The clocks above run even before a banner has loaded, so waiting for the load counts towards
    // the advert-free time.
    if (!executeBannerCheck) return;
    const bool hide = ShouldHideBanner();
    if (hide == bannerHide_) return;
    bannerHide_ = hide;
    Apply();
}

STONECLAW_COMPONENT(BannerController);

} // namespace game
