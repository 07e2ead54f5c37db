// Conversions to clipper points, the ear-clipping triangulation, rectangles and
// the two brushes' strokes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/object/Lifetime.h"
#include "engine/object/Transform.h"
#include "fx/terrain/StaticCircleClipper.h"
#include "fx/terrain/Triangulate.h"
#include "fx/terrain/UpdateCircleClipper.h"
#include "fx/terrain/VectorEx.h"
#include "tests/fx/terrain/TerrainFixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using game::Triangulate;
using game::VectorEx;
using terrain_test::Recorder;

// `in` is a ground position in world units; `x` and `y` are the expected clipper integers at
// 100000 per unit, so 1.5 becomes 150000.
struct ConversionCase {
    Vector2 in;
    int64_t x, y;
};

// The small inputs tell truncation from its neighbours: 0.000019 scales to 1.9 and gives 1 where
// rounding gives 2, and -0.000004 scales to -0.4 and gives 0 where flooring gives -1.
TEST(VectorExTest, ToVector2iMultipliesInSinglePrecisionAndTruncatesTowardZero) {
    const ConversionCase cases[] = {
        {{1.5f, -2.25f}, 150000, -225000},
        {{-0.000004f, 0.0f}, 0, 0},
        {{0.000019f, -0.000019f}, 1, -1},
    };
    for (const auto& c : cases) {
        const auto p = VectorEx::ToVector2i(c.in);
        EXPECT_EQ(p.X, c.x) << c.in.x;
        EXPECT_EQ(p.Y, c.y) << c.in.y;
    }
}

// Casting a float outside the int64 range, or a NaN, is undefined in C++, so the conversion has to
// settle these inputs before the cast. 1e30 scaled by 100000 still fits a float, but lies far
// beyond the largest int64.
TEST(VectorExTest, PointsBeyondTheIntegerRangeSaturateAndNaNGivesZero) {
    const float inf = std::numeric_limits<float>::infinity();
    const auto big = VectorEx::ToVector2i({1e30f, -inf});
    EXPECT_EQ(big.X, std::numeric_limits<int64_t>::max());
    EXPECT_EQ(big.Y, std::numeric_limits<int64_t>::min());
    EXPECT_EQ(VectorEx::ToVector2i({std::nanf(""), 2.0f}).X, 0);
    // The largest int64 minus -5 would overflow, which is undefined for signed integers; the
    // subtraction has to stop at the limit instead.
    const auto far = VectorEx::Subtract(ClipperLib::IntPoint(std::numeric_limits<int64_t>::max(), 0),
                                        ClipperLib::IntPoint(-5, 0));
    EXPECT_EQ(far.X, std::numeric_limits<int64_t>::max()) << "no wrap-around";
}

TEST(VectorExTest, ProjectionAndBackConversion) {
    EXPECT_EQ(VectorEx::ToVector2f({1, 2, 3}, game::Plane::XY), Vector2(1, 2));
    EXPECT_EQ(VectorEx::ToVector2f({1, 2, 3}, game::Plane::XZ), Vector2(1, 3));
    // A plane value outside the enum falls through to the zero vector, so a bad setting collapses
    // points to the origin without raising an error.
    EXPECT_EQ(VectorEx::ToVector2f({1, 2, 3}, static_cast<game::Plane>(7)), Vector2(0, 0));
    // The way back divides by the same 100000 and leaves the third component at 0; the plane a
    // point came from is not restored.
    EXPECT_EQ(VectorEx::ToVector3f(ClipperLib::IntPoint(150000, -25000)), Vector3(1.5f, -0.25f, 0));
    EXPECT_EQ(VectorEx::ScaleVector3({100000, 200000, -50000}), Vector3(1, 2, -0.5f));
}

// Corners lie on the unit circle starting at (1, 0), and the sign of the angle sets the winding.
// With n = 4 and clockwise, corner 1 is at -90 degrees, which is (0, -1).
std::vector<Vector3> RegularPolygon(int n, bool clockwise) {
    std::vector<Vector3> out;
    for (int i = 0; i < n; ++i) {
        const float a = (clockwise ? -1.0f : 1.0f) * 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        out.emplace_back(std::cos(a), std::sin(a), 0.0f);
    }
    return out;
}

// The exact index order is checked, not just the coverage. Five corners give 3 triangles: 0 1 2, 0
// 2 3 and 0 3 4, as when the corner next to 0 is cut off each time.
TEST(TriangulateTest, AClockwiseConvexOutlineFansFromTheFirstCorner) {
    for (int n : {4, 5, 10, 12}) {
        const std::vector<int> tris = Triangulate::Execute(RegularPolygon(n, true));
        ASSERT_EQ(tris.size(), static_cast<size_t>(3 * (n - 2))) << n;
        for (int t = 0; t < n - 2; ++t) {
            EXPECT_EQ(tris[static_cast<size_t>(3 * t)], 0);
            EXPECT_EQ(tris[static_cast<size_t>(3 * t + 1)], t + 1);
            EXPECT_EQ(tris[static_cast<size_t>(3 * t + 2)], t + 2);
        }
    }
}

// Winding decides the result from four corners up, so callers must pass clockwise outlines or get
// no triangles. Exactly three corners come back as 0 1 2 whatever their winding, and fewer than
// three give an empty list.
TEST(TriangulateTest, CounterClockwiseOutlinesOfFourOrMoreGiveNothingButATriangleIsKept) {
    for (int n : {4, 6, 10}) EXPECT_TRUE(Triangulate::Execute(RegularPolygon(n, false)).empty()) << n;
    EXPECT_EQ(Triangulate::Execute(RegularPolygon(3, false)), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(Triangulate::Execute(RegularPolygon(2, true)).empty());
    EXPECT_TRUE(Triangulate::Execute(std::vector<Vector3>{}).empty());
}

TEST(TriangulateTest, ACollinearCornerIsCutAsADegenerateEar) {
    // (0,1) (1,1) (2,1) are collinear; nothing lies strictly inside that corner.
    const std::vector<Vector3> outline = {{0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {1, 0, 0}};
    const std::vector<int> tris = Triangulate::Execute(outline);
    ASSERT_EQ(tris.size(), 6u);
    EXPECT_EQ((std::vector<int>(tris.begin(), tris.begin() + 3)), (std::vector<int>{0, 1, 2}));
    // Three points on one line span no area, yet they count as clockwise. That lets the flat
    // corner be cut, so the four corners still yield two triangles.
    EXPECT_TRUE(Triangulate::TriangleIsClockwise({0, 1}, {1, 1}, {2, 1}));
}

// Corner (0,1,2) covers x > 0, y > 0, x + y < 4, and vertex 3 at (1, 1) lies inside it. Cutting
// that ear would fill the notch, so a different corner has to go first.
TEST(TriangulateTest, AConcaveOutlineSkipsTheCornerThatHoldsAnotherVertex) {
    // A clockwise arrow whose first corner (0,1,2) would swallow vertex 3.
    const std::vector<Vector3> outline = {{0, 0, 0}, {0, 4, 0}, {4, 0, 0}, {1, 1, 0}};
    const std::vector<int> tris = Triangulate::Execute(outline);
    ASSERT_EQ(tris.size(), 6u);
    for (size_t t = 0; t < tris.size(); t += 3) {
        EXPECT_FALSE(tris[t] == 0 && tris[t + 1] == 1 && tris[t + 2] == 2) << "that corner holds (1, 1)";
    }
    // Containment is strict: (0, 2) sits on the side x = 0 and is not inside. A vertex that merely
    // touches an ear's edge therefore does not block the cut.
    EXPECT_FALSE(Triangulate::TriangleContainsPoint({0, 0}, {0, 4}, {4, 0}, {0, 2})) << "on an edge";
    EXPECT_TRUE(Triangulate::TriangleContainsPoint({0, 0}, {0, 4}, {4, 0}, {1, 1}));
}

TEST(ClipBoundsTest, RectanglesTouchingAtAnEdgeOrACornerOverlap) {
    const game::ClipBounds a{{0, 0}, {1, 1}};
    struct Case {
        game::ClipBounds b;
        bool overlap;
    };
    const Case cases[] = {
        {{{1, 0}, {2, 1}}, true},          // shares the right edge
        {{{1, 1}, {2, 2}}, true},          // shares a corner
        {{{0.5f, 0.5f}, {3, 3}}, true},    // crosses
        {{{1.001f, 0}, {2, 1}}, false},    // apart on x
        {{{0, -2}, {1, -0.001f}}, false},  // apart on y
    };
    // Each pair is tested both ways round, since the result must not depend on which rectangle
    // asks.
    for (const auto& c : cases) {
        EXPECT_EQ(a.Overlap(c.b), c.overlap);
        EXPECT_EQ(c.b.Overlap(a), c.overlap);
    }
}

class BrushTest : public ::testing::Test {
protected:
    // googletest builds a new fixture for each test, so every brush test starts with its own
    // harness and none sees another's objects or strokes.
    support::GameHarness game;
};

// The brush at (3, 0, 5) works on the ground as (x, z) = (3, 5) with radius 1, so its rectangle
// runs from (2, 4) to (4, 6). Its ten corners fan into 8 triangles, hence 24 indices.
TEST_F(BrushTest, StaticCircleStartsBelowTheCentreAndRunsClockwiseWithUnitNormals) {
    auto* recorder = Recorder();
    engine::GameObject* go = engine::GameObject::Create("Brush");
    go->transform()->SetPosition({3, 0, 5});
    auto* brush = go->AddComponent<game::StaticCircleClipper>();
    brush->Diameter = 2.0f;
    brush->Clip();
    ASSERT_EQ(recorder->strokes.size(), 1u);
    const auto& s = recorder->strokes[0];
    EXPECT_EQ(s.source, go) << "no Source: the brush's own object";
    ASSERT_EQ(s.verts.size(), 10u);
    // A tolerance of 2 clipper units is 0.00002 world units, enough to absorb the float sine and
    // cosine and the truncation.
    EXPECT_NEAR(static_cast<double>(s.verts[0].X), 300000, 2);
    EXPECT_NEAR(static_cast<double>(s.verts[0].Y), 400000, 2) << "straight below the centre (5 - 1)";
    EXPECT_LT(ClipperLib::Area(s.verts), 0) << "clockwise with the second axis up";
    EXPECT_EQ(s.bounds.lowerPoint, Vector2(2, 4));
    EXPECT_EQ(s.bounds.upperPoint, Vector2(4, 6));
    const engine::Mesh& mesh = brush->GetMesh();
    EXPECT_EQ(mesh.indexCount(), 3 * 8);
    for (const Vector3& n : mesh.normals()) EXPECT_NEAR(n.magnitude(), 1.0f, 1e-5f);
    EXPECT_TRUE(mesh.isDynamic());
}

// The rectangle comes from the diameter and not from the corners: 15 / 2 = 7.5 around the origin
// even with no corners at all. A set Source replaces the brush's own object as the stroke's cause.
TEST_F(BrushTest, StaticCircleWithoutCornersSendsAnEmptyPolygonButKeepsItsRectangle) {
    auto* recorder = Recorder();
    engine::GameObject* source = engine::GameObject::Create("Cause");
    auto* brush = engine::GameObject::Create("Brush")->AddComponent<game::StaticCircleClipper>();
    brush->SegmentCount = 0;
    brush->Diameter = 15.0f;
    brush->Source = engine::Ref<engine::GameObject>(source);
    brush->Clip();
    ASSERT_EQ(recorder->strokes.size(), 1u);
    EXPECT_TRUE(recorder->strokes[0].verts.empty());
    EXPECT_EQ(recorder->strokes[0].meshVertices, 0);
    EXPECT_EQ(recorder->strokes[0].bounds.upperPoint, Vector2(7.5f, 7.5f));
    EXPECT_EQ(recorder->strokes[0].source, source);
}

TEST_F(BrushTest, ClipOnStartFiresOnce) {
    auto* recorder = Recorder();
    auto* brush = engine::GameObject::Create("Brush")->AddComponent<game::StaticCircleClipper>();
    // The flag is set after the component is added, so it has to be read when the frames run.
    // Three frames show that later ones do not fire again.
    brush->ClipOnStart = true;
    game.StepFrames(3);
    EXPECT_EQ(recorder->strokes.size(), 1u);
}

// The object is placed before the component is added, so the brush begins its life at `at` and the
// placement itself cannot count as movement.
game::UpdateCircleClipper* MovingBrush(Vector3 at, int segments = 10) {
    engine::GameObject* go = engine::GameObject::Create("MovingBrush");
    go->transform()->SetPosition(at);
    auto* brush = go->AddComponent<game::UpdateCircleClipper>();
    brush->SegmentCount = segments;
    return brush;
}

// The band joins a half circle around the old position to one around the new. An odd segment count
// splits unevenly, 5 + 6 for nine, and the mesh still has two triangles fewer than corners: 27
// indices for 11 corners, 30 for 12.
TEST_F(BrushTest, MovingBandHasTwelveCornersForTenAndFivePlusSixForNine) {
    struct Case {
        int segments;
        size_t trailing, leading;
    };
    for (const Case c : {Case{10, 6, 6}, Case{9, 5, 6}}) {
        auto* recorder = Recorder();
        auto* brush = MovingBrush({0, 0, 0}, c.segments);
        // One frame at rest gives the brush its starting point; the next frame then sees a move
        // from x = 0 to x = 5.
        game.StepFrames(1);
        brush->transform()->SetPosition({5, 0, 0});
        game.StepFrames(1);
        ASSERT_EQ(recorder->strokes.size(), 1u) << c.segments;
        const auto& verts = recorder->strokes[0].verts;
        ASSERT_EQ(verts.size(), c.trailing + c.leading);
        // The trailing half circle lies around the start (x <= 0.6), the leading one around the end.
        for (size_t i = 0; i < verts.size(); ++i) {
            const bool trailing = i < c.trailing;
            // 300000 is x = 3, between the two halves: with radius 0.6 the trailing corners reach
            // 0.6 at most and the leading ones start at 4.4.
            EXPECT_EQ(verts[i].X < 300000, trailing) << c.segments << " corner " << i;
        }
        // Corner 0 on the right of the motion (+x): -z.
        EXPECT_NEAR(static_cast<double>(verts[0].Y), -60000, 2);
        EXPECT_LT(ClipperLib::Area(verts), 0) << "clockwise";
        EXPECT_EQ(recorder->strokes[0].meshIndices, 3 * static_cast<int>(verts.size() - 2));
        // Both objects go before the next case, so the second pass works with one brush and one
        // recorder of its own.
        engine::Destroy(brush->gameObject());
        engine::Destroy(recorder->gameObject());
        game.StepFrames(1);
    }
}

// There is no minimum distance: 0.0001 units, only 10 clipper units, already makes a stroke. The
// three frames after it add none, because the new place has become the one the next move is
// measured from.
TEST_F(BrushTest, MovingBrushSendsOneStrokePerFrameOfMovementHoweverSmallAndNoneStandingStill) {
    auto* recorder = Recorder();
    auto* brush = MovingBrush({0, 0, 0});
    game.StepFrames(5);
    EXPECT_TRUE(recorder->strokes.empty()) << "still: no stroke";
    brush->transform()->SetPosition({0.0001f, 0, 0});
    game.StepFrames(1);
    EXPECT_EQ(recorder->strokes.size(), 1u) << "a tiny move is one stroke";
    game.StepFrames(3);
    EXPECT_EQ(recorder->strokes.size(), 1u);
    EXPECT_EQ(recorder->strokes[0].source, brush->gameObject());
}

TEST_F(BrushTest, MovingBrushWithoutCornersSendsAnEmptyPolygonWithItsRectangle) {
    auto* recorder = Recorder();
    auto* brush = MovingBrush({0, 0, 0}, 0);
    game.StepFrames(1);
    brush->transform()->SetPosition({1, 0, 1});
    game.StepFrames(1);
    ASSERT_EQ(recorder->strokes.size(), 1u);
    EXPECT_TRUE(recorder->strokes[0].verts.empty());
    // The lower corner 0.4 is the new position, 1, less the brush's radius, 0.6.
    EXPECT_EQ(recorder->strokes[0].bounds.lowerPoint, Vector2(0.4f, 0.4f));
}

TEST_F(BrushTest, LiftedBrushStartsItsNextStrokeWhereItWasSetDown) {
    auto* recorder = Recorder();
    auto* brush = MovingBrush({0, 0, 0});
    game.StepFrames(1);
    // The jump also has to move the remembered start. The next stroke then runs from 10 to 11 and
    // reaches back only to x = 9.4, or 940000; a band from the old place would have corners near
    // 0.
    brush->MoveWithoutStroke({10, 0, 10});
    game.StepFrames(2);
    EXPECT_TRUE(recorder->strokes.empty());
    brush->transform()->SetPosition({11, 0, 10});
    game.StepFrames(1);
    ASSERT_EQ(recorder->strokes.size(), 1u);
    for (const auto& p : recorder->strokes[0].verts) EXPECT_GT(p.X, 900000) << "nothing near the old place";
}

// The line is unbounded: (3, 7) lies past the end at y = 2, yet its distance is 3, straight across
// to x = 0. Because a and b have unit length together, the distance needs no further division.
TEST(LineOverlapCheckTest, NormalisedLineAndDistance) {
    const game::UpdateCircleClipper::LineOverlapCheck line({0, 0}, {0, 2});
    EXPECT_NEAR(line.angle, 90.0f, 1e-4f);
    EXPECT_NEAR(line.GetDistance({3, 7}), 3.0f, 1e-5f);
    EXPECT_NEAR(line.a * line.a + line.b * line.b, 1.0f, 1e-6f);
}

} // namespace
