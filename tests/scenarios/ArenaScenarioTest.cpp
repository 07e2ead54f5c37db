// The arena as a player meets it: at HUD level 10 the camp's arena building
// unlocks; in its zone the widget opens the entry panel, Enter takes an
// attempt and the matchmaking count loads the island with the rider and 49
// named bots on the start ring, each bot with its squad. The opening plays,
// the circle closes while bots roam and fight, and the match ends in a
// placement; the attempts and their refresh time outlive a restart.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/config/GameConfig.h"
#include "core/save/Database.h"
#include "core/scene/SceneCache.h"
#include "engine/object/Find.h"
#include "engine/scene/SceneManager.h"
#include "modes/arena/LastManStandingAttempts.h"
#include "modes/arena/LastManStandingBuildingController.h"
#include "modes/arena/LastManStandingGenerator.h"
#include "modes/arena/LastManStandingObjectiveController.h"
#include "modes/arena/MultiplayerBotStatController.h"
#include "modes/squad/PlayerSquadController.h"
#include "platform/iap/StoreServiceStandIn.h"
#include "screens/arena/LastManStandingScreens.h"
#include "screens/leaderboard/LeaderboardScreens.h"
#include "screens/modes/ArenaMatchHUDs.h"
#include "screens/modes/ArenaOverlays.h"
#include "screens/results/ReviveOverlayController.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"
#include "ui/panels/DialogPanelController.h"
#include "ui/tutorial/TutorialObjectIndicatorController.h"
#include "world/camera/CameraHighlightController.h"
#include "economy/iap/IAPManager.h"
#include "world/characters/HPController.h"
#include "world/inventory/InventoryController.h"
#include "world/land/CircleLandController.h"
#include "world/player/PlayerController.h"

namespace {

using support::GameHarness;

std::string SceneName() { return engine::SceneManager::GetActiveScene().name(); }

// Steps the game a quarter second at a time, 80 steps or 20 seconds by default, until the scene is
// active. The ASSERT ends only this helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to
// stop as well. The two extra frames keep a caller from acting on the very frame the scene became
// active.
void WaitForScene(GameHarness& game, const std::string& name, int quarters = 80) {
    for (int i = 0; i < quarters && SceneName() != name; ++i) game.StepSeconds(0.25);
    ASSERT_EQ(SceneName(), name);
    game.StepFrames(2);
}

/// Plays the match until it is decided, back to the camp's result panel: the rider walks at
/// the nearest bot; a downed rider gives up.
void PlayToTheEnd(GameHarness& game) {
    // The bound of 900 rounds keeps a match that is never decided from hanging the test. The loop
    // ends as soon as another scene becomes active.
    for (int i = 0; i < 900 && SceneName() == "LastManStanding_Scene"; ++i) {
        const auto* match = game::LastManStandingObjectiveController::Instance();
        // The revive overlay is looked at first: while it is open the rider is down, so this round
        // presses the button and gives no walking order. Otherwise a new order is given every
        // third round, towards whichever bot is nearest by then.
        if (auto* revive = game::ReviveOverlayController::Instance(); revive != nullptr && revive->IsOpen()) {
            game.Run("press \"Give up\"");
        } else if (auto* rider = game::PlayerController::Instance(); rider != nullptr && match != nullptr && i % 3 == 0) {
            const game::MultiplayerBotStatController* nearest = nullptr;
            float best = 1e30f;
            for (const auto& bot : match->Enemies()) {
                // An entry in the list can be empty, so it is tested before its position is read.
                if (!bot) continue;
                // Squared distances order the bots just as true distances would: 9 against 16
                // picks the same bot as 3 against 4.
                const float d = (bot->transform()->position() - rider->transform()->position()).sqrMagnitude();
                if (d < best) {
                    best = d;
                    nearest = bot.Get();
                }
            }
            if (nearest != nullptr) {
                const engine::Vector3 at = nearest->transform()->position();
                game.Run("walk " + std::to_string(at.x) + " " + std::to_string(at.z) + " 2");
            }
        }
        game.StepSeconds(1.0);
    }
    // Reached when the match is over or when the rounds ran out. In the second case the arena is
    // still active and this wait fails after its own 20 seconds.
    ASSERT_NO_FATAL_FAILURE(WaitForScene(game, "Game_Scene"));
    // Gives the result panel up to 10 seconds to open. If it does not, the helper returns without
    // a failure, so the caller has to check that the panel is open.
    for (int i = 0; i < 20; ++i) {
        if (const auto* complete = game::LastManStandingCompletePanel::Instance(); complete && complete->IsOpen()) return;
        game.StepSeconds(0.5);
    }
}

/// From the camp's zone: Play, Enter and the count into the arena, the opening played through.
void EnterTheArena(GameHarness& game) {
    // Expects a camp where the building is unlocked and the screen is free. The rider has to be
    // counted inside the zone before Play can be pressed, hence the half second after the walk.
    // Each step stops the helper on failure, since the following one depends on it.
    auto* building = game::LastManStandingBuildingController::Instance();
    ASSERT_NE(building, nullptr);
    ASSERT_NO_FATAL_FAILURE(scenario::WalkTo(game, building->transform()->position(), 1.5f));
    game.StepSeconds(0.5);
    ASSERT_TRUE(building->IsPlayerInside());
    ASSERT_TRUE(game.Run("press Play").ok) << game.Run("show screen").out;
    game.StepFrames(2);
    ASSERT_TRUE(game.Run("press Enter").ok);
    ASSERT_NO_FATAL_FAILURE(WaitForScene(game, "LastManStanding_Scene"));
    auto* generator = game::LastManStandingGenerator::Instance();
    ASSERT_NE(generator, nullptr);
    // A quick player taps the opening dialogue away the moment it shows.
    auto* dialog = game::DialogPanelController::Instance();
    // Single frames, at most 120, so that the first tap comes right after the dialogue shows.
    // Longer steps would start the tapping later into the opening.
    for (int i = 0; i < 120 && !dialog->IsActive(); ++i) game.StepFrames(1);
    ASSERT_TRUE(dialog->IsActive()) << "the opening dialogue";
    for (int i = 0; i < 20 && dialog->IsActive(); ++i) {
        game.Tap(540, 960);
        game.StepFrames(1);
    }
    // Two conditions must both be met: the level is fully generated and no screen or other
    // activity is still busy. Either can come last, so screens are answered in each round until
    // both hold.
    for (int i = 0; i < 60 && (!generator->summary.level.Finished || scenario::Busy()); ++i) {
        scenario::AnswerScreens(game);
        game.StepSeconds(0.5);
    }
    ASSERT_TRUE(generator->summary.level.Finished) << game.Run("show screen").out;
}

// Gives a participant a name that can be compared between two runs, which an object's address
// could not. A missing one, such as a victim without a killer, becomes "-"; a bot has its match
// name, the player is "rider", and anything else goes by its object name.
std::string ParticipantName(engine::GameObject* participant) {
    if (participant == nullptr) return "-";
    if (const auto* bot = participant->GetComponent<game::MultiplayerBotStatController>())
        return bot->MultiplayerBotData().Name;
    if (participant->GetComponent<game::PlayerController>() != nullptr) return "rider";
    return participant->name();
}

/// What a replay must repeat: every elimination in order (victim by killer) and the rank.
struct MatchRecord {
    std::vector<std::string> eliminations;
    // No real rank: a run that never reaches the result panel keeps -1.
    int32_t rank = -1;
};

/// The data folder's files, to start a second run from the same save.
void CopyFolder(const std::filesystem::path& from, const std::filesystem::path& to) {
    // The target is emptied first. Copying over it would leave behind files that a played match
    // created and the saved state does not have.
    std::filesystem::remove_all(to);
    std::filesystem::create_directories(to);
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
}

// Follows one visit from the locked building to the match and back. The squad is filled before
// entering, because the expected squad members are read from the match later on, and the restart
// at the end checks that the used attempt and its refresh time were saved.
TEST(ArenaScenario, FromTheCampsBuildingIntoAMatchOfFiftyRidersAndBackWithAPlacement) {
    GameHarness game;
    ASSERT_NO_FATAL_FAILURE(scenario::BootToCamp(game));
    auto* building = game::LastManStandingBuildingController::Instance();
    ASSERT_NE(building, nullptr);
    EXPECT_TRUE(building->IsLocked());
    ASSERT_TRUE(game.Run("cheat xp 4000").ok);
    game.StepFrames(2);
    EXPECT_FALSE(building->IsLocked()) << "unlocked at HUD level 10";
    ASSERT_NO_FATAL_FAILURE(scenario::AnswerScreens(game));
    scenario::CloseOffers(game);
    game.StepSeconds(60.0); // the squad button's flight, once the screen is free

    // Two grown dinosaurs fill the first two squad slots: the bots' squads come from them.
    for (const char* line : {"cheat dino_stacks dino_c_1 0", "cheat dino_stacks dino_u_0 0"})
        ASSERT_TRUE(game.Run(line).ok);
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(game.Run("cheat UpgradeDinos").ok);
    game.StepFrames(2);
    for (const char* name : {"Nibbler"}) {
        ASSERT_TRUE(game.TapUI("Canvas/HUD/hud_squad_button/Button").ok);
        game.StepSeconds(0.5);
        // Both open slots read "Add to squad": the first listed is the first empty one.
        const std::string buttons = game.Run("buttons").out;
        // The search text is exactly 19 characters long, counting both quotes and the spaces, so
        // adding 19 puts sscanf on the first coordinate. A listing with "Add to squad"  at 300 700
        // gives x = 300 and y = 700. If the text changes, the 19 must change with it.
        const size_t label = buttons.find("\"Add to squad\"  at ");
        ASSERT_NE(label, std::string::npos) << buttons;
        float x = 0, y = 0;
        ASSERT_EQ(std::sscanf(buttons.c_str() + label + 19, "%f %f", &x, &y), 2) << buttons;
        ASSERT_TRUE(game.Tap(x, y).ok);
        game.StepSeconds(1.0);
        ASSERT_TRUE(game.Run(std::string("press ") + name).ok) << game.Run("buttons").out;
        game.StepSeconds(0.5);
        ASSERT_TRUE(game.Run("press AddToSquad").ok);
        game.StepSeconds(0.5);
        ASSERT_TRUE(game.Run("press Close").ok);
        game.StepSeconds(0.5);
    }
    // The second slot from the squad's own call (the panel's two open slots share one path).
    ASSERT_TRUE(game::PlayerSquadController::Instance().ChangeDino(1, "dino_u_0"));
    ASSERT_NO_FATAL_FAILURE(scenario::AnswerScreens(game));

    ASSERT_NO_FATAL_FAILURE(scenario::WalkTo(game, building->transform()->position(), 1.5f));
    game.StepSeconds(0.5);
    ASSERT_TRUE(building->IsPlayerInside());
    auto play = game.Run("press Play");
    ASSERT_TRUE(play.ok) << play.err << game.Run("show screen").out;
    game.StepFrames(2);
    auto* entry = game::LastManStandingEntryPanel::Instance();
    ASSERT_TRUE(entry != nullptr && entry->IsOpen());
    // With all attempts left there is nothing to wait for, so the countdown is hidden.
    EXPECT_EQ(entry->AttemptsLabel->text(), "3/3");
    EXPECT_FALSE(entry->CountdownContainer->activeSelf());
    // The first rank's row: its rewards and trophies.
    ASSERT_FALSE(entry->rewardResults().empty());
    EXPECT_FALSE(entry->rewardResults()[0].SpawnRewardComponents.empty());
    // Rows count from 0 and ranks from 1: row 0 shows the reward for rank 1.
    EXPECT_EQ(entry->TrophyParents[0]->text(),
              std::to_string(game::GameConfig::Current().GetMultiplayerRankReward(1).Trophies));
    // Taken just before Enter, because using the first attempt starts the refresh clock. The
    // refresh time should then lie 6 * 3600 = 21600 seconds ahead, with 5 seconds allowed for the
    // time that passes between the two readings.
    const int64_t before = game::LastManStandingAttempts::NowUnix();
    auto enter = game.Run("press Enter");
    ASSERT_TRUE(enter.ok) << enter.err;
    EXPECT_EQ(game::LastManStandingAttempts::Attempts(), 2);
    EXPECT_NEAR(static_cast<double>(game::LastManStandingAttempts::RefreshTime() - before), 6.0 * 3600.0, 5.0);
    game.StepFrames(2);
    auto* loading = game::LastManStandingLoadingPanel::Instance();
    ASSERT_TRUE(loading != nullptr && loading->IsOpen());
    ASSERT_NO_FATAL_FAILURE(WaitForScene(game, "LastManStanding_Scene"));

    auto* generator = game::LastManStandingGenerator::Instance();
    ASSERT_NE(generator, nullptr);
    game.StepSeconds(1.0);
    EXPECT_TRUE(game::DialogPanelController::Instance()->IsActive()) << "the opening dialogue";
    for (int i = 0; i < 20 && game::DialogPanelController::Instance()->IsActive(); ++i) {
        game.Tap(540, 960);
        game.StepSeconds(0.3);
    }
    // The start banner, while everyone stands still: all fifty remain.
    auto* banner = game::LastManStandingStartOverlay::Instance();
    ASSERT_NE(banner, nullptr);
    // Looks every tenth of a second, for 2 seconds at most, so that a banner that opens only
    // briefly is not stepped over.
    for (int i = 0; i < 20 && !banner->IsOpen(); ++i) game.StepSeconds(0.1);
    EXPECT_TRUE(banner->IsOpen()) << game.Run("show screen").out;
    auto* strip = game::LastManStandingObjectiveHUD::Instance();
    ASSERT_TRUE(strip != nullptr && strip->ProgressLabel);
    // 49 bots and the rider make 50.
    EXPECT_EQ(strip->ProgressLabel->text(), "50 / 50 left");
    for (int i = 0; i < 60 && (!generator->summary.level.Finished || scenario::Busy()); ++i) {
        scenario::AnswerScreens(game);
        game.StepSeconds(0.5);
    }
    ASSERT_TRUE(generator->summary.level.Finished) << game.Run("show screen").out;

    auto* match = game::LastManStandingObjectiveController::Instance();
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->TotalEnemies(), 49);
    EXPECT_EQ(generator->summary.Bots, 49);
    std::set<std::string> teams;
    for (const auto& bot : match->Enemies()) {
        EXPECT_FALSE(bot->MultiplayerBotData().Name.empty());
        EXPECT_FALSE(bot->MultiplayerBotData().DinoData.id.empty());
        teams.insert(bot->GetComponent<game::HPController>()->TeamTag);
    }
    teams.insert(game::PlayerController::Instance()->GetComponent<game::HPController>()->TeamTag);
    // A set drops repeated tags, so its size equals the number of participants only if no two
    // share a team. It is compared with the current list and not with a fixed 50, as bots may
    // already be out by now.
    EXPECT_EQ(teams.size(), match->Enemies().size() + 1) << "every participant still standing has a team of its own";
    EXPECT_GT(generator->summary.level.Groups, 0);
    // The members come in slot order: the one added through the panel first, then the one placed
    // in slot 1.
    EXPECT_EQ(generator->CachedPlayerSquadMembers(), (std::vector<std::string>{"dino_c_1", "dino_u_0"}));
    EXPECT_EQ(generator->summary.level.SquadMembers, 2) << "the rider's squad";
    EXPECT_GT(generator->summary.BotSquadMembers, 0) << "bots placed after the rider have one member at most";
    // Limits the bots' squad members by the number of bots placed after the rider. With a player
    // index of 20, at most 49 - 20 = 29 members are allowed.
    EXPECT_LE(generator->summary.BotSquadMembers, 49 - generator->summary.PlayerIndex);

    // The circle closes at its speed while the match runs and holds still while a panel (the
    // revive overlay of a downed rider) is up.
    const float start = game::CircleLandController::Instance()->GetDiameter();
    const float speed = generator->GenerationParameters.CircleClosingSpeed;
    // Seconds in which the circle was free to close. The shrinking is judged against this and not
    // against the full 30 seconds, since an open panel stops it.
    double running = 0.0;
    size_t feedSeen = 0;
    for (int i = 0; i < 60; ++i) {
        for (const auto* row : engine::FindObjectsOfType<game::LastManStandingEliminationComponent>())
            if (row->gameObject()->activeInHierarchy()) {
                // Counts visible rows at each look, so a row that stays on screen is counted
                // several times. The total only tells whether the feed showed anything.
                ++feedSeen;
                EXPECT_NE(row->VictimName->text(), "???") << "a knocked-out participant is named";
            }
        const bool held = game::SceneCache::Instance().IsAnyPanelOpen();
        const float before = game::CircleLandController::Instance()->GetDiameter();
        game.StepSeconds(0.5);
        // The panel state is read on both sides of the step. Held at both ends, the diameter must
        // not have moved; free at both ends, the half second counts as running. A step in which a
        // panel opened or closed is used for neither.
        const bool stillHeld = game::SceneCache::Instance().IsAnyPanelOpen();
        if (held && stillHeld) {
            EXPECT_FLOAT_EQ(game::CircleLandController::Instance()->GetDiameter(), before);
        }
        if (!held && !stillHeld) running += 0.5;
    }
    // Without this the next check could pass on almost no closing time at all.
    EXPECT_GT(running, 10.0);
    // Asks for at least 80 percent of the full closing, which leaves room for steps only partly
    // free. With a speed of 0.5 and 20 running seconds the diameter must have shrunk by more than
    // 0.8 * 0.5 * 20 = 8.
    EXPECT_LT(game::CircleLandController::Instance()->GetDiameter(), start - 0.8f * speed * static_cast<float>(running));
    EXPECT_LT(match->CurrentEnemies(), 49) << "bots knock each other out";
    EXPECT_GT(feedSeen, 0u) << "the feed shows the knock-outs";
    // The strip counts the rider too, so 41 bots left reads "42 / 50 left".
    EXPECT_EQ(strip->ProgressLabel->text(), std::to_string(match->CurrentEnemies() + 1) + " / 50 left");
    const std::string ranking = game.Run("show arena").out;
    // The quote after the bracket makes this match only a list with at least one name; an empty
    // ranking does not contain it.
    EXPECT_NE(ranking.find("\"ranking\":[\""), std::string::npos) << ranking;

    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd(game));
    auto* complete = game::LastManStandingCompletePanel::Instance();
    ASSERT_TRUE(complete != nullptr && complete->IsOpen()) << game.Run("show screen").out;
    const int32_t rank = complete->rank();
    EXPECT_GE(rank, 1);
    EXPECT_LE(rank, 50);
    EXPECT_EQ(complete->RankLabel->text(), "#" + std::to_string(rank));
    EXPECT_EQ(game::SceneCache::Instance().ActiveMultiplayer, nullptr) << "the record is taken once";
    const int32_t trophies = game::GameConfig::Current().GetMultiplayerRankReward(rank).Trophies;
    // Read before Collect, so that the check afterwards measures only what this reward added.
    const int32_t heldBefore = game::InventoryController::Instance().GetAmount("trophy");
    ASSERT_TRUE(game.Run("press Collect").ok) << game.Run("buttons").out;
    game.StepSeconds(1.0);
    for (int i = 0; i < 10 && game::SceneCache::Instance().IsAnyPanelOpen(); ++i) {
        // A reward that still has to be opened is tapped first; only when there is no such button
        // is Continue pressed. The inner quotes keep a label with spaces together as one argument.
        if (!game.Run("press \"Tap to open\"").ok) game.Run("press Continue");
        game.StepSeconds(1.0);
    }
    EXPECT_EQ(game::InventoryController::Instance().GetAmount("trophy"), heldBefore + trophies)
        << game.Run("show screen rewards").out;
    auto* leaderboard = game::LeaderboardPanelController::Instance();
    EXPECT_TRUE(leaderboard != nullptr && leaderboard->IsOpen()) << "the reward's Continue opens the leaderboard";

    // Kept from before the restart and compared exactly afterwards: a refresh time worked out anew
    // at start would differ.
    const int64_t refresh = game::LastManStandingAttempts::RefreshTime();
    ASSERT_TRUE(game.Run("save").ok);
    game.Restart();
    ASSERT_NO_FATAL_FAILURE(scenario::BootToCamp(game));
    EXPECT_EQ(game::LastManStandingAttempts::Attempts(), 2);
    EXPECT_EQ(game::LastManStandingAttempts::RefreshTime(), refresh);
}

// Plays two matches from one prepared save and compares them step by step. Anything that lets the
// outcome depend on more than the seed and the saved data shows up as a different elimination or
// rank.
TEST(ArenaScenario, TheSameSeedFromTheSameSaveGivesTheSameEliminationsInOrderAndTheSameRank) {
    GameHarness game;
    ASSERT_NO_FATAL_FAILURE(scenario::BootToCamp(game));
    ASSERT_TRUE(game.Run("cheat xp 4000").ok);
    game.StepFrames(2);
    ASSERT_NO_FATAL_FAILURE(scenario::AnswerScreens(game));
    scenario::CloseOffers(game);
    game.StepSeconds(60.0);
    for (const char* line : {"cheat dino_stacks dino_c_1 0", "cheat dino_stacks dino_u_0 0"})
        ASSERT_TRUE(game.Run(line).ok);
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(game.Run("cheat UpgradeDinos").ok);
    ASSERT_TRUE(game::PlayerSquadController::Instance().ChangeDino(0, "dino_c_1"));
    ASSERT_TRUE(game::PlayerSquadController::Instance().ChangeDino(1, "dino_u_0"));
    ASSERT_NO_FATAL_FAILURE(scenario::AnswerScreens(game));
    // Saving comes before the copy, so the folder holds the dinosaurs and the squad set up above.
    // Both runs start from this copy.
    ASSERT_TRUE(game.Run("save").ok);
    // A folder beside the data folder, not inside it: CopyFolder empties its target, which would
    // delete a copy kept within.
    const std::filesystem::path saved = game.dataDir().string() + "-saved";
    CopyFolder(game.dataDir(), saved);

    // Each run: the saved data back in place, the game started anew (the same seed), into
    // the arena from the camp and played to its end.
    auto play = [&](MatchRecord& record) {
        // The files go back before the restart, so the new start loads the prepared save and not
        // what the previous run left.
        CopyFolder(saved, game.dataDir());
        game.Restart();
        ASSERT_NO_FATAL_FAILURE(scenario::BootToCamp(game));
        ASSERT_NO_FATAL_FAILURE(scenario::AnswerScreens(game));
        ASSERT_NO_FATAL_FAILURE(EnterTheArena(game));
        auto* match = game::LastManStandingObjectiveController::Instance();
        ASSERT_NE(match, nullptr);
        // Added once the arena has been entered, so eliminations are recorded from this point in
        // both runs. The record is captured by reference and belongs to the test, so it outlives
        // the match that writes to it.
        match->OnParticipantEliminated.Add([&record](engine::GameObject* victim, engine::GameObject* killer) {
            record.eliminations.push_back(ParticipantName(victim) + " by " + ParticipantName(killer));
        });
        ASSERT_NO_FATAL_FAILURE(PlayToTheEnd(game));
        const auto* complete = game::LastManStandingCompletePanel::Instance();
        ASSERT_TRUE(complete != nullptr && complete->IsOpen()) << game.Run("show screen").out;
        record.rank = complete->rank();
    };
    MatchRecord first, second;
    ASSERT_NO_FATAL_FAILURE(play(first));
    ASSERT_NO_FATAL_FAILURE(play(second));
    std::filesystem::remove_all(saved);
    // Two empty or very short lists would be equal without proving anything, so a minimum length
    // is required.
    EXPECT_GE(first.eliminations.size(), 10u) << "a match long enough to tell";
    EXPECT_EQ(first.eliminations, second.eliminations);
    EXPECT_EQ(first.rank, second.rank);
    // Equal ranks are not enough: two records left at -1 would also match.
    EXPECT_GE(first.rank, 1);
}

TEST(ArenaScenario, TheBuildingUnlocksAtItsLevelWithAFlightAndThePointerAndItsZoneWaitsForPurchases) {
    GameHarness game;
    // Set before the boot, since the store is already used while the game starts. The scripted
    // failures delay the purchasing service long enough for the rider to reach the zone before it
    // is up.
    game.standIns().store->script.fetchFailures = 6; // the purchasing service is slow to start
    ASSERT_NO_FATAL_FAILURE(scenario::BootToCamp(game));
    auto* building = game::LastManStandingBuildingController::Instance();
    ASSERT_NE(building, nullptr);
    ASSERT_FALSE(building->UnlockedContainers.empty());
    EXPECT_TRUE(building->IsLocked());
    EXPECT_FALSE(building->UnlockedContainers[0]->activeSelf());
    auto* widget = engine::FindObjectOfType<game::LastManStandingContextUI>();
    ASSERT_NE(widget, nullptr);
    // The configured level counts from 0 and the label from 1, so a label of "10" means a
    // configured value of 9.
    EXPECT_EQ(widget->UnlockLevelLabel->text(), std::to_string(game::GameConfig::Current().UnlockLeaderboardAt + 1));
    EXPECT_EQ(widget->UnlockLevelLabel->text(), "10");

    ASSERT_TRUE(game.Run("cheat xp 4000").ok);
    game.StepFrames(2);
    EXPECT_FALSE(building->IsLocked());
    EXPECT_TRUE(building->UnlockedContainers[0]->activeSelf());
    auto* camera = game::CameraHighlightController::Instance();
    ASSERT_NE(camera, nullptr);
    bool queued = false;
    // The queue is read only two frames after the level-up, while the building is still waiting in
    // it. The loop looks through all entries, as the same level-up may have queued others.
    for (const auto& shown : camera->queueHighlightable) queued = queued || shown.Get() == building;
    EXPECT_TRUE(queued) << "the camera flies to the building";
    auto* pointer = game::TutorialObjectIndicatorController::Instance();
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->OverrideTarget(), building->gameObject());
    ASSERT_NO_FATAL_FAILURE(scenario::AnswerScreens(game));
    scenario::CloseOffers(game);

    // Before the purchasing service is up the zone does not count the rider: it must leave
    // and come back once it is.
    ASSERT_FALSE(game::IAPManager::IAPInitialized());
    ASSERT_NO_FATAL_FAILURE(scenario::WalkTo(game, building->transform()->position(), 1.5f));
    game.StepSeconds(0.5);
    // The rider stands at the building here, so the position alone does not count as being inside.
    // The pointer stays for the same reason, as it is cleared by a visit that counts.
    EXPECT_FALSE(building->IsPlayerInside());
    EXPECT_EQ(pointer->OverrideTarget(), building->gameObject()) << "the pointer stays";
    // Walks 12 units away so that the later approach is a new entry into the zone. Staying put
    // while the service starts would not count the rider.
    ASSERT_NO_FATAL_FAILURE(
        scenario::WalkTo(game, building->transform()->position() + engine::Vector3(0.0f, 0.0f, -12.0f), 1.5f));
    // Waits up to 600 seconds of play for the store to get past its failed fetches, and stops as
    // soon as it is ready.
    for (int i = 0; i < 1200 && !game::IAPManager::IAPInitialized(); ++i) game.StepSeconds(0.5);
    ASSERT_TRUE(game::IAPManager::IAPInitialized());
    // Screens may have opened during the long wait, and they are answered before the rider walks
    // again.
    ASSERT_NO_FATAL_FAILURE(scenario::AnswerScreens(game));
    ASSERT_NO_FATAL_FAILURE(scenario::WalkTo(game, building->transform()->position(), 1.5f));
    game.StepSeconds(0.5);
    EXPECT_TRUE(building->IsPlayerInside());
    EXPECT_NE(pointer->OverrideTarget(), building->gameObject()) << "walking in clears the pointer";
}

} // namespace
