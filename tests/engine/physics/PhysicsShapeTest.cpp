// Exact geometry of the collision shapes: ray and sphere casts, overlaps and
// contacts, against spheres, capsules and (rotated) boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/physics/Shape.h"

namespace engine {
namespace {

// Largest allowed error per component for distances, points, normals, separations and box corners.
// It leaves room for expected values written in rounded form, such as the 0.70711 in the normal of
// box_turned_45.
constexpr float kTol = 1e-3f;

// Builds a box from its centre, its half sizes and a rotation. The half sizes are measured along
// the box's own axes, so {1, 1, 2} is 4 long on its local z however it is turned.
WorldShape BoxAt(const Vector3& center, const Vector3& half,
                 const Quaternion& rotation = Quaternion::identity()) {
    // The rotated right, up and forward axes go in the same order as half.x, half.y and half.z.
    // Swapping two of them would give a box of another shape as soon as the half sizes differ.
    return WorldShape::Box(center, rotation * Vector3::right(), rotation * Vector3::up(),
                           rotation * Vector3::forward(), half);
}

// Compares component by component with non-fatal checks, so one run reports each component that is
// off. The failing line is in this helper, so `what` is needed to tell which vector was wrong.
void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTol) << what;
    EXPECT_NEAR(actual.y, expected.y, kTol) << what;
    EXPECT_NEAR(actual.z, expected.z, kTol) << what;
}

// One row of the cast table: a ray or a swept sphere against a single shape, with the hit it must
// give.
struct CastCase {
    // Becomes the test's name suffix, so it must be unique within the table and hold just letters,
    // digits and underscores, as GoogleTest requires.
    const char* name;
    WorldShape shape;
    Vector3 origin;
    // Normalized by the test before the cast, so it need not be of unit length but must not be
    // zero.
    Vector3 direction;
    float radius; // 0: a ray
    // Limits the travel along the unit direction: sphere_beyond_reach stops at 3.9, just short of
    // the surface at 4.
    float maxDistance;
    // Empty means the cast must report no hit. That covers casts that start inside the shape or
    // already overlapping it, as well as plain misses.
    std::optional<SurfaceHit> expected;
};

class ShapeCast : public ::testing::TestWithParam<CastCase> {};

// For a sweep, the distance is how far the sphere's centre travels, while the point lies on the
// shape. In sweep_sphere the near surface is at z = 4 and the radius is 0.5, so the distance is
// 3.5 but the point is (0, 0, 4).
TEST_P(ShapeCast, FindsTheFirstEntry) {
    const CastCase& c = GetParam();
    SurfaceHit hit;
    Vector3 dir = c.direction.normalized();
    // A radius of exactly 0 takes the ray function, so the rows with 0 do not exercise the sphere
    // cast.
    bool found = c.radius > 0.0f ? SphereCastShape(c.shape, c.origin, dir, c.radius, c.maxDistance, hit)
                                 : RaycastShape(c.shape, c.origin, dir, c.maxDistance, hit);
    // Has to be fatal: if a hit came back where none is expected, the checks below would
    // dereference an empty optional.
    ASSERT_EQ(found, c.expected.has_value());
    // Here both sides agree on a miss, and there is no hit to compare.
    if (!found) return;
    EXPECT_NEAR(hit.distance, c.expected->distance, kTol);
    ExpectNear(hit.point, c.expected->point, "point");
    ExpectNear(hit.normal, c.expected->normal, "normal");
}

const float kInf = Mathf::Infinity;
// Half the diagonal of a 2 by 2 square, used by box_turned_45. The nearest edge of that box is at
// z = 10 - 1.414 = 8.586, and a ray offset by 0.5 in x meets the 45 degree face 0.5 further on, at
// 9.086.
const float kRoot2 = std::sqrt(2.0f);

// In sweep_box_edge the centre runs at x = 1.2, 0.2 beside the edge at x = 1. A sphere of radius
// 0.5 touches that edge when its centre is sqrt(0.25 - 0.04) = sqrt(0.21), about 0.458, before z =
// 4, which gives a distance of 3.542. The normal is the offset from edge to centre divided by the
// radius: (0.4, 0, -0.917). At x = 1.6 the gap is 0.6, more than the radius, so sweep_passes_box
// misses.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeCast,
    ::testing::Values(
        CastCase{"sphere_front",
                 WorldShape::Sphere({0, 0, 5}, 1),
                 {0, 0, 0},
                 {0, 0, 1},
                 0,
                 kInf,
                 SurfaceHit{4, {0, 0, 4}, {0, 0, -1}}},
        CastCase{
            "sphere_aside", WorldShape::Sphere({0, 0, 5}, 1), {0, 0, 0}, {1, 0, 0}, 0, kInf, std::nullopt},
        CastCase{"sphere_from_inside",
                 WorldShape::Sphere({0, 0, 0}, 1),
                 {0, 0, 0.5f},
                 {0, 0, 1},
                 0,
                 kInf,
                 std::nullopt},
        CastCase{
            "sphere_behind", WorldShape::Sphere({0, 0, -5}, 1), {0, 0, 0}, {0, 0, 1}, 0, kInf, std::nullopt},
        CastCase{"sphere_beyond_reach",
                 WorldShape::Sphere({0, 0, 5}, 1),
                 {0, 0, 0},
                 {0, 0, 1},
                 0,
                 3.9f,
                 std::nullopt},
        CastCase{"box_face",
                 BoxAt({0, 0, 5}, {1, 1, 1}),
                 {0, 0.5f, 0},
                 {0, 0, 1},
                 0,
                 kInf,
                 SurfaceHit{4, {0, 0.5f, 4}, {0, 0, -1}}},
        CastCase{"box_from_above",
                 BoxAt({3, 1, 0}, {1, 1, 2}),
                 {3, 10, 1},
                 {0, -1, 0},
                 0,
                 kInf,
                 SurfaceHit{8, {3, 2, 1}, {0, 1, 0}}},
        CastCase{"box_turned_45",
                 BoxAt({0, 0, 10}, {1, 1, 1}, Quaternion::Euler(0, 45, 0)),
                 {0.5f, 0, 0},
                 {0, 0, 1},
                 0,
                 kInf,
                 SurfaceHit{10 - kRoot2 + 0.5f, {0.5f, 0, 10 - kRoot2 + 0.5f}, {0.70711f, 0, -0.70711f}}},
        CastCase{"box_from_inside", BoxAt({0, 0, 0}, {1, 1, 1}), {0, 0, 0}, {0, 0, 1}, 0, kInf, std::nullopt},
        CastCase{"capsule_side",
                 WorldShape::Capsule({0, -1, 5}, {0, 1, 5}, 0.5f),
                 {0, 0, 0},
                 {0, 0, 1},
                 0,
                 kInf,
                 SurfaceHit{4.5f, {0, 0, 4.5f}, {0, 0, -1}}},
        CastCase{"capsule_cap",
                 WorldShape::Capsule({0, -1, 5}, {0, 1, 5}, 0.5f),
                 {0, 5, 5},
                 {0, -1, 0},
                 0,
                 kInf,
                 SurfaceHit{3.5f, {0, 1.5f, 5}, {0, 1, 0}}},
        CastCase{"capsule_along_axis_from_beyond_end",
                 WorldShape::Capsule({0, 0, 2}, {0, 0, 6}, 1),
                 {0, 0, 0},
                 {0, 0, 1},
                 0,
                 kInf,
                 SurfaceHit{1, {0, 0, 1}, {0, 0, -1}}},
        CastCase{"capsule_from_inside",
                 WorldShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f),
                 {0, 0.8f, 0},
                 {1, 0, 0},
                 0,
                 kInf,
                 std::nullopt},
        CastCase{"sweep_sphere",
                 WorldShape::Sphere({0, 0, 5}, 1),
                 {0, 0, 0},
                 {0, 0, 1},
                 0.5f,
                 kInf,
                 SurfaceHit{3.5f, {0, 0, 4}, {0, 0, -1}}},
        CastCase{"sweep_box_face",
                 BoxAt({0, 0, 5}, {1, 1, 1}),
                 {0, 0, 0},
                 {0, 0, 1},
                 0.5f,
                 kInf,
                 SurfaceHit{3.5f, {0, 0, 4}, {0, 0, -1}}},
        CastCase{"sweep_box_edge",
                 BoxAt({0, 0, 5}, {1, 1, 1}),
                 {1.2f, 0, 0},
                 {0, 0, 1},
                 0.5f,
                 kInf,
                 SurfaceHit{4 - std::sqrt(0.21f), {1, 0, 4}, {0.4f, 0, -std::sqrt(0.21f) / 0.5f}}},
        CastCase{"sweep_passes_box",
                 BoxAt({0, 0, 5}, {1, 1, 1}),
                 {1.6f, 0, 0},
                 {0, 0, 1},
                 0.5f,
                 kInf,
                 std::nullopt},
        CastCase{"sweep_starts_overlapping",
                 BoxAt({0, 0, 5}, {1, 1, 1}),
                 {0, 0, 3.8f},
                 {0, 0, 1},
                 0.5f,
                 kInf,
                 std::nullopt},
        CastCase{"sweep_capsule",
                 WorldShape::Capsule({-3, 0, 5}, {3, 0, 5}, 0.5f),
                 {0, 0, 0},
                 {0, 0, 1},
                 0.5f,
                 kInf,
                 SurfaceHit{4, {0, 0, 4.5f}, {0, 0, -1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// One row of the contact table. The order of the two shapes matters, because swapping them
// reverses the expected normal.
struct ContactCase {
    const char* name;
    WorldShape a;
    WorldShape b;
    // Gap between the surfaces, negative by the depth when they overlap: centres 1.5 apart with
    // radii 1 and 1 give -0.5.
    float separation;
    // The way the first shape has to move to leave the second. A sphere above a box gets (0, 1,
    // 0), and the box given first against such a sphere gets (0, -1, 0).
    Vector3 normal; // from b towards a
};

class ShapeContactTest : public ::testing::TestWithParam<ContactCase> {};

// Checks the contact against the table, then, for overlapping pairs, checks that separation and
// normal work together as a push that resolves the overlap.
TEST_P(ShapeContactTest, GivesGapAndDirection) {
    const ContactCase& c = GetParam();
    ShapeContact contact = ContactBetween(c.a, c.b);
    EXPECT_NEAR(contact.separation, c.separation, kTol);
    ExpectNear(contact.normal, c.normal, "normal");
    // Moving the first shape by the contact's push just separates the pair.
    if (c.separation < 0.0f) {
        WorldShape moved = c.a;
        // The separation is negative here, so negating it gives a push along the normal. In
        // spheres_overlapping it is (0, 0.5, 0), which lifts the centre from y = 1.5 to 2, the sum
        // of the radii.
        Vector3 push = contact.normal * -contact.separation;
        // The centre and both segment ends are shifted alike, so the copy is a plain translation
        // whichever kind of shape it is.
        moved.center += push;
        moved.segmentA += push;
        moved.segmentB += push;
        // The wider tolerance applies to a contact computed afresh from the moved shape, and a
        // small gap or overlap either way passes.
        EXPECT_NEAR(ContactBetween(moved, c.b).separation, 0.0f, 1e-2f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeContactTest,
    ::testing::Values(ContactCase{"spheres_apart",
                                  WorldShape::Sphere({3, 0, 0}, 1),
                                  WorldShape::Sphere({0, 0, 0}, 1),
                                  1,
                                  {1, 0, 0}},
                      ContactCase{"spheres_overlapping",
                                  WorldShape::Sphere({0, 1.5f, 0}, 1),
                                  WorldShape::Sphere({0, 0, 0}, 1),
                                  -0.5f,
                                  {0, 1, 0}},
                      ContactCase{"sphere_on_box_top",
                                  WorldShape::Sphere({0.3f, 1.8f, 0}, 1),
                                  BoxAt({0, 0, 0}, {2, 1, 2}),
                                  -0.2f,
                                  {0, 1, 0}},
                      ContactCase{"sphere_centre_inside_box",
                                  WorldShape::Sphere({1.8f, 0, 0}, 0.5f),
                                  BoxAt({0, 0, 0}, {2, 1, 2}),
                                  -0.7f,
                                  {1, 0, 0}},
                      ContactCase{"box_against_sphere",
                                  BoxAt({0, 0, 0}, {2, 1, 2}),
                                  WorldShape::Sphere({0, 1.8f, 0}, 1),
                                  -0.2f,
                                  {0, -1, 0}},
                      ContactCase{"capsule_through_wall",
                                  WorldShape::Capsule({-0.2f, 0.5f, 0}, {-0.2f, 2.5f, 0}, 0.5f),
                                  BoxAt({1, 1, 0}, {1, 3, 3}),
                                  -0.3f,
                                  {-1, 0, 0}},
                      ContactCase{"capsule_lying_on_box",
                                  WorldShape::Capsule({-3, 1.4f, 0}, {3, 1.4f, 0}, 0.5f),
                                  BoxAt({0, 0, 0}, {1, 1, 1}),
                                  -0.1f,
                                  {0, 1, 0}},
                      ContactCase{"capsules_crossing",
                                  WorldShape::Capsule({-2, 0, 0}, {2, 0, 0}, 0.5f),
                                  WorldShape::Capsule({0, -2, 0.8f}, {0, 2, 0.8f}, 0.5f),
                                  -0.2f,
                                  {0, 0, -1}},
                      ContactCase{"boxes_side_by_side",
                                  BoxAt({1.9f, 0, 0}, {1, 1, 1}),
                                  BoxAt({0, 0, 0}, {1, 1, 1}),
                                  -0.1f,
                                  {1, 0, 0}},
                      ContactCase{"box_turned_against_box",
                                  BoxAt({0, 2.3f, 0}, {1, 1, 1}, Quaternion::Euler(0, 45, 0)),
                                  BoxAt({0, 0, 0}, {1, 1.5f, 1}),
                                  -0.2f,
                                  {0, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShapeOverlap, TouchingCountsAndTheAabbHoldsTheShape) {
    struct Case {
        WorldShape shape;
        Vector3 center;
        float radius;
        bool overlaps;
    };
    // The corner rows differ by little: at 1.7 the gap to the corner is (0.7, 0.7), length 0.99,
    // within the radius 1, while at 1.8 it is 1.13. The turned box reaches x = 1.414, so a sphere
    // at 2.3 overlaps it, though it would miss the same box unturned.
    const Case cases[] = {
        {WorldShape::Sphere({0, 0, 0}, 1), {2, 0, 0}, 1, true},
        {WorldShape::Sphere({0, 0, 0}, 1), {2.01f, 0, 0}, 1, false},
        {WorldShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f), {0, 2.4f, 0}, 1, true},
        {WorldShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f), {1.6f, 0, 0}, 1, false},
        {BoxAt({0, 0, 0}, {1, 1, 1}), {1.7f, 1.7f, 0}, 1, true}, // corner within reach
        {BoxAt({0, 0, 0}, {1, 1, 1}), {1.8f, 1.8f, 0}, 1, false},
        {BoxAt({0, 0, 0}, {1, 1, 1}, Quaternion::Euler(0, 45, 0)), {2.3f, 0, 0}, 1, true},
        {BoxAt({0, 0, 0}, {1, 1, 1}), {0, 0, 0}, 0.1f, true}, // wholly inside
    };
    for (const Case& c : cases) {
        // Non-fatal, so the remaining rows still run. The message gives x and y, which suffices
        // because each centre has z = 0.
        EXPECT_EQ(SphereOverlapsShape(c.shape, c.center, c.radius), c.overlaps)
            << "sphere at " << c.center.x << "," << c.center.y;
    }

    Vector3 min, max;
    // A quarter turn about y swaps the x and z half sizes, so {1, 2, 3} spans 3, 2 and 1 either
    // side of the centre. With the centre at x = 1 that gives x from -2 to 4.
    BoxAt({1, 0, 0}, {1, 2, 3}, Quaternion::Euler(0, 90, 0)).Aabb(min, max);
    ExpectNear(min, {-2, -2, -1}, "turned box min");
    ExpectNear(max, {4, 2, 1}, "turned box max");
    // The segment's bounds grow by the radius on every side, so y runs from 0 - 0.5 to 2 + 0.5.
    // The same min and max are reused, so this call must overwrite the box's values.
    WorldShape::Capsule({0, 0, 0}, {0, 2, 0}, 0.5f).Aabb(min, max);
    ExpectNear(min, {-0.5f, -0.5f, -0.5f}, "capsule min");
    ExpectNear(max, {0.5f, 2.5f, 0.5f}, "capsule max");
}

} // namespace
} // namespace engine
