#pragma once

#include "client/account/service/AccountEvent.h"
#include "client/core/Engine.h"

#include <exception>
#include <memory>

namespace tarsk {

class AuthSystem;
class IDeviceInfo;
class OrvelHTTP;

/// The account service's core, on the scene object "SDKCore": it owns the signing client and the account
/// operations, and is reached as `SDKCore::Instance()` while it lives. The account screens make it through
/// `Initialize`.
class SDKCore final : public Component {
public:
    SDKCore();
    ~SDKCore() override;

    /// The one core: the existing one (with a warning), else the component on an object "SDKCore", made or woken.
    static SDKCore* Initialize();
    /// None while there is no core.
    static SDKCore* Instance();

    const std::shared_ptr<OrvelHTTP>& http() const { return http_; }
    void SetHttp(std::shared_ptr<OrvelHTTP> client) { http_ = std::move(client); }
    const std::shared_ptr<AuthSystem>& authSystem() const { return authSystem_; }
    void SetAuthSystem(std::shared_ptr<AuthSystem> operations) { authSystem_ = std::move(operations); }
    /// Also the provider of the core's client.
    const std::shared_ptr<IDeviceInfo>& DeviceInfo() const { return deviceInfo_; }
    void SetDeviceInfo(std::shared_ptr<IDeviceInfo> info);

    /// Its subscribers when the core wakes also hear the client's failures.
    AccountEvent<const std::exception&> OnException;

    static void Describe(auto& type) {
        type.Class("Orvel.TesselSDK.Core.SDKCore", Extends<Component>);
        type.StaticProperty("Instance", &SDKCore::Instance);
        type.StaticMethod("Initialize", &SDKCore::Initialize);
        type.Property("http", &SDKCore::http, &SDKCore::SetHttp);
        type.Property("authSystem", &SDKCore::authSystem, &SDKCore::SetAuthSystem);
        type.Property("DeviceInfo", &SDKCore::DeviceInfo, &SDKCore::SetDeviceInfo);
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<OrvelHTTP> http_;
    std::shared_ptr<AuthSystem> authSystem_;
    std::shared_ptr<IDeviceInfo> deviceInfo_;
};

} // namespace tarsk
