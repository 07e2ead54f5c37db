#pragma once
// A purchasable card of the store: reads its row of the store sheet, shows its
// price or its bought state, and buys itself with gems or real money. The
// store panel drives its cards (AwakeInit, Init, OnDisplay, OnDailyShopUpdate);
// the kinds of pack override what they sell and how they show it.
#include <cstdint>
#include <string>
#include <vector>

#include "core/data/AdventureRecords.h"
#include "core/data/RewardMap.h"
#include "economy/rewards/RewardTypes.h"
#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/util/Event.h"

namespace game {

class PackController : public engine::ComponentT<PackController> {
public:
    /// The pack's id: product id for money, `packId` of its store row, part of its save keys.
    std::string IapId;
    /// Bought with gems instead of money.
    bool IsHCPurcheasable = false;
    /// A one-time real-money product.
    bool IsNonConsumable = false;
    /// Hides the card once bought.
    bool DisableIfPurchased = false;
    engine::Ref<engine::Button> PurchaseButton;
    /// Optional price label.
    engine::Ref<engine::Text> PriceText;
    /// Optional objects shown before and after the purchase.
    engine::Ref<engine::GameObject> NotPurchasedContainer;
    engine::Ref<engine::GameObject> PurchasedContainer;

    /// Raised when a gem purchase finds too few gems; the store holding the card listens and
    /// scrolls to its gem packs.
    engine::Event<> onNotEnoughGems;

    /// The store row of IapId, set by AwakeInit (null when the sheet lacks it).
    const game::StoreData* StoreData() const { return storeData_; }

    /// Reads the store row and wires the purchase button.
    virtual void AwakeInit();
    /// Shows the price or the bought state (once the purchase service is ready).
    virtual void Init();
    /// The same, each time the store shows.
    virtual void OnDisplay();
    /// Buys with gems, or with money when the service is ready and the device online.
    virtual void OnPurchaseButton();
    virtual void OnPurchaseResult(bool purchased, int32_t quantity);
    virtual void UpdateUI(bool purchased, int32_t quantity);
    /// The store's daily reset (nothing for the base).
    virtual void OnDailyShopUpdate() {}

    /// Shows `rewards` on the reward panel in its paid form: saved as pending together with
    /// whatever was charged, so a kill before Continue shows them again at the next start.
    static void GrantRewards(const std::vector<RewardMap>& rewards, bool canDouble = false,
                             const std::string& chest3DId = "default", RewardPayload payload = {});

protected:
    /// Whether this card grants its product's orders that no caller waits for (the advert
    /// removals leave that to the no-ads HUD).
    virtual bool DeliversOrders() const { return !IsHCPurcheasable && !IapId.empty(); }

    const game::StoreData* storeData_ = nullptr;

private:
    void ShowBoughtState();
};

} // namespace game
