#pragma once

#include "client/core/Callbacks.h"
#include "client/platform/GlobalSDKAdapter.h"
#include "client/platform/OrvelSDKAdapter.h"
#include "client/platform/SDKResults.h"

#include <memory>
#include <optional>

namespace tarsk {

class AnnounceSystem;

/// The one door through which the scripts and the account screens log in, buy, share, log out and quit. It owns the
/// two login adapters, picks the one that serves the current login type, forwards every request to it, receives the
/// native layer's account, payment and sharing answers, and hands the results to the script-set callbacks. On the
/// boot object for the whole run, reached as `ioo::sdkManager()`. Main thread only.
class SDKManager final : public Component {
public:
    using OnLogin = SDKLoginDelegate;
    using OnGotUserInfo = SDKUserInfoDelegate;
    using OnRecharge = SDKRechargeDelegate;
    using OnWebViewMessage = Delegate<"Com.Orvel.Framework.Manager.SDKManager.OnReceivedMessage",
                                      void(SceneObject* webView, const std::string& message)>;
    using JsonCallback = Delegate<"Com.Orvel.Framework.Manager.SDKManager.JsonCallback", void(const std::string& json)>;

    static constexpr int MIN_PASSWORD_LENGTH = 6;
    static constexpr int MAX_PASSWORD_LENGTH = 20;

    SDKManager();
    ~SDKManager() override;

    /// Builds the adapters and restores the login type of the recent login. Called once, right after the component
    /// joins the boot object.
    void Init();

    void getRecentLoginType();
    void recordRecentLoginType(int pType);
    void updateRecentLoginAccount(int pType, const std::string& pOpenID, const std::string& pTokenString,
                                  const std::string& pExtraStr);

    /// Types 1 and 2 take the account-service adapter, any other the provider adapter. `pForceLogin` 1 starts the
    /// login at once (a guest login, or the login page), any other value shows the screens with automatic login.
    void chooseSDK(int pType, int pForceLogin);
    void ShowSDK(bool allowAutoLogin = true);
    void HideSDK();
    void hideAllSDK();
    void setSDKChooseVisible(int pVisible);

    void Login();
    void SwitchAccount();
    void DoRealName();
    void setUserInfo(const std::string& info);
    void setSdkUserInfo(const std::string& info);
    void Purchase(int rechargeType, const std::string& productID, const std::string& orderID,
                  const std::string& orderInfo);
    void Share(int shareType, const std::string& text, const std::string& imgPath, const std::string& url);
    void setSettingVisible(bool visible);
    void openUserCenter();
    void quit();
    void checkUpdate() {}
    /// Ends the login and forgets the recent one.
    void Logout();

    void thirdPlatformLogin(const std::string& jsonStr, JsonCallback callback);
    void queryPlatforms(JsonCallback callback);
    /// The reply's JSON text, or of a failure object {"ret", "error"}, goes to the script function `luaFunc`.
    void RequestAnnounce(int typ, const std::string& luaFunc);
    void RequestCommonConfig(const std::string& luaFunc);
    void RequestCommonConfig(JsonCallback callback);

    /// Calls "LoginPanel.retLoginInUserOrvelCallback" with the display name of the current login.
    void requestLoginInUserName();

    /// The native layer's answers.
    void OnInitBack(const std::string& ret);
    void OnLoginBack(const std::string& ret);
    void OnLoginErrorBack(const std::string& ret);
    void OnGotUserInfoBack(const std::string& ret);
    void OnLogoutBack(const std::string& ret);
    void OnSwitchAccountBack(const std::string& ret);
    void OnPayBack(const std::string& orderJson);
    void OnShareBack(const std::string& ret);
    void OnQuitBack(const std::string& ret);
    void OnMessageBoxBack(const std::string& ret);
    void OnReadFileBack(const std::string& content);

    /// The end of an e-mail bind: "GuestBindPanel.bindGuestLoginInformation" hears 2, the account, its token and the
    /// bound address, or 0 and the error text.
    void emailBindResult(const std::string& pUserid, const std::string& pToken,
                         const std::optional<std::string>& pErrorMsg);

    /// A guest's bind: entrance 2 checks the four-part e-mail input and binds an own account, 5 binds a Facebook
    /// account, 6 a Google one; every other entrance only records itself. The outcome reaches
    /// "GuestBindPanel.bindGuestLoginInformation".
    void guestBindAccount(int pEntrance, const std::string& pExtraInformation);
    /// The scripts confirm a bind: it becomes the stored account and the recent login. A failure forgets `pOpenID`.
    void setGuestBindAccountStatus(bool pSuccess, int pBindType, const std::string& pOpenID, const std::string& pKey);

    /// Feeds a login result into `onLogin`.
    void OnSDKLogin(const std::shared_ptr<CustomLoginRet>& ret);

    /// The announcement and configuration client, made on first use and kept for the run.
    static const std::shared_ptr<AnnounceSystem>& anceSystem();

    /// True while a guest has no bound account.
    bool IsGuestHaveBind() const { return IsGuestLogin && !m_HaveBindGuestAccount; }
    int CurrentLoginSDKType() const { return currentLoginSDKType_; }

    /// The current adapter, and the two it chooses from.
    ISDKAdapter* sdk() const { return sdk_; }
    OrvelSDKAdapter* OrvelSDK() const { return orvelSDK_.get(); }
    GlobalSDKAdapter* GlobalSDK() const { return globalSDK_.get(); }

    Callback onInit;
    OnLogin onLogin;
    Callback onLogout;
    OnGotUserInfo onGotUserInfo;
    OnLogin onSwitchAccount;
    OnRecharge onRecharge;
    Callback onShare;
    OnWebViewMessage OnReceivedMessage;
    int GuestBindEntrance = -1;
    bool IsGuestLogin = false;
    bool m_HaveBindGuestAccount = false;
    /// The own-account login page of the account screens is open; the back key then cancels `loginPageCancel`.
    bool isClickEmailLogin = false;
    /// The login page that the last `chooseSDK(2, 1)` opened.
    Handle<Component> loginPageCancel;
    std::string bindEmail;
    std::string bindEmailPwd;

    static void Describe(auto& type) {
        type.Class("Com.Orvel.Framework.Manager.SDKManager", Extends<Component>);
        type.Constant("MIN_PASSWORD_LENGTH", MIN_PASSWORD_LENGTH);
        type.Constant("MAX_PASSWORD_LENGTH", MAX_PASSWORD_LENGTH);
        type.Property("sdk", &SDKManager::sdk);
        type.Property("OrvelSDK", &SDKManager::OrvelSDK);
        type.Property("GlobalSDK", &SDKManager::GlobalSDK);
        type.Field("onInit", &SDKManager::onInit, ForScripts);
        type.Field("onLogin", &SDKManager::onLogin, ForScripts);
        type.Field("onLogout", &SDKManager::onLogout, ForScripts);
        type.Field("onGotUserInfo", &SDKManager::onGotUserInfo, ForScripts);
        type.Field("onSwitchAccount", &SDKManager::onSwitchAccount, ForScripts);
        type.Field("onRecharge", &SDKManager::onRecharge, ForScripts);
        type.Field("onShare", &SDKManager::onShare, ForScripts);
        type.Field("OnReceivedMessage", &SDKManager::OnReceivedMessage, ForScripts);
        type.Property(
            "onRealNameResult",
            [](SDKManager& self) { return self.sdk_ ? self.sdk_->OnRealnameResult : SDKRealnameDelegate(); },
            [](SDKManager& self, SDKRealnameDelegate value) {
                if (self.sdk_) self.sdk_->OnRealnameResult = std::move(value);
            });
        type.StaticProperty("anceSystem", &SDKManager::anceSystem);
        type.Field("GuestBindEntrance", &SDKManager::GuestBindEntrance, ForScripts);
        type.Field("IsGuestLogin", &SDKManager::IsGuestLogin, ForScripts);
        type.Property("CurrentLoginSDKType", &SDKManager::CurrentLoginSDKType);
        type.Field("m_HaveBindGuestAccount", &SDKManager::m_HaveBindGuestAccount, ForScripts);
        type.Field("isClickEmailLogin", &SDKManager::isClickEmailLogin, ForScripts);
        type.Field("loginPageCancel", &SDKManager::loginPageCancel, ForScripts);
        type.Field("bindEmail", &SDKManager::bindEmail, ForScripts);
        type.Field("bindEmailPwd", &SDKManager::bindEmailPwd, ForScripts);
        type.Property("IsGuestHaveBind", &SDKManager::IsGuestHaveBind);
        type.Method("Init", &SDKManager::Init);
        type.Method("getRecentLoginType", &SDKManager::getRecentLoginType);
        type.Method("recordRecentLoginType", &SDKManager::recordRecentLoginType);
        type.Method("updateRecentLoginAccount", &SDKManager::updateRecentLoginAccount);
        type.Method("chooseSDK", &SDKManager::chooseSDK);
        type.Method("HideSDK", &SDKManager::HideSDK);
        type.Method("hideAllSDK", &SDKManager::hideAllSDK);
        type.Method("setSDKChooseVisible", &SDKManager::setSDKChooseVisible);
        type.Method("Login", &SDKManager::Login);
        type.Method("SwitchAccount", &SDKManager::SwitchAccount);
        type.Method("DoRealName", &SDKManager::DoRealName);
        type.Method("setUserInfo", &SDKManager::setUserInfo);
        type.Method("setSdkUserInfo", &SDKManager::setSdkUserInfo);
        type.Method("Purchase", &SDKManager::Purchase);
        type.Method("Share", &SDKManager::Share);
        type.Method("setSettingVisible", &SDKManager::setSettingVisible);
        type.Method("openUserCenter", &SDKManager::openUserCenter);
        type.Method("quit", &SDKManager::quit);
        type.Method("checkUpdate", &SDKManager::checkUpdate);
        type.Method("Logout", &SDKManager::Logout);
        type.Method("thirdPlatformLogin", &SDKManager::thirdPlatformLogin);
        type.Method("queryPlatforms", &SDKManager::queryPlatforms);
        type.Method("RequestAnnounce", &SDKManager::RequestAnnounce);
        type.Method("RequestCommonConfig", Overload<const std::string&>(&SDKManager::RequestCommonConfig));
        type.Method("RequestCommonConfig", Overload<JsonCallback>(&SDKManager::RequestCommonConfig));
        type.Method("requestLoginInUserName", &SDKManager::requestLoginInUserName);
        type.Method("emailBindResult", &SDKManager::emailBindResult);
        type.Method("guestBindAccount", &SDKManager::guestBindAccount);
        type.Method("setGuestBindAccountStatus", &SDKManager::setGuestBindAccountStatus);
        type.Method("OnInitBack", &SDKManager::OnInitBack);
        type.Method("OnLoginBack", &SDKManager::OnLoginBack);
        type.Method("OnLoginErrorBack", &SDKManager::OnLoginErrorBack);
        type.Method("OnGotUserInfoBack", &SDKManager::OnGotUserInfoBack);
        type.Method("OnLogoutBack", &SDKManager::OnLogoutBack);
        type.Method("OnSwitchAccountBack", &SDKManager::OnSwitchAccountBack);
        type.Method("OnPayBack", &SDKManager::OnPayBack);
        type.Method("OnShareBack", &SDKManager::OnShareBack);
        type.Method("OnQuitBack", &SDKManager::OnQuitBack);
        type.Method("OnMessageBoxBack", &SDKManager::OnMessageBoxBack);
        type.Method("OnReadFileBack", &SDKManager::OnReadFileBack);
        type.Method("OnSDKLogin", &SDKManager::OnSDKLogin);
    }

protected:
    void Awake() override;

private:
    void BindDelegates();
    void OnSDKInit();
    void OnSDKLogout();
    void OnGotSDkUserInfo(const std::shared_ptr<CustomSdkUserInfo>& ret);
    void OnSdkSwitchAccount(const std::shared_ptr<CustomLoginRet>& ret);
    void OnRechargeBack(const std::shared_ptr<CustomPayRet>& ret);
    void OnSDKShare();
    /// Calls the script function with one text, through the boot object's runtime.
    static void CallScript(const std::string& function, const std::string& text);
    /// The e-mail bind; `input` is the address, again, the password, again, joined by "|".
    void EmailBind(const std::string& input);

    ISDKAdapter* sdk_ = nullptr;
    std::unique_ptr<OrvelSDKAdapter> orvelSDK_;
    std::unique_ptr<GlobalSDKAdapter> globalSDK_;
    int currentLoginSDKType_ = 0;
};

} // namespace tarsk
