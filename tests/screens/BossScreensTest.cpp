// The boss screens on the shipped templates: the cave widget's looks, the boss
// entrance panel's tickets, portrait and preview, the fight's strip and banners.
#include <gtest/gtest.h>

#include <string>

#include "camp/dinos/EliteDinoController.h"
#include "camp/regions/RegionController.h"
#include "core/data/DataLoader.h"
#include "core/save/Database.h"
#include "core/scene/SceneCache.h"
#include "engine/object/Find.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/UI.h"
#include "engine/util/Clock.h"
#include "modes/boss/BossController.h"
#include "modes/boss/BossEntranceController.h"
#include "modes/boss/BossSpawnerController.h"
#include "screens/boss/BossEntrancePanelController.h"
#include "screens/boss/BossHUD.h"
#include "screens/boss/BossOverlayController.h"
#include "screens/rewards/RewardPanelController.h"
#include "modes/boss/BossCampController.h"
#include "tests/support/CampServices.h"
#include "tests/support/GameHarness.h"
#include "ui/widgets/BossEntranceContextUI.h"
#include "ui/widgets/ContextUIAttacher.h"
#include "world/characters/HPController.h"
#include "world/inventory/InventoryController.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerLevelXPController.h"

namespace game {
namespace {

using support::GameHarness;

// Builds the camp's services without a full boot, puts caves, panels and the boss fight together
// by hand, and reads the resulting widgets. The fixture's helpers make a cave with its widget
// attacher, place screen templates under the first canvas and set an exact number of tickets.
// State passes between the parts through singletons: the inventory holds the tickets, the database
// the ticket time, and SceneCache the boss being fought, which has to be set before the object
// that reads it is created. Frames are stepped after a change and before the widgets are read.
// Shown asks for activity in the whole hierarchy, so a widget under a hidden parent does not
// count, while activeSelf in the tests looks at the object's own switch.
bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }

// The harness is a member, so each test gets a game of its own, and canvas_ is the parent for the
// screens that Make places.
class BossScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        support::BuildCampServices();
        // Needs at least one canvas in the scene that BuildCampServices sets up, as front() on an
        // empty list is undefined.
        canvas_ = engine::FindObjectsOfType<engine::Canvas>().front()->gameObject();
        game_.StepFrames(1);
    }
    // Searches the children too, so T may sit below the template's root. A missing template is
    // recorded as a failure and gives null, which callers must check before use.
    template <class T> T* Make(const char* id) {
        engine::GameObject* go = engine::Prefabs::Instantiate(id, canvas_->transform());
        EXPECT_NE(go, nullptr) << id;
        return go != nullptr ? go->GetComponentInChildren<T>() : nullptr;
    }
    static void SetTickets(int32_t count) {
        BossController::ForceInitialize(); // a first start's tickets come first
        auto& inventory = InventoryController::Instance();
        // Takes away whatever is held before adding, so the result is exact: holding 1 and asking
        // for 3 ends at 3, not 4.
        inventory.RemoveItems(BossController::kTicketItem, inventory.GetAmount(BossController::kTicketItem));
        inventory.AddItem(BossController::kTicketItem, count);
    }
    /// A cave of `id` at `at`, in front of which (4 units) the player stands when `near`.
    static BossEntranceController* Cave(const std::string& id, engine::Vector3 at, BossEntranceController* prerequisite = nullptr) {
        engine::GameObject* go = engine::GameObject::Create("cave_" + id);
        // Inactive while the components are added and filled, so that Id, Prerequisite and the
        // widget's id are in place before the object comes to life at SetActive(true).
        go->SetActive(false);
        go->transform()->SetPosition(at);
        auto* cave = go->AddComponent<BossEntranceController>();
        cave->Id = id;
        cave->Prerequisite = prerequisite;
        auto* attacher = go->AddComponent<ContextUIAttacher>();
        attacher->ContextUIId = "boss_entrance_context_ui";
        // The attacher must not put up the widget by itself; whether one appears is left to the
        // cave, which the locked region test relies on.
        attacher->AutoAttach = false;
        go->SetActive(true);
        return cave;
    }
    // Null stands for three cases: no attacher, no widget attached yet, or a widget of another
    // type.
    static BossEntranceContextUI* WidgetOf(BossEntranceController& cave) {
        auto* attacher = cave.GetComponent<ContextUIAttacher>();
        return attacher ? dynamic_cast<BossEntranceContextUI*>(attacher->contextUI()) : nullptr;
    }

    GameHarness game_;
    engine::GameObject* canvas_ = nullptr;
};

TEST_F(BossScreensTest, TheCaveWidgetShowsTheLevelThatOpensItAndNoPointerOrEnterMarkWithoutATicket) {
    // Changes the loaded boss data, so it comes before the cave that reads it is made.
    DataLoader::Instance().BossData.GetOrAdd("boss_0").UnlockLevel = 7;
    PlayerLevelXPController::Instance().Override(3, 0);
    BossEntranceController* cave = Cave("boss_0", {0, 0, 0});
    game_.StepFrames(2);
    BossEntranceContextUI* widget = WidgetOf(*cave);
    ASSERT_NE(widget, nullptr) << "no region: the widget is attached while locked";
    EXPECT_EQ(widget->LockedText->text(), "8") << "unlock level 7 reads as the player's level 8";
    EXPECT_TRUE(Shown(widget->MinimisedLockedContainer));
    EXPECT_EQ(widget->HPText->text(), "4K / 4K");

    // Level 7 equals the unlock level, and reaching it is enough to open the cave.
    PlayerLevelXPController::Instance().Override(7, 0);
    SetTickets(0);
    // One unit from the cave, close enough for the widget to take its maximised form.
    engine::GameObject* player = engine::Prefabs::Instantiate("player_mounted", engine::Vector3(0, 0, 1), engine::Quaternion::identity());
    ASSERT_NE(player, nullptr);
    game_.StepFrames(3);
    EXPECT_TRUE(Shown(widget->MinimisedContainer) || Shown(widget->MaximisedContainer));
    ASSERT_TRUE(widget->MaximisedContainer->activeSelf()) << "the player stands at the cave";
    EXPECT_TRUE(Shown(widget->MaximisedUnlockedContainer));
    EXPECT_FALSE(widget->EnterNotification->activeSelf()) << "no ticket: no enter mark";
    EXPECT_FALSE(widget->OutOfIndicatorPos->activeSelf()) << "no ticket: no edge pointer";
    // Created before the click, so that Enter finds a panel to open.
    auto* panel = Make<BossEntrancePanelController>("boss_entrance_panel");
    ASSERT_NE(panel, nullptr);
    widget->EnterButton->Click();
    game_.StepFrames(2);
    EXPECT_TRUE(panel->IsOpen()) << "Enter opens the boss screen all the same";
    EXPECT_EQ(panel->id(), "boss_0");
    EXPECT_FALSE(panel->TicketState->activeSelf());
    EXPECT_TRUE(panel->NoTicketState->activeSelf());
}

TEST_F(BossScreensTest, ACaveInALockedRegionShowsNothingAndTheFindButtonLeadsToTheChainsFirstOpenCave) {
    // Below the region's unlock level of 40 used further down, so the region stays locked.
    PlayerLevelXPController::Instance().Override(29, 0);
    BossEntranceController* a = Cave("boss_0", {0, 0, 0});
    BossEntranceController* b = Cave("boss_1", {20, 0, 0}, a);
    BossEntranceController* c = Cave("boss_2", {40, 0, 0}, b);
    BossEntranceController* d = Cave("boss_3", {60, 0, 0}, c);
    game_.StepFrames(2);
    // The walk starts at d's prerequisite, which is c, and goes back through b to a.
    EXPECT_EQ(d->Prerequisite->FirstOpenOfChain(), a) << "C needs B needs A, none beaten: A";
    b->Completed = true;
    // A completed cave ends the walk, so c is the answer although a is still unbeaten.
    EXPECT_EQ(d->Prerequisite->FirstOpenOfChain(), c) << "B beaten: C";
    // The direct prerequisite decides: b is complete, and a's state plays no part.
    EXPECT_TRUE(c->IsPrerequisiteComplete());

    engine::GameObject* wall = engine::GameObject::Create("Region");
    wall->SetActive(false);
    auto* region = wall->AddComponent<RegionController>();
    region->UnlockLevel = 40;
    wall->SetActive(true);
    engine::GameObject* go = engine::GameObject::Create("walled");
    go->SetActive(false);
    auto* walled = go->AddComponent<BossEntranceController>();
    walled->Id = "boss_1";
    // The region has to be set before the object is activated, which is why this cave is built by
    // hand instead of with Cave, which activates it before returning.
    walled->RegionController = region;
    auto* attacher = go->AddComponent<ContextUIAttacher>();
    attacher->ContextUIId = "boss_entrance_context_ui";
    attacher->AutoAttach = false;
    go->SetActive(true);
    game_.StepFrames(2);
    EXPECT_FALSE(walled->IsUnlocked());
    EXPECT_EQ(attacher->contextUI(), nullptr) << "a locked region: no widget at all";
}

TEST_F(BossScreensTest, ATicketRegeneratedWhileThePanelIsOpenShowsOneOfOneAndReopeningKeepsOnePortraitAndPreview) {
    auto* panel = Make<BossEntrancePanelController>("boss_entrance_panel");
    ASSERT_NE(panel, nullptr);
    SetTickets(3);
    panel->Display("boss_0");
    game_.StepFrames(2);
    // Reads as held over needed: 3 tickets for an entry that costs 1.
    EXPECT_EQ(panel->CurrentTicketText->text(), "3/1");
    EXPECT_EQ(panel->HPText->text(), "4K / 4K");
    EXPECT_EQ(panel->BossName->text(), DataLoader::Instance().GetLocalized("Dino.BossName.boss_0"));
    panel->Close();

    SetTickets(0);
    // A ticket takes an hour, so a start 3599 seconds ago leaves one second on the timer. It is
    // written after SetTickets, so that the inventory changes there cannot replace it.
    Database::Instance().SetData(BossController::kTicketTimeKey, engine::Clock::Now().AddSeconds(-3599.0), true);
    panel->Display("boss_0");
    game_.StepFrames(2);
    EXPECT_TRUE(panel->NoTicketState->activeSelf());
    EXPECT_NE(panel->TicketRegenTimer->text().find("01s"), std::string::npos) << panel->TicketRegenTimer->text();
    // Passes the remaining second with the panel still open; nothing calls Display again before
    // the next check.
    game_.StepSeconds(1.5);
    EXPECT_TRUE(panel->TicketState->activeSelf()) << "the ticket came while the panel was open";
    EXPECT_EQ(panel->CurrentTicketText->text(), "1/1");

    const size_t preview = panel->rewardResults().SpawnRewardComponents.size();
    // An empty preview would make the later child count pass without proving anything.
    ASSERT_GT(preview, 0u);
    panel->Display("boss_0"); // open: nothing
    panel->Close();
    panel->Display("boss_0");
    game_.StepFrames(2);
    // Searches all loaded objects, so a portrait left over from the first display would make this
    // 2.
    EXPECT_EQ(engine::FindObjectsOfType<EliteDinoController>().size(), 1u) << "one portrait";
    EXPECT_EQ(panel->RewardParent->transform()->childCount(), static_cast<int>(preview)) << "one preview";
    panel->Close();
    // The portrait is looked for one frame after Close, which gives its removal time to happen.
    game_.StepFrames(1);
    EXPECT_TRUE(engine::FindObjectsOfType<EliteDinoController>().empty()) << "closing drops the portrait";
}

TEST_F(BossScreensTest, ThreeWavesShowTwoSegmentsAndTheBossWaveItsOwnStripAndBanner) {
    SceneCache::Instance().ActiveBoss = std::make_shared<ActiveBossData>();
    SceneCache::Instance().ActiveBoss->Id = "boss_0"; // three waves
    engine::GameObject* player = engine::Prefabs::Instantiate("player_mounted", engine::Vector3(0, 0, -3), engine::Quaternion::identity());
    ASSERT_NE(player, nullptr);
    // Enough health to outlast the enemies, as the loop below can run for up to 100 seconds of
    // game time.
    player->GetComponent<HPController>()->OverrideHP(1000000, true, true);
    // The overlay and the strip exist before the spawner is added, so they are there when the
    // fight begins.
    auto* overlay = Make<BossOverlayController>("boss_overlay");
    auto* hud = Make<BossHUD>("hud_boss");
    engine::GameObject* go = engine::GameObject::Create("BossFight");
    auto* fight = go->AddComponent<BossSpawnerController>();
    game_.StepFrames(2);
    int segments = 0;
    // Adds a bool per fill: 1 when its parent, the segment, is switched on, 0 for a null fill or a
    // hidden segment. Of three waves the last is the boss's, which leaves 2.
    for (const auto& fill : hud->WaveFills) segments += fill && fill->transform()->parent()->gameObject()->activeSelf();
    EXPECT_EQ(segments, 2);
    EXPECT_EQ(overlay->activeOverlay(), overlay->StartOverlay.Get());
    EXPECT_EQ(hud->WaveLabel->text(), DataLoader::Instance().GetLocalized("UI.Label.Wave", MakeLocArgs(1, 2)));
    game_.StepSeconds(3.1);
    EXPECT_EQ(overlay->activeOverlay(), overlay->WaveOverlay.Get());
    EXPECT_EQ(overlay->WaveLabel->text(), "Wave 1");
    // CurrentWave counts from 0, so 2 is the third wave. The limit of 400 rounds lets a stuck
    // fight end in the assertion below instead of looping forever.
    for (int i = 0; i < 400 && fight->CurrentWave < 2; ++i) {
        for (NPCEnemyController* enemy : fight->LivingDinos()) enemy->GetHPController()->Hit(1000000, nullptr);
        game_.StepSeconds(0.25);
        // The fill is checked while the first wave is running and has a kill; before the first
        // kill there is nothing to show.
        if (fight->CurrentWave == 0 && fight->CurrentWaveKills > 0) {
            EXPECT_GT(hud->WaveFills[0]->fillAmount(), 0.0f);
        }
    }
    ASSERT_EQ(fight->CurrentWave, 2);
    EXPECT_EQ(hud->WaveFills[0]->fillAmount(), 1.0f);
    game_.StepSeconds(4.2); // the cleared wave's rewards, then the boss wave's banner
    EXPECT_EQ(overlay->WaveLabel->text(), "Boss Appears!");
    // The label is still brought up to date as wave 3 over 2 ordinary waves, although its
    // container is hidden by now.
    EXPECT_EQ(hud->WaveLabel->text(), DataLoader::Instance().GetLocalized("UI.Label.Wave", MakeLocArgs(3, 2)));
    EXPECT_TRUE(hud->BossContainer->activeSelf());
    EXPECT_FALSE(hud->WaveContainer->activeSelf());
}


TEST_F(BossScreensTest, AWinWhoseRunEndedBeforeTheCampPaysAtTheNextCampStartOnceAndAStandingBossReopensItsScreen) {
    auto* reward = Make<RewardPanelController>("reward_panel");
    auto* panel = Make<BossEntrancePanelController>("boss_entrance_panel");
    ASSERT_NE(reward, nullptr);
    BossController& bosses = BossController::Instance();
    // Far more than the 4K health shown for boss_0, so a single report beats it.
    bosses.ProgressOngoingBoss("boss_0", 1000000); // the killing blow, then the run ended
    ASSERT_TRUE(bosses.IsRewardPending("boss_0"));
    // With no active boss in the cache, the pending mark is all the camp start can go by.
    SceneCache::Instance().ActiveBoss.reset();
    engine::GameObject::Create("BossCaves")->AddComponent<BossCampController>();
    game_.StepFrames(2);
    EXPECT_FALSE(bosses.IsRewardPending("boss_0")) << "handed to the reward panel";
    ASSERT_EQ(RewardPanelController::PendingPaidRewards().size(), 1u) << "kept there until Continue grants it";
    EXPECT_FALSE(panel->IsOpen());
    // Nothing is pending any more, so a second collection must leave the list at one.
    bosses.CollectBossReward("boss_0");
    EXPECT_EQ(RewardPanelController::PendingPaidRewards().size(), 1u) << "paid once";

    // Back from a fight that left the boss standing: its screen again.
    SceneCache::Instance().ActiveBoss = std::make_shared<ActiveBossData>();
    SceneCache::Instance().ActiveBoss->Id = "boss_1";
    // A second controller plays the part of the next camp start.
    engine::GameObject::Create("BossCaves2")->AddComponent<BossCampController>();
    game_.StepFrames(2);
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_EQ(panel->id(), "boss_1");
    // Taken out once used, so a later camp start would not reopen the screen.
    EXPECT_EQ(SceneCache::Instance().ActiveBoss, nullptr);
}

} // namespace
} // namespace game
