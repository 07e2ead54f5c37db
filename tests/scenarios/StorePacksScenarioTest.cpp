// The store's cards as a player meets them in the camp: the gem coupon half a day
// after the first start, a first gem pack at 2.5 times and the next at 1 time, a
// bone pack by video and again a day and a reload later, the egg gacha by keys;
// and purchases the store answers late or twice: deferred then approved after a
// kill, approved while the app was held in the background, a lost confirmation,
// a kill on the reward panel: each paid good granted once.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "core/config/GameConfig.h"
#include "core/save/Database.h"
#include "economy/iap/IAPManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "economy/store/RoyalNoAdsPackController.h"
#include "screens/rewards/RewardPanelController.h"
#include "screens/store/StorePanelController.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"
#include "ui/panels/DialogPanelController.h"
#include "world/inventory/InventoryController.h"
#include "world/player/PlayerLevelXPController.h"

namespace {

using scenario::BootToCamp;
using support::GameHarness;

constexpr const char* kCards = "Canvas/Panels/store_panel/Container/Scroll/Viewport/Content/";

int32_t Held(const std::string& id) { return game::InventoryController::Instance().GetAmount(id); }
int32_t Gems() { return Held(std::string(game::GameConfig::HCItemId)); }

/// Presses through whatever opened (level-up pages, messages) until the camp is free.
void AnswerPanels(GameHarness& game) {
    for (int i = 0; i < 60 && game::SceneCache::Instance().IsAnyPanelOpen(); ++i) {
        game.StepSeconds(0.5);
        if (!game.Run("press Continue").ok) (void)game.Run("press Close");
    }
    game.StepSeconds(1.0);
    scenario::DeclineSpecialOffers(game);
}

/// Up to the store's level, through the level-up screens.
void ReachTheStore(GameHarness& game) {
    ASSERT_TRUE(game.Run("cheat xp 250").ok);
    game.StepSeconds(6.0);
    AnswerPanels(game);
    game.StepSeconds(10.0);
    AnswerPanels(game);
    ASSERT_FALSE(game::SceneCache::Instance().IsAnyPanelOpen()) << game.Run("show screen").out;
}

void OpenStore(GameHarness& game) {
    scenario::DeclineSpecialOffers(game); // running offers open again at each start
    game::StorePanelController* store = game::StorePanelController::Instance();
    ASSERT_NE(store, nullptr);
    // The store tab's unlock flight may still hold input: a player taps again.
    for (int i = 0; i < 30 && !store->IsOpen(); ++i) {
        (void)game.Run("press Store");
        game.StepSeconds(1.0);
    }
    ASSERT_TRUE(store->IsOpen()) << game.Run("show screen").out << game.Run("buttons").out;
    game.Tap(540, 1850); // the title: the list settles where the player sees it
    game.StepSeconds(0.3);
}

void TapCard(GameHarness& game, const std::string& card, const std::string& button = "Buy") {
    auto tapped = game.Run(std::string("tapui ") + kCards + card + "/Body/" + button);
    ASSERT_TRUE(tapped.ok) << tapped.err;
    game.StepSeconds(0.5);
}

/// Opens the reward panel's chest and continues: the rewards are granted.
void TakeReward(GameHarness& game) {
    game::RewardPanelController* panel = game::RewardPanelController::Instance();
    ASSERT_NE(panel, nullptr);
    for (int i = 0; i < 40 && !panel->IsOpen(); ++i) game.StepSeconds(0.25);
    ASSERT_TRUE(panel->IsOpen()) << game.Run("show screen").out << game.Run("show purchases").out
                                 << game.Run("hit 540 1300").out;
    for (int i = 0; i < 60 && panel->IsOpen(); ++i) {
        game.StepSeconds(0.5);
        if (!game.Run("press Chest").ok) (void)game.Run("press Continue");
    }
    ASSERT_FALSE(panel->IsOpen());
    game.StepSeconds(0.5);
}

/// The camp scene loaded again, as leaving and coming back does.
void ReloadCamp(GameHarness& game) {
    ASSERT_TRUE(game.Run("scene Game_Scene").ok);
    game.StepSeconds(3.0);
    AnswerPanels(game);
}

/// A kill and a new start of the app, to the camp.
void KillAndStart(GameHarness& game) {
    game.Restart();
    BootToCamp(game);
    game.StepSeconds(2.0);
}

TEST(StorePacksScenario, CouponGemPacksBoneVideoAndGacha) {
    GameHarness game;
    BootToCamp(game);
    ASSERT_NO_FATAL_FAILURE(ReachTheStore(game));

    // Half a day after the first start the coupon opens with the store's next load.
    ASSERT_TRUE(game.Run("clock +46800").ok);
    ASSERT_NO_FATAL_FAILURE(ReloadCamp(game));
    ASSERT_NO_FATAL_FAILURE(OpenStore(game));
    game::StorePanelController* store = game::StorePanelController::Instance();
    ASSERT_TRUE(store->CouponController);
    EXPECT_TRUE(store->CouponController->IsCouponActive());
    EXPECT_TRUE(store->CouponController->CouponNode->activeSelf());

    // The first gem pack: 80 x (2 for the coupon + 0.5 for a first purchase).
    const int32_t before = Gems();
    ASSERT_NO_FATAL_FAILURE(TapCard(game, "HCPack0"));
    ASSERT_NO_FATAL_FAILURE(TakeReward(game));
    EXPECT_EQ(Gems(), before + 200);
    EXPECT_FALSE(store->CouponController->IsCouponActive()) << "the purchase used the coupon up";
    ASSERT_NO_FATAL_FAILURE(OpenStore(game));
    ASSERT_NO_FATAL_FAILURE(TapCard(game, "HCPack0"));
    ASSERT_NO_FATAL_FAILURE(TakeReward(game));
    EXPECT_EQ(Gems(), before + 280) << "the second purchase: 1 x";

    // A bone pack by video, then at its gem price, and by video again the next day.
    ASSERT_NO_FATAL_FAILURE(OpenStore(game));
    const int32_t bones = Held("bone_0");
    ASSERT_NO_FATAL_FAILURE(TapCard(game, "BonePack0"));
    game.StepSeconds(3.0);
    ASSERT_NO_FATAL_FAILURE(TakeReward(game));
    EXPECT_EQ(Held("bone_0"), bones + 20);
    EXPECT_NE(game.Run("show store").out.find(R"("name":"BonePack0","id":"bone_pack_0","shown":true,"price":"30","gems":true,"bought":false,"kind":"bone","state":"gems")"),
              std::string::npos);
    ASSERT_TRUE(game.Run("clock +86400").ok);
    ASSERT_NO_FATAL_FAILURE(ReloadCamp(game));
    EXPECT_NE(game.Run("show store").out.find(R"("kind":"bone","state":"video","amount":"20")"), std::string::npos);

    // The egg gacha by keys: 25 keys of 10 open twice and leave 5.
    game::InventoryController::Instance().AddItem("egg_key", 25);
    ASSERT_NO_FATAL_FAILURE(OpenStore(game));
    game.StepSeconds(0.5);
    ASSERT_NO_FATAL_FAILURE(TapCard(game, "EggGacha0", "Keys"));
    ASSERT_NO_FATAL_FAILURE(TakeReward(game));
    EXPECT_EQ(Held("egg_key"), 5);
    EXPECT_EQ(game::Database::Instance().GetData("purchased_egg_gacha_0", int32_t{0}), 2);
}

TEST(PurchaseScenario, LateAndRepeatedAnswersOfTheStoreGrantEachPackOnce) {
    GameHarness game;
    BootToCamp(game);
    ASSERT_NO_FATAL_FAILURE(ReachTheStore(game));
    ASSERT_NO_FATAL_FAILURE(OpenStore(game));
    int32_t gems = Gems();

    // Deferred: "We got it", then approved after a kill, granted at the next start.
    ASSERT_TRUE(game.Run("iap next deferred").ok);
    ASSERT_NO_FATAL_FAILURE(TapCard(game, "HCPack1"));
    game.StepSeconds(1.0);
    EXPECT_NE(game.Run("show screen").out.find("We got it"), std::string::npos);
    ASSERT_NO_FATAL_FAILURE(KillAndStart(game));
    ASSERT_TRUE(game.Run("iap approve 1").ok);
    ASSERT_NO_FATAL_FAILURE(TakeReward(game));
    EXPECT_EQ(Gems(), gems + 300) << "200, +50 % for the first";
    gems = Gems();

    // Approved while the app was held in the background, then killed: sent again at connect.
    ASSERT_NO_FATAL_FAILURE(OpenStore(game));
    ASSERT_TRUE(game.Run("iap next pending").ok);
    ASSERT_NO_FATAL_FAILURE(TapCard(game, "HCPack2"));
    ASSERT_TRUE(game.Run("iap hold").ok);
    ASSERT_TRUE(game.Run("iap approve 1").ok);
    game.StepSeconds(1.0);
    EXPECT_EQ(Gems(), gems);
    ASSERT_NO_FATAL_FAILURE(KillAndStart(game));
    ASSERT_NO_FATAL_FAILURE(TakeReward(game));
    EXPECT_EQ(Gems(), gems + 675);
    gems = Gems();

    // A lost confirmation: granted now, sent again after a kill and only confirmed.
    ASSERT_NO_FATAL_FAILURE(OpenStore(game));
    ASSERT_TRUE(game.Run("iap drop_confirm").ok);
    ASSERT_NO_FATAL_FAILURE(TapCard(game, "HCPack3"));
    ASSERT_NO_FATAL_FAILURE(TakeReward(game));
    EXPECT_EQ(Gems(), gems + 1500);
    gems = Gems();
    ASSERT_NO_FATAL_FAILURE(KillAndStart(game));
    game.StepSeconds(2.0);
    EXPECT_FALSE(game::RewardPanelController::Instance()->IsOpen());
    EXPECT_EQ(Gems(), gems);

    // A kill on the reward panel: the paid reward comes back at the next start, once.
    ASSERT_NO_FATAL_FAILURE(OpenStore(game));
    ASSERT_NO_FATAL_FAILURE(TapCard(game, "HCPack4"));
    game.StepSeconds(1.0);
    ASSERT_TRUE(game::RewardPanelController::Instance()->IsOpen());
    ASSERT_NO_FATAL_FAILURE(KillAndStart(game));
    ASSERT_NO_FATAL_FAILURE(TakeReward(game));
    EXPECT_EQ(Gems(), gems + 3750);
    gems = Gems();
    ASSERT_NO_FATAL_FAILURE(KillAndStart(game));
    EXPECT_FALSE(game::RewardPanelController::Instance()->IsOpen());
    EXPECT_EQ(Gems(), gems);
    const std::string purchases = game.Run("show purchases").out;
    EXPECT_NE(purchases.find(R"("undelivered":[])"), std::string::npos) << purchases;
}

/// Taps a button of an open screen by its path, once the screen's layout has settled.
void TapScreen(GameHarness& game, const std::string& path) {
    game.StepSeconds(1.0);
    game.Tap(540, 1900);
    game.StepSeconds(0.3);
    auto tapped = game.Run("tapui " + path);
    ASSERT_TRUE(tapped.ok) << tapped.err << game.Run("show screen").out;
    game.StepSeconds(0.5);
}

std::string NoAds(GameHarness& game) { return game.Run("show noads").out; }

/// The reward widgets standing under a list.
int Widgets(const std::string& path) {
    engine::GameObject* list = engine::GameObject::Find(path);
    if (list == nullptr) return -1;
    int live = 0;
    for (int i = 0; i < list->transform()->childCount(); ++i)
        live += engine::Object::IsValid(list->transform()->GetChild(i)->gameObject()) ? 1 : 0;
    return live;
}

/// Presses the HUD button until a no-ads screen opens (a camera flight may hold input).
void PressForScreen(GameHarness& game, const std::string& label) {
    for (int i = 0; i < 30 && !game::SceneCache::Instance().IsAnyPanelOpen(); ++i) {
        (void)game.Run("press " + label);
        game.StepSeconds(1.0);
    }
    ASSERT_TRUE(game::SceneCache::Instance().IsAnyPanelOpen()) << NoAds(game);
}

TEST(PurchaseScenario, BasicRemovalThenTheUpgradeThenStageTwoAndARestore) {
    GameHarness game;
    BootToCamp(game);
    ASSERT_NO_FATAL_FAILURE(ReachTheStore(game));
    EXPECT_NE(NoAds(game).find(R"("button":"no_ads")"), std::string::npos) << NoAds(game);

    // The first no-ads screen after a level-up is the basic offer, the next ones the VIP
    // choice; each opening rebuilds its reward lists without leaving the last ones.
    ASSERT_NO_FATAL_FAILURE(PressForScreen(game, "ADS"));
    EXPECT_NE(NoAds(game).find(R"("screens":{"basic":true)"), std::string::npos) << NoAds(game);
    EXPECT_EQ(Widgets("Canvas/Panels/noads_panel/Container/Window/Rewards"), 2) << "meat and gems";
    ASSERT_TRUE(game.Run("press Close").ok);
    game.StepSeconds(1.0);
    const std::string choice = "Canvas/Panels/vip_noads_panel/Container/Window/";
    for (int opening = 0; opening < 2; ++opening) {
        ASSERT_NO_FATAL_FAILURE(PressForScreen(game, "ADS"));
        EXPECT_NE(NoAds(game).find(R"("choice":true)"), std::string::npos) << NoAds(game);
        game.StepSeconds(0.5);
        EXPECT_EQ(Widgets(choice + "Basic/Rewards"), 2);
        EXPECT_EQ(Widgets(choice + "Royal/Rewards"), 3) << "meat, gems and bones";
        if (opening == 0) {
            ASSERT_TRUE(game.Run("press Close").ok);
            game.StepSeconds(1.0);
        }
    }
    const int32_t gems = Gems();
    ASSERT_NO_FATAL_FAILURE(TapScreen(game, choice + "Basic/Buy"));
    ASSERT_NO_FATAL_FAILURE(TakeReward(game));
    EXPECT_EQ(Gems(), gems + 50);
    EXPECT_NE(NoAds(game).find(R"("basic":true,"vip":false,"stage":0)"), std::string::npos) << NoAds(game);
    EXPECT_NE(NoAds(game).find(R"("button":"upgrade")"), std::string::npos) << NoAds(game);

    // The upgrade to VIP: the VIP row's rewards, and the stage 2 button.
    ASSERT_NO_FATAL_FAILURE(PressForScreen(game, "VIP"));
    ASSERT_NO_FATAL_FAILURE(TapScreen(game, "Canvas/Panels/upgrade_vip_noads_panel/Container/Window/Buy"));
    ASSERT_NO_FATAL_FAILURE(TakeReward(game));
    EXPECT_EQ(Gems(), gems + 50 + 30);
    EXPECT_NE(NoAds(game).find(R"("vip":true,"stage":2)"), std::string::npos) << NoAds(game);
    EXPECT_NE(NoAds(game).find(R"("button":"stage_2")"), std::string::npos) << NoAds(game);
    EXPECT_TRUE(game::RoyalNoAdsPackController::IsDailyCollected()) << "the VIP grant counts as today's pack";

    // Stage 2: its one-time row, and the stage 3 button.
    ASSERT_NO_FATAL_FAILURE(PressForScreen(game, "VIP2"));
    ASSERT_NO_FATAL_FAILURE(TapScreen(game, "Canvas/Panels/vip_stage_popup/Container/Window/Buy"));
    ASSERT_NO_FATAL_FAILURE(TakeReward(game));
    EXPECT_EQ(Gems(), gems + 50 + 30 + 200);
    EXPECT_NE(NoAds(game).find(R"("stage":3)"), std::string::npos) << NoAds(game);
    EXPECT_NE(NoAds(game).find(R"("button":"stage_3")"), std::string::npos) << NoAds(game);

    // Ownership forgotten on the device; a restore brings it back and grants nothing.
    ASSERT_TRUE(game.Run("cheat noads none").ok);
    game::Database::Instance().SetData(game::IAPManager::PURCHASED_NON_CONSUMABLES_KEY,
                                       std::make_shared<std::set<std::string>>(), true);
    ASSERT_TRUE(game.Run("iap restore").ok);
    game.StepSeconds(2.0);
    EXPECT_TRUE(game::IAPManager::IsNonConsumablePurchased("basic_no_ads"));
    EXPECT_TRUE(game::IAPManager::IsNonConsumablePurchased("upgrade_vip_no_ads"));
    EXPECT_FALSE(game::RewardPanelController::Instance()->IsOpen());
    EXPECT_EQ(Gems(), gems + 280);
}

} // namespace
