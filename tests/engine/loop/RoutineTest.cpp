/*
 * Steps a RoutineScheduler by hand, without the engine loop, and checks in which step of which
 * frame routines resume, stop and are destroyed. The fixture's Frame calls the scheduler's steps
 * in loop order and labels the shared Trace before each, so an entry such as "next@f2" records
 * both what ran and when. Routines get pointers to the trace and to flags owned by the test, which
 * therefore have to outlive them. A wait begun before the first Frame belongs to frame 1, so a
 * next-frame wait resumes in frame 2; many of the expected lists rest on that.
 */
#include "engine/loop/Routine.h"
#include "engine/util/Debug.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

// What the routines saw, with the step they ran in ("f2" = StepFrame of frame 2).
struct Trace {
    std::vector<std::string> lines;
    std::string step = "start";
    void Add(const std::string& what) { lines.push_back(what + "@" + step); }
    // The label is replaced, not extended: assign drops the old one, so Enter('x', 2) leaves "x2"
    // whatever stood there before.
    void Enter(char phase, int frame) {
        step.assign(1, phase);
        step += std::to_string(frame);
    }
};

// Sets a flag when destroyed: shows that a routine's frame was torn down.
struct Guard {
    // Points at a bool of the test. The guard is a local of a routine's body, so the flag is set
    // when the body ends or when its suspended frame is destroyed, whichever comes first.
    bool* destroyed;
    ~Guard() { *destroyed = true; }
};

class RoutineTest : public ::testing::Test {
protected:
    // One frame as the frame loop runs it: fixed steps, then StepFrame, then end of frame.
    void Frame(double dt = 0.125, double timeScale = 1.0, int fixedSteps = 1) {
        ++frame;
        for (int i = 0; i < fixedSteps; ++i) {
            trace.Enter('x', frame);
            scheduler.StepFixed();
        }
        trace.Enter('f', frame);
        scheduler.StepFrame(dt * timeScale, dt);
        trace.Enter('e', frame);
        scheduler.StepEndOfFrame();
        trace.Enter('u', frame + 1); // the next frame's updates
    }

    RoutineScheduler scheduler;
    Trace trace;
    int frame = 0;
};

Routine Frames(Trace* t, int count) {
    t->Add("begin");
    for (int i = 0; i < count; ++i) {
        co_await Wait::NextFrame();
        t->Add("next");
    }
}

Routine Sleep(Trace* t, std::string name, WaitAwaiter wait) {
    co_await std::move(wait);
    t->Add(name);
}

TEST_F(RoutineTest, StartRunsToTheFirstWaitThenOneStepAFrame) {
    const RoutineHandle h = scheduler.Start(Frames(&trace, 2), nullptr);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"begin@start"}));
    EXPECT_TRUE(h);
    EXPECT_TRUE(scheduler.IsRunning(h));
    EXPECT_EQ(scheduler.Count(), 1u);
    Frame(); // started during this frame's updates: not resumed in it
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"begin@start", "next@f2", "next@f3"}));
    EXPECT_FALSE(scheduler.IsRunning(h));
    EXPECT_EQ(scheduler.Count(), 0u);
}

Routine Ends(Trace* t) {
    t->Add("done");
    co_return;
}

TEST_F(RoutineTest, RoutineWithoutWaitsEndsInsideStart) {
    const RoutineHandle h = scheduler.Start(Ends(&trace), nullptr);
    // A true handle says that a routine was started, not that it still runs; the empty Routine
    // below gives a false one.
    EXPECT_TRUE(h);
    EXPECT_FALSE(scheduler.IsRunning(h));
    EXPECT_EQ(scheduler.Count(), 0u);
    EXPECT_FALSE(scheduler.Start(Routine(), nullptr));
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"done@start"}));
}

TEST_F(RoutineTest, SecondsFollowScaledTimeAndRealtimeSecondsUnscaled) {
    // dt 0.125 at time scale 0.5: scaled frame times 0.0625, 0.125, ...; unscaled 0.125, 0.25, ...
    scheduler.Start(Sleep(&trace, "scaled", Wait::Seconds(0.25)), nullptr);
    scheduler.Start(Sleep(&trace, "real", Wait::RealtimeSeconds(0.25)), nullptr);
    // A wait of zero seconds is still a wait: it ends in frame 2, not inside Start.
    scheduler.Start(Sleep(&trace, "zero", Wait::Seconds(0)), nullptr);
    for (int i = 0; i < 6; ++i) Frame(0.125, 0.5);
    // Counted from the time of frame 1: scaled 0.0625 + 0.25 reached in frame 5, unscaled 0.125 + 0.25 in frame 3.
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"zero@f2", "real@f3", "scaled@f5"}));
}

Routine Repeat(Trace* t, double seconds, int times) {
    for (int i = 0; i < times; ++i) {
        co_await Wait::Seconds(seconds);
        t->Add("tick");
    }
}

TEST_F(RoutineTest, SecondsStartedInsideAStepCountFromThatFrame) {
    // 0.125 and 0.25 are exact in binary, so the summed frame times meet each due time exactly. A
    // frame time that rounds, such as 0.1, could push a tick into the next frame.
    scheduler.Start(Repeat(&trace, 0.25, 3), nullptr);
    for (int i = 0; i < 8; ++i) Frame();
    // Frame times 0.125 k: ticks at 0.375 (f3), then 0.625 (f5), 0.875 (f7).
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"tick@f3", "tick@f5", "tick@f7"}));
}

TEST_F(RoutineTest, ConditionsAreTestedAtOnceThenOnceAFrame) {
    bool open = false;
    int tests = 0;
    scheduler.Start(Sleep(&trace, "until", Wait::Until([&] { ++tests; return open; })), nullptr);
    scheduler.Start(Sleep(&trace, "while", Wait::While([&] { return !open; })), nullptr);
    scheduler.Start(Sleep(&trace, "already", Wait::Until([] { return true; })), nullptr);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"already@start"}));
    EXPECT_EQ(tests, 1);
    Frame();
    Frame();
    EXPECT_EQ(tests, 2); // not in the frame the wait began in
    open = true;
    Frame();
    // A fourth frame, after the wait has ended in the third: the count of 3 shows that a condition
    // that held is not tested again.
    Frame();
    EXPECT_EQ(tests, 3);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"already@start", "until@f3", "while@f3"}));
}

Routine Child(Trace* t, int frames, bool* destroyed) {
    Guard guard{destroyed};
    t->Add("child begins");
    for (int i = 0; i < frames; ++i) co_await Wait::NextFrame();
    t->Add("child ends");
}

Routine Parent(Trace* t, int childFrames, bool* childDestroyed) {
    t->Add("parent begins");
    co_await Child(t, childFrames, childDestroyed);
    t->Add("parent resumes");
    co_await Wait::EndOfFrame();
    t->Add("parent ends");
}

TEST_F(RoutineTest, NestedRoutineResumesItsParentInTheStepItEnds) {
    bool childDestroyed = false;
    // The child's two waits end in frames 2 and 3. The parent resumes in that same StepFrame, and
    // its end-of-frame wait is then met by the same frame's last step, e3.
    scheduler.Start(Parent(&trace, 2, &childDestroyed), nullptr);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"parent begins@start", "child begins@start"}));
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"parent begins@start", "child begins@start", "child ends@f3",
                                                     "parent resumes@f3", "parent ends@e3"}));
    EXPECT_TRUE(childDestroyed);
    EXPECT_EQ(scheduler.Count(), 0u);
}

TEST_F(RoutineTest, NestedRoutineWithoutWaitsContinuesAtOnce) {
    bool childDestroyed = false;
    scheduler.Start(Parent(&trace, 0, &childDestroyed), nullptr);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"parent begins@start", "child begins@start",
                                                     "child ends@start", "parent resumes@start"}));
    EXPECT_TRUE(childDestroyed);
}

TEST_F(RoutineTest, StoppingTheParentDestroysTheChildItAwaits) {
    bool childDestroyed = false;
    const RoutineHandle h = scheduler.Start(Parent(&trace, 5, &childDestroyed), nullptr);
    Frame();
    scheduler.Stop(h);
    EXPECT_TRUE(childDestroyed);
    EXPECT_FALSE(scheduler.IsRunning(h));
    // Left alone, a child with five waits would end in frame 6; with the frame above these make
    // seven, enough to reveal one that survived.
    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_EQ(trace.lines.size(), 2u); // nothing ran after the stop
    scheduler.Stop(h); // stopping twice does nothing
}

// The handles exist only once Start has returned, so they are filled in afterwards. The routines
// read them through the pointer after their first wait, by which time the test has set them.
struct Stopper {
    RoutineScheduler* scheduler;
    Trace* trace;
    RoutineHandle victim;
    RoutineHandle self;
};

Routine StopsOther(Stopper* s) {
    co_await Wait::NextFrame();
    s->scheduler->Stop(s->victim);
    s->trace->Add("stopped other");
}

Routine StopsItself(Stopper* s, bool* destroyed) {
    Guard guard{destroyed};
    co_await Wait::NextFrame();
    // Stopping the running routine does not cut it off here: it goes on to the next co_await and
    // its frame is destroyed from there, without reaching the last entry.
    s->scheduler->Stop(s->self);
    s->trace->Add("still running until its next wait");
    co_await Wait::NextFrame();
    s->trace->Add("never");
}

TEST_F(RoutineTest, StopFromInsideARoutine) {
    Stopper s{&scheduler, &trace, {}, {}};
    scheduler.Start(StopsOther(&s), nullptr);
    // Waits on the same list after the stopper: it must not be resumed once stopped.
    s.victim = scheduler.Start(Frames(&trace, 5), nullptr);
    bool destroyed = false;
    s.self = scheduler.Start(StopsItself(&s, &destroyed), nullptr);
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"begin@start", "stopped other@f2",
                                                     "still running until its next wait@f2"}));
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(scheduler.Count(), 0u);
}

Routine StopsOwner(RoutineScheduler* scheduler, const void* owner, Trace* t) {
    co_await Wait::EndOfFrame();
    scheduler->StopAll(owner); // its own owner included
    t->Add("stopped owner");
    co_await Wait::NextFrame();
    t->Add("never");
}

TEST_F(RoutineTest, StopAllStopsOnlyThatOwnersRoutines) {
    int ownerA = 0, ownerB = 0;
    const RoutineHandle a1 = scheduler.Start(Frames(&trace, 9), &ownerA);
    // Waits on time rather than on frames, so StopAll has to find an owner's routines whatever
    // they wait for.
    const RoutineHandle a2 = scheduler.Start(Sleep(&trace, "a2", Wait::Seconds(100)), &ownerA);
    const RoutineHandle b = scheduler.Start(Frames(&trace, 9), &ownerB);
    scheduler.StopAll(&ownerA);
    EXPECT_FALSE(scheduler.IsRunning(a1));
    EXPECT_FALSE(scheduler.IsRunning(a2));
    EXPECT_TRUE(scheduler.IsRunning(b));
    EXPECT_EQ(scheduler.Count(), 1u);

    // Ends two routines of owner B from inside the end-of-frame step: b, which is waiting, and the
    // caller itself, which still logs before it ends at its next wait.
    scheduler.Start(StopsOwner(&scheduler, &ownerB, &trace), &ownerB);
    Frame();
    EXPECT_EQ(scheduler.Count(), 0u);
    EXPECT_EQ(trace.lines.back(), "stopped owner@e1");
}

TEST_F(RoutineTest, ConditionThatStopsItsOwnRoutine) {
    RoutineHandle h;
    h = scheduler.Start(Sleep(&trace, "held at once", Wait::Until([&] {
                                  // The first test happens inside Start, before h has been
                                  // assigned, so h is still empty: nothing is stopped and the
                                  // routine runs to its end.
                                  if (h) scheduler.Stop(h);
                                  return true;
                              })),
                        nullptr);
    EXPECT_EQ(trace.lines.size(), 1u);
    bool open = false;
    h = scheduler.Start(Sleep(&trace, "never", Wait::Until([&] {
                                  // open is false while Start runs, so h is set by the time this
                                  // stops it in frame 2. The condition then returns true, yet the
                                  // stopped routine must not resume.
                                  if (open) scheduler.Stop(h);
                                  return open;
                              })),
                        nullptr);
    open = true;
    Frame();
    Frame();
    EXPECT_EQ(trace.lines.size(), 1u);
    EXPECT_EQ(scheduler.Count(), 0u);
}

// An end-of-frame wait begun in StepFrame is met in the same frame, as in frame 2; one begun
// inside the end-of-frame step lasts until the next frame's, from e2 to e3.
Routine EndOfFrames(Trace* t) {
    co_await Wait::EndOfFrame();
    t->Add("end");
    co_await Wait::NextFrame();
    t->Add("next");
    co_await Wait::EndOfFrame();
    t->Add("end");
    co_await Wait::EndOfFrame();
    t->Add("end");
}

TEST_F(RoutineTest, EndOfFrameWaits) {
    scheduler.Start(EndOfFrames(&trace), nullptr);
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"end@e1", "next@f2", "end@e2", "end@e3"}));
}

Routine FixedSteps(Trace* t, int count) {
    for (int i = 0; i < count; ++i) {
        co_await Wait::FixedStep();
        t->Add("fixed");
    }
}

Routine StartsInFixedStep(RoutineScheduler* scheduler, Trace* t) {
    co_await Wait::FixedStep();
    scheduler->Start(FixedSteps(t, 1), nullptr);
}

TEST_F(RoutineTest, FixedStepWaitsResumeOncePerFixedStep) {
    scheduler.Start(FixedSteps(&trace, 3), nullptr);
    scheduler.Start(StartsInFixedStep(&scheduler, &trace), nullptr);
    // The first of the two steps logs once and starts the second counter; the second step resumes
    // both. That makes three entries at x1, and frame 3 gives the last.
    Frame(0.125, 1.0, 2);
    Frame(0.125, 1.0, 0); // a frame without a fixed step
    Frame(0.125, 1.0, 1);
    // The routine started in the first fixed step first resumes at the second.
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"fixed@x1", "fixed@x1", "fixed@x1", "fixed@x3"}));
}

Routine StartsDuringFrame(RoutineScheduler* scheduler, Trace* t) {
    co_await Wait::NextFrame();
    scheduler->Start(Frames(t, 1), nullptr);
    scheduler->Start(Sleep(t, "zero seconds", Wait::Seconds(0)), nullptr);
}

TEST_F(RoutineTest, RoutinesStartedDuringAStepWaitForTheNextOne) {
    scheduler.Start(StartsDuringFrame(&scheduler, &trace), nullptr);
    Frame();
    Frame();
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"begin@f2"}));
    Frame();
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"begin@f2", "next@f3", "zero seconds@f3"}));
}

TEST_F(RoutineTest, StepFrameAloneStillAdvancesFrames) {
    // Driven without end-of-frame steps, each StepFrame after the first is a new frame.
    scheduler.Start(Frames(&trace, 2), nullptr);
    // The first StepFrame still belongs to the frame in which the routine was started. The trace
    // keeps its "start" label here, as Frame is not used, so only the number of entries is
    // compared.
    scheduler.StepFrame(0.1, 0.1);
    EXPECT_EQ(trace.lines.size(), 1u);
    scheduler.StepFrame(0.1, 0.1);
    scheduler.StepFrame(0.1, 0.1);
    EXPECT_EQ(trace.lines.size(), 3u);
}

Routine Throws(Trace* t) {
    co_await Wait::NextFrame();
    t->Add("throwing");
    throw std::runtime_error("boom");
}

Routine Catches(Trace* t) {
    try {
        co_await Throws(t);
    } catch (const std::runtime_error& e) {
        t->Add(std::string("caught ") + e.what());
    }
}

TEST_F(RoutineTest, ExceptionsEndTheRoutineAndReachTheParent) {
    Debug::SetEcho(false);
    LogCapture log;
    // Nobody awaits this one, so its exception is logged as an error. The step carries on: the
    // next routine runs in the same frame, and its parent catches the exception, which leaves the
    // error count at one.
    scheduler.Start(Throws(&trace), nullptr);
    scheduler.Start(Catches(&trace), nullptr);
    Frame();
    Frame();
    Debug::SetEcho(true);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"throwing@f2", "throwing@f2", "caught boom@f2"}));
    EXPECT_TRUE(log.Contains("boom", LogLevel::Error));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(scheduler.Count(), 0u);
}

Routine Forever(bool* destroyed) {
    Guard guard{destroyed};
    for (;;) co_await Wait::NextFrame();
}

TEST_F(RoutineTest, ClearAndTheSchedulersEndDestroyEveryFrame) {
    bool cleared = false, atEnd = false;
    scheduler.Start(Forever(&cleared), nullptr);
    scheduler.Clear();
    EXPECT_TRUE(cleared);
    EXPECT_EQ(scheduler.Count(), 0u);
    {
        RoutineScheduler local;
        local.Start(Forever(&atEnd), nullptr);
    }
    EXPECT_TRUE(atEnd);
    bool unstarted = false;
    { Routine r = Forever(&unstarted); } // never started: destroyed with its owner
    EXPECT_FALSE(unstarted);             // (its body, and so its guard, never ran)
}


// Frames a half-second wait takes at 60 fps, started after `before` frames and a clear.
int FramesOfAHalfSecondAfter(RoutineScheduler& scheduler, int before, bool clearMidFrame) {
    bool destroyed = false;
    scheduler.Start(Forever(&destroyed), nullptr);
    for (int i = 0; i < before; ++i) {
        // 1/60 is not exact in binary. A clock carried over from earlier frames would round its
        // sums differently and could wake the sleeper a frame sooner or later.
        scheduler.StepFrame(1.0 / 60.0, 1.0 / 60.0);
        scheduler.StepEndOfFrame();
    }
    if (clearMidFrame) scheduler.StepFrame(1.0 / 60.0, 1.0 / 60.0); // a reset between a frame's steps
    scheduler.Clear();
    Trace t;
    scheduler.Start(Sleep(&t, "woke", Wait::Seconds(0.5)), nullptr);
    // Half a second is about 30 frames; the limit ends the loop if the routine never wakes, and -1
    // then fails the caller's check.
    for (int frames = 1; frames < 100; ++frames) {
        scheduler.StepFrame(1.0 / 60.0, 1.0 / 60.0);
        scheduler.StepEndOfFrame();
        if (!t.lines.empty()) return frames;
    }
    return -1;
}

TEST(RoutineClear, AWaitAfterAClearTakesTheSameFramesWhateverRanBefore) {
    RoutineScheduler fresh;
    // Measured on a fresh scheduler because rounding settles the exact frame count. The assertion
    // after it keeps an early wake or a -1 from becoming the expectation.
    const int expected = FramesOfAHalfSecondAfter(fresh, 0, false);
    ASSERT_GT(expected, 29);
    // Earlier runs of every length (a boot, a long session) and a reset cut between a
    // frame's steps leave no trace in the next run's timing.
    for (const int before : {1, 269, 1000, 7200, 54321})
        for (const bool midFrame : {false, true}) {
            RoutineScheduler scheduler;
            SCOPED_TRACE(::testing::Message() << before << " frames before, mid-frame " << midFrame);
            EXPECT_EQ(FramesOfAHalfSecondAfter(scheduler, before, midFrame), expected);
        }
}

} // namespace
} // namespace engine
