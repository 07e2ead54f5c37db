/*
 * Ties a panel to one row of the special offers sheet and carries it from a level-up to the
 * granted goods. InitPack looks up the row and connects the purchase button and the store's
 * delivery handler to one callback, so a direct purchase and a late order end in the same grant.
 * On a level-up the row decides whether the offer is due, and StartFromLevelUp queues it with
 * SpecialOffersController. The row pointer is shared by the level-up check, the reward list and
 * the grant, and each of them does nothing with rewards or levels while it is null.
 */
#include "screens/offers/SpecialOfferPanel.h"

#include <algorithm>

#include "core/data/DataLoader.h"
#include "core/net/InternetConnectivityCheck.h"
#include "core/scene/SceneCache.h"
#include "core/util/ConversionUtils.h"
#include "economy/iap/IAPManager.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Debug.h"
#include "platform/Platform.h"
#include "screens/rewards/RewardPanelController.h"
#include "ui/dialogs/ConfirmationPanel.h"
#include "world/player/PlayerLevelXPController.h"

namespace game {

// Clears the widgets of the last build and the references to them, so a second call finds nothing
// left to destroy.
void SpecialOfferMap::ClearRewards() {
    for (auto& [widget, id] : RewardResults.SpawnRewardComponents)
        if (widget) {
            widget->SetActive(false);
            engine::Destroy(widget.Get());
        }
    RewardResults = {};
}

std::vector<RewardMap> MultiplyRewards(const std::vector<RewardMap>& rewards, int32_t quantity) {
    std::vector<RewardMap> out = rewards;
    // A quantity of zero or less counts as one, so a paid order is never multiplied away. The
    // product is taken in 64 bits and capped: 500 x 3 gives 1500, while 2000000000 x 2 would
    // overflow 32 bits and becomes 2147483647.
    const int32_t times = std::max(1, quantity);
    for (RewardMap& reward : out) reward.amount = static_cast<int32_t>(std::min<int64_t>(
                                      static_cast<int64_t>(reward.amount) * times, INT32_MAX));
    return out;
}

bool SpecialOfferPanel::IsOfferLevel(int32_t level, int32_t activeAt, int32_t every) {
    // An activeAt of zero or less means the offer never starts by level. With activeAt 5 and every
    // 10 it is due at 5, 15 and 25, but not at 10, where the remainder is 5. An every of 0 leaves
    // just level 5, and testing it first avoids a division by zero.
    if (activeAt <= 0) return false;
    if (level == activeAt) return true;
    return activeAt < level && every > 0 && (level - activeAt) % every == 0;
}

void SpecialOfferPanel::AwakeSingleton() {
    GamePanelController::AwakeSingleton();
    if (CloseButton) {
        CloseButton->onClick.Remove(this);
        CloseButton->onClick.Add(this, [this] { Close(); });
    }
    // The close button is wired before this test, so it works even on a panel that may not show.
    // Such a panel is neither added to the controller nor subscribed to level-ups, and subscribed_
    // tells OnDestroy so.
    if (!CanShow()) return;
    if (SpecialOffersController* offers = SpecialOffersController::Instance()) offers->AddOfferPanel(*this, this);
    PlayerLevelXPController::Instance().onLevelUp.Add(this, &SpecialOfferPanel::OnLevelUp);
    subscribed_ = true;
}

void SpecialOfferPanel::InitPanel() {
    GamePanelController::InitPanel();
    InitPack(SpecialOfferMap, &SpecialOfferPanel::OnRewardPurchaseSpecialOffer);
}

void SpecialOfferPanel::OnDestroy() {
    GamePanelController::OnDestroy();
    if (subscribed_) PlayerLevelXPController::Instance().onLevelUp.Remove(this, &SpecialOfferPanel::OnLevelUp);
    subscribed_ = false;
}

void SpecialOfferPanel::InitPack(game::SpecialOfferMap& map, RewardPurchaseCallback callback) {
    // A missing row is logged but does not stop the setup: the delivery handler and the button
    // depend on the product id, not on the row.
    map.SpecialOfferData = DataLoader::Instance().GetSpecialOfferData(map.SpecialOfferId);
    if (map.SpecialOfferData == nullptr)
        engine::Debug::LogError("SpecialOfferPanel \"" + gameObject()->name() + "\": the offer \"" +
                                map.SpecialOfferId + "\" is not in the special offers sheet");
    // Registered before the button test, so a panel without a purchase button still receives its
    // deliveries.
    RegisterDelivery(map.SpecialOfferId, callback);
    if (!map.PurchaseButton) return;
    // The id is copied into the handler, so a later press does not depend on the map reference
    // passed in here.
    const std::string id = map.SpecialOfferId;
    map.PurchaseButton->onClick.Remove(this);
    map.PurchaseButton->onClick.Add(this, [this, id, callback] { PurchaseOffer(id, callback); });
}

void SpecialOfferPanel::RegisterDelivery(const std::string& productId, RewardPurchaseCallback callback) {
    if (productId.empty()) return;
    // A paid order of this product that no caller waits for (approved late, restored, or
    // paid after a kill) is granted here, as the purchase would have been.
    engine::Ref<SpecialOfferPanel> self(this);
    IAPManager::SetDeliveryHandler(productId, [self, callback](const std::string&, int quantity, const std::string&) {
        // Returns false when the panel is gone, as nothing was granted; true is returned only
        // after the callback has run.
        if (!self) return false;
        (self.Get()->*callback)(true, quantity);
        return true;
    });
}

bool SpecialOfferPanel::StoreReachable() {
    // Needs both an initialised store and a connection at this moment. Otherwise it shows the
    // connection error itself, so callers just stop on false.
    if (IAPManager::IAPInitialized() && InternetConnectivityCheck::IsAvailableNow()) return true;
    const DataLoader& data = DataLoader::Instance();
    if (ConfirmationPanel* dialog = ConfirmationPanel::Instance())
        dialog->Show(data.GetLocalized("UI.Confirm.ErrorTitle"), data.GetLocalized("UI.Confirm.ErrorConnect"),
                     nullptr);
    return false;
}

void SpecialOfferPanel::PurchaseOffer(const std::string& productId, RewardPurchaseCallback callback) {
    if (!StoreReachable()) return;
    // The store may answer long after the press, so the panel is held by Ref and tested before the
    // callback runs. The callback gets failed answers too and has to check its first argument.
    engine::Ref<SpecialOfferPanel> self(this);
    IAPManager::Purchase(
        productId,
        [self, callback](bool ok, int quantity) {
            if (self) (self.Get()->*callback)(ok, quantity);
        },
        "", self);
}

bool SpecialOfferPanel::IsOfferOpen() const {
    if (IsOpen()) return true;
    // A panel can be listed among the active panels while IsOpen is false, so both are asked.
    for (const IGamePanelController* panel : SceneCache::Instance().ActivePanels())
        if (panel == static_cast<const IGamePanelController*>(this)) return true;
    return false;
}

void SpecialOfferPanel::DisplayOffer() {
    // Lets a derived panel finish its offer at this point; when the hook returns true, nothing is
    // displayed.
    if (EndInsteadOfDisplay()) return;
    Display();
}

void SpecialOfferPanel::DisplayInternal() {
    GamePanelController::DisplayInternal();
    BuildRewardList(SpecialOfferMap);
    UpdateTimerView();
}

void SpecialOfferPanel::BuildRewardList(game::SpecialOfferMap& map) {
    // Cleared first because this runs on each display; without it the rewards of the previous
    // display would stay beside the new ones.
    map.ClearRewards();
    if (RewardController && map.RewardContainer && map.SpecialOfferData != nullptr) {
        std::vector<engine::Ref<engine::GameObject>> anchors;
        if (map.LastRewardAnchor) anchors.push_back(map.LastRewardAnchor);
        map.RewardResults = RewardController->BuildRewardList(map.SpecialOfferData->rewardsMap,
                                                              map.RewardContainer.Get(), false, anchors, {});
    }
    // The price is looked up by product id, so it is filled in even when no reward list could be
    // built.
    if (map.PurchasePriceText) map.PurchasePriceText->SetText(IAPManager::GetLocalizedPriceText(map.SpecialOfferId));
}

void SpecialOfferPanel::CloseInternal() {
    GamePanelController::CloseInternal();
    // onFirstClose is raised once per new offer: StartFromLevelUp sets the flag, and it is cleared
    // here even if there is no controller to tell.
    if (triggerFirstClose_)
        if (SpecialOffersController* offers = SpecialOffersController::Instance())
            offers->onFirstClose.Invoke(SpecialOfferMap.SpecialOfferId);
    triggerFirstClose_ = false;
}

void SpecialOfferPanel::OnLevelUp() {
    const SpecialOfferData* row = SpecialOfferMap.SpecialOfferData;
    SpecialOffersController* offers = SpecialOffersController::Instance();
    // The cheap conditions come first: a known row, a controller, a level-based offer, room for
    // another offer and leave to show. The level rule and the ownership check follow, so a
    // non-consumable that is already owned is not offered again.
    if (row == nullptr || offers == nullptr || row->activeAtPlayerLevel <= 0 || offers->IsTooManyOffers() ||
        !CanShow())
        return;
    const int32_t level = PlayerLevelXPController::Instance().level();
    if (!IsOfferLevel(level, row->activeAtPlayerLevel, row->reactivateEveryLevels) || IsNonConsumablePurchased())
        return;
    StartFromLevelUp();
}

void SpecialOfferPanel::StartFromLevelUp() {
    SpecialOffersController* offers = SpecialOffersController::Instance();
    if (offers == nullptr) return;
    // Read before the offer is queued, so it describes the state before this level-up. An inactive
    // offer is queued and will report its first close; one already running is queued again only
    // with ForceOpenOnLevelUp, and reports none.
    const bool wasActive = offers->IsOfferActive(OfferId());
    triggerFirstClose_ = !wasActive;
    if (!wasActive || ForceOpenOnLevelUp) offers->AddOfferToDisplayQueue(*this);
}

void SpecialOfferPanel::OnRewardPurchaseSpecialOffer(bool purchased, int32_t amount) {
    // A failed or cancelled purchase leaves the panel open, so the player can try again.
    if (!purchased) return;
    const SpecialOfferData* row = SpecialOfferMap.SpecialOfferData;
    // The controller is told before the goods are granted and the panel closes last. The grant
    // goes through a virtual method, so a derived panel can replace the goods and keep the rest of
    // this sequence.
    if (SpecialOffersController* offers = SpecialOffersController::Instance(); offers != nullptr && row != nullptr)
        offers->OnRewardSpecialOffer(this, *row);
    platform::Services::Haptics().Tap(platform::HapticStrength::Heavy);
    OnRewardItemsSpecialOffer(amount);
    Close();
}

void SpecialOfferPanel::OnRewardItemsSpecialOffer(int32_t quantity) {
    const SpecialOfferData* row = SpecialOfferMap.SpecialOfferData;
    if (row == nullptr || row->rewardsMap.empty()) return;
    // Paid goods: saved as pending before they show, so a kill before Continue loses nothing.
    RewardPanelController::RewardPaid(MultiplyRewards(row->rewardsMap, quantity), false, nullptr, 0.0f, true, "epic");
}

bool SpecialOfferPanel::IsNonConsumablePurchased() {
    return IAPManager::IsNonConsumablePurchased(SpecialOfferMap.SpecialOfferId);
}

void SpecialOfferPanel::UpdateTimerView() {
    if (!IsOpen() || !SpecialOfferMap.TimerText) return;
    const SpecialOffersController* offers = SpecialOffersController::Instance();
    // An offer that is no longer active gives an empty text, so an old countdown does not stay on
    // the panel.
    const ActiveSpecialOffer* offer = offers != nullptr ? offers->GetActiveOffer(OfferId()) : nullptr;
    SpecialOfferMap.TimerText->SetText(offer != nullptr ? ConversionUtils::ToDynamicTimer(offer->ActiveDuration)
                                                        : std::string());
}

// The flags subscribed_ and triggerFirstClose_ are not listed, being run-time state set by the
// methods above.
STONECLAW_COMPONENT(SpecialOfferPanel, FIELD(PanelHideBanner), FIELD(AnimationTime), FIELD(DisplayDelayTime),
                    FIELD(Container), FIELD(CloseButton), FIELD(SpecialOfferMap), FIELD(RewardController),
                    FIELD(ForceOpenOnLevelUp));

} // namespace game
