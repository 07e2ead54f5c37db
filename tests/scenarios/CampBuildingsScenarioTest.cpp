// The camp's other buildings and the upgrades played as a player plays them:
// the bridge block opened by felling its trees, the altar filled with wood
// and stone and paid through the reward panel, a stat and a tree node bought
// with meat, a region wall bumped; then a restart the next day keeps the
// nodes and finds the altar back at its first level.
#include <gtest/gtest.h>

#include "app/Steering.h"
#include "camp/CampWorld.h"
#include "camp/buildings/BuildingBlockController.h"
#include "camp/buildings/CyclingOrderBuildingController.h"
#include "camp/harvest/HarvestableController.h"
#include "camp/orders/OrderBox.h"
#include "camp/regions/RegionController.h"
#include "camp/upgrades/PlayerUpgradeTreeController.h"
#include "core/scene/SceneCache.h"
#include "engine/object/Find.h"
#include "screens/rewards/RewardPanelController.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"
#include "ui/widgets/FloatingContextUI.h"
#include "world/inventory/InventoryController.h"
#include "world/player/PlayerLevelXPController.h"

namespace {

using support::GameHarness;

template <class T> T* Find(const std::string& name) {
    for (T* t : engine::FindObjectsOfType<T>()) {
        if (t->gameObject()->name() == name) return t;
    }
    return nullptr;
}

void Walk(GameHarness& game, engine::Vector3 to, float reach) {
    char line[96];
    std::snprintf(line, sizeof line, "walk %.3f %.3f %.3f", static_cast<double>(to.x), static_cast<double>(to.z),
                  static_cast<double>(reach));
    auto walk = game.Run(line);
    ASSERT_TRUE(walk.ok) << walk.err;
}

/// Presses Continue (and opens chests) until no panel is left open.
void AnswerPanels(GameHarness& game) {
    for (int i = 0; i < 80 && game::SceneCache::Instance().IsAnyPanelOpen(); ++i) {
        if (!game.Run("press Chest").ok) game.Run("press Continue");
        game.StepSeconds(0.6);
    }
    ASSERT_FALSE(game::SceneCache::Instance().IsAnyPanelOpen());
}

/// Lets the camera's rounds, the circle's growth and the overlays they open play out.
void SettleWorld(GameHarness& game) {
    auto busy = [] {
        return game::camp::IsWorldAnimating() || game::SceneCache::Instance().IsAnyPanelOpen() ||
               game::PlayerController::Instance()->DisableControl;
    };
    for (int i = 0; i < 200 && busy(); ++i) {
        if (game::DialogPanelController::Instance()->IsActive()) game.Tap(540, 960);
        if (game::SceneCache::Instance().IsAnyPanelOpen() && !game.Run("press Chest").ok &&
            !game.Run("press Continue").ok)
            game.Run("press Close"); // an advert-removal offer
        game.StepSeconds(0.5);
    }
    ASSERT_FALSE(busy()) << game.Run("show screen").out;
}

bool FloatingTextShows(const std::string& text) {
    for (auto* ui : engine::FindObjectsOfType<game::FloatingTextContextUI>()) {
        if (ui->text && ui->text->text() == text) return true;
    }
    return false;
}

TEST(CampBuildingsScenario, BlockAltarUpgradesRegionWallAndTheNextDay) {
    GameHarness game;
    scenario::BootToCamp(game);
    if (HasFatalFailure()) return;
    // Up to the tree's level (0-based 16): the circle grows over the bridge's trees.
    ASSERT_TRUE(game.Run("cheat xp 12000").ok);
    game.StepSeconds(1);
    ASSERT_NO_FATAL_FAILURE(AnswerPanels(game));
    ASSERT_GE(game::PlayerLevelXPController::Instance().level(), 16);
    ASSERT_NO_FATAL_FAILURE(SettleWorld(game));

    // The bridge block opens once both of its trees are felled.
    auto* block = Find<game::BuildingBlockController>("BlockBridge");
    ASSERT_NE(block, nullptr);
    EXPECT_FALSE(block->OrderBox->gameObject()->activeSelf());
    game.Run("walk -3 6 1");  // round the rock and the totem
    game.Run("walk -10 7 1");
    for (const char* name : {"BridgeTree0", "BridgeTree1"}) {
        auto* tree = Find<game::HarvestableController>(name);
        ASSERT_NE(tree, nullptr) << name;
        engine::Ref<game::HarvestableController> ref(tree);
        ASSERT_NO_FATAL_FAILURE(Walk(game, tree->transform()->position(), 1.5f));
        for (int i = 0; i < 120 && ref; ++i) game.StepSeconds(0.25);
        EXPECT_FALSE(ref) << name << " is felled for good";
    }
    game.StepSeconds(1);
    ASSERT_NO_FATAL_FAILURE(SettleWorld(game));
    EXPECT_EQ(block->GetHarvestablesCount(), 0);
    EXPECT_TRUE(block->OrderBox->gameObject()->activeSelf()) << "the block's order is offered";

    // The altar takes any mix of the exchangeable items: wood and stone.
    auto* altar = Find<game::CyclingOrderBuildingController>("Altar");
    ASSERT_NE(altar, nullptr);
    ASSERT_EQ(altar->level, 0);
    game::InventoryController& inventory = game::InventoryController::Instance();
    inventory.AddItem("wood", 70);
    inventory.AddItem("stone", 70);
    const int32_t gems = inventory.GetAmount("hc_item");
    const engine::Vector3 box = altar->OrderBox->transform()->position();
    game.Run("walk 14 -18 1");  // from the side, where its widget leaves the finger free
    game.Run("walk 14 -25 1");
    ASSERT_NO_FATAL_FAILURE(Walk(game, box, 0.5f));
    for (int i = 0; i < 80 && altar->level == 0; ++i) game.StepSeconds(0.25);
    ASSERT_EQ(altar->level, 1) << "a full order completes at once";
    game.StepSeconds(1);
    ASSERT_NE(game::RewardPanelController::Instance(), nullptr);
    EXPECT_TRUE(game::RewardPanelController::Instance()->IsRegistered()) << "it pays through the reward panel";
    ASSERT_NO_FATAL_FAILURE(SettleWorld(game));
    EXPECT_GT(inventory.GetAmount("hc_item"), gems) << "its gems granted at Continue";
    ASSERT_NO_FATAL_FAILURE(Walk(game, altar->transform()->position() + engine::Vector3(0, 0, 10), 1.0f));

    // Meat buys a stat and a tree node.
    ASSERT_TRUE(game.Run("cheat item meat 10000").ok);
    ASSERT_TRUE(game.Run("press Upgrades").ok);
    game.StepSeconds(1);
    auto bought = game.Run("press BuyDamage");
    ASSERT_TRUE(bought.ok) << bought.err;
    game.StepSeconds(0.5);
    EXPECT_EQ(scenario::SavedValue(game, "player_Damage_level"), "1");
    ASSERT_TRUE(game.Run("press Tree").ok);
    game.StepSeconds(1);
    auto node = game.Run("press Buy_tree_damage_0");
    ASSERT_TRUE(node.ok) << node.err;
    game.StepSeconds(0.5);
    EXPECT_EQ(scenario::SavedValue(game, "level_tree_damage_0"), "1");
    const float damage = game::PlayerUpgradeTreeController::Instance().GetStat(game::UpgradeTreeStat::PlayerDamage);
    EXPECT_GT(damage, 0.0f);
    ASSERT_TRUE(game.Run("press Close").ok);
    game.StepSeconds(0.5);
    ASSERT_TRUE(game.Run("press Upgrades").ok);  // back to the camp
    game.StepSeconds(1);
    ASSERT_FALSE(game::SceneCache::Instance().IsAnyPanelOpen());

    // A wall of the region still locked names its level.
    auto* hills = Find<game::RegionController>("RegionNorthHills");
    ASSERT_NE(hills, nullptr);
    ASSERT_FALSE(hills->IsUnlocked());
    game.Run("walk 0 30 0.5");  // stopped by the wall
    game.Run("walk 0 22 0.5");
    ASSERT_TRUE(game.Run("drag 540 700 540 1000 1.5").ok);  // a push north into it again
    EXPECT_LT(app::PlayerPosition().z, 26.0f);
    EXPECT_TRUE(FloatingTextShows(hills->UnlockText())) << hills->UnlockText();

    // The next day, after a restart: the nodes are kept and the altar is back at level 0.
    ASSERT_TRUE(game.Run("clock +600").ok);
    ASSERT_TRUE(game.Run("save").ok);
    game.Restart();
    scenario::BootToCamp(game);
    if (HasFatalFailure()) return;
    EXPECT_FLOAT_EQ(game::PlayerUpgradeTreeController::Instance().GetStat(game::UpgradeTreeStat::PlayerDamage),
                    damage);
    altar = Find<game::CyclingOrderBuildingController>("Altar");
    ASSERT_NE(altar, nullptr);
    EXPECT_EQ(altar->level, 1) << "the same day";
    ASSERT_TRUE(game.Run("pause 86400").ok);
    game.StepFrames(2);
    EXPECT_EQ(altar->level, 0) << "reset on the next day";
    block = Find<game::BuildingBlockController>("BlockBridge");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->GetHarvestablesCount(), 0) << "the felled trees stay felled";
}

} // namespace
