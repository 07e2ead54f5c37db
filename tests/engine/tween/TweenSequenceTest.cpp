/*
 * Tests sequences, which place tweens, callbacks and intervals on one time line and drive them as
 * a unit. Each test builds a line from linear float tweens, steps it in fixed frames and checks
 * values at times where the position inside each item is known. Event order is read from the
 * fixture's log, which Note fills. Once added, an item has no life of its own: it starts, loops
 * and ends with its sequence.
 */
#include <gtest/gtest.h>

#include "engine/util/Debug.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine::testing {
namespace {

using TweenSequence = TweenTest;

TEST_F(TweenSequence, AppendJoinAndInsertPlaceItemsOnTheTimeLine) {
    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
    Sequence seq = Tweens::NewSequence();
    seq.Append(Linear(a, 10.0f, 1.0f))          // 0 .. 1
        .Join(Linear(b, 10.0f, 0.5f))           // 0 .. 0.5
        .Append(Linear(c, 10.0f, 1.0f))         // 1 .. 2
        .Insert(0.5f, Linear(d, 10.0f, 0.5f));  // 0.5 .. 1
    EXPECT_FLOAT_EQ(seq.Duration(), 2.0f);
    // At 0.25 s a is a quarter through and b half-way; c and d have not reached their slots.
    Frame(0.25f);
    EXPECT_NEAR(a, 2.5f, 1e-4f);
    EXPECT_NEAR(b, 5.0f, 1e-4f);
    EXPECT_EQ(c, 0.0f);
    EXPECT_EQ(d, 0.0f);
    // At 0.75 s b has finished and d is half-way through its slot.
    Frames(2, 0.25f);
    EXPECT_NEAR(a, 7.5f, 1e-4f);
    EXPECT_EQ(b, 10.0f);
    EXPECT_NEAR(d, 5.0f, 1e-4f);
    EXPECT_EQ(c, 0.0f);
    // At 1.5 s the second appended item is half done. Insert did not move it: it still starts
    // where a ends.
    Frames(3, 0.25f);
    EXPECT_EQ(a, 10.0f);
    EXPECT_EQ(d, 10.0f);
    EXPECT_NEAR(c, 5.0f, 1e-4f);
    EXPECT_TRUE(seq.IsActive());
    Frames(2, 0.25f);
    EXPECT_EQ(c, 10.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequence, CallbacksAndItemEventsFireInTimeOrderOnce) {
    float a = 0.0f;
    // No handle is kept; the manager runs the sequence without one.
    Tweens::NewSequence()
        .InsertCallback(0.0f, Note("zero"))
        .Append(Linear(a, 1.0f, 0.5f).OnStart(Note("a start")).OnComplete(Note("a done")))
        .AppendCallback(Note("mid"))
        .AppendInterval(0.5f)
        .AppendCallback(Note("end"))
        .OnStart(Note("seq start"))
        .OnComplete(Note("seq done"))
        .OnKill(Note("seq kill"));
    Frame();
    // Events that fall on the same time keep the order in which they were added, after the
    // sequence's own start.
    EXPECT_EQ(log, (std::vector<std::string>{"seq start", "zero", "a start"}));
    log.clear();
    Frames(4);
    // The item ends at 0.5 s, exactly where the callback sits, and its completion is reported
    // first.
    EXPECT_EQ(log, (std::vector<std::string>{"a done", "mid"}));
    log.clear();
    Frames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"end", "seq done", "seq kill"}));
}

TEST_F(TweenSequence, PrependIntervalShiftsEverything) {
    float a = 0.0f;
    int calls = 0;
    // The interval is added last yet moves what is already there: the tween runs from 0.5 to 1.5 s
    // and the callback sits at 1.5 s.
    Tweens::NewSequence().Append(Linear(a, 10.0f, 1.0f)).AppendCallback([&] { ++calls; }).PrependInterval(0.5f);
    Frames(5);
    // A tolerance is needed because five steps of 0.1f may add up to slightly more than 0.5.
    EXPECT_NEAR(a, 0.0f, 1e-5f);
    Frames(5);
    EXPECT_NEAR(a, 5.0f, 1e-4f);
    EXPECT_EQ(calls, 0);
    Frames(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenSequence, PrependPutsATweenFirst) {
    float a = 0.0f, b = 0.0f;
    Tweens::NewSequence().Append(Linear(a, 10.0f, 1.0f)).Prepend(Linear(b, 10.0f, 0.5f));
    Frames(5);
    EXPECT_EQ(b, 10.0f);
    EXPECT_NEAR(a, 0.0f, 1e-5f);
    Frames(5);
    EXPECT_NEAR(a, 5.0f, 1e-4f);
}

// Three phases: the third starts five seconds after the second began, past the
// second's own end.
TEST_F(TweenSequence, PhasesInsertedAtTimesBeyondTheEnd) {
    float size = 0.0f, ring = 0.0f;
    // The slots are 0 to 1 s, 1 to 3.5 s and 6 to 7 s. Nothing runs between 3.5 and 6 s, and the
    // sequence must stay alive across that gap.
    Sequence seq = Tweens::NewSequence();
    seq.Append(Linear(size, 1.0f, 1.0f).SetEase(Ease::InOutQuart))
        .Append(Linear(ring, 1.0f, 2.5f).SetEase(Ease::OutExpo))
        .Insert(1.0f + 5.0f, Linear(size, 0.0f, 1.0f).SetEase(Ease::InOutQuart));
    EXPECT_FLOAT_EQ(seq.Duration(), 7.0f);
    Frames(35);
    EXPECT_EQ(size, 1.0f);
    EXPECT_EQ(ring, 1.0f);
    Frames(25); // 6.0 s
    EXPECT_NEAR(size, 1.0f, 1e-5f);
    Frames(5);
    // At 6.5 s the last item is half-way, where an in-out curve passes through 0.5.
    EXPECT_NEAR(size, 0.5f, 1e-4f);
    Frames(5);
    EXPECT_EQ(size, 0.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequence, ALaterItemReadsItsStartWhenItsSlotBegins) {
    float v = 0.0f;
    Tweens::NewSequence().Append(Linear(v, 5.0f, 1.0f)).Append(Linear(v, 10.0f, 1.0f));
    Frames(15);
    // The second item goes from 5 to 10, so its middle is 7.5. Had it read its start when the
    // sequence was built, it would go from 0 and show 5.
    EXPECT_NEAR(v, 7.5f, 1e-4f);
}

TEST_F(TweenSequence, RestartLoopsReplayItemsAndCallbacks) {
    float v = 0.0f;
    int zero = 0, end = 0, completes = 0;
    Sequence seq = Tweens::NewSequence();
    seq.InsertCallback(0.0f, [&] { ++zero; })
        .Append(Linear(v, 10.0f, 1.0f).OnComplete([&] { ++completes; }))
        .AppendCallback([&] { ++end; })
        .SetLoops(3);
    Frames(15);
    // Half-way through round two. The item goes back to its first start value of 0; reading v
    // again would start it at 10 and leave it there.
    EXPECT_NEAR(v, 5.0f, 1e-4f);
    EXPECT_EQ(zero, 2);
    EXPECT_EQ(end, 1);
    Frames(20);
    EXPECT_EQ(v, 10.0f);
    EXPECT_EQ(zero, 3);
    EXPECT_EQ(end, 3);
    // An item's OnComplete runs once in each round.
    EXPECT_EQ(completes, 3);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequence, YoyoLoopsPlayTheTimeLineBack) {
    float v = 0.0f;
    Sequence seq = Tweens::NewSequence();
    // The line is 2 s long, so the way back runs from 2 to 4 s. At 3.5 s the position is 0.5 s,
    // inside the first item again.
    seq.Append(Linear(v, 5.0f, 1.0f)).Append(Linear(v, 10.0f, 1.0f)).SetLoops(2, LoopType::Yoyo);
    Frames(25);
    EXPECT_NEAR(v, 7.5f, 1e-4f); // back half-way through the second item
    Frames(10);
    EXPECT_NEAR(v, 2.5f, 1e-4f);
    Frames(5);
    EXPECT_EQ(v, 0.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequence, KillWithCompletionFinishesEveryItemInOrder) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        TweenManager::Instance().Reset();
        log.clear();
        float a = 0.0f, b = 0.0f;
        Sequence seq = Tweens::NewSequence();
        seq.Append(Linear(a, 1.0f, 1.0f).OnComplete(Note("a")))
            .AppendCallback(Note("between"))
            .Append(Linear(b, 1.0f, 1.0f).OnStart(Note("b start")).OnComplete(Note("b")))
            .OnComplete(Note("seq"))
            .OnKill(Note("kill"));
        Frames(3);
        seq.Kill(complete);
        if (complete) {
            // Completing plays the rest of the line in time order, so an item that had not begun
            // still reports its start before its end.
            EXPECT_EQ(log, (std::vector<std::string>{"a", "between", "b start", "b", "seq", "kill"}));
            EXPECT_EQ(a, 1.0f);
            EXPECT_EQ(b, 1.0f);
        } else {
            EXPECT_EQ(log, (std::vector<std::string>{"kill"}));
            EXPECT_NEAR(a, 0.3f, 1e-4f);
        }
        Frames(30);
        EXPECT_EQ(log.size(), complete ? 6u : 1u);
        EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0u);
    }
}

TEST_F(TweenSequence, NestedSequencesAndSequenceDelay) {
    float a = 0.0f, b = 0.0f;
    Sequence inner = Tweens::NewSequence();
    inner.Append(Linear(a, 1.0f, 0.5f)).Append(Linear(b, 1.0f, 0.5f));
    Sequence outer = Tweens::NewSequence();
    // The delay and the interval add up: inner starts at 1 s, a runs until 1.5 s and b until 2 s.
    outer.AppendInterval(0.5f).Append(inner).SetDelay(0.5f);
    Frames(10);
    EXPECT_NEAR(a, 0.0f, 1e-5f);
    Frames(5);
    EXPECT_EQ(a, 1.0f);
    EXPECT_NEAR(b, 0.0f, 1e-5f);
    Frames(5);
    EXPECT_EQ(b, 1.0f);
    EXPECT_FALSE(outer.IsActive());
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(TweenSequence, ItemsAreDrivenByTheSequenceOnly) {
    LogCapture capture;
    float a = 0.0f, b = 0.0f;
    int target = 0;
    Tween item = Linear(a, 1.0f, 1.0f).SetTarget(&target);
    Sequence seq = Tweens::NewSequence();
    seq.Append(item);
    EXPECT_EQ(Tweens::KillTweensOf(&target), 0); // items end with their sequence
    // Ignored, since ending an item on its own would leave a hole in the line of its sequence.
    item.Kill();
    EXPECT_TRUE(item.IsActive());
    Frame();
    seq.Append(Linear(b, 1.0f, 1.0f)); // too late: it started
    Sequence other = Tweens::NewSequence();
    other.Append(item); // already inside another sequence
    // Both refused additions leave the durations as they were: 0 for the empty sequence and 1 for
    // the started one.
    EXPECT_EQ(other.Duration(), 0.0f);
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    EXPECT_TRUE(capture.Contains("Sequence", LogLevel::Warning));
    seq.Kill();
    EXPECT_FALSE(item.IsActive());
}

TEST_F(TweenSequence, MadeDuringAFrameWaitsForTheNextOne) {
    float a = 0.0f;
    // The frame is opened by hand so that the sequence is created between BeginFrame and Step, as
    // in an update.
    TweenManager::Instance().BeginFrame();
    Tweens::NewSequence().Append(Linear(a, 1.0f, 1.0f));
    TweenManager::Instance().Step(0.1f, 0.1f);
    EXPECT_EQ(a, 0.0f);
    Frame();
    EXPECT_NEAR(a, 0.1f, 1e-5f);
}

} // namespace
} // namespace engine::testing
