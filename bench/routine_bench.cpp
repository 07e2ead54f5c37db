// Routine scheduler costs: a frame with 100 routines waiting on game time
// (none due, and all due), and starting routines that run to their end.
#include "engine/loop/Routine.h"

#include <benchmark/benchmark.h>

namespace {

using engine::Routine;
using engine::RoutineScheduler;
using engine::Wait;

Routine WaitSeconds(double seconds) {
    for (;;) co_await Wait::Seconds(seconds);
}

Routine OneFrame() { co_await Wait::NextFrame(); }

Routine Immediate(int* counter) {
    ++*counter;
    co_return;
}

// 100 routines waiting on seconds that are not due: the per-frame cost of idle waits.
void BM_Frame100WaitingRoutines(benchmark::State& state) {
    RoutineScheduler scheduler;
    for (int i = 0; i < 100; ++i) scheduler.Start(WaitSeconds(1e9), nullptr);
    scheduler.StepFrame(0.016, 0.016);
    for (auto _ : state) {
        scheduler.StepFrame(0.016, 0.016);
        scheduler.StepEndOfFrame();
    }
    state.counters["routines"] = static_cast<double>(scheduler.Count());
}
BENCHMARK(BM_Frame100WaitingRoutines);

// 100 routines whose wait is due every frame: each is resumed and waits again.
void BM_Frame100ResumedRoutines(benchmark::State& state) {
    RoutineScheduler scheduler;
    for (int i = 0; i < 100; ++i) scheduler.Start(WaitSeconds(0), nullptr);
    for (auto _ : state) {
        scheduler.StepFrame(0.016, 0.016);
        scheduler.StepEndOfFrame();
    }
}
BENCHMARK(BM_Frame100ResumedRoutines);

// 1,000 routines started that end inside Start.
void BM_Start1000Immediate(benchmark::State& state) {
    RoutineScheduler scheduler;
    int counter = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) scheduler.Start(Immediate(&counter), nullptr);
    }
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_Start1000Immediate);

// 1,000 routines started, then all completed by one frame.
void BM_Start1000CompleteNextFrame(benchmark::State& state) {
    RoutineScheduler scheduler;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) scheduler.Start(OneFrame(), nullptr);
        scheduler.StepEndOfFrame();
        scheduler.StepFrame(0.016, 0.016);
        scheduler.StepEndOfFrame();
    }
    state.counters["left"] = static_cast<double>(scheduler.Count());
}
BENCHMARK(BM_Start1000CompleteNextFrame);

} // namespace

BENCHMARK_MAIN();
