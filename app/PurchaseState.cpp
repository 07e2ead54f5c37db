// Purchases in the state dump and at the console: `show purchases` (the purchase
// service, saved orders and the store sandbox's book), `show noads` (advert
// removal, VIP stage, the HUD's button, the pop-up counters), the store's cards
// under `show store`, the `iap ...` commands that play the store's side, and
// `kill`, which ends the run the way a crash or a swipe-away would.
#include <string>

#include "app/CommandTable.h"
#include "app/StateDump.h"
#include "core/save/Database.h"
#include "economy/ads/AdsUtils.h"
#include "economy/iap/IAPManager.h"
#include "economy/store/DailyRVPacks.h"
#include "economy/store/EggGachaPackController.h"
#include "economy/store/HCCouponController.h"
#include "economy/store/HCPackController.h"
#include "economy/store/HCRVPackController.h"
#include "economy/store/NoAdsPackController.h"
#include "economy/store/RoyalNoAdsPackController.h"
#include "economy/store/VIPNoAdsStageStorePack.h"
#include "engine/object/Find.h"
#include "platform/Platform.h"
#include "platform/iap/StoreServiceStandIn.h"
#include "screens/noads/NoAdsButtonHUD.h"
#include "screens/noads/NoAdsScreens.h"
#include "screens/rewards/RewardPanelController.h"
#include "screens/store/StorePanelController.h"

namespace app {

namespace {

// The pointer form of dynamic_cast gives null when the store in service is of another type, so
// callers must test the result before using it.
platform::StoreServiceStandIn* Sandbox() {
    return dynamic_cast<platform::StoreServiceStandIn*>(&platform::Services::Store());
}

// An unset reference gives an empty string, so in the dump a missing label looks the same as a
// blank one.
std::string Label(const engine::Ref<engine::Text>& text) { return text ? text->text() : std::string(); }
bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }

// Writes the fields common to every card, then lets the first matching type add its own. The order
// of the casts matters: a class derived from one tested earlier would stop at the earlier branch.
// A pack that matches none keeps the common fields and has no "kind".
engine::Json CardJson(game::PackController& pack) {
    engine::Json card = {{"name", pack.gameObject()->name()},
                         {"id", pack.IapId},
                         {"shown", pack.gameObject()->activeSelf()},
                         {"price", Label(pack.PriceText)},
                         {"gems", pack.IsHCPurcheasable},
                         {"bought", Shown(pack.PurchasedContainer)}};
    if (auto* rv = dynamic_cast<game::DailyRVPackController*>(&pack)) {
        // Only the meat type is tested for; a daily pack of another type is reported as "bone".
        card["kind"] = dynamic_cast<game::MeatPackController*>(&pack) ? "meat" : "bone";
        // Free wins over video: a pack for which both hold reads "free". "gems" is what remains
        // when neither does.
        card["state"] = rv->IsFree() ? "free" : rv->IsRvActive() ? "video" : "gems";
        card["amount"] = Label(rv->Amount);
    } else if (auto* hcrv = dynamic_cast<game::HCRVPackController*>(&pack)) {
        card["kind"] = "gem_video";
        // Same order as for the daily packs, but here the remaining case reads "taken" instead of
        // "gems".
        card["state"] = hcrv->IsFree() ? "free" : hcrv->IsRvActive() ? "video" : "taken";
        card["amount"] = Label(hcrv->Amount);
    } else if (auto* hc = dynamic_cast<game::HCPackController*>(&pack)) {
        card["kind"] = "gem_pack";
        card["amount"] = Label(hc->AmountText);
        // The lowered amount is reported only while the coupon's container is shown; otherwise the
        // field is an empty string, whatever text the label still holds.
        card["lowerAmount"] = Shown(hc->CouponContainer) ? Label(hc->LowerAmountText) : std::string();
        card["firstTime"] = hc->isFirstTimePurchase;
        card["firstTimeBonus"] = Label(hc->FirstTimeText);
        // Replaces the true/false "bought" written above with the integer saved under the prefix
        // plus the pack's id, 0 when nothing is saved. A reader of the dump must therefore expect
        // a number for "gem_pack" and a boolean for the other kinds.
        card["bought"] = game::Database::Instance().GetData(game::HCPackController::PurchasedPrefix + pack.IapId,
                                                            int32_t{0});
    } else if (auto* egg = dynamic_cast<game::EggGachaPackController*>(&pack)) {
        card["kind"] = "egg_gacha";
        card["position"] = egg->CyclePosition();
        // Null stands for a guarantee text that is unset or switched off, so leftover text on a
        // hidden label does not reach the dump.
        card["guaranteed"] = egg->GuaranteedText && egg->GuaranteedText->gameObject()->activeSelf()
                                 ? engine::Json(egg->GuaranteedText->text())
                                 : engine::Json(nullptr);
        card["video"] = egg->IsRVShown();
        card["keys"] = Label(egg->KeyTextCount);
        card["keyButton"] = egg->KeyButtonSpend && egg->KeyButtonSpend->gameObject()->activeSelf();
    } else if (dynamic_cast<game::NoAdsPackController*>(&pack)) {
        card["kind"] = "basic_no_ads";
    } else if (auto* vip = dynamic_cast<game::RoyalNoAdsPackController*>(&pack)) {
        card["kind"] = "vip_no_ads";
        card["rewards"] = vip->RewardControllerResults.Count();
        card["dailyCell"] = Shown(vip->DailyCollectContainer);
        // This is asked of the class, not of this card, unlike "dailyCell", which reads the card's
        // own container.
        card["dailyDone"] = game::RoyalNoAdsPackController::IsDailyCollected();
    }
    return card;
}

// Without a store panel the result is an empty array, the same as for a panel with no cards.
engine::Json CardsJson() {
    engine::Json out = engine::Json::array();
    game::StorePanelController* store = game::StorePanelController::Instance();
    if (store == nullptr) return out;
    for (const auto& pack : store->PackControllers)
        if (pack) out.push_back(CardJson(*pack));
    return out;
}

engine::Json CouponJson() {
    game::StorePanelController* store = game::StorePanelController::Instance();
    game::HCCouponController* coupon = store != nullptr ? store->CouponController.Get() : nullptr;
    // Covers both a missing store panel and a panel without a coupon controller; either way the
    // answer is null rather than an object with empty fields.
    if (coupon == nullptr) return nullptr;
    return {{"active", coupon->IsCouponActive()},
            {"shown", Shown(coupon->CouponNode)},
            {"boost", coupon->BoostValue},
            {"countdown", Label(coupon->CountdownTimer)},
            {"title", Label(coupon->TitleLabel)}};
}

// Joins two views of the same purchases: the sandbox's order book and what the game's own purchase
// service reports. With another store in service the book stays empty, while the service's fields
// are still filled in.
engine::Json PurchasesSection() {
    engine::Json book = engine::Json::array();
    if (platform::StoreServiceStandIn* store = Sandbox()) {
        for (const platform::OrderRecord& record : store->Orders()) {
            // Only the first cart item names the product. The empty check must stay, because
            // front() on an empty container is undefined.
            book.push_back({{"transaction", record.order.transactionId},
                            {"product", record.order.cartItems.empty() ? std::string()
                                                                       : record.order.cartItems.front().product.id},
                            {"state", platform::OrderStateName(record.state)},
                            {"restored", record.order.restored}});
        }
    }
    engine::Json owned = engine::Json::array();
    for (const std::string& id : game::IAPManager::purchasedNonConsumables()) owned.push_back(id);
    platform::StoreServiceStandIn* store = Sandbox();
    // "holding" is false both when the sandbox is not holding answers and when there is no
    // sandbox.
    return {{"ready", game::IAPManager::IAPInitialized()},
            {"owned", std::move(owned)},
            {"ltv", game::IAPManager::LTV()},
            {"waiting", game::IAPManager::WaitingProduct()},
            {"undelivered", game::IAPManager::UndeliveredOrders()},
            {"granted", game::IAPManager::GrantedOrders()},
            {"pendingRewards", game::RewardPanelController::PendingPaidRewards().size()},
            {"holding", store != nullptr && store->IsHolding()},
            {"book", std::move(book)}};
}

engine::Json NoAdsSection() {
    // The HUD is fetched only once HasInstance() confirms it; without one, "button" reads "none".
    game::NoAdsButtonHUD* hud = game::NoAdsButtonHUD::HasInstance() ? game::NoAdsButtonHUD::Instance() : nullptr;
    // A generic lambda, because the four screens are of different types. A screen that does not
    // exist counts as closed.
    auto open = [](auto* panel) { return panel != nullptr && panel->IsOpen(); };
    // "firstTime" reads true until a value has been saved under its key, so a fresh save reports
    // true.
    return {{"basic", game::AdsUtils::IsBasicNoAdsActive()},
            {"vip", game::AdsUtils::IsVIPNoAdsActive()},
            {"stage", game::AdsUtils::GetActiveVIPStage()},
            {"allStages", game::AdsUtils::HasAllVIPStages()},
            {"skips", game::AdsUtils::GetRVSkipCount()},
            {"button", hud != nullptr ? hud->ShownButton() : std::string("none")},
            {"firstTime", game::Database::Instance().GetData(game::NoAdsButtonHUD::FirstTimeKey, true)},
            {"interstitials", game::NoAdsPanelController::interCounter()},
            {"sessionShown", game::NoAdsPanelController::sessionShown()},
            {"screens",
             {{"basic", open(game::NoAdsPanelController::Instance())},
              {"choice", open(game::VIPNoAdsPanelController::Instance())},
              {"upgrade", open(game::UpgradeVIPNoAdsPanelController::Instance())},
              {"stage", open(game::VIPNoAdsStagePopup::Instance())}}}};
}

// The unnamed namespace gives this constant internal linkage, so it does not clash with the
// kSections of another file.
[[maybe_unused]] const bool kSections = [] {
    RegisterStateSection("purchases", PurchasesSection);
    RegisterStateSection("noads", NoAdsSection);
    return true;
}();

// Accepts a word only if all of it is a number in range, and leaves out untouched on failure. For
// "5x", stoi returns 5 with used at 1, which differs from the word's size of 2, so the word is
// refused.
bool ParseCount(CommandContext& ctx, const std::string& word, int& out) {
    try {
        size_t used = 0;
        // stoi throws for a word such as "abc" and for a number too large for int. Both exceptions
        // derive from std::exception, so they end in the same message as a count out of range.
        const int value = std::stoi(word, &used);
        if (used == word.size() && value >= 1 && value <= 1000) {
            out = value;
            return true;
        }
    } catch (const std::exception&) {
    }
    return ctx.Fail("iap: \"" + word + "\" is not a count from 1 to 1000");
}

// Verbs that can take further words come first; the check after them then refuses extra words for
// the rest. Every verb needs the sandbox, `restore` included, although that one goes through the
// game's purchase service.
const CommandRegistration kIap{
    "iap", "iap next success|fail|deferred|pending [Q] | approve [N] | fail N | restore | hold | release | drop_confirm",
    "play the store's side: script the next purchase, approve or refuse the N-th open order (all without N), "
    "restore earlier purchases, hold back or release the store's answers, lose the next confirmation",
    [](CommandContext& ctx, CommandArgs args) {
        if (!ArgCount(ctx, "iap", args, 1, 3)) return false;
        platform::StoreServiceStandIn* store = Sandbox();
        if (store == nullptr) return ctx.Fail("iap: the store is not the sandbox");
        const std::string& verb = args[0];
        if (verb == "next") {
            if (args.size() < 2) return ctx.Fail("iap next: expected success, fail, deferred or pending");
            using O = platform::PurchaseScript::Outcome;
            // Starts from the script's own defaults, so `iap next success` keeps the default
            // quantity, while `iap next success 3` sets it to 3.
            platform::PurchaseScript next;
            const std::string& outcome = args[1];
            if (outcome == "success") next.outcome = O::Succeed;
            else if (outcome == "fail") next.outcome = O::Fail;
            else if (outcome == "deferred") next.outcome = O::Deferred;
            else if (outcome == "pending") next.outcome = O::StayPending;
            else return ctx.Fail("iap next: expected success, fail, deferred or pending, got \"" + outcome + "\"");
            // The count is parsed before the script is handed over, so a bad one leaves the
            // store's next purchase as it was.
            if (args.size() == 3 && !ParseCount(ctx, args[2], next.quantity)) return false;
            store->SetNextPurchase(next);
            ctx.out << "iap: the next purchase: " << outcome << " x" << next.quantity << '\n';
            return true;
        }
        if (verb == "approve") {
            // Without a number the command succeeds even when no order was approved; it just
            // prints the count that the store returns.
            if (args.size() == 1) {
                ctx.out << "iap: approved " << store->ApproveWaiting() << " orders\n";
                return true;
            }
            int n = 0;
            if (!ParseCount(ctx, args[1], n)) return false;
            // ParseCount has made sure that n is at least 1, so the cast cannot wrap a negative
            // number into a huge one. Whether an order with that number exists is for the store to
            // say, and the error then tells how many are open.
            if (!store->ApproveOpen(static_cast<size_t>(n)))
                return ctx.Fail("iap approve: no open order " + args[1] + " (" +
                                std::to_string(store->OpenOrders().size()) + " open)");
            ctx.out << "iap: approved order " << n << '\n';
            return true;
        }
        if (verb == "fail") {
            int n = 0;
            // Unlike `approve`, this verb has no form for all orders: it needs exactly one number.
            if (args.size() != 2) return ctx.Fail("iap fail: expected the order's number");
            if (!ParseCount(ctx, args[1], n)) return false;
            if (!store->FailOpen(static_cast<size_t>(n)))
                return ctx.Fail("iap fail: no open order " + args[1] + " (" +
                                std::to_string(store->OpenOrders().size()) + " open)");
            ctx.out << "iap: refused order " << n << '\n';
            return true;
        }
        // This comes before the verb itself is recognized, so an unknown verb followed by another
        // word gets this message, while an unknown verb alone gets the list at the end.
        if (args.size() != 1) return ctx.Fail("iap " + verb + ": takes no more words");
        if (verb == "restore") {
            // The request goes to the game's service, not straight to the sandbox, so that service
            // must be ready first. The line printed below confirms only that the restore was
            // requested, not what came back.
            if (!game::IAPManager::IAPInitialized()) return ctx.Fail("iap restore: the purchase service is not ready");
            game::IAPManager::RestorePurchases();
            ctx.out << "iap: restore asked for\n";
            return true;
        }
        if (verb == "hold") {
            store->Hold();
            ctx.out << "iap: the store's answers are held\n";
            return true;
        }
        if (verb == "release") {
            ctx.out << "iap: released " << store->ReleaseHeld() << " answers\n";
            return true;
        }
        if (verb == "drop_confirm") {
            store->DropNextConfirmation();
            ctx.out << "iap: the next confirmation will be lost\n";
            return true;
        }
        return ctx.Fail("iap: unknown \"" + verb + "\" (next, approve, fail, restore, hold, release, drop_confirm)");
    }};

// Setting quitRequested ends the loop in RunConsole and also makes it skip the closing QuitGame(),
// which is how the run ends without that save. The killed flag tells this ending apart from an
// ordinary request to quit.
const CommandRegistration kKill{"kill", "kill",
                                "end the run at once, without the quit path: nothing is saved on the way out",
                                [](CommandContext& ctx, CommandArgs args) {
                                    if (!ArgCount(ctx, "kill", args, 0, 0)) return false;
                                    ctx.quitRequested = true;
                                    ctx.killed = true;
                                    return true;
                                }};

} // namespace

// CardsJson and CouponJson have internal linkage; these two wrappers outside the unnamed namespace
// are what other files can link to.
engine::Json StoreCardsJson() { return CardsJson(); }
engine::Json StoreCouponJson() { return CouponJson(); }

} // namespace app
