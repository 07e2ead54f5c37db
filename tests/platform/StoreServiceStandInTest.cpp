/*
 * Checks the scripted store from the first connection through purchases, approvals, restores and
 * its saved order book. A test sets the script, opens the store, makes calls and drains the main
 * thread queue; the listeners added in SetUp then turn each event into a line in one list, which
 * is compared in order. Starting, connecting and fetching have to come in that order before a
 * purchase can succeed. Because events arrive through the queue, a list read before the drain
 * shows only what was delivered earlier.
 */
#include "platform/iap/StoreServiceStandIn.h"

#include "engine/loop/MainThreadQueue.h"

#include "tests/support/MainQueuePump.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace {

using namespace platform;

/// The quantity as the game reads it: receipt -> "Payload" text -> "json" text -> "quantity".
int ReceiptQuantity(const std::string& receipt) {
    // Each level is JSON stored as text inside the level above, so it has to be taken out as a
    // string and parsed again. A missing key makes at() throw, which fails the test instead of
    // yielding a default quantity.
    auto outer = nlohmann::json::parse(receipt);
    auto payload = nlohmann::json::parse(outer.at("Payload").get<std::string>());
    auto inner = nlohmann::json::parse(payload.at("json").get<std::string>());
    return inner.at("quantity").get<int>();
}

class StoreServiceStandInTest : public support::MainQueueTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, before this one adds its listeners to the store.
        MainQueueTest::SetUp();
        store.onPurchasePending.Add([this](const Order& o) { Note("pending", o); });
        store.onPurchaseDeferred.Add([this](const Order& o) { Note("deferred", o); });
        store.onPurchaseConfirmed.Add([this](const Order& o) { Note("confirmed", o); });
        store.onPurchaseFailed.Add([this](const FailedOrder& f) {
            seen.push_back(std::string("failed ") + PurchaseFailureReasonName(f.reason) + " " + f.message);
        });
        store.onProductsFetched.Add([this](const std::vector<Product>& p) {
            seen.push_back("fetched " + std::to_string(p.size()));
        });
        store.onProductsFetchFailed.Add([this](const ProductFetchFailure& f) { seen.push_back("fetch_failed " + f.reason); });
    }
    void Note(const char* what, const Order& order) {
        // at(0) throws on an order with an empty cart, so such an event cannot pass unnoticed.
        seen.push_back(std::string(what) + " " + order.cartItems.at(0).product.id);
        lastOrder = order;
    }
    /// Starts, connects and fetches the catalogue, then forgets what that raised.
    void Open() {
        store.StartServices("production", {});
        store.Connect({});
        store.FetchProducts({{"gems_1", ProductType::Consumable}, {"vip_no_ads", ProductType::NonConsumable}});
        // The drain must come before the clear: otherwise the "fetched 2" line would arrive later
        // and mix with the events a test is about.
        queue().Drain();
        seen.clear();
    }

    StoreServiceStandIn store;
    std::vector<std::string> seen;
    Order lastOrder;
};

TEST_F(StoreServiceStandInTest, PurchaseSucceedsWithQuantityThenConfirms) {
    // The script is filled in before Open, so that the price is in place when the catalogue is
    // fetched. The other product has no scripted price and shows the default "$0.99".
    store.script.prices["gems_1"] = {4.99, "EUR"};
    store.script.purchase.quantity = 3;
    Open();
    auto product = store.GetProduct("gems_1");
    ASSERT_TRUE(product);
    EXPECT_DOUBLE_EQ(product->localizedPrice, 4.99);
    EXPECT_EQ(product->localizedPriceString, "4.99 EUR");
    EXPECT_EQ(product->isoCurrencyCode, "EUR");
    EXPECT_EQ(store.GetProduct("vip_no_ads")->localizedPriceString, "$0.99");
    EXPECT_FALSE(store.GetProduct("unknown"));

    store.Purchase("gems_1");
    // Purchase raises nothing while it runs; the pending event needs the drain that follows.
    EXPECT_TRUE(seen.empty());
    queue().Drain();
    EXPECT_EQ(seen, (std::vector<std::string>{"pending gems_1"}));
    EXPECT_EQ(ReceiptQuantity(lastOrder.receipt), 3);
    store.ConfirmPurchase(lastOrder);
    queue().Drain();
    EXPECT_EQ(seen.back(), "confirmed gems_1");
    ASSERT_EQ(store.Orders().size(), 1u);
    EXPECT_EQ(store.Orders()[0].state, OrderState::Confirmed);
    std::vector<std::string> names;
    for (const auto& call : store.Calls()) names.push_back(call.Text());
    // GetProduct was called several times above but is not in the list: only these five calls are
    // logged, with the confirmation naming the transaction and not the product.
    EXPECT_EQ(names, (std::vector<std::string>{"StartServices(production)", "Connect()",
                                               "FetchProducts(gems_1:consumable, vip_no_ads:non_consumable)",
                                               "Purchase(gems_1)", "ConfirmPurchase(" + lastOrder.transactionId + ")"}));
}

TEST_F(StoreServiceStandInTest, ScriptedOutcomesAndLaterApproval) {
    using O = PurchaseScript::Outcome;
    // One scripted outcome with the events expected right after the purchase and those expected
    // once waiting orders are approved.
    struct Case {
        O outcome;
        std::vector<std::string> atOnce;
        std::vector<std::string> afterApproval;
    };
    for (const Case& c : {
             Case{O::Fail, {"failed PaymentDeclined Card declined"}, {}},
             Case{O::Deferred, {"deferred gems_1"}, {"pending gems_1"}},
             Case{O::StayPending, {}, {"pending gems_1"}},
         }) {
        // All cases share one store and one queue, so anything still queued is dropped before the
        // next case begins.
        queue().Clear();
        store.script.purchase = {c.outcome, 1, PurchaseFailureReason::PaymentDeclined, "Card declined"};
        Open();
        store.Purchase("gems_1");
        queue().Drain();
        EXPECT_EQ(seen, c.atOnce);
        seen.clear();
        // The return value is the number of orders approved: 0 after a failure, which leaves
        // nothing waiting, and 1 for a deferred or a silently pending order.
        EXPECT_EQ(store.ApproveWaiting(), c.afterApproval.size());
        queue().Drain();
        EXPECT_EQ(seen, c.afterApproval);
        seen.clear();
        store.ApproveWaiting(); // nothing is approved twice
        queue().Drain();
        EXPECT_TRUE(seen.empty());
    }
}

TEST_F(StoreServiceStandInTest, PerProductOutcomeOverridesTheDefault) {
    // Only the outcome is set on this new entry, so the expected "UserCancelled Purchase
    // cancelled" comes from the script's own defaults.
    store.script.perProduct["vip_no_ads"].outcome = PurchaseScript::Outcome::Fail;
    Open();
    store.Purchase("gems_1");
    store.Purchase("vip_no_ads");
    store.Purchase("not_in_catalogue");
    queue().Drain();
    EXPECT_EQ(seen, (std::vector<std::string>{"pending gems_1", "failed UserCancelled Purchase cancelled",
                                              "failed ProductUnavailable Unknown product"}));
}

TEST_F(StoreServiceStandInTest, FetchFailsScriptedTimesThenSucceeds) {
    store.script.fetchFailures = 2;
    store.StartServices("production", {});
    store.Connect({});
    // All three fetches are requested before the drain. The first two use up the scripted failures
    // and the third succeeds, so the counter goes down once per fetch.
    for (int i = 0; i < 3; ++i) store.FetchProducts({{"gems_1", ProductType::Consumable}});
    queue().Drain();
    EXPECT_EQ(seen, (std::vector<std::string>{"fetch_failed ProductsUnavailable", "fetch_failed ProductsUnavailable",
                                              "fetched 1"}));
}

TEST_F(StoreServiceStandInTest, StartAndConnectFailuresReachTheirCallbacks) {
    store.script.startSucceeds = false;
    std::vector<std::string> answers;
    auto note = [&](const char* step) {
        // The step is captured by value and points at a string literal, so it stays valid after
        // note returns; the answers are captured by reference and must outlive the drain.
        return [&answers, step](bool ok, const std::string& error) {
            answers.push_back(std::string(step) + (ok ? " ok" : " failed: " + error));
        };
    };
    store.StartServices("production", note("start"));
    store.Connect(note("connect"));
    // A purchase without a connection still gets an answer through the failure event. No catalogue
    // was fetched either, yet the connection is the reason reported.
    store.Purchase("gems_1");
    queue().Drain();
    EXPECT_EQ(answers, (std::vector<std::string>{"start failed: Purchasing services are unavailable",
                                                 "connect failed: Services not started"}));
    EXPECT_FALSE(store.IsConnected());
    EXPECT_EQ(seen, (std::vector<std::string>{"failed PurchasingUnavailable Store not connected"}));
}

TEST_F(StoreServiceStandInTest, RestoreSendsEarlierTransactionsAsPendingThenAnswers) {
    store.script.restoredProducts = {"vip_no_ads"};
    store.script.restoreMessage = "restored 1";
    Open();
    std::string answer;
    store.RestoreTransactions([&](bool ok, const std::string& message) {
        answer = (ok ? "true " : "false ") + message;
        seen.push_back("restore answered");
    });
    queue().Drain();
    // The order matters: the restored purchases arrive first and the callback closes the sequence,
    // so a caller may treat the answer as the end of the restore.
    EXPECT_EQ(seen, (std::vector<std::string>{"pending vip_no_ads", "restore answered"}));
    EXPECT_EQ(answer, "true restored 1");
    EXPECT_EQ(lastOrder.cartItems[0].product.type, ProductType::NonConsumable);
    EXPECT_TRUE(lastOrder.restored);
}

TEST_F(StoreServiceStandInTest, ARestoreSendsBoughtNonConsumablesUnderTheirFirstIds) {
    Open();
    store.Purchase("vip_no_ads");
    store.Purchase("gems_1");
    queue().Drain();
    for (const auto& record : store.Orders()) store.ConfirmPurchase(record.order);
    queue().Drain();
    // Copied before the restore so that it can be compared with the id of the restored order.
    const std::string firstId = store.Orders()[0].order.transactionId;
    seen.clear();
    store.RestoreTransactions({});
    queue().Drain();
    // Both purchases were confirmed, but gems_1 is consumable and does not come back.
    EXPECT_EQ(seen, (std::vector<std::string>{"pending vip_no_ads"}));
    EXPECT_EQ(lastOrder.transactionId, firstId);
    EXPECT_TRUE(lastOrder.restored);
    // The restore re-sends an existing order and adds no record, so the count stays at 2.
    EXPECT_EQ(store.Orders().size(), 2u);
}

TEST_F(StoreServiceStandInTest, ApproveOrFailOneOpenOrderByItsNumber) {
    store.script.purchase.outcome = PurchaseScript::Outcome::StayPending;
    Open();
    store.Purchase("gems_1");
    store.Purchase("vip_no_ads");
    store.Purchase("gems_1");
    queue().Drain();
    // Open orders are numbered from 1. With three open, 4 is out of range and is refused, and 2 is
    // the second purchase.
    EXPECT_FALSE(store.ApproveOpen(4));
    EXPECT_TRUE(store.ApproveOpen(2)); // vip_no_ads
    queue().Drain();
    EXPECT_EQ(seen, (std::vector<std::string>{"pending vip_no_ads"}));
    EXPECT_EQ(store.OpenOrders().size(), 2u);
    EXPECT_TRUE(store.FailOpen(1));
    queue().Drain();
    EXPECT_EQ(seen.back(), "failed PaymentDeclined Payment declined");
    EXPECT_EQ(store.OpenOrders().size(), 1u);
}

TEST_F(StoreServiceStandInTest, TheNextPurchaseScriptIsUsedOnce) {
    Open();
    PurchaseScript next;
    next.outcome = PurchaseScript::Outcome::Deferred;
    // Applies to one purchase only: the first gems_1 is deferred and the second falls back to the
    // standing script, which succeeds.
    store.SetNextPurchase(next);
    store.Purchase("gems_1");
    store.Purchase("gems_1");
    queue().Drain();
    EXPECT_EQ(seen, (std::vector<std::string>{"deferred gems_1", "pending gems_1"}));
}

TEST_F(StoreServiceStandInTest, HeldAnswersArriveOnRelease) {
    Open();
    store.Hold();
    store.Purchase("gems_1");
    queue().Drain();
    EXPECT_TRUE(seen.empty());
    // Returns how many held answers were let go and also ends the holding, as the last check
    // shows. The queue still has to be drained for the event to arrive.
    EXPECT_EQ(store.ReleaseHeld(), 1u);
    queue().Drain();
    EXPECT_EQ(seen, (std::vector<std::string>{"pending gems_1"}));
    EXPECT_FALSE(store.IsHolding());
}

TEST_F(StoreServiceStandInTest, TheBookFileOutlivesTheStandInAndUnconfirmedOrdersComeAgain) {
    // The process id in the folder name keeps test processes that run at the same time out of each
    // other's book.
    const auto dir = std::filesystem::temp_directory_path() / ("store_book_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "book.json").string();
    {
        // This store is destroyed at the end of the block, so the book file is the only thing the
        // next store can learn the order from.
        StoreServiceStandIn first;
        ASSERT_TRUE(first.UseBookFile(path));
        first.StartServices("production", {});
        first.Connect({});
        first.FetchProducts({{"gems_1", ProductType::Consumable}});
        first.DropNextConfirmation();
        first.Purchase("gems_1");
        queue().Drain();
        first.ConfirmPurchase(first.Orders()[0].order); // lost
        queue().Drain();
    }
    ASSERT_TRUE(store.UseBookFile(path));
    ASSERT_EQ(store.Orders().size(), 1u);
    // The lost confirmation left the order pending in the file. Connecting is then enough to raise
    // it again, with no new purchase.
    EXPECT_EQ(store.Orders()[0].state, OrderState::Pending);
    store.StartServices("production", {});
    store.Connect({});
    queue().Drain();
    EXPECT_EQ(seen, (std::vector<std::string>{"pending gems_1"}));
    EXPECT_EQ(lastOrder.transactionId, "sandbox-1");
    store.Purchase("gems_1");
    // Numbering goes on from the orders in the book; starting again at 1 would give two orders the
    // same id. The record is read without a drain, since Purchase adds it at once.
    EXPECT_EQ(store.Orders().back().order.transactionId, "sandbox-2");

    // A damaged book is set aside with a message naming it; the account starts empty.
    {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the third store reads it.
        std::ofstream(path) << "{ not a book";
    }
    StoreServiceStandIn third;
    std::string error;
    EXPECT_FALSE(third.UseBookFile(path, &error));
    EXPECT_NE(error.find("book.json"), std::string::npos);
    EXPECT_TRUE(third.Orders().empty());
    EXPECT_TRUE(std::filesystem::exists(path + ".damaged"));
    std::filesystem::remove_all(dir);
}

} // namespace
