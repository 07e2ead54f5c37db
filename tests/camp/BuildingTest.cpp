// Buildings: construction start and end, level gain, looks and saved state.
#include "camp/buildings/BuildingController.h"

#include "core/save/Database.h"
#include "engine/util/Clock.h"
#include "tests/camp/CampFixture.h"

namespace game::testing {
namespace {

// The tests take a building through its cycle: a full order starts a construction, the
// construction runs on the clock, and CompleteConstruction turns it into a level. The building
// stores its progress in the database, so a test can read back what was stored, or seed the
// database before MakeBuilding to play a restart.
class BuildingTest : public CampTest {
protected:
    // The literal keys in the tests, such as b_level_501 and b_upgrade_end_time501, contain this
    // number, so the two must change together.
    static constexpr uint32_t kId = 501;

    /// Fills the current order (the building may move on to its next order meanwhile).
    static void Fill(BuildingController* b) { b->ForceCompleteOrder(); }
    static Database& db() { return Database::Instance(); }
};

TEST_F(BuildingTest, AnInstantConstructionCompletesAsTheOrderFills) {
    // A time of 1 s counts as instant just like 0 s: nothing advances the clock between Fill and
    // the checks, so the level gain and the move to the stone order must both happen inside Fill.
    for (int32_t seconds : {0, 1}) {
        SCOPED_TRACE(seconds);
        AddBuildingRows("hut", {{{{"wood", 5, 0}}, seconds}, {{{"stone", 5, 0}}, seconds}});
        // Ids 501 and 502 keep the second pass from loading the state that the first pass saved.
        BuildingController* b = MakeBuilding("hut", kId + static_cast<uint32_t>(seconds));
        Fill(b);
        EXPECT_EQ(b->level, 1);
        EXPECT_FALSE(b->isUpgradeOngoing());
        EXPECT_FALSE(b->IsHighlight);
        EXPECT_EQ((*b->CachedCurrentOrder)[0].itemId, "stone");
        engine::Destroy(b->gameObject());
        Step();
    }
}

TEST_F(BuildingTest, AFullOrderBuildsOnTheWallClockAndCollectingPaysOut) {
    AddBuildingRows("hut", {{{{"wood", 5, 0}}, 60}, {{{"stone", 5, 0}}, 60}});
    BuildingController* b = MakeBuilding("hut", kId);
    int upgrades = 0;
    b->onUpgrade.Add(b, [&](BuildingController&) { ++upgrades; });
    Fill(b);
    ASSERT_TRUE(b->isUpgradeOngoing());
    // The fallbacks passed to GetData differ from the expected values, here and in the checks
    // after collection, so a key that was not written fails the test instead of passing by
    // default.
    EXPECT_TRUE(db().GetData("b_upgrade_ongoing501", false));
    EXPECT_EQ(db().GetData("b_upgrade_end_time501", engine::DateTime()), b->upgradeEndTime());
    EXPECT_NEAR(b->GetRemainingUpgradeTime(), 60.0f, 0.01f);
    EXPECT_TRUE(b->OrderBox->gameObject()->activeSelf());

    // One second past the 60 s construction. The end of the wait raises the highlight but not the
    // level; that takes the CompleteConstruction call below.
    engine::Clock::Advance(61);
    Step();
    EXPECT_TRUE(b->IsHighlight);  // finished, waiting for the player
    EXPECT_EQ(b->level, 0);

    const int32_t xpBefore = PlayerLevelXPController::Instance().currentXP();
    b->CompleteConstruction();
    EXPECT_FALSE(b->IsHighlight);
    EXPECT_EQ(b->level, 1);
    EXPECT_EQ(upgrades, 1);
    EXPECT_EQ(PlayerLevelXPController::Instance().currentXP(), xpBefore + 10);
    EXPECT_EQ(inventory().GetAmount("hc_item"), 2);
    EXPECT_EQ(db().GetData("b_level_501", int32_t{0}), 1);
    EXPECT_FALSE(db().GetData("b_upgrade_ongoing501", true));
    auto order = db().GetData(OrderController::OrderKey(kId), OrderListPtr());
    ASSERT_TRUE(order);
    EXPECT_EQ((*order)[0].itemId, "stone");
}

TEST_F(BuildingTest, AConstructionThatEndedWhileAwayIsFinishedAtLoad) {
    AddBuildingRows("hut", {{{{"wood", 5, 5}}, 600}, {{{"stone", 5, 0}}, 60}});
    // The state must be in the database before MakeBuilding, which loads it. The end lies 30 s in
    // the past, yet the remaining time has to read 0 and not -30, and the construction still
    // counts as ongoing until it is collected.
    db().SetData("b_upgrade_ongoing501", true, true);
    db().SetData("b_upgrade_end_time501", engine::Clock::Now().AddSeconds(-30), true);
    db().SetData(OrderController::OrderKey(kId), std::make_shared<OrderList>(OrderList{{"wood", 5, 5}}), true);
    BuildingController* b = MakeBuilding("hut", kId);
    EXPECT_TRUE(b->isUpgradeOngoing());
    EXPECT_TRUE(b->IsHighlight);
    EXPECT_EQ(b->GetRemainingUpgradeTime(), 0.0f);
}

TEST_F(BuildingTest, AFullOrderSavedBeforeItsConstructionStartedStartsAtLoad) {
    AddBuildingRows("hut", {{{{"wood", 5, 0}}, 60}, {{{"stone", 5, 0}}, 60}});
    // The line is full (5 of 5) but no ongoing flag is stored, so loading has to start the
    // construction itself, with the whole 60 s ahead of it.
    db().SetData(OrderController::OrderKey(kId), std::make_shared<OrderList>(OrderList{{"wood", 5, 5}}), true);
    BuildingController* b = MakeBuilding("hut", kId);
    EXPECT_TRUE(b->isUpgradeOngoing());
    EXPECT_NEAR(b->GetRemainingUpgradeTime(), 60.0f, 0.01f);
}

TEST_F(BuildingTest, EachLevelShowsItsLookAndLevelsBeyondShowTheLast) {
    AddBuildingRows("hut", {{{{"wood", 5, 0}}, 60}, {{{"wood", 5, 0}}, 60}, {{{"wood", 5, 0}}, 60}});
    const struct {
        int32_t level;
        int shown;
    } cases[] = {{0, 0}, {1, 1}, {5, 2}};
    // With three looks, level 5 is held to the last index, 2. The level is seeded before each
    // MakeBuilding, and the step after Destroy gives the old building a frame to go before the
    // next one uses the same id.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        db().SetData("b_level_501", c.level, true);
        BuildingController* b = MakeBuilding("hut", kId, 3);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(b->LevelRenders[i]->activeSelf(), i == c.shown) << "look " << i;
        engine::Destroy(b->gameObject());
        Step();
    }
}

TEST_F(BuildingTest, TheOldLookSinksWhileBuildingAndTheNextRisesOnCollectionAlsoAfterARestart) {
    AddBuildingRows("hut", {{{{"wood", 5, 0}}, 60}, {{{"wood", 5, 0}}, 60}, {{{"wood", 5, 0}}, 60}});
    BuildingController* b = MakeBuilding("hut", kId, 3);
    // Captures the variable b by reference, so after the restart below it reads the looks of the
    // new building.
    auto look = [&b](int i) { return b->LevelRenders[static_cast<size_t>(i)].Get(); };
    Fill(b);
    EXPECT_TRUE(b->isAnimating);
    StepSeconds(1.1);
    EXPECT_FALSE(b->isAnimating);
    EXPECT_FALSE(look(0)->activeSelf()) << "the old look has sunk away";
    EXPECT_FALSE(look(1)->activeSelf());

    // Closed and opened mid-construction: the timer resumes from the saved end, no look shows.
    const engine::DateTime end = b->upgradeEndTime();
    engine::Destroy(b->gameObject());
    Step();
    engine::Clock::Advance(20);
    b = MakeBuilding("hut", kId, 3);
    ASSERT_TRUE(b->isUpgradeOngoing());
    EXPECT_EQ(b->upgradeEndTime(), end);
    EXPECT_NEAR(b->GetRemainingUpgradeTime(), (end - engine::Clock::Now()).TotalSeconds(), 0.01);
    // The 1.1 s of animation and the 20 s away leave about 38.9 s of the 60. A timer started
    // afresh at load would show about 60 and fail here.
    EXPECT_LT(b->GetRemainingUpgradeTime(), 60.0f - 20.0f);
    EXPECT_FALSE(look(0)->activeSelf());
    EXPECT_FALSE(look(1)->activeSelf());

    // 41 s outlasts the roughly 38.9 s still to go.
    engine::Clock::Advance(41);
    Step();
    ASSERT_TRUE(b->IsHighlight);
    b->CompleteConstruction();
    EXPECT_EQ(b->level, 1);
    EXPECT_TRUE(look(1)->activeSelf());
    // The next look becomes active at its lowest point, kLookTravel below its place, and climbs to
    // 0 within the 1.1 s that follow.
    EXPECT_NEAR(look(1)->transform()->localPosition().y, -BuildingController::kLookTravel, 0.01f);
    StepSeconds(1.1);
    EXPECT_NEAR(look(1)->transform()->localPosition().y, 0.0f, 0.01f) << "risen into place";
    EXPECT_FALSE(b->isAnimating);
    EXPECT_FALSE(look(0)->activeSelf());
    EXPECT_FALSE(look(2)->activeSelf());
}

TEST_F(BuildingTest, AtTheLastLevelTheBoxHidesAndTheLastOrderStays) {
    // A single row means a single level, so the first fill already reaches the maximum. There is
    // no second order to move on to, and the cached order keeps the wood line.
    AddBuildingRows("hut", {{{{"wood", 5, 0}}, 0}});
    BuildingController* b = MakeBuilding("hut", kId);
    Fill(b);
    EXPECT_TRUE(b->isMaxLevel);
    EXPECT_EQ(b->level, 1);
    EXPECT_TRUE(b->IsHidden());
    EXPECT_FALSE(b->OrderBox->gameObject()->activeSelf());
    EXPECT_EQ((*b->CachedCurrentOrder)[0].itemId, "wood");
}

TEST_F(BuildingTest, EveryBuildingsOwnListenersHearALevelGainFirst) {
    AddBuildingRows("hut", {{{{"wood", 5, 0}}, 0}, {{{"wood", 5, 0}}, 0}});
    BuildingController* b = MakeBuilding("hut", kId);
    std::string heard;
    // The static listener is added first but must be heard second, so the order of the calls does
    // not depend on the order of registration.
    BuildingController::staticOnUpgrade->Add(b, [&](BuildingController&) { heard += "static "; });
    b->onUpgrade.Add(b, [&](BuildingController&) { heard += "own "; });
    Fill(b);
    EXPECT_EQ(heard, "own static ");
}

TEST_F(BuildingTest, ALockedBuildingShowsNoLookAndNoBox) {
    AddBuildingRows("hut", {{{{"wood", 5, 0}}, 60}});
    // Set before MakeBuilding, so the building starts out locked. The OnLevelUp call below then
    // has to bring up the box and the first look at once, without a frame in between.
    data().BuildingUpgradeData.Find("hut")->at(0).unlockLevel = 2;
    BuildingController* b = MakeBuilding("hut", kId, 2);
    EXPECT_FALSE(b->IsBuildingUnlocked());
    EXPECT_FALSE(b->OrderBox->gameObject()->activeSelf());
    EXPECT_FALSE(b->LevelRenders[0]->activeSelf());
    SetPlayerLevel(2);
    b->OnLevelUp();
    EXPECT_TRUE(b->OrderBox->gameObject()->activeSelf());
    EXPECT_TRUE(b->LevelRenders[0]->activeSelf());
    EXPECT_TRUE(b->wasUnlocked);
}

} // namespace
} // namespace game::testing
