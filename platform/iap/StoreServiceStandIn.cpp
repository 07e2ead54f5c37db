/*
 * Simulates a store account whose centre is one list of orders, each moved between states as
 * purchases, approvals and confirmations come in. Calls change that list under the mutex and then
 * hand an event to the deliverer, so the state is already recorded when a listener hears of it.
 * StartServices must succeed before Connect can, and a product must be fetched before Purchase
 * accepts it. With a book path set, the order list is also rewritten to disk at its changes and
 * can be read back in a later run.
 */
#include "platform/iap/StoreServiceStandIn.h"

#include "engine/io/AtomicFile.h"
#include "platform/Guarded.h"
#include "platform/Settings.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <algorithm>
#include <filesystem>

namespace platform {

const char* PurchaseFailureReasonName(PurchaseFailureReason reason) {
    // There is no default case, so a compiler can warn when a new reason lacks a name. Unknown,
    // and a value outside the enum, reach the return below.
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

// These words are also the file format of the order book: RecordJson writes them and
// RecordFromJson compares against them. Renaming one makes existing books that contain it fail to
// load.
const char* OrderStateName(OrderState state) {
    switch (state) {
    case OrderState::Waiting: return "waiting";
    case OrderState::Deferred: return "deferred";
    case OrderState::Pending: return "pending";
    case OrderState::Confirmed: return "confirmed";
    case OrderState::Failed: return "failed";
    }
    return "waiting";
}

namespace {

// 4 << 20 is 4,194,304 bytes, or 4 MiB; UseBookFile passes it on when it reads the book.
constexpr size_t kMaxBookBytes = 4u << 20;

nlohmann::json RecordJson(const OrderRecord& record) {
    const Order& o = record.order;
    // Only the first cart item is kept, which suffices for orders made here because AddOrderLocked
    // puts exactly one in. An empty cart is written as a default product. The quantity has no
    // field of its own; it survives inside the receipt text.
    const Product product = o.cartItems.empty() ? Product{} : o.cartItems.front().product;
    return {{"transaction", o.transactionId},
            {"product", product.id},
            {"nonConsumable", product.type == ProductType::NonConsumable},
            {"price", product.localizedPrice},
            {"priceText", product.localizedPriceString},
            {"currency", product.isoCurrencyCode},
            {"receipt", o.receipt},
            {"restored", o.restored},
            {"state", OrderStateName(record.state)}};
}

// Strict about what identifies an order and lenient about the rest. A missing transaction id or an
// unknown state rejects the entry, while a missing or wrongly typed price, text or flag falls back
// to its default, so an entry without "price" loads at 0.0.
std::optional<OrderRecord> RecordFromJson(const nlohmann::json& j) {
    if (!j.is_object()) return std::nullopt;
    auto text = [&](const char* key) {
        auto it = j.find(key);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    OrderRecord record;
    record.order.transactionId = text("transaction");
    if (record.order.transactionId.empty()) return std::nullopt;
    Product product;
    product.id = text("product");
    if (auto it = j.find("nonConsumable"); it != j.end() && it->is_boolean() && it->get<bool>())
        product.type = ProductType::NonConsumable;
    if (auto it = j.find("price"); it != j.end() && it->is_number()) product.localizedPrice = it->get<double>();
    product.localizedPriceString = text("priceText");
    product.isoCurrencyCode = text("currency");
    record.order.cartItems.push_back({product});
    record.order.receipt = text("receipt");
    if (auto it = j.find("restored"); it != j.end() && it->is_boolean()) record.order.restored = it->get<bool>();
    const std::string state = text("state");
    bool known = false;
    // The list must name every OrderState: a state left out here would still be saved, but its
    // entry would be rejected on loading.
    for (OrderState s : {OrderState::Waiting, OrderState::Deferred, OrderState::Pending, OrderState::Confirmed,
                         OrderState::Failed}) {
        if (state == OrderStateName(s)) {
            record.state = s;
            known = true;
        }
    }
    if (!known) return std::nullopt;
    return record;
}

} // namespace

// Overwrites only the script fields named here; the others, such as connectSucceeds and the
// failure reason, keep their values. With an untouched script, the outcome "fail" therefore
// reports UserCancelled.
void StoreServiceStandIn::Configure(const Settings& settings) {
    script.startSucceeds = settings.GetBool("iap.start_succeeds");
    script.fetchFailures = static_cast<int>(settings.GetInt("iap.fetch_failures"));
    std::string outcome = settings.Get("iap.outcome");
    using O = PurchaseScript::Outcome;
    // A word other than the three tested, including an empty one, means Succeed.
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
    // Rounds the text only: a price of 1.999 USD shows as "$2.00", while the product's
    // localizedPrice stays 1.999.
    std::snprintf(number, sizeof number, "%.2f", price.price);
    return price.currency == "USD" ? "$" + std::string(number) : std::string(number) + " " + price.currency;
}

// A reader has to parse three times to reach the quantity: the receipt, then the text in
// "Payload", then the text in "json". Both dump() calls on the inner levels are needed, since
// without them the members would be objects instead of text.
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
    // A failed start also clears the flag, so a Connect after it reports "Services not started"
    // even if an earlier start had succeeded.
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
        // Assigned on every call, so a failed reconnect also ends an existing connection.
        // FetchProducts, Purchase and RestoreTransactions all depend on this flag.
        connected_ = started_ && script.connectSucceeds;
        ok = connected_;
    }
    std::string error = ok ? std::string() : (started ? script.connectError : "Services not started");
    // Handed over before the unconfirmed orders below, so the connect answer is queued ahead of
    // their events.
    deliverer_.Deliver([done = std::move(done), ok, error] {
        if (done) done(ok, error);
    });
    if (!ok) return;
    // A store sends paid orders the game never confirmed again once it reconnects.
    std::vector<Order> unconfirmed;
    {
        // The orders are copied out first because SendPending takes the same mutex, which is not
        // recursive, and calling it inside this block would deadlock. Orders that are Waiting or
        // Deferred are left for an approval.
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
    // The count includes fetches made while disconnected. With fetchFailures at 2, the first two
    // calls fail and the third succeeds if connected; one call made too early uses up one of the
    // two. A missing connection takes precedence in the reported reason.
    if (!connected_ || fetches_ <= script.fetchFailures) {
        ProductFetchFailure failure{connected_ ? script.fetchFailureReason : "StoreNotConnected", products};
        // Released before Deliver: a listener that called GetProduct while this thread still held
        // the mutex would deadlock.
        lock.unlock();
        deliverer_.Deliver([this, failure] { onProductsFetchFailed.Raise(failure); });
        return;
    }
    std::vector<Product> fetched;
    for (const auto& definition : products) {
        auto priced = script.prices.find(definition.id);
        const ProductPrice& price = priced == script.prices.end() ? script.price : priced->second;
        Product product{definition.id, definition.type, price.price, PriceText(price), price.currency};
        // Fetches add up: a later one replaces the entries it names and keeps the others, so
        // products from earlier fetches can still be bought.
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

// The caller must hold the mutex. Every order takes the next number, so in a new store the first
// is "sandbox-1" and the second "sandbox-2". The quantity is fixed in the receipt here, and a
// later approval sends it unchanged.
Order StoreServiceStandIn::AddOrderLocked(const Product& product, int quantity, OrderState state) {
    std::string transactionId = "sandbox-" + std::to_string(++nextTransaction_);
    Order order{transactionId, {CartItem{product}}, Receipt(transactionId, product.id, quantity)};
    orders_.push_back({order, state});
    SaveBookLocked();
    return order;
}

// The caller must hold the mutex. An id that is not in the list changes no record, but the book is
// still written.
void StoreServiceStandIn::SetStateLocked(const std::string& transactionId, OrderState state) {
    for (auto& record : orders_)
        if (record.order.transactionId == transactionId) record.state = state;
    SaveBookLocked();
}

// The caller must hold the mutex, as the whole list is written each time. A failed write is only
// reported on stderr: the orders in memory stay valid and the next change tries again.
void StoreServiceStandIn::SaveBookLocked() const {
    if (bookPath_.empty()) return;
    nlohmann::json book = nlohmann::json::array();
    for (const auto& record : orders_) book.push_back(RecordJson(record));
    std::string error;
    if (!engine::WriteFileAtomic(bookPath_, book.dump(1), &error))
        std::fprintf(stderr, "store sandbox: cannot write its order book %s: %s\n", bookPath_.c_str(),
                     error.c_str());
}

bool StoreServiceStandIn::UseBookFile(const std::string& path, std::string* error) {
    std::lock_guard lock(mutex_);
    // Set before the file is looked at, so that whatever the result, later changes are saved under
    // this path. A file that does not exist yet counts as success and appears with the first
    // change.
    bookPath_ = path;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return true;
    std::string readError;
    auto bytes = engine::ReadFileBytes(path, kMaxBookBytes, &readError);
    // Entries are gathered here and moved into orders_ only once all have been read, so a bad
    // entry halfway through does not leave part of a book in the account.
    std::vector<OrderRecord> loaded;
    bool ok = bytes.has_value();
    if (ok) {
        // The last argument turns exceptions off: text that is not JSON, an empty file included,
        // gives a discarded value, which fails the is_array test.
        nlohmann::json book = nlohmann::json::parse(*bytes, nullptr, false);
        ok = book.is_array();
        if (ok) {
            for (const auto& entry : book) {
                auto record = RecordFromJson(entry);
                if (!record) {
                    ok = false;
                    break;
                }
                loaded.push_back(*record);
            }
        }
    }
    if (!ok) {
        // A damaged book is kept aside for a look and the account starts over.
        std::filesystem::rename(path, path + ".damaged", ec);
        if (error) *error = "the store sandbox's order book " + path + " is damaged (kept as .damaged)";
        return false;
    }
    orders_ = std::move(loaded);
    // Restores the numbering from the count, which works because each order takes one number and
    // records are never removed. A book of three orders, "sandbox-1" to "sandbox-3", makes the
    // next one "sandbox-4".
    nextTransaction_ = static_cast<int>(orders_.size());
    return true;
}

// Takes the mutex itself, so it must be called without it. Purchases, approvals and reconnects all
// pass through here; for a reconnect the order is already Pending and only its event is repeated.
void StoreServiceStandIn::SendPending(const Order& order) {
    {
        std::lock_guard lock(mutex_);
        SetStateLocked(order.transactionId, OrderState::Pending);
    }
    // The order is captured by value because the caller's object may be gone when the event is
    // delivered.
    deliverer_.Deliver([this, order] { onPurchasePending.Raise(order); });
}

// Takes the mutex itself, like SendPending. A failed order stays in the list and the book but is
// no longer open, so no approval can pick it up.
void StoreServiceStandIn::SendFailed(const Order& order, PurchaseFailureReason reason, const std::string& message) {
    {
        std::lock_guard lock(mutex_);
        SetStateLocked(order.transactionId, OrderState::Failed);
    }
    FailedOrder failed{order, reason, message};
    deliverer_.Deliver([this, failed] { onPurchaseFailed.Raise(failed); });
}

void StoreServiceStandIn::SetNextPurchase(const PurchaseScript& next) {
    std::lock_guard lock(mutex_);
    next_ = next;
}

// Records an order for every attempt, even one that is bound to fail, so each event carries a
// transaction id. The outcome is chosen in the order next_, perProduct, then the general script.
void StoreServiceStandIn::Purchase(const std::string& productId) {
    log_.Record("Purchase", {productId});
    auto scripted = script.perProduct.find(productId);
    PurchaseScript outcome = scripted == script.perProduct.end() ? script.purchase : scripted->second;
    {
        std::lock_guard lock(mutex_);
        if (next_) outcome = *next_;
        // Used up here, before the connection is checked: an outcome set for the next purchase is
        // spent even if that purchase fails because the store is not connected.
        next_.reset();
    }
    bool connected = false;
    bool known = false;
    Order order;
    {
        std::lock_guard lock(mutex_);
        auto found = products_.find(productId);
        known = found != products_.end();
        // An unknown id gets a product with only the id filled in, so that the failed order can
        // still name what was asked for.
        Product product;
        product.id = productId;
        if (known) product = found->second;
        connected = connected_;
        // Deferred is stored only if the purchase can really be deferred. Otherwise the order
        // starts as Waiting, and the checks below fail it or the outcome moves it on.
        bool deferred = connected && known && outcome.outcome == PurchaseScript::Outcome::Deferred;
        order = AddOrderLocked(product, outcome.quantity, deferred ? OrderState::Deferred : OrderState::Waiting);
    }

    if (!connected) return SendFailed(order, PurchaseFailureReason::PurchasingUnavailable, "Store not connected");
    if (!known) return SendFailed(order, PurchaseFailureReason::ProductUnavailable, "Unknown product");
    switch (outcome.outcome) {
    case PurchaseScript::Outcome::Succeed: return SendPending(order);
    case PurchaseScript::Outcome::Fail: return SendFailed(order, outcome.reason, outcome.message);
    // No event is sent and the order stays Waiting until ApproveWaiting, ApproveOpen or FailOpen
    // settles it.
    case PurchaseScript::Outcome::StayPending: return;
    case PurchaseScript::Outcome::Deferred:
        deliverer_.Deliver([this, order] { onPurchaseDeferred.Raise(order); });
        return;
    }
}

size_t StoreServiceStandIn::ApproveWaiting() {
    // Collected first and sent after the lock is released, since SendPending locks the mutex and
    // changes the records being walked.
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

std::vector<OrderRecord> StoreServiceStandIn::OpenOrders() const {
    std::lock_guard lock(mutex_);
    std::vector<OrderRecord> open;
    for (const auto& record : orders_)
        if (record.state == OrderState::Waiting || record.state == OrderState::Deferred) open.push_back(record);
    return open;
}

// Returns a copy and leaves the record open; the caller's SendPending or SendFailed changes its
// state. For the states confirmed, waiting, failed, deferred, n = 2 gives the fourth record. The
// count starts at 1, so n = 0 finds nothing.
std::optional<Order> StoreServiceStandIn::TakeOpenLocked(size_t n) {
    size_t seen = 0;
    for (const auto& record : orders_) {
        if (record.state != OrderState::Waiting && record.state != OrderState::Deferred) continue;
        if (++seen == n) return record.order;
    }
    return std::nullopt;
}

// Positions shift as orders are settled: once the first of three open orders is approved, the
// former second answers to n = 1.
bool StoreServiceStandIn::ApproveOpen(size_t n) {
    std::optional<Order> order;
    {
        std::lock_guard lock(mutex_);
        order = TakeOpenLocked(n);
    }
    if (!order) return false;
    SendPending(*order);
    return true;
}

bool StoreServiceStandIn::FailOpen(size_t n) {
    std::optional<Order> order;
    {
        std::lock_guard lock(mutex_);
        order = TakeOpenLocked(n);
    }
    if (!order) return false;
    SendFailed(*order, PurchaseFailureReason::PaymentDeclined, "Payment declined");
    return true;
}

void StoreServiceStandIn::Hold() {
    std::lock_guard lock(mutex_);
    // A second Hold must not save the mode again: it would store Held as the mode to return to,
    // and ReleaseHeld would then leave the deliverer holding.
    if (holding_) return;
    holding_ = true;
    modeBeforeHold_ = deliverer_.Mode();
    deliverer_.SetMode(Delivery::Held);
}

size_t StoreServiceStandIn::ReleaseHeld() {
    {
        std::lock_guard lock(mutex_);
        // Without a Hold the mode is left alone, as modeBeforeHold_ would not describe the current
        // one. The release below still runs, outside the lock, so listeners can call back into the
        // store.
        if (holding_) deliverer_.SetMode(modeBeforeHold_);
        holding_ = false;
    }
    return deliverer_.ReleaseHeld();
}

bool StoreServiceStandIn::IsHolding() const { return ReadLocked(mutex_, holding_); }

// A flag and not a counter: two calls before the next confirmation still lose only one.
void StoreServiceStandIn::DropNextConfirmation() { WriteLocked(mutex_, dropConfirmation_, true); }

void StoreServiceStandIn::CarryOver(const std::vector<OrderRecord>& orders) {
    std::lock_guard lock(mutex_);
    // The whole history: confirmed non-consumables are what a restore sends again.
    for (const auto& record : orders) {
        orders_.push_back(record);
        // One step per record keeps new ids beyond the carried ones: two orders taken into an
        // empty store make the next "sandbox-3".
        ++nextTransaction_;
    }
    SaveBookLocked();
}

void StoreServiceStandIn::ConfirmPurchase(const Order& order) {
    log_.Record("ConfirmPurchase", {order.transactionId});
    {
        std::lock_guard lock(mutex_);
        if (dropConfirmation_) {
            // Lost on its way: the store still holds the order as paid and unconfirmed.
            dropConfirmation_ = false;
            // Returns before both the state change and the event. The order stays Pending, which
            // is the state Connect looks for when it sends orders again.
            return;
        }
        SetStateLocked(order.transactionId, OrderState::Confirmed);
    }
    deliverer_.Deliver([this, order] { onPurchaseConfirmed.Raise(order); });
}

// Sends two groups: confirmed non-consumables from the order list, then products that only the
// script names. Their events are handed over before the final answer, and a failed restore sends
// none.
void StoreServiceStandIn::RestoreTransactions(StoreRestoreCallback done) {
    log_.Record("RestoreTransactions");
    std::vector<Order> restored;
    bool ok = false;
    {
        std::lock_guard lock(mutex_);
        ok = connected_ && script.restoreSucceeds;
        if (ok) {
            // The account's earlier non-consumable purchases come again under their first ids.
            std::vector<std::string> seen;
            for (const auto& record : orders_) {
                if (record.state != OrderState::Confirmed || record.order.cartItems.empty()) continue;
                const Product& product = record.order.cartItems.front().product;
                if (product.type != ProductType::NonConsumable) continue;
                // A product bought several times is restored once, with its oldest order, since
                // orders_ runs from oldest to newest.
                if (std::find(seen.begin(), seen.end(), product.id) != seen.end()) continue;
                seen.push_back(product.id);
                Order again = record.order;
                // Set on the copy only; the stored record keeps describing the original purchase.
                again.restored = true;
                restored.push_back(again);
            }
            for (const auto& id : script.restoredProducts) {
                // A product already restored from the order list is skipped. One added below is
                // stored as Confirmed, so if it is a non-consumable the next restore finds it in
                // the loop above and reuses its id.
                if (std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
                auto known = products_.find(id);
                Product product;
                product.id = id;
                product.type = ProductType::NonConsumable;
                // A fetched product replaces the placeholder entirely, its type included; the
                // placeholder serves ids that were never fetched.
                if (known != products_.end()) product = known->second;
                Order order = AddOrderLocked(product, 1, OrderState::Confirmed);
                order.restored = true;
                restored.push_back(order);
            }
        }
    }
    // A restored transaction was paid and confirmed long ago: it is sent, not re-opened.
    for (const auto& order : restored) deliverer_.Deliver([this, order] { onPurchasePending.Raise(order); });
    std::string message = ok ? script.restoreMessage : "Restore failed";
    deliverer_.Deliver([done = std::move(done), ok, message] {
        if (done) done(ok, message);
    });
}

} // namespace platform
