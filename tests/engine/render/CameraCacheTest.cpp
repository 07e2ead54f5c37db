// A camera keeps what its projections derive from its settings, its target and its
// pose: after every kind of change to those, its results are, to the bit, those of a
// fresh copy that has derived nothing yet.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/math/SameBits.h"
#include "engine/object/Lifetime.h"
#include "engine/render/RenderTexture.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;
using namespace enginetest;

namespace {

class CameraCacheTest : public EngineTest {};

struct Change {
    const char* label;
    std::function<void(GameObject& rig, Camera& camera)> apply;
};

constexpr int kWorlds = 4;
const Vector3 kWorld[kWorlds] = {{0, 0, 0}, {3.5f, 0, -8.25f}, {-12, 2, 40}, {1, 20, 2}};

// Every projection of `kept` against those of `fresh`, for a few points in and out of view;
// `memos` are the memories `kept` filled for those points before, perhaps under other inputs.
void ExpectSameProjections(const Camera& kept, const Camera& fresh, Camera::ProjectionMemo (&memos)[kWorlds]) {
    EXPECT_TRUE(SameBits(kept.pixelRect(), fresh.pixelRect()));
    EXPECT_TRUE(SameBits(kept.aspect(), fresh.aspect()));
    for (int i = 0; i < kWorlds; ++i) {
        const Vector3& p = kWorld[i];
        EXPECT_TRUE(SameBits(kept.WorldToViewportPoint(p), fresh.WorldToViewportPoint(p)));
        EXPECT_TRUE(SameBits(kept.WorldToScreenPoint(p), fresh.WorldToScreenPoint(p)));
        const Camera::ProjectionMemo& memo = kept.Project(p, memos[i]);
        EXPECT_TRUE(SameBits(memo.viewport, fresh.WorldToViewportPoint(p)));
        EXPECT_TRUE(SameBits(memo.screen, fresh.WorldToScreenPoint(p)));
    }
    // A projection taken now, for many points in a row, and with memories of its own.
    const Camera::Projection projection(kept);
    for (int i = 0; i < kWorlds; ++i) {
        const Vector3& p = kWorld[i];
        Camera::ProjectionMemo own;
        for (Camera::ProjectionMemo* memo : {&memos[i], &own}) {
            const Camera::ProjectionMemo& got = projection.Project(p, *memo);
            EXPECT_TRUE(SameBits(got.viewport, fresh.WorldToViewportPoint(p)));
            EXPECT_TRUE(SameBits(got.screen, fresh.WorldToScreenPoint(p)));
        }
        const Vector3 viewport{0.25f * static_cast<float>(i) - 0.3f, 1.1f - 0.2f * static_cast<float>(i), 5.0f};
        EXPECT_TRUE(SameBits(projection.ViewportToScreenPoint(viewport), fresh.ViewportToScreenPoint(viewport)));
    }
    const Vector3 screens[] = {{540, 960, 10}, {0, 0, 0.5f}, {1500, -20, 30}};
    for (const Vector3& s : screens) {
        EXPECT_TRUE(SameBits(kept.ScreenToViewportPoint(s), fresh.ScreenToViewportPoint(s)));
        EXPECT_TRUE(SameBits(kept.ScreenToWorldPoint(s), fresh.ScreenToWorldPoint(s)));
        const Ray a = kept.ScreenPointToRay(s), b = fresh.ScreenPointToRay(s);
        EXPECT_TRUE(SameBits(a.origin, b.origin));
        EXPECT_TRUE(SameBits(a.direction, b.direction));
    }
}

// An orthographic camera under a rig, as the game's is.
Camera* MakeRigCamera(GameObject*& rig) {
    rig = GameObject::Create("Rig");
    rig->transform()->SetPosition({1, 0, 2});
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->transform()->SetParent(rig->transform(), false);
    cameraObject->transform()->SetLocalPosition({0, 20, 0});
    cameraObject->transform()->SetLocalRotation(Quaternion::Euler({90, 0, 0}));
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(10.0f);
    return camera;
}

// Applies the changes in turn; after each, `camera` projects as a fresh copy of the rig does.
void ExpectEveryChangeReaches(GameObject& rig, Camera& camera, const std::vector<Change>& changes) {
    Camera::ProjectionMemo memos[kWorlds];
    for (const Change& change : changes) {
        SCOPED_TRACE(change.label);
        ExpectSameProjections(camera, camera, memos);  // derives (and keeps) the terms before the change
        change.apply(rig, camera);
        GameObject* copy = Instantiate(&rig);
        const Camera* fresh = copy->GetComponentInChildren<Camera>();
        ASSERT_NE(fresh, nullptr);
        ExpectSameProjections(camera, *fresh, memos);
        DestroyImmediate(copy);
    }
}

TEST_F(CameraCacheTest, EveryChangeOfWhatTheProjectionReadsReachesIt) {
    GameObject* rig = nullptr;
    Camera* camera = MakeRigCamera(rig);
    std::shared_ptr<RenderTexture> texture = std::make_shared<RenderTexture>(300, 200);

    const std::vector<Change> changes = {
        {"nothing changed", [](GameObject&, Camera&) {}},
        {"the rig (the camera's parent) pans", [](GameObject& r, Camera&) { r.transform()->SetPosition({7, 0, -3}); }},
        {"the rig turns", [](GameObject& r, Camera&) { r.transform()->SetRotation(Quaternion::Euler({0, 30, 0})); }},
        {"the camera itself moves", [](GameObject&, Camera& c) { c.transform()->SetLocalPosition({0, 25, 1}); }},
        {"the camera tilts",
         [](GameObject&, Camera& c) { c.transform()->SetLocalRotation(Quaternion::Euler({60, 15, 0})); }},
        {"a zoom", [](GameObject&, Camera& c) { c.SetOrthographicSize(4.5f); }},
        {"to perspective", [](GameObject&, Camera& c) { c.SetOrthographic(false); }},
        {"another field of view", [](GameObject&, Camera& c) { c.SetFieldOfView(35.0f); }},
        {"another viewport rect", [](GameObject&, Camera& c) { c.SetRect({0.1f, 0.2f, 0.5f, 0.7f}); }},
        {"another screen size", [](GameObject&, Camera&) { Screen::SetResolution(720, 1280); }},
        {"an aspect set", [](GameObject&, Camera& c) { c.SetAspect(1.25f); }},
        {"the aspect reset", [](GameObject&, Camera& c) { c.ResetAspect(); }},
        {"into a texture", [&](GameObject&, Camera& c) { c.SetTargetTexture(texture); }},
        {"the texture resized", [&](GameObject&, Camera&) { texture->SetSize(640, 480); }},
        {"back to the screen", [](GameObject&, Camera& c) { c.SetTargetTexture(nullptr); }},
        {"back to orthographic", [](GameObject&, Camera& c) { c.SetOrthographic(true); }},
        {"the screen as it was", [](GameObject&, Camera&) { Screen::SetResolution(1080, 1920); }},
    };
    ExpectEveryChangeReaches(*rig, *camera, changes);
}

TEST_F(CameraCacheTest, AnOrthographicViewFollowsItsSizeAndEveryChangeOfItsAspect) {
    // The orthographic view's width and height are kept with the frame: each change of the
    // size or of what the aspect reads, made while orthographic, must reach them.
    GameObject* rig = nullptr;
    Camera* camera = MakeRigCamera(rig);
    std::shared_ptr<RenderTexture> texture = std::make_shared<RenderTexture>(300, 200);
    const std::vector<Change> changes = {
        {"nothing changed", [](GameObject&, Camera&) {}},
        {"a zoom in", [](GameObject&, Camera& c) { c.SetOrthographicSize(3.25f); }},
        {"an aspect set", [](GameObject&, Camera& c) { c.SetAspect(0.6f); }},
        {"a zoom out under that aspect", [](GameObject&, Camera& c) { c.SetOrthographicSize(17.0f); }},
        {"the aspect reset", [](GameObject&, Camera& c) { c.ResetAspect(); }},
        {"another viewport rect", [](GameObject&, Camera& c) { c.SetRect({0.1f, 0.2f, 0.5f, 0.7f}); }},
        {"another screen size", [](GameObject&, Camera&) { Screen::SetResolution(720, 1280); }},
        {"into a texture", [&](GameObject&, Camera& c) { c.SetTargetTexture(texture); }},
        {"the texture resized", [&](GameObject&, Camera&) { texture->SetSize(640, 480); }},
        {"back to the screen", [](GameObject&, Camera& c) { c.SetTargetTexture(nullptr); }},
        {"a size set while perspective",
         [](GameObject&, Camera& c) {
             c.SetOrthographic(false);
             c.SetOrthographicSize(6.5f);
         }},
        {"back to orthographic", [](GameObject&, Camera& c) { c.SetOrthographic(true); }},
        {"the screen and rect as they were",
         [](GameObject&, Camera& c) {
             Screen::SetResolution(1080, 1920);
             c.SetRect({0, 0, 1, 1});
         }},
    };
    ExpectEveryChangeReaches(*rig, *camera, changes);
}

TEST_F(CameraCacheTest, TwoCamerasKeepTheirOwnTerms) {
    // Projections alternate between two cameras of different kinds, so a term kept by one is
    // never taken for the other's.
    Camera* top = rendertest::MakeCamera({{0, 20, 0}, {90, 0, 0}, true, 10}, "MainCamera", "Top");
    Camera* side = rendertest::MakeCamera({{-5, 3, -10}, {10, 20, 0}, false, 50}, "Untagged", "Side");
    side->SetRect({0, 0, 0.5f, 1});
    const Vector3 p{2, 1, 3};
    Camera::ProjectionMemo memo;  // one memory, filled by either camera in turn
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        for (Camera* c : {top, side}) {
            GameObject* copy = Instantiate(c->gameObject());
            const Camera* fresh = copy->GetComponent<Camera>();
            EXPECT_TRUE(SameBits(c->WorldToScreenPoint(p), fresh->WorldToScreenPoint(p)));
            EXPECT_TRUE(SameBits(c->Project(p, memo).screen, fresh->WorldToScreenPoint(p)));
            EXPECT_TRUE(SameBits(c->aspect(), fresh->aspect()));
            DestroyImmediate(copy);
        }
    }
    EXPECT_FALSE(SameBits(top->WorldToScreenPoint(p), side->WorldToScreenPoint(p)));
}

} // namespace
