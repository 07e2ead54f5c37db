#include "core/boot/ProcessState.h"

#include "camp/CampProcessState.h"
#include "core/ScriptableAssets.h"
#include "core/boot/BootLoader.h"
#include "core/boot/GameLayers.h"
#include "core/boot/Main.h"
#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/localization/LocalizationService.h"
#include "core/net/InternetConnectivityCheck.h"
#include "core/remote/RemoteConfig.h"
#include "core/save/Database.h"
#include "core/scene/SceneCache.h"
#include "core/session/GamePlaytimeController.h"
#include "core/session/PlayerData.h"
#include "core/session/SessionDataController.h"
#include "economy/iap/IAPManager.h"
#include "world/WorldProcessState.h"

namespace game {

void ResetGameProcessState() {
    Database::ResetForTests();
    GamePlaytimeController::ResetForTests();
    PlayerData::ResetForTests();
    SessionDataController::ResetForTests();
    SceneCache::ResetForTests();
    RemoteConfig::ResetForTests();
    DataLoader::ResetForTests();
    LocalizationService::ResetForTests();
    GameConfig::ResetCurrent();
    ScriptableAssets::ResetForTests();
    IAPManager::ResetForTests();
    BootLoader::ConsentOutcome().reset();
    Main::lastPausedTime() = engine::DateTime::MinValue();
    InternetConnectivityCheck::firstTimePopup = false;
    InternetConnectivityCheck::Instance().Reset();
    ResetWorldProcessState();
    ResetCampProcessState();
    NameGameLayers();
}

} // namespace game
