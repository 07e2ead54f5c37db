/*
 * Runs in-app purchases from store start-up to the delivery of paid goods. Start-up goes through
 * the store's services, event subscription, connection and product fetch, and purchases are
 * accepted only after a fetch has succeeded. A paid order is written to the undelivered list
 * before it is confirmed to the store, then granted either by the waiting caller or by the handler
 * registered for its product. An order that neither can take stays in the list and is tried again
 * after a later fetch or when a handler is registered. The working state is static and shared, not
 * held by one component.
 */
#include "economy/iap/IAPManager.h"

#include <algorithm>
#include <map>
#include <optional>
#include <memory>

#include <nlohmann/json.hpp>

#include "core/ProcessLocal.h"
#include "core/ScriptableAssets.h"
#include "core/config/ConfigAssets.h"
#include "core/save/Database.h"
#include "core/session/PlayerData.h"
#include "economy/analytics/AnalyticsManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Debug.h"
#include "engine/util/Format.h"
#include "platform/Platform.h"
#include "ui/dialogs/ConfirmationPanel.h"

namespace game {
namespace {

// The one purchase whose caller still expects an answer. hasOwner separates a purchase made
// without an owner from one whose owner has since gone, as the reference is empty in both cases.
// Equality leaves out the callback because two std::function objects cannot be compared.
struct Waiting {
    std::string productId;
    IAPManager::PurchaseCallback callback;
    bool active = false;
    bool hasOwner = false;
    engine::Ref<engine::Object> owner;
    bool operator==(const Waiting& other) const { return active == other.active && productId == other.productId; }
};

// This accessor and those below wrap function-local statics, so each value is created on first use
// and does not depend on the order in which static initialisers run.
ProcessLocal<bool>& initializing() {
    static ProcessLocal<bool> value{"IAPManager::initializing"};
    return value;
}
ProcessLocal<Waiting>& waiting() {
    static ProcessLocal<Waiting> value{"IAPManager::purchaseCallback"};
    return value;
}
ProcessLocal<std::map<std::string, IAPManager::DeliveryHandler>>& handlers() {
    static ProcessLocal<std::map<std::string, IAPManager::DeliveryHandler>> value{"IAPManager::deliveryHandlers"};
    return value;
}
// The service the order events are subscribed on, and the token the subscriptions hold:
// a reset drops the token, so handlers left on a service that outlives it do nothing.
ProcessLocal<platform::StoreService*>& subscribedService() {
    static ProcessLocal<platform::StoreService*> value{"IAPManager::subscribedService", nullptr};
    return value;
}
ProcessLocal<std::shared_ptr<bool>>& subscriptionToken() {
    static ProcessLocal<std::shared_ptr<bool>> value{"IAPManager::subscriptionToken"};
    return value;
}
// The component whose coroutines wait for the fetch retry. Once it is gone FetchProducts does
// nothing, while store events still reach the static handlers.
ProcessLocal<engine::Ref<IAPManager>>& owner() {
    static ProcessLocal<engine::Ref<IAPManager>> value{"IAPManager::owner"};
    return value;
}

/// The service's informational lines: kept for the console and tests rather than echoed,
/// so a default run's error stream stays for what went wrong.
void Trace(const std::string& line) {
    auto& lines = IAPManager::TraceLines();
    // The oldest line leaves before the new one is added, so tracing keeps the list at 200 lines
    // at most.
    if (lines.size() >= 200) lines.erase(lines.begin());
    lines.push_back(line);
}

// Needs our subscription as well as the store's connection, so it stays false on a connected store
// until Subscribe has run.
bool Connected() {
    return subscribedService().Get() != nullptr && platform::Services::Store().IsConnected();
}

// Returns a copy, so an edit counts only after WriteList; a null list reads as empty.
std::vector<std::string> ReadList(const char* key) {
    auto list = Database::Instance().GetData(key, std::make_shared<std::vector<std::string>>());
    return list ? *list : std::vector<std::string>{};
}

void WriteList(const char* key, std::vector<std::string> list) {
    Database::Instance().SetData(key, std::make_shared<std::vector<std::string>>(std::move(list)), true);
}

// Keeps empty fields: "gems|2||t1" gives "gems", "2", "" and "t1". Even an empty entry gives one
// empty part, so parts[0] can be read without a check. Nothing is escaped, so a field must not
// contain a bar itself.
std::vector<std::string> Split(const std::string& entry) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t bar = entry.find('|', start);
        parts.push_back(entry.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return parts;
}

/// Takes the context saved with the oldest open purchase of the product ("" when none).
std::string TakeOpenContext(const std::string& productId) {
    // Purchase appends new entries at the end, so the first match is the oldest. Only that entry
    // is removed, and a second open purchase of the same product keeps its own context.
    std::vector<std::string> open = ReadList(IAPManager::OPEN_ORDERS_KEY);
    for (auto it = open.begin(); it != open.end(); ++it) {
        std::vector<std::string> parts = Split(*it);
        if (parts[0] != productId) continue;
        std::string context = parts.size() > 1 ? parts[1] : std::string();
        open.erase(it);
        WriteList(IAPManager::OPEN_ORDERS_KEY, std::move(open));
        return context;
    }
    return {};
}

void ShowMessage(const std::string& title, const std::string& text) {
    if (ConfirmationPanel* dialog = ConfirmationPanel::Instance()) dialog->Show(title, text, nullptr);
}

// A paid order that has not been granted yet. Entry writes the fields in the order
// ParseUndelivered reads them, so the two must change together.
struct Undelivered {
    std::string productId;
    int quantity = 1;
    std::string context;
    std::string transactionId;
    std::string Entry() const {
        return productId + "|" + std::to_string(quantity) + "|" + context + "|" + transactionId;
    }
};

/// "product|quantity|context|transaction"; entries saved before transactions were kept lack the last.
std::optional<Undelivered> ParseUndelivered(const std::string& entry) {
    std::vector<std::string> parts = Split(entry);
    // An entry without a quantity field or a product id cannot be granted, so it gives no value
    // and callers pass over it.
    if (parts.size() < 2 || parts[0].empty()) return std::nullopt;
    Undelivered u;
    u.productId = parts[0];
    try {
        // "3" gives 3 and "-2" is raised to 1; text that is no number, or one too large for an
        // int, throws and also becomes 1.
        u.quantity = std::max(1, std::stoi(parts[1]));
    } catch (const std::exception&) {
        u.quantity = 1;
    }
    if (parts.size() > 2) u.context = parts[2];
    if (parts.size() > 3) u.transactionId = parts[3];
    return u;
}

// An order without a transaction id is never recognised as granted, because there is nothing to
// compare.
bool IsGranted(const std::string& transactionId) {
    if (transactionId.empty()) return false;
    for (const std::string& id : ReadList(IAPManager::GRANTED_ORDERS_KEY))
        if (id == transactionId) return true;
    return false;
}

/// Drops the order from the undelivered list and keeps its id among the granted ones, in the
/// save that the grant itself forces.
void MarkGranted(const Undelivered& order) {
    std::vector<std::string> undelivered = ReadList(IAPManager::UNDELIVERED_ORDERS_KEY);
    for (auto it = undelivered.begin(); it != undelivered.end(); ++it) {
        auto parsed = ParseUndelivered(*it);
        if (!parsed) continue;
        // Without a transaction id the product id has to do, and the break below then removes just
        // the first entry of that product, even if several wait.
        const bool same = order.transactionId.empty() ? parsed->productId == order.productId
                                                      : parsed->transactionId == order.transactionId;
        if (!same) continue;
        undelivered.erase(it);
        break;
    }
    WriteList(IAPManager::UNDELIVERED_ORDERS_KEY, std::move(undelivered));
    if (order.transactionId.empty()) return;
    std::vector<std::string> granted = ReadList(IAPManager::GRANTED_ORDERS_KEY);
    // New ids go to the end and the excess is cut from the front, so the most recent kGrantedKept
    // ids remain and an older one is no longer recognised.
    granted.push_back(order.transactionId);
    while (granted.size() > IAPManager::kGrantedKept) granted.erase(granted.begin());
    WriteList(IAPManager::GRANTED_ORDERS_KEY, std::move(granted));
}

// Reverses MarkGranted after a handler has declined. The order returns at the end of the
// undelivered list, so it may now stand behind orders that were paid later.
void UnmarkGranted(const Undelivered& order) {
    std::vector<std::string> undelivered = ReadList(IAPManager::UNDELIVERED_ORDERS_KEY);
    undelivered.push_back(order.Entry());
    WriteList(IAPManager::UNDELIVERED_ORDERS_KEY, std::move(undelivered));
    if (order.transactionId.empty()) return;
    std::vector<std::string> granted = ReadList(IAPManager::GRANTED_ORDERS_KEY);
    std::erase(granted, order.transactionId);
    WriteList(IAPManager::GRANTED_ORDERS_KEY, std::move(granted));
}

/// Grants through the product's handler; false when there is none or it cannot grant now
/// (the order then stays saved for a later start).
bool DeliverToHandler(const Undelivered& order) {
    // Handlers run only after the products have been fetched; an order arriving earlier waits for
    // the DeliverUndelivered call in OnProductsFetched.
    if (!IAPManager::IAPInitialized()) return false;
    auto& map = handlers().Get();
    auto it = map.find(order.productId);
    if (it == map.end() || !it->second) return false;
    IAPManager::DeliveryHandler handler = it->second; // the handler may replace itself
    // Marked before the handler runs, so a save made inside the handler holds the goods and the
    // granted mark together. Marking afterwards could save the goods with the order still listed
    // as undelivered, and a restart would grant it again.
    MarkGranted(order);
    if (handler(order.productId, order.quantity, order.context)) return true;
    UnmarkGranted(order);
    return false;
}

} // namespace

std::vector<std::string>& IAPManager::TraceLines() {
    static ProcessLocal<std::vector<std::string>> lines{"IAPManager::TraceLines"};
    return *lines;
}

bool& IAPManager::initialized() {
    static ProcessLocal<bool> value{"IAPManager::initialized"};
    return *value;
}

bool IAPManager::IAPInitialized() { return initialized(); }
bool IAPManager::IAPInitializing() { return *initializing(); }

std::set<std::string>& IAPManager::purchasedNonConsumables() {
    static ProcessLocal<std::set<std::string>> owned{"IAPManager::purchasedNonConsumables"};
    return *owned;
}

// An empty id counts as not purchased, whatever the set holds.
bool IAPManager::IsNonConsumablePurchased(const std::string& id) {
    return !id.empty() && purchasedNonConsumables().contains(id);
}

engine::Event<const std::string&, int>& IAPManager::onOrderRewarded() {
    static ProcessLocal<engine::Event<const std::string&, int>> event{"IAPManager::onOrderRewarded"};
    return *event;
}

engine::Event<const std::string&>& IAPManager::onOrderRefused() {
    static ProcessLocal<engine::Event<const std::string&>> event{"IAPManager::onOrderRefused"};
    return *event;
}

float IAPManager::LTV() { return Database::Instance().GetData(PLAYER_LTV_KEY, 0.0f); }

// Starts the service on the component's first frame and not again; the flag belongs to the
// component, so a second component gets as far as InitializeIAP and is turned back there if
// start-up is running or done.
void IAPManager::Update() {
    if (started_) return;
    started_ = true;
    StartCoroutine(StartRoutine());
}

void IAPManager::OnDestroy() {
    // Gives up ownership only if this component holds it, so destroying a spare one leaves the
    // working owner in place.
    if (owner()->Get() == this) owner()->Reset();
    if (Connected()) StopAllCoroutines();
}

engine::Routine IAPManager::StartRoutine() {
    auto saved = Database::Instance().GetData(PURCHASED_NON_CONSUMABLES_KEY, std::make_shared<std::set<std::string>>());
    // Saved ids are merged before the store is started. RecordOwnership writes the whole set back,
    // so a product recorded before this merge would overwrite the saved ids with a shorter list.
    if (saved) purchasedNonConsumables().insert(saved->begin(), saved->end());
    InitializeIAP(this);
    co_return;
}

// Attaches the handlers once per service. A second call on the same service returns early, since
// adding them again would process each order twice; a different service gets a new token, which
// silences the handlers left on the old one.
void IAPManager::Subscribe() {
    platform::StoreService& store = platform::Services::Store();
    if (subscribedService().Get() == &store && subscriptionToken().Get()) return;
    auto token = std::make_shared<bool>(true);
    // The handlers hold the token weakly. A shared copy inside them would keep it alive, and
    // dropping it in subscriptionToken would no longer switch them off.
    std::weak_ptr<bool> live = token;
    subscriptionToken().Get() = token;
    subscribedService().Get() = &store;
    store.onPurchasePending.Add([live](const platform::Order& o) {
        if (!live.expired()) OnPurchasePending(o);
    });
    store.onPurchaseDeferred.Add([live](const platform::Order& o) {
        if (!live.expired()) OnPurchaseDeferred(o);
    });
    store.onPurchaseConfirmed.Add([live](const platform::Order& o) {
        if (!live.expired()) OnPurchaseCompleted(o);
    });
    store.onPurchaseFailed.Add([live](const platform::FailedOrder& f) {
        if (!live.expired()) OnPurchaseFailed(f);
    });
    store.onProductsFetched.Add([live](const std::vector<platform::Product>& p) {
        if (!live.expired()) OnProductsFetched(p);
    });
    store.onProductsFetchFailed.Add([live](const platform::ProductFetchFailure& f) {
        if (!live.expired()) OnProductsFetchFailed(f);
    });
}

// Chains the asynchronous steps, each started from the callback of the one before. The
// initializing flag is raised here and lowered when a step reports failure or when the product
// fetch is answered.
void IAPManager::InitializeIAP(IAPManager* self) {
    if (initialized() || *initializing()) return;
    *initializing() = true;
    owner().Get() = engine::Ref<IAPManager>(self);
    platform::StoreService& store = platform::Services::Store();
    store.StartServices(environment, [](bool ok, const std::string& error) {
        if (!ok) {
            engine::Debug::LogError("[IAP] Initialization failed: " + error);
            *initializing() = false;
            return;
        }
        // Comes before Connect so that orders the store sends while connecting find their
        // handlers. FetchProducts depends on it too, as Connected is false without a subscription.
        Subscribe();
        platform::Services::Store().Connect([](bool connected, const std::string& connectError) {
            if (!connected) {
                engine::Debug::LogError("[IAP] Initialization failed: " + connectError);
                *initializing() = false;
                return;
            }
            // The component may have been destroyed while the store was connecting, and a fetch
            // needs it for the retry.
            if (owner()->Get() != nullptr) FetchProducts();
            Trace("[IAP] Initialization started.");
        });
    });
}

void IAPManager::FetchProducts() {
    if (owner()->Get() == nullptr || !Connected()) return;
    std::vector<platform::ProductDefinition> products;
    // Without the configuration asset the list stays empty, and the store is asked for no
    // products.
    if (auto config = ScriptableAssets::Find("IAPConfig").As<IAPConfig>()) {
        for (const auto& item : config->Consumables)
            products.push_back({item.Id(), platform::ProductType::Consumable});
        for (const auto& item : config->NonConsumables)
            products.push_back({item.Id(), platform::ProductType::NonConsumable});
    }
    platform::Services::Store().FetchProducts(products);
}

void IAPManager::OnProductsFetched(const std::vector<platform::Product>& products) {
    Trace(engine::Format("[IAP] {0} products fetched.", static_cast<int>(products.size())));
    *initializing() = false;
    // Set before DeliverUndelivered below, which returns at once while the service is not
    // initialised.
    initialized() = true;
    // Stops a retry that is still waiting, since this fetch has already succeeded.
    if (IAPManager* self = owner()->Get()) self->StopAllCoroutines();
    DeliverUndelivered();
}

void IAPManager::OnProductsFetchFailed(const platform::ProductFetchFailure& failure) {
    engine::Debug::LogWarning("[IAP] Product fetch failed " + failure.reason + ". Will retry in 60 seconds");
    *initializing() = false;
    IAPManager* self = owner()->Get();
    if (self == nullptr) return;
    // Clears an earlier retry first, so repeated failures leave one timer running rather than
    // several.
    self->StopAllCoroutines();
    if (!initialized()) self->StartCoroutine(self->RetryFetch());
}

engine::Routine IAPManager::RetryFetch() {
    co_await engine::Wait::Seconds(FETCH_RETRY_SECONDS);
    // Checks again after the wait, because the owner, the connection or the need for a fetch may
    // have changed meanwhile.
    if (owner()->Get() != nullptr && Connected() && !initialized()) FetchProducts();
}

void IAPManager::Purchase(const std::string& id, PurchaseCallback callback, const std::string& context,
                          engine::Ref<engine::Object> owner) {
    // One order is tracked at a time: a second caller is refused rather than taking the slot.
    if (!initialized() || waiting()->active) {
        if (callback) callback(false, 0);
        return;
    }
    // Notes whether an owner was given at all, so that an empty reference later can be read as an
    // owner that has gone.
    const bool hasOwner = static_cast<bool>(owner);
    *waiting() = Waiting{id, std::move(callback), true, hasOwner, owner};
    std::vector<std::string> open = ReadList(OPEN_ORDERS_KEY);
    // Product "gems" with context "shop" is saved as "gems|shop". The entry and the waiting slot
    // are both in place before the store is called, so even an immediate answer finds them, and
    // the context outlives a restart.
    open.push_back(id + "|" + context);
    WriteList(OPEN_ORDERS_KEY, std::move(open));
    platform::Services::Store().Purchase(id);
}

bool IAPManager::IsPurchaseWaiting() { return waiting()->active; }
std::string IAPManager::WaitingProduct() { return waiting()->active ? waiting()->productId : std::string(); }
std::vector<std::string> IAPManager::UndeliveredOrders() { return ReadList(UNDELIVERED_ORDERS_KEY); }
std::vector<std::string> IAPManager::GrantedOrders() { return ReadList(GRANTED_ORDERS_KEY); }

// Empties the slot before calling back, so the callback can start another purchase at once; with
// the slot still taken, Purchase would refuse it.
void IAPManager::TriggerCallback(bool success, int quantity) {
    Waiting current = std::move(*waiting());
    *waiting() = Waiting{};
    if (current.active && current.callback) current.callback(success, quantity);
}

// Handles a paid order in a fixed sequence: count it, save it as undelivered, confirm it to the
// store, then grant it. Restored and already granted orders are only confirmed and leave early.
void IAPManager::OnPurchasePending(const platform::Order& order) {
    const std::string productId = order.cartItems.empty() ? std::string() : order.cartItems.front().product.id;
    Trace("[IAP] Purchase pending " + productId);
    platform::StoreService& store = platform::Services::Store();
    if (order.restored) {
        // Paid long ago: a restore gives back what is owned, never the goods again.
        RecordOwnership(order);
        store.ConfirmPurchase(order);
        return;
    }
    if (IsGranted(order.transactionId)) {
        // Granted before; the store never heard the confirmation.
        store.ConfirmPurchase(order);
        return;
    }
    std::optional<Undelivered> saved;
    // Looks for the same transaction in the undelivered list, which tells an order sent again from
    // a new one.
    if (!order.transactionId.empty()) {
        for (const std::string& entry : ReadList(UNDELIVERED_ORDERS_KEY)) {
            auto parsed = ParseUndelivered(entry);
            if (parsed && parsed->transactionId == order.transactionId) saved = parsed;
        }
    }
    Undelivered paid;
    if (saved) {
        paid = *saved; // sent again before its grant: counted and saved already
    } else {
        // Taking the context also removes the open entry; from here on the undelivered entry
        // carries it.
        paid = Undelivered{productId, GetOrderQuantity(order), TakeOpenContext(productId), order.transactionId};
        RewardPurchase(order, paid.quantity);
        std::vector<std::string> undelivered = ReadList(UNDELIVERED_ORDERS_KEY);
        undelivered.push_back(paid.Entry());
        WriteList(UNDELIVERED_ORDERS_KEY, std::move(undelivered));
        // Saved before the confirmation below. If the game stops in between, the order is on disk
        // and found by its transaction id when the store sends it again; confirming first could
        // lose a paid order.
        PlayerData::Save();
    }
    store.ConfirmPurchase(order);

    Waiting& current = *waiting();
    const bool callerWaits = current.active && current.productId == productId;
    // A caller that named an owner which no longer exists must not be called back, as its callback
    // may refer to that object.
    const bool callerGone = callerWaits && current.hasOwner && !current.owner;
    if (callerWaits && !callerGone) {
        // Marked first for the same reason as in DeliverToHandler: a save inside the callback then
        // agrees with the goods given.
        MarkGranted(paid);
        TriggerCallback(true, paid.quantity);
        PlayerData::Save();
    } else {
        // Frees the slot without calling back; left active, it would make Purchase refuse later
        // purchases.
        if (callerGone) *waiting() = Waiting{};
        if (DeliverToHandler(paid)) PlayerData::Save();
    }
    // Also runs when no handler took the order, so listeners learn that it was paid, not that the
    // goods have arrived.
    onOrderRewarded().Invoke(productId, paid.quantity);
}

void IAPManager::RecordOwnership(const platform::Order& order) {
    auto config = ScriptableAssets::Find("IAPConfig").As<IAPConfig>();
    bool added = false;
    for (const platform::CartItem& item : order.cartItems) {
        const platform::Product& product = item.product;
        // Either source is enough: the store's product type, or the configuration's list when that
        // asset is loaded.
        const bool nonConsumable = product.type == platform::ProductType::NonConsumable ||
                                   (config && config->IsNonConsumable(product.id));
        // insert reports whether the id is new, so restoring products already owned causes no
        // further save.
        if (nonConsumable && purchasedNonConsumables().insert(product.id).second) added = true;
    }
    if (!added) return;
    Database::Instance().SetData(PURCHASED_NON_CONSUMABLES_KEY,
                                 std::make_shared<std::set<std::string>>(purchasedNonConsumables()), true);
    PlayerData::Save();
}

// Does the accounting for a new order and grants no goods. The one quantity applies to every cart
// item: a price of 4.99 with quantity 2 adds 9.98 to the saved total and reports the same amount
// to analytics.
void IAPManager::RewardPurchase(const platform::Order& order, int quantity) {
    for (const platform::CartItem& item : order.cartItems) {
        const platform::Product& product = item.product;
        const float amount = static_cast<float>(product.localizedPrice) * static_cast<float>(quantity);
        Trace("[IAP] Purchase completed: " + product.id + " " + engine::Format("{0}", amount));
        Database::Instance().SetData(PLAYER_LTV_KEY, LTV() + amount, true);
        if (auto analytics = AnalyticsManager::Asset())
            analytics->SendIAPPayment(product.id, product.isoCurrencyCode, amount);
    }
    RecordOwnership(order);
}

// Answers the caller with a failure and frees the slot, so a later approval arrives in
// OnPurchasePending without this caller and goes to the product's handler with the saved context.
void IAPManager::OnPurchaseDeferred(const platform::Order& order) {
    const std::string productId = order.cartItems.empty() ? std::string() : order.cartItems.front().product.id;
    Trace("[IAP] Purchase deferred " + productId);
    // The open order stays saved with its context: its approval may come after a restart.
    TriggerCallback(false, 0);
    onOrderRefused().Invoke(productId);
    ShowMessage("We got it", "We received your purchase intent!");
}

void IAPManager::OnPurchaseFailed(const platform::FailedOrder& failed) {
    const std::string productId =
        failed.order.cartItems.empty() ? std::string() : failed.order.cartItems.front().product.id;
    Trace(engine::Format("[IAP] Purchase failed reason: {0}, message: {1}",
                                      platform::PurchaseFailureReasonName(failed.reason), failed.message));
    // Drops the open entry and ignores its context; left in the list, it would be taken by the
    // next purchase of the same product.
    TakeOpenContext(productId);
    TriggerCallback(false, 0);
    onOrderRefused().Invoke(productId);
    ShowMessage("Upss...", "There was a problem, try again!");
}

// Only traces, because counting and granting were done in OnPurchasePending before the
// confirmation was sent.
void IAPManager::OnPurchaseCompleted(const platform::Order& order) {
    Trace("[IAP] Purchase completed " +
                       (order.cartItems.empty() ? std::string() : order.cartItems.front().product.id));
}

// Unwraps three layers of JSON: the receipt's "Payload" is a string holding JSON, whose "json" is
// again such a string, and "quantity" stands in the innermost object. A missing layer, a wrong
// type or a parse error gives 1.
int IAPManager::GetOrderQuantity(const platform::Order& order) {
    if (order.receipt.empty()) return 1;
    try {
        auto text = [](const nlohmann::json& object, const char* member) -> std::string {
            if (!object.is_object()) return {};
            auto it = object.find(member);
            return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        std::string payload = text(nlohmann::json::parse(order.receipt), "Payload");
        if (payload.empty()) return 1;
        std::string json = text(nlohmann::json::parse(payload), "json");
        if (json.empty()) return 1;
        nlohmann::json inner = nlohmann::json::parse(json);
        if (!inner.is_object()) return 1;
        auto quantity = inner.find("quantity");
        // The number 3 passes and gives 3, while the text "3" or the fraction 3.5 falls back to 1.
        if (quantity == inner.end() || !quantity->is_number_integer()) return 1;
        const auto value = quantity->get<std::int64_t>();
        // A receipt is outside input: a count below one or past an int is no count.
        if (value < 1 || value > 1000000) return 1;
        return static_cast<int>(value);
    } catch (const std::exception&) {
        return 1;
    }
}

// Does nothing before initialisation. Restored orders are handled as they arrive in
// OnPurchasePending, which records ownership and gives no goods; the callback here only traces the
// result and saves.
void IAPManager::RestorePurchases() {
    if (!initialized()) return;
    platform::Services::Store().RestoreTransactions([](bool restored, const std::string& message) {
        Trace(engine::Format("[IAP] RestorePurchases result: {0} {1}", restored ? "True" : "False",
                                          message));
        if (restored) PlayerData::Save();
    });
}

std::string IAPManager::GetLocalizedPriceText(const std::string& id) {
    if (!Connected()) return "--";
    auto product = platform::Services::Store().GetProduct(id);
    return product ? product->localizedPriceString : "???";
}

// Returns 0 both without a connection and for an unknown product, so a caller cannot tell these
// from a price of zero.
float IAPManager::GetLocalizedPrice(const std::string& id) {
    if (!Connected()) return 0.0f;
    auto product = platform::Services::Store().GetProduct(id);
    return product ? static_cast<float>(product->localizedPrice) : 0.0f;
}

// The fallback is the four-letter text "null", not an empty string.
std::string IAPManager::GetCurrencyCode(const std::string& id) {
    if (!Connected()) return "null";
    auto product = platform::Services::Store().GetProduct(id);
    return product ? product->isoCurrencyCode : "null";
}

// Replaces an earlier handler for the product. After initialisation, saved orders are delivered at
// once, so the handler may run before this call returns and whatever it uses must be ready
// beforehand.
void IAPManager::SetDeliveryHandler(const std::string& productId, DeliveryHandler handler) {
    handlers()->insert_or_assign(productId, std::move(handler));
    if (initialized()) DeliverUndelivered();
}

void IAPManager::RemoveDeliveryHandler(const std::string& productId) { handlers()->erase(productId); }

void IAPManager::DeliverUndelivered() {
    if (!initialized()) return;
    // Orders with a handler are collected first, because each delivery rewrites the saved list;
    // the others stay in it untouched.
    std::vector<Undelivered> ready;
    for (const std::string& entry : ReadList(UNDELIVERED_ORDERS_KEY)) {
        auto parsed = ParseUndelivered(entry);
        if (!parsed) continue;
        auto it = handlers()->find(parsed->productId);
        if (it != handlers()->end() && it->second) ready.push_back(*parsed);
    }
    if (ready.empty()) return;
    // Each is dropped from the list as it is granted, so a handler that buys again never
    // grants an order twice.
    for (const Undelivered& order : ready) DeliverToHandler(order);
    PlayerData::Save();
}

// Resets in-memory state only: the saved order lists, owned products and payment total stay in the
// database, and event listeners and trace lines are kept. Dropping the token switches off handlers
// still attached to the store.
void IAPManager::ResetForTests() {
    initialized() = false;
    *initializing() = false;
    purchasedNonConsumables().clear();
    *waiting() = Waiting{};
    handlers()->clear();
    subscribedService().Get() = nullptr;
    subscriptionToken()->reset();
    owner()->Reset();
}

STONECLAW_COMPONENT(IAPManager);

} // namespace game
