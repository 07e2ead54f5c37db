// Handedness, rotations, rounding and the shared random generator.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <set>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/SameBits.h"
#include "engine/util/Random.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;
using enginetest::ExpectNear;

namespace {

// The turns are pinned by direction, not by angle: a mirrored convention would keep each angle at
// 90 degrees but swap left with right or up with down.
TEST(Handedness, PositiveYawTurnsForwardTowardsRight) {
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::Euler(0, -90, 0) * Vector3::forward(), Vector3::left());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());  // positive pitch looks down
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
    ExpectNear(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
}

TEST(Quaternion, LookRotationPointsForwardAndKeepsUp) {
    struct Case {
        Vector3 forward;
        Vector3 up;
    };
    // The directions are not all of length 1, and the fourth is almost straight down, where
    // forward and up leave little to build the right axis from.
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}}, {{1, 1, 1}, {0, 1, 0}}, {{0, -1, 0.001f}, {0, 1, 0}},
        {{0, 1, 0}, {0, 1, 0}},  // parallel to up: still looks along it
    };
    for (const Case& c : cases) {
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        ExpectNear(q * Vector3::forward(), c.forward.normalized());
        Vector3 up = q * Vector3::up();
        // Up cannot equal the requested up unless that is at right angles to forward, so only its
        // side is checked. Looking along up makes the product about 0, which is why a little below
        // zero is allowed.
        EXPECT_GE(Vector3::Dot(up, c.up), -1e-4f);
    }
    EXPECT_EQ(Quaternion::LookRotation(Vector3::right()).eulerAngles(), Vector3(0, 90, 0));
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
}

TEST(Quaternion, EulerRoundTrip) {
    const Vector3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 45, 5}, {80, 190, 300}, {0, 0, 0}};
    for (const Vector3& e : cases) {
        Quaternion q = Quaternion::Euler(e);
        // Compared as rotations because one turn has several sets of angles: 350 and -10, for one,
        // are the same pitch but not the same number.
        Quaternion back = Quaternion::Euler(q.eulerAngles());
        EXPECT_NEAR(Quaternion::Angle(q, back), 0.0f, 0.05f) << e.x << "," << e.y << "," << e.z;
    }
    ExpectNear(Quaternion::Euler(10, 20, 30).eulerAngles(), {10, 20, 30}, 1e-3f);
}

TEST(Quaternion, InterpolationAndTurning) {
    Quaternion a = Quaternion::identity(), b = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)), 0.0f, 0.05f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::RotateTowards(a, b, 30), Quaternion::Euler(0, 30, 0)), 0.0f, 0.05f);
    // The two are 90 degrees apart, so a step of 200 ends on the target instead of passing it.
    EXPECT_EQ(Quaternion::RotateTowards(a, b, 200), b);
    EXPECT_EQ(Quaternion::Inverse(b) * b, Quaternion::identity());
    ExpectNear(Quaternion::AngleAxis(90, Vector3::up()) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::FromToRotation(Vector3::up(), Vector3::forward()) * Vector3::up(), Vector3::forward());
}

TEST(Vector3, RotateTowardsLimitsTheAngle) {
    // The limit is in radians, while Angle reports degrees. 30 from the start and 60 from the goal
    // add up to the full 90, so the result lies on the arc between them.
    Vector3 r = Vector3::RotateTowards(Vector3::forward(), Vector3::right(), 30 * Mathf::Deg2Rad, 0);
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), r), 30.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Angle(r, Vector3::right()), 60.0f, 1e-3f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f, 1e-3f);
    EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
}

TEST(Matrix4x4, TrsAndInverse) {
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    // Scale, then turn, then move: (0, 0, 1) becomes (0, 0, 2), the quarter turn makes it (2, 0,
    // 0), and the translation gives (3, 2, 3). MultiplyVector below leaves out the last part.
    ExpectNear(m.MultiplyPoint3x4({0, 0, 1}), {3, 2, 3});
    ExpectNear(m.inverse().MultiplyPoint3x4({3, 2, 3}), {0, 0, 1});
    ExpectNear(m.MultiplyVector({0, 0, 1}), {2, 0, 0});
    ExpectNear(m.lossyScale(), {2, 2, 2});
    // A scale of zero cannot be undone; the inverse is then the zero matrix rather than
    // infinities.
    EXPECT_EQ(Matrix4x4::Scale({0, 1, 1}).inverse(), Matrix4x4::zero());
    Matrix4x4 p = Matrix4x4::Perspective(90, 1, 1, 100);
    ExpectNear(p.MultiplyPoint({0, 0, 1}), {0, 0, -1});
    ExpectNear(p.MultiplyPoint({0, 0, 100}), {0, 0, 1}, 1e-3f);
}

// Each row of a point's transform is summed left to right, column 0 first and the translation
// last, whatever the point: values whose sums round differently in another order, and ones
// that are not finite, must come out as the row written out gives them, bit for bit.
TEST(Matrix4x4, APointsTransformSumsEachRowLeftToRight) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float rows[3][4];
        Vector3 p;
    };
    // In the first row 1e8f + 1 rounds back to 1e8f, as floats are 8 apart there; taking away 1e8f
    // leaves 0 and the sum is 0.5. Adding the two large values first would give 1.5.
    const Case cases[] = {
        {{{1e8f, 1, -1e8f, 0.5f}, {1, 1e8f, 0.25f, -1e8f}, {-1e8f, 0.75f, 1e8f, 3}}, {1, 1, 1}},
        {{{0.1f, 0.2f, 0.3f, 1e-8f}, {3e-8f, -1, 1, 1e-8f}, {1, 1e-8f, -1, 1e-8f}}, {1e7f, -3, 3}},
        {{{-0.0f, -0.0f, -0.0f, -0.0f}, {0, -0.0f, 0, -0.0f}, {inf, 1, 0, 0}}, {1, -1, 2}},
        {{{1, 2, 3, nan}, {inf, -inf, 0, 1}, {1, 1, 1, 1}}, {0, 1, inf}},
    };
    for (const Case& c : cases) {
        Matrix4x4 m;
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col) m.m(row, col) = c.rows[row][col];
        m.m(3, 3) = 1;
        const Vector3 got = m.MultiplyPoint3x4(c.p);
        for (int row = 0; row < 3; ++row) {
            const float* r = c.rows[row];
            const float want = r[0] * c.p.x + r[1] * c.p.y + r[2] * c.p.z + r[3];
            const float at = got[row];
            // Compares bits because == would accept +0 for -0 and reject a NaN that matches.
            EXPECT_EQ(std::memcmp(&at, &want, sizeof want), 0) << "row " << row << ": " << at << " against " << want;
        }
    }
}

// A matrix moved without turning has its inverse's translation alone worked out again: every
// entry must be the bits inverse() gives, wherever a zero's sign or a singular matrix could
// tell the two apart.
TEST(Matrix4x4, InverseAfterAMoveIsTheFullInverseBitForBit) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float tiny = std::numeric_limits<float>::denorm_min();
    struct Base {
        const char* name;
        Matrix4x4 m;
    };
    const Matrix4x4 child = Matrix4x4::TRS({-1, 0, 2}, Quaternion::Euler(0, 180, 0), {1, -1, 1}) *
                            Matrix4x4::TRS({0.5f, -0.5f, 0}, Quaternion::Euler(30, 0, 60), {2, 0.5f, 1});
    // The bottom row's zeros decide the signs of the zeros the translation enters the rest by.
    Matrix4x4 negativeZeros = Matrix4x4::TRS({}, Quaternion::Euler(0, 0, 90), {1, 2, 1});
    negativeZeros.m(3, 0) = negativeZeros.m(3, 2) = -0.0f;
    const Base bases[] = {
        {"identity (its adjugate full of zeros)", Matrix4x4::identity()},
        {"quarter turn", Matrix4x4::TRS({}, Quaternion::Euler(0, 90, 0), {1, 1, 1})},
        {"turned and scaled", Matrix4x4::TRS({}, Quaternion::Euler(10, 20, 30), {2, -3, 0.5f})},
        {"a product", child},
        {"negative zeros in the bottom row", negativeZeros},
        {"flattened (singular)", Matrix4x4::Scale({1, 0, 1})},
        {"scaled near the bound", Matrix4x4::Scale({1e11f, 1e11f, 1e11f})},
        {"scaled to underflow", Matrix4x4::Scale({1e-20f, 1e-20f, 1e-20f})},
    };
    // Each pair is a translation before and after the move. Both have the same sign on each axis,
    // with +0 counted as positive and -0 as negative: {0, 0, 0} may go to {5, 0, 1}, and {-0, -1,
    // -0} to {-3, -2, -0}.
    const Vector3 moves[][2] = {
        {{1, 2, 3}, {4, 5, 6}},
        {{-1, 2, -3}, {-1e11f, 7, -0.25f}},
        {{0, 0, 0}, {5, 0, 1}},
        {{-0.0f, -1, -0.0f}, {-3, -2, -0.0f}},
        {{tiny, -tiny, 1}, {1e-30f, -1e11f, 2}},
        {{1, 1, -1}, {0x1.fffffep39f, 1, -0x1.fffffep39f}}, // just below the bound
    };
    auto with = [](Matrix4x4 m, const Vector3& t) {
        m.m(0, 3) = t.x;
        m.m(1, 3) = t.y;
        m.m(2, 3) = t.z;
        return m;
    };
    for (const Base& base : bases) {
        for (const auto& move : moves) {
            const Matrix4x4 from = with(base.m, move[0]), to = with(base.m, move[1]);
            // A negative result means that the matrix may not take the short way; equal results
            // are the other condition for it.
            ASSERT_GE(from.TranslationSigns(), 0) << base.name;
            ASSERT_EQ(from.TranslationSigns(), to.TranslationSigns()) << base.name;
            float det = 0.0f;
            // The order matters: the inverse and determinant come from the matrix before the move,
            // then Retranslate, called on the moved matrix, updates that inverse in place.
            Matrix4x4 got = from.inverse(det);
            to.Retranslate(got, det);
            const Matrix4x4 want = to.inverse();
            EXPECT_EQ(std::memcmp(got.data.data(), want.data.data(), sizeof want.data), 0)
                << base.name << " moved to " << move[1].x << " " << move[1].y << " " << move[1].z;
        }
    }
    // What may not be moved so: a translation of other signs, one out of bounds, a matrix that
    // is not affine.
    const Matrix4x4 m = Matrix4x4::TRS({1, -2, 3}, Quaternion::Euler(0, 45, 0), {1, 1, 1});
    EXPECT_NE(m.TranslationSigns(), with(m, {1, 2, 3}).TranslationSigns());
    EXPECT_NE(with(m, {0.0f, 0, 0}).TranslationSigns(), with(m, {-0.0f, 0, 0}).TranslationSigns());
    // The bound is 2 to the 40th, about 1.1e12, and is itself refused: the largest float below it
    // passed among the moves above.
    for (const Vector3& t : {Vector3(inf, 0, 0), Vector3(0, nan, 0), Vector3(0, 0, 2e12f),
                           Vector3(0x1p40f, 0, 0), Vector3(0, -0x1p40f, 0)}) {
        EXPECT_EQ(with(m, t).TranslationSigns(), -1) << t.x << " " << t.y << " " << t.z;
    }
    EXPECT_EQ(Matrix4x4::Scale({2e12f, 1, 1}).TranslationSigns(), -1);
    EXPECT_EQ(Matrix4x4::Perspective(90, 1, 1, 100).TranslationSigns(), -1);
    Matrix4x4 w = m;
    w.m(3, 3) = 2.0f;
    EXPECT_EQ(w.TranslationSigns(), -1);
}

// A matrix whose first three columns passed TranslationSigns once has only its translation
// column looked at again: that must name the same signs, and refuse the same translations.
TEST(Matrix4x4, RetranslatedSignsAreTheFullSignsOfAMovedMatrix) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Matrix4x4 bases[] = {
        Matrix4x4::identity(),
        Matrix4x4::TRS({1, -2, 3}, Quaternion::Euler(10, 45, -20), {2, -1, 0.5f}),
        Matrix4x4::Scale({1e11f, 1, 0}),
    };
    struct Column {
        Vector4 t;
        const char* name;
    };
    // The fourth number goes into the bottom corner, which has to be 1: a 2 there is refused
    // although the translation itself is within bounds.
    const Column columns[] = {
        {{1, 2, 3, 1}, "positive"},
        {{-1, 2, -3, 1}, "mixed"},
        {{-0.0f, 0.0f, -0.0f, 1}, "signed zeros"},
        {{0x1.fffffep39f, -0x1.fffffep39f, 1, 1}, "just below the bound"},
        {{0x1p40f, 0, 0, 1}, "at the bound"},
        {{0, -2e12f, 0, 1}, "far"},
        {{inf, 0, 0, 1}, "infinite"},
        {{0, 0, nan, 1}, "no number"},
        {{1, 2, 3, 2}, "not affine"},
        {{1, 2, 3, inf}, "bottom corner infinite"},
    };
    for (const Matrix4x4& base : bases) {
        ASSERT_GE(base.TranslationSigns(), 0);
        for (const Column& c : columns) {
            Matrix4x4 moved = base;
            moved.SetColumn(3, c.t);
            EXPECT_EQ(moved.RetranslatedSigns(), moved.TranslationSigns()) << c.name;
        }
    }
}

TEST(Mathf, RoundToIntHalvesToEven) {
    struct Case {
        float in;
        int out;
    };
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Values beyond int stop at its
    // limits. The lowest is written as -2147483647 - 1 because 2147483648 does not fit an int.
    const Case cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2},
                          {2.4999f, 2}, {2.5001f, 3}, {1e10f, 2147483647}, {-1e10f, -2147483647 - 1}};
    for (const Case& c : cases) EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
    EXPECT_EQ(Mathf::Round(2.5f), 2.0f);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::TruncateToInt(-1.7f), -1);
}

TEST(Mathf, Helpers) {
    // A range without length would divide by zero; the answer is 0.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 2, 5), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15.0f);
    // The short way round: from 350 up to 10 is 20 across the full turn, not -340.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f);
    // The result stays in the range for negative input, unlike std::fmod, which would give -1.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 3), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(5, 0), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(4, 3), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::Sign(0), 1.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    // The smallest positive float, not the gap above 1: adding it to 1 changes nothing.
    EXPECT_EQ(Mathf::Epsilon, std::numeric_limits<float>::denorm_min());
    float velocity = 0;
    float v = 0;
    // The same velocity variable is passed on from call to call, so the motion carries over. 600
    // steps of 1/60 make 10 seconds, ample time to settle at the target.
    for (int i = 0; i < 600; ++i) v = Mathf::SmoothDamp(v, 10, velocity, 0.3f, Mathf::Infinity, 1.0f / 60);
    EXPECT_NEAR(v, 10.0f, 1e-3f);
}

TEST(Random, SameSeedSameSequence) {
    Random::InitState(1234);
    std::vector<float> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::value());
    Random::InitState(1234);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::value(), first[static_cast<size_t>(i)]);
    Random::InitState(1235);
    EXPECT_NE(Random::value(), first[0]);
    // A fixed seed gives fixed numbers on every machine.
    Random::InitState(42);
    uint32_t a = Random::NextUInt();
    Random::InitState(42);
    // Reading the state draws nothing, so the next number is still the first of the seed; putting
    // the state back makes the generator give it again.
    Random::State saved = Random::state();
    EXPECT_EQ(Random::NextUInt(), a);
    Random::SetState(saved);
    EXPECT_EQ(Random::NextUInt(), a);
}

TEST(Random, RangesAndShapes) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // The int range leaves out its upper end, while the float range may return it. Only 3, 4,
        // 5 and 6 can occur, hence the four values seen.
        int n = Random::Range(3, 7);
        ASSERT_GE(n, 3);
        ASSERT_LT(n, 7);
        seen.insert(n);
        float f = Random::Range(-2.0f, 5.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 5.0f);
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f);
        ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f);
        ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-4f);
    }
    EXPECT_EQ(seen.size(), 4u);
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(1.0f, 1.0f), 1.0f);
    // The widest call: the span of 4294967295 does not fit an int, so computing it in int would
    // overflow.
    EXPECT_EQ(Random::Range(-2147483647 - 1, 2147483647) < 2147483647, true);
}

TEST(Geometry, RaysPlanesBoundsColours) {
    Plane ground(Vector3::up(), Vector3::zero());
    float enter = 0;
    // The direction is not of length 1 here. The test checks the point reached, (0, 0, 10), rather
    // than the distance, so it holds whether or not the ray normalizes it.
    ASSERT_TRUE(ground.Raycast(Ray({0, 10, 0}, {0, -1, 1}), enter));
    ExpectNear(Ray({0, 10, 0}, {0, -1, 1}).GetPoint(enter), {0, 0, 10});
    EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, {0, 1, 0}), enter));

    Bounds b({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(b.Contains({1, 1, 1}));
    // Only the far x side moves, from 1 to 3. The near side stays at -1, so the ray from x = -5
    // enters after 4.
    b.Encapsulate(Vector3(3, 0, 0));
    ExpectNear(b.max(), {3, 1, 1});
    float d = 0;
    EXPECT_TRUE(b.IntersectRay(Ray({-5, 0, 0}, {1, 0, 0}), d));
    EXPECT_NEAR(d, 4.0f, 1e-4f);

    Color c;
    ASSERT_TRUE(Color::TryParseHtml("#50BC31", c));
    EXPECT_EQ(c.ToHtmlRGB(), "50BC31");
    EXPECT_FALSE(Color::TryParseHtml("#50BC3", c));
    EXPECT_FALSE(Color::TryParseHtml("zzzzzz", c));
}

TEST(SameBits, LaneByLaneAgreesWithTheWholeCompare) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Setting the lowest bit changes only the payload, so the value is still a NaN but with other
    // bits.
    const float otherNan = std::bit_cast<float>(std::bit_cast<std::uint32_t>(nan) | 1u);
    // A -0 and a NaN are where bits and == disagree: -0 equals +0 with other bits, and a NaN
    // differs from itself with the same bits.
    const Quaternion base(0.25f, -0.0f, nan, 1.0f);
    struct Case {
        const char* what;
        Quaternion other;
        bool same;
    };
    const Case cases[] = {
        {"the same bits, NaN included", {0.25f, -0.0f, nan, 1.0f}, true},
        {"+0 for -0", {0.25f, 0.0f, nan, 1.0f}, false},
        {"another NaN payload", {0.25f, -0.0f, otherNan, 1.0f}, false},
        {"only the last lane differs", {0.25f, -0.0f, nan, std::nextafter(1.0f, 2.0f)}, false},
        {"only the first lane differs", {-0.25f, -0.0f, nan, 1.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SameLanes(base, c.other), c.same);
        EXPECT_EQ(SameLanes(c.other, base), c.same);
        EXPECT_EQ(SameBits(base, c.other), c.same);
    }
    // A value of three lanes: the loop reaches its last one.
    EXPECT_TRUE(SameLanes(Vector3(1.0f, -0.0f, 2.0f), Vector3(1.0f, -0.0f, 2.0f)));
    EXPECT_FALSE(SameLanes(Vector3(1.0f, -0.0f, 2.0f), Vector3(1.0f, -0.0f, -2.0f)));
}

} // namespace
