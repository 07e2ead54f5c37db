/*
 * Sells advert removal through four screens that share one path. Start launches a routine that
 * wires the buttons at once, waits for the store and then fills in the prices; DisplayInternal
 * rebuilds the reward icons; a buy button hands the store an order with its AdsUtils result
 * function and closes the screen. The basic offer also listens for interstitials and pops itself
 * up, paced by a counter and a flag kept in statics rather than in the panel. A panel can be
 * destroyed while its routine waits, so the routines hold a Ref and test it before touching the
 * panel again.
 */
#include "screens/noads/NoAdsScreens.h"

#include "core/ProcessLocal.h"
#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/scene/SceneCache.h"
#include "economy/ads/AdInterCounterController.h"
#include "economy/ads/AdsUtils.h"
#include "economy/iap/IAPManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Format.h"
#include "world/camera/CameraHighlightController.h"
#include "world/land/CircleLandController.h"

namespace game {
namespace {

// Polls once a frame with no time limit. Until the store is initialised, whatever follows this
// wait in a StartRoutine does not happen: the prices stay unwritten and the basic offer does not
// hear of interstitials.
engine::Routine WaitForStore() {
    while (!IAPManager::IAPInitialized())
        co_await engine::Wait::NextFrame();
}

// Takes a plain function pointer, so the callback given to the store holds no pointer to a panel.
// The callers close their panel right after this call, and the answer may come much later.
void Buy(const std::string& id, void (*result)(bool, int32_t)) {
    IAPManager::Purchase(id, [result](bool ok, int quantity) { result(ok, quantity); });
}

// Falls back to 3 when the config asset is not there, so the label still gets a number.
int32_t DailySkips() {
    auto config = StaticScriptable<game::GameConfig>::Instance();
    return config ? config->FreeDailyRVVideoCount : 3;
}

} // namespace

// HasInstance is asked before Instance, so a scene without a highlight camera simply counts as not
// animating. The answer holds for this moment only, which is why DisplayWhenFree asks again each
// frame.
bool IsNoAdsScreenFree() {
    if (CameraHighlightController::HasInstance())
        if (CameraHighlightController* camera = CameraHighlightController::Instance())
            if (camera->IsAnimating()) return false;
    return !SceneCache::Instance().IsAnyPanelOpen() && !CircleLandController::IsCircleAnimating();
}

// ---- the basic offer ----

int32_t& NoAdsPanelController::interCounter() {
    // A function-level static, so the count belongs to the class and outlives a single panel
    // object.
    static ProcessLocal<int32_t> value{"NoAdsPanelController::interCounter", 0};
    return *value;
}

bool& NoAdsPanelController::sessionShown() {
    static ProcessLocal<bool> value{"NoAdsPanelController::sessionShown", false};
    return *value;
}

void NoAdsPanelController::Start() { StartCoroutine(StartRoutine(engine::Ref<NoAdsPanelController>(this))); }

engine::Routine NoAdsPanelController::StartRoutine(engine::Ref<NoAdsPanelController> self) {
    // The listeners are added before the first wait, so the screen can already be closed while the
    // store is still starting up.
    if (self->CloseButton) self->CloseButton->onClick.Add(self.Get(), [p = self.Get()] { p->Close(); });
    if (self->NoAdsButton) self->NoAdsButton->onClick.Add(self.Get(), &NoAdsPanelController::OnNoAdsButton);
    co_await WaitForStore();
    // The panel may have been destroyed during the wait; nothing below may run on it then.
    if (!self) co_return;
    if (AdInterCounterController::HasInstance())
        if (AdInterCounterController* counter = AdInterCounterController::Instance()) {
            counter->onInterShown.Add(self.Get(), &NoAdsPanelController::OnInterShown);
            // Remembers that the listener was really added, so OnDestroy removes it only in that
            // case. Without a counter object at this point the panel never subscribes and does not
            // pop up after interstitials.
            self->subscribed_ = true;
        }
    if (self->NoAdsPrice)
        self->NoAdsPrice->SetText(IAPManager::GetLocalizedPriceText(std::string(game::GameConfig::BasicNoAdsId)));
}

void NoAdsPanelController::OnDestroy() {
    GamePanelController::OnDestroy();
    // The counter can be gone before this panel when a scene is torn down, so it is looked up
    // again instead of being kept as a pointer.
    if (subscribed_ && AdInterCounterController::HasInstance())
        if (AdInterCounterController* counter = AdInterCounterController::Instance())
            counter->onInterShown.Remove(this, &NoAdsPanelController::OnInterShown);
}

void NoAdsPanelController::DisplayInternal() {
    // The icons are rebuilt on every display, so they follow the rewards that NoAdsOfferRewards
    // gives at that time.
    BasicNoAdsRewardControllerResults.Rebuild(RewardController, NoAdsOfferRewards(game::GameConfig::BasicNoAdsId),
                                              NoAdsRewardContainer.Get());
    if (DailyRVText)
        DailyRVText->SetText(DataLoader::Instance().GetLocalized("UI.Shop.DailySkip", MakeLocArgs(DailySkips())));
}

void NoAdsPanelController::OnNoAdsButton() {
    // The product id and the result function belong together: the function is what tells the rest
    // of the game which offer was bought. The panel closes without waiting for the answer.
    Buy(std::string(game::GameConfig::BasicNoAdsId), &AdsUtils::BasicNoAdsPurchaseResult);
    Close();
}

// Decides after an interstitial whether to offer removal. Failed adverts and players without
// adverts are not counted. The first counted one in a run leads to a pop-up whatever the
// configured spacing; later ones go by the counter.
void NoAdsPanelController::OnInterShown(bool success) {
    if (!success || AdsUtils::IsNoAdsActive()) return;
    const int32_t c = interCounter();
    interCounter() = c + 1;
    if (!sessionShown()) {
        sessionShown() = true;
    } else {
        auto config = StaticScriptable<game::GameConfig>::Instance();
        const int32_t every = config ? config->ShowNoAdsPopupEveryInterAmount : 0;
        // With a spacing of 3, the first interstitial pops up and leaves the counter at 1, the
        // second makes it 2 and returns, the third reaches 3, resets it to 0 and pops up. From
        // then on it is every third one. Without a config the spacing is 0, so every counted
        // interstitial passes.
        if (c + 1 >= every) interCounter() = 0;
        if (interCounter() > 0) return;
    }
    // The interstitial may end while another panel is open or the camera is moving, so the display
    // is put off instead of being dropped.
    StartCoroutine(DisplayWhenFree(engine::Ref<NoAdsPanelController>(this)));
}

// The loop touches only global state, so the panel needs testing just once, after the wait.
engine::Routine NoAdsPanelController::DisplayWhenFree(engine::Ref<NoAdsPanelController> self) {
    while (!IsNoAdsScreenFree())
        co_await engine::Wait::NextFrame();
    if (self) self->Display();
}

// ---- the VIP choice ----

void VIPNoAdsPanelController::Start() { StartCoroutine(StartRoutine(engine::Ref<VIPNoAdsPanelController>(this))); }

// Same order as the basic offer, with one more frame after the store is ready. The single test of
// self comes after both waits and covers both price labels.
engine::Routine VIPNoAdsPanelController::StartRoutine(engine::Ref<VIPNoAdsPanelController> self) {
    if (self->CloseButton) self->CloseButton->onClick.Add(self.Get(), [p = self.Get()] { p->Close(); });
    if (self->NoAdsButton) self->NoAdsButton->onClick.Add(self.Get(), &VIPNoAdsPanelController::OnBasic);
    if (self->RoyalNoAdsButton) self->RoyalNoAdsButton->onClick.Add(self.Get(), &VIPNoAdsPanelController::OnRoyal);
    co_await WaitForStore();
    co_await engine::Wait::NextFrame();
    if (!self) co_return;
    if (self->NoAdsPrice)
        self->NoAdsPrice->SetText(IAPManager::GetLocalizedPriceText(std::string(game::GameConfig::BasicNoAdsId)));
    if (self->RoyalNoAdsPrice)
        self->RoyalNoAdsPrice->SetText(IAPManager::GetLocalizedPriceText(std::string(game::GameConfig::VIPNoAdsId)));
}

void VIPNoAdsPanelController::DisplayInternal() {
    // The two offers are shown side by side, each with its own icon list and container, so
    // rebuilding one leaves the other's icons alone.
    BasicNoAdsRewardControllerResults.Rebuild(RewardController, NoAdsOfferRewards(game::GameConfig::BasicNoAdsId),
                                              NoAdsRewardContainer.Get());
    VIPNoAdsRewardControllerResults.Rebuild(RewardController, NoAdsOfferRewards(game::GameConfig::VIPNoAdsId),
                                            RoyalNoAdsRewardContainer.Get());
    if (DailyRVText)
        DailyRVText->SetText(DataLoader::Instance().GetLocalized("UI.Shop.FreeAds", MakeLocArgs(DailySkips())));
}

void VIPNoAdsPanelController::OnBasic() {
    Buy(std::string(game::GameConfig::BasicNoAdsId), &AdsUtils::BasicNoAdsPurchaseResult);
    Close();
}

// Differs from OnBasic in both the product id and the result function; change them as a pair.
void VIPNoAdsPanelController::OnRoyal() {
    Buy(std::string(game::GameConfig::VIPNoAdsId), &AdsUtils::VIPNoAdsPurchaseResult);
    Close();
}

// ---- the upgrade ----

void UpgradeVIPNoAdsPanelController::Start() {
    StartCoroutine(StartRoutine(engine::Ref<UpgradeVIPNoAdsPanelController>(this)));
}

engine::Routine UpgradeVIPNoAdsPanelController::StartRoutine(engine::Ref<UpgradeVIPNoAdsPanelController> self) {
    if (self->CloseButton) self->CloseButton->onClick.Add(self.Get(), [p = self.Get()] { p->Close(); });
    if (self->BuyButton) self->BuyButton->onClick.Add(self.Get(), &UpgradeVIPNoAdsPanelController::OnBuy);
    co_await WaitForStore();
    co_await engine::Wait::NextFrame();
    // Nothing but the price follows the waits, so the test of self sits in this condition in place
    // of an early return.
    if (self && self->PriceLabel)
        self->PriceLabel->SetText(IAPManager::GetLocalizedPriceText(std::string(game::GameConfig::UpgradeVIPNoAdsId)));
}

void UpgradeVIPNoAdsPanelController::DisplayInternal() {
    // Shows the rewards of the full VIP offer, although the order placed in OnBuy uses the
    // separate upgrade product.
    RewardControllerResults.Rebuild(RewardController, NoAdsOfferRewards(game::GameConfig::VIPNoAdsId),
                                    RoyalNoAdsRewardContainer.Get());
}

// Shares its result function with the stage popup below, so a change to that function affects both
// purchases.
void UpgradeVIPNoAdsPanelController::OnBuy() {
    Buy(std::string(game::GameConfig::UpgradeVIPNoAdsId), &AdsUtils::UpgradeVIPNoAdsPurchaseResult);
    Close();
}

// ---- the next VIP stage ----

void VIPNoAdsStagePopup::Start() { StartCoroutine(StartRoutine(engine::Ref<VIPNoAdsStagePopup>(this))); }

engine::Routine VIPNoAdsStagePopup::StartRoutine(engine::Ref<VIPNoAdsStagePopup> self) {
    if (self->CloseButton) self->CloseButton->onClick.Add(self.Get(), [p = self.Get()] { p->Close(); });
    if (self->PurchaseButton) self->PurchaseButton->onClick.Add(self.Get(), &VIPNoAdsStagePopup::OnPurchase);
    co_await WaitForStore();
    if (self && self->PriceText)
        self->PriceText->SetText(
            IAPManager::GetLocalizedPriceText(std::string(game::GameConfig::RepeatedUpgradeVIPNoAdsId)));
}

// Picks the artwork and rewards by the active VIP stage. With entries for stages 1 to 3 and stage
// 2 active, title, container and next-step marker show for entry 2 only, while the reached markers
// show for 1 and 2.
void VIPNoAdsStagePopup::DisplayInternal() {
    const int32_t stage = AdsUtils::GetActiveVIPStage();
    for (const StageReference& r : StageReferences) {
        const bool current = r.Stage == stage;
        if (r.Title) r.Title->SetActive(current);
        if (r.ProgressNext) r.ProgressNext->SetActive(current);
        if (r.Container) r.Container->SetActive(current);
        if (r.ProgressActive) r.ProgressActive->SetActive(stage >= r.Stage);
    }
    // Cleared up front because the loop below fills the lists only for a matching entry. If no
    // entry has the active stage, the popup shows no rewards rather than those of an earlier
    // display.
    AddedDailyRewardControllerResults.Clear();
    OneTimeRewardControllerResults.Clear();
    for (const StageReference& r : StageReferences) {
        if (r.Stage != stage) continue;
        // The reward ids are built from the number: stage 2 reads "vip_no_ads_stage_2" for the
        // daily list and "vip_no_ads_stage_2_one_time" for the other. A new stage needs rewards
        // under both names as well as an entry in StageReferences.
        AddedDailyRewardControllerResults.Rebuild(
            RewardController, NoAdsOfferRewards(engine::Format("vip_no_ads_stage_{0}", stage)),
            r.DailyRewardContainer.Get());
        OneTimeRewardControllerResults.Rebuild(
            RewardController, NoAdsOfferRewards(engine::Format("vip_no_ads_stage_{0}_one_time", stage)),
            r.OneTimeRewardContainer.Get());
    }
}

void VIPNoAdsStagePopup::OnPurchase() {
    // The same product is ordered at every stage; the id does not say which stage is being bought.
    Buy(std::string(game::GameConfig::RepeatedUpgradeVIPNoAdsId), &AdsUtils::UpgradeVIPNoAdsPurchaseResult);
    Close();
}

// The listed fields are the ones set up from outside. Run-time state such as subscribed_ and the
// icon lists is left out.
STONECLAW_COMPONENT(NoAdsPanelController, FIELD(PanelHideBanner), FIELD(AnimationTime), FIELD(DisplayDelayTime),
                    FIELD(Container), FIELD(NoAdsButton), FIELD(CloseButton), FIELD(DailyRVText), FIELD(NoAdsPrice),
                    FIELD(RewardController), FIELD(NoAdsRewardContainer));
STONECLAW_COMPONENT(VIPNoAdsPanelController, FIELD(PanelHideBanner), FIELD(AnimationTime), FIELD(DisplayDelayTime),
                    FIELD(Container), FIELD(NoAdsButton), FIELD(RoyalNoAdsButton), FIELD(CloseButton),
                    FIELD(DailyRVText), FIELD(NoAdsPrice), FIELD(RoyalNoAdsPrice), FIELD(RewardController),
                    FIELD(NoAdsRewardContainer), FIELD(RoyalNoAdsRewardContainer));
STONECLAW_COMPONENT(UpgradeVIPNoAdsPanelController, FIELD(PanelHideBanner), FIELD(AnimationTime),
                    FIELD(DisplayDelayTime), FIELD(Container), FIELD(BuyButton), FIELD(CloseButton),
                    FIELD(PriceLabel), FIELD(RewardController), FIELD(RoyalNoAdsRewardContainer));
// Describes one element of StageReferences, which the popup registers below as a field of its own.
STONECLAW_RECORD(VIPNoAdsStagePopup::StageReference, FIELD(Stage), FIELD(Title), FIELD(ProgressActive),
                 FIELD(ProgressNext), FIELD(Container), FIELD(DailyRewardContainer), FIELD(OneTimeRewardContainer));
STONECLAW_COMPONENT(VIPNoAdsStagePopup, FIELD(PanelHideBanner), FIELD(AnimationTime), FIELD(DisplayDelayTime),
                    FIELD(Container), FIELD(CloseButton), FIELD(PurchaseButton), FIELD(PriceText),
                    FIELD(RewardController), FIELD(StageReferences));

} // namespace game
