/*
 * Chooses which advert-removal button the HUD shows, opens the matching offer and hands out the
 * rewards of a purchase. After the store is ready, StartRoutine subscribes to level-ups and
 * purchases, then sets the delivery handlers. A purchase hides the buttons, moves the VIP stage on
 * where it applies, chooses the button again and opens the reward panel. A second component keeps
 * the daily skip icon in step with the same purchase event.
 */
#include "screens/noads/NoAdsButtonHUD.h"

#include "core/StaticScriptable.h"
#include "core/config/GameConfig.h"
#include "core/data/GameUtils.h"
#include "core/save/Database.h"
#include "economy/ads/AdsUtils.h"
#include "economy/iap/IAPManager.h"
#include "economy/store/NoAdsRewards.h"
#include "economy/store/RoyalNoAdsPackController.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Format.h"
#include "platform/Platform.h"
#include "screens/noads/NoAdsScreens.h"
#include "screens/rewards/RewardPanelController.h"
#include "world/player/PlayerLevelXPController.h"

namespace game {
namespace {

std::shared_ptr<GameConfig> Config() { return StaticScriptable<GameConfig>::Instance(); }

template <class Panel>
void Open() {
    if (Panel* panel = Panel::Instance()) panel->Display();
}

} // namespace

void NoAdsButtonHUD::Start() { StartCoroutine(StartRoutine(engine::Ref<NoAdsButtonHUD>(this))); }

engine::Routine NoAdsButtonHUD::StartRoutine(engine::Ref<NoAdsButtonHUD> self) {
    // One handler serves the five buttons, because OnNoAds works out the right panel from what the
    // player owns and not from the button pressed.
    for (const auto& button : {self->NoAdsButton, self->UpgradeRoyalNoAdsButton, self->VipStage2Button,
                               self->VipStage3Button, self->VipStage4Button})
        if (button) button->onClick.Add(self.Get(), &NoAdsButtonHUD::OnNoAds);
    self->HideAll();
    while (!IAPManager::IAPInitialized())
        co_await engine::Wait::NextFrame();
    // The HUD can be destroyed while the store is still starting, so the reference is tested again
    // before it is used.
    if (!self) co_return;
    PlayerLevelXPController::Instance().onLevelUp.Add(self.Get(), &NoAdsButtonHUD::OnLevelUp);
    // The listener is added before the delivery handlers below, so an order delivered as soon as
    // its handler is set already finds OnNoAdsPurchased subscribed.
    AdsUtils::onNoAdsPurchased->Add(self.Get(), &NoAdsButtonHUD::OnNoAdsPurchased);
    // Removal and stage orders nobody waited for are granted here; before the first choice,
    // so a VIP order paid before a kill grants its own row and not stage 2's.
    const std::string ids[] = {std::string(GameConfig::BasicNoAdsId), std::string(GameConfig::VIPNoAdsId),
                               std::string(GameConfig::UpgradeVIPNoAdsId),
                               std::string(GameConfig::RepeatedUpgradeVIPNoAdsId)};
    for (const std::string& id : ids) {
        // The lambda captures nothing, so it holds no pointer to this HUD. Both upgrade products
        // are reported under UpgradeVIPNoAdsId, the one upgrade id that OnNoAdsPurchased grants
        // for.
        IAPManager::SetDeliveryHandler(id, [](const std::string& product, int, const std::string&) {
            const bool basic = product == GameConfig::BasicNoAdsId;
            const bool vip = product == GameConfig::VIPNoAdsId;
            AdsUtils::NoAdsPurchaseResult(basic ? std::string(GameConfig::BasicNoAdsId)
                                          : vip ? std::string(GameConfig::VIPNoAdsId)
                                                : std::string(GameConfig::UpgradeVIPNoAdsId),
                                          true);
            return true;
        });
    }
    self->started_ = true;
    self->TryEnableButton();
}

void NoAdsButtonHUD::OnDestroy() {
    if (PlayerLevelXPController::HasInstance())
        PlayerLevelXPController::Instance().onLevelUp.Remove(this, &NoAdsButtonHUD::OnLevelUp);
    AdsUtils::onNoAdsPurchased->Remove(this, &NoAdsButtonHUD::OnNoAdsPurchased);
}

void NoAdsButtonHUD::HideAll() {
    for (const auto& button :
         {NoAdsButton, UpgradeRoyalNoAdsButton, VipStage2Button, VipStage3Button, VipStage4Button})
        if (button && button->gameObject()->activeSelf()) button->gameObject()->SetActive(false);
}

// Below the store's unlock level the buttons are left as they are, which is hidden after
// StartRoutine. From there on the choice follows ownership: no removal, basic alone, then the VIP
// stages, which need VIP but not basic.
void NoAdsButtonHUD::TryEnableButton() {
    auto config = Config();
    if (config && PlayerLevelXPController::Instance().level() < config->UnlockStoreAtLevel) return;
    const bool basic = AdsUtils::IsBasicNoAdsActive();
    const bool vip = AdsUtils::IsVIPNoAdsActive();
    const int32_t stage = AdsUtils::GetActiveVIPStage();
    // This helper turns a button on and never off, so a change of offer relies on HideAll having
    // run before, as OnNoAdsPurchased does.
    auto show = [](const engine::Ref<engine::Button>& button, bool on) {
        if (button && on) button->gameObject()->SetActive(true);
    };
    if (!basic && !vip) return show(NoAdsButton, true);
    if (basic && !vip) return show(UpgradeRoyalNoAdsButton, true);
    if (AdsUtils::HasAllVIPStages()) return HideAll();
    if (stage <= 1) AdsUtils::PurchaseVIPStage();
    // Unlike the two offers above, stage buttons are set both ways: at stage 3 the buttons of
    // stages 2 and 4 are switched off.
    if (VipStage2Button) VipStage2Button->gameObject()->SetActive(stage == 2);
    if (VipStage3Button) VipStage3Button->gameObject()->SetActive(stage == 3);
    if (VipStage4Button) VipStage4Button->gameObject()->SetActive(stage == 4);
}

// Buttons are tested from the lowest offer up, so if several were active the first match would be
// named.
std::string NoAdsButtonHUD::ShownButton() const {
    auto on = [](const engine::Ref<engine::Button>& b) { return b && b->gameObject()->activeSelf(); };
    if (on(NoAdsButton)) return "no_ads";
    if (on(UpgradeRoyalNoAdsButton)) return "upgrade";
    if (on(VipStage2Button)) return "stage_2";
    if (on(VipStage3Button)) return "stage_3";
    if (on(VipStage4Button)) return "stage_4";
    return "none";
}

void NoAdsButtonHUD::OnLevelUp() {
    TryEnableButton();
    // The stored flag is read again here, before the popup below can open, because OnNoAds uses it
    // to choose between the first offer and the VIP one.
    isFirstTime = Database::Instance().GetData(FirstTimeKey, true);
    auto config = Config();
    if (!config) return;
    const int32_t level = PlayerLevelXPController::Instance().level();
    if (level < config->UnlockStoreAtLevel || level < config->ShowNoAdsPopupAtLevel) return;
    if (AdsUtils::IsBasicNoAdsActive() && AdsUtils::IsVIPNoAdsActive() && AdsUtils::HasAllVIPStages()) return;
    // A period below one would divide by nothing: every level from the first then qualifies.
    const int32_t every = std::max(1, config->ShowNoAdsPopupEveryLevelUp);
    // With a first popup at level 5 and a period of 3, the popup comes at levels 5, 8 and 11.
    // Lower levels have already returned above, so the difference is never negative.
    if ((level - config->ShowNoAdsPopupAtLevel) % every != 0) return;
    StartCoroutine(PressWhenFree(engine::Ref<NoAdsButtonHUD>(this)));
}

// Waits frame by frame until no other screen is in the way. Ownership is read in OnNoAds after the
// wait, so a purchase made meanwhile changes which panel opens, or opens none when every stage is
// owned.
engine::Routine NoAdsButtonHUD::PressWhenFree(engine::Ref<NoAdsButtonHUD> self) {
    while (!IsNoAdsScreenFree())
        co_await engine::Wait::NextFrame();
    if (self) self->OnNoAds();
}

void NoAdsButtonHUD::OnNoAds() {
    const bool basic = AdsUtils::IsBasicNoAdsActive();
    const bool vip = AdsUtils::IsVIPNoAdsActive();
    if (!basic && !vip) {
        if (isFirstTime) {
            Open<NoAdsPanelController>();
            // Cleared in memory as well as in the save, so the next press opens the VIP panel
            // without waiting for OnLevelUp to read the flag again.
            isFirstTime = false;
            Database::Instance().SetData(FirstTimeKey, false, true);
        } else {
            Open<VIPNoAdsPanelController>();
        }
        return;
    }
    if (!vip) return Open<UpgradeVIPNoAdsPanelController>();
    if (AdsUtils::HasAllVIPStages()) return;
    Open<VIPNoAdsStagePopup>();
}

void NoAdsButtonHUD::OnNoAdsPurchased(const std::string& id) {
    // Hiding comes first because TryEnableButton, called by both grants, does not switch off the
    // offer that was just bought.
    HideAll();
    platform::Services::Haptics().Tap(platform::HapticStrength::Heavy);
    if (id == GameConfig::BasicNoAdsId) return BasicGrant();
    if (id == GameConfig::VIPNoAdsId || id == GameConfig::UpgradeVIPNoAdsId) VIPGrant();
}

void NoAdsButtonHUD::BasicGrant() {
    TryEnableButton();
    auto config = Config();
    // The removal itself leads the list, with the daily free video count as its amount, or 3
    // without a config; the offer's own rewards follow it.
    std::vector<RewardMap> rewards{RewardMap(std::string(GameConfig::BasicNoAdsId),
                                             config ? config->FreeDailyRVVideoCount : 3)};
    std::vector<RewardMap> row = NoAdsOfferRewards(GameConfig::BasicNoAdsId);
    rewards.insert(rewards.end(), row.begin(), row.end());
    RewardPanelController::RewardPaid(rewards, false, nullptr, 0.0f, false, "default");
}

void NoAdsButtonHUD::VIPGrant() {
    // The stage is read before PurchaseVIPStage, so the rewards belong to the stage that was
    // active when the order arrived. Stage 3 takes "vip_no_ads_stage_3_one_time"; a value outside
    // 2 to 4 takes the plain VIP row.
    const int32_t s = AdsUtils::GetActiveVIPStage();
    AdsUtils::PurchaseVIPStage();
    TryEnableButton();
    const std::string row =
        s >= 2 && s <= 4 ? engine::Format("vip_no_ads_stage_{0}_one_time", s) : std::string(GameConfig::VIPNoAdsId);
    // The stage and the collected mark land in the reward's own forced save.
    RoyalNoAdsPackController::SetDailyCollected(true);
    RewardPanelController::RewardPaid(GameUtils::UnpackDinoRarityRewards(NoAdsOfferRewards(row)), false, nullptr, 0.0f,
                                      false, "default");
}

// ---- the skip icon ----

void DailyRVSkipIconSwap::Awake() { image_ = GetComponent<engine::Image>(); }

void DailyRVSkipIconSwap::OnEnable() {
    // The events are not heard while the component is disabled, so the icon is brought up to date
    // each time it is enabled.
    Refresh();
    AdsUtils::onRVSkipSuccessful->Add(this, &DailyRVSkipIconSwap::OnSkip);
    AdsUtils::onNoAdsPurchased->Add(this, &DailyRVSkipIconSwap::Refresh);
}

void DailyRVSkipIconSwap::OnDisable() {
    AdsUtils::onRVSkipSuccessful->Remove(this, &DailyRVSkipIconSwap::OnSkip);
    AdsUtils::onNoAdsPurchased->Remove(this, &DailyRVSkipIconSwap::Refresh);
}

// The number left is ignored: Refresh asks AdsUtils again, so both events and the enable step
// choose the sprite by the same test.
void DailyRVSkipIconSwap::OnSkip(int32_t left) {
    (void)left;
    Refresh();
}

// The id is there to fit the purchase event; any purchase leads to the same check.
void DailyRVSkipIconSwap::Refresh(const std::string& id) {
    (void)id;
    if (image_) image_->sprite = AdsUtils::IsRVSkipAvailable() ? DailyRVActive : DailyRVInactive;
}

STONECLAW_COMPONENT(NoAdsButtonHUD, FIELD(NoAdsButton), FIELD(UpgradeRoyalNoAdsButton), FIELD(VipStage2Button),
                    FIELD(VipStage3Button), FIELD(VipStage4Button));
STONECLAW_COMPONENT(DailyRVSkipIconSwap, FIELD(DailyRVInactive), FIELD(DailyRVActive));

} // namespace game
