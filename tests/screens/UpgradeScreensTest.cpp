// The player upgrade and upgrade tree screens in the booted camp: a price
// the meat does not reach sends the player to the store's meat packs, a node
// short of meat says so, and a fully bought node opens the nodes hanging from it.
#include <gtest/gtest.h>

#include "core/data/DataLoader.h"
#include "core/save/Database.h"
#include "engine/object/Find.h"
#include "screens/store/StorePanelController.h"
#include "screens/upgrades/UpgradePanelController.h"
#include "screens/upgrades/UpgradeTreePanel.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"
#include "ui/widgets/FloatingContextUI.h"
#include "world/inventory/InventoryController.h"
#include "world/player/PlayerLevelXPController.h"
#include "world/stats/PlayerStatSingleton.h"

namespace game::testing {
namespace {

// GoogleTest builds a new fixture for each test, so each one gets its own harness and boots the
// camp again. No meat or upgrade level carries over from one test to the next.
class UpgradeScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        scenario::BootToCamp(game_);
        // A failed ASSERT inside BootToCamp returns only from that helper, so SetUp has to check
        // for it before it touches a camp that may not be there.
        if (HasFatalFailure()) return;
        // Levels count from zero here: the last test sets 15 and expects the tree locked with "17"
        // on its label, so 16 is the lowest value that opens it.
        PlayerLevelXPController::Instance().Override(16, 0);
    }
    // Returns null when no node carries the id; callers assert on the result before using it.
    UpgradeTreeComponent* Node(const std::string& id) {
        for (auto* node : engine::FindObjectsOfType<UpgradeTreeComponent>(true)) {
            if (node->Id == id) return node;
        }
        return nullptr;
    }
    // Compares the whole text, so a message with other words or punctuation does not count. One
    // match among the floating texts found is enough.
    static bool FloatingText(const std::string& text) {
        for (auto* ui : engine::FindObjectsOfType<FloatingTextContextUI>()) {
            if (ui->text && ui->text->text() == text) return true;
        }
        return false;
    }
    support::GameHarness game_;
};

TEST_F(UpgradeScreensTest, AStatThePlayerCannotAffordOpensTheMeatPacksAndChangesNothing) {
    PlayerStatSingleton& stats = PlayerStatSingleton::Instance();
    const int32_t cost = stats.GetCurrentUpgrade(PlayerStat::Damage)->cost;
    // Leaves the player exactly one short: a cost of 10 would give 9 meat. The later amount checks
    // rely on the camp starting with none.
    InventoryController::Instance().AddItem("meat", cost - 1);
    UpgradePanelController* panel = UpgradePanelController::Instance();
    ASSERT_NE(panel, nullptr);
    panel->Display();
    UpgradeStatLabel* damage = nullptr;
    for (const auto& row : panel->UpgradeStatLabels) {
        if (row && row->PlayerStat == PlayerStat::Damage) damage = row.Get();
    }
    ASSERT_NE(damage, nullptr);
    EXPECT_TRUE(damage->CantAffordContainer->activeSelf());
    EXPECT_FALSE(damage->Notification->activeSelf());
    damage->OnUpgrade();
    // Gives the refused purchase two frames to show any late effect before level, meat and store
    // are checked.
    game_.StepFrames(2);
    EXPECT_EQ(stats.GetStatLevel(PlayerStat::Damage), 0);
    EXPECT_EQ(InventoryController::Instance().GetAmount("meat"), cost - 1);
    StorePanelController* store = StorePanelController::Instance();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->IsOpen());
    EXPECT_EQ(store->scrolledCategory, StorePanelController::StoreCategory::MeatPack);

    // One more piece of meat buys it; the row then shows the next level.
    store->Close();
    // cost - 1 plus 1 is the exact price, so the purchase must leave zero meat.
    InventoryController::Instance().AddItem("meat", 1);
    damage->OnUpgrade();
    EXPECT_EQ(stats.GetStatLevel(PlayerStat::Damage), 1);
    EXPECT_EQ(InventoryController::Instance().GetAmount("meat"), 0);
    // The stored level is zero-based and the label is not: level 1 reads as 2.
    EXPECT_EQ(damage->LevelText->text(), DataLoader::Instance().GetLocalized("UI.Level", MakeLocArgs(2)));
}

TEST_F(UpgradeScreensTest, ANodeShortOfMeatSaysSoAndAFullNodeOpensTheOnesHangingFromIt) {
    UpgradeTreePanel* tree = UpgradeTreePanel::Instance();
    ASSERT_NE(tree, nullptr);
    tree->Display();
    UpgradeTreeComponent* base = Node("tree_damage_0");
    UpgradeTreeComponent* next = Node("tree_damage_1");
    ASSERT_NE(base, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->LockedContainer->activeSelf());
    // Nothing has been added to the inventory yet, so this attempt must leave the level at 0 and
    // raise the message.
    base->Upgrade();
    EXPECT_EQ(base->GetLevel(), 0);
    EXPECT_TRUE(FloatingText("No meat!"));

    // Writes the saved level directly to one below the maximum, so a single purchase completes the
    // node. With 5 levels the save holds 4 and the next upgrade makes it 5.
    Database::Instance().SetData("level_tree_damage_0", base->upgradeData->Levels - 1, true);
    InventoryController::Instance().AddItem("meat", base->upgradeData->CostAmount);
    base->Upgrade();
    EXPECT_TRUE(base->IsMaxLevel());
    EXPECT_TRUE(base->UnlockedContainer->activeSelf());
    // No frame is stepped and the panel is not displayed again, so the change must have reached
    // this node during the Upgrade call itself.
    EXPECT_TRUE(next->UnlockableContainer->activeSelf()) << "refreshed by the tree's upgrade event";
    EXPECT_FALSE(next->LockedContainer->activeSelf());
    ASSERT_EQ(next->RequirementNodes.size(), 1u);
    EXPECT_TRUE(next->RequirementNodes[0].FilledLine->activeSelf()) << "the link fills at the last level";
    base->Upgrade();
    EXPECT_EQ(base->GetLevel(), base->upgradeData->Levels) << "nothing past the maximum";
}

TEST_F(UpgradeScreensTest, TheTreeOpensOnlyFromItsLevel) {
    // Undoes the level from SetUp, going one below what the tree needs.
    PlayerLevelXPController::Instance().Override(15, 0);
    UpgradePanelController* panel = UpgradePanelController::Instance();
    ASSERT_NE(panel, nullptr);
    panel->Display();
    EXPECT_TRUE(panel->UpgradeTreeLockedContainer->activeSelf());
    EXPECT_EQ(panel->UpgradeTreeUnlockLevel->text(), "17");
    panel->OpenCampUpgrades();
    EXPECT_FALSE(UpgradeTreePanel::Instance()->IsOpen());
    EXPECT_TRUE(FloatingText("Reach level 17!"));
}

} // namespace
} // namespace game::testing
