// The special offers, the battle pass, the towers and the daily ladder in the
// shipped camp: countdowns across time away, the display queue, buy-once and
// too-many offers, the level-up rule, grants by quantity; the pass's rows and
// header; floors bought, next and locked; the daily ladder's day and order.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "camp/dinos/DinoInventoryController.h"
#include "core/data/DataLoader.h"
#include "core/save/Database.h"
#include "core/scene/SceneCache.h"
#include "core/session/PlayerData.h"
#include "core/util/ConversionUtils.h"
#include "core/util/Utils.h"
#include "economy/iap/IAPManager.h"
#include "economy/offers/BattlePassController.h"
#include "economy/offers/SpecialOffersController.h"
#include "engine/util/Clock.h"
#include "core/data/GameUtils.h"
#include "world/dinos/DinoController.h"
#include "engine/util/Debug.h"
#include "screens/offers/BattlePassScreens.h"
#include "screens/offers/DailyDevScreens.h"
#include "screens/offers/SpecialOfferPanel.h"
#include "screens/offers/TowerOffers.h"
#include "screens/rewards/RewardPanelController.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"
#include "world/player/PlayerLevelXPController.h"

namespace {

using game::SpecialOffersController;
using support::GameHarness;

bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }
template <class T> bool Shown(const engine::Ref<T>& c) { return c && c->gameObject()->activeSelf(); }

SpecialOffersController& Offers() { return *SpecialOffersController::Instance(); }
game::SpecialOfferPanel* Panel(const std::string& id) {
    return dynamic_cast<game::SpecialOfferPanel*>(Offers().GetPanel(id));
}
float SecondsLeft(const std::string& id) {
    const game::ActiveSpecialOffer* offer = Offers().GetActiveOffer(id);
    return offer != nullptr ? offer->ActiveDuration : -1.0f;
}
bool Queued(const std::string& id) {
    for (const auto& entry : Offers().OfferDisplayQueue)
        if (entry.Alive() && entry.panel->OfferId() == id) return true;
    return false;
}

class OfferScreensTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(scenario::BootToCamp(game_)); }

    void Start(const std::string& id) {
        auto started = game_.Run("cheat offer " + id);
        ASSERT_TRUE(started.ok) << started.err;
    }
    /// Closes every open panel with its Close button, the way a player declines.
    void CloseAll() {
        for (int i = 0; i < 40 && game::SceneCache::Instance().IsAnyPanelOpen(); ++i) {
            if (!game_.Run("press Close").ok && !game_.Run("press Chest").ok) (void)game_.Run("press Continue");
            game_.StepSeconds(0.5);
        }
    }
    /// Waits until the offer's panel shows.
    void WaitOpen(const std::string& id) {
        for (int i = 0; i < 40 && !Panel(id)->IsOpen(); ++i) game_.StepSeconds(0.25);
        ASSERT_TRUE(Panel(id)->IsOpen()) << game_.Run("show offers panels camera").out;
    }
    /// The run is killed and started again at `seconds` after the moment of the kill.
    void KillAndComeBack(double seconds) {
        const engine::DateTime at = engine::Clock::UtcNow();
        game_.Restart();
        engine::Clock::Set(at + engine::TimeSpan::FromSeconds(seconds));
        ASSERT_NO_FATAL_FAILURE(scenario::BootToCamp(game_));
    }
    /// Presses through the reward panel (chest, Continue).
    void TakeReward() {
        game::RewardPanelController* panel = game::RewardPanelController::Instance();
        for (int i = 0; i < 40 && !panel->IsOpen(); ++i) game_.StepSeconds(0.25);
        ASSERT_TRUE(panel->IsOpen()) << game_.Run("show panels").out;
        for (int i = 0; i < 60 && panel->IsOpen(); ++i) {
            game_.StepSeconds(0.5);
            if (!game_.Run("press Chest").ok) (void)game_.Run("press Continue");
        }
        ASSERT_FALSE(panel->IsOpen());
    }
    int32_t PendingAmount(const std::string& id) {
        int32_t total = 0;
        for (const auto& pending : game::RewardPanelController::PendingPaidRewards())
            for (const auto& [key, amount] : pending.rewards)
                if (key == id) total += amount;
        return total;
    }

    GameHarness game_;
};

// ---- the special offers controller ----

// A running offer counts down while the game is closed; one whose time ran out while away is
// gone at the next start, with no label.
TEST_F(OfferScreensTest, TimeAwayCountsDownAndEndsOffers) {
    struct Case {
        double away;
        bool kept;
    };
    for (const Case c : {Case{700, false}, Case{100, true}}) {
        ASSERT_NO_FATAL_FAILURE(Start("starter_pack_0"));
        game_.StepFrames(2);
        Offers().ActiveSpecialOffers.front().ActiveDuration = 600;
        game_.StepFrames(2); // the count writes the list and the time
        game::PlayerData::Save();
        ASSERT_NO_FATAL_FAILURE(KillAndComeBack(c.away));
        if (c.kept) {
            EXPECT_NEAR(SecondsLeft("starter_pack_0"), 500.0f, 15.0f) << "away " << c.away;
            ASSERT_NE(Offers().GetHudLabel("starter_pack_0"), nullptr);
            EXPECT_EQ(Offers().GetHudLabel("starter_pack_0")->Timer->text(),
                      game::ConversionUtils::ToDynamicTimer(SecondsLeft("starter_pack_0")));
        } else {
            EXPECT_EQ(Offers().GetActiveOffer("starter_pack_0"), nullptr) << "away " << c.away;
            EXPECT_EQ(Offers().GetHudLabel("starter_pack_0"), nullptr);
        }
        CloseAll();
    }
}

// The first offer after a long stretch without any is not charged that stretch: a kill right
// after it started, and the next start finds it whole.
TEST_F(OfferScreensTest, AFirstOfferAfterAWeekWithoutOffersKeepsItsTimeAcrossAKill) {
    ASSERT_TRUE(game_.Run("clock +604800").ok);
    game_.StepFrames(2);
    ASSERT_NO_FATAL_FAILURE(Start("starter_pack_0"));
    ASSERT_NO_FATAL_FAILURE(KillAndComeBack(0));
    EXPECT_NEAR(SecondsLeft("starter_pack_0"), 86400.0f, 30.0f) << game_.Run("show offers").out;
}

// A damaged save: an offer the sheet does not know, or one listed twice, is dropped with a
// warning naming it; the rest runs on.
TEST_F(OfferScreensTest, ADamagedOfferListLosesOnlyItsBadEntries) {
    auto saved = std::make_shared<std::vector<game::ActiveSpecialOffer>>(std::vector<game::ActiveSpecialOffer>{
        {"gem_sale_0", 300}, {"no_such_offer", 50}, {"gem_sale_0", 900}});
    game::Database::Instance().SetData(SpecialOffersController::kActiveOffersKey, saved, true);
    game::PlayerData::Save();
    engine::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(KillAndComeBack(0));
    EXPECT_TRUE(log.Contains("active_offers: the offer \"no_such_offer\" in the save is not in the special offers sheet",
                             engine::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("active_offers: the offer \"gem_sale_0\" in the save is listed twice", engine::LogLevel::Warning));
    ASSERT_EQ(Offers().ActiveSpecialOffers.size(), 1u);
    EXPECT_NEAR(SecondsLeft("gem_sale_0"), 300.0f, 15.0f);
}

// The running offers' list in the save follows every frame's count, a start, a reorder and an
// end, also after the key was written over; a list someone took from the save stays as it was taken.
TEST_F(OfferScreensTest, TheSavedOfferListFollowsTheRunningOffers) {
    using List = std::vector<game::ActiveSpecialOffer>;
    const auto stored = [] {
        return game::Database::Instance().GetData(SpecialOffersController::kActiveOffersKey, std::shared_ptr<List>());
    };
    const auto same = [](const List& a, const List& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].Id != b[i].Id || a[i].ActiveDuration != b[i].ActiveDuration) return false;
        return true;
    };
    std::shared_ptr<List> taken;
    List takenThen;
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"a first offer", [&] { ASSERT_NO_FATAL_FAILURE(Start("starter_pack_0")); }},
        {"frames of counting", [] {}},
        {"a list taken",
         [&] {
             taken = stored();
             ASSERT_NE(taken, nullptr);
             takenThen = *taken;
         }},
        {"a second offer", [&] { ASSERT_NO_FATAL_FAILURE(Start("gem_sale_0")); }},
        // As many offers as the saved list holds, but not the same ones at each place.
        {"the two offers swapped", [] { std::swap(Offers().ActiveSpecialOffers[0], Offers().ActiveSpecialOffers[1]); }},
        {"and swapped back", [] { std::swap(Offers().ActiveSpecialOffers[0], Offers().ActiveSpecialOffers[1]); }},
        {"the key written over",
         [] {
             game::Database::Instance().SetData(SpecialOffersController::kActiveOffersKey,
                                                std::make_shared<List>(List{{"gem_sale_0", 5}}), true);
         }},
        {"an offer ended", [] { Offers().ActiveSpecialOffers.front().ActiveDuration = -1.0f; }},
    };
    for (const Step& step : steps) {
        step.change();
        for (int frame = 0; frame < 3; ++frame) {
            game_.StepFrames(1);
            const std::shared_ptr<List> now = stored();
            ASSERT_NE(now, nullptr) << step.what;
            EXPECT_TRUE(same(*now, Offers().ActiveSpecialOffers)) << step.what << ", frame " << frame;
        }
        if (taken) {
            EXPECT_TRUE(same(*taken, takenThen)) << step.what;
        }
    }
    EXPECT_EQ(Offers().ActiveSpecialOffers.size(), 1u);
    EXPECT_NE(game::Database::Instance().SaveText().find("gem_sale_0"), std::string::npos);
    CloseAll();
}

// Console entries that cannot do what they are asked say why.
TEST_F(OfferScreensTest, OfferCheatsNameWhatIsWrong) {
    struct Case {
        const char* line;
        const char* error;
    };
    for (const Case c : {Case{"cheat offer no_such_offer", "no special offer \"no_such_offer\" in the sheets"},
                         Case{"cheat offer treasure_tower_0_floor_1", "no panel of \"treasure_tower_0_floor_1\""},
                         Case{"cheat passpoints 3", "the battle pass does not run"},
                         Case{"cheat passpoints -2", "a whole number above 0"}}) {
        support::CommandResult result = game_.Run(c.line);
        EXPECT_FALSE(result.ok) << c.line;
        EXPECT_NE(result.err.find(c.error), std::string::npos) << c.line << ": " << result.err;
    }
    ASSERT_NO_FATAL_FAILURE(Start("battle_pass_0"));
    ASSERT_TRUE(game_.Run("cheat passpoints 3").ok);
    EXPECT_EQ(game::BattlePassController::Instance().CurrentLevel(), 3) << "level 0's threshold of 1 for each";
    EXPECT_EQ(game::BattlePassController::Instance().CurrentPoints(), 0);
}

// Two offers due together open one after the other; showing a running offer again keeps its time.
TEST_F(OfferScreensTest, QueuedOffersOpenOneAtATimeAndKeepTheirTime) {
    ASSERT_NO_FATAL_FAILURE(Start("starter_pack_0"));
    ASSERT_NO_FATAL_FAILURE(Start("gem_sale_0"));
    ASSERT_NO_FATAL_FAILURE(WaitOpen("starter_pack_0"));
    game_.StepSeconds(2.0);
    EXPECT_FALSE(Panel("gem_sale_0")->IsOpen()) << "one panel at a time";
    EXPECT_TRUE(Queued("gem_sale_0"));
    ASSERT_TRUE(game_.Run("press Close").ok);
    ASSERT_NO_FATAL_FAILURE(WaitOpen("gem_sale_0"));
    ASSERT_TRUE(game_.Run("press Close").ok);
    game_.StepSeconds(10.0);

    const float before = SecondsLeft("starter_pack_0");
    ASSERT_TRUE(game_.Run("press starter_pack_0").ok) << game_.Run("buttons").out;
    ASSERT_NO_FATAL_FAILURE(WaitOpen("starter_pack_0"));
    EXPECT_LE(SecondsLeft("starter_pack_0"), before) << "queued again, the offer kept running";
    EXPECT_GT(SecondsLeft("starter_pack_0"), before - 20.0f);
    EXPECT_FALSE(Panel("starter_pack_0")->triggerFirstClose()) << "a tap on the label plays no focus flight";
}

// A buy-once offer bought: its rewards wait as pending until Continue, granted times the
// quantity paid; it never starts again.
TEST_F(OfferScreensTest, ABuyOnceOfferBoughtTwiceOverGrantsTwiceAndNeverReturns) {
    ASSERT_NO_FATAL_FAILURE(Start("starter_pack_0"));
    ASSERT_NO_FATAL_FAILURE(WaitOpen("starter_pack_0"));
    ASSERT_TRUE(game_.Run("iap next success 2").ok);
    ASSERT_TRUE(game_.Run("press Buy").ok) << game_.Run("buttons").out;
    game_.StepSeconds(1.0);
    EXPECT_EQ(PendingAmount("hc_item"), 300) << "150 gems x 2";
    EXPECT_EQ(PendingAmount("bone_0"), 100);
    EXPECT_EQ(Offers().GetActiveOffer("starter_pack_0"), nullptr);
    EXPECT_EQ(Offers().GetHudLabel("starter_pack_0"), nullptr);
    EXPECT_TRUE(SpecialOffersController::IsNeverShownAgain("starter_pack_0"));
    ASSERT_NO_FATAL_FAILURE(TakeReward());
    EXPECT_EQ(PendingAmount("hc_item"), 0);

    EXPECT_FALSE(game_.Run("cheat offer starter_pack_0").ok);
    game::PlayerLevelXPController::Instance().Override(2, 0);
    Panel("starter_pack_0")->OnLevelUp();
    game_.StepSeconds(1.0);
    EXPECT_EQ(Offers().GetActiveOffer("starter_pack_0"), nullptr);
    EXPECT_FALSE(Panel("starter_pack_0")->IsOpen());
}

// With four offers running no level-up starts a fifth.
TEST_F(OfferScreensTest, FourRunningOffersStartNoNewOne) {
    for (const char* id : {"starter_pack_0", "battle_pass_0", "treasure_tower_0", "dino_offer_0"})
        ASSERT_NO_FATAL_FAILURE(Start(id));
    EXPECT_TRUE(Offers().IsTooManyOffers());
    game::PlayerLevelXPController::Instance().Override(8, 0);
    Panel("gem_sale_0")->OnLevelUp();
    EXPECT_EQ(Offers().GetActiveOffer("gem_sale_0"), nullptr);
    EXPECT_FALSE(Queued("gem_sale_0"));
}

// ---- the offer panels ----

TEST(SpecialOfferPanelRule, StartsAtItsLevelAndEveryRepeatAfter) {
    struct Case {
        int32_t level;
        bool starts;
    };
    // activeAtPlayerLevel 8, again every 8 levels.
    for (const Case c : {Case{8, true}, Case{16, true}, Case{24, true}, Case{7, false}, Case{9, false},
                         Case{12, false}, Case{15, false}, Case{0, false}}) {
        EXPECT_EQ(game::SpecialOfferPanel::IsOfferLevel(c.level, 8, 8), c.starts) << "level " << c.level;
    }
    EXPECT_TRUE(game::SpecialOfferPanel::IsOfferLevel(2, 2, 0));
    EXPECT_FALSE(game::SpecialOfferPanel::IsOfferLevel(4, 2, 0)) << "no repeat interval";
    EXPECT_FALSE(game::SpecialOfferPanel::IsOfferLevel(0, 0, 0)) << "level 0 or less: never";
}

// An owned non-consumable is never offered; an offer running already is queued again at a
// qualifying level-up (ForceOpenOnLevelUp) without the focus flight of a first start.
TEST_F(OfferScreensTest, LevelUpsSkipOwnedProductsAndRequeueRunningOffers) {
    game::PlayerLevelXPController::Instance().Override(8, 0);
    game::IAPManager::purchasedNonConsumables().insert("gem_sale_0");
    Panel("gem_sale_0")->OnLevelUp();
    EXPECT_EQ(Offers().GetActiveOffer("gem_sale_0"), nullptr);
    game::IAPManager::purchasedNonConsumables().erase("gem_sale_0");

    Panel("gem_sale_0")->OnLevelUp();
    ASSERT_NE(Offers().GetActiveOffer("gem_sale_0"), nullptr);
    EXPECT_TRUE(Panel("gem_sale_0")->triggerFirstClose());
    ASSERT_NO_FATAL_FAILURE(WaitOpen("gem_sale_0"));
    ASSERT_TRUE(game_.Run("press Close").ok);
    game_.StepSeconds(1.0);
    game::PlayerLevelXPController::Instance().Override(16, 0);
    Panel("gem_sale_0")->OnLevelUp();
    EXPECT_TRUE(Queued("gem_sale_0"));
    EXPECT_FALSE(Panel("gem_sale_0")->triggerFirstClose());
}

// The HUD label reads its running offer's countdown as it runs (not a copy made at its start).
TEST_F(OfferScreensTest, ALabelShowsItsOffersTimeLeft) {
    ASSERT_NO_FATAL_FAILURE(Start("gem_sale_0"));
    game_.StepFrames(2);
    game::SpecialOfferHUDLabel* label = Offers().GetHudLabel("gem_sale_0");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Timer->text(), "12h 00m");
    ASSERT_TRUE(game_.Run("clock +3700").ok);
    game_.StepFrames(2);
    EXPECT_EQ(label->Timer->text(), "10h 58m");
    EXPECT_EQ(label->gameObject()->name(), "gem_sale_0");
    EXPECT_EQ(label->Icon->sprite, game::Utils::GetIcon("gem_sale_0_icon"));
    EXPECT_FALSE(label->Icon->sprite.empty());
}

// The label formats its countdown only when the whole seconds change: it still follows every
// second it crosses (across the minute, where the form changes), and writes its text again
// when other code has written over it.
TEST_F(OfferScreensTest, ALabelsCountdownFollowsEverySecondItCrosses) {
    ASSERT_NO_FATAL_FAILURE(Start("gem_sale_0"));
    game_.StepFrames(2);
    game::SpecialOfferHUDLabel* label = Offers().GetHudLabel("gem_sale_0");
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(game_.Run("clock +" + std::to_string(static_cast<int>(SecondsLeft("gem_sale_0")) - 62)).ok);
    std::vector<std::string> shown;
    for (int i = 0; i < 40; ++i) {
        game_.StepSeconds(0.1);
        const std::string& text = label->Timer->text();
        EXPECT_EQ(text, game::ConversionUtils::ToDynamicTimer(SecondsLeft("gem_sale_0"))) << "step " << i;
        if (shown.empty() || shown.back() != text) shown.push_back(text);
    }
    EXPECT_GE(shown.size(), 4u);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "59s"), shown.end()) << ::testing::PrintToString(shown);

    label->Timer->SetText("written over");
    game_.StepFrames(1);
    EXPECT_EQ(label->Timer->text(), game::ConversionUtils::ToDynamicTimer(SecondsLeft("gem_sale_0")));
}

// ---- the battle pass ----

class BattlePassScreensTest : public OfferScreensTest {
protected:
    game::BattlePassController& Pass() { return game::BattlePassController::Instance(); }
    game::BattlePassPanel& Ladder() { return *Offers().GetPanel<game::BattlePassPanel>(); }
    /// The pass started, at `level`, with the premium track or not; the ladder open.
    void OpenAt(int32_t level, bool premium) {
        ASSERT_NO_FATAL_FAILURE(Start("battle_pass_0"));
        game::Database& db = game::Database::Instance();
        db.SetData(game::BattlePassController::kLevelKey, level, true);
        db.SetData(game::BattlePassController::kPurchasedKey, premium, true);
        game::BattlePassController::ResetForTests();
        ASSERT_NO_FATAL_FAILURE(WaitOpen("battle_pass_0"));
        for (int i = 0; i < 20 && game::DialogPanelController::Instance()->IsActive(); ++i) {
            game_.Tap(540, 960);
            game_.StepSeconds(0.3);
        }
        game_.StepFrames(3);
    }
    game::BattlePassComponent& Row(int32_t level) {
        const auto& rows = Ladder().components();
        return *rows[rows.size() - 1 - static_cast<size_t>(level)];
    }
};

TEST_F(BattlePassScreensTest, ThePremiumTrackMakesEveryCompletedLevelClaimable) {
    ASSERT_NO_FATAL_FAILURE(OpenAt(2, false));
    EXPECT_TRUE(Shown(Row(0).FreeClaimableState));
    EXPECT_FALSE(Shown(Row(0).PremiumClaimableState));
    EXPECT_TRUE(Shown(Ladder().PurchasePanelButton));
    ASSERT_TRUE(game_.Run("press Premium").ok);
    game_.StepSeconds(1.0);
    ASSERT_TRUE(game_.Run("iap next success").ok);
    ASSERT_TRUE(game_.Run("press BuyPremium").ok) << game_.Run("buttons").out;
    game_.StepSeconds(1.0);
    EXPECT_TRUE(Pass().IsPurchased());
    for (int32_t level : {0, 1}) EXPECT_TRUE(Shown(Row(level).PremiumClaimableState)) << level;
    EXPECT_FALSE(Shown(Row(2).PremiumClaimableState)) << "level 2 is not completed";
    EXPECT_FALSE(Shown(Ladder().PurchasePanelButton));
}

TEST_F(BattlePassScreensTest, AtTheTopTheHeaderReadsMaxAndFullyCollectedPassesEndUnshown) {
    const int32_t n = static_cast<int32_t>(game::DataLoader::Instance().BattlePassData.size());
    ASSERT_NO_FATAL_FAILURE(OpenAt(n, true));
    EXPECT_EQ(Ladder().ProgressLabel->text(), "Max");
    EXPECT_EQ(Ladder().LevelLabel->text(), std::to_string(n));
    CloseAll();

    // Everything collected: the display ends the offer instead of opening.
    std::string all(static_cast<size_t>(n) + 1, '1');
    Pass().collectedFree = all;
    Pass().collectedPremium = all;
    ASSERT_TRUE(game_.Run("press battle_pass_0").ok);
    game_.StepSeconds(1.0);
    EXPECT_FALSE(Ladder().IsOpen());
    EXPECT_EQ(Offers().GetActiveOffer("battle_pass_0"), nullptr);
}

// A dinosaur the player can no longer receive shows as bones ("bone_0" free, "bone_1"
// premium); meat shows the level-scaled amount in tens, at least 100.
TEST_F(BattlePassScreensTest, MaxedDinosaursShowAsBonesAndMeatIsScaled) {
    auto& rows = game::DataLoader::Instance().BattlePassData;
    rows[0].FreeReward = {"dino_u_3", 2};
    ASSERT_TRUE(game_.Run("cheat dino_stacks dino_u_3 100000").ok);
    ASSERT_NO_FATAL_FAILURE(OpenAt(0, false));
    EXPECT_EQ(Row(0).shownFreeId(), "bone_0");
    EXPECT_EQ(Row(2).shownPremiumId(), "bone_1") << "level 2's premium dino_u_3";
    for (int32_t amount : {1, 37, 100, 300}) {
        const game::RewardMap meat = game::BattlePassShownReward({"meat", amount});
        EXPECT_GE(meat.amount, 100) << amount;
        EXPECT_EQ(meat.amount % 10, 0) << amount;
    }
    EXPECT_EQ(game::BattlePassShownReward({"hc_item", 37}).amount, 37);
}

// ---- the towers ----

class TowerScreensTest : public OfferScreensTest {
protected:
    game::TreasureTowerPanel& Tower() { return *dynamic_cast<game::TreasureTowerPanel*>(Panel("treasure_tower_0")); }
    /// The scene made anew with the tower saved at `floor`, the offer running and the panel open.
    void OpenAt(int32_t floor) {
        ASSERT_NO_FATAL_FAILURE(Start("treasure_tower_0"));
        game::Database::Instance().SetData("treasure_tower_0_floor", floor, true);
        ASSERT_TRUE(game_.Run("scene Game_Scene").ok);
        game_.StepSeconds(3.0);
        CloseAll();
        ASSERT_TRUE(game_.Run("press treasure_tower_0").ok) << game_.Run("buttons").out;
        ASSERT_NO_FATAL_FAILURE(WaitOpen("treasure_tower_0"));
    }
    std::string State(int32_t i) { return game_.Run("show towers").out.substr(0, 0) + StateOf(i); }
    std::string StateOf(int32_t i) {
        const auto& floor = *Tower().Floors[static_cast<size_t>(i)];
        if (Shown(floor.PurchasedContainer)) return "bought";
        return Shown(floor.LockContainer) ? "locked" : "next";
    }
};

TEST_F(TowerScreensTest, ASavedTowerShowsBoughtNextAndLockedFloors) {
    ASSERT_NO_FATAL_FAILURE(OpenAt(1));
    EXPECT_EQ(Tower().CurrentFloor(), 1);
    EXPECT_EQ(StateOf(0), "bought");
    EXPECT_EQ(StateOf(1), "next");
    for (int32_t i : {2, 3, 4}) EXPECT_EQ(StateOf(i), "locked") << i;
    EXPECT_EQ(Tower().Floors[3]->Placement(), "treasure_tower_3");

    // A locked floor sells nothing.
    ASSERT_TRUE(game_.Run("press Floor3").ok);
    game_.StepSeconds(1.0);
    EXPECT_EQ(Tower().CurrentFloor(), 1);
    EXPECT_FALSE(game::RewardPanelController::Instance()->IsOpen());
}

// A store floor bought twice over grants its rewards twice, and its advance is saved at the
// purchase; the top floor ends the tower at Continue.
TEST_F(TowerScreensTest, StoreFloorsGrantByQuantityAndTheTopEndsTheTower) {
    ASSERT_NO_FATAL_FAILURE(OpenAt(2));
    ASSERT_TRUE(game_.Run("iap next success 2").ok);
    ASSERT_TRUE(game_.Run("press Floor2").ok) << game_.Run("buttons").out;
    game_.StepSeconds(0.5);
    EXPECT_EQ(PendingAmount("hc_item"), 80);
    EXPECT_EQ(PendingAmount("bone_1"), 4);
    EXPECT_EQ(game::Database::Instance().GetData("treasure_tower_0_floor", int32_t{0}), 3)
        << "saved with the pending reward, before Continue";
    ASSERT_NO_FATAL_FAILURE(TakeReward());
    CloseAll();

    ASSERT_NO_FATAL_FAILURE(OpenAt(4));
    ASSERT_TRUE(game_.Run("iap next success").ok);
    ASSERT_TRUE(game_.Run("press Floor4").ok);
    game_.StepSeconds(0.5);
    EXPECT_NE(Offers().GetActiveOffer("treasure_tower_0"), nullptr) << "the tower ends at Continue";
    ASSERT_NO_FATAL_FAILURE(TakeReward());
    EXPECT_EQ(Offers().GetActiveOffer("treasure_tower_0"), nullptr);
    EXPECT_FALSE(Tower().IsOpen());
}

// A store floor's order approved late, after the tower started over: its goods are paid, and
// the tower does not climb past a floor nobody bought.
TEST_F(TowerScreensTest, ALateStoreFloorOrderPaysWithoutClimbingFromAnotherFloor) {
    ASSERT_NO_FATAL_FAILURE(OpenAt(2));
    ASSERT_TRUE(game_.Run("iap next deferred").ok);
    ASSERT_TRUE(game_.Run("press Floor2").ok);
    game_.StepSeconds(1.0);
    CloseAll();
    Tower().ResetOffer();
    ASSERT_TRUE(game_.Run("iap approve 1").ok);
    game_.StepSeconds(1.0);
    EXPECT_EQ(PendingAmount("hc_item"), 40) << game_.Run("show purchases").out;
    EXPECT_EQ(Tower().CurrentFloor(), 0);
}

TEST_F(TowerScreensTest, WithTheVIPRemovalAVideoFloorIsFree) {
    ASSERT_TRUE(game_.Run("cheat noads vip").ok);
    ASSERT_NO_FATAL_FAILURE(OpenAt(1));
    EXPECT_EQ(Tower().Floors[1]->Currency, game::TreasureTowerFloor::PurchaseCurrency::Free);
    EXPECT_TRUE(Shown(Tower().Floors[1]->FreeContainer));
    EXPECT_FALSE(Shown(Tower().Floors[1]->RVContainer));
}

// The mount tower shows its dinosaur live while open: a portrait stage, its name, rarity and stack.
TEST_F(TowerScreensTest, TheMountTowerShowsItsDinosaurOnAStageWhileOpen) {
    ASSERT_NO_FATAL_FAILURE(Start("mount_tower_0"));
    ASSERT_NO_FATAL_FAILURE(WaitOpen("mount_tower_0"));
    auto* mount = dynamic_cast<game::MountTowerPanel*>(Panel("mount_tower_0"));
    ASSERT_NE(mount, nullptr);
    ASSERT_NE(mount->render(), nullptr);
    EXPECT_NE(mount->render()->GetComponentInChildren<game::DinoController>(), nullptr);
    EXPECT_EQ(mount->DinoNameLabel->text(), game::DataLoader::Instance().GetLocalized("Dino.Name.dino_e_1"));
    EXPECT_EQ(mount->DinoStackLabel->text(), "2");
    EXPECT_EQ(mount->DinoRarityLabel->text(), game::GameUtils::GetRarityText(game::Rarity::Epic));
    ASSERT_TRUE(game_.Run("press Close").ok);
    game_.StepFrames(2);
    EXPECT_EQ(mount->render(), nullptr);
}

TEST_F(TowerScreensTest, AMountTowerWhoseDinosaurIsMaxedNeverRegisters) {
    EXPECT_NE(Panel("mount_tower_0"), nullptr);
    ASSERT_TRUE(game_.Run("cheat dino_stacks dino_e_1 100000").ok);
    ASSERT_TRUE(game_.Run("scene Game_Scene").ok);
    game_.StepSeconds(2.0);
    EXPECT_EQ(Offers().GetPanel("mount_tower_0"), nullptr);
    EXPECT_FALSE(game_.Run("cheat offer mount_tower_0").ok);
}

// ---- daily development rewards ----

class DailyScreensTest : public OfferScreensTest {
protected:
    game::DailyDevPanelController& Ladder() { return *game::DailyDevPanelController::Instance(); }
    game::DailyDevHUD& Hud() { return *engine::FindObjectOfType<game::DailyDevHUD>(); }
    void ReachUnlock() {
        ASSERT_TRUE(game_.Run("cheat xp 12000").ok);
        game_.StepSeconds(1.0);
        ASSERT_NO_FATAL_FAILURE(scenario::AnswerScreens(game_));
    }
};

TEST_F(DailyScreensTest, HiddenBelowItsLevelAndShownWithItsDotFromThere) {
    game_.StepFrames(3);
    EXPECT_FALSE(Shown(Hud().Button));
    ASSERT_NO_FATAL_FAILURE(ReachUnlock());
    EXPECT_TRUE(Shown(Hud().Button));
    EXPECT_TRUE(Shown(Hud().Notif)) << "a new day's ladder waits";
}

// The day test compares days of the month: the same day a month on finds the claims kept,
// the next day a fresh ladder.
TEST_F(DailyScreensTest, TheLadderStartsAgainOnADifferentDayOfTheMonth) {
    ASSERT_NO_FATAL_FAILURE(ReachUnlock());
    Ladder().Display();
    game_.StepSeconds(1.0);
    Ladder().OnRVComplete(0);
    CloseAll();
    EXPECT_TRUE(game::DailyDevPanelController::IsClaimed(0));

    engine::Clock::Set(engine::Clock::UtcNow().AddMonths(1));
    Ladder().Display();
    game_.StepSeconds(0.5);
    EXPECT_TRUE(game::DailyDevPanelController::IsClaimed(0)) << "the same day of the next month";
    CloseAll();

    ASSERT_TRUE(game_.Run("clock +86400").ok);
    ASSERT_FALSE(Ladder().IsOpen()) << game_.Run("show panels daily").out;
    Ladder().Display();
    game_.StepSeconds(0.5);
    EXPECT_FALSE(game::DailyDevPanelController::IsClaimed(0)) << "the next day";
    EXPECT_TRUE(Ladder().IsAvailable(0));
}

// Rungs go in order: a later one says the earlier comes first and claims nothing, a claimed one
// claims nothing again; the last claim completes the day and hides the button.
TEST_F(DailyScreensTest, RungsAreClaimedInOrderOnceAndTheLastHidesTheButton) {
    ASSERT_NO_FATAL_FAILURE(ReachUnlock());
    ASSERT_TRUE(game_.Run("press DailyDev").ok) << game_.Run("buttons").out;
    game_.StepSeconds(1.0);
    ASSERT_TRUE(Ladder().IsOpen());
    Ladder().WatchRV(2);
    Ladder().OnRVComplete(2);
    EXPECT_FALSE(game::DailyDevPanelController::IsClaimed(2)) << "rung 1 comes first";
    for (size_t i = 0; i < Ladder().Rewards.size(); ++i) {
        Ladder().OnRVComplete(i);
        CloseAll();
        ASSERT_TRUE(game::DailyDevPanelController::IsClaimed(i)) << i;
        if (i + 1 < Ladder().Rewards.size()) {
            Ladder().Display();
            game_.StepSeconds(0.5);
        }
    }
    const size_t pendingBefore = game::RewardPanelController::Instance()->queuedCount();
    Ladder().OnRVComplete(0);
    EXPECT_EQ(game::RewardPanelController::Instance()->queuedCount(), pendingBefore) << "claimed already";
    EXPECT_TRUE(Ladder().AreAllCompleted());
    EXPECT_TRUE(Shown(Ladder().CompletedState));
    EXPECT_FALSE(Shown(Hud().Button));
}

} // namespace
