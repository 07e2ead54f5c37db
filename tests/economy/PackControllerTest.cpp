// The store's pack base: a gem purchase charges the row's price once, a short
// one charges nothing and sends the store to its gem packs, a card without its
// row sells nothing, money waits for the purchase service; the price label and
// the bought state; and the daily skip label's visibility.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/config/GameConfig.h"
#include "economy/ads/AdsUtils.h"
#include "economy/iap/IAPManager.h"
#include "economy/store/DailyRVSkipCount.h"
#include "economy/store/PackController.h"
#include "economy/store/RoyalNoAdsPackController.h"
#include "engine/ui/UI.h"
#include "platform/Platform.h"
#include "platform/haptics/HapticsStandIn.h"
#include "screens/store/StorePanelController.h"
#include "tests/world/WorldFixture.h"

namespace game::testing {
namespace {

class PackControllerTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        haptics_ = platform::Services::InstallStandIns({}).haptics;
        canvas_ = engine::UI::CreateCanvas("Canvas");
        list_ = engine::UI::CreateElement("List", canvas_->transform());
    }
    void TearDown() override {
        // Tears down in the reverse order of SetUp: the services go before the world they were
        // installed over.
        platform::Services::Reset();
        WorldTest::TearDown();
    }

    /// A card of the store row `iapId` (gems or money), with its labels and containers.
    PackController* MakePack(const std::string& iapId, bool gems) {
        engine::GameObject* go = engine::UI::CreateElement(iapId, list_->transform());
        auto* pack = go->AddComponent<PackController>();
        pack->IapId = iapId;
        pack->IsHCPurcheasable = gems;
        pack->PurchaseButton = go->AddComponent<engine::Button>();
        pack->PriceText = engine::UI::CreateElement("Price", go->transform())->AddComponent<engine::Text>();
        pack->NotPurchasedContainer = engine::UI::CreateElement("Offer", go->transform());
        pack->PurchasedContainer = engine::UI::CreateElement("Bought", go->transform());
        // Called by hand because the id and the labels are assigned only after AddComponent has
        // returned; the row can be looked up by IapId no earlier than here.
        pack->AwakeInit();
        return pack;
    }

    static void Hold(int32_t gems) {
        // Adds to the balance instead of setting it, so the exact amounts expected in the tests
        // count on starting from zero gems.
        InventoryController::Instance().AddItem(std::string(GameConfig::HCItemId), gems);
    }
    static int32_t Held() { return InventoryController::Instance().GetAmount(GameConfig::HCItemId); }

    std::shared_ptr<platform::HapticsStandIn> haptics_;
    engine::Canvas* canvas_ = nullptr;
    engine::GameObject* list_ = nullptr;
};

TEST_F(PackControllerTest, AGemPackChargesItsRowPriceOnceAndShowsItBought) {
    PackController* pack = MakePack("meat_pack_0", true); // 20 gems
    pack->Init();
    EXPECT_EQ(pack->PriceText->text(), "20");
    EXPECT_TRUE(pack->NotPurchasedContainer->activeSelf());
    Hold(25);
    // Goes through the button, so the listener wired to it is tested too. 25 held less the price
    // of 20 leaves 5.
    pack->PurchaseButton->Click();
    EXPECT_EQ(Held(), 5);
    EXPECT_TRUE(pack->PurchasedContainer->activeSelf());
    EXPECT_FALSE(pack->NotPurchasedContainer->activeSelf());
    // The whole list is compared: a second pulse or one of another strength fails the test.
    EXPECT_EQ(haptics_->Played(), std::vector<platform::HapticStrength>{platform::HapticStrength::Heavy});
}

TEST_F(PackControllerTest, TooFewGemsChargeNothingAndSendTheStoreToItsGemPacks) {
    engine::GameObject* root = engine::UI::CreateElement("Store", canvas_->transform());
    // The store stays inactive until its container, close button and cards are set, so that waking
    // at SetActive(true) finds them in place.
    root->SetActive(false);
    auto* store = root->AddComponent<StorePanelController>();
    store->Container = engine::UI::CreateElement("Container", root->transform());
    store->CloseButton =
        engine::UI::CreateElement("Close", store->Container->transform())->AddComponent<engine::Button>();
    PackController* pack = MakePack("meat_pack_0", true);
    store->PackControllers = {pack};
    root->SetActive(true); // the store wakes its card (a second AwakeInit only rereads the row)
    // Starts on another category, so that ending on GemPack proves the failed purchase moved the
    // store.
    store->ScrollToCategory(StorePanelController::StoreCategory::MeatPack, true, -1);

    // One gem below the price of 20, the closest amount that must still be refused.
    Hold(19);
    pack->OnPurchaseButton();
    EXPECT_EQ(Held(), 19);
    EXPECT_TRUE(haptics_->Played().empty());
    EXPECT_EQ(store->scrolledCategory, StorePanelController::StoreCategory::GemPack);
    EXPECT_TRUE(store->IsCloseButtonShown()) << "the close button stays as it was";
}

TEST_F(PackControllerTest, ACardWithoutItsRowShowsNoPriceAndSellsNothing) {
    PackController* pack = MakePack("no_such_pack", true);
    pack->OnDisplay();
    EXPECT_EQ(pack->PriceText->text(), "--");
    bool shortOfGems = false;
    pack->onNotEnoughGems.Add([&] { shortOfGems = true; });
    // Plenty of gems, so the refusal can only come from the card having no row; the shortage
    // signal must stay silent as well.
    Hold(1000);
    pack->OnPurchaseButton();
    EXPECT_EQ(Held(), 1000);
    EXPECT_FALSE(shortOfGems);
}

TEST_F(PackControllerTest, MoneyWaitsForThePurchaseServiceAndGrantsNothingMeanwhile) {
    PackController* pack = MakePack("hc_pack_0", false);
    pack->Init();
    EXPECT_EQ(pack->PriceText->text(), "--");
    // With no price known yet, the press must leave the offer showing and play no pulse.
    pack->OnPurchaseButton();
    EXPECT_TRUE(pack->NotPurchasedContainer->activeSelf());
    EXPECT_TRUE(haptics_->Played().empty());
}

TEST_F(PackControllerTest, AnOwnedOneTimePackMovesToTheEndOrHides) {
    // Ownership is set before any Init, because Init is where a card is moved, disabled or hidden.
    IAPManager::purchasedNonConsumables() = {"basic_no_ads", "vip_no_ads"};
    PackController* kept = MakePack("basic_no_ads", false);
    kept->IsNonConsumable = true;
    PackController* other = MakePack("hc_pack_0", false);
    PackController* hidden = MakePack("vip_no_ads", false);
    hidden->IsNonConsumable = true;
    hidden->DisableIfPurchased = true;
    kept->Init();
    hidden->Init();
    other->Init();
    // The cards start as kept 0, other 1, hidden 2. Moving kept last gives other 0, hidden 1, kept
    // 2; the hidden card is inactive but still counts as a child and keeps its place.
    EXPECT_EQ(kept->transform()->GetSiblingIndex(), 2) << "moved after the others";
    EXPECT_FALSE(kept->PurchaseButton->interactable());
    EXPECT_TRUE(kept->PurchasedContainer->activeSelf());
    EXPECT_FALSE(hidden->gameObject()->activeSelf());
    EXPECT_TRUE(other->PurchaseButton->interactable());
}

TEST_F(PackControllerTest, TheSkipLabelShowsOnlyForTheBasicAdvertRemoval) {
    engine::GameObject* go = engine::UI::CreateElement("Skips", canvas_->transform());
    auto* label = go->AddComponent<DailyRVSkipCount>();
    label->RVSkipText = engine::UI::CreateElement("Text", go->transform())->AddComponent<engine::Text>();
    label->Refresh();
    EXPECT_FALSE(go->activeSelf()) << "no removal";
    IAPManager::purchasedNonConsumables() = {"basic_no_ads"};
    // The saved number is the skips left, not the skips used: 1 is shown as 1.
    Database::Instance().SetData(AdsUtils::DailyRVSkipsKey, int32_t{1});
    label->Refresh();
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(label->RVSkipText->text(), "Free skips left today: 1");
    // The daily update puts the count back to 3; the label is then refreshed by hand to read it.
    label->OnDailyShopUpdate();
    label->Refresh();
    EXPECT_EQ(label->RVSkipText->text(), "Free skips left today: 3");
    // Both removals are now owned, and the VIP one wins over the basic one.
    IAPManager::purchasedNonConsumables().insert("vip_no_ads");
    label->Refresh();
    EXPECT_FALSE(go->activeSelf()) << "VIP";
}

TEST_F(PackControllerTest, TheVipDailyCollectionIsSaved) {
    EXPECT_FALSE(RoyalNoAdsPackController::IsDailyCollected());
    RoyalNoAdsPackController::SetDailyCollected(true);
    EXPECT_TRUE(RoyalNoAdsPackController::IsDailyCollected());
    // Reads the saved value directly with a default of false, so true can only come from what
    // SetDailyCollected wrote.
    EXPECT_TRUE(Database::Instance().GetData(RoyalNoAdsPackController::DailyCollectedKey, false));
}

} // namespace
} // namespace game::testing
