#pragma once

#include "client/core/Engine.h"
#include "client/platform/providers/GlobalSDKInterface.h"

namespace tarsk {

/// What the Google sign-in provider shares with the facade and the answer parsing, for the run.
class Global_Google_SignIn_Config {
public:
    /// A Google bind waits for its answer: the facade hands the next login answer to the provider's bind handler.
    static bool IsGoogleSignInWithGuestBind();
    static void SetGoogleSignInWithGuestBind(bool waiting);
    /// The Google display name last learned; "Google No Name" until then.
    static const std::string& GoogleDisplayName();
    static void SetGoogleDisplayName(std::string name);

    static void Describe(auto& type) {
        type.Class("Com.Orvel.Framework.Manager.Global_Google_SignIn_Config");
        type.StaticProperty("IsGoogleSignInWithGuestBind", &IsGoogleSignInWithGuestBind, &SetGoogleSignInWithGuestBind);
        type.StaticProperty("GoogleDisplayName", &GoogleDisplayName, &SetGoogleDisplayName);
    }
};

/// Google sign-in (login type 52, bind entrance 6), whose work the phone's activity does: it asks it to sign in,
/// out and to bind, and reads its bind and error answers. A successful sign-in reaches the provider adapter as a
/// login answer. The provider adapter owns the one instance. Main thread only.
class Global_Google_SignIn final : public GlobalSDKInterface {
public:
    /// The activity's "googleSignIn".
    void Login() override;
    /// The activity's "googleSignOut", then the stored Google accounts are forgotten.
    void Logout() override;
    void loginWithGuestBind();
    void slientLogin();
    /// The bind's answer: the bind goes to the account service, and once it took it, to the scripts' bind panel.
    void googleLoginGuestBindCallback(const std::string& pLoginRet);
    /// A tip: cancelled, or the error's code. Nothing is logged out and the scripts hear nothing.
    void OnLoginErrorBack(const std::string& ret);

    static void Describe(auto& type) {
        type.Class("Com.Orvel.Framework.Manager.Global_Google_SignIn");
        type.Method("Login", &Global_Google_SignIn::Login);
        type.Method("Logout", &Global_Google_SignIn::Logout);
        type.Method("loginWithGuestBind", &Global_Google_SignIn::loginWithGuestBind);
        type.Method("slientLogin", &Global_Google_SignIn::slientLogin);
        type.Method("googleLoginGuestBindCallback", &Global_Google_SignIn::googleLoginGuestBindCallback);
        type.Method("OnLoginErrorBack", &Global_Google_SignIn::OnLoginErrorBack);
    }
};

/// Game Center (login type 53, entrance 10), which starts nothing on this platform and only reads answers: a bind
/// answer and the verification errors. The provider adapter owns the one instance. Main thread only.
class Global_GameCenterSDK final : public GlobalSDKInterface {
public:
    /// The Game Center display name last learned; "GameCenter No Name" until then.
    static const std::string& GameCenterDisplayName();
    static void SetGameCenterDisplayName(std::string name);
    /// A Game Center bind waits for its answer. Nothing on this platform starts one.
    static bool isGameCenterBind();
    static void SetGameCenterBind(bool waiting);

    void Login() override {}
    /// Forgets the stored Game Center accounts.
    void Logout() override;
    void loginWithGuestBind() {}
    void onBindBack(const std::string& ret);
    /// A tip for the known codes; outside a bind, the facade logs out.
    void OnLoginErrorBack(const std::string& ret);
    void OnHideTessel(bool /*isGameShown*/) {}

    static void Describe(auto& type) {
        type.Class("Com.Orvel.Framework.Manager.Global_GameCenterSDK");
        type.StaticProperty("GameCenterDisplayName", &GameCenterDisplayName, &SetGameCenterDisplayName);
        type.StaticProperty("isGameCenterBind", &isGameCenterBind, &SetGameCenterBind);
        type.Method("Logout", &Global_GameCenterSDK::Logout);
        type.Method("loginWithGuestBind", &Global_GameCenterSDK::loginWithGuestBind);
        type.Method("onBindBack", &Global_GameCenterSDK::onBindBack);
        type.Method("OnLoginErrorBack", &Global_GameCenterSDK::OnLoginErrorBack);
        type.Method("OnHideTessel", &Global_GameCenterSDK::OnHideTessel);
    }
};

} // namespace tarsk
