#pragma once

#include "client/core/Callbacks.h"
#include "client/platform/SDKResults.h"

namespace tarsk {

/// A login back-end of the facade. The base gives every adapter purchase through the phone's activity, the three
/// share targets, the purchase answer, the share and quit answers and the native message box; the rest does nothing
/// until an adapter overrides it. The facade owns its adapters for the whole run. Main thread only.
class ISDKAdapter {
public:
    virtual ~ISDKAdapter() = default;

    Callback OnInit;
    SDKLoginDelegate OnLogin;
    Callback OnLogout;
    Callback OnShare;
    SDKUserInfoDelegate OnGotUserInfo;
    SDKLoginDelegate OnSwitchAccount;
    SDKRechargeDelegate OnRecharge;
    SDKRealnameDelegate OnRealnameResult;

    virtual void ShowSDK(bool /*allowAutoLogin*/) {}
    virtual void HideSDK() {}
    virtual void Login() = 0;
    virtual void Logout() = 0;
    virtual void SwitchAccount() {}
    virtual void DoRealName() {}
    virtual void setUserInfo(const std::string& /*info*/) {}
    virtual void setSdkUserInfo(const std::string& /*info*/) {}
    /// The activity's "pay"; the outcome comes back as `OnPayBack`.
    virtual void Purchase(int rechargeType, const std::string& productID, const std::string& orderID,
                          const std::string& orderInfo);
    /// 1 Facebook, 2 Twitter, 3 Instagram; any other type does nothing.
    virtual void Share(int shareType, const std::string& text, const std::string& imgPath, const std::string& url);
    virtual void setSettingVisible(bool /*visible*/) {}
    virtual void openUserCenter() {}
    virtual void quit() {}
    virtual void OnInitBack(const std::string& /*ret*/) {}
    virtual void OnLoginBack(const std::string& /*ret*/) {}
    virtual void OnGotUserInfoBack(const std::string& /*ret*/) {}
    virtual void OnLogoutBack(const std::string& /*ret*/) {}
    virtual void OnSwitchAccountBack(const std::string& /*ret*/) {}
    /// Turns the store's answer into a `CustomPayRet` for `OnRecharge`; an answer that is not a JSON object, or whose
    /// "rechargeType" is no integer, is logged as an error and raises nothing.
    virtual void OnPayBack(const std::string& orderInfo);
    virtual void OnShareBack(const std::string& ret);
    /// Quits at once.
    virtual void OnQuitBack(const std::string& ret);
    virtual void OnMessageBoxBack(const std::string& message);

    static void Describe(auto& type) {
        type.Class("Com.Orvel.Framework.Manager.ISDKAdapter");
        type.Field("OnInit", &ISDKAdapter::OnInit, ForScripts);
        type.Field("OnLogin", &ISDKAdapter::OnLogin, ForScripts);
        type.Field("OnLogout", &ISDKAdapter::OnLogout, ForScripts);
        type.Field("OnShare", &ISDKAdapter::OnShare, ForScripts);
        type.Field("OnGotUserInfo", &ISDKAdapter::OnGotUserInfo, ForScripts);
        type.Field("OnSwitchAccount", &ISDKAdapter::OnSwitchAccount, ForScripts);
        type.Field("OnRecharge", &ISDKAdapter::OnRecharge, ForScripts);
        type.Field("OnRealnameResult", &ISDKAdapter::OnRealnameResult, ForScripts);
    }
};

} // namespace tarsk
