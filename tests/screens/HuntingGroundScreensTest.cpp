// The hunting grounds screen of the shipped camp over a level sheet of seven
// unlock rows (stored levels 0 to 6): which card holds which tiles and which
// is locked, the "new" badges after a level-up, the hunt a card hands over,
// and the objective strips of the generated levels.
#include <gtest/gtest.h>

#include "camp/dinos/DinoInventoryController.h"
#include "core/data/DataLoader.h"
#include "core/scene/SceneCache.h"
#include "engine/object/Find.h"
#include "modes/levels/ObjectiveControllers.h"
#include "world/characters/HPController.h"
#include "world/enemies/EnemyGroupController.h"
#include "world/enemies/NPCEnemyController.h"
#include "screens/modes/HuntingGroundScreens.h"
#include "screens/modes/ObjectiveHUDs.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"
#include "world/player/PlayerLevelXPController.h"

namespace {

using game::HuntingGroundCardController;
using game::HuntingGroundsPanelController;

// An unset reference counts as not shown. activeInHierarchy also needs every parent to be active,
// so parts of a closed panel read as hidden even if their own flag is on.
bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }

class HuntingGroundScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        scenario::BootToCamp(game_);
        if (HasFatalFailure()) return;
        auto& rows = game::DataLoader::Instance().LevelXPData;
        // The rows below are edited in place in the loader's shared data, so the sheet is copied
        // first and TearDown puts it back.
        saved_ = rows;
        // Seven unlock rows: stored levels 0 .. 6 unlock the first seven dinosaurs of the sheet.
        size_t next = 0;
        std::vector<std::string> ids;
        for (const auto& entry : game::DataLoader::Instance().DinoData) ids.push_back(entry.key);
        // Ids are handed out in row order, and rows above level 6 lose theirs. With rows sorted by
        // level, one per level, the index in ids_ equals the stored level that unlocks the
        // dinosaur: ids_[3] comes at level 3. The sheet must hold at least seven dinosaurs.
        for (auto& row : rows) row.unlockDinoId = row.level <= 6 ? ids[next++] : std::string();
        ids_ = std::vector<std::string>(ids.begin(), ids.begin() + 7);
    }
    void TearDown() override { game::DataLoader::Instance().LevelXPData = saved_; }

    static HuntingGroundsPanelController& Panel() { return *HuntingGroundsPanelController::Instance(); }
    static HuntingGroundCardController& Card(size_t i) { return *Panel().HuntingGroundCardControllers.at(i); }
    // Opening builds the cards from the current level, so a test changes the level first and opens
    // afterwards. The two frames let the build and any destroyed objects settle before anything is
    // checked.
    void Open() {
        Panel().Display();
        game_.StepFrames(2);
    }
    void Close() {
        Panel().Close();
        game_.StepFrames(2);
    }
    // Sets the level and then raises the level-up event by hand, because the badges follow the
    // event. Tests that need nothing but the level call Override alone.
    static void LevelUpTo(int32_t level) {
        game::PlayerLevelXPController::Instance().Override(level, 0);
        game::PlayerLevelXPController::Instance().onLevelUp.Invoke();
    }

    support::GameHarness game_;
    std::vector<game::LevelXPData> saved_;
    std::vector<std::string> ids_;
};

TEST_F(HuntingGroundScreensTest, SevenRowsFillTheFirstCardWithFiveTheSecondWithTwoAndLockTheRest) {
    game::PlayerLevelXPController::Instance().Override(2, 0);
    ASSERT_EQ(Panel().HuntingGroundCardControllers.size(), 5u);
    Open();
    // Five tiles fit on a card, so the seven rows split into 5 and 2 and leave three cards empty.
    // At stored level 2 the second card, whose first row needs level 5, is still locked, and so
    // are the empty ones.
    const size_t tiles[] = {5, 2, 0, 0, 0};
    const bool unlocked[] = {true, false, false, false, false};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(::testing::Message() << "card " << i);
        EXPECT_EQ(Card(i).tiles().size(), tiles[i]);
        EXPECT_EQ(Shown(Card(i).ActiveContainer), unlocked[i]);
        EXPECT_EQ(Shown(Card(i).LockedContainer), !unlocked[i]);
    }
    EXPECT_EQ(Card(1).UnlockLevel->text(), "6") << "the first row's stored level 5, shown from 1";
    EXPECT_EQ(Card(2).UnlockLevel->text(), "") << "an empty card keeps its labels";
    // Tiles of the second card are locked behind the player's level; the first card's from level 3 on.
    EXPECT_FALSE(Shown(Card(0).tiles()[2]->LockedContainer));
    // Tile 3 needs stored level 3 while the player is at 2, so it is the first locked tile. Its
    // label counts from 1 and reads 4.
    EXPECT_TRUE(Shown(Card(0).tiles()[3]->LockedContainer));
    EXPECT_EQ(Card(0).tiles()[3]->LevelUnlock->text(), "4");
    EXPECT_EQ(Card(0).tiles()[0]->dinoId(), ids_[0]);
    // The second card starts at row 5, so its tile 1 is row 5 + 1 = 6, the last of the seven.
    EXPECT_EQ(Card(1).tiles()[1]->dinoId(), ids_[6]);
    // Each tile shows a portrait of its own; rebuilding releases the old ones.
    const auto first = Card(0).tiles()[0]->portrait();
    // The handle is kept across the rebuild so that the texture can be asked afterwards whether it
    // still exists; the tile that owned it is gone by then.
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, Card(0).tiles()[1]->portrait());
    Close();
    Open();
    game_.StepFrames(2);
    EXPECT_FALSE(first->IsCreated()) << "the rebuilt card's old tile gave its texture back";
}

TEST_F(HuntingGroundScreensTest, BadgesMarkTheLastLevelUpAtTheFirstOpeningAfterIt) {
    // The cache starts at 0: the first opening marks the rows of stored level 0.
    Open();
    // Stored level 0 is the first card's first row, so both the card and its tile 0 are marked,
    // while tile 1 belongs to level 1 and stays plain.
    EXPECT_TRUE(Shown(Card(0).Notification));
    EXPECT_TRUE(Shown(Card(0).tiles()[0]->Notifications));
    EXPECT_FALSE(Shown(Card(0).tiles()[1]->Notifications));
    Close();
    LevelUpTo(5); // the second card's first row
    Open();
    EXPECT_FALSE(Shown(Card(0).Notification));
    EXPECT_TRUE(Shown(Card(1).Notification));
    EXPECT_TRUE(Shown(Card(1).tiles()[0]->Notifications));
    EXPECT_TRUE(Shown(Card(1).ActiveContainer)) << "a card unlocks with its first reached row";
    Close();
    LevelUpTo(6); // the second card's second row: its tile only
    Open();
    // Level 6 is row 1 of a card that already opened at level 5. The card itself is not new any
    // more, so the badge goes to the tile alone.
    EXPECT_FALSE(Shown(Card(1).Notification));
    EXPECT_TRUE(Shown(Card(1).tiles()[1]->Notifications));
    Close();
    // Opening again without a level-up in between must show no badge: the previous opening used it
    // up. Two cards are enough to check, as the other three have no tiles.
    Open();
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_FALSE(Shown(Card(i).Notification));
        for (const auto& tile : Card(i).tiles()) EXPECT_FALSE(Shown(tile->Notifications));
    }
}

TEST_F(HuntingGroundScreensTest, TheHuntTargetsTheFirstUnlockedDinosaurThatIsNotComplete) {
    game::PlayerLevelXPController::Instance().Override(3, 0);
    // Makes sure the inventory has an entry, then gives it a stack count far beyond any need.
    // RefreshCaches has to follow, because writing `stacks` directly does not update the values
    // derived from it.
    auto complete = [](const std::string& id) {
        game::DinoInventoryController& dinos = game::DinoInventoryController::Instance();
        dinos.Add(id, 0);
        game::DinoDataInstance* dino = dinos.Get(id);
        ASSERT_NE(dino, nullptr);
        dino->stacks = 1000000;
        dino->RefreshCaches();
    };
    Card(0).BuildActiveExpedition();
    auto pin = game::SceneCache::Instance().ActiveExpedition;
    ASSERT_NE(pin, nullptr);
    // At level 3 the first card offers rows 0 to 3 and leaves out its fifth, still locked
    // dinosaur.
    EXPECT_EQ(pin->PossibleDinoIds, std::vector<std::string>(ids_.begin(), ids_.begin() + 4)) << "levels 0 .. 3";
    EXPECT_EQ(pin->TargetDinoId, ids_[0]);
    EXPECT_EQ(pin->TerrainType, Card(0).TerrainType);
    EXPECT_EQ(pin->SpawnPointIndex, -1);
    complete(ids_[0]);
    complete(ids_[1]);
    Card(0).BuildActiveExpedition();
    EXPECT_EQ(game::SceneCache::Instance().ActiveExpedition->TargetDinoId, ids_[2]);
    Open();
    EXPECT_TRUE(Shown(Card(0).tiles()[0]->CompleteTick));
    EXPECT_FALSE(Shown(Card(0).tiles()[2]->CompleteTick));
    // Dinosaurs 0 to 3 are now all complete and ids_[4] is locked. The target must come out empty
    // rather than fall through to the locked one.
    complete(ids_[2]);
    complete(ids_[3]);
    Card(0).BuildActiveExpedition();
    EXPECT_EQ(game::SceneCache::Instance().ActiveExpedition->TargetDinoId, "") << "all complete: a hunt without target";
    game::SceneCache::Instance().ActiveExpedition.reset();
}


TEST_F(HuntingGroundScreensTest, AnExpeditionWithoutObjectiveShowsOnlyTheLeaveButton) {
    auto pin = std::make_shared<game::ExpeditionPinData>();
    // Dinosaurs the sheet lacks (content that lost them): no group forms, no objective.
    pin->TargetDinoId = "dino_gone";
    pin->PossibleDinoIds = {"dino_gone"};
    game::SceneCache::Instance().ActiveExpedition = pin;
    ASSERT_TRUE(game_.LoadScene("Expedition_Scene"));
    game_.StepFrames(3);
    game::ExpeditionObjectiveHUD* strip = game::ExpeditionObjectiveHUD::Instance();
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(strip->hasObjective());
    EXPECT_TRUE(Shown(strip->Container));
    EXPECT_TRUE(strip->LeaveButton->gameObject()->activeInHierarchy());
    // Every part that describes a target has to be hidden one by one, because the container around
    // them stays active to carry the leave button.
    for (engine::GameObject* part : {strip->DinoName->gameObject(), strip->Progress->gameObject(),
                                     strip->ProgressAmount->gameObject(), strip->DinoIcon->gameObject(),
                                     strip->ActiveContainer.Get(), strip->CompleteContainer.Get()})
        EXPECT_FALSE(part->activeInHierarchy()) << part->name();
    game::SceneCache::Instance().ActiveExpedition.reset();
}

TEST_F(HuntingGroundScreensTest, TheHuntingStripCountsKillsAndAHuntWithoutTargetHidesIt) {
    auto pin = std::make_shared<game::ExpeditionPinData>();
    pin->PossibleDinoIds = {"dino_c_1"};
    game::SceneCache::Instance().ActiveExpedition = pin;
    ASSERT_TRUE(game_.LoadScene("Hunting_Ground_Scene"));
    game_.StepFrames(3);
    ASSERT_NE(game::HuntingGroundObjectiveHUD::Instance(), nullptr);
    EXPECT_FALSE(game::HuntingGroundObjectiveHUD::Instance()->shown());
    EXPECT_FALSE(Shown(game::HuntingGroundObjectiveHUD::Instance()->Container));
    EXPECT_EQ(game::HuntingGroundObjectiveController::Instance(), nullptr) << "a free hunting ground";

    // The cache shares this record, so setting the target here changes the hunt it holds. The
    // scene is loaded again because the objective is set up on load.
    pin->TargetDinoId = "dino_c_1";
    ASSERT_TRUE(game_.LoadScene("Hunting_Ground_Scene"));
    game_.StepFrames(3);
    game::HuntingGroundObjectiveHUD* strip = game::HuntingGroundObjectiveHUD::Instance();
    game::HuntingGroundObjectiveController* objective = game::HuntingGroundObjectiveController::Instance();
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(objective, nullptr);
    EXPECT_TRUE(strip->shown());
    EXPECT_NE(strip->DinoName->text().find("<color=#"), std::string::npos);
    EXPECT_NE(strip->portrait(), nullptr);
    // Seven kills of the target: 7/20 and a slider at 0.35.
    int kills = 0;
    for (game::EnemyGroupController* group : engine::FindObjectsOfType<game::EnemyGroupController>()) {
        for (const auto& enemy : group->NPCEnemyControllers) {
            // The break leaves just the inner loop, but `kills` stays at 7, so each later group
            // stops at its first enemy. If fewer than seven enemies had spawned, the assertion on
            // KilledCount below would report it.
            if (kills == 7) break;
            enemy->GetHPController()->Hit(1000000, nullptr);
            ++kills;
        }
    }
    ASSERT_EQ(objective->KilledCount(), 7);
    game_.StepFrames(2);
    EXPECT_EQ(strip->ProgressAmount->text(), "7/20");
    // 7 / 20 = 0.35, so the slider carries the same share as the text.
    EXPECT_FLOAT_EQ(strip->Progress->value(), 0.35f);
    EXPECT_TRUE(Shown(strip->ActiveContainer));
    EXPECT_FALSE(Shown(strip->RewardContainer));
    // Claiming early must do nothing: at 7 of 20 the completed state may not appear.
    strip->OnReward(); // nothing to claim yet
    EXPECT_FALSE(Shown(strip->CompleteContainer));
    game::SceneCache::Instance().ActiveExpedition.reset();
}

} // namespace
