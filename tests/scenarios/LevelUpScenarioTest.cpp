// Level-ups as a player meets them in the camp: a grant that passes several
// levels, pressed through the level-up panel and the feature pages, and the
// HUD banner when two level-ups come close together.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/math/Vector3.h"
#include "screens/levelup/FeatureUnlockOverlay.h"
#include "screens/levelup/LevelUpPanelController.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"
#include "ui/hud/PlayerLevelHUD.h"
#include "world/player/PlayerLevelXPController.h"

namespace {

using scenario::BootToCamp;
using support::GameHarness;

/// The name of the feature page on screen, or "" when none shows.
std::string PageOnScreen(const game::FeatureUnlockOverlay& overlay) {
    using O = game::FeatureUnlockOverlay;
    const std::pair<const char*, engine::Ref<engine::GameObject> O::*> pages[] = {
        {"squad", &O::SquadContainer},
        {"hunting", &O::HuntingContainer},
        {"upgrades", &O::UpgradesContainer},
        {"collection", &O::DinoCollectionContainer},
        {"daily", &O::DailyDevContainer},
        {"shop", &O::ShopContainer},
        {"tree", &O::SpecialUpgradesContainer},
        {"dino", &O::DinoUnlockedContainer},
        {"camp", &O::CampCompletedContainer},
        {"perks", &O::PerkContainer},
    };
    for (const auto& [name, member] : pages) {
        const engine::Ref<engine::GameObject>& page = overlay.*member;
        if (page && page->activeInHierarchy()) return name;
    }
    return "";
}

TEST(LevelUpScenario, AGrantPassingTwoLevelsShowsTheFeaturePagesOfBothInLevelOrder) {
    GameHarness game;
    BootToCamp(game);
    // 100 + 120 experience: from the first level past the second (hunting grounds and the
    // first dinosaur) to the third (the store and the next dinosaur).
    ASSERT_TRUE(game.Run("cheat xp 250").ok);
    ASSERT_EQ(game::PlayerLevelXPController::Instance().level(), 2);
    game.StepSeconds(6.0);
    ASSERT_TRUE(game::LevelUpPanelController::Instance()->IsOpen());
    ASSERT_TRUE(game.Run("press Continue").ok);

    auto* overlay = game::FeatureUnlockOverlay::Instance();
    ASSERT_NE(overlay, nullptr);
    std::vector<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        game.StepSeconds(0.5);
        const std::string page = PageOnScreen(*overlay);
        if (page.empty()) break;
        seen.push_back(page);
        ASSERT_TRUE(game.Run("press Continue").ok) << page;
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"hunting", "dino", "shop", "dino"}));
    EXPECT_FALSE(overlay->IsOpen());
}

TEST(LevelUpScenario, TwoLevelUpsCloseTogetherLeaveTheHudBannerAtItsRestScale) {
    GameHarness game;
    BootToCamp(game);
    game::PlayerLevelHUD* hud = game::PlayerLevelHUD::Instance();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->LevelUpContainer);
    engine::Transform* banner = hud->LevelUpContainer->transform();
    const engine::Vector3 rest = banner->localScale();

    ASSERT_TRUE(game.Run("cheat xp 100").ok);
    game.StepFrames(4);  // the banner is still unfolding
    ASSERT_TRUE(game.Run("cheat xp 120").ok);
    game.StepSeconds(1.0);
    EXPECT_NEAR(banner->localScale().y, rest.y, 1e-3f) << "unfolded to its rest, not to the half-way scale";
    EXPECT_NEAR(banner->localScale().z, rest.z, 1e-3f);
}

} // namespace
