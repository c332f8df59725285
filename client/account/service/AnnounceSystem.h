#pragma once

#include "client/account/service/ErrorCode.h"
#include "engine/base/Json.h"

#include <functional>
#include <memory>
#include <optional>

namespace tarsk {

class DeviceInfoForTessel;
class OrvelHTTP;

/// Asks the account service for announcements and for the common game configuration, with a client of its own. It
/// answers a configuration request with the last configuration at once, then asks, retrying a failure at once up to
/// four times. A request that finally fails answers a local object {"ret": "<code>", "error": "<message>"}.
class AnnounceSystem : public std::enable_shared_from_this<AnnounceSystem> {
public:
    using Callback = std::function<void(const engine::Json& reply)>;

    enum class EType { All = 0, LoginText = 1, LoginImage = 2, GameText = 3, GameImage = 4 };

    static constexpr int kRetryMacCount = 3;

    AnnounceSystem();

    void RequestAnnounce(int type, Callback callback);
    void RequestCommonConfig(Callback callback);

    /// The last configuration; none before the first.
    const std::shared_ptr<const engine::Json>& CommonConfigCache() const { return commonConfigCache_; }
    int RetryCount() const { return retryCount_; }
    OrvelHTTP& Http() { return *http_; }

    static void Describe(auto& type) {
        type.Class("AnnounceSystem");
        type.Constant("kRetryMacCount", kRetryMacCount);
        type.Property("retryCount", &AnnounceSystem::RetryCount);
    }

private:
    static engine::Json FailureObject(ErrorCode code, const std::string& message);

    std::shared_ptr<OrvelHTTP> http_;
    std::shared_ptr<DeviceInfoForTessel> deviceInfo_;
    std::shared_ptr<const engine::Json> commonConfigCache_;
    int retryCount_ = 0;
};

} // namespace tarsk
