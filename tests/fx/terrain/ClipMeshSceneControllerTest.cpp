// The scene's terrain controller: restore points, permanent holes and the
// manager's subject list, in the developer sandbox (player, batch, controller).
#include <gtest/gtest.h>

#include <vector>

#include "engine/loop/Time.h"
#include "engine/object/Find.h"
#include "engine/object/Lifetime.h"
#include "fx/terrain/ClipMeshSceneController.h"
#include "fx/terrain/StaticCircleClipper.h"
#include "fx/terrain/UpdateCircleClipper.h"
#include "tests/fx/terrain/TerrainFixture.h"
#include "world/anchor/AnchorGameObject.h"
#include "world/player/PlayerController.h"

namespace {

using engine::Vector3;
using game::ClipMeshSceneController;
using game::ClipType;
using terrain_test::Recorder;

/// The trunk under a ground point, and whether its block there is whole.
bool WholeAt(float x, float z) {
    // Looks for the first built trunk whose bounds hold the point. The bounds are half-open: a
    // point on the lower edge counts as inside and one on the upper edge does not, so on a border
    // shared by two trunks the answer comes from the one on the upper side.
    for (const auto& s : game::DestructibleTerrainManager::Instance().subjectList()) {
        auto* t = dynamic_cast<game::DestructibleTrunk*>(s.owner.Get());
        if (t == nullptr || !t->initialised()) continue;
        const auto b = t->Bounds();
        if (x < b.lowerPoint.x || z < b.lowerPoint.y || x >= b.upperPoint.x || z >= b.upperPoint.y) continue;
        // The offset from the trunk's lower corner is cut down to a block index, which fits blocks
        // one unit wide. The bounds test above keeps the offset from being negative, so the cast
        // rounds down: with a lower corner at -16, x = -15.5 gives 0.5 and so column 0.
        return t->BlockAt(static_cast<int>(x - b.lowerPoint.x), static_cast<int>(z - b.lowerPoint.y))
            ->IsWhole(t->blockSizeScaled);
    }
    // A miss is a failure of its own; with false alone, an EXPECT_FALSE on a point off the terrain
    // would pass without having looked at a block.
    ADD_FAILURE() << "no trunk at " << x << ", " << z;
    return false;
}

// Runs each test in a freshly loaded sandbox scene, with the scene's own controller and player. A
// fatal failure in SetUp makes gtest skip the test body, so the bodies use both pointers without
// checking them.
class ControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.LoadScene("Terrain_Sandbox"));
        game.StepFrames(2);
        controller = ClipMeshSceneController::Instance();
        ASSERT_NE(controller, nullptr);
        player = game::PlayerController::Instance();
        ASSERT_NE(player, nullptr);
    }
    /// Moves the player's object straight to a ground point.
    void PlacePlayer(float x, float z) { player->transform()->SetPosition({x, 0, z}); }
    // Sends a cut straight to the controller, with no brush involved. `source` decides whether a
    // restore point may be recorded, and the last argument, false, lets the cut postpone the
    // restore points in its reach.
    void Cut(float x, float z, engine::GameObject* source, float d = 1.2f) {
        controller->Clip(ClipType::Sub, {x, 0, z}, d, 10, source, false);
    }

    support::GameHarness game;
    ClipMeshSceneController* controller = nullptr;
    game::PlayerController* player = nullptr;
};

TEST_F(ControllerTest, ThePlayersCutRecordsARestorePointAndFillsBackAfterTheTimer) {
    game.StepSeconds(0.3);  // the first sampling period runs from the scene's load
    PlacePlayer(5.5f, 5.5f);
    Cut(5.5f, 5.5f, player->gameObject());
    ASSERT_EQ(controller->RestoreClips.size(), 1u);
    EXPECT_FALSE(WholeAt(5.5f, 5.5f));
    // The two waits bracket the restore: the hole is still open 0.9 s after the cut and closed at
    // 1.1 s. Filling it also takes the point off the list.
    game.StepSeconds(0.9);
    EXPECT_FALSE(WholeAt(5.5f, 5.5f));
    game.StepSeconds(0.2);
    EXPECT_TRUE(WholeAt(5.5f, 5.5f));
    EXPECT_TRUE(controller->RestoreClips.empty());
}

TEST_F(ControllerTest, TwoDuePointsFillInTwoFramesTheOlderFirst) {
    controller->RestoreClipEnabled = false;
    Cut(-15.5f, -15.5f, nullptr);
    Cut(15.5f, 15.5f, nullptr);
    // The list is set by hand so that both points fall due in the same frame. The second timer
    // must still read 0.995 afterwards: the frame that restores the first point does not even
    // advance the ones behind it.
    controller->RestoreClips = {{0.995f, {-15.5f, 0, -15.5f}}, {0.995f, {15.5f, 0, 15.5f}}};
    controller->RestoreClipEnabled = true;
    game.StepFrames(1);
    EXPECT_TRUE(WholeAt(-15.5f, -15.5f));
    EXPECT_FALSE(WholeAt(15.5f, 15.5f)) << "one restore a frame";
    ASSERT_EQ(controller->RestoreClips.size(), 1u);
    EXPECT_EQ(controller->RestoreClips[0].Position, Vector3(15.5f, 0, 15.5f));
    EXPECT_NEAR(controller->RestoreClips[0].Timer, 0.995f, 1e-6f) << "the points behind wait a frame";
    game.StepFrames(1);
    EXPECT_TRUE(WholeAt(15.5f, 15.5f));
}

TEST_F(ControllerTest, ASamplingPeriodHoldsEvenAfterARejectedSampling) {
    controller->RestoreClipCacheTimePeriod = 0.25f;
    game.StepSeconds(0.5);
    engine::GameObject* stranger = engine::GameObject::Create("Stranger");
    // This cut uses up the sampling although it records nothing. The player's cut 0.1 s later
    // falls within the 0.25 s period and is passed over; the one at 0.3 s is recorded. That also
    // shows that the passed-over cut starts no new period, since only 0.2 s lie between those two.
    Cut(-5.5f, -5.5f, stranger);  // sampled, rejected: not the player
    EXPECT_TRUE(controller->RestoreClips.empty());
    game.StepSeconds(0.1);
    PlacePlayer(5.5f, 5.5f);
    Cut(5.5f, 5.5f, player->gameObject());
    EXPECT_TRUE(controller->RestoreClips.empty()) << "within the period of the rejected sampling";
    game.StepSeconds(0.2);
    Cut(6.5f, 5.5f, player->gameObject());
    EXPECT_EQ(controller->RestoreClips.size(), 1u);
}

TEST_F(ControllerTest, AFillCutsPermanentHolesWithinTwiceTheDiametersAgainAlsoOutsideItsCircle) {
    // The reach test is strict: a hole exactly at the limit is left alone. The holes' distances
    // are 4 and 2 along x, so one lies on the limit and the other well below it.
    controller->AddPermanentClip({4.5f, 0, 0.5f}, 1.0f, 10);   // 4 from the fill, reach 2 x (1 + 1) = 4.0: not below
    controller->AddPermanentClip({2.5f, 0, 0.5f}, 1.0f, 10);   // 2 away: outside the fill's circle, inside its reach
    ASSERT_EQ(controller->PermanentClips.size(), 2u);
    // The recorder is made after the holes are registered, so its strokes are those of the fill
    // and what follows from it.
    auto* recorder = Recorder();
    controller->Clip(ClipType::Add, {0.5f, 0, 0.5f}, 1.0f, 10, nullptr, false);
    ASSERT_EQ(recorder->strokes.size(), 2u);
    EXPECT_EQ(recorder->strokes[0].type, ClipType::Add);
    EXPECT_EQ(recorder->strokes[1].type, ClipType::Sub);
    // The re-cut hole has diameter 1, so its left edge lies at 2.5 - 0.5 = 2.0. The other hole
    // would give 4.0, so this number tells which of the two was cut again.
    EXPECT_NEAR(recorder->strokes[1].bounds.lowerPoint.x, 2.0f, 1e-5f) << "the hole at 2.5";
    EXPECT_FALSE(WholeAt(2.5f, 0.5f));
    EXPECT_TRUE(controller->RestoreClips.empty()) << "re-cuts record nothing";
}

TEST_F(ControllerTest, CutsPostponePointsInReachUnlessTheyIgnoreRestoreResets) {
    controller->RestoreClipEnabled = false;
    // No frame is stepped in this test, so the timer can change only through Clip. Postponing sets
    // it back to 0 and keeps the point; the test puts 0.5 back by hand before it tries the next
    // stroke.
    controller->RestoreClips = {{0.5f, {0, 0, 0}}};
    controller->Clip(ClipType::Sub, {16, 0, 0}, 1.2f, 10, nullptr, false);  // 15 + 1.2 = 16.2 reach
    EXPECT_FLOAT_EQ(controller->RestoreClips[0].Timer, 0.0f);
    controller->RestoreClips[0].Timer = 0.5f;
    controller->Clip(ClipType::Sub, {1, 0, 0}, 1.2f, 10, nullptr, true);
    EXPECT_FLOAT_EQ(controller->RestoreClips[0].Timer, 0.5f) << "ignores restore resets";
    controller->Clip(ClipType::Sub, {17, 0, 0}, 1.2f, 10, nullptr, false);
    EXPECT_FLOAT_EQ(controller->RestoreClips[0].Timer, 0.5f) << "out of reach";
    controller->Clip(ClipType::Add, {1, 0, 0}, 1.2f, 10, nullptr, false);
    EXPECT_FLOAT_EQ(controller->RestoreClips[0].Timer, 0.5f) << "fills postpone nothing";
}

TEST_F(ControllerTest, ABrushAnchoredToThePlayerButNotUnderItRecordsNoPointAChildOneDoes) {
    // With a period of 0 the sampling cannot be why the list stays empty, which leaves the source
    // of the cut as the reason.
    controller->RestoreClipCacheTimePeriod = 0.0f;
    engine::GameObject* anchored = engine::GameObject::Create("AnchoredBrush");
    anchored->AddComponent<game::UpdateCircleClipper>();
    anchored->AddComponent<game::AnchorGameObject>()->AnchorTo(player->gameObject(), {}, false, false);
    game.StepFrames(1);
    // The area is summed over every trunk, so the comparison holds wherever the brush cuts and
    // also when its path crosses from one trunk to another.
    const double before = [] {
        double a = 0;
        for (const auto& s : game::DestructibleTerrainManager::Instance().subjectList())
            if (auto* t = dynamic_cast<game::DestructibleTrunk*>(s.owner.Get())) a += terrain_test::GroundArea(*t);
        return a;
    }();
    // The player walks from x = 0.3 to 3.0 in steps of 0.3, a frame each, so that the anchor can
    // carry the brush along and the brush has movement to cut with.
    for (int i = 1; i <= 10; ++i) {
        PlacePlayer(0.3f * static_cast<float>(i), 5.0f);
        game.StepFrames(1);
    }
    double after = 0;
    for (const auto& s : game::DestructibleTerrainManager::Instance().subjectList())
        if (auto* t = dynamic_cast<game::DestructibleTrunk*>(s.owner.Get())) after += terrain_test::GroundArea(*t);
    EXPECT_LT(after, before) << "the anchored brush cuts";
    EXPECT_TRUE(controller->RestoreClips.empty());

    // This brush hangs below the player's transform, which makes its cut count as the player's.
    // Following the player through an anchor, as the first brush does, is not enough.
    engine::GameObject* child = engine::GameObject::Create("HeldBrush");
    child->transform()->SetParent(player->transform(), false);
    auto* held = child->AddComponent<game::StaticCircleClipper>();
    held->Clip();
    EXPECT_EQ(controller->RestoreClips.size(), 1u);
}

TEST_F(ControllerTest, AnUnloadedScenesTrunksGetNoStrokeAndAreDropped) {
    auto& manager = game::DestructibleTerrainManager::Instance();
    ASSERT_EQ(manager.size(), 16u);
    ASSERT_TRUE(game.LoadScene("Sandbox"));
    game.StepFrames(1);
    // The 16 entries outlive their trunks: loading another scene leaves none alive, and the list
    // is expected to shrink once a stroke goes through it.
    EXPECT_EQ(manager.AliveCount(), 0u);
    // The recorder is a subject of the manager too. It receives the one stroke and is the single
    // entry left after the pruning.
    auto* recorder = Recorder();
    terrain_test::Fire(terrain_test::Square(ClipType::Sub, {0, 0}, {1, 1}));
    EXPECT_EQ(recorder->strokes.size(), 1u);
    EXPECT_EQ(manager.size(), 1u) << "the dead trunks are pruned";
}

} // namespace
