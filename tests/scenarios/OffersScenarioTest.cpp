// The offers as a player meets them from the first levels: the starter pack
// after the level-up screens, its label's flight and its purchase; the battle
// pass filled by two upgrades, a free and a premium collect with a kill on the
// reward panel, the pass's end by time; a tower climbed by a free, a video and
// a store floor across a kill; the daily ladder from level 14, in order, and
// fresh the next day.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/CampAutoPlay.h"
#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/scene/SceneCache.h"
#include "economy/offers/BattlePassController.h"
#include "economy/offers/SpecialOffersController.h"
#include "engine/object/Find.h"
#include "engine/ui/Text.h"
#include "screens/offers/BattlePassScreens.h"
#include "screens/offers/DailyDevScreens.h"
#include "screens/offers/TowerOffers.h"
#include "screens/rewards/RewardPanelController.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"
#include "ui/panels/DialogPanelController.h"
#include "world/inventory/InventoryController.h"
#include "world/player/PlayerLevelXPController.h"

namespace {

using scenario::BootToCamp;
using support::GameHarness;

game::SpecialOffersController& Offers() { return *game::SpecialOffersController::Instance(); }
bool OfferOpen(const std::string& id) {
    game::ISpecialOfferPanel* panel = Offers().GetPanel(id);
    return panel != nullptr && panel->IsOfferOpen();
}
int32_t Held(const std::string& id) { return game::InventoryController::Instance().GetAmount(id); }
int32_t Level() { return game::PlayerLevelXPController::Instance().level(); }

void TapDialogues(GameHarness& game) {
    for (int i = 0; i < 20 && game::DialogPanelController::Instance()->IsActive(); ++i) {
        game.Tap(540, 960);
        game.StepSeconds(0.3);
    }
}

/// Continues through the level-up screens until the offer's panel shows; it opens alone.
void LevelUpScreensThenOffer(GameHarness& game, const std::string& id) {
    for (int i = 0; i < 80 && !OfferOpen(id); ++i) {
        if (game::DialogPanelController::Instance()->IsActive()) game.Tap(540, 960);
        else (void)game.Run("press Continue");
        game.StepSeconds(0.5);
    }
    ASSERT_TRUE(OfferOpen(id)) << game.Run("show panels offers").out;
    EXPECT_EQ(game::SceneCache::Instance().ActivePanels().size(), 1u) << "the offer opens on a free screen";
    game.StepSeconds(0.5);
    TapDialogues(game);
}

void WaitOpen(GameHarness& game, const std::string& id) {
    for (int i = 0; i < 40 && !OfferOpen(id); ++i) game.StepSeconds(0.25);
    ASSERT_TRUE(OfferOpen(id)) << game.Run("show panels offers camera").out;
    game.StepSeconds(0.5);
    TapDialogues(game);
}

void Press(GameHarness& game, const std::string& label) {
    auto pressed = game.Run("press " + label);
    ASSERT_TRUE(pressed.ok) << pressed.err << game.Run("buttons").out;
    game.StepSeconds(0.5);
}

void TakeReward(GameHarness& game) {
    game::RewardPanelController* panel = game::RewardPanelController::Instance();
    for (int i = 0; i < 40 && !panel->IsOpen(); ++i) game.StepSeconds(0.25);
    ASSERT_TRUE(panel->IsOpen()) << game.Run("show panels purchases").out;
    for (int i = 0; i < 60 && panel->IsOpen(); ++i) {
        game.StepSeconds(0.5);
        if (!game.Run("press Chest").ok) (void)game.Run("press Continue");
    }
    ASSERT_FALSE(panel->IsOpen());
    game.StepSeconds(0.5);
}

void KillAndStart(GameHarness& game) {
    game.Restart();
    ASSERT_NO_FATAL_FAILURE(BootToCamp(game));
    game.StepSeconds(1.0);
}

bool TextShown(const std::string& text) {
    for (const engine::Text* label : engine::FindObjectsOfType<engine::Text>())
        if (label->text() == text && label->gameObject()->activeInHierarchy()) return true;
    return false;
}

size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The default run's player closes an offer that pops up. After a restart the panels are new
// objects: the player that met the old ones closes the new one too.
TEST(OffersScenario, TheDefaultRunsPlayerClosesTheOffersOfEachStart) {
    GameHarness game;
    ASSERT_NO_FATAL_FAILURE(BootToCamp(game));
    std::ostringstream said;
    app::CampAutoPlay player(said);
    for (int start = 0; start < 2; ++start) {
        if (start > 0) {
            ASSERT_NO_FATAL_FAILURE(KillAndStart(game));
        }
        Offers().ShowOffer("starter_pack_0");
        ASSERT_NO_FATAL_FAILURE(WaitOpen(game, "starter_pack_0"));
        const size_t closed = Occurrences(said.str(), "taps Close on the offer");
        for (int i = 0; i < 3000 && OfferOpen("starter_pack_0"); ++i) {
            player.BeforeFrame();
            game.StepFrames(1);
        }
        EXPECT_FALSE(OfferOpen("starter_pack_0")) << "start " << start << ":\n" << said.str();
        EXPECT_GT(Occurrences(said.str(), "taps Close on the offer"), closed) << said.str();
    }
}

TEST(OffersScenario, StarterPackBattlePassTowerAndTheDailyLadder) {
    GameHarness game;
    ASSERT_NO_FATAL_FAILURE(BootToCamp(game));

    // ---- level 2: the starter pack, after the level-up screens ----
    ASSERT_TRUE(game.Run("cheat xp 220").ok);
    game.StepSeconds(1.0);
    ASSERT_EQ(Level(), 2);
    ASSERT_NO_FATAL_FAILURE(LevelUpScreensThenOffer(game, "starter_pack_0"));
    game::SpecialOfferHUDLabel* label = Offers().GetHudLabel("starter_pack_0");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Timer->text(), "23h 59m") << "a day, and a moment of it gone";
    // Closed: the label flies to the centre of the screen and back.
    auto* starter = dynamic_cast<game::SpecialOfferPanel*>(Offers().GetPanel("starter_pack_0"));
    ASSERT_NE(starter, nullptr);
    EXPECT_TRUE(starter->triggerFirstClose()) << "a level-up started it";
    ASSERT_NO_FATAL_FAILURE(Press(game, "Close"));
    float grown = 1.0f;
    // (after the store tab's own flight, which the same level-up started)
    for (int i = 0; i < 100 && grown < 1.9f; ++i) {
        game.StepSeconds(0.1);
        grown = std::max(grown, label->transform()->localScale().x);
    }
    EXPECT_GT(grown, 1.9f) << "the label's focus flight";
    game.StepSeconds(3.0);
    EXPECT_FALSE(starter->triggerFirstClose());

    // A tap on the label opens it again; bought, it is gone for good.
    ASSERT_NO_FATAL_FAILURE(Press(game, "starter_pack_0"));
    ASSERT_NO_FATAL_FAILURE(WaitOpen(game, "starter_pack_0"));
    const int32_t gems = Held(std::string(game::GameConfig::HCItemId));
    ASSERT_TRUE(game.Run("iap next success").ok);
    ASSERT_NO_FATAL_FAILURE(Press(game, "Buy"));
    ASSERT_NO_FATAL_FAILURE(TakeReward(game));
    EXPECT_EQ(Held(std::string(game::GameConfig::HCItemId)), gems + 150);
    EXPECT_EQ(Offers().GetActiveOffer("starter_pack_0"), nullptr);
    EXPECT_EQ(Offers().GetHudLabel("starter_pack_0"), nullptr);
    EXPECT_FALSE(game.Run("cheat offer starter_pack_0").ok) << "a buy-once offer never comes back";

    // ---- level 4: the battle pass ----
    ASSERT_TRUE(game.Run("cheat xp 310").ok);
    game.StepSeconds(1.0);
    ASSERT_NO_FATAL_FAILURE(LevelUpScreensThenOffer(game, "battle_pass_0"));
    game::BattlePassController& pass = game::BattlePassController::Instance();
    EXPECT_TRUE(pass.IsOngoing());
    EXPECT_EQ(pass.CurrentLevel(), 0);
    ASSERT_NO_FATAL_FAILURE(Press(game, "Close"));
    ASSERT_NO_FATAL_FAILURE(scenario::AnswerScreens(game));

    // Two buildings upgraded: a point each, two levels of one point.
    for (const char* id : {"keep", "fire_pit"}) {
        game::BuildingController* building = scenario::FindBuilding(id);
        ASSERT_NE(building, nullptr) << id;
        building->ForceCompleteUpgrade();
        game.StepSeconds(0.5);
    }
    ASSERT_NO_FATAL_FAILURE(scenario::AnswerScreens(game));
    EXPECT_EQ(pass.CurrentLevel(), 2) << game.Run("show battlepass").out;
    EXPECT_TRUE(Offers().GetHudLabel("battle_pass_0")->Notification->activeSelf()) << "the dot: something to collect";

    const std::string rows = "Canvas/Panels/battle_pass_panel/Container/Window/Scroll/Viewport/Content/";
    ASSERT_NO_FATAL_FAILURE(Press(game, "battle_pass_0"));
    ASSERT_NO_FATAL_FAILURE(WaitOpen(game, "battle_pass_0"));
    game.StepSeconds(0.5);
    const int32_t meat = Held("meat");
    ASSERT_TRUE(game.TapUI(rows + "Level0/CollectFree").ok) << game.Run("show battlepass").out;
    ASSERT_NO_FATAL_FAILURE(TakeReward(game));
    EXPECT_GE(Held("meat"), meat + 100);
    EXPECT_EQ(pass.collectedFree.substr(0, 2), "10");

    ASSERT_NO_FATAL_FAILURE(Press(game, "Premium"));
    ASSERT_TRUE(game.Run("iap next success").ok);
    ASSERT_NO_FATAL_FAILURE(Press(game, "BuyPremium"));
    EXPECT_TRUE(pass.IsPurchased());
    const int32_t before = Held(std::string(game::GameConfig::HCItemId));
    ASSERT_TRUE(game.TapUI(rows + "Level0/CollectPremium").ok) << game.Run("buttons").out;
    game.StepSeconds(1.0);
    ASSERT_TRUE(game::RewardPanelController::Instance()->IsOpen());
    // Killed on the reward panel: the collect shows again at the next start, granted once.
    ASSERT_NO_FATAL_FAILURE(KillAndStart(game));
    ASSERT_NO_FATAL_FAILURE(TakeReward(game));
    EXPECT_EQ(Held(std::string(game::GameConfig::HCItemId)), before + 20);
    ASSERT_NO_FATAL_FAILURE(scenario::AnswerScreens(game));
    game::BattlePassController& again = game::BattlePassController::Instance();
    EXPECT_TRUE(again.IsCollectedPremium(0));
    EXPECT_FALSE(again.CollectPremium(0)) << "collected already";
    EXPECT_TRUE(again.IsPurchased());

    // Its three days run out.
    ASSERT_TRUE(game.Run("clock +259200").ok);
    game.StepSeconds(1.0);
    EXPECT_FALSE(again.IsOngoing());
    EXPECT_EQ(Offers().GetHudLabel("battle_pass_0"), nullptr);

    // ---- a tower: a free, a video and a store floor, across a kill ----
    ASSERT_TRUE(game.Run("cheat offer treasure_tower_0").ok);
    ASSERT_NO_FATAL_FAILURE(WaitOpen(game, "treasure_tower_0"));
    ASSERT_NO_FATAL_FAILURE(Press(game, "Floor0"));
    ASSERT_NO_FATAL_FAILURE(TakeReward(game));
    ASSERT_NO_FATAL_FAILURE(Press(game, "Floor1"));
    ASSERT_NO_FATAL_FAILURE(TakeReward(game));
    ASSERT_TRUE(game.Run("iap next success").ok);
    ASSERT_NO_FATAL_FAILURE(Press(game, "Floor2"));
    ASSERT_TRUE(game::RewardPanelController::Instance()->IsOpen());
    ASSERT_NO_FATAL_FAILURE(KillAndStart(game));
    ASSERT_NO_FATAL_FAILURE(TakeReward(game));
    ASSERT_NO_FATAL_FAILURE(scenario::AnswerScreens(game));
    ASSERT_NO_FATAL_FAILURE(Press(game, "treasure_tower_0"));
    ASSERT_NO_FATAL_FAILURE(WaitOpen(game, "treasure_tower_0"));
    auto* tower = dynamic_cast<game::TreasureTowerPanel*>(Offers().GetPanel("treasure_tower_0"));
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->CurrentFloor(), 3) << "floor 3 is next";
    EXPECT_FALSE(tower->Floors[3]->LockContainer->activeSelf());
    EXPECT_TRUE(tower->Floors[4]->LockContainer->activeSelf());
    ASSERT_NO_FATAL_FAILURE(Press(game, "Close"));

    // ---- level 14: the daily ladder ----
    for (int i = 0; i < 20 && Level() < 14; ++i) {
        ASSERT_TRUE(game.Run("cheat LevelUp").ok);
        game.StepSeconds(1.0);
        ASSERT_NO_FATAL_FAILURE(scenario::AnswerScreens(game));
    }
    ASSERT_EQ(Level(), 14);
    ASSERT_NO_FATAL_FAILURE(Press(game, "DailyDev"));
    game::DailyDevPanelController* daily = game::DailyDevPanelController::Instance();
    ASSERT_TRUE(daily->IsOpen());
    ASSERT_NO_FATAL_FAILURE(Press(game, "Watch0"));
    ASSERT_NO_FATAL_FAILURE(TakeReward(game));
    EXPECT_TRUE(game::DailyDevPanelController::IsClaimed(0));
    ASSERT_NO_FATAL_FAILURE(Press(game, "Watch2"));
    EXPECT_FALSE(game::DailyDevPanelController::IsClaimed(2));
    EXPECT_TRUE(TextShown(game::DataLoader::Instance().GetLocalized("UI.Label.InactiveOffer")));
    ASSERT_NO_FATAL_FAILURE(Press(game, "Close"));
    game.StepSeconds(2.0);

    // The next day, back from the background: the dot, and a fresh ladder.
    ASSERT_TRUE(game.Run("clock +86400").ok);
    ASSERT_TRUE(game.Run("pause 1").ok);
    game.StepFrames(2);
    auto* hud = engine::FindObjectOfType<game::DailyDevHUD>();
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->Notif->activeSelf());
    ASSERT_NO_FATAL_FAILURE(Press(game, "DailyDev"));
    EXPECT_FALSE(game::DailyDevPanelController::IsClaimed(0));
    EXPECT_TRUE(daily->IsAvailable(0));
}

} // namespace
