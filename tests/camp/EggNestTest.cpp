// Egg nests: paid once, a nest is saved as bought and gone at the next start;
// a nest without its store row offers and grants nothing and says why; the
// widget names the rarities it gives, offers gems to a VIP player on a video
// nest, and charges only while the nest can still grant.
#include <gtest/gtest.h>

#include <string>

#include "camp/dinos/DinoInventoryController.h"
#include "camp/dinos/EggNestController.h"
#include "core/save/Database.h"
#include "economy/iap/IAPManager.h"
#include "engine/ui/UI.h"
#include "engine/util/Debug.h"
#include "tests/camp/CampFixture.h"
#include "ui/widgets/DinoContextUIs.h"

namespace game::testing {
namespace {

class EggNestTest : public CampTest {
protected:
    // The row goes to the end of the store table, and tests that change its rarities reach it
    // through StoreData.back(); another row added after it would break them.
    EggNestTest() {
        StoreData row;
        row.packId = "nest_test";
        row.hcPrice = 50;
        // Not Common: a draw of the starter kind would add no new kind.
        row.rarityDrop = {RewardMap("Uncommon", 1), RewardMap("Rare", 1), RewardMap("Epic", 1)};
        data().StoreData.push_back(row);
    }
    // The nest reads its store row when it is made, so Id and IsRV are set while the object is
    // still dormant. The unique id tells apart nests that share a store row, and it is the part of
    // the save key that differs between them.
    static EggNestController* MakeNest(const std::string& id, uint32_t uniqueId, bool rv = false) {
        engine::GameObject* go = Dormant("nest", uniqueId);
        auto* nest = go->AddComponent<EggNestController>();
        nest->Id = id;
        nest->IsRV = rv;
        go->SetActive(true);
        return nest;
    }
    EggNestContextUI* MakeWidget() {
        engine::GameObject* canvas = engine::UI::CreateCanvas("Canvas")->gameObject();
        engine::GameObject* root = engine::UI::CreateElement("egg_nest_context_ui", canvas->transform());
        auto* widget = root->AddComponent<EggNestContextUI>();
        widget->Container = engine::UI::CreateElement("Container", root->transform());
        // Container must already be assigned, as the lambda takes its transform as the parent of
        // each element.
        auto element = [&](const char* name) { return engine::UI::CreateElement(name, widget->Container->transform()); };
        widget->HCButton = element("NestGems")->AddComponent<engine::Button>();
        widget->RVButton = element("NestVideo")->AddComponent<engine::Button>();
        widget->HCCost = element("Cost")->AddComponent<engine::Text>();
        widget->RarityText = element("Rarity")->AddComponent<engine::Text>();
        return widget;
    }
    static DinoInventoryController& dinos() { return DinoInventoryController::Instance(); }
    /// The kinds owned besides the starter.
    static int Granted() { return static_cast<int>(dinos().GetAllDinos().size()) - 1; }
    const ContextUIMap entry_{"egg_nest_context_ui", "egg_nest_context_ui"};
};

TEST_F(EggNestTest, ARewardedNestIsSavedAsBoughtAndGoneAtTheNextStart) {
    EggNestController* bought = MakeNest("nest_test", 77);
    // Both handles are needed: the reference shows that the nest counts as removed, while the
    // plain pointer can still call Reward on it before the frame ends. That second call must stay
    // ahead of Step(1), after which the pointer must not be used.
    engine::Ref<EggNestController> nest(bought);
    ASSERT_TRUE(bought->CanReward());
    ASSERT_TRUE(bought->Reward()); // no reward panel here: granted at once
    EXPECT_EQ(Granted(), 3) << "one dinosaur of each rarity";
    // The key is a fixed prefix followed by the nest's unique id, here 77. Changing either would
    // leave purchases in existing saves unmatched. The false passed in is the default, so a
    // missing key fails this check.
    EXPECT_TRUE(Database::Instance().GetData("egg_next_purchased_77", false));
    EXPECT_TRUE(Database::Instance().IsSaved("egg_next_purchased_77"));
    EXPECT_FALSE(nest) << "removed at once";
    EXPECT_FALSE(bought->Reward()) << "a second reward before the end of the frame grants nothing";
    EXPECT_EQ(Granted(), 3);
    Step(1);
    EXPECT_FALSE(nest);

    // A second nest with the same unique id stands in for the next start of the game. The one with
    // id 78 uses the same store row and stays, so the purchase is remembered by nest and not by
    // row.
    engine::Ref<EggNestController> again(MakeNest("nest_test", 77));
    Step(1);
    EXPECT_FALSE(again) << "a bought nest never comes back";
    engine::Ref<EggNestController> other(MakeNest("nest_test", 78));
    Step(1);
    EXPECT_TRUE(other) << "only the nest of that id was bought";
}

TEST_F(EggNestTest, ANestWithoutItsStoreRowIsRefusedAndSaysWhy) {
    // The capture is opened before the nest is made, so an error logged during creation is caught
    // as well as one from the first frame.
    engine::LogCapture log;
    engine::Ref<EggNestController> nest(MakeNest("no_such_nest", 79));
    Step(1);
    EXPECT_TRUE(log.Contains("no store row \"no_such_nest\"", engine::LogLevel::Error));
    EXPECT_EQ(nest->StoreData(), nullptr);
    EXPECT_FALSE(nest->CanReward());
    EXPECT_FALSE(nest->Reward());
    EXPECT_EQ(Granted(), 0);
    // HasKey is asked because GetData with a false default could not tell an absent key from a
    // stored false. A refused nest must leave no trace in the save, or it could count as bought
    // later.
    EXPECT_FALSE(Database::Instance().HasKey("egg_next_purchased_79"));
    EXPECT_TRUE(nest);
}

// The names are joined with commas and an ampersand before the last, so three give "Common, Rare &
// Epic" and a single one stands alone. The amount is not shown: two Rare still read as "Rare".
TEST_F(EggNestTest, TheWidgetNamesItsRaritiesAndItsPrice) {
    data().StoreData.back().rarityDrop = {RewardMap("Common", 1), RewardMap("Rare", 1), RewardMap("Epic", 1)};
    EggNestContextUI* widget = MakeWidget();
    EggNestController* nest = MakeNest("nest_test", 80);
    widget->Setup(nest->gameObject(), nullptr, entry_);
    widget->Refresh();
    EXPECT_EQ(widget->RarityText->text(), "Common, Rare & Epic");
    EXPECT_EQ(widget->HCCost->text(), "50");
    EXPECT_TRUE(widget->HCButton->gameObject()->activeSelf()) << "a gem nest";
    EXPECT_FALSE(widget->RVButton->gameObject()->activeSelf());

    // The row has to change before the next nest is made, since a nest keeps what it read at its
    // creation; the first nest would not be a fair check of the new list.
    data().StoreData.back().rarityDrop = {RewardMap("Rare", 2)};
    EggNestController* single = MakeNest("nest_test", 81);
    widget->Setup(single->gameObject(), nullptr, entry_);
    widget->Refresh();
    EXPECT_EQ(widget->RarityText->text(), "Rare") << "the nest read its row when it was made";
}

// The nest and widget stay the same and only the VIP purchase changes between the two refreshes,
// so Refresh must look up ownership each time and switch both buttons.
TEST_F(EggNestTest, AVideoNestOffersTheVideoAndAVIPPlayerOnlyGems) {
    EggNestContextUI* widget = MakeWidget();
    EggNestController* nest = MakeNest("nest_test", 82, true);
    widget->Setup(nest->gameObject(), nullptr, entry_);
    widget->Refresh();
    EXPECT_TRUE(widget->RVButton->gameObject()->activeSelf());
    EXPECT_FALSE(widget->HCButton->gameObject()->activeSelf());

    IAPManager::purchasedNonConsumables().insert("vip_no_ads");
    widget->Refresh();
    EXPECT_FALSE(widget->RVButton->gameObject()->activeSelf());
    EXPECT_TRUE(widget->HCButton->gameObject()->activeSelf());
    // The set of purchases is static and outlives this test, so the entry is taken out again. The
    // checks above are EXPECT and not ASSERT, which lets a failed one still reach this line.
    IAPManager::purchasedNonConsumables().erase("vip_no_ads");
}

// The first press takes 50 of 120 gems and leaves 70. That would still pay for a second nest, so
// the unchanged 70 after the next press shows that the charge depends on whether the nest can
// grant, not on the balance. No frame is stepped between the presses.
TEST_F(EggNestTest, GemsAreTakenOnceAndNotWhenTheNestCannotGrant) {
    EggNestContextUI* widget = MakeWidget();
    engine::Ref<EggNestController> nest(MakeNest("nest_test", 83));
    widget->Setup(nest->gameObject(), nullptr, entry_);
    inventory().AddItem("hc_item", 120);
    widget->HCButton->onClick.Invoke();
    EXPECT_EQ(inventory().GetAmount("hc_item"), 70);
    EXPECT_EQ(Granted(), 3);
    widget->HCButton->onClick.Invoke(); // pressed again before the nest went
    EXPECT_EQ(inventory().GetAmount("hc_item"), 70);
    EXPECT_EQ(Granted(), 3);

    // The widget is moved to a nest without a store row, again with 70 gems in hand; the press
    // must neither charge nor grant.
    EggNestController* refused = MakeNest("no_such_nest", 84);
    widget->Setup(refused->gameObject(), nullptr, entry_);
    widget->HCButton->onClick.Invoke();
    EXPECT_EQ(inventory().GetAmount("hc_item"), 70);
}

} // namespace
} // namespace game::testing
