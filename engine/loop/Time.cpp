/*
 * Clamps new time settings before they enter the shared time state; the frame-rate pair just
 * forwards to Application.
 */
#include "engine/loop/Time.h"

#include "engine/io/Application.h"

namespace engine {

void Time::SetFixedDeltaTime(float seconds) {
    detail::GetTime().fixedDeltaTime = seconds > 0.0001f ? seconds : 0.0001;
}
void Time::SetTimeScale(float scale) { detail::GetTime().timeScale = scale > 0.0f ? scale : 0.0; }
void Time::SetMaximumDeltaTime(float seconds) {
    // Zero or a negative value takes the fixed step as it is now; later changes to it don't
    // follow.
    detail::GetTime().maximumDeltaTime = seconds > 0.0f ? seconds : detail::GetTime().fixedDeltaTime;
}
int Time::targetFrameRate() { return Application::targetFrameRate(); }
void Time::SetTargetFrameRate(int fps) { Application::SetTargetFrameRate(fps); }

} // namespace engine
