#include "platform/iap/StoreServiceStandIn.h"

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

void StoreServiceStandIn::StartServices(const std::string& environment, StoreStepCallback done) {
    log_.Record("StartServices", {environment});
    started_ = script.startSucceeds;
    bool ok = started_;
    std::string error = ok ? std::string() : script.startError;
    deliverer_.Deliver([done = std::move(done), ok, error] {
        if (done) done(ok, error);
    });
}

void StoreServiceStandIn::Connect(StoreStepCallback done) {
    log_.Record("Connect");
    connected_ = started_ && script.connectSucceeds;
    bool ok = connected_;
    std::string error = ok ? std::string() : (started_ ? script.connectError : "Services not started");
    deliverer_.Deliver([done = std::move(done), ok, error] {
        if (done) done(ok, error);
    });
}

void StoreServiceStandIn::FetchProducts(const std::vector<ProductDefinition>& products) {
    std::vector<std::string> args;
    for (const auto& p : products)
        args.push_back(p.id + ":" + (p.type == ProductType::Consumable ? "consumable" : "non_consumable"));
    log_.Record("FetchProducts", args);
    ++fetches_;
    if (!connected_ || fetches_ <= script.fetchFailures) {
        ProductFetchFailure failure{connected_ ? script.fetchFailureReason : "StoreNotConnected", products};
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
    deliverer_.Deliver([this, fetched] { onProductsFetched.Raise(fetched); });
}

std::optional<Product> StoreServiceStandIn::GetProduct(const std::string& productId) const {
    auto it = products_.find(productId);
    if (it == products_.end()) return std::nullopt;
    return it->second;
}

Order StoreServiceStandIn::MakeOrder(const Product& product, int quantity) {
    std::string transactionId = "sandbox-" + std::to_string(++nextTransaction_);
    return Order{transactionId, {CartItem{product}}, Receipt(transactionId, product.id, quantity)};
}

OrderRecord* StoreServiceStandIn::FindOrder(const std::string& transactionId) {
    for (auto& record : orders_)
        if (record.order.transactionId == transactionId) return &record;
    return nullptr;
}

void StoreServiceStandIn::SendPending(const Order& order) {
    if (auto* record = FindOrder(order.transactionId)) record->state = OrderState::Pending;
    deliverer_.Deliver([this, order] { onPurchasePending.Raise(order); });
}

void StoreServiceStandIn::SendFailed(const Order& order, PurchaseFailureReason reason, const std::string& message) {
    if (auto* record = FindOrder(order.transactionId)) record->state = OrderState::Failed;
    FailedOrder failed{order, reason, message};
    deliverer_.Deliver([this, failed] { onPurchaseFailed.Raise(failed); });
}

void StoreServiceStandIn::Purchase(const std::string& productId) {
    log_.Record("Purchase", {productId});
    auto known = products_.find(productId);
    Product product;
    product.id = productId;
    if (known != products_.end()) product = known->second;
    auto scripted = script.perProduct.find(productId);
    const PurchaseScript& outcome = scripted == script.perProduct.end() ? script.purchase : scripted->second;
    Order order = MakeOrder(product, outcome.quantity);
    orders_.push_back({order, OrderState::Waiting});

    if (!connected_) return SendFailed(order, PurchaseFailureReason::PurchasingUnavailable, "Store not connected");
    if (known == products_.end()) return SendFailed(order, PurchaseFailureReason::ProductUnavailable, "Unknown product");
    switch (outcome.outcome) {
    case PurchaseScript::Outcome::Succeed: return SendPending(order);
    case PurchaseScript::Outcome::Fail: return SendFailed(order, outcome.reason, outcome.message);
    case PurchaseScript::Outcome::StayPending: return;
    case PurchaseScript::Outcome::Deferred:
        orders_.back().state = OrderState::Deferred;
        deliverer_.Deliver([this, order] { onPurchaseDeferred.Raise(order); });
        return;
    }
}

size_t StoreServiceStandIn::ApproveWaiting() {
    std::vector<Order> approved;
    for (const auto& record : orders_)
        if (record.state == OrderState::Waiting || record.state == OrderState::Deferred) approved.push_back(record.order);
    for (const auto& order : approved) SendPending(order);
    return approved.size();
}

void StoreServiceStandIn::ConfirmPurchase(const Order& order) {
    log_.Record("ConfirmPurchase", {order.transactionId});
    if (auto* record = FindOrder(order.transactionId)) record->state = OrderState::Confirmed;
    deliverer_.Deliver([this, order] { onPurchaseConfirmed.Raise(order); });
}

void StoreServiceStandIn::RestoreTransactions(std::function<void(bool restored, const std::string& message)> done) {
    log_.Record("RestoreTransactions");
    bool ok = connected_ && script.restoreSucceeds;
    if (ok) {
        for (const auto& id : script.restoredProducts) {
            auto known = products_.find(id);
            Product product;
            product.id = id;
            product.type = ProductType::NonConsumable;
            if (known != products_.end()) product = known->second;
            Order order = MakeOrder(product, 1);
            orders_.push_back({order, OrderState::Waiting});
            SendPending(order);
        }
    }
    std::string message = ok ? script.restoreMessage : "Restore failed";
    deliverer_.Deliver([done = std::move(done), ok, message] {
        if (done) done(ok, message);
    });
}

} // namespace platform
