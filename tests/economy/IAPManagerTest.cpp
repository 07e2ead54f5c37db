// The purchase gateway: start and catalogue (with its 60 s retry), one purchase at a
// time, quantities from the receipt, lifetime value and payment analytics, owned
// non-consumables, refused orders, and paid orders nobody waits for: granted by the
// product's handler, or saved and granted once at a later start.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/ProcessLocal.h"
#include "core/ScriptableAssets.h"
#include "core/config/ConfigAssets.h"
#include "core/save/Database.h"
#include "economy/analytics/AnalyticsManager.h"
#include "economy/iap/IAPManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Lifetime.h"
#include "platform/Platform.h"
#include "platform/iap/StoreServiceStandIn.h"
#include "tests/world/WorldFixture.h"

namespace game::testing {
namespace {

class IAPManagerTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        IAPManager::ResetForTests();
        standIns_ = platform::Services::InstallStandIns({});
        auto config = std::make_shared<IAPConfig>();
        config->Consumables = {{"hc_pack_0", "ios.hc_pack_0"}, {"dino_stand_0", "ios.dino_stand_0"}};
        config->NonConsumables = {{"vip_no_ads", "ios.vip_no_ads"}};
        // Registered before any manager exists, so that StartManager finds these three products
        // instead of a packaged configuration.
        ScriptableAssets::Set("IAPConfig", ScriptableAsset::Of(config));
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the manager's static state goes first, while the services and
        // the world are still there.
        IAPManager::ResetForTests();
        platform::Services::Reset();
        WorldTest::TearDown();
    }

    platform::StoreServiceStandIn& Store() { return *standIns_.store; }

    // Left to the tests instead of SetUp, because the script for the start, the fetch and the
    // prices has to be in place before the manager connects.
    void StartManager() {
        engine::GameObject::Create("IAP")->AddComponent<IAPManager>();
        Frames(8); // start, connect and fetch each answer through the main-thread queue
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::Step();
    }

    platform::StandIns standIns_;
};

// Records what a purchase callback receives. The quantity starts at -1 so that a refusal, which
// reports 0, can be told from a callback that never ran.
struct Answer {
    int calls = 0;
    bool ok = false;
    int quantity = -1;
    IAPManager::PurchaseCallback Callback() {
        // Captures this, so the Answer must stay alive and in place until the purchase has been
        // answered.
        return [this](bool success, int q) {
            ++calls;
            ok = success;
            quantity = q;
        };
    }
};

TEST_F(IAPManagerTest, StartFetchesTheCatalogueConsumablesFirst) {
    EXPECT_FALSE(IAPManager::IAPInitialized());
    EXPECT_EQ(IAPManager::GetLocalizedPriceText("hc_pack_0"), "--");
    StartManager();
    EXPECT_TRUE(IAPManager::IAPInitialized());
    EXPECT_FALSE(IAPManager::IAPInitializing());
    bool fetched = false;
    for (const auto& call : Store().Calls()) {
        if (call.name != "FetchProducts") continue;
        fetched = true;
        // The store receives the product ids with their kind, in the order of the configuration,
        // with the consumables ahead of the non-consumables.
        EXPECT_EQ(call.args, (std::vector<std::string>{"hc_pack_0:consumable", "dino_stand_0:consumable",
                                                       "vip_no_ads:non_consumable"}));
    }
    EXPECT_TRUE(fetched);
    EXPECT_EQ(IAPManager::GetLocalizedPriceText("hc_pack_0"), "$0.99");
    EXPECT_EQ(IAPManager::GetLocalizedPriceText("unknown"), "???");
    EXPECT_EQ(IAPManager::GetCurrencyCode("unknown"), "null");
}

TEST_F(IAPManagerTest, TwoFailedFetchesThenSuccessAfterAbout120Seconds) {
    Store().script.fetchFailures = 2;
    StartManager();
    EXPECT_FALSE(IAPManager::IAPInitialized());
    // At 0.25 s a frame, two waits of 60 s take about 480 frames. The limit of 1000 frames, or 250
    // s, ends the loop if the retry never succeeds.
    engine::Engine::SetFrameDelta(0.25);
    int frames = 0;
    while (!IAPManager::IAPInitialized() && frames < 1000) {
        engine::Engine::Step();
        ++frames;
    }
    EXPECT_TRUE(IAPManager::IAPInitialized());
    // The tolerance of 1 s is four frames, which leaves room for the frames spent passing answers
    // through the queue.
    EXPECT_NEAR(frames * 0.25, 120.0, 1.0);
}

TEST_F(IAPManagerTest, AFailedStartStaysUninitialisedAndRefusesPurchases) {
    Store().script.startSucceeds = false;
    StartManager();
    EXPECT_FALSE(IAPManager::IAPInitialized());
    EXPECT_FALSE(IAPManager::IAPInitializing());
    Answer answer;
    IAPManager::Purchase("hc_pack_0", answer.Callback());
    // No frame is stepped before this check: a refusal calls back from inside Purchase, once, with
    // quantity 0.
    EXPECT_EQ(answer.calls, 1);
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.quantity, 0);
}

TEST_F(IAPManagerTest, QuantityThreeCountsThreeTimesThePrice) {
    Store().script.purchase.quantity = 3;
    StartManager();
    Answer answer;
    IAPManager::Purchase("hc_pack_0", answer.Callback());
    Frames(3);
    EXPECT_EQ(answer.calls, 1);
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.quantity, 3);
    // One order of three at 0.99 adds 2.97 to the lifetime value and to the payment sum, while the
    // payment count below rises by 1, as it counts orders and not units.
    EXPECT_NEAR(IAPManager::LTV(), 0.99f * 3, 1e-4);
    EXPECT_NEAR(Database::Instance().GetData(AnalyticsManager::PAYMENT_SUM_KEY, 0.0f), 0.99f * 3, 1e-4);
    EXPECT_EQ(Database::Instance().GetData(AnalyticsManager::PAYMENT_COUNT_KEY, 0), 1);
    ASSERT_FALSE(Store().Orders().empty());
    // An order is confirmed to the store once it has been granted; one left Pending would be sent
    // again at the next connection.
    EXPECT_EQ(Store().Orders().back().state, platform::OrderState::Confirmed);
}

TEST_F(IAPManagerTest, ASecondPurchaseWhileOneWaitsIsRefusedAndTheFirstIsAnswered) {
    // Keeps the first order open until ApproveWaiting, so that the second purchase meets one still
    // waiting.
    Store().script.purchase.outcome = platform::PurchaseScript::Outcome::StayPending;
    StartManager();
    Answer first, second;
    IAPManager::Purchase("hc_pack_0", first.Callback());
    IAPManager::Purchase("dino_stand_0", second.Callback());
    // The refusal arrives at once and leaves the first purchase's callback untouched.
    EXPECT_EQ(second.calls, 1);
    EXPECT_FALSE(second.ok);
    EXPECT_EQ(second.quantity, 0);
    EXPECT_EQ(first.calls, 0);
    Store().ApproveWaiting();
    Frames(3);
    EXPECT_EQ(first.calls, 1);
    EXPECT_TRUE(first.ok);
    // Still 1: the approval answers the first caller and does not reach the refused one.
    EXPECT_EQ(second.calls, 1);
    EXPECT_FALSE(IAPManager::IsPurchaseWaiting());
}

TEST_F(IAPManagerTest, NonConsumableRecordedOnceAndSaved) {
    StartManager();
    Answer answer;
    IAPManager::Purchase("vip_no_ads", answer.Callback());
    Frames(3);
    EXPECT_TRUE(IAPManager::IsNonConsumablePurchased("vip_no_ads"));
    // Reads the saved set and not the static one, to show that ownership was written as well as
    // held in memory.
    auto saved = Database::Instance().GetData(IAPManager::PURCHASED_NON_CONSUMABLES_KEY,
                                              std::make_shared<std::set<std::string>>());
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->contains("vip_no_ads"));
    // Buying an owned product again leaves the set at one entry but is still a payment: 2 × 0.99 =
    // 1.98.
    IAPManager::Purchase("vip_no_ads", answer.Callback());
    Frames(3);
    EXPECT_EQ(IAPManager::purchasedNonConsumables().size(), 1u);
    EXPECT_NEAR(IAPManager::LTV(), 0.99f * 2, 1e-4);
    EXPECT_FALSE(IAPManager::IsNonConsumablePurchased(""));
}

TEST_F(IAPManagerTest, FailedAndDeferredOrdersAnswerFalse) {
    Store().script.perProduct["hc_pack_0"].outcome = platform::PurchaseScript::Outcome::Fail;
    Store().script.perProduct["dino_stand_0"].outcome = platform::PurchaseScript::Outcome::Deferred;
    StartManager();
    Answer failed, deferred;
    IAPManager::Purchase("hc_pack_0", failed.Callback());
    // The first purchase has to be answered before the next one starts, or the second would be
    // refused for being too early and not for being deferred.
    Frames(3);
    IAPManager::Purchase("dino_stand_0", deferred.Callback());
    Frames(3);
    EXPECT_EQ(failed.calls, 1);
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(deferred.calls, 1);
    EXPECT_FALSE(deferred.ok);
    // Neither order was paid, so neither adds to the lifetime value.
    EXPECT_FLOAT_EQ(IAPManager::LTV(), 0.0f);
}

TEST_F(IAPManagerTest, ADeferredApprovalGoesToTheProductHandlerWithItsContextOnce) {
    Store().script.purchase.outcome = platform::PurchaseScript::Outcome::Deferred;
    StartManager();
    std::vector<std::string> granted;
    // Set before the purchase, so a handler is present when the approval arrives. It captures a
    // local by reference, which stays valid because the approval is handled within this test.
    IAPManager::SetDeliveryHandler("dino_stand_0", [&](const std::string& id, int q, const std::string& context) {
        granted.push_back(id + " " + std::to_string(q) + " " + context);
        return true;
    });
    Answer answer;
    IAPManager::Purchase("dino_stand_0", answer.Callback(), "dino_r_3");
    Frames(3);
    EXPECT_EQ(answer.calls, 1);
    // The deferral already answered false. The approval that follows goes to the handler alone, so
    // the caller never hears two results for one purchase.
    EXPECT_FALSE(answer.ok);
    Store().ApproveWaiting();
    Frames(3);
    EXPECT_EQ(answer.calls, 1);
    // The context given to Purchase comes back with the approval, which tells the handler what the
    // product was bought for.
    EXPECT_EQ(granted, (std::vector<std::string>{"dino_stand_0 1 dino_r_3"}));
}

TEST_F(IAPManagerTest, AnApprovalWithoutHandlerIsSavedAndGrantedOnceAtTheNextStart) {
    Store().script.purchase.outcome = platform::PurchaseScript::Outcome::Deferred;
    StartManager();
    Answer answer;
    IAPManager::Purchase("dino_stand_0", answer.Callback(), "dino_r_3");
    Frames(3);
    Store().ApproveWaiting();
    Frames(3);
    auto kept = Database::Instance().GetData(IAPManager::UNDELIVERED_ORDERS_KEY,
                                             std::make_shared<std::vector<std::string>>());
    ASSERT_TRUE(kept);
    // A saved order is product, quantity, context and order id, joined by "|". The context has to
    // be kept with it, as the purchase call that supplied it is long over at a later start.
    EXPECT_EQ(*kept, (std::vector<std::string>{"dino_stand_0|1|dino_r_3|sandbox-1"}));

    int grants = 0;
    // Setting a handler delivers the orders saved for its product at once, so the grant already
    // happens here.
    IAPManager::SetDeliveryHandler("dino_stand_0", [&](const std::string&, int, const std::string& context) {
        EXPECT_EQ(context, "dino_r_3");
        ++grants;
        return true;
    });
    // The order has left the saved list by now, so neither this call nor a second handler finds
    // anything to grant, and the count stays at 1.
    IAPManager::DeliverUndelivered();
    IAPManager::SetDeliveryHandler("dino_stand_0", [&](const std::string&, int, const std::string&) {
        ++grants;
        return true;
    });
    EXPECT_EQ(grants, 1);
    kept = Database::Instance().GetData(IAPManager::UNDELIVERED_ORDERS_KEY,
                                        std::make_shared<std::vector<std::string>>());
    EXPECT_TRUE(kept->empty());
}

struct QuantityCase {
    std::string receipt;
    int quantity;
};

TEST_F(IAPManagerTest, OrderQuantityFromTheReceipt) {
    // The quantity lies three levels deep: the receipt is JSON whose Payload is a string of JSON,
    // whose "json" is again a string of JSON holding "quantity". A failure at one of these levels,
    // or a quantity that is missing, zero, negative or not a number, falls back to 1, so a paid
    // order never counts as nothing.
    const std::vector<QuantityCase> cases = {
        {"", 1},
        {"not json", 1},
        {R"({"Payload": ""})", 1},
        {R"({"Payload": "{\"json\": \"{\\\"quantity\\\": 3}\"}"})", 3},
        {R"({"Payload": "{\"json\": \"{\\\"other\\\": 3}\"}"})", 1},
        {R"({"Payload": "{\"json\": \"{\\\"quantity\\\": -4}\"}"})", 1},
        {platform::StoreServiceStandIn::Receipt("t", "hc_pack_0", 5), 5},
        {R"({"Payload": "{\"json\": \"{\\\"quantity\\\": 0}\"}"})", 1},
        {R"({"Payload": "{\"json\": \"{\\\"quantity\\\": -2}\"}"})", 1},
        {R"({"Payload": "{\"json\": \"{\\\"quantity\\\": \\\"x\\\"}\"}"})", 1},
    };
    for (const auto& c : cases) {
        platform::Order order;
        order.receipt = c.receipt;
        EXPECT_EQ(IAPManager::GetOrderQuantity(order), c.quantity) << c.receipt;
    }
}

TEST_F(IAPManagerTest, PricesBeforeTheConnectionAndForUnknownProducts) {
    EXPECT_EQ(IAPManager::GetLocalizedPriceText("hc_pack_0"), "--");
    EXPECT_FLOAT_EQ(IAPManager::GetLocalizedPrice("hc_pack_0"), 0.0f);
    EXPECT_EQ(IAPManager::GetCurrencyCode("hc_pack_0"), "null");
    // Scripted before the start, because the manager takes its prices from the catalogue it
    // fetches then.
    Store().script.prices["hc_pack_0"] = {4.99, "EUR"};
    StartManager();
    EXPECT_EQ(IAPManager::GetLocalizedPriceText("hc_pack_0"), "4.99 EUR");
    EXPECT_FLOAT_EQ(IAPManager::GetLocalizedPrice("hc_pack_0"), 4.99f);
    EXPECT_EQ(IAPManager::GetCurrencyCode("hc_pack_0"), "EUR");
    EXPECT_EQ(IAPManager::GetLocalizedPriceText("nope"), "???");
    EXPECT_FLOAT_EQ(IAPManager::GetLocalizedPrice("nope"), 0.0f);
    EXPECT_EQ(IAPManager::GetCurrencyCode("nope"), "null");
}

TEST_F(IAPManagerTest, AResultForADestroyedCallerGoesToTheProductHandler) {
    Store().script.purchase.outcome = platform::PurchaseScript::Outcome::StayPending;
    StartManager();
    int handled = 0;
    IAPManager::SetDeliveryHandler("hc_pack_0", [&](const std::string&, int q, const std::string&) {
        // Adds quantities instead of counting calls, so the 1 expected below means one delivery of
        // one unit.
        handled += q;
        return true;
    });
    engine::GameObject* caller = engine::GameObject::Create("Caller");
    Answer answer;
    // The last argument ties the callback to an object. Once that object is destroyed, the
    // callback is skipped, as what it refers to may be gone, and the paid order goes to the
    // handler.
    IAPManager::Purchase("hc_pack_0", answer.Callback(), "", engine::Ref<engine::Object>(caller));
    engine::Destroy(caller);
    Frames(1);
    Store().ApproveWaiting();
    Frames(3);
    EXPECT_EQ(answer.calls, 0);
    EXPECT_EQ(handled, 1);
    EXPECT_FALSE(IAPManager::IsPurchaseWaiting());
    EXPECT_TRUE(IAPManager::UndeliveredOrders().empty());
    // The order's id is recorded as granted although the caller never heard of it, and nothing
    // stays behind in the saved list.
    EXPECT_EQ(IAPManager::GrantedOrders(), (std::vector<std::string>{"sandbox-1"}));
}

TEST_F(IAPManagerTest, AGrantedOrderSentAgainAfterALostConfirmationIsOnlyConfirmed) {
    StartManager();
    // The store misses the confirmation, so the order stays Pending there although the player
    // already has the goods.
    Store().DropNextConfirmation();
    Answer answer;
    IAPManager::Purchase("hc_pack_0", answer.Callback());
    Frames(3);
    ASSERT_EQ(answer.calls, 1);
    ASSERT_EQ(Store().Orders().back().state, platform::OrderState::Pending);
    int handled = 0;
    IAPManager::SetDeliveryHandler("hc_pack_0", [&](const std::string&, int, const std::string&) {
        ++handled;
        return true;
    });
    const float ltv = IAPManager::LTV();
    Store().Connect(nullptr); // the store sends its unconfirmed paid orders again
    Frames(3);
    // The order's id is found among the granted ones, so the order is neither delivered nor
    // counted again; it is just confirmed, which ends the resending.
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(answer.calls, 1);
    EXPECT_FLOAT_EQ(IAPManager::LTV(), ltv);
    EXPECT_EQ(Store().Orders().back().state, platform::OrderState::Confirmed);
}

TEST_F(IAPManagerTest, APaidOrderIsSavedBeforeItsConfirmationAndSentAgainOnlyCountedOnce) {
    Store().script.purchase.outcome = platform::PurchaseScript::Outcome::Deferred;
    StartManager();
    Answer answer;
    IAPManager::Purchase("hc_pack_0", answer.Callback());
    Frames(3);
    // Loses the confirmation of an order that has no handler, so the store sends it again while it
    // already sits in the saved list.
    Store().DropNextConfirmation();
    Store().ApproveWaiting();
    Frames(3);
    // The purchase had no context, so the field between the two bars is empty but keeps its place.
    EXPECT_EQ(IAPManager::UndeliveredOrders(), (std::vector<std::string>{"hc_pack_0|1||sandbox-1"}));
    Store().Connect(nullptr);
    Frames(3);
    // The second arrival is matched to the saved entry: there is still one entry, and the lifetime
    // value has grown by a single 0.99.
    EXPECT_EQ(IAPManager::UndeliveredOrders().size(), 1u);
    EXPECT_NEAR(IAPManager::LTV(), 0.99f, 1e-4);
    int handled = 0;
    IAPManager::SetDeliveryHandler("hc_pack_0", [&](const std::string&, int, const std::string&) {
        ++handled;
        return true;
    });
    EXPECT_EQ(handled, 1);
    EXPECT_TRUE(IAPManager::UndeliveredOrders().empty());
}

TEST_F(IAPManagerTest, ARestoreGivesOwnershipBackAndNothingElse) {
    StartManager();
    Answer answer;
    IAPManager::Purchase("vip_no_ads", answer.Callback());
    Frames(3);
    ASSERT_TRUE(answer.ok);
    // Progress reset: ownership forgotten on the device, the store still remembers.
    IAPManager::purchasedNonConsumables().clear();
    // Ownership has to go from the save as well as from memory, so that the restore is what brings
    // it back.
    Database::Instance().SetData(IAPManager::PURCHASED_NON_CONSUMABLES_KEY,
                                 std::make_shared<std::set<std::string>>(), true);
    int handled = 0;
    IAPManager::SetDeliveryHandler("vip_no_ads", [&](const std::string&, int, const std::string&) {
        ++handled;
        return true;
    });
    const float ltv = IAPManager::LTV();
    IAPManager::RestorePurchases();
    Frames(3);
    EXPECT_TRUE(IAPManager::IsNonConsumablePurchased("vip_no_ads"));
    // A restored order is not a new payment: ownership returns, but no handler runs, no callback
    // is repeated and the lifetime value stays as it was.
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(answer.calls, 1);
    EXPECT_FLOAT_EQ(IAPManager::LTV(), ltv);
    EXPECT_EQ(Store().Orders().size(), 1u); // restored under its first id, no new order
    const auto& lines = IAPManager::TraceLines();
    // The search is for the exact line, including the space at its end.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[IAP] RestorePurchases result: True "), lines.end());
}

TEST_F(IAPManagerTest, OwningANonConsumableAgainKeepsTheSetAndStillCounts) {
    StartManager();
    Answer answer;
    IAPManager::Purchase("vip_no_ads", answer.Callback());
    Frames(3);
    IAPManager::Purchase("vip_no_ads", answer.Callback());
    Frames(3);
    // Both purchases are answered, although the second one changes nothing in the owned set.
    EXPECT_EQ(answer.calls, 2);
    EXPECT_EQ(IAPManager::purchasedNonConsumables(), (std::set<std::string>{"vip_no_ads"}));
    EXPECT_NEAR(IAPManager::LTV(), 0.99f * 2, 1e-4);
}

TEST_F(IAPManagerTest, TheGrantedListKeepsTheLastHundred) {
    StartManager();
    for (int i = 0; i < 105; ++i) {
        Answer answer;
        IAPManager::Purchase("hc_pack_0", answer.Callback());
        // The Answer of this round lives only until the closing brace, so its callback has to run
        // before then; this also frees the manager for the next purchase.
        Frames(2);
    }
    const auto granted = IAPManager::GrantedOrders();
    ASSERT_EQ(granted.size(), IAPManager::kGrantedKept);
    // The 105 orders carry the ids sandbox-1 to sandbox-105. Dropping the oldest five leaves 6 to
    // 105, which is 100 entries, with the newest at the back.
    EXPECT_EQ(granted.front(), "sandbox-6");
    EXPECT_EQ(granted.back(), "sandbox-105");
}

} // namespace
} // namespace game::testing
