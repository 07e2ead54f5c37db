#pragma once
// The device screen: pixel size and density. Headless, so these are plain
// settings (portrait 1080 x 1920 at 440 dpi by default) that tests and the
// runner may change; Engine::Reset puts them back.
namespace engine {

/// Values for Screen::sleepTimeout.
struct SleepTimeout {
    /// The screen never dims while the game runs.
    static constexpr int NeverSleep = -1;
    /// The device's own setting.
    static constexpr int SystemSetting = -2;
};

class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;
    static constexpr float kDefaultDpi = 440.0f;

    /// Width of the screen in pixels.
    static int width();
    /// Height of the screen in pixels.
    static int height();
    /// Pixels per inch.
    static float dpi();
    /// Sets the pixel size; sizes below 1 are refused with an error.
    static void SetResolution(int width, int height);
    /// Sets the density; values that are not positive are refused with an error.
    static void SetDpi(float dpi);
    /// Seconds before the screen dims, or a SleepTimeout value.
    static int sleepTimeout();
    static void SetSleepTimeout(int value);
    /// Back to the defaults.
    static void Reset();
};

} // namespace engine
