// The enemy tribe entrances, their widgets and the tribe screens in the shipped
// camp and raid: the level shown while locked, the waiting look and its Find down
// a chain of tribes, no widget in a closed region, the entrance panel's count,
// name and reward row (only the last tribe's), Enter behind the cover, an unknown
// tribe, the raid's banners and counter, and the win panel's rig and rewards.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/data/DataLoader.h"
#include "core/save/Database.h"
#include "core/scene/SceneCache.h"
#include "engine/object/Find.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/Debug.h"
#include "modes/tribes/EnemyTribeEntranceController.h"
#include "modes/tribes/EnemyTribeSpawnerController.h"
#include "screens/boss/BossOverlayController.h"
#include "screens/raids/EnemyTribeScreens.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"
#include "ui/tutorial/TutorialObjectIndicatorController.h"
#include "ui/widgets/ContextUIAttacher.h"
#include "ui/widgets/EnemyTribeEntranceContextUI.h"
#include "world/camera/CameraHighlightController.h"
#include "world/characters/HPController.h"
#include "world/enemies/NPCEnemyController.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerLevelXPController.h"

namespace {

using game::EnemyTribeEntranceContextUI;
using game::EnemyTribeEntranceController;
using game::EnemyTribeEntrancePanel;

// Plays the enemy tribe flow in the booted game, from the camp entrances and their widgets through
// the entrance panel to the raid and its win panel. The chosen tribe travels between scenes in
// SceneCache's ActiveEnemyTribe, which stays null until the loading cover is up. Tests reach a
// state through console commands, direct data writes or UI taps, then step the game before reading
// it. Visibility here requires active parents too, so an object inside a hidden panel counts as
// hidden.
bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }

class EnemyTribeScreensTest : public ::testing::Test {
protected:
    // A fatal failure inside BootToCamp returns from that helper alone, hence the explicit check
    // before going on. Waiting screens are answered so that they do not cover the camp.
    void SetUp() override {
        scenario::BootToCamp(game_);
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(scenario::AnswerScreens(game_));
    }

    void ReachLevel(int32_t level) {
        auto& levels = game::PlayerLevelXPController::Instance();
        // The bound ends the loop if the level stops rising: at most 200 * 200 = 40000 xp is
        // given. Levels gained may open screens, so these are answered before returning.
        for (int i = 0; i < 200 && levels.level() < level; ++i) ASSERT_TRUE(game_.Run("cheat xp 200").ok);
        game_.StepSeconds(1);
        ASSERT_NO_FATAL_FAILURE(scenario::AnswerScreens(game_));
    }

    static EnemyTribeEntranceController* Entrance(const std::string& id) { return EnemyTribeEntranceController::Find(id); }
    // Null means that the entrance has no attacher or that no entrance widget is attached at the
    // moment. The entrance itself must exist, as it is dereferenced unchecked.
    static EnemyTribeEntranceContextUI* Widget(const std::string& id) {
        auto* attacher = Entrance(id)->GetComponent<game::ContextUIAttacher>();
        return attacher ? dynamic_cast<EnemyTribeEntranceContextUI*>(attacher->contextUI()) : nullptr;
    }
    void PlayerBefore(const std::string& id) {
        const engine::Transform* at = Entrance(id)->transform();
        // Four units out along the entrance's forward direction, close enough for the widget to
        // take its maximised form.
        const engine::Vector3 p = at->position() + at->forward() * 4.0f;
        game::PlayerController* player = game::PlayerController::Instance();
        player->transform()->SetPosition(p);
        // The rigid body gets the same point as the transform, so the two agree when physics next
        // steps.
        if (auto* body = player->GetComponent<engine::Rigidbody>()) body->SetPosition(p);
        game_.StepSeconds(2.0);  // the camera catches up
    }
    // Marks a win without a raid. Both writes are needed to keep the saved record and the entrance
    // already living in the scene in step.
    static void Defeat(const std::string& id) {
        game::Database::Instance().SetData(EnemyTribeEntranceController::CompletedKey(id), true, true);
        Entrance(id)->Completed = true;
    }
    static EnemyTribeEntrancePanel& Panel() { return *EnemyTribeEntrancePanel::Instance(); }
    // Counts actual children of the row, so widgets left over from an earlier tribe would show up
    // in the number.
    static int RewardRow() { return Panel().RewardParent->childCount(); }

    support::GameHarness game_;
};

TEST_F(EnemyTribeScreensTest, LockedShowsTheLevelToReachAndAClosedRegionShowsNoWidget) {
    ASSERT_NE(Widget("tribe_0"), nullptr);
    ASSERT_NE(Widget("tribe_1"), nullptr);
    // Levels count from zero inside the game, so a required level 13 is displayed as 13 + 1 = 14.
    EXPECT_EQ(Widget("tribe_0")->LockedText->text(), "14") << "level 13 as the player reads it";
    EXPECT_EQ(Widget("tribe_1")->LockedText->text(), "19");
    EXPECT_TRUE(Shown(Widget("tribe_1")->MinimisedLockedContainer));
    // The entrance of tribe_3 is present in the scene, but its closed region keeps it from having
    // a widget at all.
    EXPECT_EQ(Widget("tribe_3"), nullptr) << "the north hills are closed";
    EXPECT_FALSE(Entrance("tribe_3")->IsRegionUnlocked());
    EXPECT_TRUE(Shown(Entrance("tribe_0")->CorruptedLayer));
}

TEST_F(EnemyTribeScreensTest, AnOpenTribeWaitingForTheOneBeforeFindsTheFirstUnbeatenOfTheChain) {
    // High enough to open tribe_2 by level, which leaves its unbeaten predecessor as the one thing
    // holding it back.
    ASSERT_NO_FATAL_FAILURE(ReachLevel(23));
    ASSERT_TRUE(Entrance("tribe_2")->IsUnlocked());
    EXPECT_FALSE(Entrance("tribe_2")->IsPrerequisiteComplete());
    PlayerBefore("tribe_2");
    EnemyTribeEntranceContextUI* widget = Widget("tribe_2");
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(Shown(widget->MaximisedPrerequisiteLockedContainer)) << game_.Run("show enemy_tribes").out;
    EXPECT_FALSE(Shown(widget->MaximisedUnlockedContainer));

    // tribe_2 waits on tribe_1, which waits on tribe_0: Find leads to tribe_0.
    const auto find = game_.Run("press Find");
    ASSERT_TRUE(find.ok) << find.err;
    game_.StepFrames(2);
    auto* arrow = game::TutorialObjectIndicatorController::Instance();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->OverrideTarget(), Entrance("tribe_0")->gameObject());
    EXPECT_TRUE(game::CameraHighlightController::Instance()->IsAnimating());
    ASSERT_NO_FATAL_FAILURE(scenario::AnswerScreens(game_));

    // tribe_0 beaten: the chain now stops at tribe_1.
    Defeat("tribe_0");
    // Calls the highlight directly this time; the search walks the chain again and must now end
    // one tribe later.
    Entrance("tribe_2")->HighlightPrerequisite();
    game_.StepFrames(2);
    EXPECT_EQ(arrow->OverrideTarget(), Entrance("tribe_1")->gameObject());
}

TEST_F(EnemyTribeScreensTest, ThePanelCountsTheVillagersAndKeepsOnlyTheLastTribesRewards) {
    Panel().Display("tribe_0");
    game_.StepSeconds(0.5);
    ASSERT_TRUE(Panel().IsOpen());
    EXPECT_EQ(Panel().VillagerCount->text(), "38");
    EXPECT_EQ(Panel().TribeName->text(), "Ashclaw Raiders");
    // Expects three widgets, one for each kind of reward.
    EXPECT_EQ(RewardRow(), 3) << "gems, bones, a rare dinosaur";
    Panel().Close();
    Panel().Display("tribe_1");
    game_.StepFrames(2);
    EXPECT_EQ(Panel().VillagerCount->text(), "104");
    // Had the first tribe's widgets stayed, the row would hold 3 + 3 = 6.
    EXPECT_EQ(RewardRow(), 3) << "tribe_0's widgets are gone";
    // The recorded widgets must be the ones in the visible row, not merely equal in number.
    for (const auto& [widget, id] : Panel().rewardResults().SpawnRewardComponents)
        EXPECT_EQ(widget->transform()->parent(), Panel().RewardParent.Get());
    Panel().Close();
    EXPECT_EQ(game::SceneCache::Instance().ActiveEnemyTribe, nullptr) << "closing keeps no raid";

    // Capturing starts before Display so that the message about the unknown id is caught. The
    // panel has to stay closed as well.
    engine::LogCapture log;
    Panel().Display("tribe_9");
    EXPECT_FALSE(Panel().IsOpen());
    EXPECT_TRUE(log.Contains("no enemy tribe \"tribe_9\""));
}

TEST_F(EnemyTribeScreensTest, EnterRecordsTheTribeOnlyOnceTheCoverIsUpThenLoadsTheRaid) {
    Panel().Display("tribe_0");
    game_.StepSeconds(0.5);
    ASSERT_TRUE(game_.TapUI("Canvas/Panels/enemy_tribe_entrance_panel/Container/Window/Enter").ok);
    // Checks a moment inside the transition: after 0.3 seconds the camp is still active and no
    // tribe is recorded. By 1.5 seconds in total the raid scene has replaced it.
    game_.StepSeconds(0.3);
    EXPECT_EQ(game::SceneCache::Instance().ActiveEnemyTribe, nullptr) << "the cover is not up yet";
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Game_Scene");
    game_.StepSeconds(1.2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Tribe_Scene");
    ASSERT_NE(game::SceneCache::Instance().ActiveEnemyTribe, nullptr);
    EXPECT_EQ(game::SceneCache::Instance().ActiveEnemyTribe->Id, "tribe_0");
    EXPECT_FALSE(game::SceneCache::Instance().ActiveEnemyTribe->IsWon);
}

TEST_F(EnemyTribeScreensTest, TheRaidCounterFallsToZeroAndTheWinPanelClearsItsRigAndRewards) {
    game::EnemyTribeData& row = game::DataLoader::Instance().EnemyTribeData.GetOrAdd("tribe_small");
    // Replaces the whole row, so no value from an earlier definition remains. TotalUnits is filled
    // in by hand and must match the units, 3 + 2 = 5.
    row = game::EnemyTribeData("tribe_small");
    row.Units = {{"tribe_spear_0", 3}, {"tribe_brute_0", 2}};
    row.TotalUnits = 5;
    row.HpMult = row.DmgMult = row.SpeedMult = 1.0f;
    row.Reward = {{"hc_item", 10}, {"bone_1", 2}};
    auto active = std::make_shared<game::ActiveEnemyTribeData>();
    active->Id = "tribe_small";
    // Set before the load, because the raid scene finds its tribe here. The test keeps its own
    // shared pointer and can still read IsWon at the end.
    game::SceneCache::Instance().ActiveEnemyTribe = active;
    engine::SceneManager::LoadScene("Tribe_Scene");
    game_.StepFrames(3);
    // Two small unit types dealt into 20 waves could leave the first wave empty: one wave here.
    auto* raid = game::EnemyTribeSpawnerController::Instance();
    ASSERT_NE(raid, nullptr);
    raid->waves = game::EnemyTribeSpawnerController::PlaceUnitsIntoWaves(row.Units, 1);
    auto* hud = engine::FindObjectOfType<game::EnemyTribeHUD>();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->EnemyCount->text(), "5");
    game::BossOverlayController* banners = game::BossOverlayController::Instance();
    ASSERT_NE(banners, nullptr);
    EXPECT_EQ(banners->activeOverlay(), banners->StartOverlay.Get()) << "the fight's start banner";
    // Gives the raid up to 200 * 0.25 = 50 stepped seconds. Enemies arrive over time, so each pass
    // hits those alive now and then lets the game run.
    for (int i = 0; i < 200 && raid->TotalKills < 5; ++i) {
        // Iterates over a copy, since a killing hit can change livingEnemies and would invalidate
        // the loop's iterators.
        for (const auto& enemy : std::vector(raid->livingEnemies.begin(), raid->livingEnemies.end()))
            if (enemy) enemy->GetHPController()->Hit(100000, nullptr);
        game_.StepSeconds(0.25);
        // Several enemies can fall in one pass, so a total of exactly 2 may be skipped. When it is
        // seen, 5 - 2 = 3 must remain on the counter.
        if (raid->TotalKills == 2) {
            EXPECT_EQ(hud->EnemyCount->text(), "3");
        }
    }
    ASSERT_EQ(raid->TotalKills, 5) << game_.Run("show enemy_tribes panels screen").out;
    EXPECT_EQ(hud->EnemyCount->text(), "0");

    game::EnemyTribeWinPanel* win = game::EnemyTribeWinPanel::Instance();
    // The panel opens some time after the last kill; up to 40 * 0.25 = 10 seconds are allowed.
    for (int i = 0; i < 40 && !win->IsOpen(); ++i) game_.StepSeconds(0.25);
    ASSERT_TRUE(win->IsOpen());
    EXPECT_TRUE(active->IsWon);
    EXPECT_EQ(banners->activeOverlay(), banners->EndOverlay.Get()) << "the end banner came before the panel";
    // Held as a Ref because it tests false once its object is destroyed, which a raw pointer could
    // not show.
    const engine::Ref<engine::GameObject> rig(win->render());
    ASSERT_TRUE(rig);
    EXPECT_NEAR(rig->transform()->position().x, 1000.0f, 1e-3f);
    ASSERT_EQ(win->generatedRewards().SpawnRewardComponents.size(), 2u);
    // Copied before Close empties the list, so the widget's own destruction can be checked apart
    // from the list being empty.
    const engine::Ref<engine::GameObject> gem = win->generatedRewards().SpawnRewardComponents.front().first;
    win->Close();
    // One frame passes before the checks, giving the destruction requested by Close time to take
    // effect.
    game_.StepFrames(1);
    EXPECT_FALSE(rig);
    EXPECT_FALSE(gem);
    EXPECT_TRUE(win->generatedRewards().SpawnRewardComponents.empty());
}

} // namespace
