// The battle pass track: points and levels as saved, and gains that complete levels.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "../core/FoundationFixture.h"
#include "core/data/DataLoader.h"
#include "economy/offers/BattlePassController.h"
#include "engine/util/Debug.h"

namespace game {
namespace {

class BattlePassTest : public testing::FoundationTest {
protected:
    void TearDown() override {
        BattlePassController::ResetForTests();
        DataLoader::ResetForTests();
        FoundationTest::TearDown();
    }
    /// A track of three levels of 10 points each.
    static void ThreeLevels() { Levels({10, 10, 10}); }
    static void Levels(const std::vector<int32_t>& points) {
        auto& rows = DataLoader::Instance().BattlePassData;
        rows.clear();
        for (int32_t need : points) {
            BattlePassLevel row;
            row.Points = need;
            rows.push_back(row);
        }
    }
    /// A fresh pass on that track, at `level` with `points`, the premium owned or not.
    static BattlePassController& PassAt(int32_t level, int32_t points, bool premium) {
        BattlePassController::ResetForTests();
        Database& db = Database::Instance();
        db.SetData(BattlePassController::kLevelKey, level, true);
        db.SetData(BattlePassController::kPointsKey, points, true);
        db.SetData(BattlePassController::kPurchasedKey, premium, true);
        db.RemoveData(BattlePassController::kCollectedFreeKey);
        db.RemoveData(BattlePassController::kCollectedPremiumKey);
        return BattlePassController::Instance();
    }
};

// One gain crosses as many levels as it fills, each with the threshold of the level it began
// at; at the top the points stay.
TEST_F(BattlePassTest, GainsCompleteLevelsWithTheStartLevelsThreshold) {
    struct Case {
        std::vector<int32_t> thresholds;
        int32_t level, points;
        std::vector<int32_t> gains;
        int32_t wantLevel, wantPoints;
    };
    const Case cases[] = {
        {{10, 10, 10}, 0, 0, {25}, 2, 5},
        {{10, 30, 30}, 0, 0, {25}, 2, 5},      // the 10 of level 0 serves for level 1 too
        {{10, 30, 30}, 0, 0, {10, 30}, 2, 0},  // two gains: each its own level's threshold
        {{10, 10, 10}, 3, 0, {5}, 3, 5},       // at the top: points only
        {{10, 10, 10}, 2, 8, {1}, 2, 9},
    };
    for (const Case& c : cases) {
        Levels(c.thresholds);
        BattlePassController& pass = PassAt(c.level, c.points, false);
        for (int32_t gain : c.gains) pass.GivePoints(gain);
        EXPECT_EQ(pass.CurrentLevel(), c.wantLevel) << "from " << c.level << " with " << c.gains.size() << " gains";
        EXPECT_EQ(pass.CurrentPoints(), c.wantPoints) << "from " << c.level;
        EXPECT_EQ(Database::Instance().GetData(BattlePassController::kLevelKey, int32_t{-1}), c.wantLevel);
    }
}

TEST_F(BattlePassTest, ResetPadsBothTextsOneCharacterPastTheLastLevel) {
    ThreeLevels();
    BattlePassController& pass = PassAt(2, 4, true);
    pass.Reset();
    Database& db = Database::Instance();
    EXPECT_EQ(db.GetData(BattlePassController::kCollectedFreeKey, std::string()), "0000");
    EXPECT_EQ(db.GetData(BattlePassController::kCollectedPremiumKey, std::string()), "0000");
    EXPECT_EQ(pass.CurrentLevel(), 0);
    EXPECT_EQ(pass.CurrentPoints(), 0);
    EXPECT_FALSE(pass.IsPurchased());
    EXPECT_FALSE(db.GetData(BattlePassController::kPurchasedKey, true));
}

// A collect acts only on a reached level's uncollected reward (the premium one only with the
// premium pass): pressing twice, or early, never grants again.
TEST_F(BattlePassTest, CollectActsOnlyOnAReachedUncollectedReward) {
    ThreeLevels();
    BattlePassController& pass = PassAt(2, 0, false);
    EXPECT_TRUE(pass.CollectFree(0));
    EXPECT_FALSE(pass.CollectFree(0)) << "collected already";
    EXPECT_FALSE(pass.CollectFree(2)) << "level 2 is not reached";
    EXPECT_FALSE(pass.CollectFree(-1));
    EXPECT_FALSE(pass.CollectPremium(0)) << "no premium pass";
    EXPECT_EQ(pass.collectedFree, "1000");
    EXPECT_EQ(Database::Instance().GetData(BattlePassController::kCollectedFreeKey, std::string()), "1000");
    pass.Purchase();
    EXPECT_TRUE(pass.CollectPremium(0));
    EXPECT_FALSE(pass.CollectPremium(0));
    EXPECT_EQ(pass.collectedPremium, "1000");
}

// What the HUD dot follows: uncollected rewards of reached levels, premium ones only for an
// owner; and the pass is complete only with both tracks collected.
TEST_F(BattlePassTest, CollectableAndCompleteFollowTheTracksTheOwnerMayTake) {
    ThreeLevels();
    BattlePassController& pass = PassAt(3, 0, false);
    EXPECT_TRUE(pass.IsAnythingCollectable());
    for (int32_t i = 0; i < 3; ++i) ASSERT_TRUE(pass.CollectFree(i));
    EXPECT_FALSE(pass.IsAnythingCollectable()) << "the premium rewards are not the player's to take";
    EXPECT_FALSE(pass.IsEverythingCollected()) << "without the premium pass the pass runs on";
    pass.Purchase();
    EXPECT_TRUE(pass.IsAnythingCollectable());
    for (int32_t i = 0; i < 3; ++i) ASSERT_TRUE(pass.CollectPremium(i));
    EXPECT_TRUE(pass.IsEverythingCollected());
    EXPECT_FALSE(pass.IsAnythingCollectable());

    BattlePassController& early = PassAt(1, 0, true);
    ASSERT_TRUE(early.CollectFree(0));
    ASSERT_TRUE(early.CollectPremium(0));
    EXPECT_FALSE(early.IsAnythingCollectable()) << "levels 1 and 2 are not reached";
}

// A damaged or edited save: level and points the track cannot hold are brought into range
// as they load, named with key and value, and a gain on top of the largest points count
// stops there instead of overflowing.
TEST_F(BattlePassTest, SavedLevelAndPointsOutOfRangeAreClampedAndGainsSaturate) {
    ThreeLevels();
    Database& db = Database::Instance();
    db.SetData(BattlePassController::kLevelKey, std::int32_t{-4}, true);
    db.SetData(BattlePassController::kPointsKey, std::int32_t{-50}, true);
    engine::LogCapture log;
    BattlePassController& pass = BattlePassController::Instance();
    EXPECT_TRUE(log.Contains("battle_pass_level = -4 in the save is outside 0 to 3; the game uses 0",
                             engine::LogLevel::Warning));
    EXPECT_TRUE(
        log.Contains("battle_pass_points = -50 in the save is outside 0 to 2147483647; the game uses 0",
                     engine::LogLevel::Warning));
    EXPECT_EQ(pass.CurrentLevel(), 0);
    EXPECT_EQ(db.GetData(BattlePassController::kPointsKey, std::int32_t{-1}), 0)
        << "what the next save writes";

    BattlePassController::ResetForTests();
    db.SetData(BattlePassController::kLevelKey, std::int32_t{99}, true);
    db.SetData(BattlePassController::kPointsKey, std::numeric_limits<std::int32_t>::max() - 5, true);
    BattlePassController& full = BattlePassController::Instance();
    EXPECT_EQ(full.CurrentLevel(), 3);
    EXPECT_TRUE(full.IsMaxLevel());
    full.GivePoints(100);
    EXPECT_EQ(full.CurrentPoints(), std::numeric_limits<std::int32_t>::max());
}

} // namespace
} // namespace game
