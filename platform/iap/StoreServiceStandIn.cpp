#include "platform/iap/StoreServiceStandIn.h"

#include "platform/Guarded.h"
#include "platform/Settings.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace platform {

const char* PurchaseFailureReasonName(PurchaseFailureReason reason) {
    switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown: break;
    }
    return "Unknown";
}

void StoreServiceStandIn::Configure(const Settings& settings) {
    script.startSucceeds = settings.GetBool("iap.start_succeeds");
    script.fetchFailures = static_cast<int>(settings.GetInt("iap.fetch_failures"));
    std::string outcome = settings.Get("iap.outcome");
    using O = PurchaseScript::Outcome;
    script.purchase.outcome = outcome == "fail"      ? O::Fail
                              : outcome == "pending"  ? O::StayPending
                              : outcome == "deferred" ? O::Deferred
                                                      : O::Succeed;
    script.purchase.quantity = static_cast<int>(settings.GetInt("iap.quantity"));
    script.price.price = settings.GetNumber("iap.price");
    script.price.currency = settings.Get("iap.currency");
    deliverer_.SetMode(DeliveryFromSettings(settings));
}

std::string StoreServiceStandIn::PriceText(const ProductPrice& price) {
    char number[64];
    std::snprintf(number, sizeof number, "%.2f", price.price);
    return price.currency == "USD" ? "$" + std::string(number) : std::string(number) + " " + price.currency;
}

std::string StoreServiceStandIn::Receipt(const std::string& transactionId, const std::string& productId,
                                         int quantity) {
    // The store nests its data: the receipt's "Payload" is JSON text whose "json"
    // member is JSON text again, holding the order's fields.
    nlohmann::json inner = {{"orderId", transactionId}, {"productId", productId}, {"quantity", quantity}};
    nlohmann::json payload = {{"json", inner.dump()}, {"signature", "sandbox"}};
    nlohmann::json receipt = {{"Store", "Sandbox"}, {"TransactionID", transactionId}, {"Payload", payload.dump()}};
    return receipt.dump();
}

bool StoreServiceStandIn::IsConnected() const { return ReadLocked(mutex_, connected_); }
std::vector<OrderRecord> StoreServiceStandIn::Orders() const { return ReadLocked(mutex_, orders_); }

void StoreServiceStandIn::StartServices(const std::string& environment, StoreStepCallback done) {
    log_.Record("StartServices", {environment});
    bool ok = script.startSucceeds;
    WriteLocked(mutex_, started_, ok);
    std::string error = ok ? std::string() : script.startError;
    deliverer_.Deliver([done = std::move(done), ok, error] {
        if (done) done(ok, error);
    });
}

void StoreServiceStandIn::Connect(StoreStepCallback done) {
    log_.Record("Connect");
    bool started = false;
    bool ok = false;
    {
        std::lock_guard lock(mutex_);
        started = started_;
        connected_ = started_ && script.connectSucceeds;
        ok = connected_;
    }
    std::string error = ok ? std::string() : (started ? script.connectError : "Services not started");
    deliverer_.Deliver([done = std::move(done), ok, error] {
        if (done) done(ok, error);
    });
    if (!ok) return;
    // A store sends paid orders the game never confirmed again once it reconnects.
    std::vector<Order> unconfirmed;
    {
        std::lock_guard lock(mutex_);
        for (const auto& record : orders_)
            if (record.state == OrderState::Pending) unconfirmed.push_back(record.order);
    }
    for (const auto& order : unconfirmed) SendPending(order);
}

void StoreServiceStandIn::FetchProducts(const std::vector<ProductDefinition>& products) {
    std::vector<std::string> args;
    for (const auto& p : products)
        args.push_back(p.id + ":" + (p.type == ProductType::Consumable ? "consumable" : "non_consumable"));
    log_.Record("FetchProducts", args);
    std::unique_lock lock(mutex_);
    ++fetches_;
    if (!connected_ || fetches_ <= script.fetchFailures) {
        ProductFetchFailure failure{connected_ ? script.fetchFailureReason : "StoreNotConnected", products};
        lock.unlock();
        deliverer_.Deliver([this, failure] { onProductsFetchFailed.Raise(failure); });
        return;
    }
    std::vector<Product> fetched;
    for (const auto& definition : products) {
        auto priced = script.prices.find(definition.id);
        const ProductPrice& price = priced == script.prices.end() ? script.price : priced->second;
        Product product{definition.id, definition.type, price.price, PriceText(price), price.currency};
        products_[definition.id] = product;
        fetched.push_back(product);
    }
    lock.unlock();
    deliverer_.Deliver([this, fetched] { onProductsFetched.Raise(fetched); });
}

std::optional<Product> StoreServiceStandIn::GetProduct(const std::string& productId) const {
    std::lock_guard lock(mutex_);
    auto it = products_.find(productId);
    if (it == products_.end()) return std::nullopt;
    return it->second;
}

Order StoreServiceStandIn::AddOrderLocked(const Product& product, int quantity, OrderState state) {
    std::string transactionId = "sandbox-" + std::to_string(++nextTransaction_);
    Order order{transactionId, {CartItem{product}}, Receipt(transactionId, product.id, quantity)};
    orders_.push_back({order, state});
    return order;
}

void StoreServiceStandIn::SetStateLocked(const std::string& transactionId, OrderState state) {
    for (auto& record : orders_)
        if (record.order.transactionId == transactionId) record.state = state;
}

void StoreServiceStandIn::SendPending(const Order& order) {
    {
        std::lock_guard lock(mutex_);
        SetStateLocked(order.transactionId, OrderState::Pending);
    }
    deliverer_.Deliver([this, order] { onPurchasePending.Raise(order); });
}

void StoreServiceStandIn::SendFailed(const Order& order, PurchaseFailureReason reason, const std::string& message) {
    {
        std::lock_guard lock(mutex_);
        SetStateLocked(order.transactionId, OrderState::Failed);
    }
    FailedOrder failed{order, reason, message};
    deliverer_.Deliver([this, failed] { onPurchaseFailed.Raise(failed); });
}

void StoreServiceStandIn::Purchase(const std::string& productId) {
    log_.Record("Purchase", {productId});
    auto scripted = script.perProduct.find(productId);
    const PurchaseScript& outcome = scripted == script.perProduct.end() ? script.purchase : scripted->second;
    bool connected = false;
    bool known = false;
    Order order;
    {
        std::lock_guard lock(mutex_);
        auto found = products_.find(productId);
        known = found != products_.end();
        Product product;
        product.id = productId;
        if (known) product = found->second;
        connected = connected_;
        bool deferred = connected && known && outcome.outcome == PurchaseScript::Outcome::Deferred;
        order = AddOrderLocked(product, outcome.quantity, deferred ? OrderState::Deferred : OrderState::Waiting);
    }

    if (!connected) return SendFailed(order, PurchaseFailureReason::PurchasingUnavailable, "Store not connected");
    if (!known) return SendFailed(order, PurchaseFailureReason::ProductUnavailable, "Unknown product");
    switch (outcome.outcome) {
    case PurchaseScript::Outcome::Succeed: return SendPending(order);
    case PurchaseScript::Outcome::Fail: return SendFailed(order, outcome.reason, outcome.message);
    case PurchaseScript::Outcome::StayPending: return;
    case PurchaseScript::Outcome::Deferred:
        deliverer_.Deliver([this, order] { onPurchaseDeferred.Raise(order); });
        return;
    }
}

size_t StoreServiceStandIn::ApproveWaiting() {
    std::vector<Order> approved;
    {
        std::lock_guard lock(mutex_);
        for (const auto& record : orders_)
            if (record.state == OrderState::Waiting || record.state == OrderState::Deferred)
                approved.push_back(record.order);
    }
    for (const auto& order : approved) SendPending(order);
    return approved.size();
}

void StoreServiceStandIn::CarryOver(const std::vector<OrderRecord>& orders) {
    std::lock_guard lock(mutex_);
    for (const auto& record : orders) {
        if (record.state == OrderState::Confirmed || record.state == OrderState::Failed) continue;
        orders_.push_back(record);
        ++nextTransaction_;
    }
}

void StoreServiceStandIn::ConfirmPurchase(const Order& order) {
    log_.Record("ConfirmPurchase", {order.transactionId});
    {
        std::lock_guard lock(mutex_);
        SetStateLocked(order.transactionId, OrderState::Confirmed);
    }
    deliverer_.Deliver([this, order] { onPurchaseConfirmed.Raise(order); });
}

void StoreServiceStandIn::RestoreTransactions(StoreRestoreCallback done) {
    log_.Record("RestoreTransactions");
    std::vector<Order> restored;
    bool ok = false;
    {
        std::lock_guard lock(mutex_);
        ok = connected_ && script.restoreSucceeds;
        if (ok) {
            for (const auto& id : script.restoredProducts) {
                auto known = products_.find(id);
                Product product;
                product.id = id;
                product.type = ProductType::NonConsumable;
                if (known != products_.end()) product = known->second;
                restored.push_back(AddOrderLocked(product, 1, OrderState::Waiting));
            }
        }
    }
    for (const auto& order : restored) SendPending(order);
    std::string message = ok ? script.restoreMessage : "Restore failed";
    deliverer_.Deliver([done = std::move(done), ok, message] {
        if (done) done(ok, message);
    });
}

} // namespace platform
