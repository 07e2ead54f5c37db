/*
 * Drives start-up as one coroutine: Awake sets the frame rate and prepares two listed assets, then
 * Start launches Boot, which waits for a consent answer before it starts the services. The answer
 * travels through ConsentOutcome, while loadScene is the flag that releases the wait. Remote
 * values are fetched and stored data migrated before the next scene is chosen.
 */
#include "core/boot/BootLoader.h"

#include "core/ProcessLocal.h"
#include "core/StaticScriptable.h"
#include "core/boot/ServiceStart.h"
#include "core/boot/UpdateMigration.h"
#include "core/remote/RemoteConfig.h"
#include "core/save/Database.h"
#include "economy/country/CountryTiers.h"
#include "economy/notifications/NotificationsManager.h"
#include "engine/io/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/Debug.h"
#include "platform/Platform.h"
#include "ui/panels/GDPRPanel.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

std::optional<bool>& BootLoader::ConsentOutcome() {
    static ProcessLocal<std::optional<bool>> outcome{"BootLoader::ConsentOutcome"};
    return *outcome;
}

void BootLoader::AllowSceneLoad(bool consent) {
    ConsentOutcome() = consent;
    loadScene = true;
}

void BootLoader::TryLoadIntroStory() {
    Database& db = Database::Instance();
    if (db.GetData(INTRO_LOADED_KEY, false)) {
        engine::SceneManager::LoadScene(CAMP_SCENE);
        return;
    }
    // The flag is set before the load, so a later call takes the camp branch even if the intro was
    // not finished.
    db.SetData(INTRO_LOADED_KEY, true, true);
    engine::SceneManager::LoadScene(INTRO_SCENE);
}

void BootLoader::Awake() {
    engine::Application::SetTargetFrameRate(60);
    if (auto notifications = StaticScriptable<NotificationsManager>::Instance()) notifications->InitLocal();
    if (auto tiers = StaticScriptable<CountryTiers>::Instance()) tiers->Initialise();
}

void BootLoader::Start() { StartCoroutine(Boot(this)); }

engine::Routine BootLoader::Boot(engine::Ref<BootLoader> self) {
    co_await engine::Wait::EndOfFrame();
    if (GDPRPanel* panel = GDPRPanel::Instance()) {
        // The callback holds a Ref and tests it, since the panel may answer after this component
        // is gone.
        panel->Open([self](bool consent) {
            if (self) self->AllowSceneLoad(consent);
        });
    } else {
        // Nothing can ask the player: go on without personalised adverts.
        engine::Debug::LogError("Boot scene: no consent panel; starting without advertising consent");
        self->AllowSceneLoad(false);
    }
    co_await engine::Wait::NextFrame();
    // Also ends when the component is destroyed, so the coroutine can leave at the check below
    // instead of waiting forever.
    co_await engine::Wait::Until([self] { return !self || self->loadScene; });
    if (!self) co_return;

    // A missing answer counts as a refusal here.
    ServiceStart::AnalyticsAndAdverts(ConsentOutcome().value_or(false));
    ServiceStart::Social();
    platform::Services::Analytics().Initialize();
    platform::Services::Analytics().SubscribeAdImpressions(platform::Services::Ads());

    co_await RemoteConfig::Instance().Fetch();
    UpdateMigrationController::Migrate();
    co_await engine::Wait::EndOfFrame();
    TryLoadIntroStory();
}

STONECLAW_COMPONENT(BootLoader);

} // namespace game
