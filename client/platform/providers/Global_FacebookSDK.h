#pragma once

#include "client/account/service/FormFields.h"
#include "client/core/Engine.h"
#include "client/platform/providers/GlobalSDKInterface.h"
#include "client/platform/providers/ProviderSupport.h"
#include "engine/device/FacebookClient.h"

namespace tarsk {

/// Logs the player in with a Facebook account (login type 51), and binds one to a guest account (entrance 5). A
/// login is stored in the account store and handed to the facade as a login answer; a bind goes to the account
/// service and then to the scripts' bind panel. Failures are tips. It starts the Facebook client when it is made.
/// The provider adapter owns the one instance. Main thread only.
class Global_FacebookSDK final : public GlobalSDKInterface {
public:
    Global_FacebookSDK();

    /// The Facebook name last learned; "Facebook No Name" until then.
    static const std::string& FacebookDisplayName();
    static void SetFacebookDisplayName(std::string name);

    void Init();
    void InitCallback();
    void OnHideTessel(bool /*isGameShown*/) {}

    /// With a stored Facebook account and a client that is still logged in, logs in from the record; otherwise asks
    /// the client, with the busy count raised until it answers.
    void Login() override;
    /// Forgets every stored Facebook account and logs the client out.
    void Logout() override;
    void loginWithGuestBind();
    /// Shares a link through the Facebook client's own share screen; its outcome is a tip. The share that the
    /// adapters offer goes through the phone's activity instead.
    void shareFacebook(const std::string& pContentURL, const std::string& pContentTitle,
                       const std::string& pContentDescription, const std::string& pPhotoURL);

    static void Describe(auto& type) {
        type.Class("Com.Orvel.Framework.Manager.Global_FacebookSDK");
        type.StaticProperty("FacebookDisplayName", &Global_FacebookSDK::FacebookDisplayName,
                            &Global_FacebookSDK::SetFacebookDisplayName);
        type.Method("Login", &Global_FacebookSDK::Login);
        type.Method("Logout", &Global_FacebookSDK::Logout);
        type.Method("loginWithGuestBind", &Global_FacebookSDK::loginWithGuestBind);
        type.Method("shareFacebook", &Global_FacebookSDK::shareFacebook);
    }

private:
    using LoginResult = engine::FacebookClient::LoginResult;
    using GraphResult = engine::FacebookClient::GraphResult;
    using ShareResult = engine::FacebookClient::ShareResult;

    void loginCallback(const LoginResult& result);
    void getUserInformation();
    void getUserInformationHandleResult(const std::optional<GraphResult>& result);
    void loginCallbackWithGuestBind(const LoginResult& result);
    void saveUserInformation();
    void saveUserInformationHandleResult(const std::optional<GraphResult>& result);
    void BindCompleted();
    void shareCallback(const ShareResult& result);
    /// Asks for the player's name; the answer goes to `handler` while this provider lives.
    void RequestName(void (Global_FacebookSDK::*handler)(const std::optional<GraphResult>&));

    std::optional<LoginResult> m_LoginResult;
    /// The login answer for the facade, as JSON text.
    std::string m_LoginJsonData;
    FormFields m_BindData;
    providers::Lifetime lifetime_;
};

} // namespace tarsk
