#include "client/account/store/DeviceInfoForTessel.h"

#include "client/core/native/Platform.h"
#include "client/core/native/PlatformPlugin.h"
#include "engine/base/Json.h"

#include <nlohmann/json.hpp>

namespace tarsk {

std::string DeviceInfoForTessel::UDID() {
    return PlatformPlugin::GetUUID();
}

std::string DeviceInfoForTessel::DeviceInfo() {
    if (!deviceInfo_) {
        engine::Json info = engine::Json::object();
        const auto add = [&](std::string_view name, const std::optional<std::string>& value) {
            if (value) info[std::string(name)] = *value;
        };
        add("deviceName", Platform::DeviceName());
        add("deviceModel", Platform::DeviceType());
        add("operatingSystem", Platform::SysVersion());
        add("operatingSystemName", Platform::SysVersionName());
        add("appVersion", Platform::AppVersion());
        add("networkState", Platform::NetworkState());
        deviceInfo_ = info.dump();
    }
    return *deviceInfo_;
}

} // namespace tarsk
