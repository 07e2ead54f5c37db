/*
 * Tests when a tween starts, how much time it is given, and which value it holds at a known
 * moment. Frames are stepped by hand, mostly 0.1 s each, and a few tests call BeginFrame and Step
 * themselves so that a tween can be made between the two. The main rule is that a tween made after
 * BeginFrame sits out that frame's Step, while one made between frames advances in the next.
 * Delays, pauses, loops and unscaled time are checked through the values they lead to.
 */
#include <gtest/gtest.h>

#include <limits>

#include "tests/engine/tween/TweenFixture.h"

namespace engine::testing {
namespace {

using TweenTiming = TweenTest;

TEST_F(TweenTiming, MadeOutsideAFrameAdvancesInTheNextStep) {
    float v = 0.0f;
    Linear(v, 10.0f, 1.0f);
    // One tenth of the way to 10.
    Frame(0.1f);
    EXPECT_FLOAT_EQ(v, 1.0f);
}

TEST_F(TweenTiming, MadeDuringAFrameFirstAdvancesInTheNextFrame) {
    float v = 0.0f;
    TweenManager& m = TweenManager::Instance();
    m.BeginFrame();
    Tween t = Linear(v, 10.0f, 1.0f); // as from an update
    bool started = false;
    t.OnStart([&] { started = true; });
    m.Step(0.1f, 0.1f);
    EXPECT_FLOAT_EQ(v, 0.0f);
    EXPECT_FALSE(started);
    // If the earlier 0.1 s step were counted, v would be 3.5 here.
    Frame(0.25f);
    EXPECT_TRUE(started);
    EXPECT_FLOAT_EQ(v, 2.5f); // the creation frame's time is not counted
}

TEST_F(TweenTiming, MadeByACallbackDuringTheStepWaitsForTheNextFrame) {
    float a = 0.0f, b = 0.0f;
    // The inner tween is added while the step is running and must not be advanced by that same
    // step.
    Linear(a, 1.0f, 0.1f).OnComplete([&] { Linear(b, 10.0f, 1.0f); });
    Frame(0.1f);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    Frame(0.1f);
    EXPECT_FLOAT_EQ(b, 1.0f);
}

TEST_F(TweenTiming, StartCallbackWaitsForTheDelayAndTheStartValueIsReadThen) {
    float v = 0.0f;
    int starts = 0;
    Linear(v, 10.0f, 1.0f).SetDelay(0.3f).OnStart([&] { ++starts; });
    EXPECT_EQ(starts, 0);
    Frame(0.2f);
    EXPECT_EQ(starts, 0);
    v = 4.0f; // changed during the delay: the tween starts from here
    Frame(0.2f);
    EXPECT_EQ(starts, 1);
    // The frames add up to 0.4 s against a delay of 0.3 s. The extra 0.1 s is not lost but goes
    // into the tween, a tenth of the way from 4 to 10.
    EXPECT_NEAR(v, 4.0f + 6.0f * 0.1f, 1e-5f);
    Frames(3);
    EXPECT_EQ(starts, 1);
}

TEST_F(TweenTiming, ZeroDelayStartsOnTheFirstStepNotAtCreation) {
    float v = 0.0f;
    bool started = false;
    Linear(v, 1.0f, 0.5f).OnStart([&] { started = true; });
    EXPECT_FALSE(started);
    Frame();
    EXPECT_TRUE(started);
}

TEST_F(TweenTiming, DelayedCallsRunOnALaterFrameEvenWithTheSmallestDelay) {
    TweenManager& m = TweenManager::Instance();
    int calls = 0;
    m.BeginFrame();
    // The smallest positive float is used up by any real step, so only the creation-frame rule can
    // hold the call back.
    Tweens::DelayedCall(std::numeric_limits<float>::denorm_min(), [&] { ++calls; });
    m.Step(0.016f, 0.016f);
    EXPECT_EQ(calls, 0);
    Frame(0.016f);
    EXPECT_EQ(calls, 1);
    Frames(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTiming, DelayedCallWaitsItsSeconds) {
    int calls = 0;
    Tween t = Tweens::DelayedCall(0.5f, [&] { ++calls; });
    Frames(4);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(t.IsActive());
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTiming, UnscaledTweensRunUnderTimeScaleZero) {
    float scaled = 0.0f, unscaled = 0.0f;
    int delayed = 0;
    Linear(scaled, 1.0f, 1.0f);
    Linear(unscaled, 1.0f, 1.0f).SetUnscaledTime();
    Tweens::DelayedCall(0.3f, [&] { ++delayed; }).SetUnscaledTime();
    // Scaled time stands still while unscaled time reaches 0.5 s, past the 0.3 s of the delayed
    // call.
    for (int i = 0; i < 5; ++i) Frame(0.0f, 0.1f);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-5f);
    EXPECT_EQ(delayed, 1);
}

TEST_F(TweenTiming, EndsExactlyOnTheEndValueAndUpdatesEveryStep) {
    float v = 0.0f;
    int updates = 0, completes = 0;
    // 0.75 s is no multiple of the step: seven frames reach 0.7 s and the eighth overshoots to 0.8
    // s. The value must still land on 0.3 exactly, and that last step counts as an update.
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 0.3f, 0.75f)
        .SetEase(Ease::OutBack)
        .OnUpdate([&] { ++updates; })
        .OnComplete([&] { ++completes; });
    Frames(7);
    EXPECT_EQ(completes, 0);
    Frame();
    EXPECT_EQ(v, 0.3f);
    EXPECT_EQ(updates, 8);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTiming, DefaultEaseAppliesWhenNoneIsNamed) {
    float v = 0.0f;
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
    Frames(5);
    // No ease is set, so this is OutQuad at half time: 0.75, where a linear tween would show 0.5.
    EXPECT_NEAR(v, EaseValue(kDefaultEase, 0.5f), 1e-5f);
}

TEST_F(TweenTiming, ValueTweenStartsFromItsGivenStart) {
    float seen = -1.0f;
    // The start is passed in, so no getter is needed; half-way from 2 to 4 is 3.
    Tweens::Value(2.0f, 4.0f, 1.0f, [&](float x) { seen = x; }).SetEase(Ease::Linear);
    Frames(5);
    EXPECT_NEAR(seen, 3.0f, 1e-5f);
}

TEST_F(TweenTiming, RelativeEndIsAnOffsetFromTheStart) {
    float v = 5.0f;
    Linear(v, 2.0f, 1.0f).SetRelative();
    Frames(11);
    // The end is 5 + 2. An absolute end would have taken v down to 2.
    EXPECT_FLOAT_EQ(v, 7.0f);
}

TEST_F(TweenTiming, PauseHoldsAndPlayResumes) {
    float v = 0.0f;
    Tween t = Linear(v, 1.0f, 1.0f);
    Frames(2);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Frames(3);
    // The three paused frames add nothing, and after Play the tween goes on from 0.2.
    EXPECT_NEAR(v, 0.2f, 1e-5f);
    t.Play();
    Frames(3);
    EXPECT_NEAR(v, 0.5f, 1e-5f);
    EXPECT_TRUE(t.IsPlaying());
}

TEST_F(TweenTiming, LoopsEndWhereTheirTypeSays) {
    struct Case {
        int loops;
        LoopType type;
        float atHalfOfSecondRound, end;
    };
    // An even number of yoyo rounds ends back at the start and an odd number at the end value. A
    // single round is already over at 1.5 s and just keeps its 10.
    const Case cases[] = {
        {1, LoopType::Restart, 10.0f, 10.0f},
        {2, LoopType::Restart, 5.0f, 10.0f},
        {2, LoopType::Yoyo, 5.0f, 0.0f},
        {3, LoopType::Yoyo, 5.0f, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loops);
        TweenManager::Instance().Reset();
        float v = 0.0f;
        int completes = 0;
        Tween t = Linear(v, 10.0f, 1.0f).SetLoops(c.loops, c.type).OnComplete([&] { ++completes; });
        Frames(15);
        EXPECT_NEAR(v, c.atHalfOfSecondRound, 1e-4f);
        Frames(20);
        EXPECT_EQ(v, c.end);
        // OnComplete belongs to the whole tween, not to each round.
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTiming, YoyoPlaysBackThroughTheSameCurve) {
    float v = 0.0f;
    Linear(v, 10.0f, 1.0f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Frames(3);
    const float forward = v;
    Frames(14); // 1.7 s: 0.3 s before the end of the way back
    // Both moments are at position 0.3, where InQuad gives 0.9. Easing the way back as a fresh
    // pass would give 10 * (1 - 0.49) = 5.1 instead.
    EXPECT_NEAR(v, forward, 1e-4f);
}

TEST_F(TweenTiming, InfiniteLoopsRunUntilKilled) {
    float v = 0.0f;
    Tween t = Linear(v, 1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    Frames(1000);
    EXPECT_TRUE(t.IsActive());
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 1.0f);
    t.Complete();
    // Completing an endless yoyo goes to the end value, whichever way it was moving.
    EXPECT_EQ(v, 1.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTiming, ZeroDurationCompletesOnItsFirstStep) {
    float v = 0.0f;
    Tween t = Linear(v, 3.0f, 0.0f);
    // Even with no duration nothing is written at creation; the jump to 3 waits for a step.
    EXPECT_EQ(v, 0.0f);
    Frame();
    EXPECT_EQ(v, 3.0f);
    EXPECT_FALSE(t.IsActive());
}

} // namespace
} // namespace engine::testing
