// The ways to hurry the keep, pressed as a player presses them: the order's gem
// skip while the order waits and after it filled, and the first rewarded video
// of a run on a construction.
#include <gtest/gtest.h>

#include <string>

#include "camp/buildings/BuildingController.h"
#include "camp/orders/OrderBox.h"
#include "engine/object/Find.h"
#include "engine/util/Clock.h"
#include "platform/ads/AdMediationStandIn.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"
#include "ui/dialogs/ConfirmationPanel.h"
#include "world/inventory/InventoryController.h"
#include "world/player/PlayerLevelXPController.h"

namespace {

using scenario::BootToCamp;
using support::CommandResult;
using support::GameHarness;

game::BuildingController* Keep() {
    for (auto* b : engine::FindObjectsOfType<game::BuildingController>()) {
        if (b->Id == "keep") return b;
    }
    return nullptr;
}

int32_t Gems() { return game::InventoryController::Instance().GetAmount("hc_item"); }

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

void Walk(GameHarness& game, engine::Vector3 to, float reach) {
    CommandResult walk =
        game.Run("walk " + std::to_string(to.x) + " " + std::to_string(to.z) + " " + std::to_string(reach));
    ASSERT_TRUE(walk.ok) << walk.err;
}

/// Walks away from the keep and back into its order box, so its widget shows anew.
void WalkToTheKeep(GameHarness& game) {
    const engine::Vector3 box = Keep()->OrderBox->transform()->position();
    Walk(game, box + engine::Vector3(-14, 0, -6), 1.0f);
    game.StepSeconds(0.5);
    Walk(game, box, 0.5f);
    game.StepSeconds(2.0);  // the camera settles, and the widget with it
}

constexpr const char* kOrderSkip = "HCSkipContainer/HCSkip  ";

TEST(OrderGemSkipScenario, TheSkipLeavesOnceTheOrderFillsAndALateTapChargesNothing) {
    GameHarness game;
    BootToCamp(game);
    game::BuildingController* keep = Keep();
    ASSERT_NE(keep, nullptr);
    // A player far enough on for the order skip, with gems to spend.
    game::PlayerLevelXPController::Instance().Override(3, 0);
    game::InventoryController::Instance().AddItem("hc_item", 500);
    WalkToTheKeep(game);

    CommandResult buttons = game.Run("buttons");
    ASSERT_TRUE(Has(buttons.out, kOrderSkip)) << buttons.out;
    const int32_t price = keep->OrderBox->GetHCSkipPrice();
    ASSERT_GT(price, 0);
    ASSERT_TRUE(game.Run("press HCSkip").ok);
    game.StepSeconds(3.0);  // the keep's building animation, then its widget again
    ASSERT_TRUE(keep->isUpgradeOngoing()) << "the paid order starts the construction";
    EXPECT_EQ(Gems(), 500 - price);

    // The construction runs: the skip is gone, and a tap where it stood buys nothing.
    buttons = game.Run("buttons");
    EXPECT_FALSE(Has(buttons.out, kOrderSkip)) << buttons.out;
    EXPECT_FALSE(game.Run("press HCSkip").ok);
    game.Run("tapui \"Canvas/_context_ui_parent_first/building_info_context_ui(Clone)/Container/Unlocked/"
             "HCSkipContainer/HCSkip\"");
    game.StepFrames(2);
    EXPECT_EQ(Gems(), 500 - price);

    // Nor while it waits for Complete.
    engine::Clock::Advance(keep->GetRemainingUpgradeTime() + 1.0);
    game.StepSeconds(1.0);
    buttons = game.Run("buttons");
    ASSERT_TRUE(Has(buttons.out, "Complete")) << buttons.out;
    EXPECT_FALSE(Has(buttons.out, kOrderSkip)) << buttons.out;
    EXPECT_EQ(Gems(), 500 - price);
    EXPECT_EQ(keep->level, 0);
}

TEST(RewardedVideoScenario, TheFirstVideoOfARunSkipsTheConstruction) {
    GameHarness game;
    BootToCamp(game);
    game::BuildingController* keep = Keep();
    ASSERT_NE(keep, nullptr);
    keep->ForceCompleteOrder();
    ASSERT_TRUE(keep->isUpgradeOngoing());
    // A longer construction than the keep's first: its last minutes offer a video.
    keep->SetUpgradeEndTime(engine::Clock::Now().AddSeconds(200));
    WalkToTheKeep(game);

    CommandResult press = game.Run("press Skip");
    ASSERT_TRUE(press.ok) << press.err << game.Run("buttons").out;
    game.StepSeconds(1.0);
    EXPECT_EQ(keep->level, 1) << "the video was watched to its reward";
    EXPECT_FALSE(keep->isUpgradeOngoing());
    const game::ConfirmationPanel* dialog = game::ConfirmationPanel::Instance();
    EXPECT_TRUE(dialog == nullptr || !dialog->IsShown()) << "no \"Something is wrong\" before the first video";
    EXPECT_EQ(game.standIns().ads->Log().Count("ShowRewardedAd"), 1u);
}

} // namespace
