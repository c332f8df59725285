#pragma once

#include "client/account/service/ErrorCode.h"
#include "client/core/Engine.h"

#include <array>

namespace tarsk {

/// The account screens' default answer to the account operations: every error becomes a toast, and a registration
/// logs the new account in. It listens from when it wakes until `Destroy` or its own end.
class EventHandler final : public Component {
public:
    /// Code 1020 shows the invalid-guest text instead and, during a guest login, forgets the stored guests.
    static void Default_Error_Handler(ErrorCode error, const std::string& msg);
    static void AuthSystem_OnRegister(int type, const std::string& userName, const std::string& password);
    static void AuthSystem_OnBindRealInfo() {}
    /// Stops listening.
    void Destroy();

    static void Describe(auto& type) {
        type.Class("Orvel.TesselSDK.EventHandler", Extends<Component>);
        type.Method("Destroy", &EventHandler::Destroy);
    }

private:
    void Awake() override;
    void OnDestroy() override { Destroy(); }

    std::array<std::uint64_t, 7> subscriptions_{};
    bool listening_ = false;
};

} // namespace tarsk
