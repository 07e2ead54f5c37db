// Render textures are counted from Create to Release, so leaks show.
#include <gtest/gtest.h>

#include "engine/object/Lifetime.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;
using namespace enginetest;
using namespace rendertest;

namespace {

// Checks the life of render textures and the log of immediate drawing. A texture object is only a
// description until Create() is called, directly, by a camera rendering into it or by making it
// the active target; from then until release or destruction it adds one to a shared live count.
// The tests compare that count with its value at their start. The drawing test switches the active
// target and pass between calls, then reads back which target and pass each record took.
class RenderTextureTest : public EngineTest {};

TEST_F(RenderTextureTest, LiveCountFollowsCreateReleaseAndDestruction) {
    const int before = RenderTexture::LiveCount();
    auto a = std::make_shared<RenderTexture>(512, 512, 0, RenderTextureFormat::ARGB32);
    EXPECT_EQ(RenderTexture::LiveCount(), before);  // a record costs nothing until created
    EXPECT_TRUE(a->Create());
    EXPECT_TRUE(a->Create());
    EXPECT_EQ(RenderTexture::LiveCount(), before + 1);  // creating twice is still one texture
    a->Release();
    a->Release();
    EXPECT_EQ(RenderTexture::LiveCount(), before);
    // Created again so that the copy below is made from a live texture, which shows that the
    // created state is not copied along with size and format.
    a->Create();

    {
        auto b = std::make_shared<RenderTexture>(*a);  // "one of the same kind"
        EXPECT_FALSE(b->IsCreated());
        EXPECT_EQ(b->width(), 512);
        EXPECT_EQ(b->depth(), 0);
        EXPECT_EQ(b->format(), RenderTextureFormat::ARGB32);
        EXPECT_NE(b->id(), a->id());
        b->Create();
        EXPECT_EQ(RenderTexture::LiveCount(), before + 2);
    }
    EXPECT_EQ(RenderTexture::LiveCount(), before + 1);  // dropped without Release: freed anyway
    a.reset();
    EXPECT_EQ(RenderTexture::LiveCount(), before);
}

TEST_F(RenderTextureTest, ACameraTargetIsCreatedByRenderingAndFreedWithTheLastHolder) {
    const int before = RenderTexture::LiveCount();
    Camera* cam = MakeCamera({}, "Untagged");
    // The camera is the only holder of this texture, so destroying the camera must free it.
    cam->SetTargetTexture(std::make_shared<RenderTexture>(128, 128, 16));
    EXPECT_EQ(RenderTexture::LiveCount(), before);
    cam->Render();
    EXPECT_EQ(RenderTexture::LiveCount(), before + 1);
    // A weak pointer, because a shared one would keep the texture alive and spoil the check.
    std::weak_ptr<RenderTexture> watch = cam->targetTexture();
    Destroy(cam->gameObject());
    Engine::Step();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(RenderTexture::LiveCount(), before);
}

TEST_F(RenderTextureTest, ResizingACreatedTextureIsRefused) {
    RenderTexture rt(64, 32);
    // Size may still change before Create(); afterwards the call logs an error and keeps the old
    // size.
    rt.SetSize(16, 16);
    EXPECT_EQ(rt.width(), 16);
    rt.Create();
    LogCapture capture;
    rt.SetSize(8, 8);
    EXPECT_EQ(rt.width(), 16);
    EXPECT_TRUE(capture.Contains("cannot resize", LogLevel::Error));
    // Width and height below 1 are raised to 1.
    RenderTexture tiny(0, -3);
    EXPECT_EQ(tiny.width(), 1);
    EXPECT_EQ(tiny.height(), 1);
}

TEST_F(RenderTextureTest, ImmediateDrawingIsLoggedAgainstTheActiveTarget) {
    auto mask = std::make_shared<RenderTexture>(512, 512, 0);
    // Four passes means that 0 to 3 are valid, so SetPass(4) further down fails, logs an error and
    // adds no record.
    Material brush("brush", "TrunkBrush", 4);
    Mesh stroke("stroke");
    const Vector3 vertices[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    stroke.SetVertices(vertices);
    const int triangles[] = {0, 2, 1, 1, 2, 3};
    stroke.SetTriangles(triangles);

    Graphics::ClearLog();
    // The earlier target is kept so that it can be put back after the strokes, and the last draw
    // then goes there.
    std::shared_ptr<RenderTexture> previous = RenderTexture::active();
    RenderTexture::SetActive(mask);
    EXPECT_TRUE(mask->IsCreated());
    GL::Clear(false, true, Color::white());
    brush.SetVector("_ScaleOffset", {2, 3, 10, 20});
    EXPECT_TRUE(brush.SetPass(2));
    Graphics::DrawMeshNow(stroke, Matrix4x4::identity());
    EXPECT_TRUE(brush.SetPass(3));
    Graphics::DrawMeshNow(stroke, Matrix4x4::identity());
    RenderTexture::SetActive(previous);
    Graphics::DrawMeshNow(stroke, Matrix4x4::identity());  // to the screen now

    LogCapture capture;
    EXPECT_FALSE(brush.SetPass(4));
    EXPECT_TRUE(capture.Contains("has 4 pass", LogLevel::Error));

    std::vector<GraphicsRecord> log = Graphics::log();
    // In order: clear, pass 2, draw, pass 3, draw, and the draw to the screen. Each draw takes the
    // pass set last, so records 2 and 4 differ only by that.
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log[0].kind, GraphicsRecord::Kind::Clear);
    EXPECT_EQ(log[0].targetId, mask->id());
    EXPECT_EQ(log[0].color, Color::white());
    EXPECT_EQ(log[2].kind, GraphicsRecord::Kind::DrawMesh);
    EXPECT_EQ(log[2].pass, 2);
    EXPECT_EQ(log[2].material, "brush");
    EXPECT_EQ(log[2].vertexCount, 4);
    EXPECT_EQ(log[2].indexCount, 6);
    EXPECT_EQ(log[4].pass, 3);
    // Target id 0 stands for the screen.
    EXPECT_EQ(log[5].targetId, 0u);
    EXPECT_EQ(mask->lastClearColor(), Color::white());
    // The clear and two draws went to mask; the third draw came after the target was switched
    // back.
    EXPECT_EQ(mask->drawCount(), 3);

    // An active target is held weakly: dropping it leaves drawing on the screen.
    RenderTexture::SetActive(mask);
    mask.reset();
    EXPECT_EQ(RenderTexture::active(), nullptr);
}

} // namespace
