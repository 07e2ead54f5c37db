// The kinds of store card: gem packs with their first-purchase bonus and the
// coupon, the egg gacha's tier cycle and key openings, the daily video packs,
// the VIP daily pack with its stage rows and the no-ads meat rule, and the
// basic offer's pop-up after interstitials.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ScriptableAsset.h"
#include "core/ScriptableInstance.h"
#include "core/config/GameConfig.h"
#include "core/save/Database.h"
#include "economy/ads/AdsUtils.h"
#include "economy/iap/IAPManager.h"
#include "economy/store/DailyRVPacks.h"
#include "economy/store/EggGachaPackController.h"
#include "economy/store/HCCouponController.h"
#include "economy/store/HCPackController.h"
#include "economy/store/NoAdsRewards.h"
#include "economy/store/RoyalNoAdsPackController.h"
#include "engine/ui/UI.h"
#include "engine/util/Clock.h"
#include "platform/Platform.h"
#include "screens/noads/NoAdsScreens.h"
#include "screens/rewards/RewardPanelController.h"
#include "tests/world/WorldFixture.h"

namespace game::testing {
namespace {

// Drives each kind of store card with its own test rows and checks what it grants, saves and
// shows. SetUp adds rows with a test_ prefix to the loaded store data, and the Make helpers build
// coupons and cards that read them. Most tests call OnPurchaseResult directly in place of a real
// payment, then read the grant from the pending paid rewards and the progress from the save.
// Ownership of the no-ads packs comes from the IAPManager set, and time is moved with the engine
// clock. Tests that loop over cases call NewRun first, so that one case does not carry over into
// the next.
class StorePacksTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Clears the purchases first, since a pack still owned from an earlier test would change
        // what the cards grant.
        IAPManager::ResetForTests();
        platform::Services::InstallStandIns({});
        canvas_ = engine::UI::CreateCanvas("Canvas");
        AddRows();
    }
    static void AddRows() {
        auto& rows = DataLoader::Instance().StoreData;
        rows.push_back({"test_gems_100", 0, 0, std::nullopt, 100, {}});
        rows.push_back({"test_gems_25", 0, 0, std::nullopt, 25, {}});
        // Two rows with the same pack id are the tiers of one gacha. The first number is where a
        // tier begins: Common from 0, Epic from 10. The 10 after egg_key is the price of one
        // opening in keys; in the gem rows above, the same field is the number of gems.
        rows.push_back({"test_gacha", 0, 30, std::string("egg_key"), 10, {{"Common", 100}}});
        rows.push_back({"test_gacha", 10, 0, std::nullopt, 0, {{"Epic", 100}}});
        // A gacha with one tier and no key, for the case where there is no later tier to count
        // down to.
        rows.push_back({"test_single", 0, 30, std::nullopt, 0, {{"Common", 100}}});
    }
    // Starts over inside a test. The third gem case, for example, expects the first-time bonus
    // although the second has just marked the same pack as purchased. The test rows have to be
    // added again after the managers are forgotten.
    static void NewRun() {
        ForgetManagers();
        AddRows();
    }
    void TearDown() override {
        auto& rows = DataLoader::Instance().StoreData;
        // Removes only the test rows, by their prefix. Left in data that outlives the test, they
        // would pile up, and a doubled test_gacha would have extra tiers.
        std::erase_if(rows, [](const StoreData& r) { return r.packId.starts_with("test_"); });
        IAPManager::ResetForTests();
        platform::Services::Reset();
        WorldTest::TearDown();
    }

    HCCouponController* MakeCoupon(float boost, bool open) {
        engine::GameObject* go = engine::UI::CreateElement("Coupon", canvas_->transform());
        auto* coupon = go->AddComponent<HCCouponController>();
        coupon->BoostValue = boost;
        coupon->CouponNode = engine::UI::CreateElement("Node", go->transform());
        // An open coupon began ten seconds ago and a closed one begins in ten seconds; both end in
        // an hour.
        coupon->CouponStartTime = engine::Clock::Now().AddSeconds(open ? -10 : 10);
        coupon->CouponEndTime = engine::Clock::Now().AddSeconds(3600);
        // The window is set after AddComponent, so the coupon has to be evaluated again with the
        // new times.
        coupon->Refresh();
        return coupon;
    }

    HCPackController* MakeGemPack(const std::string& id) {
        engine::GameObject* go = engine::UI::CreateElement(id, canvas_->transform());
        auto* pack = go->AddComponent<HCPackController>();
        pack->IapId = id;
        pack->AmountText = engine::UI::CreateElement("Amount", go->transform())->AddComponent<engine::Text>();
        pack->LowerAmountText = engine::UI::CreateElement("Lower", go->transform())->AddComponent<engine::Text>();
        pack->CouponContainer = engine::UI::CreateElement("Coupon", go->transform());
        // Called by hand after the id and labels are set, because AwakeInit needs the id to find
        // its row.
        pack->AwakeInit();
        return pack;
    }

    EggGachaPackController* MakeGacha(const std::string& id) {
        engine::GameObject* go = engine::UI::CreateElement(id, canvas_->transform());
        auto* pack = go->AddComponent<EggGachaPackController>();
        pack->IapId = id;
        pack->IsHCPurcheasable = true;
        // A text key rather than the text itself; the tests see it resolved to "Rare egg
        // guaranteed in N openings".
        pack->GuaranteedTextString = "UI.Shop.GuaranteedIn";
        pack->GuaranteedText = engine::UI::CreateElement("Guaranteed", go->transform())->AddComponent<engine::Text>();
        pack->AwakeInit();
        return pack;
    }

    static int32_t Gems() { return InventoryController::Instance().GetAmount(GameConfig::HCItemId); }
    // Returns a copy, so every call is a snapshot of the rewards pending at that moment.
    static std::vector<PendingPaidReward> Pending() { return RewardPanelController::PendingPaidRewards(); }

    engine::Canvas* canvas_ = nullptr;
};

// One case of the gem formula: base x quantity x (coupon multiplier, 1 without one, plus 0.5 on
// the first purchase), truncated. The two bonuses add up: a coupon of 2 on a first purchase gives
// 2.5 times the gems, not 2 x 1.5 = 3 times.
struct GemCase {
    std::string id;
    float boost;     // 0: no coupon
    bool first;
    int32_t quantity;
    int32_t gems;
};

TEST_F(StorePacksTest, GemPacksPayTheFirstTimeBonusAndTheCoupon) {
    const std::vector<GemCase> cases = {
        {"test_gems_100", 2.0f, true, 1, 250},  // 100 x (2 + 0.5)
        {"test_gems_100", 0.0f, false, 1, 100},
        {"test_gems_100", 0.0f, true, 3, 450},  // 1.5 x 3 x 100
        {"test_gems_25", 1.5f, false, 1, 37},   // 37.5 truncated
    };
    for (const GemCase& c : cases) {
        NewRun();
        if (c.boost > 0) MakeCoupon(c.boost, true);
        // A saved count of 1 under the pack's purchased_ key is what makes the purchase no longer
        // the first.
        if (!c.first) Database::Instance().SetData(std::string("purchased_") + c.id, 1, true);
        HCPackController* pack = MakeGemPack(c.id);
        EXPECT_EQ(pack->GemsFor(c.quantity), c.gems) << c.id << " x" << c.quantity;
        engine::Destroy(pack->gameObject());
        // The step completes the destruction, so the card of this case is gone before the next one
        // starts.
        engine::Engine::Step();
    }
}

TEST_F(StorePacksTest, ACouponPurchaseUsesItUpAndTheNextPaysOnce) {
    HCCouponController* coupon = MakeCoupon(2.0f, true);
    HCPackController* pack = MakeGemPack("test_gems_100");
    // The label shows the coupon alone, 100 x 2, with the plain amount below; the first-time bonus
    // appears only in the grant, 100 x 2.5 = 250.
    EXPECT_EQ(pack->AmountText->text(), "200");
    EXPECT_EQ(pack->LowerAmountText->text(), "100");
    pack->OnPurchaseResult(true, 1);
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Pending()[0].rewards.at("hc_item"), 250);
    // A single successful purchase ends the coupon and records the first purchase, so both bonuses
    // are gone and the next one pays the plain 100.
    EXPECT_FALSE(coupon->IsCouponActive());
    EXPECT_FALSE(coupon->CouponNode->activeSelf());
    EXPECT_EQ(pack->AmountText->text(), "100");
    EXPECT_EQ(Database::Instance().GetData("purchased_test_gems_100", 0), 1);
    EXPECT_EQ(pack->GemsFor(1), 100);
}

TEST_F(StorePacksTest, TheCouponLabelRoundsHalfToEvenWhileTheGrantTruncates) {
    MakeCoupon(1.5f, true);
    Database::Instance().SetData("purchased_test_gems_25", 1, true);
    HCPackController* pack = MakeGemPack("test_gems_25");
    // 25 x 1.5 = 37.5 is shown as 38 but granted as 37, so the label can be one gem above the
    // grant.
    EXPECT_EQ(pack->AmountText->text(), "38");
    EXPECT_EQ(pack->GemsFor(1), 37);
}

TEST_F(StorePacksTest, NoCouponForAPlayerWhoPaid) {
    // Must be saved before the coupon is created: adding the component is enough to make it check
    // the spending and save itself as used, with no Refresh call.
    Database::Instance().SetData(IAPManager::PLAYER_LTV_KEY, 0.99f, true);
    engine::GameObject* go = engine::UI::CreateElement("Coupon", canvas_->transform());
    auto* coupon = go->AddComponent<HCCouponController>();
    EXPECT_TRUE(Database::Instance().GetData(HCCouponController::PurchasedKey, false));
    EXPECT_FALSE(coupon->IsCouponActive());
}

TEST_F(StorePacksTest, TheCouponEndingWhileTheStoreIsOpenHidesIt) {
    HCCouponController* coupon = MakeCoupon(2.0f, true);
    // Brings the end close, so the first step falls inside the window and the step after advancing
    // by 3 seconds falls outside it.
    coupon->CouponEndTime = engine::Clock::Now().AddSeconds(2);
    engine::Engine::Step();
    EXPECT_TRUE(coupon->CouponNode->activeSelf());
    engine::Clock::Advance(3);
    engine::Engine::Step();
    EXPECT_FALSE(coupon->CouponNode->activeSelf());
    // The multiplier must drop with the node, or packs would go on granting the bonus of a coupon
    // no longer shown.
    EXPECT_FLOAT_EQ(HCCouponController::CurrentMultiplier(), 1.0f);
}

// One case of the cycle. The saved position counts openings, and the label shows 10 minus that
// position: position 1 reads 9.
struct GachaCase {
    int32_t saved;
    int32_t openings;
    std::string lastReward;  // the merged key of the last opening's drop
    int32_t savedAfter;
    std::string label;
};

TEST_F(StorePacksTest, TheGachaCycleGivesTheLastTierEveryElevenOpenings) {
    const std::vector<GachaCase> cases = {
        {0, 1, "Common", 1, "Rare egg guaranteed in 9 openings"},
        {9, 1, "Epic", -1, "Rare egg guaranteed in 11 openings"},
        {-1, 1, "Common", 0, "Rare egg guaranteed in 10 openings"},
    };
    for (const GachaCase& c : cases) {
        NewRun();
        Database::Instance().SetData("purchased_test_gacha", c.saved, true);
        EggGachaPackController* pack = MakeGacha("test_gacha");
        pack->OnPurchaseResult(true, c.openings);
        ASSERT_FALSE(Pending().empty());
        // Copied on purpose: Pending() returns a temporary vector, and a reference into it would
        // dangle after this statement.
        const PendingPaidReward reward = Pending().back();
        // Only the start of the key is compared, because merging may add a numbered suffix to a
        // rarity id.
        EXPECT_EQ(reward.rewards.begin()->first.substr(0, c.lastReward.size()), c.lastReward) << c.saved;
        EXPECT_EQ(pack->CyclePosition(), c.savedAfter) << c.saved;
        EXPECT_EQ(pack->GuaranteedText->text(), c.label) << c.saved;
        EXPECT_TRUE(pack->GuaranteedText->gameObject()->activeSelf());
        engine::Destroy(pack->gameObject());
        engine::Engine::Step();
    }
}

TEST_F(StorePacksTest, KeysOpenAsOftenAsTheyPayAndTooFewSendToTheGemPacks) {
    EggGachaPackController* pack = MakeGacha("test_gacha");
    int shortOfKeys = 0;
    pack->onNotEnoughGems.Add(pack, [&shortOfKeys] { ++shortOfKeys; });
    // At 10 keys an opening, 25 keys pay for two; the press opens both at once, leaves 5 and moves
    // the cycle from 0 to 2.
    InventoryController::Instance().AddItem("egg_key", 25);
    pack->OnKeyButton();
    EXPECT_EQ(InventoryController::Instance().GetAmount("egg_key"), 5);
    EXPECT_EQ(pack->CyclePosition(), 2);
    // The 5 keys left are below the price of one opening, so the press only raises the shortage
    // signal and spends nothing.
    pack->OnKeyButton();
    EXPECT_EQ(shortOfKeys, 1);
    EXPECT_EQ(InventoryController::Instance().GetAmount("egg_key"), 5);
}

TEST_F(StorePacksTest, ASingleTierHidesTheLabelAndVIPOwnersGetNoDouble) {
    // Set before the purchase, because ownership decides whether the pending reward may be
    // doubled.
    IAPManager::purchasedNonConsumables().insert("vip_no_ads");
    EggGachaPackController* pack = MakeGacha("test_single");
    pack->UpdateUI(false, 0);
    EXPECT_FALSE(pack->GuaranteedText->gameObject()->activeSelf());
    pack->OnPurchaseResult(true, 1);
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_FALSE(Pending()[0].canDouble);
}

TEST_F(StorePacksTest, ABonePackByVideoThenGemsAndVideoAgainAfterTheDailyReset) {
    engine::GameObject* go = engine::UI::CreateElement("Bone", canvas_->transform());
    auto* pack = go->AddComponent<BonePackController>();
    pack->IapId = "bone_pack_0";
    pack->IsHCPurcheasable = true;
    pack->CanRV = true;
    pack->AwakeInit();
    EXPECT_TRUE(pack->IsRvActive());
    // A successful take uses up the day's video, so the pack falls back to its gem price until the
    // daily update.
    pack->OnPurchaseResult(true, 1);
    EXPECT_FALSE(pack->IsRvActive());
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Pending()[0].rewards.at("bone_0"), 20);
    // Bought for money with a quantity, a take counts every unit.
    pack->OnPurchaseResult(true, 2);
    EXPECT_EQ(Pending().back().rewards.at("bone_0"), 40);
    pack->OnDailyShopUpdate();
    EXPECT_TRUE(pack->IsRvActive());
    IAPManager::purchasedNonConsumables().insert("vip_no_ads");
    // For a VIP owner the pack counts as free.
    EXPECT_TRUE(pack->IsFree());
}

TEST_F(StorePacksTest, TheVIPDailyPackAddsTheStageRowsBelowTheActiveStage) {
    IAPManager::purchasedNonConsumables().insert("vip_no_ads");
    // Active stage 2 means that the rows of stages 0 and 1 are added; the row of stage 2 itself is
    // not.
    Database::Instance().SetData(AdsUtils::ActiveVIPStageKey, 2, true);
    const std::vector<RewardMap> rewards = VIPDailyRewards("vip_no_ads");
    // The expected list is put together from the same data rows, offer first and then the stages
    // in rising order, because the comparison checks order as well as content.
    std::vector<RewardMap> expected = NoAdsOfferRewards("vip_no_ads");
    for (const char* stage : {"vip_no_ads_stage_0", "vip_no_ads_stage_1"}) {
        const auto* row = DataLoader::Instance().GetSpecialOfferData(stage);
        ASSERT_NE(row, nullptr);
        expected.insert(expected.end(), row->rewardsMap.begin(), row->rewardsMap.end());
    }
    EXPECT_EQ(rewards, expected);
    // At the first level the meat rule gives its floor of 100.
    EXPECT_EQ(NoAdsMeatAmount(), 100);
    EXPECT_EQ(rewards.front(), RewardMap("meat", 100));
}

TEST_F(StorePacksTest, TheDailyVIPCollectionGrantsOnce) {
    IAPManager::purchasedNonConsumables().insert("vip_no_ads");
    engine::GameObject* go = engine::UI::CreateElement("VIP", canvas_->transform());
    auto* pack = go->AddComponent<RoyalNoAdsPackController>();
    pack->IapId = "vip_no_ads";
    pack->AwakeInit();
    pack->CollectDaily();
    // The second call finds the day already collected and adds no reward, which is why one is
    // pending.
    pack->CollectDaily();
    EXPECT_EQ(Pending().size(), 1u);
    EXPECT_TRUE(RoyalNoAdsPackController::IsDailyCollected());
    // The daily update clears the saved mark, which opens the collection again.
    pack->OnDailyShopUpdate();
    EXPECT_FALSE(RoyalNoAdsPackController::IsDailyCollected());
}

TEST_F(StorePacksTest, VIPStagesFromOneToAllAtFive) {
    EXPECT_EQ(AdsUtils::GetActiveVIPStage(), 0);
    // Owning the upgrade counts as stage 1 by itself. Three purchases then lead to 4, which is not
    // yet all, and the fourth reaches 5.
    IAPManager::purchasedNonConsumables().insert("upgrade_vip_no_ads");
    EXPECT_EQ(AdsUtils::GetActiveVIPStage(), 1);
    for (int i = 0; i < 3; ++i) AdsUtils::PurchaseVIPStage();
    EXPECT_EQ(AdsUtils::GetActiveVIPStage(), 4);
    EXPECT_FALSE(AdsUtils::HasAllVIPStages());
    AdsUtils::PurchaseVIPStage();
    EXPECT_TRUE(AdsUtils::HasAllVIPStages());
    std::vector<std::string> heard;
    AdsUtils::onNoAdsPurchased->Add([&heard](const std::string& id) { heard.push_back(id); });
    // A failed purchase must not reach the listeners, so only the upgrade's id is heard.
    AdsUtils::BasicNoAdsPurchaseResult(false, 1);
    AdsUtils::UpgradeVIPNoAdsPurchaseResult(true, 1);
    EXPECT_EQ(heard, std::vector<std::string>{"upgrade_vip_no_ads"});
}

TEST_F(StorePacksTest, TheBasicOfferPopsUpAfterInterstitialsOneThreeSixNine) {
    auto config = std::make_shared<GameConfig>();
    config->ShowNoAdsPopupEveryInterAmount = 3;
    engine::GameObject* assets = engine::GameObject::Create("Assets");
    // Inactive while the map is filled, so the holder cannot wake with an empty map; Initialise
    // then registers the config explicitly.
    assets->SetActive(false);
    auto* holder = assets->AddComponent<ScriptableInstance>();
    holder->scriptableMap.push_back(ScriptableAsset::Of(config));
    holder->Initialise();
    engine::GameObject* root = engine::UI::CreateElement("NoAds", canvas_->transform());
    // The panel is woken only after its container is set.
    root->SetActive(false);
    auto* panel = root->AddComponent<NoAdsPanelController>();
    panel->Container = engine::UI::CreateElement("Container", root->transform());
    root->SetActive(true);
    std::vector<int> shownAfter;
    // The first interstitial always opens the offer, then every multiple of the configured 3. The
    // panel is closed after each showing, so that IsOpen reports a new pop-up and not the previous
    // one.
    for (int inter = 1; inter <= 10; ++inter) {
        panel->OnInterShown(true);
        engine::Engine::Step();
        if (panel->IsOpen()) {
            shownAfter.push_back(inter);
            panel->Close();
        }
    }
    EXPECT_EQ(shownAfter, (std::vector<int>{1, 3, 6, 9}));
    IAPManager::purchasedNonConsumables().insert("basic_no_ads");
    // Ten interstitials have been counted, so these are numbers 11 to 13; the pop-up would be due
    // at 12 if ownership did not stop it.
    panel->OnInterShown(true);
    panel->OnInterShown(true);
    panel->OnInterShown(true);
    engine::Engine::Step();
    EXPECT_FALSE(panel->IsOpen()) << "never once a removal is owned";
}

} // namespace
} // namespace game::testing
