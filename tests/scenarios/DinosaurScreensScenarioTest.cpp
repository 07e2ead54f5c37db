// The dinosaur screens as a player meets them: the Dinos tab opening the list
// at its level, a young dinosaur's card, its growth started, waited out on the
// wall clock and completed, an upgrade bought, and a restart mid-growth that
// keeps every dinosaur's state; the grown dinosaur ridden from its panel and still ridden
// after a restart; a paid adult growth deferred and approved after a restart, granted once.
#include <gtest/gtest.h>

#include <string>

#include "camp/dinos/DinoInventoryController.h"
#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "engine/ui/UI.h"
#include "screens/dinos/DinoListPanelController.h"
#include "screens/dinos/DinoPanelController.h"
#include "screens/dinos/DinoUpgrades.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"
#include "ui/hud/NavBarController.h"
#include "world/player/PlayerLevelXPController.h"
#include "world/player/PlayerMountSwapper.h"
#include "platform/iap/StoreServiceStandIn.h"
#include "world/characters/NPCController.h"
#include "world/dinos/DinoController.h"
#include "world/player/PlayerController.h"
#include "world/stats/PlayerStatController.h"

namespace {

using scenario::BootToCamp;
using support::GameHarness;

/// Gains experience until the dinosaur list's level, pressing through the level-up screens.
void ReachTheDinosaurLevel(GameHarness& game) {
    const int32_t level = game::GameConfig::Current().UnlockDinoManagementAt;
    for (int i = 0; i < 40 && game::PlayerLevelXPController::Instance().level() < level; ++i)
        ASSERT_TRUE(game.Run("cheat xp 200").ok);
    ASSERT_GE(game::PlayerLevelXPController::Instance().level(), level);
    for (int i = 0; i < 40 && game::SceneCache::Instance().IsAnyPanelOpen(); ++i) {
        game.StepSeconds(1.0);
        (void)game.Run("press Continue");
    }
    game.StepSeconds(60.0); // the Dinos tab's unlock flight
    // An advert-removal offer may pop up first; the flight waits for it to close.
    if (scenario::CloseOffers(game)) game.StepSeconds(60.0);
    ASSERT_FALSE(game::SceneCache::Instance().IsAnyPanelOpen());
}

game::DinoHolder* CardOf(const std::string& id) {
    game::DinoListPanelController* list = game::DinoListPanelController::Instance();
    if (list == nullptr) return nullptr;
    for (const auto& holder : list->holders())
        if (holder && holder->data()->id == id) return holder.Get();
    return nullptr;
}

void Press(GameHarness& game, const std::string& label) {
    support::CommandResult pressed = game.Run("press " + label);
    ASSERT_TRUE(pressed.ok) << label << ": " << pressed.err;
    game.StepSeconds(0.5);
}

/// Opens the list by the HUD's Dinos button and the dinosaur's panel by its card.
void OpenCard(GameHarness& game, const std::string& id) {
    Press(game, "Dinos");
    game::DinoHolder* card = CardOf(id);
    ASSERT_NE(card, nullptr) << id;
    card->Button->Click();
    game.StepSeconds(0.5);
    ASSERT_TRUE(game::DinoPanelController::Instance()->IsOpen());
}

/// The rider shows `id`'s figure and sits on its saddle; the figure's animator takes its steps.
void ExpectRiding(const std::string& id) {
    game::PlayerController* player = game::PlayerController::Instance();
    ASSERT_NE(player, nullptr);
    auto* stats = player->GetComponent<game::PlayerStatController>();
    auto* npc = player->GetComponent<game::NPCController>();
    ASSERT_TRUE(stats->MountController) << id;
    EXPECT_TRUE(stats->MountController->gameObject()->name().starts_with(id)) << stats->MountController->gameObject()->name();
    ASSERT_TRUE(npc->RenderTransform);
    EXPECT_EQ(npc->RenderTransform->parent(), stats->MountController->SaddleTransform.Get()) << id;
    EXPECT_EQ(npc->Animator.Get(), stats->MountController->MountAnimator.Get()) << id;
}

TEST(DinosaurScreensScenario, GrowAYoungDinosaurBuyAnUpgradeAndKeepItAllOverARestart) {
    GameHarness game;
    BootToCamp(game);
    ReachTheDinosaurLevel(game);
    if (HasFatalFailure()) return;

    // A young dinosaur with eggs for its first growth, as a hatched egg gives.
    const std::string id = "dino_c_1";
    const game::DinoData* kind = game::DataLoader::Instance().GetDinoData(id);
    ASSERT_NE(kind, nullptr);
    game::DinoInventoryController& dinos = game::DinoInventoryController::Instance();
    dinos.Add(id, kind->stages[0].stackCost);

    Press(game, "Dinos");
    game::DinoListPanelController* list = game::DinoListPanelController::Instance();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->IsOpen());
    EXPECT_EQ(list->holders().size(), game::DataLoader::Instance().DinoData.size()) << "every kind has a card";
    game::DinoHolder* card = CardOf(id);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->NewContainer->activeSelf());
    card->Button->Click();
    game.StepSeconds(0.5);
    game::DinoPanelController* panel = game::DinoPanelController::Instance();
    ASSERT_TRUE(panel->IsOpen());
    EXPECT_FALSE(dinos.IsNew(id)) << "opening a dinosaur clears its mark";

    Press(game, "Grow");
    EXPECT_TRUE(panel->TimerContainer->activeSelf());
    ASSERT_TRUE(game.Run("clock +" + std::to_string(kind->stages[0].duration)).ok);
    game.StepSeconds(1.0);
    ASSERT_TRUE(panel->TimerCompleteContainer->activeSelf());
    Press(game, "Complete");
    game.StepSeconds(7.0);
    EXPECT_EQ(dinos.Get(id)->stage, 1);
    EXPECT_TRUE(panel->PanelInfo->activeSelf()) << "the celebration is over";

    // The next growth started, then a node of the starter's tree bought.
    dinos.Add(id, kind->stages[1].stackCost);
    panel->Refresh();
    Press(game, "Grow");
    ASSERT_TRUE(dinos.Get(id)->IsGrowingStarted());
    const int64_t growthEnd = dinos.Get(id)->growthEndTime;
    panel->Close();
    list->Close();
    game.StepFrames(2);

    const std::string mount = game::PlayerMountSwapper::Instance().CurrentMount();
    dinos.Add(mount, 100);
    list->Display();
    game.StepSeconds(0.5);
    CardOf(mount)->Button->Click();
    game.StepSeconds(0.5);
    Press(game, "Upgrade");
    game::DinoUpgradePanelController* upgrades = game::DinoUpgradePanelController::Instance();
    ASSERT_TRUE(upgrades->IsOpen());
    ASSERT_NE(upgrades->layoutInstance(), nullptr);
    upgrades->layoutInstance()->Components[0]->UpgradeButton->Click();
    EXPECT_TRUE(dinos.Get(mount)->IsUpgradeUnlocked(0));
    const int32_t mountStacks = dinos.Get(mount)->stacks;
    game.StepSeconds(2.0);

    ASSERT_TRUE(game.Run("save").ok) << "closed as an app is";
    game.Restart();
    BootToCamp(game);
    game::DinoInventoryController& again = game::DinoInventoryController::Instance();
    ASSERT_TRUE(again.Has(id));
    EXPECT_EQ(again.Get(id)->stage, 1);
    EXPECT_EQ(again.Get(id)->stacks, 0);
    EXPECT_EQ(again.Get(id)->growthEndTime, growthEnd);
    EXPECT_TRUE(again.Get(mount)->IsUpgradeUnlocked(0));
    EXPECT_EQ(again.Get(mount)->stacks, mountStacks);
    EXPECT_EQ(game::PlayerMountSwapper::Instance().CurrentMount(), mount);
    ExpectRiding(mount);

    // The growth kept its end: waited out, completed, and the adult is ridden.
    ReachTheDinosaurLevel(game);
    if (HasFatalFailure()) return;
    OpenCard(game, id);
    // The restart set the simulated wall clock back to its start: an hour covers the growth.
    ASSERT_TRUE(game.Run("clock +3600").ok);
    game.StepSeconds(1.0);
    Press(game, "Complete");
    game.StepSeconds(7.0);
    ASSERT_TRUE(again.Get(id)->IsMaxStage());
    Press(game, "Mount");
    game.StepSeconds(1.0);
    EXPECT_EQ(game::PlayerMountSwapper::Instance().CurrentMount(), id);
    ExpectRiding(id);

    ASSERT_TRUE(game.Run("save").ok);
    game.Restart();
    BootToCamp(game);
    EXPECT_EQ(game::PlayerMountSwapper::Instance().CurrentMount(), id);
    ExpectRiding(id);
}

// The paid adult growth offered once a dinosaur stands a stage below its last: the store
// defers it, the app is closed, and the approval that comes after the next start (the store
// sends unconfirmed orders again) grows the dinosaur saved with the order, once.
TEST(DinosaurScreensScenario, ADeferredAdultGrowthApprovedAfterARestartIsGrantedOnce) {
    GameHarness game;
    BootToCamp(game);
    ReachTheDinosaurLevel(game);
    if (HasFatalFailure()) return;
    const std::string id = "dino_r_0";
    const game::DinoData* kind = game::DataLoader::Instance().GetDinoData(id);
    ASSERT_NE(kind, nullptr);
    ASSERT_FALSE(kind->adultGrowthIap.empty());
    const int last = static_cast<int>(kind->stages.size()) - 1;
    ASSERT_GE(last, 2);
    ASSERT_TRUE(game.Run("cheat dino_stacks " + id + " " +
                         std::to_string(kind->stages[0].stackCost + kind->stages[1].stackCost)).ok);
    game.standIns().store->script.perProduct[kind->adultGrowthIap].outcome =
        platform::PurchaseScript::Outcome::Deferred;

    OpenCard(game, id);
    game::DinoPanelController* panel = game::DinoPanelController::Instance();
    for (int stage = 0; stage < last - 1; ++stage) {
        Press(game, "Grow");
        ASSERT_TRUE(game.Run("clock +" + std::to_string(kind->stages[static_cast<size_t>(stage)].duration)).ok);
        game.StepSeconds(1.0);
        Press(game, "Complete");
        game.StepSeconds(7.0); // the celebration, then (a stage below the last) the offer
    }
    game::DinoInventoryController& dinos = game::DinoInventoryController::Instance();
    ASSERT_EQ(dinos.Get(id)->stage, last - 1);
    ASSERT_TRUE(panel->IapProgress->activeSelf()) << "a stage below the last: the adult growth is offered";
    ASSERT_TRUE(game.Run("tapui Canvas/Panels/dino_panel/Container/Iap/Buy").ok);
    game.StepSeconds(1.0);
    EXPECT_EQ(dinos.Get(id)->stage, last - 1) << "deferred: nothing yet";
    ASSERT_TRUE(game.Run("save").ok);

    game.Restart();
    BootToCamp(game);
    game.StepSeconds(1.0);
    game::DinoInventoryController& again = game::DinoInventoryController::Instance();
    EXPECT_EQ(again.Get(id)->stage, last - 1);
    ASSERT_TRUE(game.Run("iap approve").ok);
    game.StepSeconds(1.0);
    EXPECT_EQ(again.Get(id)->stage, last) << "the approval grows the dinosaur of its order";
    EXPECT_EQ(again.Get(id)->stacks, 0);
    EXPECT_EQ(again.Get(id)->growthEndTime, -1);
    ASSERT_TRUE(game.Run("save").ok);

    // A second approval and another start grant nothing more, and the grant was saved.
    EXPECT_TRUE(game.Run("iap approve").ok);
    game.Restart();
    BootToCamp(game);
    game.StepSeconds(2.0);
    EXPECT_EQ(game::DinoInventoryController::Instance().Get(id)->stage, last);
    EXPECT_EQ(game::DinoInventoryController::Instance().Get(id)->stacks, 0);
}

} // namespace
