// The default run's player keeps its finding that every panel it answers is closed while
// nothing that decides it has moved: these show that a panel opening, in each way the
// finding depends on, is answered on the player's very next move.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>

#include "app/CampAutoPlay.h"
#include "core/scene/LoadingScreen.h"
#include "economy/ads/AdInterCounterController.h"
#include "economy/offers/SpecialOffersController.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "modes/arena/LastManStandingObjectiveController.h"
#include "modes/boss/BossSpawnerController.h"
#include "screens/chests/ChestMultiplierPanel.h"
#include "screens/leaderboard/LeaderboardScreens.h"
#include "screens/offers/SpecialOfferPanel.h"
#include "ui/panels/DialogPanelController.h"
#include "world/characters/HPController.h"
#include "world/player/PlayerController.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"

namespace {

using support::GameHarness;

constexpr const char* kOffer = "starter_pack_0";
constexpr const char* kClosed = "taps Close on the offer";

game::SpecialOffersController& Offers() { return *game::SpecialOffersController::Instance(); }

game::SpecialOfferPanel* StarterPanel() {
    return dynamic_cast<game::SpecialOfferPanel*>(Offers().GetPanel(kOffer));
}

bool Said(const std::ostringstream& said, const std::string& line) {
    return said.str().find(line) != std::string::npos;
}

// The player plays a while with every panel closed, so that it has kept that finding.
void PlayClosed(GameHarness& game, app::CampAutoPlay& player) {
    for (int i = 0; i < 120; ++i) {
        player.BeforeFrame();
        game.StepFrames(1);
    }
}

// Frames run with the player until the panel shows (its fade-in starts after a delay).
void PlayUntilOpen(GameHarness& game, app::CampAutoPlay& player, const std::function<bool()>& open) {
    for (int i = 0; i < 600 && !open(); ++i) {
        player.BeforeFrame();
        game.StepFrames(1);
    }
    ASSERT_TRUE(open()) << game.Run("show panels offers").out;
}

// A panel shown after frames of closed panels: only its container's activity moved since
// the player's last look.
struct ShownCase {
    const char* name;
    /// Shows the panel; returns whether it is open.
    std::function<std::function<bool()>()> show;
    /// What the player says on its next move.
    const char* answer;
};

class AutoPlayShownPanelTest : public ::testing::TestWithParam<ShownCase> {};

TEST_P(AutoPlayShownPanelTest, IsAnsweredOnTheNextMove) {
    GameHarness game;
    ASSERT_NO_FATAL_FAILURE(scenario::BootToCamp(game));
    std::ostringstream said;
    app::CampAutoPlay player(said);
    ASSERT_NO_FATAL_FAILURE(PlayClosed(game, player));
    const std::function<bool()> open = GetParam().show();
    ASSERT_NO_FATAL_FAILURE(PlayUntilOpen(game, player, open));
    said.str("");
    player.BeforeFrame();
    EXPECT_TRUE(Said(said, GetParam().answer)) << said.str();
}

const ShownCase kShown[] = {
    {"AnOffer",
     [] {
         game::SpecialOfferPanel* panel = StarterPanel();
         Offers().ShowOffer(kOffer);
         return std::function<bool()>([panel] { return panel != nullptr && panel->IsOpen(); });
     },
     kClosed},
    {"TheLeaderboard",
     [] {
         game::LeaderboardPanelController* board = game::LeaderboardPanelController::Instance();
         if (board != nullptr) board->Display();
         return std::function<bool()>([board] { return board != nullptr && board->IsOpen(); });
     },
     "closes the leaderboard"},
    {"AChestGame",
     [] {
         game::ChestMultiplierPanel* chest = game::ChestMultiplierPanel::Instance();
         if (chest != nullptr) chest->Display();
         return std::function<bool()>([chest] { return chest != nullptr && chest->IsOpen(); });
     },
     "takes the multiplier chest's single dinosaur"},
};

INSTANTIATE_TEST_SUITE_P(AutoPlayPanelsScenario, AutoPlayShownPanelTest, ::testing::ValuesIn(kShown),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AutoPlayPanelsScenario, AnOpenOfferPanelListedAnewIsClosedOnTheNextMove) {
    GameHarness game;
    ASSERT_NO_FATAL_FAILURE(scenario::BootToCamp(game));
    std::ostringstream said;
    app::CampAutoPlay player(said);
    game::SpecialOfferPanel* panel = StarterPanel();
    ASSERT_NE(panel, nullptr);
    // Taken off the controller's list, the panel opens unseen by the player.
    auto& listed = Offers().SpecialOfferPanels;
    const auto entry = std::find_if(listed.begin(), listed.end(), [&](const auto& e) { return e.panel == panel; });
    ASSERT_NE(entry, listed.end());
    engine::Object* object = entry->object.Get();
    listed.erase(entry);
    panel->Display();
    ASSERT_NO_FATAL_FAILURE(PlayUntilOpen(game, player, [panel] { return panel->IsOpen(); }));
    ASSERT_NO_FATAL_FAILURE(PlayClosed(game, player));
    ASSERT_FALSE(Said(said, kClosed)) << said.str();
    // Listed again between two moves: nothing else has changed.
    Offers().AddOfferPanel(*panel, object);
    player.BeforeFrame();
    EXPECT_TRUE(Said(said, kClosed)) << said.str();
}

// The player that has found no fight and no match running sees one begin on its next move.
template <class Manager> void ExpectSeenOnTheNextMove(const std::string& line) {
    GameHarness game;
    ASSERT_NO_FATAL_FAILURE(scenario::BootToCamp(game));
    std::ostringstream said;
    app::CampAutoPlay player(said);
    ASSERT_NO_FATAL_FAILURE(PlayClosed(game, player));
    ASSERT_EQ(Manager::Instance(), nullptr);
    engine::GameObject::Create("manager")->AddComponent<Manager>();
    player.BeforeFrame();
    EXPECT_TRUE(Said(said, line)) << said.str();
}

TEST(AutoPlayPanelsScenario, ABossFightBegunIsSeenOnTheNextMove) {
    ExpectSeenOnTheNextMove<game::BossSpawnerController>("fights ");
}

TEST(AutoPlayPanelsScenario, AnArenaMatchBegunIsSeenOnTheNextMove) {
    ExpectSeenOnTheNextMove<game::LastManStandingObjectiveController>("plays the arena");
}

// What the player's finding of quiet screens does not follow, changed between two moves by
// a field alone (no object switched, made or destroyed): it is seen on the next move.
struct UnstampedCase {
    const char* name;
    /// Changes the field; true when the change was made.
    std::function<bool()> change;
    /// Whether the player's next move shows that it saw the change.
    std::function<bool(const std::ostringstream& said)> seen;
};

const UnstampedCase kUnstamped[] = {
    {"TheDialogueTurnsOn",
     [] {
         game::DialogPanelController* dialogue = game::DialogPanelController::Instance();
         if (dialogue == nullptr) return false;
         dialogue->isDialogActive = true;
         return true;
     },
     [](const std::ostringstream& said) { return Said(said, "taps the dialogue on"); }},
    {"ThePlayerDies",
     [] {
         game::PlayerController* player = game::PlayerController::Instance();
         game::HPController* health = player != nullptr ? player->HPController() : nullptr;
         if (health == nullptr) return false;
         health->currentHP = 0;
         return true;
     },
     // The dead player waits for the revive overlay with the finger lifted.
     [](const std::ostringstream&) { return !engine::Input::GetMouseButton(0); }},
};

class AutoPlayUnstampedTest : public ::testing::TestWithParam<UnstampedCase> {};

TEST_P(AutoPlayUnstampedTest, IsSeenOnTheNextMove) {
    GameHarness game;
    ASSERT_NO_FATAL_FAILURE(scenario::BootToCamp(game));
    std::ostringstream said;
    app::CampAutoPlay player(said);
    ASSERT_NO_FATAL_FAILURE(PlayClosed(game, player));
    // The player is out walking, finger down, when the field changes.
    for (int i = 0; i < 600 && !engine::Input::GetMouseButton(0); ++i) {
        player.BeforeFrame();
        game.StepFrames(1);
    }
    ASSERT_TRUE(engine::Input::GetMouseButton(0)) << said.str();
    ASSERT_TRUE(GetParam().change());
    said.str("");
    player.BeforeFrame();
    game.StepFrames(1);
    EXPECT_TRUE(GetParam().seen(said)) << said.str();
}

INSTANTIATE_TEST_SUITE_P(AutoPlayPanelsScenario, AutoPlayUnstampedTest, ::testing::ValuesIn(kUnstamped),
                         [](const auto& info) { return std::string(info.param.name); });

// What the player reads of the adverts on screen is kept while the panel stamps stand: an
// advert widget switched on between two moves is seen on the next move all the same.
const UnstampedCase kAdvertShown[] = {
    {"TheCountdownShows",
     [] {
         game::AdInterCounterController* counter = game::AdInterCounterController::Instance();
         if (counter == nullptr || !counter->AdCounterContainer || counter->IsCounting()) return false;
         counter->AdCounterContainer->SetActive(true);
         return true;
     },
     [](const std::ostringstream& said) { return Said(said, "sees the advert countdown"); }},
    {"TheAdvertCoverShows",
     [] {
         game::LoadingScreen* cover = game::LoadingScreen::Instance();
         if (cover == nullptr || !cover->AdContainer || cover->AdContainer->activeInHierarchy()) return false;
         cover->FadeAd(true, {}, 1.0f, 0.0f);  // the interstitial's fade begins
         return cover->AdContainer->activeInHierarchy();
     },
     // Covered, the player lifts the finger and does nothing else.
     [](const std::ostringstream&) { return !engine::Input::GetMouseButton(0); }},
};

// The same moves as for a field changed alone.
INSTANTIATE_TEST_SUITE_P(AutoPlayAdvertsScenario, AutoPlayUnstampedTest, ::testing::ValuesIn(kAdvertShown),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
