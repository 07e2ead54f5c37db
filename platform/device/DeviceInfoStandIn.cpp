#include "platform/device/DeviceInfoStandIn.h"

#include "platform/Settings.h"

namespace platform {

void DeviceInfoStandIn::Configure(const Settings& settings) {
    facts.uniqueIdentifier = settings.Get("device.unique_id");
    facts.model = settings.Get("device.model");
    facts.name = settings.Get("device.name");
    facts.operatingSystem = settings.Get("device.os");
    facts.regionCode = settings.Get("device.region");
}

void DeviceInfoStandIn::SetKeepScreenAwake(bool awake) {
    log_.Record("SetKeepScreenAwake", {ArgText(awake)});
    keepAwake_ = awake;
}

} // namespace platform
