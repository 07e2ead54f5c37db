// The navigation bar as a player meets it in the camp: the level-up that opens
// the store, its icon flying to the screen centre, the store tab opened and
// left again from the bar, and a locked tab saying when it opens.
#include <gtest/gtest.h>

#include <string>

#include "core/config/GameConfig.h"
#include "screens/store/StorePanelController.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"
#include "ui/hud/NavBarController.h"
#include "world/camera/CameraHighlightController.h"
#include "world/inventory/InventoryController.h"
#include "world/player/PlayerLevelXPController.h"

namespace {

using scenario::BootToCamp;
using support::GameHarness;

/// Presses Continue through the level-up panel and the feature pages while one shows.
void ContinueThroughTheLevelUp(GameHarness& game) {
    game.StepSeconds(6.0);
    for (int i = 0; i < 12 && game::SceneCache::Instance().IsAnyPanelOpen(); ++i) {
        ASSERT_TRUE(game.Run("press Continue").ok);
        game.StepSeconds(1.0);
    }
    ASSERT_FALSE(game::SceneCache::Instance().IsAnyPanelOpen());
    scenario::DeclineSpecialOffers(game);
}

/// Runs frames until `done` holds, at most `seconds`; whether it held.
template <class Done> bool StepUntil(GameHarness& game, double seconds, Done done) {
    for (double t = 0; t < seconds; t += 0.1) {
        if (done()) return true;
        game.StepSeconds(0.1);
    }
    return done();
}

TEST(NavigationScenario, TheStoreOpensAtItsLevelFliesInAndTogglesFromTheBar) {
    GameHarness game;
    BootToCamp(game);
    game::NavBarController* bar = game::NavBarController::Instance();
    ASSERT_NE(bar, nullptr);
    game::NavBarButton* storeTab = bar->GetButton(game::NavBarButtonType::Store);
    ASSERT_NE(storeTab, nullptr);
    EXPECT_EQ(bar->SelectedType(), game::NavBarButtonType::Camp);
    EXPECT_FALSE(storeTab->IsUnlocked()) << "the store opens at the third level as shown";

    // 100 + 120 experience and some: from the first level shown to the third, the store's.
    ASSERT_TRUE(game.Run("cheat xp 250").ok);
    ASSERT_EQ(game::PlayerLevelXPController::Instance().level(), 2);
    EXPECT_TRUE(storeTab->IsUnlocked());
    EXPECT_TRUE(storeTab->NotSelectedState->activeSelf()) << "the unlocked look at once";
    ContinueThroughTheLevelUp(game);

    // Once the camera's flights are over, the store's icon flies to the centre and back.
    engine::Transform* icon = storeTab->UnlockedIconAnimation->transform();
    const engine::Vector3 home = icon->position();
    ASSERT_TRUE(StepUntil(game, 60.0, [&] {
        return (icon->position() - engine::Vector3(540, 960, home.z)).magnitude() < 1.0f;
    })) << "the icon reached the screen centre";
    EXPECT_NEAR(icon->localScale().x, 2.0f, 0.05f);
    ASSERT_TRUE(StepUntil(game, 5.0, [&] { return (icon->position() - home).magnitude() < 0.01f; }));
    ASSERT_TRUE(
        StepUntil(game, 5.0, [] { return !game::CameraHighlightController::Instance()->IsAnimating(); }));
    scenario::WaitForFocusFlights(game); // the starter pack's label, after its offer was closed

    // The store tab shows the gems held; pressed again it goes back to the camp.
    game::InventoryController::Instance().AddItem(std::string(game::GameConfig::HCItemId), 40);
    ASSERT_TRUE(game.Run("press Store").ok);
    game.StepSeconds(0.5);
    game::StorePanelController* store = game::StorePanelController::Instance();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->IsOpen());
    EXPECT_EQ(bar->SelectedType(), game::NavBarButtonType::Store);
    support::CommandResult shown = game.Run("show store");
    EXPECT_NE(shown.out.find("\"gems\":\"40\""), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("\"open\":true"), std::string::npos) << shown.out;
    ASSERT_TRUE(game.Run("press Store").ok) << "the bar stays pressable over the store";
    game.StepSeconds(0.5);
    EXPECT_FALSE(store->IsOpen());
    EXPECT_EQ(bar->SelectedType(), game::NavBarButtonType::Camp);

    // The dinosaur list opens at the sixth level as shown, and says so.
    ASSERT_TRUE(game.Run("press Dinos").ok);
    support::CommandResult widgets = game.Run("show widgets");
    EXPECT_NE(widgets.out.find("\"text\":\"Unlocks at level 6\""), std::string::npos) << widgets.out;
    EXPECT_EQ(bar->SelectedType(), game::NavBarButtonType::Camp);
    support::CommandResult navbar = game.Run("show navbar");
    EXPECT_NE(navbar.out.find("{\"type\":\"DinoList\",\"locked\":true,\"selected\":false,\"dot\":false}"),
              std::string::npos)
        << navbar.out;
}

TEST(NavigationScenario, TheFirstCampLoadSavesTheShopDay) {
    GameHarness game;
    BootToCamp(game);
    EXPECT_NE(scenario::SavedValue(game, "daily_shop_day"), "");
    support::CommandResult shown = game.Run("show store");
    EXPECT_NE(shown.out.find("\"open\":false"), std::string::npos) << shown.out;
}

} // namespace
