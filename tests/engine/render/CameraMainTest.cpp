// Camera::main and the list of enabled cameras.
#include <gtest/gtest.h>

#include "engine/object/Lifetime.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;
using namespace enginetest;
using namespace rendertest;

namespace {

// Checks which camera Camera::main picks as cameras are created, disabled, deactivated, copied and
// destroyed. The main camera and the list of enabled ones must follow such a change at once,
// without waiting for a frame, and both keep creation order.
class CameraMainTest : public EngineTest {};

TEST_F(CameraMainTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* ui = MakeCamera({}, "Untagged", "ui");
    EXPECT_EQ(Camera::main(), nullptr);  // the tag decides, not being the only camera
    Camera* first = MakeCamera({}, "MainCamera", "first");
    Camera* second = MakeCamera({}, "MainCamera", "second");
    EXPECT_EQ(Camera::main(), first);

    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::main(), first);  // creation order, not enable order

    first->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), second);
    first->gameObject()->SetActive(true);

    // Destroy only marks the object, yet its camera must stop counting now; the step after it
    // completes the teardown and must not change the answer.
    Destroy(first->gameObject());
    EXPECT_EQ(Camera::main(), second);  // gone at once, before the end of the frame
    Engine::Step();
    EXPECT_EQ(Camera::main(), second);
    // The list ignores tags, so the untagged camera is in it and comes first as the oldest.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{ui, second}));
    EXPECT_EQ(Camera::allCamerasCount(), 2);
}

TEST_F(CameraMainTest, AnInstantiatedCameraJoinsInCreationOrder) {
    Camera* original = MakeCamera({{1, 2, 3}, {10, 20, 0}, true, 4}, "MainCamera", "rig");
    // A mask other than the default shows that the setting was really copied.
    original->SetCullingMask(1 << 3);
    GameObject* copy = Instantiate(original->gameObject());
    Camera* copied = copy->GetComponent<Camera>();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->orthographic());
    EXPECT_FLOAT_EQ(copied->orthographicSize(), 4.0f);
    EXPECT_EQ(copied->cullingMask(), 1 << 3);
    EXPECT_EQ(copied->renderCount(), 0);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{original, copied}));
    // With the original gone, the copy takes over, so it must have inherited the tag too.
    Destroy(original->gameObject());
    EXPECT_EQ(Camera::main(), copied);
}

TEST_F(CameraMainTest, ACameraInADormantTemplateIsNeverMain) {
    // Objects in a dormant scene are not live: even a tagged camera there joins neither the search
    // nor the count.
    GameObject* templ = GameObject::Create("template", SceneManager::CreateDormantScene("templates"));
    templ->SetTag("MainCamera");
    templ->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCamerasCount(), 0);
}

} // namespace
