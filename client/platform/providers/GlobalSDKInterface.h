#pragma once

namespace tarsk {

/// An outside login provider of the provider adapter. What a provider has no use for does nothing; switching the
/// account is logging out, and quitting asks first.
class GlobalSDKInterface {
public:
    virtual ~GlobalSDKInterface() = default;

    virtual void ShowSDK(bool /*allowAutoLogin*/) {}
    virtual void HideSDK() {}
    virtual void Login() = 0;
    /// Forgets the provider's stored accounts.
    virtual void Logout() = 0;
    virtual void SwitchAccount() { Logout(); }
    /// The exit confirmation.
    virtual void quit();
    virtual void DoRealName() {}
};

} // namespace tarsk
