#include "client/account/service/AnnounceSystem.h"

#include "client/account/service/OrvelHTTP.h"
#include "client/account/service/SDKConfig.h"
#include "client/account/store/DeviceInfoForTessel.h"
#include "client/core/Debugger.h"
#include "client/core/GameConfig.h"

#include <nlohmann/json.hpp>

namespace tarsk {

using engine::Json;

AnnounceSystem::AnnounceSystem()
    : http_(std::make_shared<OrvelCustomHTTP>()), deviceInfo_(std::make_shared<DeviceInfoForTessel>()) {
    http_->Init();
    // Its requests carry the device even before the account core exists.
    http_->SetDeviceInfo(deviceInfo_);
}

Json AnnounceSystem::FailureObject(ErrorCode code, const std::string& message) {
    return Json{{"ret", std::to_string(static_cast<std::int32_t>(code))}, {"error", message}};
}

void AnnounceSystem::RequestAnnounce(int type, Callback callback) {
    http_->SendHttpPostRequest(
        SDKConfig::requestAnnounceAPI(),
        {{"type", std::to_string(type)}, {"platid", std::to_string(GameConfig::Current().m_PlatformType)}},
        [callback](const Json& data) {
            if (callback) callback(data);
        },
        [callback](ErrorCode code, const std::string& message) {
            Debugger::LogWarning("RequestAnnounce failed errCode:{} {}", EnumUtility::Name(code), message);
            if (callback) callback(FailureObject(code, message));
        });
}

void AnnounceSystem::RequestCommonConfig(Callback callback) {
    if (commonConfigCache_ && callback) callback(*commonConfigCache_);
    http_->SendHttpPostRequest(
        SDKConfig::requestCommonConfigAPI(), {{"platid", std::to_string(GameConfig::Current().m_PlatformType)}},
        [self = shared_from_this(), callback](const Json& data) {
            self->retryCount_ = 0;
            self->commonConfigCache_ = std::make_shared<const Json>(data);
            if (callback) callback(data);
        },
        [self = shared_from_this(), callback](ErrorCode code, const std::string& message) {
            Debugger::LogWarning("Request Common Config failed errCode:{} {}", EnumUtility::Name(code), message);
            if (self->retryCount_ <= kRetryMacCount) {
                ++self->retryCount_;
                Debugger::Log("Retry query {} times", self->retryCount_);
                self->RequestCommonConfig(callback);
                return;
            }
            if (!callback) return;
            self->retryCount_ = 0;
            callback(FailureObject(code, message));
        });
}

} // namespace tarsk
