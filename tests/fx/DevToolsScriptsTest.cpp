// The developer's test scripts driven by keys and the wheel, through the
// engine's input the way the console's `key` and `wheel` reach them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/FoundationFixture.h"
#include "engine/anim/Animator.h"
#include "engine/input/InputInjector.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/util/Debug.h"
#include "fx/devtools/CamController.h"
#include "fx/devtools/CamHolder.h"
#include "fx/devtools/DinoControll.h"

namespace game {
namespace {

using engine::GameObject;
using engine::InputInjector;
using engine::KeyCode;
using engine::Vector3;

class DevToolsScriptsTest : public testing::FoundationTest {};

// Parenting with false keeps the new object's local pose instead of its world pose. An empty list
// leaves the renderer without blend shapes, which is how the case of eyes without shapes is made.
engine::SkinnedMeshRenderer* Skin(GameObject* parent, const char* name, std::vector<std::string> shapes) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    auto* skin = go->AddComponent<engine::SkinnedMeshRenderer>();
    if (!shapes.empty()) skin->SetBlendShapeNames(shapes);
    return skin;
}

/// Holds `key` down for `frames` frames, then lifts it for one.
void Hold(KeyCode key, int frames) {
    // The release gets a frame of its own, so a second press of the same key counts as a new press
    // and not as a longer hold. One call therefore runs frames + 1 frames.
    InputInjector::PressKey(key);
    engine::Engine::StepFrames(frames);
    InputInjector::ReleaseKey(key);
    engine::Engine::Step();
}

// Position and scale are local to the parent. The scale is the same on the three axes, so tests
// need to read just one of them.
engine::Transform* Marker(GameObject* parent, const char* name, Vector3 position, float scale) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalScale({scale, scale, scale});
    return go->transform();
}

/// A model as the developer scene lays it out: a body with its young shape, two eyes with
/// `eyeShapes`, the four eye markers. Built inactive so the script wakes with its references.
struct DinoRig {
    // With `meshes` false the body, both eyes and the model's transform stay unset, while the
    // markers and the animator are still there.
    explicit DinoRig(std::vector<std::string> eyeShapes = {"Neutral", "Happy", "Sad"}, bool meshes = true) {
        GameObject* root = GameObject::Create("dino_c_0");
        root->SetActive(false);
        animator = root->AddComponent<engine::Animator>();
        dino = root->AddComponent<DinoControll>();
        if (meshes) {
            dino->dinoRenderer = Skin(root, "body", {"Young"});
            dino->eyeLeft = Skin(root, "EyeLeft", eyeShapes);
            dino->eyeRight = Skin(root, "EyeRight", eyeShapes);
            // The body's transform is the one that ages, not the root's. The eyes hang under the
            // root, so the body's scale does not reach them and they have to be placed by the
            // markers.
            dino->dinoTransform = dino->dinoRenderer->transform();
        }
        dino->youngDinoLeftEye = Marker(root, "EyeLeftYoung", {-0.2f, 0.75f, 0.55f}, 1.4f);
        dino->youngDinoRightEye = Marker(root, "EyeRightYoung", {0.2f, 0.75f, 0.55f}, 1.4f);
        dino->oldDinoLeftEye = Marker(root, "EyeLeftOld", {-0.3f, 1.5f, 1.1f}, 1.0f);
        dino->oldDinoRightEye = Marker(root, "EyeRightOld", {0.3f, 1.5f, 1.1f}, 1.0f);
        root->SetActive(true);
        engine::Engine::Step(); // started
    }

    /// Presses `key` for one frame, as `key KEY` does.
    void Press(KeyCode key) const { Hold(key, 1); }

    // Reads what the animator was told, which can differ from the script's own `dinoState`.
    int AnimatorState() const { return animator->GetInteger("State"); }

    engine::Animator* animator = nullptr;
    DinoControll* dino = nullptr;
};

TEST_F(DevToolsScriptsTest, StateKeysStepTheAnimationSkippingThirteenAndWrapping) {
    struct Case {
        const char* name;
        KeyCode key;
        int from;
        int expected;
    };
    // States run from 0 to 16 without 13, and a number outside that range is wrapped before the
    // key steps it: 17 becomes 0 and D makes it 1, while -1 becomes 16 and A makes it 15.
    const Case cases[] = {
        {"d at 12 skips 13", KeyCode::D, 12, 14},
        {"a at 14 skips 13", KeyCode::A, 14, 12},
        {"d at 5", KeyCode::D, 5, 6},
        {"a at 0 stays", KeyCode::A, 0, 0},
        {"17 wraps to 0 before d", KeyCode::D, 17, 1},
        {"below 0 wraps to 16 before a", KeyCode::A, -1, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing destroys the rigs of earlier cases, so they hear the key as well. The checks
        // read the newest one alone.
        DinoRig rig;
        rig.dino->dinoState = c.from;
        rig.Press(c.key);
        EXPECT_EQ(rig.dino->dinoState, c.expected);
        // The starting state is written into the script and not into the animator, so the animator
        // is compared only where the key changes the state.
        if (c.expected != c.from) {
            EXPECT_EQ(rig.AnimatorState(), c.expected);
        }
    }
}

TEST_F(DevToolsScriptsTest, NumberKeysPlayTheSpecialStatesResettingOnlyARunningOne) {
    struct Case {
        const char* name;
        KeyCode key;
        int running;
        bool reset;
        int expected;
    };
    const Case cases[] = {
        {"2 from 5", KeyCode::Alpha2, 5, true, 99},
        {"1 from 5", KeyCode::Alpha1, 5, true, 98},
        {"2 from idle", KeyCode::Alpha2, 0, false, 99},
        {"2 from 98", KeyCode::Alpha2, 98, false, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DinoRig rig;
        // Set on the animator while the script's `dinoState` stays 0. A reset in the rows running
        // 5 thus shows that the choice rests on the animator's state, and the rows with 0 and 98
        // show which states need no reset.
        rig.animator->SetInteger("State", c.running);
        rig.Press(c.key);
        EXPECT_EQ(rig.animator->IsTriggerSet("Reset"), c.reset);
        EXPECT_EQ(rig.AnimatorState(), c.expected);
        EXPECT_EQ(rig.dino->dinoState, 0) << "the stepped state is left";
    }
}

TEST_F(DevToolsScriptsTest, AgeFivePosesTheModelHalfWay) {
    DinoRig rig;
    // The age starts at 10 and each Q takes off one, so five presses give 5, half way between the
    // young and the old pose.
    for (int i = 0; i < 5; ++i) rig.Press(KeyCode::Q);
    EXPECT_FLOAT_EQ(rig.dino->DinoAge, 5.0f);
    // At half way the scale is 0.5 + (1 - 0.5) x 0.5 = 0.75.
    EXPECT_NEAR(rig.dino->dinoTransform->localScale().x, 0.75f, 1e-5f) << "between 0.5 and 1";
    // The root stays at the origin, so this world position can be compared with the markers' local
    // ones. Half way between y 0.75 and 1.5 is 1.125, and between z 0.55 and 1.1 it is 0.825.
    const Vector3 eye = rig.dino->eyeLeft->transform()->position();
    EXPECT_NEAR(eye.x, -0.25f, 1e-5f);
    EXPECT_NEAR(eye.y, 1.125f, 1e-5f);
    EXPECT_NEAR(eye.z, 0.825f, 1e-5f);
    // The markers give scale as well as place: half way between 1.4 and 1.0 is 1.2.
    EXPECT_NEAR(rig.dino->eyeRight->transform()->localScale().x, 1.2f, 1e-5f);
    EXPECT_NEAR(rig.dino->dinoRenderer->GetBlendShapeWeight(0), 50.0f, 1e-3f);
    rig.Press(KeyCode::E);
    EXPECT_FLOAT_EQ(rig.dino->DinoAge, 6.0f);
    // Six presses from age 6 would reach 12, so this runs into the upper limit.
    for (int i = 0; i < 6; ++i) rig.Press(KeyCode::E);
    EXPECT_FLOAT_EQ(rig.dino->DinoAge, 10.0f) << "no older than 10";
    EXPECT_NEAR(rig.dino->dinoTransform->localScale().x, 1.0f, 1e-5f);
}

TEST_F(DevToolsScriptsTest, EyeShapesCycleAndEaseWithTheRightEyeCopyingTheLeft) {
    DinoRig rig;
    EXPECT_EQ(rig.dino->_blendShapesCount, 3);
    // A weight the left eye does not have. Unless the right eye is overwritten from the left, it
    // would still show in the comparison below.
    rig.dino->eyeRight->SetBlendShapeWeight(2, 70.0f);
    rig.Press(KeyCode::C);
    EXPECT_EQ(rig.dino->eyeShape, 1);
    // Taken as the starting point because the frames run by the key press have already eased the
    // weight by some amount.
    const float before = rig.dino->eyeLeft->GetBlendShapeWeight(1); // the frames' own steps began it
    rig.dino->EaseEyes(0.02f);
    // A step covers a share of what is left, not a fixed amount: from 30 it would go to 30 + 70 x
    // 0.2 = 44.
    EXPECT_NEAR(rig.dino->eyeLeft->GetBlendShapeWeight(1), before + (100.0f - before) * 0.2f, 1e-3f)
        << "0.02 s x 10 of the way";
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(rig.dino->eyeRight->GetBlendShapeWeight(i), rig.dino->eyeLeft->GetBlendShapeWeight(i)) << i;

    rig.Press(KeyCode::C);
    // The chosen shape aims for 100 and the others for 0, so the old shape fades out while the new
    // one comes in.
    EXPECT_EQ(rig.dino->_eyeBlendShapesTargets, (std::vector<float>{0, 0, 100}));
    rig.Press(KeyCode::C);
    EXPECT_EQ(rig.dino->eyeShape, 0) << "past the last, back to 0";
    rig.Press(KeyCode::Z);
    EXPECT_EQ(rig.dino->eyeShape, 2) << "below 0, the last";
    // Each step leaves 0.8 of the distance. After 100 steps about 2e-10 of it remains, far inside
    // the tolerance.
    for (int i = 0; i < 100; ++i) rig.dino->EaseEyes(0.02f);
    EXPECT_NEAR(rig.dino->eyeLeft->GetBlendShapeWeight(2), 100.0f, 1e-3f);
    EXPECT_NEAR(rig.dino->eyeLeft->GetBlendShapeWeight(1), 0.0f, 1e-3f);
}

TEST_F(DevToolsScriptsTest, EyesWithoutShapesAndAModelWithoutMeshesLeaveTheShapeStepsDoingNothing) {
    for (bool meshes : {true, false}) {
        SCOPED_TRACE(meshes ? "eyes without shapes" : "no meshes");
        DinoRig rig({}, meshes);
        // Starts after the rig has woken, so it counts what the keys and steps log and not what
        // the set-up did.
        engine::LogCapture capture;
        rig.Press(KeyCode::Z);
        // With a count of 0 the last index is itself -1, so going below 0 lands on no real shape.
        // The easing and the frames that follow must cope with that index.
        EXPECT_EQ(rig.dino->eyeShape, -1) << "shape -1 asked for";
        rig.Press(KeyCode::C);
        rig.Press(KeyCode::Q);
        rig.dino->EaseEyes(0.02f);
        engine::Engine::StepFrames(3);
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
        // Ageing still counts down from 10 to 9 when there is no mesh to pose.
        EXPECT_FLOAT_EQ(rig.dino->DinoAge, 9.0f);
    }
}

TEST_F(DevToolsScriptsTest, TheFlyingCameraMovesAlongItsOwnAxesAndTurnsWhileQIsHeld) {
    GameObject* go = GameObject::Create("Main Camera");
    go->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0)); // own x is world -z
    auto* cam = go->AddComponent<CamController>();
    // Lets the script start before the timed hold, so the hold measures movement alone.
    engine::Engine::Step();
    Hold(KeyCode::W, 60); // 1 s of 1/60 s frames
    const Vector3 moved = go->transform()->position();
    EXPECT_NEAR(moved.z, -1.0f, 1e-3f) << "1 s at speed 1 on its own x";
    EXPECT_NEAR(moved.x, 0.0f, 1e-4f);

    cam->rotSpeed = 30.0f;
    // Thirty frames make half a second, and 30 degrees a second turns the camera by 15: from 90 to
    // 105. E then undoes the same amount.
    Hold(KeyCode::Q, 30);
    EXPECT_NEAR(go->transform()->eulerAngles().y, 105.0f, 0.05f);
    Hold(KeyCode::E, 30);
    EXPECT_NEAR(go->transform()->eulerAngles().y, 90.0f, 0.05f);
}

TEST_F(DevToolsScriptsTest, TheRigFollowsItsTargetAndTheWheelZoomsByItsSpeedPerStep) {
    engine::Engine::SetFrameDelta(0.02); // one physics step a frame
    GameObject* target = GameObject::Create("dino");
    target->transform()->SetPosition({10, 0, 0});
    GameObject* rig = GameObject::Create("CamRig");
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->transform()->SetParent(rig->transform(), false);
    auto* camera = camObject->AddComponent<engine::Camera>();
    auto* holder = rig->AddComponent<CamHolder>();
    holder->cam = camera;
    holder->cam_target = target->transform();
    engine::Engine::StepFrames(2);
    // The next step is measured from wherever the rig has got to, so the number of steps it took
    // to start does not matter. From x = 0.1, for example, one step gives 0.1 + 9.9 x 0.01 =
    // 0.199.
    const float x = rig->transform()->position().x;
    EXPECT_GT(x, 0.0f);
    engine::Engine::Step();
    EXPECT_NEAR(rig->transform()->position().x, x + (10.0f - x) * 0.01f, 1e-4f) << "0.5 x 0.02 of the way a step";

    const float fov = camera->fieldOfView();
    InputInjector::Scroll({0, -1});
    engine::Engine::Step();
    // One step's zoom is 3 x 0.02 = 0.06 of field of view.
    EXPECT_NEAR(camera->fieldOfView(), fov + 3.0f * 0.02f, 1e-4f) << "down widens";
    engine::Engine::Step();
    EXPECT_NEAR(camera->fieldOfView(), fov + 3.0f * 0.02f, 1e-4f) << "no wheel, no zoom";
    // Twice the wheel travel of the first turn, yet the view comes back by the same 0.06: the
    // direction counts and the amount does not.
    InputInjector::Scroll({0, 2});
    engine::Engine::Step();
    EXPECT_NEAR(camera->fieldOfView(), fov, 1e-4f) << "up narrows by the same, however far";
}

TEST_F(DevToolsScriptsTest, AWheelTurnInAFrameWithoutAPhysicsStepZoomsAtTheNextStep) {
    engine::Engine::SetFrameDelta(0.01); // a physics step every other frame
    GameObject* rig = GameObject::Create("CamRig");
    auto* camera = rig->AddComponent<engine::Camera>();
    // No follow target is set, so the zoom has to work without one.
    rig->AddComponent<CamHolder>()->cam = camera;
    engine::Engine::StepFrames(4);
    for (int phase = 0; phase < 2; ++phase) {
        SCOPED_TRACE(phase);
        // Runs no frames in the first round and one in the second, which shifts the turn against
        // the physics steps by one frame.
        engine::Engine::StepFrames(phase); // the turn lands in a frame with a step, then in one without
        const float fov = camera->fieldOfView();
        InputInjector::Scroll({0, -1});
        // Two frames of 0.01 s hold exactly one physics step, whichever of them it falls in. The
        // turn has to be remembered until that step and then used up: forgetting it would give no
        // zoom, and keeping it would zoom again later.
        engine::Engine::StepFrames(2);
        EXPECT_NEAR(camera->fieldOfView(), fov + 3.0f * 0.02f, 1e-4f) << "one step's zoom, never none or two";
    }
}

} // namespace
} // namespace game
