#include "engine/loop/Time.h"

#include "engine/io/Application.h"

namespace engine {

namespace detail {
TimeState& GetTime() {
    static TimeState state;
    return state;
}
} // namespace detail

namespace {
const detail::TimeState& T() { return detail::GetTime(); }
} // namespace

float Time::deltaTime() { return static_cast<float>(T().inFixedTimeStep ? T().fixedDeltaTime : T().deltaTime); }
float Time::unscaledDeltaTime() {
    return static_cast<float>(T().inFixedTimeStep ? T().fixedDeltaTime : T().unscaledDeltaTime);
}
float Time::time() { return static_cast<float>(timeAsDouble()); }
double Time::timeAsDouble() { return T().inFixedTimeStep ? T().fixedTime : T().time; }
float Time::unscaledTime() {
    return static_cast<float>(T().inFixedTimeStep ? T().fixedUnscaledTime : T().unscaledTime);
}
float Time::realtimeSinceStartup() { return static_cast<float>(T().realtime); }
double Time::realtimeSinceStartupAsDouble() { return T().realtime; }
float Time::timeSinceLevelLoad() { return static_cast<float>(timeAsDouble() - T().levelLoadTime); }
float Time::fixedDeltaTime() { return static_cast<float>(T().fixedDeltaTime); }
void Time::SetFixedDeltaTime(float seconds) {
    detail::GetTime().fixedDeltaTime = seconds > 0.0001f ? seconds : 0.0001;
}
float Time::fixedTime() { return static_cast<float>(T().fixedTime); }
float Time::fixedUnscaledTime() { return static_cast<float>(T().fixedUnscaledTime); }
float Time::timeScale() { return static_cast<float>(T().timeScale); }
void Time::SetTimeScale(float scale) { detail::GetTime().timeScale = scale > 0.0f ? scale : 0.0; }
float Time::maximumDeltaTime() { return static_cast<float>(T().maximumDeltaTime); }
void Time::SetMaximumDeltaTime(float seconds) {
    detail::GetTime().maximumDeltaTime = seconds > 0.0f ? seconds : T().fixedDeltaTime;
}
int Time::frameCount() { return T().frameCount; }
int Time::targetFrameRate() { return Application::targetFrameRate(); }
void Time::SetTargetFrameRate(int fps) { Application::SetTargetFrameRate(fps); }
bool Time::inFixedTimeStep() { return T().inFixedTimeStep; }

} // namespace engine
