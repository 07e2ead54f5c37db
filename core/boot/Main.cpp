/*
 * Ties a scene component to the life of the application: Awake starts the services and registers
 * the pause and quit listeners, Update feeds the per-frame counters, and OnDestroy takes the
 * listeners off again. A pause stamps a process-wide time, and the next resume subtracts it from
 * the current time to decide whether OnReturningSession runs.
 */
#include "core/boot/Main.h"

#include "core/ProcessLocal.h"
#include "core/StaticScriptable.h"
#include "core/boot/BootLoader.h"
#include "core/boot/ServiceStart.h"
#include "core/config/GameConfig.h"
#include "core/net/InternetConnectivityCheck.h"
#include "core/scene/LoadingScreen.h"
#include "core/scene/SceneAttachment.h"
#include "core/session/GamePlaytimeController.h"
#include "core/session/PlayerData.h"
#include "economy/ads/AdInterCounterController.h"
#include "economy/ads/AdsUtils.h"
#include "economy/ads/MediationAdManager.h"
#include "economy/analytics/AnalyticsManager.h"
#include "economy/notifications/NotificationsManager.h"
#include "engine/io/Application.h"
#include "engine/loop/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/util/Clock.h"
#include "platform/Platform.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

engine::DateTime& Main::lastPausedTime() {
    static ProcessLocal<engine::DateTime> time{"Main::lastPausedTime", engine::DateTime::MinValue()};
    return *time;
}

void Main::Awake() {
    // The boot scene's answer; a camp opened without it goes by what the advert SDK holds.
    bool consent = BootLoader::ConsentOutcome().value_or(platform::Services::Ads().HasUserConsent());
    analyticsManager = AnalyticsManager::Asset();
    ServiceStart::AnalyticsAndAdverts(consent);
    ServiceStart::Social();
    SceneAttachment::ListenPause(this, &Main::OnPause);
    SceneAttachment::ListenQuit(this, &Main::OnQuit);
    // The instance can be null, so the pointer is tested before each use, here and in OnPause.
    NotficationsManager = StaticScriptable<NotificationsManager>::Instance();
    if (NotficationsManager) NotficationsManager->InitLocal();
    PlayerData::Save();
    engine::Application::SetTargetFrameRate(60);
    engine::TweenManager::Instance().SetCapacity(10000);
}

void Main::Start() {
    if (LoadingScreen* cover = LoadingScreen::Instance()) cover->Fade(false, nullptr, 0.4f, 2.0f);
}

void Main::Update() {
    PlayerData::AddToAdFreeGameTime(engine::Time::deltaTime());
    GamePlaytimeController::Instance().Update();
}

void Main::OnPause(bool pause) {
    engine::DateTime now = engine::Clock::Now();
    if (pause) {
        lastPausedTime() = now;
        if (NotficationsManager) NotficationsManager->OnPauseScheduleLocal();
    } else {
        // The limit itself counts: paused at 12:00:00 and resumed at 12:01:00 gives 60 >= 60 and a
        // returning session, while 59 seconds does not.
        if ((now - lastPausedTime()).TotalSeconds() >= sessionTimeoutSeconds) OnReturningSession();
        if (NotficationsManager) NotficationsManager->ResetLocal();
    }
    // Saving after the branch means that the reset made by OnReturningSession comes before the
    // save.
    PlayerData::Save();
    if (!pause) ServiceStart::Social();
}

void Main::OnReturningSession() {
    // Done ahead of the checks below, so the interval is reset even when no interstitial follows.
    PlayerData::ResetAdFreeInterval();
    auto config = StaticScriptable<GameConfig>::Instance();
    if (!config || !config->ShowInterstitialOnReturningSession) return;
    // Offline, IsAvailable also sets the check's timer to 0: it checks again next frame.
    InternetConnectivityCheck* check = InternetConnectivityCheck::Instance().Get();
    if (check == nullptr || !check->IsAvailable()) return;
    auto ads = MediationAdManager::Asset();
    // The order matters: ads is tested for null before IsInterstitialReady is called on it.
    if (AdsUtils::IsNoAdsActive() || !AdsUtils::IsActiveInCountry() || !ads || !ads->IsInterstitialReady()) return;
    // The direct advert is only for the case without a counter; if one is reported but its pointer
    // is null, nothing is shown.
    if (AdInterCounterController::HasInstance()) {
        if (AdInterCounterController* counter = AdInterCounterController::Instance()) counter->ForceShow(ReturningPlacement);
    } else {
        AdsUtils::ShowInterstitialAd(ReturningPlacement, nullptr, nullptr, false);
    }
}

void Main::OnQuit() { PlayerData::Save(); }

void Main::OnDestroy() {
    // At teardown the attachment may already be gone, and then there is nothing to unregister
    // from.
    if (!SceneAttachment::HasInstance()) return;
    SceneAttachment::RemovePause(this, &Main::OnPause);
    SceneAttachment::RemoveQuit(this, &Main::OnQuit);
}

STONECLAW_COMPONENT(Main);

} // namespace game
