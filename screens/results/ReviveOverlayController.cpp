/*
 * Takes the player from death to one of the ways back. The overlay follows the current player
 * through Watch, and that player's death opens it after a delay. DisplayInternal chooses which
 * revive button to offer from reviveCount_ and the VIP state; the free, video and gem paths all
 * end in OnRevive, which counts, revives and closes. Giving up goes through OnRespwan, which
 * either respawns the player in this scene or loads another one.
 */
#include "screens/results/ReviveOverlayController.h"

#include "core/config/GameConfig.h"
#include "core/net/InternetConnectivityCheck.h"
#include "core/scene/LoadingScreen.h"
#include "core/session/PlayerData.h"
#include "economy/ads/AdsUtils.h"
#include "economy/ads/MediationAdManager.h"
#include "economy/analytics/AnalyticsManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "screens/results/ResultOverlays.h"
#include "screens/store/StorePanelController.h"
#include "world/inventory/InventoryController.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerSpawnerController.h"

namespace game {

namespace {
constexpr const char* kGems = "hc_item";
constexpr float kRespawnDelay = 0.1f;
constexpr float kDefeatDelay = 1.0f;
constexpr float kFadeSeconds = 0.4f;
constexpr float kFadeDelay = 2.0f;

// Accepts a null button, so callers can pass unset fields, and leaves a button alone that is
// already in the wanted state.
void SetShown(engine::Button* button, bool shown) {
    if (button != nullptr && button->gameObject()->activeSelf() != shown) button->gameObject()->SetActive(shown);
}
} // namespace

void ReviveOverlayController::AwakeSingleton() {
    GamePanelController<ReviveOverlayController>::AwakeSingleton();
    if (RVRevive) RVRevive->onClick.Add(this, [this] { OnRVRevive(); });
    if (HCRevive) HCRevive->onClick.Add(this, [this] { OnHCRevive(); });
    if (FreeRevive) FreeRevive->onClick.Add(this, [this] { OnRevive(); });
    if (ReturnToCamp) ReturnToCamp->onClick.Add(this, [this] { OnRespwan(); });
}

void ReviveOverlayController::Start() {
    // The player may have spawned before this subscription, and that spawn would be missed; Watch
    // ignores the same player given twice.
    if (PlayerController* player = PlayerController::Instance()) Watch(*player);
    PlayerSpawnerController::onPlayerSpawn().Add(this, &ReviveOverlayController::Watch);
}

void ReviveOverlayController::OnDestroy() {
    GamePanelController<ReviveOverlayController>::OnDestroy();
    // The spawn event and the player can both outlive this overlay, so neither may keep a handler
    // that points to it.
    PlayerSpawnerController::onPlayerSpawn().Remove(this, &ReviveOverlayController::Watch);
    if (watched_) watched_->onDeathDelegate.Remove(this, &ReviveOverlayController::OnPlayerDeath);
}

void ReviveOverlayController::Watch(PlayerController& player) {
    // Subscribing twice to one player would schedule the overlay twice for a single death.
    if (watched_ == &player) return;
    // The former player is let go first, so only the current one's death is heard.
    if (watched_) watched_->onDeathDelegate.Remove(this, &ReviveOverlayController::OnPlayerDeath);
    watched_ = &player;
    player.onDeathDelegate.Add(this, &ReviveOverlayController::OnPlayerDeath);
}

void ReviveOverlayController::OnPlayerDeath(PlayerController& player) {
    (void)player;
    engine::Ref<ReviveOverlayController> self(this);
    engine::Tweens::DelayedCall(kDisplayDelay, [self] {
        if (self) self->Display();
    }).SetTarget(this);
}

void ReviveOverlayController::DisplayInternal() {
    GamePanelController<ReviveOverlayController>::DisplayInternal();
    const bool vip = AdsUtils::IsVIPNoAdsActive();
    // At most one revive button shows: with a count of 0 it is FreeRevive for VIP players and
    // RVRevive for others, and from 1 on it is HCRevive for both.
    SetShown(FreeRevive.Get(), vip && reviveCount_ == 0);
    SetShown(RVRevive.Get(), !vip && reviveCount_ == 0);
    SetShown(HCRevive.Get(), reviveCount_ > 0);
    if (HCCost) HCCost->SetText(std::to_string(GameConfig::Current().HCReviveCost));
}

void ReviveOverlayController::OnRVRevive() {
    if (!IsOpen()) return;
    // The reward arrives after the video, when the overlay may be gone.
    engine::Ref<ReviveOverlayController> self(this);
    AdsUtils::ShowRewardedAd(
        kPlacement,
        [self] {
            if (self) self->OnRevive();
        },
        nullptr, true);
}

void ReviveOverlayController::OnHCRevive() {
    if (!IsOpen()) return;
    const int32_t cost = GameConfig::Current().HCReviveCost;
    InventoryController& inventory = InventoryController::Instance();
    // Gems are taken only when the full price is there: with a cost of 30 and 20 gems nothing is
    // removed and the store opens instead.
    if (inventory.HasAmount(kGems, cost)) {
        inventory.RemoveItems(kGems, cost);
        if (auto analytics = AnalyticsManager::Asset()) analytics->SendHCSpent("Revive", cost);
        OnRevive();
        return;
    }
    // The overlay stays open meanwhile, so the player can press the gem button again after buying.
    // The index passed is one past its own: 4 here gives 5.
    if (StorePanelController* store = StorePanelController::Instance())
        store->ScrollToCategory(StorePanelController::StoreCategory::GemPack, true,
                                transform()->GetSiblingIndex() + 1);
}

void ReviveOverlayController::OnRevive() {
    // A video reward arriving after the overlay closed another way revives nobody twice.
    if (!IsOpen()) return;
    // From the next display on, this makes DisplayInternal offer the gem button.
    ++reviveCount_;
    if (PlayerController* player = PlayerController::Instance()) player->Revive();
    Close();
}

void ReviveOverlayController::OnRespwan() {
    if (!IsOpen()) return;
    if (RespawnAtScene == engine::SceneManager::GetActiveScene().name()) {
        // A respawn begins a new life, so the first revive is offered without gems again.
        reviveCount_ = 0;
        PlayerController* player = PlayerController::Instance();
        PlayerSpawnerController* spawner = PlayerSpawnerController::Instance();
        if (player != nullptr && spawner != nullptr) spawner->Respawn(*player, kRespawnDelay);
        Close();
        // The respawn is given 0.1 seconds and this overlay 1 second, so the defeat shows after
        // the respawn is due.
        if (DefeatOverlayController* defeat = DefeatOverlayController::Instance()) defeat->Display(kDefeatDelay);
        return;
    }
    engine::Ref<ReviveOverlayController> self(this);
    auto covered = [self] {
        if (self) self->LoadRespawnScene();
    };
    if (LoadingScreen* cover = LoadingScreen::Instance()) {
        cover->Fade(true, covered, kFadeSeconds, kFadeDelay);
    } else {
        covered();
    }
}

void ReviveOverlayController::LoadRespawnScene() {
    // Saved before the ad and the load, so progress is on record if the app is closed during
    // either.
    PlayerData::Save();
    // Copied so that the load needs nothing from this overlay once the ad has ended.
    const std::string scene = RespawnAtScene;
    auto load = [scene] { engine::SceneManager::LoadScene(scene); };
    auto ads = MediationAdManager::Asset();
    // One failed condition is enough to go straight to the load; the null test on ads must stay
    // ahead of IsInterstitialReady.
    if (InternetConnectivityCheck::IsAvailableNow() && !AdsUtils::IsNoAdsActive() && AdsUtils::IsActiveInCountry() &&
        ads && ads->IsInterstitialReady()) {
        // The load is given as both callbacks, so the scene changes whichever of the two the ad
        // calls.
        AdsUtils::ShowInterstitialAd(kPlacement, load, load, true);
    } else {
        load();
    }
}

STONECLAW_COMPONENT(ReviveOverlayController, FIELD(PanelHideBanner), FIELD(Container), FIELD(RVRevive),
                   FIELD(HCRevive), FIELD(FreeRevive), FIELD(ReturnToCamp), FIELD(HCCost), FIELD(RespawnAtScene));

} // namespace game
