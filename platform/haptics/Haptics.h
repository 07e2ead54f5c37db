#pragma once
// Haptic feedback: light, medium and heavy taps, behind a global on-switch.
namespace platform {

enum class HapticStrength { Light, Medium, Heavy };

class Haptics {
public:
    virtual ~Haptics() = default;

    /// The global on-switch; taps while it is off do nothing.
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool IsEnabled() const = 0;
    virtual void Tap(HapticStrength strength) = 0;

    void Light() { Tap(HapticStrength::Light); }
    void Medium() { Tap(HapticStrength::Medium); }
    void Heavy() { Tap(HapticStrength::Heavy); }
};

} // namespace platform
