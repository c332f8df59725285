#pragma once

#include "client/core/Engine.h"

#include <string>

namespace tarsk {

/// Who the device is, for the account service: `UDID` goes out as the "device" field of every request.
class IDeviceInfo {
public:
    virtual ~IDeviceInfo() = default;

    virtual std::string UDID() = 0;
    virtual std::string DeviceInfo() = 0;

    static void Describe(auto& type) {
        type.Class("Orvel.TesselSDK.Extension.IDeviceInfo");
        type.Property("UDID", &IDeviceInfo::UDID);
        type.Property("DeviceInfo", &IDeviceInfo::DeviceInfo);
    }
};

} // namespace tarsk
