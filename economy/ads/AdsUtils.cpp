/*
 * Answers whether an advert removal is owned, announces successful removal purchases, keeps the
 * VIP stage and puts interstitials on screen. Ownership is asked of IAPManager on each call, while
 * the VIP stage lives in the Database and falls back on that ownership. An interstitial request
 * passes the connectivity check, restarts the advert-free interval, tests readiness, and then
 * reaches MediationAdManager directly or from the callback of the loading screen's fade. That path
 * looks at neither removal nor country tier, so a caller that cares must ask IsNoAdsActive and
 * IsActiveInCountry first.
 */
#include "economy/ads/AdsUtils.h"

#include <memory>

#include "core/ProcessLocal.h"
#include "core/StaticScriptable.h"
#include "core/config/GameConfig.h"
#include "core/net/InternetConnectivityCheck.h"
#include "core/save/Database.h"
#include "core/scene/LoadingScreen.h"
#include "core/session/PlayerData.h"
#include "economy/ads/MediationAdManager.h"
#include "economy/country/CountryTiers.h"
#include "economy/iap/IAPManager.h"
#include "platform/Platform.h"
#include "ui/dialogs/ConfirmationPanel.h"

namespace game {
namespace {

void Run(const AdsUtils::Callback& callback) {
    if (callback) callback();
}

void SendInterstitialEvent(platform::AdAction action, const std::string& placementId) {
    platform::Services::Analytics().AddAdEvent(action, platform::AdType::Interstitial, "unknown", placementId);
}

void ShowReadyInterstitial(const std::string& placementId, AdsUtils::Callback onAdComplete, AdsUtils::Callback onAdFail) {
    auto ads = MediationAdManager::Asset();
    if (!ads) return;
    // MediationAdManager runs the first action when the interstitial appears, not when it closes,
    // and the second when showing it is given up. Both can run after this call has returned, so
    // they hold their own copies of the placement and the caller's actions.
    ads->ShowInterstitial(
        placementId,
        [placementId, onAdComplete] {
            Run(onAdComplete);
            SendInterstitialEvent(platform::AdAction::Show, placementId);
        },
        [placementId, onAdFail] {
            if (ConfirmationPanel* dialog = ConfirmationPanel::Instance())
                dialog->Show(AdsUtils::FailedTitle, AdsUtils::FailedText, nullptr);
            Run(onAdFail);
            SendInterstitialEvent(platform::AdAction::FailedShow, placementId);
        });
}

} // namespace

bool AdsUtils::IsBasicNoAdsActive() {
    // Asked every frame by buttons and offers: the ids are made into strings once.
    static const std::string basic(GameConfig::BasicNoAdsId);
    return IAPManager::IsNonConsumablePurchased(basic);
}

bool AdsUtils::IsVIPNoAdsActive() {
    static const std::string vip(GameConfig::VIPNoAdsId);
    static const std::string upgrade(GameConfig::UpgradeVIPNoAdsId);
    return IAPManager::IsNonConsumablePurchased(vip) || IAPManager::IsNonConsumablePurchased(upgrade);
}

bool AdsUtils::IsNoAdsActive() { return IsBasicNoAdsActive() || IsVIPNoAdsActive(); }

void AdsUtils::NoAdsPurchaseResult(const std::string& id, bool isSuccess) {
    if (isSuccess) onNoAdsPurchased->Invoke(id);
}

void AdsUtils::BasicNoAdsPurchaseResult(bool isSuccess, int32_t quantity) {
    (void)quantity;
    NoAdsPurchaseResult(std::string(GameConfig::BasicNoAdsId), isSuccess);
}

void AdsUtils::VIPNoAdsPurchaseResult(bool isSuccess, int32_t quantity) {
    (void)quantity;
    NoAdsPurchaseResult(std::string(GameConfig::VIPNoAdsId), isSuccess);
}

void AdsUtils::UpgradeVIPNoAdsPurchaseResult(bool isSuccess, int32_t quantity) {
    (void)quantity;
    NoAdsPurchaseResult(std::string(GameConfig::UpgradeVIPNoAdsId), isSuccess);
}

// The fallback counts only while no stage is stored. A VIP owner starts at 1, so the first
// PurchaseVIPStage stores 2 and the fourth stores 5, the first value that HasAllVIPStages accepts.
int32_t AdsUtils::GetActiveVIPStage() {
    return Database::Instance().GetData(ActiveVIPStageKey, IsVIPNoAdsActive() ? int32_t{1} : int32_t{0});
}

void AdsUtils::PurchaseVIPStage() { Database::Instance().SetData(ActiveVIPStageKey, GetActiveVIPStage() + 1, true); }

bool AdsUtils::HasAllVIPStages() { return GetActiveVIPStage() > 4; }

bool AdsUtils::IsActiveInCountry() {
    auto config = StaticScriptable<GameConfig>::Instance();
    auto tiers = StaticScriptable<CountryTiers>::Instance();
    // Without either asset the answer is no, the same as for a player in no tier.
    if (!config || !tiers) return false;
    if (tiers->IsTier1()) return config->ShowInterT1;
    if (tiers->IsTier2()) return config->ShowInterT2;
    if (tiers->IsTier3()) return config->ShowInterT3;
    return false;
}

void AdsUtils::ShowInterstitialAd(const std::string& placementId, Callback onAdComplete, Callback onAdFail,
                                  bool instant) {
    InternetConnectivityCheck* check = InternetConnectivityCheck::Instance().Get();
    if (check == nullptr || !check->IsAvailable()) {
        if (check != nullptr) check->StartPing();
        Run(onAdFail);
        SendInterstitialEvent(platform::AdAction::FailedShow, placementId);
        return;
    }
    // Reached only when online, so an offline attempt leaves the interval as it was. An attempt
    // that finds no advert ready still restarts it.
    PlayerData::ResetAdFreeInterval();
    PlayerData::Save();
    auto ads = MediationAdManager::Asset();
    if (!ads || !ads->IsInterstitialReady()) {
        // The load serves a later request; this one fails at once instead of waiting for it.
        if (ads) ads->LoadInterstitial();
        Run(onAdFail);
        SendInterstitialEvent(platform::AdAction::FailedShow, placementId);
        return;
    }
    LoadingScreen* cover = LoadingScreen::Instance();
    if (instant || cover == nullptr) {
        ShowReadyInterstitial(placementId, std::move(onAdComplete), std::move(onAdFail));
        return;
    }
    cover->FadeAd(
        true,
        [placementId, onAdComplete, onAdFail] {
            // The screen is looked up again because this runs later than the request, and the
            // reverse fade is begun before the advert is asked for.
            if (LoadingScreen* screen = LoadingScreen::Instance()) screen->FadeAd(false, nullptr, 0.5f, 2.0f);
            ShowReadyInterstitial(placementId, onAdComplete, onAdFail);
        },
        0.5f, 0.2f);
}

} // namespace game
