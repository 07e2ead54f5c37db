#pragma once
// Device facts from the "device." settings; tests may change each one.
#include "platform/CallLog.h"
#include "platform/device/DeviceInfo.h"

namespace platform {

class Settings;

struct DeviceFacts {
    std::string uniqueIdentifier = "headless-device-0001";
    std::string model = "Headless";
    std::string name = "stoneclaw";
    std::string operatingSystem = "Headless Linux";
    std::string regionCode = "US";
};

class DeviceInfoStandIn : public DeviceInfo {
public:
    void Configure(const Settings& settings);

    DeviceFacts facts;

    std::vector<CallRecord> Calls() const { return log_.Calls(); }

    std::string UniqueIdentifier() const override { return facts.uniqueIdentifier; }
    std::string Model() const override { return facts.model; }
    std::string Name() const override { return facts.name; }
    std::string OperatingSystem() const override { return facts.operatingSystem; }
    std::string RegionCode() const override { return facts.regionCode; }
    void SetKeepScreenAwake(bool awake) override;
    bool KeepScreenAwake() const override { return keepAwake_; }

private:
    CallLog log_;
    bool keepAwake_ = false;
};

} // namespace platform
