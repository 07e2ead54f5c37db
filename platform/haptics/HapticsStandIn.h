#pragma once
// The haptics stand-in: records every request and the taps actually played.
#include "platform/CallLog.h"
#include "platform/haptics/Haptics.h"

#include <vector>

namespace platform {

class HapticsStandIn : public Haptics {
public:
    std::vector<CallRecord> Calls() const { return log_.Calls(); }
    CallLog& Log() { return log_; }
    /// The taps played while the switch was on, in order.
    const std::vector<HapticStrength>& Played() const { return played_; }
    void ClearPlayed() { played_.clear(); }

    void SetEnabled(bool enabled) override;
    bool IsEnabled() const override { return enabled_; }
    void Tap(HapticStrength strength) override;

private:
    CallLog log_;
    bool enabled_ = true;
    std::vector<HapticStrength> played_;
};

} // namespace platform
