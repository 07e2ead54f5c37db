// The hunting grounds screen of the shipped camp over a level sheet of seven
// unlock rows (stored levels 0 to 6): which card holds which tiles and which
// is locked, the "new" badges after a level-up, the hunt a card hands over,
// and the objective strip's counter.
#include <gtest/gtest.h>

#include "camp/dinos/DinoInventoryController.h"
#include "core/data/DataLoader.h"
#include "core/scene/SceneCache.h"
#include "screens/modes/HuntingGroundScreens.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"
#include "world/player/PlayerLevelXPController.h"

namespace {

using game::HuntingGroundCardController;
using game::HuntingGroundsPanelController;

bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }

class HuntingGroundScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        scenario::BootToCamp(game_);
        if (HasFatalFailure()) return;
        auto& rows = game::DataLoader::Instance().LevelXPData;
        saved_ = rows;
        // Seven unlock rows: stored levels 0 .. 6 unlock the first seven dinosaurs of the sheet.
        size_t next = 0;
        std::vector<std::string> ids;
        for (const auto& entry : game::DataLoader::Instance().DinoData) ids.push_back(entry.key);
        for (auto& row : rows) row.unlockDinoId = row.level <= 6 ? ids[next++] : std::string();
        ids_ = std::vector<std::string>(ids.begin(), ids.begin() + 7);
    }
    void TearDown() override { game::DataLoader::Instance().LevelXPData = saved_; }

    static HuntingGroundsPanelController& Panel() { return *HuntingGroundsPanelController::Instance(); }
    static HuntingGroundCardController& Card(size_t i) { return *Panel().HuntingGroundCardControllers.at(i); }
    void Open() {
        Panel().Display();
        game_.StepFrames(2);
    }
    void Close() {
        Panel().Close();
        game_.StepFrames(2);
    }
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
    EXPECT_TRUE(Shown(Card(0).tiles()[3]->LockedContainer));
    EXPECT_EQ(Card(0).tiles()[3]->LevelUnlock->text(), "4");
    EXPECT_EQ(Card(0).tiles()[0]->dinoId(), ids_[0]);
    EXPECT_EQ(Card(1).tiles()[1]->dinoId(), ids_[6]);
    // Each tile shows a portrait of its own; rebuilding releases the old ones.
    const auto first = Card(0).tiles()[0]->portrait();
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
    EXPECT_FALSE(Shown(Card(1).Notification));
    EXPECT_TRUE(Shown(Card(1).tiles()[1]->Notifications));
    Close();
    Open();
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_FALSE(Shown(Card(i).Notification));
        for (const auto& tile : Card(i).tiles()) EXPECT_FALSE(Shown(tile->Notifications));
    }
}

TEST_F(HuntingGroundScreensTest, TheHuntTargetsTheFirstUnlockedDinosaurThatIsNotComplete) {
    game::PlayerLevelXPController::Instance().Override(3, 0);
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
    complete(ids_[2]);
    complete(ids_[3]);
    Card(0).BuildActiveExpedition();
    EXPECT_EQ(game::SceneCache::Instance().ActiveExpedition->TargetDinoId, "") << "all complete: a hunt without target";
    game::SceneCache::Instance().ActiveExpedition.reset();
}

} // namespace
