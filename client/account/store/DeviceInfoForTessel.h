#pragma once

#include "client/account/store/IDeviceInfo.h"

#include <optional>
#include <string>

namespace tarsk {

/// The engine's device identifier, asked afresh each time, and a JSON object of the device's system data, made once.
class DeviceInfoForTessel final : public IDeviceInfo {
public:
    std::string UDID() override;
    std::string DeviceInfo() override;

    static void Describe(auto& type) {
        type.Class("Orvel.TesselSDK.Extension.DeviceInfoForTessel", Extends<IDeviceInfo>);
        type.Constructor(Taking<>);
    }

private:
    std::optional<std::string> deviceInfo_;
};

} // namespace tarsk
