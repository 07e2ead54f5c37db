// The store opens where a payment finds too few gems: the order widgets raise
// the shortfall and the store, which listens, opens at its gem packs.
#include <gtest/gtest.h>

#include "core/config/GameConfig.h"
#include "core/scene/SceneCache.h"
#include "engine/object/Lifetime.h"
#include "engine/ui/Image.h"
#include "engine/ui/UI.h"
#include "screens/store/StorePanelController.h"
#include "tests/world/WorldFixture.h"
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
