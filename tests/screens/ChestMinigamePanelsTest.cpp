// The chest mini-game panels in the camp scene: the choice chest's offers,
// take-all buttons and prices; the lucky trail's run and takes; the
// multiplier's needle; the wheel's spin and takes; and the gem takes, which
// charge once and leave the reward pending on the device until it is granted.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "camp/buildings/BuildingHarvestController.h"
#include "camp/buildings/BuildingsSlotController.h"
#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/save/Database.h"
#include "economy/ads/AdsUtils.h"
#include "economy/chests/ChestChoiceComponent.h"
#include "economy/iap/IAPManager.h"
#include "engine/render/RenderTexture.h"
#include "platform/ads/AdMediationStandIn.h"
#include "platform/haptics/HapticsStandIn.h"
#include "screens/chests/ChestChoicePanel.h"
#include "screens/chests/ChestLuckyTrailPanel.h"
#include "screens/chests/ChestMultiplierPanel.h"
#include "screens/chests/ChestWheelPanel.h"
#include "screens/rewards/RewardPanelController.h"
#include "screens/store/StorePanelController.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"
#include "world/inventory/InventoryController.h"
#include "world/player/PlayerLevelXPController.h"

namespace game::testing {
namespace {

// Drives the four chest panels in a booted camp: show one through ShowChoice or ShowPanel, step
// time until it has opened or settled, press a button, then read the reward panel and the
// inventory. Rolls are made predictable by replacing the configuration, by overwriting the cards
// after they are shown, or by repeating a roll many times. What a gem take has charged shows in
// Held, and what it owes shows in PendingPaidRewards. Configuration and purchases are static state
// that outlives a test, so the fixture resets both in TearDown.
constexpr const char* kGems = "hc_item";

// Asks for the whole hierarchy, so a button inside a hidden container counts as not shown.
bool Shown(const engine::Ref<engine::Button>& button) { return button && button->gameObject()->activeInHierarchy(); }

// Makes a drop row whose Id is the reward's id with "_row" added; a VIP fallback refers to a row
// by that Id. The name and description are the same for all rows, as the tests here do not read
// them.
ChestChoiceReward Offer(std::string id, int32_t amount, PurchaseMethod method, int32_t price = 0) {
    ChestChoiceReward row;
    row.Id = id + "_row";
    row.Name = "UI.Chest.Meat";
    row.Description = "UI.Chest.MeatDesc";
    // The id is moved from here, so row.Id has to be built before this line.
    row.ChoiceReward = RewardMap(std::move(id), amount);
    row.PurchaseMethod = method;
    row.Price = price;
    return row;
}

// Boots a new game to the camp for each test. Tests reach the panels through their singletons and
// must fetch them again after a restart.
class ChestMinigamePanelsTest : public ::testing::Test {
protected:
    void SetUp() override { scenario::BootToCamp(game_); }
    // Both are shared by the whole process: an edited configuration or a VIP purchase left behind
    // would change the tests that follow.
    void TearDown() override {
        GameConfig::SetCurrent(nullptr);
        IAPManager::purchasedNonConsumables().clear();
    }

    /// The shipped configuration with `edit` applied, in use from now on.
    template <class Edit> void EditConfig(Edit edit) {
        // Edits a copy and swaps it in, so the configuration in use is not altered in place and
        // the edit ends with TearDown.
        auto copy = std::make_shared<GameConfig>(GameConfig::Current());
        edit(*copy);
        GameConfig::SetCurrent(copy);
    }
    // The number of choice chests shown before this one: 0 makes the next chest the very first, 6
    // makes it the seventh.
    static void SetChoiceCount(int32_t n) { Database::Instance().SetData(ChestChoiceComponent::kDropCountKey, n, true); }
    static int32_t Held(std::string_view item) { return InventoryController::Instance().GetAmount(item); }
    // Marks the no-adverts purchase as owned. It lasts until the set is cleared, so a test that
    // mixes VIP and ordinary cases has to clear it between them.
    static void Vip() { IAPManager::purchasedNonConsumables().insert(std::string(GameConfig::VIPNoAdsId)); }

    ChestChoicePanel& ShowChoice(int32_t count, bool videoChest = false) {
        // Set before Display, which picks the chest's kind by this count and raises it by one.
        SetChoiceCount(count);
        ChestChoicePanel* panel = ChestChoicePanel::Instance();
        EXPECT_NE(panel, nullptr);
        panel->Display(videoChest);
        // Long enough for the opening animation to end, which IsAnimating confirms below.
        game_.StepSeconds(2.0);
        EXPECT_TRUE(panel->IsOpen());
        EXPECT_FALSE(panel->IsAnimating());
        return *panel;
    }
    // The time is the caller's choice: the trail and the wheel need 5 to 6 seconds to settle,
    // while the multiplier gets a fraction of a second because its needle has to be still moving.
    template <class Panel> Panel& ShowPanel(double seconds) {
        Panel* panel = Panel::Instance();
        EXPECT_NE(panel, nullptr);
        panel->Display();
        game_.StepSeconds(seconds);
        EXPECT_TRUE(panel->IsOpen());
        return *panel;
    }
    RewardPanelController& Rewards() { return *RewardPanelController::Instance(); }

    support::GameHarness game_;
};

// ---- choice ----

TEST_F(ChestMinigamePanelsTest, TheFirstChoiceChestTakesAllForFreeWithoutTheGemOffer) {
    // A count of 0 marks the player's first choice chest, which has its own list of drops and is
    // free.
    ChestChoicePanel& panel = ShowChoice(0);
    ASSERT_EQ(panel.activeComponents.size(), 3u);
    // The very first list holds a gem card, and still nothing costs gems.
    const bool gemCard = std::any_of(panel.activeComponents.begin(), panel.activeComponents.end(),
                                     [](const auto& card) { return card->Reward.PurchaseMethod == PurchaseMethod::HC; });
    EXPECT_TRUE(gemCard);
    EXPECT_TRUE(Shown(panel.TakeAllFreeButton));
    EXPECT_FALSE(Shown(panel.TakeAllRVButton));
    EXPECT_FALSE(Shown(panel.TakeAllHCButton));
    EXPECT_FALSE(panel.OfferContainer->gameObject()->activeSelf());
    // Display itself counts the chest, from 0 to 1, before anything is taken.
    EXPECT_EQ(Database::Instance().GetData(ChestChoiceComponent::kDropCountKey, int32_t{0}), 1);
    std::set<std::string> ids;
    for (const auto& card : panel.activeComponents) ids.insert(card->Reward.ChoiceReward.id);
    EXPECT_EQ(ids.size(), 3u) << "no two cards carry the same reward";
    panel.TakeAllFreeButton->Click();
    EXPECT_FALSE(panel.IsOpen());
    // Rewards is keyed by id, so three entries also need the three cards to differ.
    EXPECT_EQ(Rewards().Rewards.size(), 3u);
}

TEST_F(ChestMinigamePanelsTest, EverySeventhChoiceChestShowsTheGoldenCards) {
    // The count is the one before the chest is shown, so gold falls where count + 1 is a multiple
    // of 7: 6 gives the 7th chest and 13 the 14th, while 5 and 7 give the 6th and the 8th.
    for (const auto& [count, golden] : {std::pair{5, false}, {6, true}, {7, false}, {13, true}}) {
        ChestChoicePanel& panel = ShowChoice(count);
        EXPECT_EQ(panel.activeComponents.front() == panel.GoldenComponents.front(), golden) << count;
        // Both sets of cards stay in the panel and one is switched off, so each set is checked
        // along with the active list.
        for (const auto& card : panel.GoldenComponents) EXPECT_EQ(card->gameObject()->activeSelf(), golden) << count;
        for (const auto& card : panel.Components) EXPECT_EQ(card->gameObject()->activeSelf(), !golden) << count;
        panel.Close();
    }
}

TEST_F(ChestMinigamePanelsTest, TheTakeAllButtonAndPriceFollowTheCards) {
    // Each row puts three chosen cards on the panel and names the take-all button and the price
    // that must follow.
    struct Case {
        const char* name;
        std::vector<ChestChoiceReward> cards;
        bool videoChest, vip;
        const char* shown; // "free", "video" or "gems"
        int32_t price;
    };
    // The price adds up by payment and not by amount: 5 for a free card, 20 for a video card, and
    // a gem card's own price. So 5 + 20 + 30 = 55, 5 + 20 + 20 = 45, and with the free worker 5 +
    // 20 + 5 = 30. A gem card asks for gems unless the chest itself came by video, and a worker
    // asks for gems even then.
    const Case cases[] = {
        {"free, video and 30 gems", {Offer("meat", 30, PurchaseMethod::Free), Offer("wood", 20, PurchaseMethod::RV),
                                     Offer("bone_0", 5, PurchaseMethod::HC, 30)}, false, false, "gems", 55},
        {"a video chest with a gem card", {Offer("meat", 30, PurchaseMethod::Free), Offer("wood", 20, PurchaseMethod::RV),
                                           Offer("bone_0", 5, PurchaseMethod::HC, 30)}, true, false, "video", 55},
        {"no gem card", {Offer("meat", 30, PurchaseMethod::Free), Offer("wood", 20, PurchaseMethod::RV),
                         Offer("stone", 20, PurchaseMethod::RV)}, false, false, "video", 45},
        {"a free worker", {Offer("worker", 1, PurchaseMethod::Free), Offer("wood", 20, PurchaseMethod::RV),
                           Offer("meat", 20, PurchaseMethod::Free)}, true, false, "gems", 30},
        {"VIP with its free chest video", {Offer("meat", 30, PurchaseMethod::Free), Offer("wood", 20, PurchaseMethod::RV),
                                           Offer("bone_0", 5, PurchaseMethod::HC, 30)}, false, true, "free", 55},
    };
    for (const Case& c : cases) {
        if (c.vip) Vip();
        // A count of 1 avoids both special chests, the free first one and the golden seventh.
        ChestChoicePanel& panel = ShowChoice(1, c.videoChest);
        // Replaces the rolled offers after Display, so the outcome of the rolls does not matter.
        // RefreshTakeAll has to follow, because the button and price were worked out from the old
        // cards.
        for (size_t i = 0; i < c.cards.size(); ++i) panel.activeComponents[i]->Reward = c.cards[i];
        panel.RefreshTakeAll(false);
        const std::string shown = Shown(panel.TakeAllFreeButton) ? "free"
                                  : Shown(panel.TakeAllRVButton) ? "video"
                                  : Shown(panel.TakeAllHCButton) ? "gems"
                                                                 : "none";
        EXPECT_EQ(shown, c.shown) << c.name;
        // The chain above stops at the first button it finds; this sum makes sure that no second
        // one is shown beside it.
        EXPECT_EQ(Shown(panel.TakeAllFreeButton) + Shown(panel.TakeAllRVButton) + Shown(panel.TakeAllHCButton), 1)
            << c.name;
        // The price is worked out for every set of cards, even when the button shown is not the
        // gem one.
        EXPECT_EQ(panel.takeAllPrice, c.price) << c.name;
        if (shown == "gems") {
            EXPECT_EQ(panel.TakeAllHCLabel->text(), std::to_string(c.price)) << c.name;
        }
        if (std::string(c.shown) == "free") {
            // Taking it uses the free video up, and a worker card is never doubled.
            panel.TakeAllFreeButton->Click();
            EXPECT_FALSE(AdsUtils::IsVIPFreeRVAvailable(AdsUtils::VIPGroupChest)) << c.name;
        }
        panel.Close();
        // Ends the VIP state before the next row is shown.
        IAPManager::purchasedNonConsumables().clear();
    }
}

TEST_F(ChestMinigamePanelsTest, AGemTakeAllWithAWorkerIsChargedOnceAndNeverDoubled) {
    ChestChoicePanel& panel = ShowChoice(1);
    // Costs 5 for the worker, 20 for the wood and 30 for the bone: 55 gems in all.
    const ChestChoiceReward cards[] = {Offer("worker", 1, PurchaseMethod::Free), Offer("wood", 20, PurchaseMethod::RV),
                                       Offer("bone_0", 5, PurchaseMethod::HC, 30)};
    for (size_t i = 0; i < 3; ++i) panel.activeComponents[i]->Reward = cards[i];
    panel.RefreshTakeAll(false);
    ASSERT_TRUE(Shown(panel.TakeAllHCButton));
    InventoryController::Instance().AddItem(kGems, 60);
    panel.TakeAllHCButton->Click();
    panel.TakeAllHCButton->Click(); // the panel has closed: nothing more is charged
    // 60 held less the price of 55.
    EXPECT_EQ(Held(kGems), 5);
    const auto pending = RewardPanelController::PendingPaidRewards();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_FALSE(pending.front().canDouble) << "a worker is never doubled";
    // The three cards share one pending record, so they are granted together.
    EXPECT_EQ(pending.front().rewards.size(), 3u);
}

TEST_F(ChestMinigamePanelsTest, OfferAmountsScaleAndRound) {
    // The level's meat multiplier applies first, then the minimum of 30, then tens; then the card's multiplier.
    const int32_t meat = PlayerLevelXPController::Instance().LevelXPData().MeatMultiplier;
    // An ASSERT, because with another multiplier the meat amounts below would all be wrong for a
    // reason that has nothing to do with the rounding.
    ASSERT_EQ(meat, 5) << "the rows below assume the first level's meat multiplier";
    struct Case {
        ChestChoiceReward row;
        float multiplier;
        int32_t amount;
    };
    // The first row is not meat, so the level leaves it alone: 30 x 1.5 = 45. That 45 also shows
    // that the card's multiplier comes last, as its result is not rounded to tens.
    const Case cases[] = {{Offer("bone_0", 30, PurchaseMethod::Free), 1.5f, 45},
                          {Offer("meat", 4, PurchaseMethod::Free), 1.0f, 30},  // 20, raised to 30
                          {Offer("meat", 11, PurchaseMethod::Free), 1.0f, 60}, // 55 rounds up to 60
                          {Offer("meat", 7, PurchaseMethod::Free), 1.5f, 60}}; // 35 -> 40, x1.5
    ChestChoicePanel& panel = ShowChoice(1);
    ChestChoiceComponent& card = *panel.activeComponents.front();
    for (const Case& c : cases) {
        // A pool with a single row makes the roll certain.
        EditConfig([&](GameConfig& config) { config.PossibleChestDrops = {c.row}; });
        card.RewardMultiplier = c.multiplier;
        EXPECT_EQ(card.GenerateReward(true, {}).ChoiceReward.amount, c.amount) << c.row.ChoiceReward.id;
    }
}

TEST_F(ChestMinigamePanelsTest, AnEmptyPoolRollsAgainWithoutTheIgnoredIds) {
    // One free row and one gem row, so ignoring bone_0 leaves a free roll with an empty pool.
    EditConfig([](GameConfig& config) {
        config.PossibleChestDrops = {Offer("bone_0", 3, PurchaseMethod::Free), Offer("wood", 20, PurchaseMethod::HC, 10)};
    });
    ChestChoicePanel& panel = ShowChoice(1);
    ChestChoiceComponent& card = *panel.activeComponents.front();
    // A free roll that may not repeat bone_0 finds nothing else free: it repeats bone_0 rather than nothing.
    const ChestChoiceReward reward = card.GenerateReward(true, {"bone_0"});
    EXPECT_EQ(reward.ChoiceReward.id, "bone_0");
    // The roll gives up the ignore list, not the demand for a free card: it does not fall back to
    // the gem row.
    EXPECT_EQ(reward.PurchaseMethod, PurchaseMethod::Free);
    // A roll of any payment takes the gem row when bone_0 is taken.
    EXPECT_EQ(card.GenerateReward(false, {"bone_0"}).ChoiceReward.id, "wood");
}

TEST_F(ChestMinigamePanelsTest, AWorkerIsOfferedOnlyWhileTheKeepHasAnEmptySlot) {
    EditConfig([](GameConfig& config) {
        config.PossibleChestDrops = {Offer("worker", 1, PurchaseMethod::Free), Offer("bone_0", 3, PurchaseMethod::Free)};
    });
    ChestChoicePanel& panel = ShowChoice(1);
    ChestChoiceComponent& card = *panel.activeComponents.front();
    // Rolls 30 times and reports whether a worker came up. If both rows are equally likely,
    // missing it every time has a chance of about one in a billion, so false can be read as "not
    // offered".
    const auto offered = [&card] {
        for (int i = 0; i < 30; ++i)
            if (card.GenerateReward(true, {}).ChoiceReward.id == "worker") return true;
        return false;
    };
    BuildingHarvestController* keep = nullptr;
    for (const auto& building : BuildingHarvestController::ActiveBuildings())
        if (building && building->Id == "keep") keep = building.Get();
    // The rest needs the keep's saved id, so the test stops here if no active building is the
    // keep.
    ASSERT_NE(keep, nullptr);
    BuildingsSlotController& slots = BuildingsSlotController::Instance();
    // The first keep has no slot yet; a keep of level 1 has two, then both filled.
    EXPECT_FALSE(slots.HasFreeWorkerSlots("keep", keep->SavedId()));
    EXPECT_FALSE(offered());
    // Writes the building's level straight into the save, which opens the slots without paying for
    // an upgrade.
    Database::Instance().SetData("b_level_" + std::to_string(keep->SavedId()), int32_t{1}, true);
    ASSERT_TRUE(slots.HasFreeWorkerSlots("keep", keep->SavedId()));
    EXPECT_TRUE(offered());
    const WorkerData* kind = DataLoader::Instance().GetRandomWorkerData();
    ASSERT_NE(kind, nullptr);
    // Fills the slots one by one. The limit of 4 stops the loop should an assignment not take up a
    // slot; the ASSERT after it then fails.
    for (int i = 0; i < 4 && slots.HasFreeWorkerSlots("keep", keep->SavedId()); ++i)
        slots.AssignWorkerInstance("keep", keep->SavedId(), BuildingsSlotController::CreateWorkerInstance(kind->id),
                                   false, std::nullopt);
    ASSERT_FALSE(slots.HasFreeWorkerSlots("keep", keep->SavedId()));
    // Despite its name the count does not fall as slots are filled, so code that wants to know
    // whether a worker fits has to ask HasFreeWorkerSlots.
    EXPECT_GT(slots.GetFreeWorkerSlotCount("keep", keep->SavedId()), 0) << "a full keep keeps its capacity";
    EXPECT_FALSE(offered()) << "a full keep offers no worker";
}

TEST_F(ChestMinigamePanelsTest, AVipPlayerGetsTheFallbackOfAVideoOfferAndDinosaursForGems) {
    // Comes before the panel is shown and the offers are rolled, since both depend on it.
    Vip();
    EditConfig([](GameConfig& config) {
        ChestChoiceReward video = Offer("meat", 10, PurchaseMethod::RV);
        // Names the row by its Id, not by its reward, and Offer made that Id by adding "_row".
        video.VipIdFallback = "bone_0_row";
        ChestChoiceReward dino = Offer("dino", 1, PurchaseMethod::Free);
        ChestChoiceReward fallback = Offer("bone_0", 3, PurchaseMethod::Free);
        ChestChoiceReward vipOnly = Offer("stone", 20, PurchaseMethod::Free);
        vipOnly.VIPOnly = true;
        config.PossibleChestDrops = {video, fallback, vipOnly};
        // Used while the saved count is 0; the other list serves the chests after the first.
        config.FirstChestDrops = {dino};
        config.ChanceForRVEggChoiceReward = -1; // a free dinosaur always turns into a video offer
    });
    ChestChoicePanel& panel = ShowChoice(1);
    ChestChoiceComponent& card = *panel.activeComponents.front();
    std::set<std::string> ids;
    // 40 rolls, so that both rewards turn up in the set, while a single video offer among them is
    // enough to fail the test.
    for (int i = 0; i < 40; ++i) {
        const ChestChoiceReward reward = card.GenerateReward(false, {});
        ids.insert(reward.ChoiceReward.id);
        EXPECT_NE(reward.PurchaseMethod, PurchaseMethod::RV);
    }
    EXPECT_EQ(ids, (std::set<std::string>{"bone_0", "stone"})) << "meat by video became its fallback";
    // The very first chest's dinosaur offer, turned to a video, asks gems of a VIP player instead.
    SetChoiceCount(0);
    // Rolled from the first chest's list, as the count has just been set back to 0.
    const ChestChoiceReward dino = card.GenerateReward(false, {});
    EXPECT_EQ(dino.PurchaseMethod, PurchaseMethod::HC);
    // "dino" in a row is a placeholder; the roll puts the id of an actual dinosaur in its place.
    EXPECT_NE(dino.ChoiceReward.id, "dino");
    EXPECT_GT(dino.Price, 0);
    // The switch lands on the rolled copy, not on the configuration.
    EXPECT_EQ(GameConfig::Current().FirstChestDrops.front().PurchaseMethod, PurchaseMethod::Free);
}

TEST_F(ChestMinigamePanelsTest, AGemCardShortOfGemsOpensTheStoreAboveAndTakesNothing) {
    ChestChoicePanel& panel = ShowChoice(1);
    ChestChoiceComponent& card = *panel.activeComponents.front();
    card.Reward = Offer("bone_0", 5, PurchaseMethod::HC, 40);
    // One gem short of the price of 40.
    InventoryController::Instance().AddItem(kGems, 39);
    // Calls the card's own handler, the same one that is tried again below once the gems are
    // there.
    card.ChooseHC();
    game_.StepFrames(2);
    EXPECT_EQ(Held(kGems), 39);
    EXPECT_TRUE(panel.IsOpen());
    StorePanelController* store = StorePanelController::Instance();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->IsOpen());
    // Among siblings the later one is drawn over the earlier, so a higher index means on top.
    EXPECT_GT(store->transform()->GetSiblingIndex(), panel.transform()->GetSiblingIndex()) << "the store is above";
    store->Close();
    // Brings the total to exactly 40: holding the price and no more is enough, and leaves 0.
    InventoryController::Instance().AddItem(kGems, 1);
    card.ChooseHC();
    EXPECT_EQ(Held(kGems), 0);
    EXPECT_FALSE(panel.IsOpen());
    // Charged and pending in the one save: the reward waits on the device until it is granted.
    const auto pending = RewardPanelController::PendingPaidRewards();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending.front().rewards.at("bone_0"), 5);
    // The pending record carries the payload as well, so a reward granted later still has it.
    EXPECT_EQ(pending.front().replaceMaxGacha, "bone_1");
    // A second press after the take charges nothing.
    InventoryController::Instance().AddItem(kGems, 40);
    card.ChooseHC();
    EXPECT_EQ(Held(kGems), 40);
}

TEST_F(ChestMinigamePanelsTest, TheGemOfferSavesTheBoughtGemsBeforeShowingThemAndTheChoiceStaysOpen) {
    ChestChoicePanel& panel = ShowChoice(1);
    // The button sells the product named here, and the amount expected below is read from the same
    // row.
    ASSERT_EQ(panel.IapId, "hc_pack_0");
    panel.OfferButton->Click();
    // Gives the purchase time to go through and the reward panel time to open.
    game_.StepSeconds(1.0);
    const auto pending = RewardPanelController::PendingPaidRewards();
    // The command in the message runs on a failure only, as the stream after a passing ASSERT is
    // not evaluated.
    ASSERT_EQ(pending.size(), 1u) << game_.Run("show purchases screen").out;
    const StoreData* row = DataLoader::Instance().GetStoreData("hc_pack_0");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(pending.front().rewards.at(kGems), row->rewardAmount);
    EXPECT_FALSE(pending.front().canDouble);
    EXPECT_FALSE(panel.OfferContainer->gameObject()->activeSelf());
    // The flag goes along with the container, so the offer is off as state and not merely hidden.
    EXPECT_FALSE(panel.showHCTopUpOffer);
    EXPECT_TRUE(panel.IsOpen()) << "the player pays the cards with the new gems";
    EXPECT_NE(Rewards().phase(), RewardPanelController::Phase::Closed);
}

TEST_F(ChestMinigamePanelsTest, AFailedVideoLeavesTheChoicePanelOpen) {
    ChestChoicePanel& panel = ShowChoice(1);
    ChestChoiceComponent& card = *panel.activeComponents.front();
    card.Reward = Offer("bone_0", 5, PurchaseMethod::RV);
    // Has to be set before ChooseRV starts the video. Closing it early means that no reward was
    // earned.
    game_.standIns().ads->script.rewardedOutcome = platform::AdScript::RewardedOutcome::ClosedEarly;
    card.ChooseRV();
    game_.StepSeconds(1.0);
    EXPECT_TRUE(panel.IsOpen());
    EXPECT_EQ(Rewards().phase(), RewardPanelController::Phase::Closed);
}

// ---- lucky trail ----

TEST_F(ChestMinigamePanelsTest, TheTrailCoversFourSocketsFromItsStartAtTheEnd) {
    struct Case {
        float v;
        int start, n;
        std::vector<int> covered;
    };
    // The list depends on start and n, whatever v is. From 5 in a ring of 8 it runs 5, 6, 7 and
    // wraps to 0. A ring of 3 gives 1, 2, 0 and stops there, as a socket is not covered twice.
    const Case cases[] = {{1.0f, 5, 8, {5, 6, 7, 0}}, {1.0f, 0, 8, {0, 1, 2, 3}}, {0.5f, 2, 8, {2, 3, 4, 5}},
                          {0.03f, 7, 8, {7, 0, 1, 2}}, {1.0f, 1, 3, {1, 2, 0}},  {0.0f, 0, 1, {0}}};
    for (const Case& c : cases)
        EXPECT_EQ(ChestLuckyTrailPanel::Covered(c.v, c.start, c.n), c.covered) << c.v << " " << c.start << " " << c.n;
    // An empty ring gives an empty list, without a remainder by zero.
    EXPECT_TRUE(ChestLuckyTrailPanel::Covered(1.0f, 0, 0).empty());
}

// The gem price for the rarity of the dinosaur. An unknown id gives -1 and not 0, because 0 is the
// valid price of a ring without dinosaurs and would hide the mistake.
int32_t EggPrice(const std::string& id) {
    const DinoData* dino = DataLoader::Instance().GetDinoData(id);
    return dino ? GameConfig::Current().GetRarityInfo(dino->rarity).HCEggCost : -1;
}

TEST_F(ChestMinigamePanelsTest, TheTrailTicksWhereItStopsAndPricesOnlyItsOwnDinosaur) {
    ChestLuckyTrailPanel& trail = ShowPanel<ChestLuckyTrailPanel>(6.0);
    ASSERT_TRUE(trail.IsSettled());
    ASSERT_EQ(trail.ChestRewardSockets.size(), 8u);
    // The start can differ from one display to the next, so the expected sockets are worked out
    // from it: a start of 6 gives 6, 7, 0, 1.
    const int start = trail.start();
    std::vector<int> expected;
    for (int i = 0; i < 4; ++i) expected.push_back((start + i) % 8);
    EXPECT_EQ(trail.SelectedSockets, expected);
    for (int i = 0; i < 8; ++i) {
        const bool won = std::find(expected.begin(), expected.end(), i) != expected.end();
        EXPECT_EQ(trail.ChestRewardSockets[i].Tick->activeSelf(), won) << i;
    }
    EXPECT_TRUE(Shown(trail.CollectButton));
    EXPECT_TRUE(Shown(trail.CollectAllRVButton));
    // The ring's one dinosaur prices the take-all; the next display prices its own dinosaur only.
    EXPECT_EQ(trail.HCValue, EggPrice(trail.ChestRewardSockets[0].FinalRewardId));
    trail.Close();
    ChestLuckyTrailPanel& again = ShowPanel<ChestLuckyTrailPanel>(6.0);
    // A price carried over from the first display would show up here as the sum of two dinosaurs.
    EXPECT_EQ(again.HCValue, EggPrice(again.ChestRewardSockets[0].FinalRewardId));
    EXPECT_EQ(again.CollectAllHCCost->text(), std::to_string(again.HCValue));
    // Exactly one child: a second display must clear the icons of the first before it adds its
    // own.
    for (auto& socket : again.ChestRewardSockets) EXPECT_EQ(socket.RewardContainer->childCount(), 1);
}

TEST_F(ChestMinigamePanelsTest, TheTrailsTakesHandOverTheirSocketsWithTheirPayloads) {
    // The first pass takes the four won sockets, the second takes all eight by video.
    for (const bool all : {false, true}) {
        ChestLuckyTrailPanel& trail = ShowPanel<ChestLuckyTrailPanel>(6.0);
        // Gathered before the click, while the panel still shows the sockets it is about to hand
        // over.
        std::vector<RewardMap> expected;
        for (int i = 0; i < 8; ++i)
            if (all || std::find(trail.SelectedSockets.begin(), trail.SelectedSockets.end(), i) !=
                           trail.SelectedSockets.end())
                expected.emplace_back(trail.ChestRewardSockets[i].FinalRewardId,
                                      trail.ChestRewardSockets[i].FinalRewardAmount);
        if (all) {
            trail.CollectAllRVButton->Click();
            // The video has to end before its rewards are handed over; the plain collect above
            // needs no time at all.
            game_.StepSeconds(1.0);
        } else {
            trail.CollectButton->Click();
        }
        EXPECT_FALSE(trail.IsOpen()) << all;
        if (!all) {
            EXPECT_EQ(trail.SelectedSockets.size(), 4u);
        }
        // Sockets with the same reward are joined, so four sockets may give fewer than four
        // entries. Merging the expected list first makes the two sizes comparable.
        EXPECT_EQ(Rewards().Rewards.size(), MergeRewardList(expected).size()) << all;
        EXPECT_EQ(Rewards().payload.replace_max_gacha.has_value(), all) << "only collect all carries the payload";
        EXPECT_TRUE(Rewards().dooberRewards);
        // Starts over, so that the second pass does not find the first pass's rewards on the
        // reward panel.
        game_.Restart();
        scenario::BootToCamp(game_);
    }
}

TEST_F(ChestMinigamePanelsTest, ATrailWithoutDinosaursCostsNoGemsAndMeatScales) {
    Vip();
    ChestLuckyTrailPanel* trail = ChestLuckyTrailPanel::Instance();
    // Changes the configured RewardId before Display, which works out each socket's final id and
    // amount from it.
    for (auto& socket : trail->ChestRewardSockets)
        if (socket.RewardId == "dino") socket.RewardId = "bone_0";
    ChestLuckyTrailPanel& shown = ShowPanel<ChestLuckyTrailPanel>(6.0);
    EXPECT_EQ(shown.HCValue, 0);
    EXPECT_EQ(shown.CollectAllHCCost->text(), "0");
    EXPECT_TRUE(Shown(shown.CollectAllHCButton)) << "a VIP player collects all by gems";
    for (const auto& socket : shown.ChestRewardSockets)
        if (socket.RewardId == "meat") {
            // 5 is the meat multiplier of the first level. The configured amount is cut to a whole
            // number before it is multiplied.
            EXPECT_EQ(socket.FinalRewardAmount, static_cast<int32_t>(socket.RewardAmount) * 5);
        }
    shown.CollectAllHCButton->Click();
    EXPECT_FALSE(shown.IsOpen()) << "a price of 0 takes nothing and collects all";
    // Eight sockets merge into three ids.
    EXPECT_EQ(Rewards().Rewards.size(), 3u) << "bone_0, meat and resources";
}

// ---- multiplier ----

TEST_F(ChestMinigamePanelsTest, TheNeedleReadsTheSegmentThatBeginsAtOrLeftOfIt) {
    // A tenth of a second opens the panel and leaves the needle sweeping.
    ChestMultiplierPanel& panel = ShowPanel<ChestMultiplierPanel>(0.1);
    // Five thresholds bound four segments, one for each multiplier.
    ASSERT_EQ(panel.NeedleThresholds.size(), 5u);
    ASSERT_EQ(panel.Multipliers, (std::vector<float>{1, 2, 3, 5}));
    for (int i = 0; i < 4; ++i) {
        const float x = panel.NeedleThresholds[i]->position().x;
        EXPECT_EQ(panel.SegmentAt(x), i) << "exactly at a threshold";
        // Just left of a threshold belongs to the segment before it. Left of the first one there
        // is none, so the index stays at 0 instead of -1.
        EXPECT_EQ(panel.SegmentAt(x - 0.01f), std::max(0, i - 1));
    }
    EXPECT_EQ(panel.SegmentAt(panel.NeedleThresholds[4]->position().x), 3) << "the bar's end is in the last segment";
    // As the needle sweeps, the label under it is 1.5 times as large and the buttons read its amount.
    std::set<int> seen;
    for (int frame = 0; frame < 60; ++frame) {
        game_.StepFrames(1);
        // Collects the segments the needle passes; all four have to turn up within the 60 frames.
        seen.insert(panel.currentIndex);
        // The label sizes are compared once the needle has left segment 0 for the first time.
        for (size_t i = 0; i < panel.MultiplierLabels.size(); ++i)
            if (panel.currentIndex != 0 || seen.size() > 1) {
                EXPECT_FLOAT_EQ(panel.MultiplierLabels[i]->transform()->localScale().x,
                                static_cast<int>(i) == panel.currentIndex ? 1.5f : 1.0f);
            }
        // Cut to a whole number so that the expected text reads "Take x3" and not a float with
        // decimals.
        const int32_t amount = static_cast<int32_t>(panel.Multipliers[panel.currentIndex]);
        EXPECT_EQ(panel.RVButtonMultiplierLabel->text(), "Take x" + std::to_string(amount));
    }
    EXPECT_EQ(seen.size(), 4u) << "a sweep passes every segment";
}

TEST_F(ChestMinigamePanelsTest, AVideoTakesTheSegmentUnderTheHaltedNeedleAfterTwoSeconds) {
    ChestMultiplierPanel& panel = ShowPanel<ChestMultiplierPanel>(0.1);
    // Wait for the needle over the 3 segment, then press.
    for (int frame = 0; frame < 120 && panel.currentIndex != 2; ++frame) game_.StepFrames(1);
    // Fails here if the needle did not reach the segment within the 120 frames, since every number
    // below depends on it.
    ASSERT_EQ(panel.currentIndex, 2);
    // Kept before the press, as the panel closes before the reward is checked.
    const std::string dino = panel.reward.id;
    panel.MultiplyRVButton->Click();
    EXPECT_TRUE(panel.isStopped);
    game_.StepSeconds(1.5);
    EXPECT_EQ(panel.currentIndex, 2) << "the halted needle stays";
    EXPECT_EQ(Rewards().phase(), RewardPanelController::Phase::Closed);
    game_.StepSeconds(4.0); // the advert fades and the video, then the 2 s pause of a take above 1
    EXPECT_FALSE(panel.IsOpen());
    // Segment 2 stands for a multiplier of 3, so one dinosaur becomes three.
    EXPECT_EQ(Rewards().Rewards.at(dino), 3);
    EXPECT_EQ(Rewards().payload.replace_max_gacha, std::optional<std::string>("bone_1"));
}

TEST_F(ChestMinigamePanelsTest, TakingOneGrantsAtOnce) {
    ChestMultiplierPanel& panel = ShowPanel<ChestMultiplierPanel>(0.3);
    const std::string dino = panel.reward.id;
    panel.MultiplyFreeButton->Click();
    // No time is stepped after the click: a take of one skips the pause and hands over within the
    // press.
    EXPECT_FALSE(panel.IsOpen());
    EXPECT_EQ(Rewards().Rewards.at(dino), 1);
}

TEST_F(ChestMinigamePanelsTest, AMultipliedGemTakeIsOnTheDeviceBeforeTheNeedleHasStood) {
    // Turns the video take into a gem take, so it must be set before the panel is shown.
    Vip();
    ChestMultiplierPanel& panel = ShowPanel<ChestMultiplierPanel>(0.1);
    ASSERT_TRUE(Shown(panel.MultiplyHCButton));
    for (int frame = 0; frame < 120 && panel.currentIndex != 3; ++frame) game_.StepFrames(1);
    ASSERT_EQ(panel.currentIndex, 3);
    // Exactly the price, so a correct charge leaves 0.
    InventoryController::Instance().AddItem(kGems, panel.hcPrice);
    const std::string dino = panel.reward.id;
    panel.MultiplyHCButton->Click();
    EXPECT_EQ(Held(kGems), 0);
    // No frame has passed since the click, so the charge and the pending record come from the same
    // call, and a game closed during the pause still owes the reward.
    const auto pending = RewardPanelController::PendingPaidRewards();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending.front().rewards.at(dino), 5);
    // Just past the 2 second pause of a take above 1.
    game_.StepSeconds(2.2);
    EXPECT_FALSE(panel.IsOpen());
    EXPECT_EQ(Rewards().Rewards.at(dino), 5);
}

// ---- wheel ----

TEST_F(ChestMinigamePanelsTest, TheWheelWinsTheSlotAtTheTopAndClicksOncePerChange) {
    ChestWheelPanel* wheel = ChestWheelPanel::Instance();
    ASSERT_NE(wheel, nullptr);
    auto& haptics = *game_.standIns().haptics;
    // Drops the haptics played while booting, which would otherwise be counted as clicks of the
    // wheel.
    haptics.ClearPlayed();
    // Shown directly and not through ShowPanel, because the spin has to be watched frame by frame.
    wheel->Display();
    int changes = 0;
    int top = wheel->GetCurrentlyHighestSlot();
    // The limit of 300 frames keeps a wheel that does not settle from hanging the test; the ASSERT
    // below reports it.
    for (int frame = 0; frame < 300 && !wheel->IsSettled(); ++frame) {
        game_.StepFrames(1);
        const int now = wheel->GetCurrentlyHighestSlot();
        // Adds 1 when another slot has come to the top since the last frame.
        changes += now != top;
        top = now;
    }
    ASSERT_TRUE(wheel->IsSettled());
    EXPECT_GT(changes, 8) << "two to three turns";
    const auto light = std::count(haptics.Played().begin(), haptics.Played().end(), platform::HapticStrength::Light);
    EXPECT_EQ(light, wheel->pinClicks());
    // The wheel and this loop may see the first or the last change at different moments, so one
    // click of difference is allowed.
    EXPECT_NEAR(static_cast<double>(wheel->pinClicks()), changes, 1.0);
    game_.StepSeconds(1.0);
    // Compares the slot found by position with the one the wheel has stored as won.
    EXPECT_EQ(wheel->GetCurrentlyHighestSlot(), wheel->CurrentlyHighestSlot) << "the won slot settles at the top";
    // Two dinosaurs price the take-all.
    int32_t price = 0;
    for (const auto& slot : wheel->Slots)
        if (slot.RewardId == "dino") {
            const DinoData* dino = DataLoader::Instance().GetDinoData(slot.CalculatedReward.id);
            ASSERT_NE(dino, nullptr);
            // Every dinosaur on the wheel adds its price, whichever slot is won, as the take-all
            // hands over all of them.
            price += GameConfig::Current().GetRarityInfo(dino->rarity).HCEggCost;
        }
    EXPECT_EQ(wheel->hcPrice, price);
    // Copied before the press, so the comparison does not depend on what taking does to the slots.
    const RewardMap won = wheel->Slots[wheel->CurrentlyHighestSlot].CalculatedReward;
    wheel->TakeButton->Click();
    EXPECT_EQ(Rewards().payload.replace_max_gacha, std::optional<std::string>("bone_1"));
    EXPECT_TRUE(Rewards().dooberRewards);
    EXPECT_EQ(Rewards().Rewards.size(), 1u);
    EXPECT_EQ(Rewards().Rewards.begin()->first, won.id);
}

TEST_F(ChestMinigamePanelsTest, TheWheelsTakeAllCarriesNoPayload) {
    ChestWheelPanel& wheel = ShowPanel<ChestWheelPanel>(5.0);
    ASSERT_TRUE(wheel.IsSettled());
    wheel.TakeAllRVButton->Click();
    game_.StepSeconds(1.0);
    EXPECT_FALSE(wheel.IsOpen());
    std::vector<RewardMap> all;
    for (const auto& slot : wheel.Slots) all.push_back(slot.CalculatedReward);
    EXPECT_EQ(Rewards().Rewards.size(), MergeRewardList(all).size());
    // The single take sets this payload; the take-all must leave it empty.
    EXPECT_FALSE(Rewards().payload.replace_max_gacha.has_value());
    EXPECT_FALSE(Rewards().dooberRewards);
}

TEST_F(ChestMinigamePanelsTest, TheWheelGivesItsPortraitsBackAndPricesOnlyDinosaurs) {
    // Counted as a difference, since the camp may hold render textures of its own.
    const int before = engine::RenderTexture::LiveCount();
    ChestWheelPanel& wheel = ShowPanel<ChestWheelPanel>(5.0);
    const int shown = engine::RenderTexture::LiveCount();
    EXPECT_EQ(shown - before, 2) << "one portrait for each dinosaur slot";
    wheel.Close();
    ShowPanel<ChestWheelPanel>(5.0);
    // Without the release this would be two higher than after the first display.
    EXPECT_EQ(engine::RenderTexture::LiveCount(), shown) << "a second display gives the first portraits back";
    wheel.Close();
    // Changed on the closed panel, so the next Display builds a wheel without dinosaurs.
    for (auto& slot : wheel.Slots)
        if (slot.RewardId == "dino") slot.RewardId = "meat";
    ShowPanel<ChestWheelPanel>(5.0);
    // Also shows that the price starts from 0 on each display and keeps nothing of the earlier
    // wheels.
    EXPECT_EQ(wheel.hcPrice, 0) << "a wheel without dinosaurs";
    EXPECT_EQ(wheel.TakeAllHCLabel->text(), "0");
}

} // namespace
} // namespace game::testing
