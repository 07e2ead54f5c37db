// Trunks: building, cutting and filling blocks on the clipper, walls, the
// mesh-edited event, the face mask and the batch layout.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/object/Lifetime.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/ContentRef.h"
#include "engine/util/Debug.h"
#include "fx/terrain/DestructableTrunkBatch.h"
#include "fx/terrain/StaticCircleClipper.h"
#include "fx/terrain/UpdateCircleClipper.h"
#include "tests/fx/terrain/TerrainFixture.h"

namespace {

using engine::GraphicsRecord;
using engine::Vector2;
using engine::Vector3;
using game::ClipType;
using game::DestructibleTrunk;
using terrain_test::Fire;
using terrain_test::GroundArea;
using terrain_test::PolygonClip;
using terrain_test::Square;
using terrain_test::Trunk;

// Gives each test its own harness. Some tests rely on an empty start, such as the one that expects
// exactly four registered trunks. The trunks belong to the engine, so the tests hold plain
// pointers and remove one through engine::Destroy.
class TrunkTest : public ::testing::Test {
protected:
    support::GameHarness game;
};

TEST_F(TrunkTest, InitializeBuildsWholeSquareBlocksTheFaceAndConcatenatedWalls) {
    // Two blocks of 1.5 a side make a trunk 3 units wide, hence bounds from (2, 3) to (5, 6).
    // Outlines are kept in integer units of 1/100000, so a block side of 1.5 becomes 150000.
    DestructibleTrunk* trunk = Trunk({2, 0, 3}, 2, 1.5f);
    ASSERT_EQ(trunk->blocks.size(), 4u);
    EXPECT_EQ(trunk->blockSizeScaled, 150000);
    EXPECT_EQ(trunk->Bounds().lowerPoint, Vector2(2, 3));
    EXPECT_EQ(trunk->Bounds().upperPoint, Vector2(5, 6));
    for (const auto& b : trunk->blocks) {
        // A whole block is an outline of four corners. Each corner gives two wall vertices and six
        // indices, hence 8 and 24.
        EXPECT_TRUE(b.IsWhole(trunk->blockSizeScaled));
        EXPECT_EQ(b.subVertices.size(), 8u);
        EXPECT_EQ(b.subTriangles.size(), 24u);
    }
    // The wall mesh is every block's walls one after the other, indices offset by the vertices before.
    const engine::Mesh& edge = *trunk->edgeMesh;
    // Four blocks give 4 x 8 = 32 vertices and 4 x 24 = 96 indices.
    EXPECT_EQ(edge.vertexCount(), 32);
    const std::vector<int> tris = edge.triangles();
    ASSERT_EQ(tris.size(), 96u);
    // Index 24 is the first one of block 1, moved by the 8 vertices of block 0. Index 95 is the
    // last one of block 3, moved by 3 x 8 = 24. A wrong running offset would join walls of
    // different blocks.
    EXPECT_EQ(tris[24], trunk->blocks[1].subTriangles[0] + 8);
    EXPECT_EQ(tris[95], trunk->blocks[3].subTriangles[23] + 24);
    // The face: one quad with its own material copy reading the mask.
    engine::Transform* face = trunk->transform()->Find("FaceVisual");
    ASSERT_NE(face, nullptr);
    auto* renderer = face->gameObject()->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(renderer->shadowCastingMode(), engine::ShadowCastingMode::Off);
    EXPECT_EQ(renderer->sharedMaterial()->GetTexture("_MaskTex"), trunk->faceRenderer->renderTexture);
    EXPECT_EQ(face->gameObject()->GetComponent<engine::MeshFilter>()->sharedMesh()->indexCount(), 6);
    ASSERT_NE(trunk->transform()->Find("EdgeVisual"), nullptr);
}

TEST_F(TrunkTest, ARebuildReplacesTheVisualsAndMakesTheGroundWholeAgain) {
    DestructibleTrunk* trunk = Trunk({0, 0, 0}, 2);
    Fire(Square(ClipType::Sub, {0, 0}, {1, 1}));
    ASSERT_NEAR(GroundArea(*trunk), 3.0, 1e-6);
    // Initialize may be called again on a built trunk: it starts from whole blocks, so the cut
    // made above is gone and the area returns from 3 to 4.
    trunk->Initialize();
    game.StepFrames(1);
    EXPECT_NEAR(GroundArea(*trunk), 4.0, 1e-6);
    int faces = 0, edges = 0;
    // Children are counted after a frame, when the visuals of the first build have had time to
    // leave. They are counted by name, so a leftover face or edge shows up as a 2.
    for (int i = 0; i < trunk->transform()->childCount(); ++i) {
        const std::string& name = trunk->transform()->GetChild(i)->gameObject()->name();
        faces += name == "FaceVisual";
        edges += name == "EdgeVisual";
    }
    EXPECT_EQ(faces, 1);
    EXPECT_EQ(edges, 1);
}

TEST_F(TrunkTest, WallsAreTwoVerticesAndSixIndicesAPointClosedPerOutline) {
    game::DestructibleBlock block;
    ClipperLib::Paths outline = {
        {{0, 0}, {100000, 0}, {100000, 100000}},          // 3 points
        {{0, 0}, {50000, 0}, {50000, 50000}, {0, 50000}}, // 4 points
    };
    // The outlines have 3 + 4 = 7 points, which makes 14 vertices and 42 indices. One outline unit
    // is 1/100000 of a world unit, so the point (100000, 0) becomes x = 1.
    block.UpdateSubEdgeMesh(outline, 2.0f, game::Plane::XZ);
    ASSERT_EQ(block.subVertices.size(), 14u);
    ASSERT_EQ(block.subTriangles.size(), 42u);
    // Vertices come in pairs, the outline point first and its foot second, so point n has the
    // vertices 2n and 2n + 1. These two belong to point 1.
    EXPECT_EQ(block.subVertices[2], Vector3(1, 0, 0));
    EXPECT_EQ(block.subVertices[3], Vector3(1, 0, 2)) << "the wall's foot lies depth behind the outline";
    EXPECT_EQ(block.subTexCoords[3], Vector2(0, 0.1f));
    EXPECT_EQ(block.subNormals[0], Vector3(0, 0, -1));
    // The last point of the first outline closes back on its first.
    const std::vector<int> closing(block.subTriangles.begin() + 12, block.subTriangles.begin() + 18);
    // The third wall runs from the last point (vertices 4 and 5) to the first (0 and 1). Counting
    // on without closing would name 6 and 7, which already belong to the second outline and would
    // put a wall between the two.
    EXPECT_EQ(closing, (std::vector<int>{4, 0, 5, 0, 1, 5}));
    // The second outline starts at vertex 6.
    EXPECT_EQ(block.subTriangles[18], 6);
    // The same block is used again on purpose: a call replaces the walls of the call before and
    // does not add to them. An empty outline therefore leaves no vertices behind.
    block.UpdateSubEdgeMesh(outline, 1.0f, game::Plane::XY);
    EXPECT_EQ(block.subNormals[0], Vector3(0, 1, 0));
    block.UpdateSubEdgeMesh({}, 1.0f, game::Plane::XY);
    EXPECT_TRUE(block.subVertices.empty());
}

TEST_F(TrunkTest, ACutThatClearsABlockLeavesNoWallsAndAFillMakesItWholeAgain) {
    DestructibleTrunk* trunk = Trunk({0, 0, 0}, 3);
    // Exactly block (1, 1).
    Fire(Square(ClipType::Sub, {1, 1}, {2, 2}));
    // The pointer is taken once and read again after the fill, so it relies on strokes changing a
    // block in place and not moving it to other storage.
    const auto* middle = trunk->BlockAt(1, 1);
    EXPECT_TRUE(middle->IsEmpty());
    EXPECT_TRUE(middle->subTriangles.empty());
    // The cut shares its four sides with the neighbours but takes ground from the middle block
    // alone: 9 - 1 = 8.
    EXPECT_NEAR(GroundArea(*trunk), 8.0, 1e-6);
    EXPECT_TRUE(trunk->BlockAt(0, 1)->IsWhole(trunk->blockSizeScaled)) << "neighbours keep their ground";

    // A fill whose own polygon is tiny still makes the block whole again.
    Fire(Square(ClipType::Add, {1.4f, 1.4f}, {1.6f, 1.6f}));
    EXPECT_TRUE(middle->IsWhole(trunk->blockSizeScaled));
    // The walls come back with the ground: four corners, six indices each.
    EXPECT_EQ(middle->subTriangles.size(), 24u);
    EXPECT_NEAR(GroundArea(*trunk), 9.0, 1e-6);
}

TEST_F(TrunkTest, AStrokeReachingPastTheBorderClipsOnlyTheBlocksInside) {
    DestructibleTrunk* trunk = Trunk({0, 0, 0}, 4);
    auto* brush = engine::GameObject::Create("Brush")->AddComponent<game::StaticCircleClipper>();
    brush->Diameter = 2.0f;
    // The radius is 1, so the circle reaches from x = -1.3 to 0.7 and from z = 1 to 3. Inside the
    // trunk that touches column 0 only, and the columns from 1 on must stay whole.
    brush->transform()->SetPosition({-0.3f, 0, 2});
    brush->Clip();
    EXPECT_LT(GroundArea(*trunk), 16.0);
    for (int x = 1; x < 4; ++x)
        for (int y = 0; y < 4; ++y) EXPECT_TRUE(trunk->BlockAt(x, y)->IsWhole(trunk->blockSizeScaled)) << x << y;
    EXPECT_FALSE(trunk->BlockAt(0, 1)->IsWhole(trunk->blockSizeScaled));
    // The centre is now outside on both axes. The trunk's corner (4, 4) is about 0.28 away, well
    // within the radius of 1, so the corner block is cut. Block indices taken from the circle's
    // bounds would run past 3 here and have to be kept within the grid.
    brush->transform()->SetPosition({4.2f, 0, 4.2f});
    brush->Clip();
    EXPECT_FALSE(trunk->BlockAt(3, 3)->IsWhole(trunk->blockSizeScaled));
}

TEST_F(TrunkTest, AStrokeWhollyOutsideChangesAndPaintsNothing) {
    DestructibleTrunk* trunk = Trunk({0, 0, 0}, 4);
    int edited = 0;
    DestructibleTrunk::onMeshEdited().Add([&](engine::GameObject*, DestructibleTrunk&, const game::IClip&) { ++edited; });
    const PolygonClip left = Square(ClipType::Sub, {-3, 1}, {-2, 2});
    const PolygonClip above = Square(ClipType::Sub, {1, 5}, {2, 6});
    // Building the trunk draws into the log as well, because its mask is cleared. The log is
    // emptied here so that what it holds at the end can come only from the two strokes.
    engine::Graphics::ClearLog();
    // The strokes go straight to the trunk, since the manager would not pass on one that misses
    // it. This way the trunk's own handling of a miss is tested, once to the left of the grid and
    // once above it.
    trunk->ExecuteClip(nullptr, left, left.GetBounds(), left.GetVertices());
    trunk->ExecuteClip(nullptr, above, above.GetBounds(), above.GetVertices());
    EXPECT_NEAR(GroundArea(*trunk), 16.0, 1e-9);
    EXPECT_EQ(trunk->faceRenderer->strokeCount(), 0);
    EXPECT_TRUE(engine::Graphics::log().empty());
    EXPECT_EQ(edited, 0);
}

TEST_F(TrunkTest, AJumpOfThreeRadiiLeavesTheOldEndUncutWhereNoSelectedBlockLies) {
    DestructibleTrunk* trunk = Trunk({0, 0, 0}, 4);
    engine::GameObject* go = engine::GameObject::Create("MovingBrush");
    go->transform()->SetPosition({0.5f, 0, 0.5f});
    auto* brush = go->AddComponent<game::UpdateCircleClipper>();
    // The first frame only gives the brush a position to start from. A stroke at the starting
    // point would have cut block (0, 0), which must still be whole at the end.
    game.StepFrames(1);
    // The whole distance is covered in one frame, so the stroke has to span old and new position.
    // The blocks to cut are selected more narrowly than that span, and block (0, 0) is not among
    // them.
    go->transform()->SetPosition({0.5f + 3 * brush->Radius(), 0, 0.5f});
    game.StepFrames(1);
    EXPECT_TRUE(trunk->BlockAt(0, 0)->IsWhole(trunk->blockSizeScaled)) << "the band there lies only in block 0";
    EXPECT_FALSE(trunk->BlockAt(1, 0)->IsWhole(trunk->blockSizeScaled));
    EXPECT_FALSE(trunk->BlockAt(2, 0)->IsWhole(trunk->blockSizeScaled));
}

TEST_F(TrunkTest, TheManagerPassesAStrokeToATrunkItOnlyTouchesAtAnEdge) {
    // The trunks cover x from -4 to 0 and from 4 to 8, which leaves a gap of 4 between them. Each
    // stroke can therefore concern one trunk only, and the stroke counts show which one got it.
    DestructibleTrunk* left = Trunk({-4, 0, 0}, 4);
    DestructibleTrunk* right = Trunk({4, 0, 0}, 4);
    // Ends exactly on the left trunk's right edge (x = 0), well away from the right trunk.
    Fire(Square(ClipType::Sub, {-1, 1}, {0, 2}));
    EXPECT_EQ(left->faceRenderer->strokeCount(), 1);
    EXPECT_EQ(right->faceRenderer->strokeCount(), 0);
    // The square and the right trunk share only the line x = 4, so there is no ground to take. The
    // stroke is counted all the same, unlike one wholly outside the trunk.
    const PolygonClip touching = Square(ClipType::Sub, {3, 1}, {4, 2});  // the right trunk starts at x = 4
    Fire(touching);
    EXPECT_EQ(right->faceRenderer->strokeCount(), 1) << "touching at an edge is overlapping";
    EXPECT_EQ(left->faceRenderer->strokeCount(), 1);
}

TEST_F(TrunkTest, OnMeshEditedRisesOnlyWhenACornerCountChanges) {
    DestructibleTrunk* trunk = Trunk({0, 0, 0}, 2);
    std::vector<engine::GameObject*> sources;
    // The event is static and shared by every trunk, so a handler has to look at the trunk it is
    // given to know which one was edited.
    DestructibleTrunk::onMeshEdited().Add(
        [&](engine::GameObject* source, DestructibleTrunk& edited, const game::IClip&) {
            EXPECT_EQ(&edited, trunk);
            sources.push_back(source);
        });
    engine::GameObject* cause = engine::GameObject::Create("Cause");
    // A strip off the bottom of both lower blocks: each stays a four-corner outline.
    Fire(Square(ClipType::Sub, {-1, -1}, {3, 0.2f}), cause);
    // The strip takes 0.2 from each of the two lower blocks, 0.4 in all. The ground has changed
    // and yet no event came, so a listener cannot use this event to follow every change of the
    // area.
    EXPECT_NEAR(GroundArea(*trunk), 4.0 - 0.4, 1e-6);
    EXPECT_TRUE(sources.empty());
    // A notch in a corner makes a five- or six-corner outline.
    Fire(Square(ClipType::Sub, {1.8f, 1.8f}, {2.5f, 2.5f}), cause);
    // The notch takes the upper right corner of block (1, 1), where the outline goes from four
    // corners to more. One block changed its count and the event rose once, with the source handed
    // to the stroke.
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources[0], cause);
}

TEST_F(TrunkTest, AFillPaintsEveryBlockItMadeWholeWithItsOwnSquare) {
    DestructibleTrunk* trunk = Trunk({10, 0, 20}, 4);
    Fire(Square(ClipType::Sub, {10.2f, 20.2f}, {10.8f, 20.8f}));  // block (0, 0)
    Fire(Square(ClipType::Sub, {13.2f, 22.2f}, {13.8f, 22.8f}));  // block (3, 2)
    // The mask is read by shares of the trunk's side, from 0 to 1. The centre of block (0, 0) lies
    // at 0.5 / 4 = 0.125, that of block (3, 2) at 3.5 / 4 = 0.875 and 2.5 / 4 = 0.625. A cut reads
    // 0 and ground reads 1.
    const auto& mask = trunk->faceRenderer->maskRaster();
    EXPECT_EQ(mask.At(0.125f, 0.125f), 0) << "the cut shows in the mask";
    EXPECT_EQ(mask.At(0.875f, 0.625f), 0);

    engine::Graphics::ClearLog();
    auto* brush = engine::GameObject::Create("Brush")->AddComponent<game::StaticCircleClipper>();
    brush->ClipType = ClipType::Add;
    // With no segments the circle adds no corners of its own to the mesh, so what the mask gets
    // back must come from the squares of the blocks.
    brush->SegmentCount = 0;
    // A radius of 10 around the trunk's middle covers all 16 blocks. Fourteen of them are whole
    // already and get no square; only the two that were cut add 4 vertices and 6 indices each.
    brush->Diameter = 20.0f;
    brush->transform()->SetPosition({12, 0, 22});
    brush->Clip();
    EXPECT_NEAR(GroundArea(*trunk), 16.0, 1e-6);
    int draws = 0;
    for (const GraphicsRecord& r : engine::Graphics::log()) {
        if (r.kind != GraphicsRecord::Kind::DrawMesh) continue;
        ++draws;
        EXPECT_EQ(r.vertexCount, 8) << "two squares, one mesh";
        EXPECT_EQ(r.indexCount, 12);
    }
    // A fill is drawn in two passes, and both use the same mesh of squares.
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(mask.At(0.125f, 0.125f), 1);
    EXPECT_EQ(mask.At(0.875f, 0.625f), 1);
    EXPECT_FLOAT_EQ(mask.GroundShare(), 1.0f);
}

TEST_F(TrunkTest, UnbuildableTrunksAreRefusedAndSkipped) {
    // The capture has to exist before the first trunk, because the refusals are logged while the
    // trunks are being built.
    engine::LogCapture log;
    // Three ways to fail: a block size of 0, a resolution of 0, and a trunk with no face renderer
    // beside it. Each ends with the trunk not initialised and an error in the log, not with an
    // exception.
    DestructibleTrunk* zero = Trunk({0, 0, 0}, 4, 0.0f);
    EXPECT_FALSE(zero->initialised());
    DestructibleTrunk* none = Trunk({0, 0, 0}, 0, 1.0f);
    EXPECT_FALSE(none->initialised());
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    auto* faceless = bare->AddComponent<DestructibleTrunk>();
    faceless->Initialize();
    EXPECT_FALSE(faceless->initialised());
    EXPECT_TRUE(log.Contains("make no blocks", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("no DestructibleTrunkFaceRenderer", engine::LogLevel::Error));
    // The last argument leaves the trunk unbuilt. It is in the manager's list even so, since
    // trunks register when they are created and not in Initialize; the stroke below has to get
    // past entries that have no blocks.
    DestructibleTrunk* unbuilt = Trunk({0, 0, 0}, 4, 1.0f, false);
    EXPECT_EQ(game::DestructibleTerrainManager::Instance().size(), 4u) << "all registered when created";
    Fire(Square(ClipType::Sub, {0, 0}, {1, 1})); // passes by every one of them
    EXPECT_TRUE(unbuilt->blocks.empty());
}

TEST_F(TrunkTest, PointsBeyondTheClipperRangeAreRefusedAndTheBlocksKept) {
    DestructibleTrunk* trunk = Trunk({0, 0, 0}, 2);
    PolygonClip far = Square(ClipType::Sub, {0.2f, 0.2f}, {0.8f, 0.8f});
    // Clipper accepts coordinates up to about half the range of a 64-bit integer, so the largest
    // such value lies beyond it. The corner is set directly in the path, in Clipper's own units.
    far.path()[1].X = std::numeric_limits<int64_t>::max();
    engine::LogCapture log;
    trunk->ExecuteClip(nullptr, far, far.GetBounds(), far.GetVertices());
    EXPECT_TRUE(log.Contains("refused", engine::LogLevel::Error));
    // The refusal leaves the old outlines as they were: the area is still 4, with no block emptied
    // or half cut.
    EXPECT_NEAR(GroundArea(*trunk), 4.0, 1e-9);
}

TEST_F(TrunkTest, MaskIsWhiteWhenMadeAndPaintsCutsWithPassesZeroOneAndFillsWithTwoThree) {
    engine::Graphics::ClearLog();
    // Counted before the trunk is made, so that the mask shows up as exactly one more live texture
    // and its release as a return to this number.
    const int live = engine::RenderTexture::LiveCount();
    DestructibleTrunk* trunk = Trunk({1, 0, 2}, 2);
    auto mask = trunk->faceRenderer->renderTexture;
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->width(), 512);
    EXPECT_EQ(mask->depth(), 0);
    EXPECT_EQ(mask->lastClearColor(), engine::Color::white());
    EXPECT_EQ(engine::RenderTexture::LiveCount(), live + 1);
    EXPECT_EQ(engine::RenderTexture::active(), nullptr) << "the screen is the target again";

    // A second target is made active so that painting has something to restore. With the screen as
    // target, painting that simply reset the target to null would pass as well.
    auto other = std::make_shared<engine::RenderTexture>(8, 8, 0);
    engine::RenderTexture::SetActive(other);
    engine::Graphics::ClearLog();
    Fire(Square(ClipType::Sub, {1.2f, 2.2f}, {1.5f, 2.5f}));
    Fire(Square(ClipType::Add, {1.2f, 2.2f}, {1.5f, 2.5f}));
    std::vector<int> passes;
    for (const GraphicsRecord& r : engine::Graphics::log()) {
        if (r.kind == GraphicsRecord::Kind::DrawMesh) {
            passes.push_back(r.pass);
            EXPECT_EQ(r.targetId, mask->id());
        }
    }
    // Each stroke is drawn twice, the cut with passes 0 and 1 and the fill with 2 and 3. The order
    // of the list also checks that the two passes of a stroke follow each other.
    EXPECT_EQ(passes, (std::vector<int>{0, 1, 2, 3}));
    // The first two numbers are the trunk's lower corner, x = 1 and z = 2, and the last two its
    // side of 2 units.
    EXPECT_EQ(trunk->faceRenderer->brushMaterial->GetVector("_ScaleOffset"), engine::Vector4(1, 2, 2, 2));
    EXPECT_EQ(engine::RenderTexture::active(), other) << "the remembered target comes back";
    // The test's own texture must go before the live count is compared. It is taken out as active
    // target first, so that no reference from there keeps it alive.
    engine::RenderTexture::SetActive(nullptr);
    other.reset();

    engine::Destroy(trunk->gameObject());
    game.StepFrames(1);
    // The test still holds `mask`, so the object itself is not gone. The count falls because the
    // trunk releases the texture when it is destroyed, without waiting for the last reference.
    EXPECT_EQ(engine::RenderTexture::LiveCount(), live) << "released with the trunk";
    EXPECT_FALSE(mask->IsCreated());
}

TEST_F(TrunkTest, APresetMaskIsUsedWithoutClearingAndAnEmptyStrokeStillSwitchesTargets) {
    // The trunk is left unbuilt so that the mask can be put in place first; Initialize makes one
    // of its own when it finds none.
    DestructibleTrunk* trunk = Trunk({0, 0, 0}, 2, 1.0f, false);
    auto preset = std::make_shared<engine::RenderTexture>(64, 64, 0);
    trunk->GetComponent<game::DestructibleTrunkFaceRenderer>()->renderTexture = preset;
    trunk->Initialize();
    // Whatever was painted into a preset mask survives the build, as nothing is drawn into it.
    EXPECT_EQ(preset->drawCount(), 0) << "not cleared";
    EXPECT_EQ(trunk->faceRenderer->GetRenderTexture(), preset);

    engine::Graphics::ClearLog();
    const engine::Mesh empty;
    trunk->faceRenderer->DrawBrushInTrunkSpace(empty, {0, 0}, {2, 2}, ClipType::Sub);
    const auto log = engine::Graphics::log();
    // Four records for a stroke without a vertex: the two passes of a cut, between the switch to
    // the mask and the switch back. An empty mesh is no reason to leave early.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[1].kind, GraphicsRecord::Kind::DrawMesh);
    EXPECT_EQ(log[1].vertexCount, 0);
    EXPECT_EQ(log[1].targetId, preset->id());
    EXPECT_EQ(engine::RenderTexture::active(), nullptr);
}

class BatchTest : public ::testing::Test {
protected:
    support::GameHarness game;

    // Makes a batch at (100, 0, 200) whose trunks have 5 blocks of 2 units a side, so neighbouring
    // trunks lie 10 units apart. The positions expected in the tests follow from these numbers.
    game::DestructableTrunkBatch* Batch(int n, bool centre, game::Plane plane = game::Plane::XZ,
                                        const char* prefab = "destructible_trunk") {
        engine::GameObject* go = engine::GameObject::Create("Batch");
        go->transform()->SetPosition({100, 0, 200});
        auto* batch = go->AddComponent<game::DestructableTrunkBatch>();
        batch->BatchSizeXY = n;
        batch->DestructableTruckSizeXY = 5;
        batch->DestructableTruckBlockSize = 2;
        batch->DestructableTruckDepth = 0.5f;
        batch->CenterBatch = centre;
        batch->Plane = plane;
        batch->DestructableTrunkPrefab = engine::PrefabRef(prefab);
        // The batch makes its trunks during this frame and not in AddComponent. The fields above
        // must be set before it; later changes would come too late for the trunks returned to the
        // tests.
        game.StepFrames(1);
        return batch;
    }
    // Returns the trunks in child order, which is the order they were made in; the tests pick them
    // by index. Children without a trunk are left out.
    static std::vector<DestructibleTrunk*> Trunks(game::DestructableTrunkBatch* batch) {
        std::vector<DestructibleTrunk*> out;
        for (int i = 0; i < batch->transform()->childCount(); ++i)
            if (auto* t = batch->transform()->GetChild(i)->gameObject()->GetComponent<DestructibleTrunk>()) out.push_back(t);
        return out;
    }
};

TEST_F(BatchTest, ACentredOddBatchGivesOneTrunkFewerASideTurnedOntoTheGround) {
    auto trunks = Trunks(Batch(3, true));
    ASSERT_EQ(trunks.size(), 4u) << "n = 3 centred: -1 .. 0 a side";
    // Index -1 on both axes gives 100 - 10 = 90 and 200 - 10 = 190. The last trunk has index 0 on
    // both, starts at (100, 200) and so ends at (110, 210).
    EXPECT_EQ(trunks[0]->worldPosition_f(), Vector2(90, 190));
    EXPECT_EQ(trunks[1]->worldPosition_f(), Vector2(90, 200)) << "the inner index runs along z";
    EXPECT_EQ(trunks[3]->Bounds().upperPoint, Vector2(110, 210));
    for (DestructibleTrunk* t : trunks) {
        EXPECT_TRUE(t->initialised());
        EXPECT_EQ(t->resolutionX, 5);
        EXPECT_FLOAT_EQ(t->depth, 0.5f);
        // The trunk is turned a quarter about the x axis: its own y runs along the world's z, and
        // its own z, the direction of the wall depth, points down. The vectors are compared by
        // distance because the rotation brings small rounding errors.
        EXPECT_NEAR((t->transform()->TransformDirection({0, 1, 0}) - Vector3(0, 0, 1)).magnitude(), 0.0f, 1e-5f);
        EXPECT_NEAR((t->transform()->TransformDirection({0, 0, 1}) - Vector3(0, -1, 0)).magnitude(), 0.0f, 1e-5f)
            << "walls hang down";
    }
}

TEST_F(BatchTest, AnUncentredBatchStartsAtItsPositionAndXYTrunksAreNotTurned) {
    auto trunks = Trunks(Batch(2, false, game::Plane::XY));
    ASSERT_EQ(trunks.size(), 4u);
    // In the XY plane the position is read from x and y, so the batch at (100, 0, 200) starts at
    // (100, 0). The last of the four has index 1 on both axes and lies 10 further on each.
    EXPECT_EQ(trunks[0]->worldPosition_f(), Vector2(100, 0));
    EXPECT_EQ(trunks[3]->worldPosition_f(), Vector2(110, 10));
    EXPECT_NEAR((trunks[0]->transform()->TransformDirection({0, 1, 0}) - Vector3(0, 1, 0)).magnitude(), 0.0f, 1e-5f);
}

TEST_F(BatchTest, ATemplateWithoutATrunkIsLoggedAndMakesNone) {
    // Batch() already steps the frame in which the trunks are made, so the capture must be in
    // place before that call to catch the error.
    engine::LogCapture log;
    auto* batch = Batch(2, false, game::Plane::XZ, "update_circle_clipper");
    // The children are counted one frame later, so the test also notices a copy of the template
    // that was made and then left under the batch.
    game.StepFrames(1);
    EXPECT_TRUE(Trunks(batch).empty());
    EXPECT_EQ(batch->transform()->childCount(), 0);
    EXPECT_TRUE(log.Contains("has no DestructibleTrunk", engine::LogLevel::Error));
}

} // namespace
