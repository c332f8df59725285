#pragma once

#include "client/core/Engine.h"

#include <memory>

namespace tarsk {

class IBrowser;

/// What the login adapter asks of the account screens, the component `SDK` at the root of the built-in template
/// "SDKMain": the adapter finds it there by this interface, so that the facade stands apart from the screens' inside.
class IAccountScreens {
public:
    virtual ~IAccountScreens() = default;

    /// Once: the core, the device provider, the account store and the screens' own login handler.
    virtual void Init() = 0;
    /// Shows the screens, and logs in from the recent login when `enableAutoLogin` is set and automatic login is
    /// still allowed in this run.
    virtual void Show(bool enableAutoLogin) = 0;
    virtual void Hide() = 0;
    virtual void Login() = 0;
    /// Ends automatic login for the run.
    virtual void Logout() = 0;
    /// Asks, then logs in with the newest guest account or a new one.
    virtual void OnGuestClick() = 0;
    /// Opens the own-account login page and tells the facade that it is open; returns the page.
    virtual Component* CreateLoginPage() = 0;
    /// Opens the service's web pages.
    virtual void SetBrowser(std::shared_ptr<IBrowser> browser) = 0;
};

} // namespace tarsk
