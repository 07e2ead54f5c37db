/*
 * Renders small models through a camera rig into portrait textures and judges the result by the
 * camera's record of its last render, not by pixels. The fixture builds the rig with a camera of
 * size 4 at local height 1, and the tests pass it a model, a texture, a size and whether to
 * dispose of the model. Counting live render textures shows whether any were left behind. Layer
 * names, the content root and the prefab caches are shared by the whole process, so the tests that
 * change them also put them back or clear them.
 */
#include "fx/render/TextureCameraRenderer.h"

#include <gtest/gtest.h>

#include "core/config/ConfigAssets.h"
#include "engine/io/Resources.h"
#include "engine/loop/Engine.h"
#include "engine/object/LayerMask.h"
#include "engine/object/Lifetime.h"
#include "engine/object/Transform.h"
#include "fx/render/Dino3DCameraRenderSize.h"
#include "engine/scene/Prefabs.h"
#include "engine/util/Debug.h"
#include "fx/render/PortraitTexture.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

class TextureCameraRendererTest : public ::testing::Test {
protected:
    static constexpr int kRenderLayer = 12;

    void SetUp() override {
        engine::Engine::Reset();
        // An earlier test in this process may have named the game's layers, one of them "RenderTexture".
        engine::LayerMask::ResetLayerNames();
        engine::LayerMask::SetLayerName(kRenderLayer, "RenderTexture");
        GameObject* rig = GameObject::Create("PortraitRig");
        rig->transform()->SetPosition({1000, 1000, 0});
        GameObject* camObject = GameObject::Create("Camera");
        camObject->transform()->SetParent(rig->transform(), false);
        camObject->transform()->SetLocalPosition({0, 1, -10});
        camera = camObject->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        // Has to be set before the rig is activated: the renderer takes this 4 as its default
        // size, which the tests then expect whenever no size is given.
        camera->SetOrthographicSize(4);
        GameObject* target = GameObject::Create("Target");
        target->transform()->SetParent(rig->transform(), false);
        // Kept inactive until camera and target parent are assigned, so the renderer wakes with
        // both in place.
        rig->SetActive(false);
        renderer = rig->AddComponent<TextureCameraRenderer>();
        renderer->Camera = camera;
        renderer->TargetParent = target->transform();
        rig->SetActive(true);
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::LayerMask::ResetLayerNames();
    }

    // The child lets a test see whether the layer reaches descendants, and the height of 0.5
    // whether the local position survives being moved under the target. Who destroys the model
    // depends on the last argument given to Render.
    static GameObject* Model() {
        GameObject* model = GameObject::Create("Model");
        model->transform()->SetLocalPosition({0, 0.5f, 0});
        GameObject* child = GameObject::Create("Jaw");
        child->transform()->SetParent(model->transform(), false);
        return model;
    }

    engine::Camera* camera = nullptr;
    TextureCameraRenderer* renderer = nullptr;
};

TEST_F(TextureCameraRendererTest, SizeMovesTheCameraAndEachRenderLeavesNoTarget) {
    EXPECT_FLOAT_EQ(renderer->DefaultCameraSize, 4.0f);
    EXPECT_EQ(renderer->renderLayer, kRenderLayer);
    PortraitTexture texture;
    texture.Make(128, 128);
    struct Case {
        float size, expectedSize, cameraY;
    };
    // A size of 0 or less falls back to 4. The camera rises by an eighth of the difference from
    // the default: 1 + (6 - 4) x 0.125 = 1.25, and for 2 it is 0.75. Coming back to 0 after 6
    // shows that the shifts do not add up from one render to the next.
    const Case cases[] = {{0, 4, 1}, {6, 6, 1.25f}, {0, 4, 1}, {-3, 4, 1}, {2, 2, 0.75f}};
    for (const auto& c : cases) {
        renderer->Render(Model(), texture.texture(), c.size, true);
        const engine::CameraRenderRecord* record = camera->lastRender();
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->targetId, texture.texture()->id()) << c.size;
        EXPECT_FLOAT_EQ(record->orthographicSize, c.expectedSize);
        EXPECT_FLOAT_EQ(record->localPosition.y, c.cameraY);
        // The camera must let go of the texture after each render, since the texture belongs to
        // the portrait and may be replaced.
        EXPECT_EQ(camera->targetTexture(), nullptr);
    }
}

TEST_F(TextureCameraRendererTest, KeptObjectsStayInactiveOnTheRenderLayer) {
    PortraitTexture texture;
    texture.Make(64, 64);
    GameObject* kept = Model();
    // False keeps the model: it is moved under the target parent and hidden, so it does not show
    // up in later portraits.
    renderer->Render(kept, texture.texture(), 0, false);
    ASSERT_TRUE(GameObject::IsValid(kept));
    EXPECT_FALSE(kept->activeSelf());
    EXPECT_EQ(kept->transform()->parent(), renderer->TargetParent.Get());
    EXPECT_EQ(kept->transform()->localPosition(), Vector3(0, 0.5f, 0));
    EXPECT_EQ(kept->layer(), kRenderLayer);
    EXPECT_EQ(kept->transform()->GetChild(0)->gameObject()->layer(), kRenderLayer);

    // A Ref turns false once its object is destroyed, which a plain pointer could not tell.
    Ref<GameObject> disposed = Model();
    renderer->Render(disposed.Get(), texture.texture(), 0, true);
    EXPECT_FALSE(disposed);
}

TEST_F(TextureCameraRendererTest, PortraitTexturesReturnTheLiveCountToWhereItWas) {
    const int before = engine::RenderTexture::LiveCount();
    {
        PortraitTexture portrait;
        for (int i = 0; i < 5; ++i) {
            portrait.Make(256, 256);  // each re-render replaces the texture it made
            renderer->Render(Model(), portrait.texture(), 0, true);
            // Still one more than before after five rounds: Make has to release the old texture,
            // or the count would climb to five.
            EXPECT_EQ(engine::RenderTexture::LiveCount(), before + 1);
        }
        PortraitTexture copy = portrait;  // a copied widget makes its own
        EXPECT_EQ(copy.texture(), nullptr);
        // Takes its size from the other portrait's texture but makes a separate one, hence two
        // live textures.
        copy.Make(*portrait.texture());
        EXPECT_EQ(copy.texture()->width(), 256);
        EXPECT_EQ(engine::RenderTexture::LiveCount(), before + 2);
    }
    EXPECT_EQ(engine::RenderTexture::LiveCount(), before);
}

TEST_F(TextureCameraRendererTest, RenderPrefabRendersAndDisposesACopyOfTheTemplate) {
    // Kept so the last line can restore it, because later tests in the process load from the same
    // root.
    const auto oldRoot = engine::Resources::ContentRoot();
    engine::Resources::SetContentRoot(support::GameHarness::Fixture("config_assets"));
    // Templates loaded earlier are dropped, so "spark_a" has to come from the fixture's folder.
    engine::Prefabs::Clear();
    PrefabConfig::cache().clear();
    // RenderPrefab is asked for "egg" and goes through this table to the template "spark_a".
    PrefabConfig::cache()["egg"] = {"spark_a"};
    const int before = engine::RenderTexture::LiveCount();
    {
        engine::LogCapture log;
        PortraitTexture portrait;
        // 6 comes first, so the 0 after it also shows that the last size is not remembered and the
        // default of 4 returns.
        for (float size : {6.0f, 0.0f}) {
            portrait.Make(64, 64);
            renderer->RenderPrefab("egg", portrait.texture(), size);
            const engine::CameraRenderRecord* record = camera->lastRender();
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->targetId, portrait.texture()->id());
            EXPECT_FLOAT_EQ(record->orthographicSize, size > 0 ? size : 4.0f);
            EXPECT_EQ(engine::RenderTexture::LiveCount(), before + 1);
        }
        // No frame has run since the renders, so copies may still hang here. They have to be
        // inactive, or they would appear in the next portrait.
        for (int i = 0; i < renderer->TargetParent->childCount(); ++i)
            EXPECT_FALSE(renderer->TargetParent->GetChild(i)->gameObject()->activeSelf()) << "copies are hidden";
        EXPECT_NE(engine::Prefabs::Get("spark_a"), nullptr) << "the template itself is kept";
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

        // A name without an entry in the table throws instead of rendering nothing.
        EXPECT_THROW(renderer->RenderPrefab("cloud", portrait.texture(), 0), std::out_of_range);
    }
    EXPECT_EQ(engine::RenderTexture::LiveCount(), before);
    PrefabConfig::cache().clear();
    engine::Prefabs::Clear();
    engine::Resources::SetContentRoot(oldRoot);
}

TEST_F(TextureCameraRendererTest, DinoFramingOffsetsALiveCamera) {
    GameObject* dino = GameObject::Create("Dino");
    auto* framing = dino->AddComponent<Dino3DCameraRenderSize>();
    framing->CameraSize = 6;

    camera->SetOrthographicSize(6);
    camera->transform()->SetLocalPosition({0, 1, -10});
    // Camera and framing are both at 6, so the difference, and with it the shift, is 0.
    framing->OffsetCamera(*camera, 1);
    EXPECT_FLOAT_EQ(camera->transform()->localPosition().y, 1.0f);  // already at its size

    camera->SetOrthographicSize(4);
    // The shift comes from the size the camera has before the call: 1 + (6 - 4) x 0.125 = 1.25.
    framing->OffsetCamera(*camera, 1);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 6.0f);
    EXPECT_FLOAT_EQ(camera->transform()->localPosition().y, 1.25f);

    // Starts from the position passed in, so the 1.25 left by the call above plays no part. The
    // size becomes 6 x 2 = 12.
    framing->SetCamera(*camera, 2, {0, 0, -10}, 2);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 12.0f);
    EXPECT_FLOAT_EQ(camera->transform()->localPosition().y, 1.0f);  // (6 - 2) x 2 x 0.125
}

} // namespace
} // namespace game
