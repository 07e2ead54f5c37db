// Meshes built in code, and the blend shape weights of skinned renderers.
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;
using namespace enginetest;
using namespace rendertest;

namespace {

// Builds small meshes in code and checks what they derive, what input they refuse, and how
// renderers and filters use them. Most tests start from Quad(), four vertices and two triangles,
// so the expected numbers can be worked out by hand. Refused input is logged as an error and
// leaves the mesh as it was, so those tests read both the captured log and the data. Vertices come
// first, because triangles, UVs and normals are checked against their count.
class RenderMeshTest : public EngineTest {};

Mesh Quad() {
    Mesh m("quad");
    const Vector3 vertices[] = {{0, 0, 0}, {0, 0, 2}, {1, 0, 2}, {1, 0, 0}};
    m.SetVertices(vertices);
    const int triangles[] = {0, 1, 2, 0, 2, 3};  // clockwise seen from above
    m.SetTriangles(triangles);
    return m;
}

TEST_F(RenderMeshTest, TrianglesSetBoundsAndNormals) {
    Mesh m = Quad();
    EXPECT_EQ(m.vertexCount(), 4);
    ExpectNear(m.bounds().min(), {0, 0, 0});
    ExpectNear(m.bounds().max(), {1, 0, 2});
    m.RecalculateNormals();
    ASSERT_EQ(m.normals().size(), 4u);
    // Both triangles lie flat at y = 0 with the same winding. For the first, (0,0,2) cross (1,0,2)
    // gives (0,2,0), which normalises to up, so shared vertices agree as well.
    for (const Vector3& n : m.normals()) ExpectNear(n, Vector3::up());

    // The second submesh has to exist before triangles can be given to it. triangles() then joins
    // the submeshes in order, 6 + 3 = 9 indices, without renumbering them.
    m.SetSubMeshCount(2);
    const int second[] = {1, 2, 3};
    m.SetTriangles(second, 1);
    EXPECT_EQ(m.GetTriangles(1), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(m.triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3, 1, 2, 3}));
    EXPECT_EQ(m.indexCount(), 9);
    EXPECT_TRUE(m.GetTriangles(5).empty());

    m.MarkDynamic();
    EXPECT_TRUE(m.isDynamic());
    m.Clear();
    EXPECT_EQ(m.vertexCount(), 0);
    EXPECT_TRUE(m.triangles().empty());
    // Clearing goes back to one empty submesh, not to none.
    EXPECT_EQ(m.subMeshCount(), 1);
    EXPECT_TRUE(m.isDynamic());  // the hint outlives the data
}

TEST_F(RenderMeshTest, BadDataIsRefusedAndNamed) {
    struct Case {
        const char* label;
        std::vector<int> triangles;
        int submesh;
        const char* message;
    };
    // Each row breaks one rule. Quad has four vertices, so valid indices are 0 to 3, and the
    // position in the message counts from zero: in {0, 1, 4} the bad index is at position 2.
    const Case cases[] = {
        {"index past the vertices", {0, 1, 4}, 0, "triangle index 4 at position 2"},
        {"negative index", {0, -1, 2}, 0, "triangle index -1"},
        {"not whole triangles", {0, 1}, 0, "not a multiple of 3"},
        {"missing submesh", {0, 1, 2}, 3, "submesh 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Mesh m = Quad();
        // A new capture for each case keeps a message logged by one row from satisfying the next.
        LogCapture capture;
        m.SetTriangles(c.triangles, c.submesh);
        EXPECT_TRUE(capture.Contains("Mesh \"quad\"", LogLevel::Error));
        EXPECT_TRUE(capture.Contains(c.message, LogLevel::Error));
        EXPECT_EQ(m.triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));  // unchanged
    }
    Mesh m = Quad();
    LogCapture capture;
    const Vector2 uv[] = {{0, 0}, {1, 1}};
    // Two UVs for four vertices do not fit, so the call stores nothing.
    m.SetUVs(uv);
    EXPECT_TRUE(m.uv().empty());
    const Vector3 fewer[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}};
    // Four normals must exist before the vertex count drops to three, or there would be nothing to
    // drop.
    m.RecalculateNormals();
    m.SetVertices(fewer);  // normals no longer fit and are dropped
    EXPECT_TRUE(m.normals().empty());
    EXPECT_TRUE(capture.Contains("normals dropped", LogLevel::Warning));
}

TEST_F(RenderMeshTest, BlendShapeWeightsByIndexAndName) {
    auto mesh = std::make_shared<Mesh>("dino body");
    mesh->AddBlendShape("Growth");
    mesh->AddBlendShape("EyesClosed");
    {
        LogCapture capture;
        // A repeated name is refused, so the count stays at 2 and the indices already handed out
        // keep their meaning.
        mesh->AddBlendShape("Growth");
        EXPECT_TRUE(capture.Contains("already exists", LogLevel::Error));
    }
    EXPECT_EQ(mesh->blendShapeCount(), 2);
    EXPECT_EQ(mesh->GetBlendShapeIndex("EyesClosed"), 1);
    EXPECT_EQ(mesh->GetBlendShapeIndex("Smile"), -1);
    EXPECT_EQ(mesh->GetBlendShapeName(0), "Growth");
    EXPECT_EQ(mesh->GetBlendShapeName(7), "");

    auto* skin = GameObject::Create("dino")->AddComponent<SkinnedMeshRenderer>();
    // Shapes come from the mesh, so the weights can only be set once the mesh is assigned.
    EXPECT_EQ(skin->blendShapeCount(), 0);
    skin->SetSharedMesh(mesh);
    skin->SetBlendShapeWeight(0, 100.0f);
    skin->SetBlendShapeWeight(mesh->GetBlendShapeIndex("EyesClosed"), 35.0f);
    EXPECT_FLOAT_EQ(skin->GetBlendShapeWeight(0), 100.0f);
    EXPECT_FLOAT_EQ(skin->GetBlendShapeWeight(1), 35.0f);
    {
        LogCapture capture;
        // With two shapes the valid indices are 0 and 1. Writing outside them logs an error, while
        // reading outside them, even at -1, gives 0.
        skin->SetBlendShapeWeight(2, 50.0f);
        EXPECT_TRUE(capture.Contains("blend shape index 2 is outside its 2 shape(s)", LogLevel::Error));
    }
    EXPECT_FLOAT_EQ(skin->GetBlendShapeWeight(2), 0.0f);
    EXPECT_FLOAT_EQ(skin->GetBlendShapeWeight(-1), 0.0f);

    // The new mesh is a copy with the same shapes, so it is the assignment that resets the
    // weights, not a change in shape count.
    skin->SetSharedMesh(std::make_shared<Mesh>(*mesh));
    EXPECT_FLOAT_EQ(skin->GetBlendShapeWeight(0), 0.0f);  // a new mesh starts from rest
}

TEST_F(RenderMeshTest, MeshFilterCopiesTheSharedMeshOnFirstUse) {
    auto shared = std::make_shared<Mesh>(Quad());
    auto* filter = GameObject::Create("f")->AddComponent<MeshFilter>();
    filter->SetSharedMesh(shared);
    std::shared_ptr<Mesh> own = filter->mesh();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->name(), "quad Instance");
    // Emptying the copy must leave the shared mesh with its four vertices, which proves the data
    // was copied and not only the name.
    own->Clear();
    EXPECT_EQ(shared->vertexCount(), 4);
    EXPECT_EQ(filter->mesh(), own);
    EXPECT_EQ(filter->sharedMesh(), own);
}

TEST_F(RenderMeshTest, AuthoredBoundsGiveAFilterWithoutAMeshItsBox) {
    GameObject* go = GameObject::Create("model");
    auto* filter = go->AddComponent<MeshFilter>();
    auto* renderer = go->AddComponent<MeshRenderer>();
    EXPECT_EQ(filter->boundsSize(), Vector3());
    // Sizes are full lengths while extents are halves, so a depth of 2.9 reads back as 1.45.
    filter->SetBoundsSize({1.6f, 2.2f, 2.9f});
    filter->SetBoundsCenter({0.0f, 1.1f, 0.0f});
    EXPECT_FLOAT_EQ(renderer->localBounds().extents.z, 1.45f) << "half the model's depth";
    EXPECT_FLOAT_EQ(renderer->localBounds().center.y, 1.1f);
    EXPECT_FLOAT_EQ(filter->boundsSize().x, 1.6f);
    go->transform()->SetPosition({3, 0, 0});
    // bounds() is in world space: the local centre x of 0 plus the object's 3.
    EXPECT_FLOAT_EQ(renderer->bounds().center.x, 3.0f);
}

} // namespace
