#pragma once
// The gateway to the store's in-app purchasing service: it starts the service,
// fetches the catalogue of IAPConfig (retrying every 60 s), buys a product for
// one caller at a time, keeps the owned non-consumables and the player's
// lifetime value, and answers price questions. It grants nothing itself: the
// caller grants in its result callback. An order nobody waits for any more
// (deferred, then approved after the caller went or the app was killed) goes to
// the product's delivery handler, or stays saved until one is registered at a
// later start, so no paid good is lost.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/MonoBehaviourSingleton.h"
#include "engine/loop/Routine.h"
#include "engine/object/Ref.h"
#include "engine/util/Event.h"
#include "platform/iap/StoreService.h"

namespace game {

class IAPManager : public MonoBehaviourSingleton<IAPManager> {
public:
    /// Save key of the owned non-consumables.
    static constexpr const char* PURCHASED_NON_CONSUMABLES_KEY = "purchased_non_consumables";
    /// Save key of the lifetime value (float).
    static constexpr const char* PLAYER_LTV_KEY = "player_ltv";
    /// Save key of the purchases asked for and not yet paid or refused ("product|context").
    static constexpr const char* OPEN_ORDERS_KEY = "iap_open_orders";
    /// Save key of paid orders whose goods no caller took yet ("product|quantity|context|transaction").
    static constexpr const char* UNDELIVERED_ORDERS_KEY = "iap_undelivered_orders";
    /// Save key of the transaction ids whose goods were granted, the last kGrantedKept: an
    /// order the store sends again under one of them is only confirmed.
    static constexpr const char* GRANTED_ORDERS_KEY = "iap_granted_orders";
    static constexpr size_t kGrantedKept = 100;
    /// The service environment name.
    static constexpr const char* environment = "production";
    /// Seconds between catalogue fetch retries.
    static constexpr float FETCH_RETRY_SECONDS = 60.0f;

    /// Result of a purchase: (success, quantity).
    using PurchaseCallback = std::function<void(bool, int)>;
    /// Grants a paid order no caller waits for: (product id, quantity, context saved with the
    /// purchase). Returns false when it cannot grant now (the order stays saved).
    using DeliveryHandler = std::function<bool(const std::string&, int, const std::string&)>;

    /// The product catalogue has been fetched (never set back).
    static bool IAPInitialized();
    /// The service start or a fetch it began is in flight.
    static bool IAPInitializing();
    /// Product ids of the non-consumables the player owns.
    static std::set<std::string>& purchasedNonConsumables();
    /// False for an empty id; else whether the id is owned.
    static bool IsNonConsumablePurchased(const std::string& id);

    /// Buys `id`. The callback gets (false, 0) at once when the catalogue is not ready or
    /// another purchase still waits; else once, when the store answers. `context` (a
    /// dinosaur id, ...) is saved with the order and handed to the delivery handler when
    /// the order is paid after its caller stopped waiting.
    /// With an `owner`, a result arriving after the owner was destroyed counts as one nobody
    /// waits for: it goes to the product's delivery handler (or stays saved).
    static void Purchase(const std::string& id, PurchaseCallback callback, const std::string& context = "",
                         engine::Ref<engine::Object> owner = {});
    /// A purchase is waiting for the store's answer.
    static bool IsPurchaseWaiting();
    /// Asks the store to restore earlier transactions (only once initialised).
    static void RestorePurchases();

    /// "--" while the store connection is absent; "???" for an id the store does not know;
    /// else the store's price text.
    static std::string GetLocalizedPriceText(const std::string& id);
    /// 0 while the connection is absent or for an unknown id.
    static float GetLocalizedPrice(const std::string& id);
    /// "null" while the connection is absent or for an unknown id.
    static std::string GetCurrencyCode(const std::string& id);
    /// Units bought: the "quantity" inside the receipt's Payload/json, else 1.
    static int GetOrderQuantity(const platform::Order& order);
    /// Lifetime value of real-money spending ("player_ltv").
    static float LTV();

    /// The handler that grants `productId`'s orders no caller waits for; replaces an earlier
    /// one. Saved undelivered orders of the product are granted at once when initialised.
    static void SetDeliveryHandler(const std::string& productId, DeliveryHandler handler);
    static void RemoveDeliveryHandler(const std::string& productId);
    /// Grants the saved undelivered orders that have a handler now.
    static void DeliverUndelivered();
    /// The saved undelivered entries and granted transaction ids (for the console).
    static std::vector<std::string> UndeliveredOrders();
    static std::vector<std::string> GrantedOrders();
    /// The product a purchase waits for ("" when none).
    static std::string WaitingProduct();

    /// Raised for every paid order after its goods went to a caller or a handler (or were
    /// saved): (product id, quantity).
    static engine::Event<const std::string&, int>& onOrderRewarded();
    /// Raised for every deferred or failed order: (product id).
    static engine::Event<const std::string&>& onOrderRefused();

    /// The service's informational lines ("[IAP] 28 products fetched."), the last 200.
    static std::vector<std::string>& TraceLines();

    /// Forgets the class-wide state (tests; a new run of the process state does too).
    static void ResetForTests();

protected:
    static bool& initialized();
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine StartRoutine();
    engine::Routine RetryFetch();
    static void InitializeIAP(IAPManager* self);
    static void FetchProducts();
    static void Subscribe();
    static void OnPurchasePending(const platform::Order& order);
    static void OnPurchaseDeferred(const platform::Order& order);
    static void OnPurchaseCompleted(const platform::Order& order);
    static void OnPurchaseFailed(const platform::FailedOrder& failed);
    static void OnProductsFetched(const std::vector<platform::Product>& products);
    static void OnProductsFetchFailed(const platform::ProductFetchFailure& failure);
    static void RewardPurchase(const platform::Order& order, int quantity);
    static void RecordOwnership(const platform::Order& order);
    static void TriggerCallback(bool success, int quantity);

    bool started_ = false;
};

} // namespace game
