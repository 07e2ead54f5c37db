/*
 * Plays finger input and whole engine frames against a player, a camera rig and a pair of circles,
 * then checks position, control, death and camera follow. PlayerTest builds that scene with the
 * player at the origin; its drag helper leaves the finger down, so a test that needs the drag to
 * end releases it itself. The static questions on PlayerController, who the instance is and
 * whether something is near it, are asked right after deaths, destructions and take-overs. The
 * mount camera test builds its own rider.
 */
#include <string>
#include <vector>

#include "core/config/GameConfig.h"
#include "engine/input/InputInjector.h"
#include "tests/world/WorldFixture.h"
#include "world/camera/CameraHighlightController.h"
#include "fx/render/Dino3DCameraRenderSize.h"
#include "world/dinos/DinoController.h"
#include "world/stats/PlayerStatController.h"

namespace game::testing {
namespace {

using engine::InputInjector;
using engine::Vector3;

/// Destroys the player during its Update (which runs after the player's own) and records
/// what other code sees of the player for the rest of that frame.
class PlayerRemover : public engine::ComponentT<PlayerRemover> {
public:
    bool armed = false;
    // The three records start as true, the wrong answer, so the test that reads them fails if
    // Update or LateUpdate did not run while armed.
    bool instanceAfter = true;
    bool nearbyAfter = true;
    bool nearbyInLateUpdate = true;

protected:
    void Update() override {
        if (!armed) return;
        if (PlayerController* p = PlayerController::Instance()) engine::Destroy(p->gameObject());
        instanceAfter = PlayerController::Instance() != nullptr;
        // The second argument is huge so that distance cannot be the reason for a no.
        nearbyAfter = PlayerController::IsNearby(transform(), 1e6f);
    }
    void LateUpdate() override {
        if (!armed) return;
        // Disarming here limits the remover to a single frame. LateUpdate comes after Update, so
        // the two records above are already filled, and later frames leave them as they were.
        armed = false;
        nearbyInLateUpdate = PlayerController::IsNearby(transform(), 1e6f);
    }
};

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
        // The press gets a frame of its own, so that the move that follows is seen as a drag away
        // from the point where the finger went down.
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
    // (3, 0, 4) lies 5 from the centre and stays; (15, 0, 0) is pulled back along its own
    // direction to 10, or stays when the healed circle is ignored, since 15 is under 20; in that
    // mode 30 is still cut to 20. The height 2 is dropped although the point is inside.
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
        // The position is set on the rigidbody and read back from the transform with no frame
        // between, so CheckInsideCircle has to leave the transform up to date by itself.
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
    // With nothing animating or blocking, the next frame switches control back on, so a lone
    // SetControl(false) lasts just until that update.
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
    // The point at (5, 3, 5) is 5*5 + 5*5 = 50 away in squared ground distance; counting the
    // height would give 59. The answer must match the comparison of 50 with the configured value,
    // whatever that is set to.
    EXPECT_EQ(PlayerController::IsNearby(near, 1.0f), 50.0f < config.OrderContextUIProxDistanceSqr);
    EXPECT_TRUE(PlayerController::IsNearby(near, 1000.0f));
    EXPECT_TRUE(PlayerController::IsNearby(near->gameObject(), 1000.0f));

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

    // The player was revived above, so this destroys a living one; the count staying at 1 shows
    // that destruction alone is not reported as a death.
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
    // The size starts at 10. The two checks ask just that it has left 10 and lies closer to the
    // configured walking size than 10 does, so the zoom need not be finished after 180 frames.
    EXPECT_GT(std::abs(rig->GetSize() - 10.0f), 0.0f);
    EXPECT_LT(std::abs(rig->GetSize() - config.CameraOrthoSizeAccelerating), std::abs(10.0f - config.CameraOrthoSizeAccelerating));
}

TEST_F(PlayerTest, APlayerDestroyedDuringAFrameIsGoneAtOnceForEveryone) {
    auto* remover = engine::GameObject::Create("Remover")->AddComponent<PlayerRemover>();
    DragFor({540, 1400}, 20); // walking, the camera following
    const Vector3 rigBefore = rig->transform()->position();
    remover->armed = true;
    // Within this one frame the player updates, the remover destroys it and asks at once,
    // LateUpdate asks again, and the rig has to end where it stood before.
    engine::Engine::Step();
    EXPECT_FALSE(remover->instanceAfter);
    EXPECT_FALSE(remover->nearbyAfter);
    EXPECT_FALSE(remover->nearbyInLateUpdate);
    ExpectNear(rig->transform()->position(), rigBefore); // no camera follow toward a removed player
    engine::Engine::StepFrames(5); // the drag goes on without a player
    InputInjector::Release();
    engine::Engine::StepFrames(2);
    EXPECT_EQ(PlayerController::Instance(), nullptr);
}

TEST_F(PlayerTest, APlayerWhoseDeathDestroysItAnnouncesTheDeathOnceAndLeavesNoPlayer) {
    int deaths = 0;
    player->onDeathDelegate.Add([&](PlayerController&) { ++deaths; });
    // With this set, the hit both kills and destroys, so the death could be reported from two
    // places; the instance also has to be gone before Hit returns.
    player->HPController()->DestroyIfDead = true;
    DragFor({540, 1400}, 5);
    player->HPController()->Hit(1000, nullptr);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(PlayerController::Instance(), nullptr);
    engine::Transform* near = engine::GameObject::Create("near")->transform();
    EXPECT_FALSE(PlayerController::IsNearby(near, 1e6f));
    engine::Engine::StepFrames(5);
    InputInjector::Release();
    engine::Engine::StepFrames(2);
    EXPECT_EQ(deaths, 1) << "the destruction that follows is no second death";
}

// Nearness is asked a million times a run and keeps the player it found between asks: each
// change below comes after an ask that found the target near, and the next ask must see it.
struct NearnessChange {
    // Doubles as the suffix of the generated test name, so it may hold only letters, digits and
    // underscores and has to be unique in the list.
    const char* name;
    void (*change)(PlayerController& player);
    bool nearAfter;
};

class NearnessAfterAChange : public PlayerTest, public ::testing::WithParamInterface<NearnessChange> {};

TEST_P(NearnessAfterAChange, IsSeenByTheNextAsk) {
    engine::Transform* target = engine::GameObject::Create("target")->transform();
    target->SetPosition({1, 0, 1});
    // These asks are part of the setup: they make the near player the remembered one, so an answer
    // left over from before the change shows up below. Both overloads are asked, by transform and
    // by object.
    ASSERT_TRUE(PlayerController::IsNearby(target, 1.0f));
    ASSERT_TRUE(PlayerController::IsNearby(target->gameObject(), 1.0f));
    GetParam().change(*player);
    EXPECT_EQ(PlayerController::IsNearby(target, 1.0f), GetParam().nearAfter);
    EXPECT_EQ(PlayerController::IsNearby(target->gameObject(), 1.0f), GetParam().nearAfter);
}

INSTANTIATE_TEST_SUITE_P(
    PlayerTest, NearnessAfterAChange,
    ::testing::Values(
        NearnessChange{"TheTargetIsAsNearAsBefore", [](PlayerController&) {}, true},
        NearnessChange{"ThePlayerWalksAway",
                       [](PlayerController& p) { p.transform()->SetPosition({50, 0, 50}); }, false},
        NearnessChange{"ThePlayerDies", [](PlayerController& p) { p.HPController()->Hit(1000, nullptr); }, false},
        NearnessChange{"ADeadPlayerLosesItsHealthAndCountsAsAlive",
                       [](PlayerController& p) {
                           p.HPController()->Hit(1000, nullptr);
                           // Death alone makes the answer no. Once the health component is gone
                           // there is nothing left to say the player is dead, so it counts as
                           // alive and near again.
                           engine::Destroy(p.HPController());
                       },
                       true},
        NearnessChange{"ThePlayerIsDestroyed", [](PlayerController& p) { engine::Destroy(p.gameObject()); }, false},
        NearnessChange{"AFarPlayerTakesOver",
                       [](PlayerController&) {
                           engine::GameObject* far = engine::GameObject::Create("FarPlayer");
                           far->transform()->SetPosition({50, 0, 50});
                           // Adding the component to an active object makes the newcomer the
                           // instance. The old player still stands near the target, so a yes would
                           // mean that it was still the one being asked.
                           far->AddComponent<PlayerController>();
                       },
                       false},
        NearnessChange{"TheInstanceIsForgottenAndANearOneFound",
                       [](PlayerController& p) {
                           engine::GameObject* far = engine::GameObject::Create("FarPlayer");
                           far->transform()->SetPosition({50, 0, 50});
                           far->AddComponent<PlayerController>();
                           (void)PlayerController::IsNearby(p.transform(), 1.0f);  // asked of the far one
                           // The far player is switched off before the cache is cleared, so that
                           // the next search does not settle on it and finds the first player,
                           // which is near.
                           far->SetActive(false);
                           far->GetComponent<PlayerController>()->CleanupInstanceCache();
                       },
                       true}),
    [](const ::testing::TestParamInfo<NearnessChange>& info) { return std::string(info.param.name); });

TEST_F(PlayerTest, TheMountCameraFramesTheCurrentMountFromItsFirstFraming) {
    NPCController* npc = MakeCharacter("Rider");
    engine::GameObject* go = npc->gameObject();
    // Assembled while inactive, so that the controller starts with its model, health, stats and
    // UICamera in place.
    go->SetActive(false);
    engine::GameObject* model = engine::GameObject::Create("Model");
    model->transform()->SetParent(go->transform(), false);
    npc->RenderTransform = model->transform();
    go->AddComponent<HPController>();
    auto* stats = go->AddComponent<PlayerStatController>();
    stats->IsMounted = false;
    engine::GameObject* camObject = engine::GameObject::Create("MountCamera");
    camObject->transform()->SetLocalPosition({0, 2, -8});
    auto* camera = camObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(4.0f);
    auto* rider = go->AddComponent<PlayerController>();
    rider->UICamera = camera;
    go->SetActive(true);
    EXPECT_FALSE(camObject->activeSelf()) << "off from the start";

    engine::GameObject* mount = engine::GameObject::Create("Mount");
    mount->AddComponent<Dino3DCameraRenderSize>()->CameraSize = 12;
    stats->MountController = mount->AddComponent<DinoController>();
    for (int open = 0; open < 2; ++open) { // a second opening frames the same way
        rider->SetUICamera(true);
        EXPECT_TRUE(camObject->activeSelf());
        EXPECT_FLOAT_EQ(camera->orthographicSize(), 12.0f);
        // The camera rises by an eighth of the size gained over its first size: 2 + (12 - 4) *
        // 0.125 = 3. The second opening must give 3 again; adding the rise to the already raised
        // height would give 4.
        ExpectNear(camObject->transform()->localPosition(), {0, 2 + (12 - 4) * 0.125f, -8});
        rider->SetUICamera(false);
        EXPECT_FALSE(camObject->activeSelf());
    }
    // Without a mount the camera only shows.
    stats->MountController = nullptr;
    camera->SetOrthographicSize(4.0f);
    rider->SetUICamera(true);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 4.0f);
}

} // namespace
} // namespace game::testing
