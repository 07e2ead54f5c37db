/*
 * Keeps the screen's size, density and sleep timeout in one function-local static that all Screen
 * accessors go through. The size and density setters check their input first, so a refused call
 * leaves the earlier values in place.
 */
#include "engine/render/Screen.h"

#include <cmath>
#include <string>

#include "engine/loop/Engine.h"
#include "engine/util/Debug.h"
#include "engine/util/Format.h"

namespace engine {
namespace {

struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float dpi = Screen::kDefaultDpi;
    int sleepTimeout = SleepTimeout::SystemSetting;
};

ScreenState& State() {
    // Built on first access, which also registers the reset handler; being static, resetHandle
    // registers it just once.
    static ScreenState state;
    // A test that changes the screen must not leak into the next one.
    static const int resetHandle = Engine::AddResetHandler([] { Screen::Reset(); });
    (void)resetHandle;
    return state;
}

} // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
float Screen::dpi() { return State().dpi; }
int Screen::sleepTimeout() { return State().sleepTimeout; }
void Screen::SetSleepTimeout(int value) { State().sleepTimeout = value; }

void Screen::SetResolution(int width, int height) {
    if (width < 1 || height < 1) {
        Debug::LogError("Screen::SetResolution: refused size " + std::to_string(width) + " x " +
                        std::to_string(height) + " (both must be at least 1)");
        return;
    }
    State().width = width;
    State().height = height;
}

void Screen::SetDpi(float dpi) {
    // The negated comparison also refuses NaN, for which dpi > 0 is false; isfinite then refuses
    // infinity.
    if (!(dpi > 0.0f) || !std::isfinite(dpi)) {
        Debug::LogError("Screen::SetDpi: refused density " + Format("{0}", dpi) + " (must be positive)");
        return;
    }
    State().dpi = dpi;
}

void Screen::Reset() { State() = ScreenState{}; }

} // namespace engine
