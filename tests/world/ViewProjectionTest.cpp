// The kept projection gives the camera's own results, to the bit, after every kind of
// change to what the projection reads.
#include "world/camera/ViewProjection.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "tests/world/WorldFixture.h"

namespace game::testing {
namespace {

using engine::Vector3;

// Compares bytes, which is stricter than ==: 0.0f and -0.0f count as different. A projection that
// reaches nearly the same value by another order of arithmetic fails here, with no tolerance to
// hide it.
bool SameBits(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof(Vector3)) == 0; }

class ViewProjectionTest : public WorldTest {};

// One step of the test: apply alters the rig or something its camera depends on, and label names
// the step in a failure message.
struct Change {
    const char* label;
    std::function<void(CameraController&)> apply;
};

// A single projection lives through all the steps, so a value wrongly kept from the step before
// shows up as a mismatch.
TEST_F(ViewProjectionTest, EveryChangeOfTheCameraReachesTheProjection) {
    CameraController* rig = MakeRig(10.0f, {1, 0, 2});
    std::shared_ptr<engine::RenderTexture> texture = std::make_shared<engine::RenderTexture>(300, 200);
    engine::Camera* other = nullptr;
    // The steps build on each other and their order matters: the field of view is changed once the
    // camera is in perspective, and the texture is resized while it is still the target.
    const std::vector<Change> changes = {
        {"nothing changed", [](CameraController&) {}},
        {"the rig (the camera's parent) pans", [](CameraController& r) { r.transform()->SetPosition({7, 0, -3}); }},
        {"the camera itself moves", [](CameraController& r) { r.Camera->transform()->SetLocalPosition({0, 25, 1}); }},
        {"the camera tilts",
         [](CameraController& r) { r.Camera->transform()->SetLocalRotation(engine::Quaternion::Euler({60, 15, 0})); }},
        {"a zoom", [](CameraController& r) { r.Camera->SetOrthographicSize(4.5f); }},
        {"to perspective", [](CameraController& r) { r.Camera->SetOrthographic(false); }},
        {"another field of view", [](CameraController& r) { r.Camera->SetFieldOfView(35.0f); }},
        {"another viewport rect", [](CameraController& r) { r.Camera->SetRect({0.1f, 0.2f, 0.5f, 0.7f}); }},
        {"another screen size", [](CameraController&) { engine::Screen::SetResolution(720, 1280); }},
        {"an aspect set", [](CameraController& r) { r.Camera->SetAspect(1.25f); }},
        {"the aspect reset", [](CameraController& r) { r.Camera->ResetAspect(); }},
        {"into a texture", [&](CameraController& r) { r.Camera->SetTargetTexture(texture); }},
        {"the texture resized", [&](CameraController&) { texture->SetSize(640, 480); }},
        {"back to the screen", [](CameraController& r) { r.Camera->SetTargetTexture(nullptr); }},
        {"another camera",
         [&](CameraController& r) {
             // This camera has no rig as parent and a pose of its own, so results kept for the
             // first camera do not fit it.
             engine::GameObject* go = engine::GameObject::Create("Other");
             go->transform()->SetPosition({-5, 30, 0});
             go->transform()->SetRotation(engine::Quaternion::Euler({80, 0, 0}));
             other = go->AddComponent<engine::Camera>();
             other->SetOrthographic(true);
             other->SetOrthographicSize(12.0f);
             r.Camera = other;
         }},
    };
    // The last point is where the camera starts: rig (1, 0, 2) plus local (0, 20, 0) gives (1, 20,
    // 2).
    const Vector3 points[] = {{0, 0, 0}, {3.5f, 0, -8.25f}, {-12, 2, 40}, {1, 20, 2}};
    ViewProjection projection;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.label);
        change.apply(*rig);
        // Read again after each step, because the last one replaces the rig's camera.
        const engine::Camera& camera = *rig->Camera;
        for (const Vector3& p : points) {
            EXPECT_TRUE(SameBits(projection.WorldToViewportPoint(camera, p), camera.WorldToViewportPoint(p)));
            EXPECT_TRUE(SameBits(projection.WorldToScreenPoint(camera, p), camera.WorldToScreenPoint(p)));
        }
    }
}

} // namespace
} // namespace game::testing
