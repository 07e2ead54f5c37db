#pragma once
// Resumable routines as C++20 coroutines, stepped by the frame loop.
//
//   Routine Blink(Ref<Light> light, int times) {      // parameters by value
//       for (int i = 0; i < times; ++i) {
//           co_await Wait::Seconds(0.5);                // scaled game time
//           co_await Wait::Until([light] { return !light || light->ready; });
//           co_await FadeOnce(light);                   // a nested routine, run to its end
//       }
//   }
//   RoutineHandle h = RoutineScheduler::Instance().Start(Blink(light, 3), this);
//
// Rules of use: a routine takes its parameters by value (a reference dangles after
// the first wait), and is never a lambda with captures (the lambda dies before the
// routine); write a member or free function. Capturing lambdas as *predicates*
// of Until/While are fine.
//
// Timing, as the frame loop drives the scheduler each frame (StepFixed after each
// fixed step, StepFrame after the updates, StepEndOfFrame last):
// - Start runs the routine at once up to its first wait.
// - NextFrame, Seconds, RealtimeSeconds, Until and While resume in StepFrame, never
//   in the frame they began waiting in. Seconds(t) resumes in the first frame whose
//   scaled time has reached the time of the frame the wait began in plus t;
//   RealtimeSeconds the same on unscaled time.
// - Until(pred) / While(pred) test the condition at once (no wait when it already
//   holds), then once a frame.
// - FixedStep resumes at the next StepFixed, EndOfFrame at the next StepEndOfFrame
//   (the same frame when the wait began before it).
// - A nested routine runs at once inside the co_await; the parent resumes in the
//   very step in which the nested one ends. Destroying the parent destroys it.
// - An exception leaving a routine ends it (and its parents) and is logged.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

namespace detail {
struct RoutineEntry;
}

/// The return type of a routine coroutine. Move-only; owns the coroutine frame
/// until it is handed to RoutineScheduler::Start or awaited by another routine.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::RoutineEntry* entry = nullptr; // the scheduled routine this frame runs for (not owned)
        std::coroutine_handle<> parent;        // the routine awaiting this one, if any
        std::exception_ptr error;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// True for an empty routine or one that has run to its end.
    bool Done() const { return !handle_ || handle_.done(); }

    /// Awaiting a routine runs it nested (a temporary is owned by the awaiting frame).
    struct NestedAwaiter operator co_await() && noexcept;
    struct NestedAwaiter operator co_await() & noexcept;

private:
    explicit Routine(Handle h) : handle_(h) {}
    friend class RoutineScheduler;
    Handle handle_;
};

/// Runs `child` inside the awaiting routine; rethrows what escaped it.
struct NestedAwaiter {
    Routine owned;
    Routine::Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Routine::Handle parent) noexcept;
    void await_resume() const;
};

enum class WaitKind { None, NextFrame, Seconds, RealtimeSeconds, EndOfFrame, FixedStep, Condition };

/// What a routine waits for. Made by the Wait functions; awaited with co_await.
struct WaitAwaiter {
    WaitKind kind = WaitKind::None;
    double seconds = 0;
    std::function<bool()> predicate; // Condition: resumes when predicate() == resumeWhen
    bool resumeWhen = true;

    bool await_ready() const;
    bool await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

struct Wait {
    /// Game time, scaled by the time scale.
    static WaitAwaiter Seconds(double seconds) { return {WaitKind::Seconds, seconds, {}, true}; }
    /// Unscaled time.
    static WaitAwaiter RealtimeSeconds(double seconds) { return {WaitKind::RealtimeSeconds, seconds, {}, true}; }
    static WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0, {}, true}; }
    static WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0, {}, true}; }
    static WaitAwaiter FixedStep() { return {WaitKind::FixedStep, 0, {}, true}; }
    /// Until the predicate holds (tested at once, then once a frame).
    static WaitAwaiter Until(std::function<bool()> predicate) {
        return {WaitKind::Condition, 0, std::move(predicate), true};
    }
    /// While the predicate holds (tested at once, then once a frame).
    static WaitAwaiter While(std::function<bool()> predicate) {
        return {WaitKind::Condition, 0, std::move(predicate), false};
    }
};

/// Identifies a started routine; 0 is none.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

/// Runs every started routine (the frame loop uses Instance(); tests may make their own).
/// Main thread only. Stopping is safe from anywhere,
/// including from inside the routine being stopped (it then ends at its next
/// wait) and from a predicate; a stopped routine is never resumed again.
class RoutineScheduler {
public:
    static RoutineScheduler& Instance();
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Runs `routine` at once up to its first wait and keeps it until it ends.
    /// `owner` groups routines for StopAll (a component, or null). An empty routine
    /// gives a none handle; one that ends at once gives a handle that is not running.
    RoutineHandle Start(Routine routine, const void* owner);
    /// Ends the routine and destroys its frames (at once unless it is running right now).
    void Stop(RoutineHandle handle);
    /// Stops every routine started with this owner.
    void StopAll(const void* owner);
    bool IsRunning(RoutineHandle handle) const;

    /// After each fixed step: resumes FixedStep waits.
    void StepFixed();
    /// After the updates: advances the routines' clocks, resumes frame waits.
    void StepFrame(double scaledDelta, double unscaledDelta);
    /// At the end of the frame: resumes EndOfFrame waits; the next wait begins a new frame.
    void StepEndOfFrame();

    /// Routines started and not yet ended or stopped.
    size_t Count() const;
    /// Stops everything and starts the routines' clocks from zero.
    void Clear();

private:
    friend struct WaitAwaiter;
    bool Suspend(Routine::Handle h, const WaitAwaiter& wait);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
