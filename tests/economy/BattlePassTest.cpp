// The battle pass track: points and levels as saved, and gains that complete levels.
#include <gtest/gtest.h>

#include <limits>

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
    static void ThreeLevels() {
        auto& rows = DataLoader::Instance().BattlePassData;
        rows.clear();
        for (int i = 0; i < 3; ++i) {
            BattlePassLevel row;
            row.Points = 10;
            rows.push_back(row);
        }
    }
};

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
