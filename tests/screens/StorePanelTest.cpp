// The store opens where a payment finds too few gems: the order widgets raise
// the shortfall and the store, which listens, opens at its gem packs.
#include <gtest/gtest.h>

#include "core/config/GameConfig.h"
#include "core/scene/SceneCache.h"
#include "economy/ads/AdsUtils.h"
#include "economy/iap/IAPManager.h"
#include "engine/object/Lifetime.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/util/Clock.h"
#include "screens/store/StorePanelController.h"
#include "tests/world/WorldFixture.h"
#include "ui/hud/NavBarController.h"
#include "ui/widgets/OrderLines.h"
#include "ui/widgets/PayToAct.h"

namespace game::testing {
namespace {

class StorePanelTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::GameObject* root = engine::UI::CreateElement("Store", engine::UI::CreateCanvas("StoreCanvas")->transform());
        root->SetActive(false);
        store_ = root->AddComponent<StorePanelController>();
        store_->Container = engine::UI::CreateElement("Container", root->transform());
        store_->Container->AddComponent<engine::Image>();
        store_->scrolledCategory = StorePanelController::StoreCategory::MeatPack;
        root->SetActive(true);
    }

    static void Hold(int32_t gems) { InventoryController::Instance().AddItem(std::string(GameConfig::HCItemId), gems); }
    static int32_t Held() { return InventoryController::Instance().GetAmount(GameConfig::HCItemId); }
    /// A gem skip of `price` through the order widgets' payment; whether it was paid.
    static bool Pay(int32_t price) {
        bool paid = false;
        pay_to_act::Gems(price, "skip", [&] { paid = true; });
        return paid;
    }

    StorePanelController* store_ = nullptr;
};

TEST_F(StorePanelTest, TooFewGemsPayNothingAndOpenTheStoreAtItsGemPacks) {
    Hold(3);
    EXPECT_FALSE(Pay(5));
    EXPECT_EQ(Held(), 3);
    EXPECT_EQ(store_->scrolledCategory, StorePanelController::StoreCategory::GemPack);
    EXPECT_TRUE(SceneCache::Instance().IsAnyPanelOpen()) << "the store is displayed";
}

TEST_F(StorePanelTest, EnoughGemsPayAndLeaveTheStoreShut) {
    Hold(5);
    EXPECT_TRUE(Pay(5));
    EXPECT_EQ(Held(), 0);
    EXPECT_EQ(store_->scrolledCategory, StorePanelController::StoreCategory::MeatPack);
    EXPECT_FALSE(SceneCache::Instance().IsAnyPanelOpen());
}

TEST_F(StorePanelTest, ADestroyedStoreHearsNoMoreShortfalls) {
    engine::Destroy(store_->gameObject());
    engine::Engine::StepFrames(1);
    order_lines::onGemsShort().Invoke();  // nobody listens: nothing opens, nothing fails
    EXPECT_FALSE(SceneCache::Instance().IsAnyPanelOpen());
}

} // namespace
} // namespace game::testing

namespace game::testing {
namespace {

/// A pack card that counts the store's calls.
class CountingPack : public engine::ComponentT<CountingPack, PackController> {
public:
    void AwakeInit() override {
        ++awakes;
        PackController::AwakeInit();
    }
    void Init() override { ++inits; }
    void OnDisplay() override { ++displays; }
    void OnDailyShopUpdate() override { ++dailies; }
    int awakes = 0, inits = 0, displays = 0, dailies = 0;
};

/// The purchase service reporting its catalogue ready.
struct PurchaseService : IAPManager {
    static void Ready() { initialized() = true; }
};

// The store's frame: the daily shop reset, the scroll to a category, the close button and
// sibling place by caller, the navigation bar's store tab and the live gem label.
class StoreFrameTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        canvas_ = engine::UI::CreateCanvas("StoreCanvas");
        // March 15th, noon, on the local clock.
        engine::Clock::Set(engine::DateTime(2026, 3, 15, 12, 0, 0, engine::DateTimeKind::Local));
    }

    /// The store with two counting packs, a gem label, a close button and a list whose gem
    /// pivot lies `gemPivotY` below its top, placed after `siblingsBefore` other panels.
    StorePanelController* MakeStore(float gemPivotY = -63.0f, int siblingsBefore = 0) {
        for (int i = 0; i < siblingsBefore; ++i)
            engine::UI::CreateElement("Panel" + std::to_string(i), canvas_->transform());
        engine::GameObject* root = engine::UI::CreateElement("Store", canvas_->transform());
        root->SetActive(false);
        auto* store = root->AddComponent<StorePanelController>();
        store->Container = engine::UI::CreateElement("Container", root->transform());
        engine::GameObject* close = engine::UI::CreateElement("Close", store->Container->transform());
        store->CloseButton = close->AddComponent<engine::Button>();
        store->HCtext =
            engine::UI::CreateElement("Gems", store->Container->transform())->AddComponent<engine::Text>();
        engine::GameObject* list = engine::UI::CreateElement("List", root->transform());
        store->ScrollListContainer = list->transform();
        engine::GameObject* pivot = engine::UI::CreateElement("GemPivot", list->transform());
        pivot->transform()->SetLocalPosition({0, gemPivotY, 0});
        store->StoreCategoryMaps = {{StorePanelController::StoreCategory::GemPack, pivot}};
        for (int i = 0; i < 2; ++i) {
            auto* pack = engine::UI::CreateElement("Pack" + std::to_string(i), list->transform())
                             ->AddComponent<CountingPack>();
            packs_.push_back(pack);
            store->PackControllers.emplace_back(pack);
        }
        root->SetActive(true);
        return store;
    }

    static int32_t SavedDay() {
        return Database::Instance().GetData(StorePanelController::DailyShopDayKey, int32_t{-7});
    }
    static bool InputOn() {
        return engine::EventSystem::current() && engine::EventSystem::current()->enabled();
    }

    engine::Canvas* canvas_ = nullptr;
    std::vector<CountingPack*> packs_;
};

TEST_F(StoreFrameTest, TheFirstLoadOnlySavesTheDay) {
    Database::Instance().SetData(AdsUtils::DailyRVSkipsKey, int32_t{1});
    MakeStore();
    EXPECT_EQ(SavedDay(), 15);
    for (CountingPack* pack : packs_) {
        EXPECT_EQ(pack->awakes, 1);
        EXPECT_EQ(pack->dailies, 0);
    }
    EXPECT_EQ(AdsUtils::GetRVSkipCount(), 1) << "the skips are not reset on the very first run";
}

TEST_F(StoreFrameTest, AnotherDayGivesEveryPackOneDailyUpdateAndResetsTheSkips) {
    Database::Instance().SetData(StorePanelController::DailyShopDayKey, int32_t{14});
    Database::Instance().SetData(AdsUtils::DailyRVSkipsKey, int32_t{0});
    StorePanelController* store = MakeStore();
    for (CountingPack* pack : packs_)
        EXPECT_EQ(pack->dailies, 1);
    EXPECT_EQ(AdsUtils::GetRVSkipCount(), GameConfig().FreeDailyRVVideoCount);
    EXPECT_EQ(SavedDay(), 15);
    // The scene loaded again the same day.
    engine::Destroy(store->gameObject());
    engine::Engine::StepFrames(1);
    packs_.clear();
    MakeStore();
    for (CountingPack* pack : packs_)
        EXPECT_EQ(pack->dailies, 0) << "the same day again: nothing";
}

TEST_F(StoreFrameTest, TheSameDayOfALaterMonthCountsAsTheSameShopDay) {
    Database::Instance().SetData(StorePanelController::DailyShopDayKey, int32_t{15});
    engine::Clock::Set(engine::DateTime(2026, 4, 15, 9, 0, 0, engine::DateTimeKind::Local));
    MakeStore();
    for (CountingPack* pack : packs_)
        EXPECT_EQ(pack->dailies, 0);
}

TEST_F(StoreFrameTest, PacksInitialiseOnlyOnceThePurchaseServiceIsReady) {
    MakeStore();
    engine::Engine::StepFrames(3);
    for (CountingPack* pack : packs_)
        EXPECT_EQ(pack->inits, 0);
    PurchaseService::Ready();
    engine::Engine::StepFrames(2);
    for (CountingPack* pack : packs_)
        EXPECT_EQ(pack->inits, 1);
    engine::Engine::StepFrames(2);
    for (CountingPack* pack : packs_)
        EXPECT_EQ(pack->inits, 1) << "once";
}

TEST_F(StoreFrameTest, AScrollWithinFiveUnitsDoesNotMoveTheListAndLeavesInputOn) {
    StorePanelController* store = MakeStore(-63.0f); // target 63 - 60 = 3 from the list's 0
    store->ScrollToCategory(StorePanelController::StoreCategory::GemPack, false, -1);
    for (int i = 0; i < 10; ++i) {
        engine::Engine::StepFrames(1);
        EXPECT_TRUE(InputOn());
    }
    EXPECT_EQ(store->ScrollListContainer->localPosition().y, 0.0f);
    for (CountingPack* pack : packs_)
        EXPECT_EQ(pack->displays, 1);
}

TEST_F(StoreFrameTest, AFarScrollMovesTheListWithInputOffWhileItRuns) {
    StorePanelController* store = MakeStore(-500.0f); // target 500 - 60 = 440
    store->ScrollToCategory(StorePanelController::StoreCategory::GemPack, false, -1);
    engine::Engine::StepFrames(2); // the scroll waits a frame, the tween its first step
    EXPECT_FALSE(InputOn());
    engine::Engine::StepFrames(30);
    EXPECT_NEAR(store->ScrollListContainer->localPosition().y, 440.0f, 1e-3f);
    EXPECT_TRUE(InputOn());
    store->Close();
    EXPECT_EQ(store->ScrollListContainer->localPosition().y, 0.0f) << "closing returns the list to its start";
}

TEST_F(StoreFrameTest, FromAWorldWidgetTheStoreHasNoCloseButtonAndSelectsTheStoreTab) {
    engine::GameObject* barObject = engine::UI::CreateElement("NavBar", canvas_->transform());
    barObject->SetActive(false);
    auto* bar = barObject->AddComponent<NavBarController>();
    auto* camp = engine::UI::CreateElement("Camp", barObject->transform())->AddComponent<CampNavBarButton>();
    auto* storeTab =
        engine::UI::CreateElement("Store", barObject->transform())->AddComponent<CampNavBarButton>();
    storeTab->Type = NavBarButtonType::Store;
    bar->NavBarButtons = {camp, storeTab};
    barObject->SetActive(true);
    StorePanelController* store = MakeStore();
    store->ScrollToCategory(StorePanelController::StoreCategory::GemPack, false, -1);
    EXPECT_FALSE(store->IsCloseButtonShown());
    EXPECT_EQ(bar->SelectedType(), NavBarButtonType::Store);
}

TEST_F(StoreFrameTest, FromAChestPanelTheStoreShowsItsCloseButtonRightAboveThatPanel) {
    StorePanelController* store = MakeStore(-63.0f, 3); // after three other panels
    ASSERT_EQ(store->startHierarchyIndex, 3);
    const int chestPanel = 1;
    store->ScrollToCategory(StorePanelController::StoreCategory::GemPack, true, chestPanel + 1);
    EXPECT_TRUE(store->IsCloseButtonShown());
    EXPECT_EQ(store->transform()->GetSiblingIndex(), 2);
    engine::Engine::StepFrames(1); // the fade starts: the close button can be pressed
    store->CloseButton->Click();
    EXPECT_FALSE(store->IsOpen());
    EXPECT_FALSE(store->IsCloseButtonShown());
    store->Display();
    EXPECT_EQ(store->transform()->GetSiblingIndex(), 3) << "a plain display puts the store back in its place";
}

TEST_F(StoreFrameTest, TheGemLabelFollowsTheGemsWhileTheStoreIsOpen) {
    StorePanelController* store = MakeStore();
    InventoryController::Instance().AddItem(std::string(GameConfig::HCItemId), 5);
    store->Display();
    EXPECT_EQ(store->HCtext->text(), "5");
    engine::Engine::StepFrames(1);
    InventoryController::Instance().AddItem(std::string(GameConfig::HCItemId), 1495);
    EXPECT_EQ(store->HCtext->text(), "1.5K");
    store->Close();
    InventoryController::Instance().RemoveItems(std::string(GameConfig::HCItemId), 1000);
    EXPECT_EQ(store->HCtext->text(), "1.5K") << "closed: refreshed at the next display";
    store->Display();
    EXPECT_EQ(store->HCtext->text(), "500");
}

} // namespace
} // namespace game::testing
