/*
 * Tests the ways a tween can end early: Kill with or without completion, Complete, killing by
 * target, and the death of the target. Most tests wrap a linear tween in Counted, step frames of
 * 0.1 s by hand, then compare the animated float with the number of times each callback ran. The
 * shared rule is that an ended tween runs its closing callbacks at most once, and that a handle to
 * it has no effect from then on.
 */
#include <gtest/gtest.h>

#include "tests/engine/tween/TweenFixture.h"

namespace engine::testing {
namespace {

using TweenKill = TweenTest;

// The callbacks hold this by reference, so it must outlive the stepping of the tween it counts.
struct Counts {
    int starts = 0, updates = 0, completes = 0, kills = 0;
};

// Takes up all four callback slots. Setting one again later replaces the counter instead of adding
// to it.
Tween Counted(Tween t, Counts& c) {
    return t.OnStart([&c] { ++c.starts; })
        .OnUpdate([&c] { ++c.updates; })
        .OnComplete([&c] { ++c.completes; })
        .OnKill([&c] { ++c.kills; });
}

TEST_F(TweenKill, KillWithAndWithoutCompletion) {
    struct Case {
        bool complete;
        float value;
        int completes;
    };
    // Two frames of a 1 s tween to 10 give 2. Completion jumps to 10 and runs OnComplete, while
    // OnKill runs in both cases.
    for (const Case& c : {Case{false, 2.0f, 0}, Case{true, 10.0f, 1}}) {
        SCOPED_TRACE(c.complete);
        TweenManager::Instance().Reset();
        float v = 0.0f;
        Counts n;
        Tween t = Counted(Linear(v, 10.0f, 1.0f), n);
        Frames(2);
        t.Kill(c.complete);
        EXPECT_FALSE(t.IsActive());
        EXPECT_FLOAT_EQ(v, c.value);
        EXPECT_EQ(n.completes, c.completes);
        EXPECT_EQ(n.kills, 1);
        t.Kill(true); // a second kill through a stale handle does nothing
        t.Complete();
        Frames(20);
        EXPECT_FLOAT_EQ(v, c.value);
        EXPECT_EQ(n.completes, c.completes);
        EXPECT_EQ(n.kills, 1);
    }
}

TEST_F(TweenKill, CompletingATweenStillInItsDelayStartsItFirst) {
    float v = 1.0f;
    Counts n;
    Tween t = Counted(Linear(v, 5.0f, 1.0f).SetDelay(2.0f), n);
    Frame();
    // Only 0.1 s of the 2 s delay has passed, so completing has to run the start step first;
    // OnStart is never skipped before OnComplete.
    t.Complete();
    EXPECT_EQ(v, 5.0f);
    EXPECT_EQ(n.starts, 1);
    EXPECT_EQ(n.completes, 1);
    EXPECT_EQ(n.kills, 1);
}

TEST_F(TweenKill, KillTweensOfTouchesOnlyThatTargetAndReturnsTheCount) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        TweenManager::Instance().Reset();
        int a = 0, b = 0;
        float va = 0.0f, vb = 0.0f;
        Counts na, nb;
        Counted(Linear(va, 1.0f, 1.0f).SetTarget(&a), na);
        // A delayed call is a tween too: it counts towards the target and completes on a
        // completing kill, even with most of its 5 s left.
        Counted(Tweens::DelayedCall(5.0f, [] {}).SetTarget(&a), na);
        Counted(Linear(vb, 1.0f, 1.0f).SetTarget(&b), nb);
        Frame();
        EXPECT_EQ(Tweens::CountTweensOf(&a), 2);
        EXPECT_EQ(Tweens::KillTweensOf(&a, complete), 2);
        EXPECT_EQ(Tweens::CountTweensOf(&a), 0);
        EXPECT_EQ(Tweens::KillTweensOf(&a, complete), 0);
        EXPECT_EQ(na.kills, 2);
        EXPECT_EQ(na.completes, complete ? 2 : 0);
        EXPECT_FLOAT_EQ(va, complete ? 1.0f : 0.1f);
        Frames(20);
        EXPECT_EQ(nb.completes, 1);
        EXPECT_EQ(na.completes, complete ? 2 : 0);
        EXPECT_EQ(Tweens::KillTweensOf(nullptr), 0);
    }
}

TEST_F(TweenKill, KillingFromInsideItsOwnCallbacksRunsEachCallbackOnce) {
    float v = 0.0f;
    Counts n;
    Tween t;
    t = Counted(Linear(v, 1.0f, 0.2f), n);
    // Replaces the callback set by Counted, hence the increment here. The kill arrives while the
    // tween is already completing and must not complete it again.
    t.OnComplete([&] {
        ++n.completes;
        t.Kill(true);
    });
    Frames(5);
    EXPECT_EQ(n.completes, 1);
    EXPECT_EQ(n.kills, 1);

    float w = 0.0f;
    Counts m;
    Tween u;
    u = Counted(Linear(w, 1.0f, 1.0f), m);
    // Here the kill comes in mid-run: the first frame sets w to 0.1, then the callback takes it to
    // 1 and ends the tween within the same step.
    u.OnUpdate([&] { u.Kill(true); });
    Frame();
    EXPECT_EQ(w, 1.0f);
    EXPECT_EQ(m.completes, 1);
    EXPECT_EQ(m.kills, 1);
}

TEST_F(TweenKill, CallbacksMayKillCompleteAndStartOtherTweensMidStep) {
    float a = 0.0f, b = 0.0f, c = 0.0f;
    int target = 0;
    Counts nb;
    Tween tc;
    Linear(a, 1.0f, 0.1f).OnComplete([&] {
        Tweens::KillTweensOf(&target, true); // b, made after a, completes here
        tc = Linear(c, 1.0f, 0.1f);          // c waits for the next frame
    });
    Counted(Linear(b, 1.0f, 1.0f).SetTarget(&target), nb);
    // These share the target, so the callback ends them as well, and the running step must pass
    // over 50 ended tweens while a new one has just been added.
    for (int i = 0; i < 50; ++i) Linear(a, 1.0f, 0.1f).SetTarget(&target); // more to walk past
    Frame();
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_EQ(nb.completes, 1);
    // The single update comes from the forced completion; b gets no turn of its own later in this
    // step.
    EXPECT_EQ(nb.updates, 1);
    EXPECT_EQ(c, 0.0f);
    EXPECT_TRUE(tc.IsActive());
    Frame();
    EXPECT_FLOAT_EQ(c, 1.0f);
}

TEST_F(TweenKill, StaleHandleNeverReachesTheRecordsNextTween) {
    float v = 0.0f, w = 0.0f;
    Tween old = Linear(v, 1.0f, 0.1f);
    Frame();
    ASSERT_FALSE(old.IsActive());
    Tween fresh = Linear(w, 1.0f, 1.0f); // reuses the freed record
    // Both handles now name the same slot, so the index alone cannot tell them apart.
    EXPECT_EQ(fresh.id().index, old.id().index);
    old.Kill();
    // If these calls reached the new tween, the delay would keep w from getting to 1 in ten frames
    // and FAIL would run at its end.
    old.SetDelay(5.0f).OnComplete([] { FAIL(); });
    EXPECT_TRUE(fresh.IsActive());
    Frames(10);
    EXPECT_FLOAT_EQ(w, 1.0f);
}

TEST_F(TweenKill, ADeadTargetEndsTheTweenQuietly) {
    bool alive = true;
    float v = 0.0f;
    int setterCallsAfterDeath = 0;
    Counts n;
    int owner = 0;
    Tween t = Counted(Tweens::To([&] { return v; },
                                        [&](float x) {
                                            if (!alive) ++setterCallsAfterDeath;
                                            v = x;
                                        },
                                        1.0f, 1.0f),
                      n)
                  .SetTarget(&owner, [&] { return alive; });
    Frames(3);
    alive = false;
    Frames(3);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(setterCallsAfterDeath, 0);
    EXPECT_EQ(n.completes, 0);
    // Unlike Kill, which runs OnKill, a dead target ends the tween with no callback at all.
    EXPECT_EQ(n.kills, 0);
    EXPECT_EQ(n.updates, 3);

    // Completing by target does not write to a dead target either.
    alive = true;
    const float before = v;
    Tween u = Linear(v, 5.0f, 1.0f).SetTarget(&owner, [&] { return alive; });
    alive = false;
    // The tween is still counted as ended, but the requested completion must not write 5 to v.
    EXPECT_EQ(Tweens::KillTweensOf(&owner, true), 1);
    EXPECT_FALSE(u.IsActive());
    EXPECT_EQ(v, before);
}

} // namespace
} // namespace engine::testing
