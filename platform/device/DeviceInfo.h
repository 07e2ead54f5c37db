#pragma once
// Facts about the device the game runs on, and the keep-screen-awake switch.
#include <string>

namespace platform {

class DeviceInfo {
public:
    virtual ~DeviceInfo() = default;

    virtual std::string UniqueIdentifier() const = 0;
    virtual std::string Model() const = 0;
    /// The device's name as the user set it.
    virtual std::string Name() const = 0;
    virtual std::string OperatingSystem() const = 0;
    /// Two-letter code of the current region ("US"); may be empty when the region has no country.
    virtual std::string RegionCode() const = 0;
    virtual void SetKeepScreenAwake(bool awake) = 0;
    virtual bool KeepScreenAwake() const = 0;
};

} // namespace platform
