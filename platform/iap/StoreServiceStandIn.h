#pragma once
// The store stand-in: a sandbox that never charges. It records every call and
// answers from a script: start and connect succeed or fail, the catalogue fetch
// fails a given number of times, and each purchase succeeds with a quantity,
// fails with a reason, stays waiting, or is deferred until the test approves it.
// Its own state is guarded; `script` is set on the main thread.
#include "platform/CallLog.h"
#include "platform/Delivery.h"
#include "platform/iap/StoreService.h"

#include <map>
#include <optional>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class Settings;

/// What one purchase does.
struct PurchaseScript {
    enum class Outcome {
        /// A pending (paid) order arrives with `quantity` in its receipt.
        Succeed,
        /// A failed order arrives with `reason` and `message`.
        Fail,
        /// Nothing arrives until the test calls ApproveWaiting.
        StayPending,
        /// A deferred order arrives; ApproveWaiting later sends it as pending.
        Deferred,
    };
    Outcome outcome = Outcome::Succeed;
    int quantity = 1;
    PurchaseFailureReason reason = PurchaseFailureReason::UserCancelled;
    std::string message = "Purchase cancelled";
};

struct ProductPrice {
    double price = 0.99;
    std::string currency = "USD";
};

struct StoreScript {
    bool startSucceeds = true;
    std::string startError = "Purchasing services are unavailable";
    bool connectSucceeds = true;
    std::string connectError = "Store connection failed";
    /// The first this-many catalogue fetches fail with fetchFailureReason.
    int fetchFailures = 0;
    std::string fetchFailureReason = "ProductsUnavailable";
    /// Price of every product without an entry in `prices`.
    ProductPrice price;
    std::map<std::string, ProductPrice> prices;
    /// Outcome of every purchase without an entry in `perProduct`.
    PurchaseScript purchase;
    std::map<std::string, PurchaseScript> perProduct;
    bool restoreSucceeds = true;
    std::string restoreMessage;
    /// Products whose earlier transactions a restore sends again, as pending orders.
    std::vector<std::string> restoredProducts;
};

enum class OrderState { Waiting, Deferred, Pending, Confirmed, Failed };
/// "waiting", "deferred", "pending", "confirmed", "failed".
const char* OrderStateName(OrderState state);

struct OrderRecord {
    Order order;
    OrderState state = OrderState::Waiting;
};

class StoreServiceStandIn : public StoreService {
public:
    /// Script from the "iap." settings; the delivery from "sdk.delivery".
    void Configure(const Settings& settings);

    StoreScript script;

    std::vector<CallRecord> Calls() const { return log_.Calls(); }
    CallLog& Log() { return log_; }
    Deliverer& Deliveries() { return deliverer_; }

    /// Every order so far with its state, oldest first.
    std::vector<OrderRecord> Orders() const;
    /// Sends every waiting and deferred order as a pending (paid) order; returns how many.
    size_t ApproveWaiting();
    /// The open (waiting or deferred) orders, oldest first.
    std::vector<OrderRecord> OpenOrders() const;
    /// Approves the n-th open order (1 = oldest); false when there is none.
    bool ApproveOpen(size_t n);
    /// Refuses the n-th open order (payment declined); false when there is none.
    bool FailOpen(size_t n);
    /// The next purchase (only) does this instead of the script.
    void SetNextPurchase(const PurchaseScript& next);
    /// Keeps the order events back (an app in the background) until ReleaseHeld; events kept
    /// back when the app dies never arrive, and the orders stay as the book says.
    void Hold();
    size_t ReleaseHeld();
    bool IsHolding() const;
    /// The next confirmation is lost on its way: the order stays paid and unconfirmed, so the
    /// store sends it again at the next connect.
    void DropNextConfirmation();
    /// Keeps the book in a file, as a store keeps it for the account: read now (a damaged file
    /// is set aside and the book starts empty), written at every change.
    bool UseBookFile(const std::string& path, std::string* error = nullptr);
    /// Takes over the orders a store keeps for the account between runs (its whole history):
    /// the paid but unconfirmed ones are sent again at the next connect, the confirmed
    /// non-consumables by a restore.
    void CarryOver(const std::vector<OrderRecord>& orders);
    /// The price text the stand-in shows for a price: "$0.99" for USD, "0.99 EUR" otherwise.
    static std::string PriceText(const ProductPrice& price);
    /// A receipt carrying `quantity` the way the store nests it.
    static std::string Receipt(const std::string& transactionId, const std::string& productId, int quantity);

    void StartServices(const std::string& environment, StoreStepCallback done) override;
    void Connect(StoreStepCallback done) override;
    bool IsConnected() const override;
    void FetchProducts(const std::vector<ProductDefinition>& products) override;
    std::optional<Product> GetProduct(const std::string& productId) const override;
    void Purchase(const std::string& productId) override;
    void ConfirmPurchase(const Order& order) override;
    void RestoreTransactions(StoreRestoreCallback done) override;

private:
    /// Makes an order and keeps it in `state`.
    Order AddOrderLocked(const Product& product, int quantity, OrderState state);
    void SaveBookLocked() const;
    std::optional<Order> TakeOpenLocked(size_t n);
    void SetStateLocked(const std::string& transactionId, OrderState state);
    void SendPending(const Order& order);
    void SendFailed(const Order& order, PurchaseFailureReason reason, const std::string& message);

    CallLog log_;
    mutable std::mutex mutex_; // guards the state below
    bool started_ = false;
    bool connected_ = false;
    int fetches_ = 0;
    int nextTransaction_ = 0;
    std::map<std::string, Product> products_;
    std::vector<OrderRecord> orders_;
    std::optional<PurchaseScript> next_;
    bool dropConfirmation_ = false;
    bool holding_ = false;
    Delivery modeBeforeHold_ = Delivery::MainQueue;
    std::string bookPath_;
    Deliverer deliverer_; // last: its thread stops before the rest is destroyed
};

} // namespace platform
