#pragma once

#include "client/account/service/AccountEvent.h"
#include "client/platform/ISDKAdapter.h"

namespace tarsk {

class IAccountScreens;

/// The adapter of the account service's guest and own accounts: it owns the account screens "SDKMain", shows and
/// hides them for the facade, turns every login of the account service into a `CustomLoginRet`, and asks the player
/// before the application quits.
class OrvelSDKAdapter final : public ISDKAdapter {
public:
    /// Makes the screens from the built-in template "SDKMain" and sets them up.
    OrvelSDKAdapter();
    ~OrvelSDKAdapter() override;

    /// The screens' object "SDKMain"; none when the template could not be made.
    SceneObject* getSDK() const { return screens_.Get(); }
    /// The screens' operations; none without them.
    IAccountScreens* Screens() const;

    /// The screens' guest login, and their own-account login page.
    void GuestLogin();
    Component* OpenLoginPage();

    void ShowSDK(bool allowAutoLogin) override;
    void HideSDK() override;
    void Login() override;
    /// Automatic login ends for the run.
    void Logout() override;
    /// Asks the player to confirm, or quits at once while there is no UI manager.
    void quit() override;

    void AuthSystem_OnLogin(const std::string& kqid, const std::string& token);

    static void Describe(auto& type) {
        type.Class("Com.Orvel.Framework.Manager.OrvelSDKAdapter", Extends<ISDKAdapter>);
        type.Property("getSDK", &OrvelSDKAdapter::getSDK);
    }

private:
    Handle<SceneObject> screens_;
    std::uint64_t loginSubscription_ = 0;
};

} // namespace tarsk
