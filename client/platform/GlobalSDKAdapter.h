#pragma once

#include "client/platform/ISDKAdapter.h"

namespace tarsk {

/// The adapter of the outside providers' logins. Here it carries what the facade needs of it: no provider is set up
/// on this platform, so choosing one starts nothing, and the phone's own answers pass through the base.
class GlobalSDKAdapter final : public ISDKAdapter {
public:
    void Login() override;
    void Logout() override;
    /// Picks the provider of a login type and starts its login; a type without a provider starts nothing.
    void chooseSDK(int pType);

    static void Describe(auto& type) {
        type.Class("Com.Orvel.Framework.Manager.GlobalSDKAdapter", Extends<ISDKAdapter>);
        type.Method("chooseSDK", &GlobalSDKAdapter::chooseSDK);
    }
};

} // namespace tarsk
