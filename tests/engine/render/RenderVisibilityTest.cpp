// Renderer bounds, visibility against the main camera, and what Camera::Render records.
#include <gtest/gtest.h>

#include "engine/object/LayerMask.h"
#include "engine/object/Lifetime.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;
using namespace enginetest;
using namespace rendertest;

namespace {

// Checks the world bounds of renderers, whether a camera sees them, and what Camera::Render
// records. Visibility combines the view volume with the enabled flag, the active state and the
// culling mask; isVisible() asks the main camera, while IsVisibleFrom() asks a given one. Render()
// applies the same conditions and stores the result in a bounded history. The tests place boxes
// with MakeBox and cameras with MakeCamera, change one condition or a few, and ask again without
// needing a frame step.
class RenderVisibilityTest : public EngineTest {};

TEST_F(RenderVisibilityTest, VisibleOnlyInsideTheMainCamerasView) {
    struct Case {
        const char* label;
        CameraSpec camera;
        Vector3 position;
        Vector3 size;
        bool visible;
    };
    // A perspective camera at the origin looking down +z, 60 degrees tall, portrait screen:
    // at depth 10 the view spans about +-3.25 across and +-5.77 up.
    const CameraSpec persp{{0, 0, 0}, {0, 0, 0}, false, 60};
    // Pitched 90 degrees, the camera looks down from y = 20, so its screen height runs along z and
    // its depth along -y. Size 10 is half the height, and 10 * 9 / 16 = 5.625 is half the width.
    const CameraSpec ortho{{0, 20, 0}, {90, 0, 0}, true, 10};  // top-down, +-5.625 x, +-10 z
    // The whole box is tested, not its centre. At x = 3.6 a unit box starts at 3.1, inside the
    // edge of 3.25, so it is seen; at x = 6 it starts at 5.5 and is not. In the orthographic rows
    // 6.5 - 0.5 = 6 lies past 5.625, and a box at y = 25 is behind a camera that looks down from
    // 20.
    const Case cases[] = {
        {"ahead", persp, {0, 0, 10}, {1, 1, 1}, true},
        {"behind", persp, {0, 0, -10}, {1, 1, 1}, false},
        {"beyond the far plane", persp, {0, 0, 1001}, {1, 1, 1}, false},
        {"nearer than the near plane", persp, {0, 0, 0.1f}, {0.1f, 0.1f, 0.1f}, false},
        {"off to the side", persp, {6, 0, 10}, {1, 1, 1}, false},
        {"straddling the side", persp, {3.6f, 0, 10}, {1, 1, 1}, true},
        {"above the top", persp, {0, 7, 10}, {1, 1, 1}, false},
        {"large box around the camera", persp, {0, 0, 0}, {50, 50, 50}, true},
        {"orthographic inside", ortho, {5, 0, 9}, {1, 1, 1}, true},
        {"orthographic outside x", ortho, {6.5f, 0, 0}, {1, 1, 1}, false},
        {"orthographic outside z", ortho, {0, 0, -11}, {1, 1, 1}, false},
        {"orthographic above the camera", ortho, {0, 25, 0}, {1, 1, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Removes the camera of the previous row, which carries the main camera tag as well and
        // could otherwise be the one asked.
        Engine::Reset();
        MakeCamera(c.camera);
        MeshRenderer* r = MakeBox("box", c.position, c.size);
        EXPECT_EQ(r->isVisible(), c.visible);
    }
}

TEST_F(RenderVisibilityTest, HiddenWhenDisabledInactiveCulledOrWithoutMainCamera) {
    MeshRenderer* r = MakeBox("box", {0, 0, 10});
    EXPECT_FALSE(r->isVisible());  // no main camera
    Camera* cam = MakeCamera({{0, 0, 0}, {0, 0, 0}, false, 60});
    EXPECT_TRUE(r->isVisible());
    // Each condition is restored before the next is tried, so every false result has a single
    // cause.
    r->SetEnabled(false);
    EXPECT_FALSE(r->isVisible());
    r->SetEnabled(true);
    r->gameObject()->SetActive(false);
    EXPECT_FALSE(r->isVisible());
    r->gameObject()->SetActive(true);
    r->gameObject()->SetLayer(5);
    // The mask has every bit but that of layer 5, so the main camera skips the box although it is
    // in view.
    cam->SetCullingMask(~(1 << 5));
    EXPECT_FALSE(r->isVisible());
    // The second camera stands in the same place with its default mask, so it sees layer 5. It is
    // untagged to keep it from competing as the main camera.
    EXPECT_TRUE(r->IsVisibleFrom(*MakeCamera({{0, 0, 0}, {0, 0, 0}, false, 60}, "Untagged")));
}

TEST_F(RenderVisibilityTest, BoundsFollowTheTransform) {
    MeshRenderer* r = MakeBox("box", {1, 2, 3}, {2, 4, 6});
    Bounds b = r->bounds();
    ExpectNear(b.center, {1, 2, 3});
    ExpectNear(b.size(), {2, 4, 6});

    r->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    r->transform()->SetLocalScale({2, 1, 1});
    b = r->bounds();
    // Scaling gives (4, 4, 6), then the turn swaps x and z to (6, 4, 4). The tolerance covers
    // rounding in the rotation.
    ExpectNear(b.size(), {6, 4, 4}, 1e-4f);  // x and z swap under the quarter turn; x was doubled first

    GameObject* noMesh = GameObject::Create("empty");
    noMesh->transform()->SetPosition({5, 5, 5});
    // With no mesh to measure, the bounds are centred on the object's position.
    ExpectNear(noMesh->AddComponent<MeshRenderer>()->bounds().center, {5, 5, 5});

    auto* sprite = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
    sprite->SetSprite("coin");
    sprite->SetSize({2, 1});
    ExpectNear(sprite->bounds().size(), {2, 1, 0});

    auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
    line->transform()->SetPosition({100, 0, 0});  // world-space points ignore the transform
    const Vector3 points[] = {{0, 0, 0}, {4, 0, 2}};
    line->SetPositions(points);
    line->SetStartWidth(0.5f);
    line->SetEndWidth(0.5f);
    ExpectNear(line->bounds().center, {2, 0, 1});
    // The points span (4, 0, 2), and half the width of 0.5 is added on both sides of each axis,
    // giving (4.5, 0.5, 2.5).
    ExpectNear(line->bounds().size(), {4.5f, 0.5f, 2.5f});
    line->SetUseWorldSpace(false);
    // The same points are now local, so the centre moves by the transform: 2 + 100 = 102.
    ExpectNear(line->bounds().center, {102, 0, 1});
}

TEST_F(RenderVisibilityTest, RenderRecordsWhatTheCameraWouldDraw) {
    LayerMask::SetLayerName(8, "RenderTexture");
    int portraitLayer = LayerMask::NameToLayer("RenderTexture");
    // The orthographic size of 3 and the square target give a view of 3 units each way around x =
    // 1000 and y = 1000.
    Camera* cam = MakeCamera({{1000, 1000, -10}, {0, 0, 0}, true, 3}, "Untagged", "portrait camera");
    cam->SetCullingMask(LayerMask::GetMask("RenderTexture"));
    auto target = std::make_shared<RenderTexture>(256, 256, 16);
    cam->SetTargetTexture(target);

    MeshRenderer* dino = MakeBox("dino", {1000, 1000, 0});
    dino->gameObject()->SetLayer(portraitLayer);
    dino->SetSharedMaterial(std::make_shared<Material>("toon"));
    // Stands exactly where dino does but stays on its first layer, so only the culling mask can
    // keep it out.
    MeshRenderer* wrongLayer = MakeBox("scenery", {1000, 1000, 0});
    // On the right layer but out of view: the box starts at x = 1009.5 and the view ends at 1003.
    MeshRenderer* outside = MakeBox("far away", {1010, 1000, 0});
    outside->gameObject()->SetLayer(portraitLayer);
    MeshRenderer* hidden = MakeBox("hidden", {1000, 1000, 1});
    hidden->gameObject()->SetLayer(portraitLayer);
    hidden->SetEnabled(false);
    (void)wrongLayer;

    // Returned by reference, so this record is checked before the next render; later checks go
    // through renderHistory().
    const CameraRenderRecord& record = cam->Render();
    EXPECT_TRUE(target->IsCreated());
    EXPECT_EQ(record.targetId, target->id());
    EXPECT_EQ(record.targetWidth, 256);
    EXPECT_TRUE(record.orthographic);
    EXPECT_FLOAT_EQ(record.orthographicSize, 3.0f);
    ExpectNear(record.position, {1000, 1000, -10});
    ASSERT_EQ(record.items.size(), 1u);
    EXPECT_EQ(record.items[0].objectName, "dino");
    EXPECT_EQ(record.items[0].renderer.Get(), dino);
    EXPECT_EQ(record.items[0].layer, portraitLayer);
    EXPECT_EQ(record.items[0].materials, (std::vector<std::string>{"toon"}));

    // The record keeps the settings of its moment; the object may go away afterwards.
    cam->SetOrthographicSize(5);
    dino->gameObject()->SetActive(false);
    const CameraRenderRecord& second = cam->Render();
    EXPECT_TRUE(second.items.empty());
    EXPECT_EQ(cam->renderCount(), 2);
    ASSERT_EQ(cam->renderHistory().size(), 2u);
    // The oldest record is at the front and still shows size 3, although the camera has been set
    // to 5 since.
    EXPECT_FLOAT_EQ(cam->renderHistory().front().orthographicSize, 3.0f);
    Destroy(dino->gameObject());
    Engine::Step();
    // The record holds a handle that turns empty once the object is destroyed, while the name is
    // kept as text and stays readable.
    EXPECT_FALSE(cam->renderHistory().front().items[0].renderer);
    EXPECT_EQ(cam->renderHistory().front().items[0].objectName, "dino");
}

// Each render reads the layers and enabled flags of its moment, and lists what it draws in
// creation order across renderer types.
TEST_F(RenderVisibilityTest, EachRenderTakesTheLayersAndFlagsOfItsMoment) {
    LayerMask::SetLayerName(8, "RenderTexture");
    const int portraitLayer = LayerMask::NameToLayer("RenderTexture");
    Camera* cam = MakeCamera({{1000, 1000, -10}, {0, 0, 0}, true, 3}, "Untagged", "portrait camera");
    cam->SetCullingMask(LayerMask::GetMask("RenderTexture"));

    MeshRenderer* first = MakeBox("first", {1000, 1000, 0});
    GameObject* quad = GameObject::Create("quad");
    quad->transform()->SetPosition({1000, 1000, 0});
    auto* sprite = quad->AddComponent<SpriteRenderer>();
    sprite->SetSprite("leaf");
    MeshRenderer* last = MakeBox("last", {1000, 1000, 0});
    // Every call renders again, so each comparison below reflects the layers and flags set just
    // before it.
    auto names = [cam] {
        std::vector<std::string> out;
        for (const RenderedItem& item : cam->Render().items) out.push_back(item.objectName);
        return out;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(), Names{});

    // Layers are assigned in the reverse of creation order, so the expected list shows that the
    // order comes from creation and not from the latest change.
    last->gameObject()->SetLayer(portraitLayer);
    quad->SetLayer(portraitLayer);
    first->gameObject()->SetLayer(portraitLayer);
    EXPECT_EQ(names(), (Names{"first", "quad", "last"}));

    // One object leaves by its enabled flag and another by its layer, which leaves only last.
    sprite->SetEnabled(false);
    first->gameObject()->SetLayer(0);
    EXPECT_EQ(names(), Names{"last"});

    sprite->SetEnabled(true);
    last->SetEnabled(false);
    first->gameObject()->SetLayer(portraitLayer);
    EXPECT_EQ(names(), (Names{"first", "quad"}));

    // Adding 1 sets the bit of layer 0, so last is drawn from there next to the two on the
    // portrait layer.
    cam->SetCullingMask(LayerMask::GetMask("RenderTexture") | 1);
    last->SetEnabled(true);
    last->gameObject()->SetLayer(0);
    EXPECT_EQ(names(), (Names{"first", "quad", "last"}));
}

TEST_F(RenderVisibilityTest, RenderHistoryIsBounded) {
    Camera* cam = MakeCamera({});
    // Five renders more than the history can hold: the stored records stop at the limit while
    // renderCount() goes on counting.
    for (size_t i = 0; i < Camera::kRenderHistory + 5; ++i) cam->Render();
    EXPECT_EQ(cam->renderHistory().size(), Camera::kRenderHistory);
    EXPECT_EQ(cam->renderCount(), static_cast<int>(Camera::kRenderHistory + 5));
}

} // namespace
