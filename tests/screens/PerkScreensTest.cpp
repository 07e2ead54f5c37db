// The perk offer screen with its level-up offers and the perk buttons' dots,
// and the store's perk block paging through the perks not bought yet.
#include <gtest/gtest.h>

#include "core/config/GameConfig.h"
#include "core/save/Database.h"
#include "core/scene/SceneCache.h"
#include "engine/object/Lifetime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "modes/perks/PerkController.h"
#include "screens/perks/PerkOfferPanel.h"
#include "screens/store/StorePerkOffer.h"
#include "tests/support/PanelCover.h"
#include "tests/world/WorldFixture.h"

namespace game::testing {
namespace {

// The offer panel gets one page for each id here, and the last test loops over the same list to
// decide what to buy. Each id has to be known to PerkController, because Buy uses the looked-up
// perk without a null check.
const char* const kOffered[] = {"perk_bomb", "perk_firebreath", "perk_poison", "perk_heal", "perk_stoneskin"};

class PerkScreensTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        canvas_ = engine::UI::CreateCanvas("Canvas")->transform();
    }
    // PerkController is reached through a shared instance, so without this reset its state would
    // carry over into the next test.
    void TearDown() override {
        PerkController::ResetForTests();
        WorldTest::TearDown();
    }

    static int32_t UnlockAt() { return GameConfig::Current().UnlockPerksAt; }
    // Override sets the level, and the event is then raised by hand so that listeners react as
    // they would to a level gained in play. Tests that only need a starting level call Override on
    // its own.
    static void LevelUpTo(int32_t level) {
        PlayerLevelXPController::Instance().Override(level, 0);
        PlayerLevelXPController::Instance().onLevelUp.Invoke();
    }
    // Writes the purchased flag straight to the database, so no gems are needed or spent and no
    // button is pressed. The store tests call it before MakeBlock, so the block first wakes with
    // these perks already owned.
    static void Buy(const std::string& id) {
        Database::Instance().SetData(PerkController::Instance().GetPerkById(id)->PurchasedKey(), true, true);
    }
    // A null parent means the test canvas, which exists only after SetUp has run.
    engine::GameObject* Element(const std::string& name, engine::Transform* parent) {
        return engine::UI::CreateElement(name, parent != nullptr ? parent : canvas_);
    }
    engine::Button* MakeButton(const std::string& name, engine::Transform* parent) {
        engine::GameObject* go = Element(name, parent);
        go->AddComponent<engine::Image>();
        return go->AddComponent<engine::Button>();
    }

    /// The store block with one card template for each id, built as the store holds it.
    StorePerkOfferController* MakeBlock(std::initializer_list<const char*> ids) {
        engine::GameObject* root = Element("PerkOffer", nullptr);
        // The block is wired while inactive, so its start-up code first runs at the final
        // SetActive, when the container, the arrows and the cards are all in place.
        root->SetActive(false);
        // The height of 400 is what the block has to give up while locked and return to once
        // unlocked.
        engine::RectTransform::Of(root)->SetSizeDelta({900, 400});
        auto* block = root->AddComponent<StorePerkOfferController>();
        block->Container = Element("Offer", root->transform());
        block->Parent = Element("Card", block->Container->transform());
        block->LeftButton = MakeButton("Left", block->Container->transform());
        block->RightButton = MakeButton("Right", block->Container->transform());
        engine::GameObject* templates = Element("Templates", root->transform());
        // With an inactive parent the templates stay hidden even though each card is itself
        // active. The card on offer is looked for under Parent instead.
        templates->SetActive(false);
        for (const char* id : ids) {
            engine::GameObject* card = Element(id, templates->transform());
            auto* offer = card->AddComponent<StorePerkOfferComponent>();
            offer->PerkData = id;
            offer->PurchaseButton = MakeButton("Buy", card->transform());
            block->StorePerkOfferComponents.emplace_back(offer);
        }
        root->SetActive(true);
        return block;
    }
    // With no card on show this yields an empty string, so a comparison with a perk id fails
    // cleanly and no null is dereferenced.
    static std::string Shown(const StorePerkOfferController& block) {
        return block.offerInstance ? block.offerInstance->PerkData : std::string();
    }
    static float Height(const StorePerkOfferController& block) {
        return engine::RectTransform::Of(block.gameObject())->sizeDelta().y;
    }
    // Switching the object off and on makes the block look at the level again, as when the store
    // is opened anew.
    static void Reopen(StorePerkOfferController& block) {
        block.gameObject()->SetActive(false);
        block.gameObject()->SetActive(true);
    }

    engine::Transform* canvas_ = nullptr;
};

// ---- the store's block ----

TEST_F(PerkScreensTest, TheLockedBlockTakesNoRoomAndOpensFromTheUnlockLevel) {
    // The level is set before MakeBlock because the block decides whether it is locked as it
    // becomes active.
    PlayerLevelXPController::Instance().Override(UnlockAt() - 1, 0);
    StorePerkOfferController* block = MakeBlock({"perk_bomb", "perk_heal"});
    EXPECT_EQ(Height(*block), 0.0f);
    EXPECT_FALSE(block->Container->activeSelf());
    EXPECT_FALSE(block->offerInstance);

    // The same block is used again, so its height has to come back from 0 to 400; it must keep the
    // open height somewhere while collapsed. Two perks are still for sale, hence the visible
    // arrow.
    PlayerLevelXPController::Instance().Override(UnlockAt(), 0);
    Reopen(*block);
    EXPECT_EQ(Height(*block), 400.0f);
    EXPECT_TRUE(block->Container->activeSelf());
    EXPECT_TRUE(block->offerInstance);
    EXPECT_TRUE(block->LeftButton->gameObject()->activeSelf());
}

TEST_F(PerkScreensTest, TheLastPerkHidesTheArrowsAndBuyingItHidesTheBlock) {
    PlayerLevelXPController::Instance().Override(UnlockAt(), 0);
    // Two of the three templates are bought, which leaves a single card and nothing to page to.
    Buy("perk_bomb");
    Buy("perk_firebreath");
    StorePerkOfferController* block = MakeBlock({"perk_bomb", "perk_firebreath", "perk_heal"});
    EXPECT_EQ(Shown(*block), "perk_heal");
    EXPECT_FALSE(block->LeftButton->gameObject()->activeSelf());
    EXPECT_FALSE(block->RightButton->gameObject()->activeSelf());

    auto heal = PerkController::Instance().GetPerkById("perk_heal");
    // One gem below the price. This relies on the test world starting with no hc_item; any
    // starting balance would make the first press succeed.
    InventoryController::Instance().AddItem("hc_item", heal->Cost - 1);
    block->offerInstance->PurchaseButton->onClick.Invoke();  // a gem short: nothing changes
    EXPECT_EQ(Shown(*block), "perk_heal");
    EXPECT_TRUE(block->Container->activeSelf());

    InventoryController::Instance().AddItem("hc_item", 1);
    // The balance now equals the cost exactly, which has to be enough. No perk is left after this
    // purchase, so the card goes and the block collapses as it does when locked.
    block->offerInstance->PurchaseButton->onClick.Invoke();
    EXPECT_TRUE(heal->IsActive());
    EXPECT_FALSE(block->offerInstance);
    EXPECT_FALSE(block->Container->activeSelf());
    EXPECT_EQ(Height(*block), 0.0f);
}

TEST_F(PerkScreensTest, PagingWrapsAtBothEnds) {
    PlayerLevelXPController::Instance().Override(UnlockAt(), 0);
    // The bought perk sits in the middle of the templates, so index has to count the perks still
    // for sale: poison is at 3 among the templates but at 2 here.
    Buy("perk_firebreath");
    StorePerkOfferController* block = MakeBlock({"perk_bomb", "perk_firebreath", "perk_heal", "perk_poison"});
    // Available: bomb, heal, poison.
    block->index = 2;
    // Setting index does not change the card by itself, so the display is asked for explicitly.
    block->DisplayCurrentOffer();
    EXPECT_EQ(Shown(*block), "perk_poison");
    // One step right from 2, the last of three, wraps to 0; the left press below goes from 0 back
    // to 2.
    block->RightButton->onClick.Invoke();
    EXPECT_EQ(block->index, 0);
    EXPECT_EQ(Shown(*block), "perk_bomb");
    block->LeftButton->onClick.Invoke();
    EXPECT_EQ(block->index, 2);
    EXPECT_EQ(Shown(*block), "perk_poison");
    block->LeftButton->onClick.Invoke();
    EXPECT_EQ(Shown(*block), "perk_heal");
    // The frame lets the cards replaced while paging go away before the children are counted.
    engine::Engine::StepFrames(1);
    // One card at a time under the card parent.
    EXPECT_EQ(block->Parent->transform()->childCount(), 1);
}

// ---- the offer screen ----

class PerkOfferTest : public PerkScreensTest {
protected:
    // The base SetUp comes first because Element needs the canvas. The panel is then active before
    // a test raises the level, so it can hear the event.
    void SetUp() override {
        PerkScreensTest::SetUp();
        engine::GameObject* root = Element("PerkOfferPanel", nullptr);
        root->SetActive(false);
        panel_ = root->AddComponent<PerkOfferPanel>();
        panel_->Container = Element("Container", root->transform());
        for (const char* id : kOffered) {
            // push_back stores a copy of the page, so its fields have to be filled before that
            // call.
            PerkOfferContainer page;
            page.Perk = id;
            page.Container = Element(std::string("Page_") + id, panel_->Container->transform());
            page.PurchaseButton = MakeButton("Buy", page.Container->transform());
            page.ActiveButton = Element("Owned", page.Container->transform());
            page.Price = Element("Price", page.Container->transform())->AddComponent<engine::Text>();
            panel_->PerkContainers.push_back(page);
        }
        panel_->CloseButton = MakeButton("Close", panel_->Container->transform());
        root->SetActive(true);
    }
    // The button picks its look when activated on the last step, so a test sets the player level
    // before calling this.
    PerkComponent* MakePerkButton(const char* id) {
        engine::GameObject* go = Element(std::string("PerkButton_") + id, nullptr);
        go->SetActive(false);
        auto* button = go->AddComponent<PerkComponent>();
        button->Perk = id;
        button->Button = go->AddComponent<engine::Button>();
        button->Notif = Element("Notif", go->transform());
        button->ActiveContainer = Element("Active", go->transform());
        button->InactiveContainer = Element("Inactive", go->transform());
        go->SetActive(true);
        return button;
    }

    PerkOfferPanel* panel_ = nullptr;
};

TEST_F(PerkOfferTest, TheUnlockLevelDotsTheButtonsAndEachLaterLevelOffersAPerk) {
    PlayerLevelXPController::Instance().Override(UnlockAt() - 1, 0);
    PerkComponent* button = MakePerkButton("perk_bomb");
    EXPECT_FALSE(button->Notif->activeSelf());
    EXPECT_FALSE(button->ActiveContainer->activeSelf());
    EXPECT_FALSE(button->InactiveContainer->activeSelf());
    button->OnClick();  // locked: nothing
    EXPECT_FALSE(panel_->IsOpen());

    LevelUpTo(UnlockAt());
    // Several frames pass so that an offer put off to a later frame would have shown up by the
    // check below.
    engine::Engine::StepFrames(5);
    EXPECT_TRUE(button->Notif->activeSelf());
    EXPECT_FALSE(panel_->IsOpen()) << "the unlock level itself offers nothing";

    LevelUpTo(UnlockAt() + 1);
    engine::Engine::StepFrames(5);
    ASSERT_TRUE(panel_->IsOpen());
    ASSERT_TRUE(panel_->Perk);
    // The perk is picked at random, so the page is compared with the panel's own choice. The count
    // guards against the loop passing with no page shown.
    int shown = 0;
    for (const PerkOfferContainer& page : panel_->PerkContainers) {
        if (!page.Container->activeSelf()) continue;
        ++shown;
        EXPECT_EQ(page.Perk, panel_->Perk->id);
        EXPECT_EQ(page.Price->text(), std::to_string(panel_->Perk->Cost));
    }
    EXPECT_EQ(shown, 1);

    // Too few gems: the press closes the panel and buys nothing.
    for (const PerkOfferContainer& page : panel_->PerkContainers)
        if (page.Container->activeSelf()) page.PurchaseButton->onClick.Invoke();
    EXPECT_FALSE(panel_->IsOpen());
    // Perk is read after the panel has closed, so closing has to leave it set.
    EXPECT_FALSE(panel_->Perk->IsActive());

    button->OnClick();  // the dot goes when pressed
    EXPECT_FALSE(button->Notif->activeSelf());
    // The press opens the panel within a couple of frames, and with the button's own perk, not a
    // random one.
    engine::Engine::StepFrames(2);
    EXPECT_TRUE(panel_->IsOpen());
    EXPECT_EQ(panel_->Perk->id, "perk_bomb");
}

TEST_F(PerkOfferTest, TheOfferWaitsForOpenPanelsAndSkipsBoughtPerks) {
    PlayerLevelXPController::Instance().Override(UnlockAt() + 1, 0);
    // Only poison is left among the pages, which makes the random pick predictable.
    for (const char* id : kOffered)
        if (std::string(id) != "perk_poison") Buy(id);
    // Stands in for another open panel until Lift. The offer must be held back meanwhile, not
    // dropped.
    support::PanelCover cover;
    LevelUpTo(UnlockAt() + 2);
    engine::Engine::StepFrames(10);
    EXPECT_FALSE(panel_->IsOpen());
    cover.Lift();
    engine::Engine::StepFrames(2);
    ASSERT_TRUE(panel_->IsOpen());
    EXPECT_EQ(panel_->Perk->id, "perk_poison");
    panel_->Close();

    Buy("perk_poison");
    LevelUpTo(UnlockAt() + 3);
    engine::Engine::StepFrames(5);
    EXPECT_FALSE(panel_->IsOpen()) << "every perk bought: no offer";
    // Asks for an offer directly, so the empty choice is checked without the level-up path as
    // well.
    panel_->DisplayRandomUnboughtPerk();
    EXPECT_FALSE(panel_->IsOpen());
}

} // namespace
} // namespace game::testing
