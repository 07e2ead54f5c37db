/*
 * Checks the land circle's geometry, its saved diameter and the cinematic that plays when it
 * grows. A test first sets the level sheet, because the circle's maximum includes the growth of
 * its levels, and then builds the circle inactive and switches it on. Two diameters matter
 * throughout: Diameter is the target, and currentDiameter is the displayed one, which catches up
 * as the engine steps. The fixture keeps the mask and the ring of the latest circle so that tests
 * can look at them.
 */
#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "tests/world/WorldFixture.h"
#include "world/camera/CameraHighlightController.h"
#include "world/config/WorldConfig.h"
#include "world/land/CircleLandController.h"

namespace game::testing {
namespace {

using engine::Vector3;

class CircleTest : public WorldTest {
protected:
    CircleLandController* MakeCircle(float diameter, float maxAdded) {
        engine::GameObject* go = engine::GameObject::Create("Circle");
        // The diameters and both effect objects have to be in place before activation, when the
        // saved size and the maximum are worked out.
        go->SetActive(false);
        auto* circle = go->AddComponent<CircleLandController>();
        circle->Diameter = diameter;
        circle->MaxAddedDiameter = maxAdded;
        healing = engine::GameObject::Create("HealingMask");
        // Placed off centre on purpose, so a later check can see the circle pull the mask to the
        // origin while its height of 0.1 is kept.
        healing->transform()->SetPosition({5, 0.1f, 5});
        ring = engine::GameObject::Create("HealingRing");
        circle->HealingMasks3D = healing;
        circle->HealingCircleVFX = ring;
        go->SetActive(true);
        return circle;
    }
    // Both point to the objects of the last circle built; another MakeCircle call replaces them.
    engine::GameObject* healing = nullptr;
    engine::GameObject* ring = nullptr;
};

struct ClampCase {
    std::string name;
    Vector3 in;
    // Goes to the healed clamp alone; the clamp to the maximum takes no offset.
    float offset;
    Vector3 healed; // clamped into the healed circle (diameter 20) shrunk by offset
    Vector3 max;    // clamped into the maximum circle (diameter 40)
};

TEST_F(CircleTest, ClampsMovePointsOutsideOntoTheCirclesAndEveryResultToTheGround) {
    // With no growth per level the maximum is simply 20 + 20 = 40.
    SetLevels({100, 100}, 0.0f);
    CircleLandController* circle = MakeCircle(20.0f, 20.0f);
    // The point {30, 0, 40} lies 50 from the centre, so it is scaled by 10 / 50 to {6, 0, 8} for
    // the healed circle and by 20 / 50 to {12, 0, 16} for the maximum. An offset of 2 comes off
    // the radius, 10 - 2 = 8.
    const std::vector<ClampCase> cases = {
        {"inside keeps x and z, drops the height", {3, 2, 4}, 0, {3, 0, 4}, {3, 0, 4}},
        {"exactly on the circle is not moved", {10, 0, 0}, 0, {10, 0, 0}, {10, 0, 0}},
        {"outside the healed, inside the max", {0, 5, -15}, 0, {0, 0, -10}, {0, 0, -15}},
        {"outside both", {30, 0, 40}, 0, {6, 0, 8}, {12, 0, 16}},
        {"an offset shrinks the healed radius", {10, 0, 0}, 2, {8, 0, 0}, {10, 0, 0}},
    };
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(circle->ClampInsideHealed(c.in, c.offset), c.healed, 1e-4f);
        ExpectNear(circle->ClampInsideMax(c.in), c.max, 1e-4f);
    }
    EXPECT_TRUE(circle->IsInsideHealed({9.9f, 0, 0}, 0));
    // The edge itself does not count as inside, although the clamp above leaves a point there
    // unmoved.
    EXPECT_FALSE(circle->IsInsideHealed({10, 0, 0}, 0));
    EXPECT_TRUE(circle->IsInsideHealed({10, 0, 0}, 1)); // the offset widens the diameter
    EXPECT_TRUE(circle->IsInsideMax({19.9f, 0, 0}));
}

TEST_F(CircleTest, TheFirstRunSavesTheAuthoredDiameterAndALaterRunUsesTheSavedOne) {
    // Three levels that add 5 each give the 15 in the maximum below.
    SetLevels({100, 100, 100}, 5.0f);
    CircleLandController* circle = MakeCircle(20.0f, 4.0f);
    // The maximum counts the authored diameter, the margin and the whole sheet's growth.
    EXPECT_FLOAT_EQ(circle->currentMaxDiameter, 20.0f + 4.0f + 15.0f);
    EXPECT_FLOAT_EQ(CircleLandController::SavedDiameter(), 20.0f);
    EXPECT_TRUE(Database::Instance().IsSaved("saved_diameter_" + engine::SceneManager::GetActiveScene().name()));
    engine::Destroy(circle->gameObject());
    // Destruction takes effect with this step, so the first circle is gone before the next one is
    // built, as in a later run.
    engine::Engine::Step();

    CircleLandController::SetSavedDiameter(27.0f);
    CircleLandController* again = MakeCircle(20.0f, 4.0f);
    EXPECT_FLOAT_EQ(again->Diameter, 27.0f);
    EXPECT_FLOAT_EQ(again->currentDiameter, 27.0f);
    // Again 20 + 4 + 15, from the authored diameter. Starting from the saved 27 would count growth
    // already gained a second time and give 46.
    EXPECT_FLOAT_EQ(again->currentMaxDiameter, 39.0f);
}

TEST_F(CircleTest, ALevelUpSavesTheLargerDiameterAtOnceWithoutGrowingTheCircle) {
    SetLevels({100, 100, 100}, 6.0f);
    CircleLandController* circle = MakeCircle(20.0f, 0.0f);
    // Exactly enough for the first level: 20 + 6 = 26 is saved, while the live circle keeps its
    // target of 20.
    PlayerLevelXPController::Instance().AddXP(100);
    EXPECT_FLOAT_EQ(CircleLandController::SavedDiameter(), 26.0f);
    EXPECT_FLOAT_EQ(circle->Diameter, 20.0f);
}

TEST_F(CircleTest, OverrideClampsToTheMaximumAndTheDisplayedDiameterFollowsTheTarget) {
    SetLevels({100}, 0.0f);
    CircleLandController* circle = MakeCircle(20.0f, 10.0f);
    std::vector<float> radii;
    // The listener is registered under the fixture's address and writes to a local vector, so it
    // has to be removed before the test returns.
    circle->AddToDelegate(this, [&](float r) { radii.push_back(r); });
    EXPECT_EQ(radii, (std::vector<float>{10.0f})); // called at once with the current radius
    circle->OverrideDiameter(50.0f, 30.0f, false);
    EXPECT_FLOAT_EQ(circle->currentDiameter, 30.0f);
    EXPECT_TRUE(circle->IsMaxCircle());
    // At the maximum the ring is hidden and the mask is 4 units wider, its height kept.
    EXPECT_FALSE(ring->activeSelf());
    ExpectNear(healing->transform()->position(), {0, 0.1f, 0});
    // 30 + 4 = 34.
    EXPECT_FLOAT_EQ(healing->transform()->localScale().x, 34.0f);

    circle->OverrideDiameter(10.0f, 30.0f, false);
    // Without animation the displayed diameter jumps at once, 10 + 5 = 15, with no engine step
    // between.
    circle->IncreaseDiameter(5.0f, false); // instant
    EXPECT_FLOAT_EQ(circle->currentDiameter, 15.0f);
    EXPECT_TRUE(ring->activeSelf());

    // The displayed diameter eases toward a larger target at 25 units a second.
    circle->Diameter = 20.0f;
    engine::Engine::StepFrames(5); // 0.1 s: 2.5 units
    EXPECT_NEAR(circle->currentDiameter, 17.5f, 1e-3f);
    // Ten frames would allow 5 more units, but just 2.5 are left, so the easing has to stop on the
    // target and not run past it.
    engine::Engine::StepFrames(10);
    EXPECT_FLOAT_EQ(circle->currentDiameter, 20.0f);
    EXPECT_NEAR(radii.back(), 10.0f, 1e-4f);
    circle->RemoveFromDelegate(this);
}

TEST_F(CircleTest, IncreaseWithAnimationAndNothingToAddDoesNotAnimate) {
    SetLevels({100}, 0.0f);
    CircleLandController* circle = MakeCircle(20.0f, 10.0f);
    // Asks for the cinematic with nothing to show. The answer is read before any step, so the flag
    // must not be raised even for a moment.
    circle->IncreaseDiameter(0.0f, true);
    EXPECT_FALSE(CircleLandController::IsCircleAnimating());
}

TEST_F(CircleTest, TheGrowthCinematicZoomsOutOverTheOriginGrowsTheCircleAndGivesEverythingBack) {
    SetLevels({100}, 0.0f);
    // The rig starts away from the origin, so both the flight to the centre and the way back can
    // be seen.
    CameraController* rig = MakeRig(10.0f, {5, 0, 5});
    auto* highlights = engine::GameObject::Create("Highlights")->AddComponent<CameraHighlightController>();
    PlayerController* player = MakePlayer({5, 0, 5});
    CircleLandController* circle = MakeCircle(20.0f, 20.0f);
    engine::Engine::Step();
    const float zoom = WorldConfig()->CameraZoomPerRadiusUnit;

    // The new target is 26, well below the maximum of 40, so no clamping mixes into the sizes
    // below.
    circle->IncreaseDiameter(6.0f, true);
    EXPECT_TRUE(CircleLandController::IsCircleAnimating());
    EXPECT_TRUE(highlights->IsAnimating()) << "the cinematic blocks camera highlights";
    EXPECT_TRUE(rig->disableInputs);
    EXPECT_FLOAT_EQ(circle->Diameter, 20.0f) << "the target grows only after the first phase";

    // Just before the first phase ends at 1 s: the camera is almost in place, hence the loose
    // tolerances, and the target has not grown yet. The next 0.1 s crosses that boundary.
    engine::Engine::StepSeconds(0.98);
    EXPECT_TRUE(player->DisableControl);
    ExpectNear(rig->transform()->position(), {0, 0, 0}, 1e-2f);
    EXPECT_NEAR(rig->GetSize(), zoom * 20.0f, 0.05f) << "phase one zooms to the old diameter";
    EXPECT_FLOAT_EQ(circle->Diameter, 20.0f);
    engine::Engine::StepSeconds(0.1);
    EXPECT_FLOAT_EQ(circle->Diameter, 26.0f);

    // About 4 s in, near the end of the second phase. The displayed circle needed only 6 / 25 =
    // 0.24 s to catch up.
    engine::Engine::StepSeconds(2.95);
    EXPECT_NEAR(rig->GetSize(), zoom * 26.0f, 0.05f) << "phase two follows the new diameter";
    EXPECT_FLOAT_EQ(circle->currentDiameter, 26.0f) << "the displayed circle has caught up";
    EXPECT_TRUE(CircleLandController::IsCircleAnimating());

    engine::Engine::StepSeconds(2.9); // phase three, 5 s after phase two began, nearly done
    EXPECT_NEAR(rig->GetSize(), 10.0f, 0.05f) << "back to the size before the cinematic";
    EXPECT_TRUE(CircleLandController::IsCircleAnimating());
    // Carries the total to about 7.2 s, past the end of the third phase, so the input, the
    // player's control and the highlight blocker must all have been released.
    engine::Engine::StepSeconds(0.3);
    EXPECT_FALSE(CircleLandController::IsCircleAnimating());
    EXPECT_FALSE(highlights->IsAnimating());
    EXPECT_FALSE(rig->disableInputs);
    EXPECT_FALSE(player->DisableControl);
    ExpectNear(rig->transform()->position(), {5, 0, 5}, 0.5f);
    EXPECT_FLOAT_EQ(CircleLandController::SavedDiameter(), 20.0f) << "only level-ups change the saved diameter";
}

} // namespace
} // namespace game::testing
