#include <string>
#include <vector>

#include "core/config/GameConfig.h"
#include "engine/input/InputInjector.h"
#include "tests/world/WorldFixture.h"
#include "world/camera/CameraHighlightController.h"

namespace game::testing {
namespace {

using engine::InputInjector;
using engine::Vector3;

class PlayerTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        rig = MakeRig();
        rig->disableControl = true; // as in the camp: a drag walks the player, it does not pan
        circle = MakeCircle(20.0f, 20.0f); // healed radius 10, maximum radius 20
        player = MakePlayer();
        engine::Engine::Step();
    }
    /// Holds a drag from the screen centre toward `to` for `frames` frames.
    void DragFor(engine::Vector2 to, int frames) {
        InputInjector::Press({540, 960});
        engine::Engine::Step();
        InputInjector::MoveTo(to);
        engine::Engine::StepFrames(frames);
    }
    Vector3 At() const { return player->transform()->position(); }

    CameraController* rig = nullptr;
    CircleLandController* circle = nullptr;
    PlayerController* player = nullptr;
};

TEST_F(PlayerTest, ADragWalksThePlayerTheWayTheFingerMoved) {
    DragFor({540, 1260}, 30); // screen up is world +z
    EXPECT_GT(At().z, 1.0f);
    EXPECT_NEAR(At().x, 0.0f, 1e-3f);
    ExpectNear(player->Direction, {0, 0, 1});
    EXPECT_TRUE(player->NPCController()->IsAccelerating());
    InputInjector::Release();
    engine::Engine::StepFrames(2);
    EXPECT_FALSE(player->NPCController()->IsAccelerating());
}

TEST_F(PlayerTest, ATapWithoutDragLeavesThePlayerStanding) {
    InputInjector::Tap({540, 960});
    engine::Engine::StepFrames(10);
    ExpectNear(At(), {0, 0, 0});
    EXPECT_FALSE(player->NPCController()->IsAccelerating());
}

struct ClampCase {
    std::string name;
    bool ignoreHealed;
    Vector3 start;
    Vector3 expected;
};

TEST_F(PlayerTest, ThePlayerIsKeptInsideTheHealedAndTheMaximumCircles) {
    const std::vector<ClampCase> cases = {
        {"inside stays", false, {3, 0, 4}, {3, 0, 4}},
        {"outside the healed circle", false, {15, 0, 0}, {10, 0, 0}},
        {"a height is flattened", false, {0, 2, -5}, {0, 0, -5}},
        {"ignoring the healed circle", true, {15, 0, 0}, {15, 0, 0}},
        {"never out of the maximum circle", true, {0, 0, 30}, {0, 0, 20}},
    };
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(c.name);
        player->IgnoreCircleBoundaries = c.ignoreHealed;
        player->NPCController()->GetRigidbody()->SetPosition(c.start);
        player->CheckInsideCircle();
        ExpectNear(At(), c.expected, 1e-4f);
    }
    // Walking against the edge of the healed circle stops there.
    player->IgnoreCircleBoundaries = false;
    player->NPCController()->GetRigidbody()->SetPosition({0, 0, 0});
    DragFor({1040, 960}, 200);
    EXPECT_NEAR(At().magnitude(), 10.0f, 1e-3f);
}

TEST_F(PlayerTest, ControlFollowsTheAnimationsAndASwitchOffByOthersIsUndone) {
    player->SetControl(false);
    EXPECT_TRUE(player->DisableControl);
    engine::Engine::Step();
    EXPECT_FALSE(player->DisableControl);

    auto* highlight = engine::GameObject::Create("Highlights")->AddComponent<CameraHighlightController>();
    highlight->AddBlocker(this);
    engine::Engine::Step();
    EXPECT_TRUE(player->DisableControl);
    DragFor({540, 1400}, 20); // the joystick does nothing meanwhile
    EXPECT_NEAR(At().z, 0.0f, 1e-3f);
    InputInjector::Release();
    highlight->RemoveBlocker(this);
    engine::Engine::StepFrames(2);
    EXPECT_FALSE(player->DisableControl);

    circle->IsAnimating = true;
    engine::Engine::Step();
    EXPECT_TRUE(player->DisableControl);
    circle->IsAnimating = false;
}

TEST_F(PlayerTest, DeathSwitchesControlOffAndIsAnnouncedUnlessTheObjectWasDestroyed) {
    int deaths = 0;
    player->onDeathDelegate.Add([&](PlayerController&) { ++deaths; });
    engine::Transform* near = engine::GameObject::Create("near")->transform();
    near->SetPosition({5, 3, 5});
    const auto& config = *player->gameConfig();
    EXPECT_EQ(PlayerController::IsNearby(near, 1.0f), 50.0f < config.OrderContextUIProxDistanceSqr);
    EXPECT_TRUE(PlayerController::IsNearby(near, 1000.0f));

    player->HPController()->Hit(1000, nullptr);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(player->DisableControl);
    EXPECT_FALSE(PlayerController::IsNearby(near, 1000.0f)) << "a dead player is near nothing";
    DragFor({540, 1400}, 20);
    EXPECT_NEAR(At().z, 0.0f, 1e-3f);
    InputInjector::Release();

    player->Revive();
    EXPECT_EQ(player->HPController()->GetCurrentHP(), 100);
    EXPECT_FALSE(player->DisableControl);

    engine::Destroy(player->gameObject());
    engine::Engine::Step();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(PlayerController::Instance(), nullptr);
}

TEST_F(PlayerTest, TheCameraFollowsWithALookAheadAndZoomsWhileWalking) {
    DragFor({540, 1400}, 180);
    const Vector3 rigAt = rig->transform()->position();
    EXPECT_GT(rigAt.z, 0.5f);
    EXPECT_GT(player->CameraForwardOffset.z, 0.0f) << "the look-ahead grows toward the walking direction";
    const auto& config = *player->gameConfig();
    EXPECT_GT(std::abs(rig->GetSize() - 10.0f), 0.0f);
    EXPECT_LT(std::abs(rig->GetSize() - config.CameraOrthoSizeAccelerating), std::abs(10.0f - config.CameraOrthoSizeAccelerating));
}

} // namespace
} // namespace game::testing
