// Perks as a player meets them: past the unlock level a level-up offers one,
// gems buy the meteor, the next fight throws bombs that leave burning ground,
// the store sells stone skin, and both perks are back after a restart.
#include <gtest/gtest.h>

#include <string>

#include "core/scene/SceneCache.h"
#include "engine/object/Find.h"
#include "world/camera/CameraHighlightController.h"
#include "modes/perks/BombPerkEffector.h"
#include "modes/perks/PerkController.h"
#include "modes/perks/PerkEffectors.h"
#include "screens/perks/PerkOfferPanel.h"
#include "screens/store/StorePanelController.h"
#include "screens/store/StorePerkOffer.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"
#include "ui/panels/DialogPanelController.h"
#include "world/enemies/EnemyGroupController.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerLevelXPController.h"

namespace {

using scenario::BootToCamp;
using support::GameHarness;

template <class Done> bool StepUntil(GameHarness& game, double seconds, Done done) {
    for (double t = 0; t < seconds; t += 0.1) {
        if (done()) return true;
        game.StepSeconds(0.1);
    }
    return done();
}

bool OfferOpen() {
    const game::PerkOfferPanel* offer = game::PerkOfferPanel::Instance();
    return offer != nullptr && offer->IsOpen();
}

/// Presses through the level-up panels, feature pages and dialogues until `done` holds.
template <class Done> bool PlayThroughScreens(GameHarness& game, double seconds, Done done) {
    for (double t = 0; t < seconds; t += 0.5) {
        if (done()) return true;
        if (game::DialogPanelController::Instance()->IsActive()) {
            game.Tap(540, 960);
        } else if (!OfferOpen()) {
            for (const char* label : {"Continue", "Claim", "Collect", "Close"})
                if (game.Run(std::string("press ") + label).ok) break;
        }
        game.StepSeconds(0.5);
    }
    return done();
}

std::string ShownCard() {
    for (auto* block : engine::FindObjectsOfType<game::StorePerkOfferController>())
        if (block->offerInstance) return block->offerInstance->PerkData;
    return "";
}

TEST(PerkScenario, TheOfferSellsTheMeteorItBurnsTheGroundTheStoreSellsStoneSkinAndBothStayAfterARestart) {
    GameHarness game;
    BootToCamp(game);

    // Experience for eighteen levels: HUD level 19, one past the perk unlock level.
    ASSERT_TRUE(game.Run("cheat xp 12820").ok);
    ASSERT_EQ(game::PlayerLevelXPController::Instance().level(), 18);
    ASSERT_TRUE(PlayThroughScreens(game, 240.0, OfferOpen)) << "a level-up past the unlock level offers a perk";

    // Gems, then the meteor, from its HUD button's page if another perk is on offer.
    ASSERT_TRUE(game.Run("cheat gems 2000").ok);
    if (game::PerkOfferPanel::Instance()->Perk->id != "perk_bomb") {
        ASSERT_TRUE(game.Run("press PerkOfferClose").ok);
        game.StepSeconds(0.5);
        scenario::DeclineSpecialOffers(game);
        ASSERT_TRUE(game.Run("press PerkButton_perk_bomb").ok);
        ASSERT_TRUE(StepUntil(game, 2.0, OfferOpen));
    }
    support::CommandResult buy = game.Run("press PerkBuy_perk_bomb");
    ASSERT_TRUE(buy.ok) << buy.err;
    game.StepSeconds(0.5);
    EXPECT_FALSE(OfferOpen()) << "the panel closes after a purchase";
    auto bomb = game::PerkController::Instance().GetPerk<game::BombPerkData>();
    ASSERT_TRUE(bomb && bomb->IsActive());
    game::PlayerController* player = game::PlayerController::Instance();
    ASSERT_NE(player->GetComponent<game::BombPerkEffector>(), nullptr) << "the perk acts at once";
    support::CommandResult perks = game.Run("show perks");
    EXPECT_NE(perks.out.find("\"bomb\":{"), std::string::npos) << perks.out;

    // Into the nearest herd: its first bite throws a bomb that leaves burning ground.
    game::EnemyGroupController* herd = nullptr;
    float nearest = 1e9f;
    for (auto* group : engine::FindObjectsOfType<game::EnemyGroupController>()) {
        if (group->IsLocked()) continue;
        const float d = (group->transform()->position() - player->transform()->position()).magnitude();
        if (d < nearest) {
            nearest = d;
            herd = group;
        }
    }
    ASSERT_NE(herd, nullptr);
    bool burnt = false;
    for (int attempt = 0; attempt < 6 && !burnt; ++attempt) {
        ASSERT_TRUE(StepUntil(game, 30.0, [] { return !game::CameraHighlightController::Instance()->IsAnimating(); }));
        ASSERT_TRUE(PlayThroughScreens(game, 30.0, [] {
            return !game::SceneCache::Instance().IsAnyPanelOpen() && !game::PlayerController::Instance()->DisableControl;
        })) << game.Run("show screen").out;
        scenario::WalkTo(game, herd->transform()->position(), 2.0f);
        burnt = StepUntil(game, 8.0, [] { return !engine::FindObjectsOfType<game::BombPerkGroundEffect>().empty(); });
        PlayThroughScreens(game, 5.0, [] { return !game::SceneCache::Instance().IsAnyPanelOpen(); });
    }
    ASSERT_TRUE(burnt) << "a bomb fell and the ground burns";
    perks = game.Run("show perks");
    EXPECT_NE(perks.out.find("\"burning\":[{"), std::string::npos) << perks.out;
    ASSERT_TRUE(PlayThroughScreens(game, 60.0, [] { return !game::SceneCache::Instance().IsAnyPanelOpen(); }));

    // The store's perk block pages to stone skin and sells it.
    ASSERT_TRUE(game.Run("press Store").ok);
    ASSERT_TRUE(StepUntil(game, 2.0, [] { return game::StorePanelController::Instance()->IsOpen(); }));
    ASSERT_NE(ShownCard(), "");
    // The block sits below the packs: scroll down to it as a player does.
    for (int i = 0; i < 12 && game.Run("buttons").out.find("StorePerkBuy") == std::string::npos; ++i) {
        ASSERT_TRUE(game.Run("drag 540 500 540 1500 0.5").ok);
        game.StepSeconds(1.0);
    }
    ASSERT_NE(ShownCard(), "");
    EXPECT_NE(ShownCard(), "perk_bomb") << "a bought perk is not offered";
    for (int i = 0; i < 6 && ShownCard() != "perk_stoneskin"; ++i) {
        support::CommandResult right = game.Run("press PerkOfferRight");
        ASSERT_TRUE(right.ok) << right.err << game.Run("buttons").out;
        game.StepFrames(2);
    }
    ASSERT_EQ(ShownCard(), "perk_stoneskin");
    buy = game.Run("press StorePerkBuy");
    ASSERT_TRUE(buy.ok) << buy.err;
    game.StepFrames(2);
    EXPECT_NE(player->GetComponent<game::ArmorPerkEffector>(), nullptr);
    EXPECT_NE(ShownCard(), "perk_stoneskin");

    // Saved, and back after a restart.
    ASSERT_TRUE(game.Run("save").ok);
    game.Restart();
    BootToCamp(game);
    player = game::PlayerController::Instance();
    ASSERT_NE(player, nullptr);
    EXPECT_NE(player->GetComponent<game::BombPerkEffector>(), nullptr);
    auto* armor = player->GetComponent<game::ArmorPerkEffector>();
    ASSERT_NE(armor, nullptr);
    EXPECT_GT(armor->MaxArmor, 0);
}

} // namespace
