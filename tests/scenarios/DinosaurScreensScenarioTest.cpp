// The dinosaur screens as a player meets them: the Dinos tab opening the list
// at its level, a young dinosaur's card, its growth started, waited out on the
// wall clock and completed, an upgrade bought, and a restart mid-growth that
// keeps every dinosaur's state.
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
}

} // namespace
