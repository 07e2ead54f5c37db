#pragma once
// The platform store's in-app purchasing service: start, connect, fetch a
// catalogue, buy by id, and the order events (pending, deferred, confirmed,
// failed). A pending order is paid but not yet confirmed: the game grants its
// goods, then confirms it. Events reach their listeners on the main thread.
#include "platform/Listeners.h"
#include "platform/MainThread.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class ProductType { Consumable, NonConsumable };

/// A catalogue entry the game asks the store for.
struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

/// A product as the store returns it.
struct Product {
    std::string id;
    ProductType type = ProductType::Consumable;
    /// The localized price as a decimal number.
    double localizedPrice = 0.0;
    /// Price with currency sign, formatted by the store.
    std::string localizedPriceString;
    std::string isoCurrencyCode;
};

struct CartItem {
    Product product;
};

struct Order {
    std::string transactionId;
    std::vector<CartItem> cartItems;
    /// The store's receipt text (JSON).
    std::string receipt;
    /// Sent again by a restore of earlier transactions: it carries the first purchase's id and
    /// was paid then, so it gives ownership only.
    bool restored = false;
};

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};

/// "PurchasingUnavailable", "UserCancelled", ...
const char* PurchaseFailureReasonName(PurchaseFailureReason reason);

struct FailedOrder {
    Order order;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    std::string message;
};

struct ProductFetchFailure {
    std::string reason;
    std::vector<ProductDefinition> failedProducts;
};

/// Answer of a start or a connect: ok, or the error's message.
using StoreStepCallback = MainThreadCallback<bool, const std::string&>;
/// Answer of a restore: (restored, message).
using StoreRestoreCallback = MainThreadCallback<bool, const std::string&>;

class StoreService {
public:
    virtual ~StoreService() = default;

    /// Starts the purchasing services for an environment ("production").
    virtual void StartServices(const std::string& environment, StoreStepCallback done) = 0;
    /// Connects to the store; the connection is what the game then buys through.
    virtual void Connect(StoreStepCallback done) = 0;
    virtual bool IsConnected() const = 0;
    /// Asks for the catalogue; the answer is onProductsFetched or onProductsFetchFailed.
    virtual void FetchProducts(const std::vector<ProductDefinition>& products) = 0;
    /// A fetched product; nothing for an id the store does not know.
    virtual std::optional<Product> GetProduct(const std::string& productId) const = 0;
    /// Starts buying a product; the answer is one of the order events.
    virtual void Purchase(const std::string& productId) = 0;
    /// Confirms a pending order; onPurchaseConfirmed follows.
    virtual void ConfirmPurchase(const Order& order) = 0;
    /// Restores earlier transactions; the answer is (restored, message).
    virtual void RestoreTransactions(StoreRestoreCallback done) = 0;

    Listeners<const Order&> onPurchasePending;
    Listeners<const Order&> onPurchaseDeferred;
    Listeners<const Order&> onPurchaseConfirmed;
    Listeners<const FailedOrder&> onPurchaseFailed;
    Listeners<const std::vector<Product>&> onProductsFetched;
    Listeners<const ProductFetchFailure&> onProductsFetchFailed;
};

} // namespace platform
