// The expedition map's pins and the camp's bots, on the shipped scenes: the daily
// reset at 09:00, the refresh that keeps it, stored data reloaded (a base rarity
// above Rare read as Rare), the bots' spawn interval and cap, and saved bots
// restored and paid below the unlock level.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/save/Database.h"
#include "core/scene/SceneCache.h"
#include "engine/loop/Time.h"
#include "engine/object/Find.h"
#include "engine/util/Clock.h"
#include "modes/expedition/ExpeditionBotSpawnController.h"
#include "modes/expedition/ExpeditionBotStatController.h"
#include "modes/expedition/ExpeditionController.h"
#include "modes/expedition/ExpeditionPinController.h"
#include "screens/expedition/ExpeditionScreens.h"
#include "tests/support/GameHarness.h"
#include "world/player/PlayerLevelXPController.h"

namespace {

using game::Database;
using game::ExpeditionController;
using support::GameHarness;

/// The harness booted to the camp (the map scene needs the services the boot starts).
void Boot(GameHarness& game) {
    // A failed ASSERT returns from this helper alone, not from the test that called it. The tests
    // therefore check HasFatalFailure() after Boot() and OpenMap() and return themselves, or they
    // would go on without the scene or its controllers.
    auto boot = game.Run("boot");
    ASSERT_TRUE(boot.ok) << boot.err;
}

/// Loads the map and lets its start-up run (the onboarding's dialogue stays open).
void OpenMap(GameHarness& game) {
    std::string error;
    ASSERT_TRUE(game.LoadScene("Map_Scene", &error)) << error;
    game.StepSeconds(1.0);
    ASSERT_NE(ExpeditionController::Instance(), nullptr);
}

// Searches the loaded map's pins by UniqueId, passing over empty entries, and gives null when none
// matches. It needs a live ExpeditionController, so call it after OpenMap(). The tests use the
// result without a null check, so pass an id known to be on the map.
game::ExpeditionPinController* Pin(uint32_t id) {
    for (const auto& pin : ExpeditionController::Instance()->Pins)
        if (pin && pin->UniqueId() == id) return pin.Get();
    return nullptr;
}

// A visiting time in UTC and the seconds that should then be left to the reset.
struct ResetCase {
    int hour;
    int minute;
    int secondsToReset;
};

class MapReset : public ::testing::TestWithParam<ResetCase> {};

TEST_P(MapReset, AFirstVisitSetsTheResetToNineTheNextMorning) {
    GameHarness game;
    Boot(game);
    if (HasFatalFailure()) return;
    const ResetCase c = GetParam();
    // The clock is set between the boot and the map's load, so the load is the first visit and
    // computes its reset from this time. Set later, the countdown would already have been fixed
    // from another hour.
    engine::Clock::UseSimulated(engine::DateTime(2026, 6, 1, c.hour, c.minute, 0, engine::DateTimeKind::Utc),
                                0);
    OpenMap(game);
    if (HasFatalFailure()) return;
    // The tolerance of 2 covers the second that OpenMap() steps after the load. For 08:30 the
    // timer should read about 88200 s, less that second.
    EXPECT_NEAR(ExpeditionController::GetTimer(), c.secondsToReset, 2);
    // The onboarding's only pin: base Common, the configured candidates and target.
    const auto ids = ExpeditionController::GetActiveIds();
    // An ASSERT, because ids[0] is read on the next line and must exist.
    ASSERT_EQ(ids.size(), 1u);
    const game::ExpeditionPinData& data = *Pin(ids[0])->Data;
    EXPECT_EQ(data.BaseRarity, game::Rarity::Common);
    EXPECT_EQ(data.TargetDinoId, game::GameConfig::Current().ExpeditionOnboardingTargetId);
    EXPECT_EQ(data.PossibleDinoIds, game::GameConfig::Current().ExpeditionOnboardingPossibleDinos);
}

// The reset falls at 09:00 of the following date, even when today's 09:00 is still ahead: 08:30
// gives 24 h 30 min = 88200 s and not 30 minutes, and midnight gives 33 h = 118800 s. 23:00 gives
// 10 h, and 09:00 itself a full 24 h.
INSTANTIATE_TEST_SUITE_P(Expedition, MapReset,
                         ::testing::Values(ResetCase{8, 30, 24 * 3600 + 1800}, ResetCase{23, 0, 10 * 3600},
                                           ResetCase{0, 0, 33 * 3600}, ResetCase{9, 0, 24 * 3600}));

TEST(ExpeditionMap, ARefreshRedrawsThePinsAndKeepsTheCountdown) {
    GameHarness game;
    Boot(game);
    if (HasFatalFailure()) return;
    // Ended before the map loads, so the load draws the regular five pins instead of the
    // onboarding's single one.
    ExpeditionController::CompleteOnboarding();
    OpenMap(game);
    if (HasFatalFailure()) return;
    ASSERT_EQ(ExpeditionController::GetActiveIds().size(), 5u);
    // Read just before the ten seconds pass. A refresh that restarted the countdown would put it
    // near a full period again, far from before - 10.
    const int before = ExpeditionController::GetTimer();
    game.StepSeconds(10.0);
    ExpeditionController::Instance()->ResetMap();
    EXPECT_EQ(ExpeditionController::GetActiveIds().size(), 5u);
    EXPECT_NEAR(ExpeditionController::GetTimer(), before - 10, 2)
        << "the refresh does not move the 09:00 reset";
    // Only the active pins keep per-pin keys.
    for (const auto& pin : ExpeditionController::Instance()->Pins) {
        // The check runs in both directions: an active pin must have its stored target, and a pin
        // dropped by the redraw must have lost it. Keys left over from the first draw would show
        // up here on pins that are no longer active.
        const std::string key = "pin_target_dino_id_" + std::to_string(pin->UniqueId());
        EXPECT_EQ(Database::Instance().HasKey(key), pin->IsActivePin()) << key;
    }
}

TEST(ExpeditionMap, TheResetPassingWhileTheMapIsOpenRedrawsOnceAndRestartsTheCountdown) {
    GameHarness game;
    Boot(game);
    if (HasFatalFailure()) return;
    ExpeditionController::CompleteOnboarding();
    OpenMap(game);
    if (HasFatalFailure()) return;
    // The briefing is opened first, so that its closing below can be put down to the redraw. The
    // second that follows gives the panel time to open.
    ExpeditionController::Instance()->OnSelectPin(Pin(ExpeditionController::GetActiveIds()[0]));
    game.StepSeconds(1.0);
    ASSERT_TRUE(game::ExpeditionPanelController::Instance()->IsOpen());
    // The clock jumps to one second past the reset while the map stays loaded. The three frames
    // after it let the running map notice that.
    engine::Clock::Advance(ExpeditionController::GetTimer() + 1.0);
    game.StepFrames(3);
    EXPECT_FALSE(game::ExpeditionPanelController::Instance()->IsOpen()) << "the redraw closes the briefing";
    // The new countdown runs from the 09:00 that passed, not from the frame that noticed it: one
    // second after the reset, 86400 - 1 = 86399 s are left.
    EXPECT_NEAR(ExpeditionController::GetTimer(), 24 * 3600 - 1, 2);
    EXPECT_EQ(ExpeditionController::GetActiveIds().size(), 5u);
}

// The base rarity written to the save and the one the loaded pin should carry.
struct StoredRarityCase {
    game::Rarity stored;
    game::Rarity used;
};

class StoredPin : public ::testing::TestWithParam<StoredRarityCase> {};

TEST_P(StoredPin, AStoredPinIsReloadedUnchangedWithItsBaseAtMostRare) {
    GameHarness game;
    Boot(game);
    if (HasFatalFailure()) return;
    Database& db = Database::Instance();
    ExpeditionController::CompleteOnboarding();
    // A countdown is running before the load, so the map finds a day in progress and the stored
    // pin can be expected back. On a first visit it would draw pins of its own, as the reset test
    // shows.
    ExpeditionController::ResetTimer();
    // This has to be the UniqueId of a pin placed in Map_Scene, since Pin(id) is dereferenced
    // below.
    const uint32_t id = 25003;
    db.SetData(ExpeditionController::kActivePinIds,
               std::make_shared<std::vector<uint32_t>>(std::vector<uint32_t>{id}), true);
    // The per-pin keys are a fixed prefix followed by the decimal id, here
    // "pin_base_rarity_25003". A changed prefix would leave the stored value unread.
    db.SetData("pin_base_rarity_" + std::to_string(id), GetParam().stored, true);
    // Seven candidates, more than MaxDinosaurInExpeditions: a stored list is never trimmed,
    // and the stored target stays in it.
    const std::vector<std::string> list{"dino_c_1", "dino_c_2", "dino_c_3", "dino_u_0",
                                        "dino_u_1", "dino_u_2", "dino_r_0"};
    db.SetData("pin_possible_dinos_id_" + std::to_string(id),
               std::make_shared<std::vector<std::string>>(list), true);
    db.SetData("pin_target_dino_id_" + std::to_string(id), std::string("dino_u_1"), true);
    OpenMap(game);
    if (HasFatalFailure()) return;
    const game::ExpeditionPinData& data = *Pin(id)->Data;
    EXPECT_EQ(data.BaseRarity, GetParam().used);
    EXPECT_EQ(data.PossibleDinoIds, list);
    EXPECT_EQ(data.TargetDinoId, "dino_u_1");
    // No target rarity is stored. Uncommon is expected in all three cases, also where the base
    // reads as Rare, so it has to follow from the target dinosaur and not from the base.
    EXPECT_EQ(data.TargetRarity, game::Rarity::Uncommon);
    // One stored pin stays one pin: the load does not fill the map up to the usual five.
    EXPECT_EQ(ExpeditionController::GetActiveIds(), std::vector<uint32_t>{id});
}

// Epic and Legendary both come down to Rare, while Uncommon lies below the limit and passes
// through unchanged. The limit is an upper one and does not raise low values.
INSTANTIATE_TEST_SUITE_P(Expedition, StoredPin,
                         ::testing::Values(StoredRarityCase{game::Rarity::Epic, game::Rarity::Rare},
                                           StoredRarityCase{game::Rarity::Legendary, game::Rarity::Rare},
                                           StoredRarityCase{game::Rarity::Uncommon, game::Rarity::Uncommon}));

/// The camp at HUD level 20 (bots unlocked) with the map onboarding over.
game::ExpeditionBotSpawnController* CampWithBots(GameHarness& game, int32_t level) {
    // The level counts from 0, so 19 stands for HUD level 20, and the 5 used by the test below the
    // unlock for HUD level 6. Level and onboarding are both set before the scene loads, because
    // the bots' start-up depends on them.
    game::PlayerLevelXPController::Instance().Override(level, 0);
    ExpeditionController::CompleteOnboarding();
    std::string error;
    // EXPECT and not ASSERT, because ASSERT needs a function returning void. A failed load is
    // recorded and the callers stop at their own null check of the result.
    EXPECT_TRUE(game.LoadScene("Game_Scene", &error)) << error;
    game.StepFrames(2);
    return engine::FindObjectOfType<game::ExpeditionBotSpawnController>();
}

TEST(ExpeditionBots, BotsComeOneAtATimeFiveMinutesApartUpToFive) {
    GameHarness game;
    Boot(game);
    if (HasFatalFailure()) return;
    game::ExpeditionBotSpawnController* bots = CampWithBots(game, 19);
    ASSERT_NE(bots, nullptr);
    EXPECT_EQ(bots->Bots().size(), 1u) << "the first bot of a run comes at once";
    // Each pair holds a step length, not a point in time, and the bots expected after it. The
    // steps add up to 299, 301, 601, 901, 1201 and 1501 s: the first two bracket the interval of
    // 300 s, and the last shows that a sixth interval adds nobody to the five.
    const std::vector<std::pair<double, size_t>> timeline{{299.0, 1}, {2.0, 2},   {300.0, 3},
                                                          {300.0, 4}, {300.0, 5}, {300.0, 5}};
    for (const auto& [seconds, count] : timeline) {
        game.StepSeconds(seconds);
        EXPECT_EQ(bots->Bots().size(), count) << "at " << engine::Time::realtimeSinceStartup() << " s";
    }
    // Each at its own spawn point, facing the origin, its record saved.
    EXPECT_EQ(game::ExpeditionBotSpawnController::SavedRecords()->size(), 5u);
    std::vector<int32_t> points;
    for (const auto& bot : bots->Bots())
        points.push_back(bot->ExpeditionPinData()->SpawnPointIndex);
    // The order in which the spawn points were taken does not matter, so the indices are sorted
    // before the comparison. Equality with 0 to 4 then shows that no two bots share a point.
    std::sort(points.begin(), points.end());
    EXPECT_EQ(points, (std::vector<int32_t>{0, 1, 2, 3, 4}));
}

TEST(ExpeditionBots, BelowTheUnlockSavedBotsAreRestoredAndAWonOneIsPaid) {
    GameHarness game;
    Boot(game);
    if (HasFatalFailure()) return;
    // Three records take the three ways a saved bot can go at the camp's start: won and paid,
    // waiting and put back, expired and dropped. They have to be saved before CampWithBots() loads
    // the scene that restores them.
    auto records = std::make_shared<game::ExpeditionBotSpawnController::Records>();
    auto won = game::ExpeditionBotSpawnController::GenerateRecord(false);
    won->Completed = true;
    won->TargetRarity = game::Rarity::Epic;
    auto waiting = game::ExpeditionBotSpawnController::GenerateRecord(false);
    waiting->SpawnPointIndex = 3;
    waiting->DinoId = "dino_u_2";
    auto expired = game::ExpeditionBotSpawnController::GenerateRecord(false);
    // One second in the past is enough to make the record expired, since it is compared with the
    // same simulated clock.
    expired->ExpirationDate = engine::Clock::Now().AddSeconds(-1);
    *records = {won, waiting, expired};
    Database::Instance().SetData(game::ExpeditionBotSpawnController::kActiveExpeditions, records, true);
    game::ExpeditionBotSpawnController* bots = CampWithBots(game, 5);
    ASSERT_NE(bots, nullptr);
    game::ExpeditionRewardPanelController* panel = game::ExpeditionRewardPanelController::Instance();
    ASSERT_TRUE(panel->IsOpen()) << "the won bot is paid below the unlock level";
    // The reward is the one for the won record's Epic target, asked for here by the index 3.
    EXPECT_EQ(panel->pending(), ExpeditionController::GetRewards(3));
    ASSERT_EQ(bots->Bots().size(), 1u)
        << "the waiting bot only: no new one below the unlock, the expired dropped";
    const game::ExpeditionBotStatController& bot = *bots->Bots()[0];
    // This compares pointers, not contents. The restored bot must hold the same record that was
    // saved, so that a change made through the bot also reaches the saved list.
    EXPECT_EQ(bot.ExpeditionPinData(), waiting) << "the very record";
    EXPECT_EQ(bot.ExpeditionPinData()->SpawnPointIndex, 3);
    EXPECT_EQ(bot.GetMountId(), "dino_u_2") << "it rides its former dinosaur";
    // The saved list shrinks from three records to one: the paid and the expired record must both
    // be gone, or the next load would handle them again.
    EXPECT_EQ(game::ExpeditionBotSpawnController::SavedRecords()->size(), 1u);
}

TEST(ExpeditionBots, AWonBotEndsTheOnboarding) {
    GameHarness game;
    Boot(game);
    if (HasFatalFailure()) return;
    // The argument true asks for an onboarding record, with the configured candidates and target.
    // The tests for later bots pass false.
    auto won = game::ExpeditionBotSpawnController::GenerateRecord(true);
    won->Completed = true;
    Database::Instance().SetData(game::ExpeditionBotSpawnController::kActiveExpeditions,
                                 std::make_shared<game::ExpeditionBotSpawnController::Records>(
                                     game::ExpeditionBotSpawnController::Records{won}),
                                 true);
    // The onboarding must still be running at this point. Otherwise the check after the load would
    // hold without the won bot having ended anything.
    ASSERT_TRUE(ExpeditionController::IsOnboardingActive());
    std::string error;
    ASSERT_TRUE(game.LoadScene("Game_Scene", &error)) << error;
    game.StepFrames(2);
    EXPECT_FALSE(ExpeditionController::IsOnboardingActive());
    EXPECT_TRUE(game::ExpeditionRewardPanelController::Instance()->IsOpen());
}

TEST(ExpeditionBots, AnOnboardingBotUsesTheConfiguredCandidatesAndTarget) {
    GameHarness game;
    Boot(game);
    if (HasFatalFailure()) return;
    // The record is made without loading a scene; the boot is enough for its configuration and
    // clock.
    auto record = game::ExpeditionBotSpawnController::GenerateRecord(true);
    EXPECT_EQ(record->BaseRarity, game::Rarity::Common);
    EXPECT_EQ(record->PossibleDinoIds, game::GameConfig::Current().ExpeditionOnboardingPossibleDinos);
    EXPECT_EQ(record->TargetDinoId, game::GameConfig::Current().ExpeditionOnboardingTargetId);
    EXPECT_EQ(record->UniqueId, 0u);
    // The expiry counts from the moment the record is made. One second of tolerance covers the
    // clock being read again here.
    EXPECT_NEAR((record->ExpirationDate - engine::Clock::Now()).TotalSeconds(),
                game::GameConfig::Current().ExpeditionExpirationTime, 1.0);
}

} // namespace
