/*
 * Drives the simulation one frame at a time from a single LoopState that the setters write and
 * Step reads. Step picks a raw delta, feeds it into the shared time state, lets fixed steps catch
 * up with scaled time, then runs the per-frame phases in a set order. Reset tears down scenes,
 * routines and tweens and puts both states back to their defaults, but keeps the registered reset
 * handlers.
 */
#include "engine/loop/Engine.h"

#include <chrono>
#include <cmath>
#include <map>

#include "engine/input/Input.h"
#include "engine/io/Application.h"
#include "engine/loop/MainThreadQueue.h"
#include "engine/loop/RoutineBridge.h"
#include "engine/loop/Time.h"
#include "engine/object/Lifecycle.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/util/Clock.h"

namespace engine {
namespace {

struct LoopState {
    double frameDelta = 1.0 / 60.0;
    bool realtime = false;
    std::chrono::steady_clock::time_point lastFrame = std::chrono::steady_clock::now();
    std::function<void(float)> physicsStep;
    std::function<void(float, float)> tweenStep;
    std::map<int, std::function<void()>> resetHandlers;
    int nextResetHandle = 1;
    bool paused = false;
};

LoopState& Loop() {
    static LoopState state;
    return state;
}

// The simulated wall clock advances with the frames (a real clock ignores it).
void AdvanceWallClock(double realSeconds) { Clock::Advance(realSeconds); }

double NextRawDelta() {
    LoopState& loop = Loop();
    if (!loop.realtime) return loop.frameDelta;
    auto now = std::chrono::steady_clock::now();
    double seconds = std::chrono::duration<double>(now - loop.lastFrame).count();
    loop.lastFrame = now;
    return seconds > 0.0 ? seconds : 0.0;
}

// Unscaled clocks take the raw delta, while scaled time takes it capped first and scaled second.
// With a maximum of 0.1 and a scale of 2, a raw 0.5 adds 0.5 to unscaledTime but 0.2 to time.
void AdvanceTime(double raw) {
    detail::TimeState& t = detail::GetTime();
    ++t.frameCount;
    t.unscaledDeltaTime = raw;
    t.unscaledTime += raw;
    t.realtime += raw;
    double capped = raw < t.maximumDeltaTime ? raw : t.maximumDeltaTime;
    t.deltaTime = capped * t.timeScale;
    t.time += t.deltaTime;
    if (!Loop().realtime) AdvanceWallClock(raw);
}

void RunFixedSteps() {
    detail::TimeState& t = detail::GetTime();
    // A tiny tolerance keeps sums of frame deltas that equal a multiple of the step
    // (3 frames of 1/150 s) from losing a step to rounding.
    constexpr double kTolerance = 1e-9;
    // What is left below one step stays in time - fixedTime for later frames. With a 0.02 step and
    // 1/60 frames from zero, frame one runs no step, frame two runs one and carries about 0.0133
    // over.
    while (t.time - t.fixedTime >= t.fixedDeltaTime - kTolerance) {
        // Moved on before the callbacks, so FixedUpdate and the physics step see the time of the
        // step they belong to.
        t.fixedTime += t.fixedDeltaTime;
        t.fixedUnscaledTime = t.unscaledTime;
        t.inFixedTimeStep = true;
        detail::RunPhase(detail::Phase::FixedUpdate);
        if (Loop().physicsStep) Loop().physicsStep(static_cast<float>(t.fixedDeltaTime));
        else PhysicsWorld::Instance().Step(static_cast<float>(t.fixedDeltaTime));
        detail::RoutinesStepFixed();
        t.inFixedTimeStep = false;
    }
}

} // namespace

void Engine::Step() {
    // Tweens made from here on first advance next frame.
    TweenManager::Instance().BeginFrame();
    // Runs before the clock moves, so posted actions still see the previous frame's time.
    MainThreadQueue::Instance().Drain();
    AdvanceTime(NextRawDelta());
    detail::ProcessPendingSceneLoads();
    // This frame's input snapshot: every phase below reads the same edges.
    Input::BeginFrame(static_cast<float>(detail::GetTime().unscaledDeltaTime));

    RunFixedSteps();

    detail::TimeState& t = detail::GetTime();
    detail::RunStartPhase();
    detail::RunPhase(detail::Phase::Update);
    detail::RoutinesStepFrame(t.deltaTime, t.unscaledDeltaTime);
    if (Loop().tweenStep) {
        Loop().tweenStep(static_cast<float>(t.deltaTime), static_cast<float>(t.unscaledDeltaTime));
    } else {
        TweenManager::Instance().Step(static_cast<float>(t.deltaTime), static_cast<float>(t.unscaledDeltaTime));
    }

    detail::RunPhase(detail::Phase::LateUpdate);

    detail::RoutinesStepEndOfFrame();
    detail::ProcessDestroyQueue();
}

void Engine::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

int Engine::FramesFor(double seconds) {
    if (seconds <= 0.0) return 0;
    // The small subtraction stops a quotient such as 3.0000000000000004 from being rounded up to 4
    // frames.
    int frames = static_cast<int>(std::ceil(seconds / Loop().frameDelta - 1e-9));
    // A positive time too short to survive the subtraction still costs one frame.
    return frames < 1 ? 1 : frames;
}

int Engine::StepSeconds(double seconds) {
    const int frames = FramesFor(seconds);
    StepFrames(frames);
    return frames;
}

// Zero or a negative length keeps the current one, as FramesFor divides by it.
void Engine::SetFrameDelta(double seconds) { Loop().frameDelta = seconds > 0.0 ? seconds : Loop().frameDelta; }
double Engine::frameDelta() { return Loop().frameDelta; }

void Engine::SetRealtime(bool realtime) {
    // Measuring restarts here, so the first real-time frame doesn't count the time spent before
    // the switch.
    Loop().realtime = realtime;
    Loop().lastFrame = std::chrono::steady_clock::now();
}
bool Engine::realtime() { return Loop().realtime; }

void Engine::SetPhysicsStep(std::function<void(float)> step) { Loop().physicsStep = std::move(step); }
void Engine::SetTweenStep(std::function<void(float, float)> step) { Loop().tweenStep = std::move(step); }

void Engine::SendApplicationPause(bool paused) {
    // Stored before the broadcast, so a hook that asks isPaused gets the new state.
    Loop().paused = paused;
    detail::BroadcastPause(paused);
}
void Engine::SendApplicationFocus(bool focused) {
    Application::SetFocused(focused);
    detail::BroadcastFocus(focused);
}
void Engine::SendApplicationQuit() { detail::BroadcastQuit(); }
bool Engine::hasFocus() { return Application::isFocused(); }
bool Engine::isPaused() { return Loop().paused; }

int Engine::AddResetHandler(std::function<void()> handler) {
    // Handles only count up, even across Reset, so an old handle can't remove a newer handler.
    int handle = Loop().nextResetHandle++;
    Loop().resetHandlers[handle] = std::move(handler);
    return handle;
}
void Engine::RemoveResetHandler(int handle) { Loop().resetHandlers.erase(handle); }

void Engine::Reset() {
    detail::RoutinesClear();
    TweenManager::Instance().KillAll(false);
    detail::ResetScenes();
    // Cleared a second time because OnDisable and OnDestroy hooks run by the scene reset can start
    // new routines and tweens.
    detail::RoutinesClear();
    TweenManager::Instance().KillAll(false);
    MainThreadQueue::Instance().Clear();
    detail::GetTime() = detail::TimeState{};
    LoopState& loop = Loop();
    loop.frameDelta = 1.0 / 60.0;
    loop.realtime = false;
    loop.paused = false;
    // A replaced step is a test's probe: it must not outlive the test.
    loop.physicsStep = nullptr;
    loop.tweenStep = nullptr;
    Application::SetFocused(true);
    auto handlers = loop.resetHandlers;  // a handler may remove itself
    // Runs in order of registration. The copy also means that a handler removed by an earlier one
    // still runs this time, and one added here waits for the next Reset.
    for (auto& [handle, handler] : handlers) handler();
}

} // namespace engine
