#pragma once
// The shape the announcement overlays share: shown with a heavy haptic tap,
// closed by itself after OverlayDuration seconds of game time.
#include "engine/tween/Tweens.h"
#include "platform/Platform.h"
#include "ui/panels/GamePanelController.h"

namespace game {

template <class T>
class TimedOverlay : public GamePanelController<T> {
public:
    /// Seconds the overlay stays before it closes itself.
    float OverlayDuration = 2.0f;

protected:
    void DisplayInternal() override {
        GamePanelController<T>::DisplayInternal();
        FillContent();
        // Scheduled by every display, also one the open panel ignored: it closes on time.
        engine::Ref<TimedOverlay> self(this);
        engine::Tweens::DelayedCall(OverlayDuration, [self] {
            if (self) self->Close();
        }).SetTarget(this);
        platform::Services::Haptics().Tap(platform::HapticStrength::Heavy);
    }
    /// The overlay's own content, filled before the close is scheduled.
    virtual void FillContent() {}
};

} // namespace game
