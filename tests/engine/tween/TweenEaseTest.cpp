/*
 * Checks the easing functions as plain maths, with no tween or manager involved. EaseValue maps
 * progress t to eased progress, and is tested at its ends, by symmetry between related curves and
 * against values that can be worked out by hand. EaseName and ParseEase are tested as a round trip
 * over kAllEases, and EaseName also labels failures inside the loops.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

// Every curve starts at 0, ends at 1, and approaches both ends continuously
// (the clamped endpoints hide nothing).
TEST(Ease, EndpointsAndContinuityForEveryCurve) {
    for (Ease e : kAllEases) {
        SCOPED_TRACE(std::string(EaseName(e)));
        EXPECT_EQ(EaseValue(e, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(e, 1.0f), 1.0f);
        // The tolerance has to be this wide: a circular curve is vertical at one end, so InCirc at
        // 1 - 1e-6 is still about 1.4e-3 short of 1.
        EXPECT_NEAR(EaseValue(e, 1e-6f), 0.0f, 5e-3f);
        EXPECT_NEAR(EaseValue(e, 1.0f - 1e-6f), 1.0f, 5e-3f);
        // Progress outside 0..1 is clamped, although the eased result of Back and Elastic may
        // leave that range in between.
        EXPECT_EQ(EaseValue(e, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(e, 1.5f), 1.0f);
    }
}

// Each "out" curve is the mirror of its "in" curve, and each "in-out" passes
// through the middle.
TEST(Ease, OutMirrorsInAndInOutPassesTheMiddle) {
    struct Family {
        Ease in, out, inOut;
    };
    const Family families[] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine},       {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},    {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},    {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},       {Ease::InBack, Ease::OutBack, Ease::InOutBack},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic}, {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
    };
    for (const Family& f : families) {
        SCOPED_TRACE(std::string(EaseName(f.in)));
        for (float t : {0.1f, 0.25f, 0.4f, 0.6f, 0.9f}) {
            // With the quad curves at t = 0.25, InQuad(0.75) is 0.5625, so OutQuad(0.25) must be
            // 0.4375.
            EXPECT_NEAR(EaseValue(f.out, t), 1.0f - EaseValue(f.in, 1.0f - t), 1e-4f) << "t=" << t;
            EXPECT_NEAR(EaseValue(f.inOut, t), 1.0f - EaseValue(f.inOut, 1.0f - t), 1e-4f) << "t=" << t;
        }
        EXPECT_NEAR(EaseValue(f.inOut, 0.5f), 0.5f, 1e-5f);
    }
}

TEST(Ease, KnownValues) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // Hand-checkable points: InOutQuart(0.25) = 8 * 0.25^4, InExpo(0.5) = 2^-5, OutSine(1/3) =
    // sin(30 degrees), InCirc(0.6) = 1 - sqrt(1 - 0.36).
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},     {Ease::InQuart, 0.5f, 0.0625f},   {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InOutQuart, 0.25f, 0.03125f}, {Ease::InExpo, 0.5f, 0.03125f}, {Ease::OutSine, 1.0f / 3.0f, 0.5f},
        {Ease::InCirc, 0.6f, 0.2f},        {Ease::OutBounce, 0.5f, 0.765625f},
    };
    for (const Case& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease);
}

TEST(Ease, BackOvershootsAndElasticRings) {
    float outBackMax = 0.0f, inBackMin = 0.0f, outElasticMax = 0.0f;
    // Samples 0.01 to 0.99. A curve that stayed within 0..1 would leave both maxima at most 1 and
    // the minimum at 0.
    for (int i = 1; i < 100; ++i) {
        float t = static_cast<float>(i) / 100.0f;
        outBackMax = std::max(outBackMax, EaseValue(Ease::OutBack, t));
        inBackMin = std::min(inBackMin, EaseValue(Ease::InBack, t));
        outElasticMax = std::max(outElasticMax, EaseValue(Ease::OutElastic, t));
    }
    EXPECT_NEAR(outBackMax, 1.1f, 0.01f); // the classic 10 % overshoot
    EXPECT_NEAR(inBackMin, -0.1f, 0.01f);
    EXPECT_GT(outElasticMax, 1.3f);
}

TEST(Ease, DefaultIsOutQuad) { EXPECT_EQ(kDefaultEase, Ease::OutQuad); }

TEST(Ease, ParsesNamesLoosely) {
    for (Ease e : kAllEases) {
        // Starts as Linear so that, for the other curves, a match proves ParseEase wrote its
        // result.
        Ease parsed = Ease::Linear;
        ASSERT_TRUE(ParseEase(EaseName(e), parsed)) << EaseName(e);
        EXPECT_EQ(parsed, e);
    }
    Ease parsed = Ease::Linear;
    EXPECT_TRUE(ParseEase("in-out-expo", parsed));
    EXPECT_EQ(parsed, Ease::InOutExpo);
    EXPECT_TRUE(ParseEase("outback", parsed));
    EXPECT_EQ(parsed, Ease::OutBack);
    // Case and hyphens are ignored, but the whole name must match: neither extra letters nor a
    // bare prefix will do.
    EXPECT_FALSE(ParseEase("OutBackwards", parsed));
    EXPECT_FALSE(ParseEase("Out", parsed));
    EXPECT_FALSE(ParseEase("", parsed));
}

} // namespace
} // namespace engine
