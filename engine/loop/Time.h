#pragma once
// Frame time, read through static accessors (Time::deltaTime()). The frame
// loop (Engine::Step) advances it. Inside a fixed step, deltaTime() answers
// fixedDeltaTime() and time() answers fixedTime(), so the same code works in
// FixedUpdate and Update.
namespace engine {

namespace detail {

struct TimeState {
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    double deltaTime = 0.0;
    double unscaledDeltaTime = 0.0;
    double fixedTime = 0.0;
    double fixedUnscaledTime = 0.0;
    double fixedDeltaTime = 0.02;
    double timeScale = 1.0;
    double maximumDeltaTime = 1.0 / 3.0;
    double levelLoadTime = 0.0;
    int frameCount = 0;
    bool inFixedTimeStep = false;
};

// Constant-initialised, so reading it needs no first-use guard: the per-frame reads
// (deltaTime in thousands of updates a second) are inlined loads.
inline constinit TimeState g_timeState{};

inline TimeState& GetTime() { return g_timeState; }

} // namespace detail

class Time {
public:
    /// Scaled seconds of this frame (the fixed step inside FixedUpdate).
    static float deltaTime();
    /// Seconds of this frame, ignoring timeScale.
    static float unscaledDeltaTime();
    /// Scaled seconds since start-up, at the start of this frame (fixedTime in a fixed step).
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    /// Real seconds since start-up (simulated clock seconds in a simulated run).
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    /// Scaled seconds since the last single scene load.
    static float timeSinceLevelLoad();
    /// Length of a fixed step (0.02 s by default).
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    /// Scaled time at the latest fixed step.
    static float fixedTime();
    static float fixedUnscaledTime();
    /// Multiplier of scaled time (0 freezes it; negative values are taken as 0).
    static float timeScale();
    static void SetTimeScale(float scale);
    /// Longest scaled step a frame may take (frames beyond it are cut, as a stall would be).
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    /// Frames run so far.
    static int frameCount();
    /// Desired frames a second (Application::targetFrameRate). Read by real-time runners.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    /// True while fixed steps run.
    static bool inFixedTimeStep();
};

// The readers are inline: game code reads them many times a frame.
inline double Time::timeAsDouble() {
    const detail::TimeState& t = detail::GetTime();
    return t.inFixedTimeStep ? t.fixedTime : t.time;
}
inline float Time::deltaTime() {
    const detail::TimeState& t = detail::GetTime();
    return static_cast<float>(t.inFixedTimeStep ? t.fixedDeltaTime : t.deltaTime);
}
inline float Time::unscaledDeltaTime() {
    const detail::TimeState& t = detail::GetTime();
    return static_cast<float>(t.inFixedTimeStep ? t.fixedDeltaTime : t.unscaledDeltaTime);
}
inline float Time::time() { return static_cast<float>(timeAsDouble()); }
inline float Time::unscaledTime() {
    const detail::TimeState& t = detail::GetTime();
    return static_cast<float>(t.inFixedTimeStep ? t.fixedUnscaledTime : t.unscaledTime);
}
inline float Time::realtimeSinceStartup() { return static_cast<float>(detail::GetTime().realtime); }
inline double Time::realtimeSinceStartupAsDouble() { return detail::GetTime().realtime; }
inline float Time::timeSinceLevelLoad() { return static_cast<float>(timeAsDouble() - detail::GetTime().levelLoadTime); }
inline float Time::fixedDeltaTime() { return static_cast<float>(detail::GetTime().fixedDeltaTime); }
inline float Time::fixedTime() { return static_cast<float>(detail::GetTime().fixedTime); }
inline float Time::fixedUnscaledTime() { return static_cast<float>(detail::GetTime().fixedUnscaledTime); }
inline float Time::timeScale() { return static_cast<float>(detail::GetTime().timeScale); }
inline float Time::maximumDeltaTime() { return static_cast<float>(detail::GetTime().maximumDeltaTime); }
inline int Time::frameCount() { return detail::GetTime().frameCount; }
inline bool Time::inFixedTimeStep() { return detail::GetTime().inFixedTimeStep; }

} // namespace engine
