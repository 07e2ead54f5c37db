#pragma once
// The frame loop. Engine::Step() runs one frame:
//   1. drain the main-thread queue; advance time (and the simulated wall clock);
//      run pending scene loads;
//   2. fixed steps, as many as the elapsed scaled time holds: FixedUpdate, the physics
//      step, then routines waiting for the fixed step;
//   3. Start of components not yet started, Update, routines, tweens;
//   4. LateUpdate;
//   5. end-of-frame routines, then destruction of marked objects.
// Frames are simulated (a fixed frame delta, 1/60 s by default) unless real-time mode
// is on, which measures the wall time between calls.
#include <functional>

namespace engine {

class Engine {
public:
    /// Runs one frame.
    static void Step();
    static void StepFrames(int frames);
    /// Runs frames of the current frame delta until `seconds` have passed; returns how many.
    static int StepSeconds(double seconds);
    /// The frames StepSeconds(seconds) runs.
    static int FramesFor(double seconds);

    /// Length of a simulated frame in seconds (default 1/60).
    static void SetFrameDelta(double seconds);
    static double frameDelta();
    /// Measure real time between frames instead of simulating it.
    static void SetRealtime(bool realtime);
    static bool realtime();

    /// Replaces the physics step (by default PhysicsWorld::Instance().Step), called once per
    /// fixed step after FixedUpdate with the step length. Null, or Reset, restores the default.
    static void SetPhysicsStep(std::function<void(float fixedDeltaTime)> step);
    /// Replaces the tween step (by default TweenManager::Instance().Step), called once per
    /// frame after Update and routines. Null, or Reset, restores the default.
    static void SetTweenStep(std::function<void(float deltaTime, float unscaledDeltaTime)> step);

    /// Delivered to every awake component on an active object that overrides the hook.
    static void SendApplicationPause(bool paused);
    static void SendApplicationFocus(bool focused);
    static void SendApplicationQuit();
    /// Application::isFocused(): the last focus state sent (true at start-up).
    static bool hasFocus();
    /// Last pause state sent (false at start-up).
    static bool isPaused();

    /// Runs after Reset() has destroyed everything, so subsystems (physics, tweens) can
    /// clear their own state. Returns a handle for RemoveResetHandler.
    static int AddResetHandler(std::function<void()> handler);
    static void RemoveResetHandler(int handle);

    /// Destroys every object of every scene (persistent ones included, with their
    /// OnDisable/OnDestroy), every scene, routine, queued action and pending load, and
    /// resets time, the frame settings and focus; kills every tween. For tests and restarts.
    static void Reset();
};

} // namespace engine
