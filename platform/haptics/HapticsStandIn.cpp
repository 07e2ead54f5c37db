#include "platform/haptics/HapticsStandIn.h"

namespace platform {

void HapticsStandIn::SetEnabled(bool enabled) {
    log_.Record("SetEnabled", {ArgText(enabled)});
    enabled_ = enabled;
}

void HapticsStandIn::Tap(HapticStrength strength) {
    const char* name = strength == HapticStrength::Light ? "light" : strength == HapticStrength::Medium ? "medium" : "heavy";
    log_.Record("Tap", {name});
    if (enabled_) played_.push_back(strength);
}

} // namespace platform
