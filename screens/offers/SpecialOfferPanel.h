#pragma once
// The full-screen panel of one special offer, and the base of every offer
// screen (the battle pass, the towers). On each level-up it asks the special
// offers controller to start its offer when the sheet says so; it shows the
// offer's rewards, price and time left, sells the offer through the store and
// grants it. Offer panels are reached through the controller (by type or by
// offer id), never through the panel singleton: all share one panel type.
#include <cstdint>
#include <string>
#include <vector>

#include "core/data/AdventureRecords.h"
#include "economy/offers/SpecialOffersController.h"
#include "economy/rewards/RewardController.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/scene/ContentRef.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/panels/GamePanelController.h"

namespace game {

/// One offer as set in the scene: its id (also its store product), where its rewards show,
/// its purchase button and texts.
struct SpecialOfferMap {
    std::string SpecialOfferId;
    engine::Ref<engine::Transform> RewardContainer;
    engine::Ref<engine::GameObject> LastRewardAnchor;
    engine::Ref<engine::Button> PurchaseButton;
    engine::Ref<engine::Text> PurchasePriceText;
    engine::Ref<engine::Text> TimerText;
    /// The sheet row, filled at creation (null when the sheet lacks it).
    const game::SpecialOfferData* SpecialOfferData = nullptr;
    RewardControllerResults RewardResults;

    /// Destroys the widgets of the last build.
    void ClearRewards();
};
// Declared with the record: the tower floors author one each.
STONECLAW_RECORD(SpecialOfferMap, FIELD(SpecialOfferId), FIELD(RewardContainer), FIELD(LastRewardAnchor),
                 FIELD(PurchaseButton), FIELD(PurchasePriceText), FIELD(TimerText));

class SpecialOfferPanel : public GamePanelController<SpecialOfferPanel>, public ISpecialOfferPanel {
public:
    using RewardPurchaseCallback = void (SpecialOfferPanel::*)(bool, int32_t);

    engine::Ref<engine::Button> CloseButton;
    game::SpecialOfferMap SpecialOfferMap;
    engine::AssetRef<game::RewardController> RewardController;
    /// Queue the panel at a qualifying level-up even while its offer runs.
    bool ForceOpenOnLevelUp = true;

    /// Whether the panel takes part in offers at all.
    virtual bool CanShow() { return true; }
    void ResetOffer() override {}
    bool IsNonConsumablePurchased() override;
    void UpdateTimerView() override;

    // ---- ISpecialOfferPanel ----
    const std::string& OfferId() const override { return SpecialOfferMap.SpecialOfferId; }
    /// Displays the panel, unless the offer turns out to be over (then it ends instead).
    void DisplayOffer() override;
    void CloseOffer() override { Close(); }
    /// Open, or displayed and waiting for its fade to start.
    bool IsOfferOpen() const override;

    /// The level-up rule: whether level L starts (or repeats) the offer of row A, R.
    static bool IsOfferLevel(int32_t level, int32_t activeAt, int32_t every);
    /// The next close raises the first-close event (a level-up started the offer).
    bool triggerFirstClose() const { return triggerFirstClose_; }
    /// The store's answer for this offer: grants the rewards x quantity (saved as pending
    /// until the player continues) and ends the offer.
    void OnRewardPurchaseSpecialOffer(bool purchased, int32_t amount);
    void OnLevelUp();
    /// What a qualifying level-up does: queues the panel and starts its offer when it does not
    /// run (a first close then flies its label to the centre), or queues it again when forced.
    void StartFromLevelUp();
    /// Starts the store purchase of the map's product (or says the store cannot be reached).
    void PurchaseOffer(const std::string& productId, RewardPurchaseCallback callback);
    /// The store is ready and the device online; else the connection error dialog shows.
    static bool StoreReachable();

protected:
    void AwakeSingleton() override;
    void InitPanel() override;
    void OnDestroy() override;
    void DisplayInternal() override;
    void CloseInternal() override;

    virtual void InitPack(game::SpecialOfferMap& map, RewardPurchaseCallback callback);
    virtual void BuildRewardList(game::SpecialOfferMap& map);
    /// Shows the bought rewards (amounts already multiplied by the quantity paid).
    virtual void OnRewardItemsSpecialOffer(int32_t quantity);
    /// True when the offer is over and ended instead of being shown (nothing in the base).
    virtual bool EndInsteadOfDisplay() { return false; }
    /// The delivery of this offer's orders that no caller waited for.
    void RegisterDelivery(const std::string& productId, RewardPurchaseCallback callback);

private:
    bool triggerFirstClose_ = false;
    bool subscribed_ = false;
};

/// The offer's rewards with every amount multiplied by quantity (at least 1).
std::vector<RewardMap> MultiplyRewards(const std::vector<RewardMap>& rewards, int32_t quantity);

} // namespace game
