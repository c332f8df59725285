#pragma once

#include "client/platform/ISDKAdapter.h"
#include "client/platform/providers/Global_FacebookSDK.h"
#include "client/platform/providers/Global_Google_SignIn.h"
#include "client/platform/providers/Global_TwitterSDK.h"

#include <memory>

namespace tarsk {

/// The login adapter of the outside providers: Facebook (51), Google sign-in (52) and Game Center (53), with Twitter
/// as a share target. It owns the four providers, picks the one of the chosen login type, logs in again without
/// asking while a usable Facebook token is on record, turns a provider's login answer into a `CustomLoginRet`, and
/// forwards logout, account switch, quit and the real-name request to the chosen provider. The facade owns the one
/// instance for the run. Main thread only.
class GlobalSDKAdapter final : public ISDKAdapter {
public:
    GlobalSDKAdapter();
    ~GlobalSDKAdapter() override;

    /// Empties the auto-login cache, then picks the provider of the type and starts it: Google signs in, Facebook
    /// refreshes a recorded token or logs in. Game Center and other types start nothing; other types keep the
    /// provider chosen before.
    void chooseSDK(int pType);

    void ShowSDK(bool allowAutoLogin) override;
    void HideSDK() override;
    /// The chosen provider's login.
    void Login() override;
    void Logout() override;
    void SwitchAccount() override;
    void DoRealName() override;
    void quit() override;

    void OnInitBack(const std::string& /*ret*/) override {}
    /// Parses the answer into a `CustomLoginRet` whose `platformType` is the facade's login type, and raises it.
    void OnLoginBack(const std::string& ret) override;
    void OnGotUserInfoBack(const std::string& /*ret*/) override {}
    void OnLogoutBack(const std::string& /*ret*/) override {}
    void OnSwitchAccountBack(const std::string& /*ret*/) override {}
    void OnPayBack(const std::string& orderInfo) override { ISDKAdapter::OnPayBack(orderInfo); }
    /// Only logged: the share's outcome is the provider's tip.
    void OnShareBack(const std::string& ret) override;
    void OnQuitBack(const std::string& ret) override;

    /// Fills the cache from the recent login; true when it is of that type and has an id and a token.
    bool isAutoLoginDataValid(int pLoginType);
    void ClearLoginCache();
    /// Raises the cached login and empties the cache.
    void AutoLogin();
    void refreshToken();
    /// None is a Facebook token that could not be renewed: that login ends silently.
    void refreshCallback(const std::optional<engine::FacebookClient::AccessToken>& result);
    /// None when the answer is not a JSON object, or its "extension" holds no integer types.
    std::optional<CustomLoginRet> extraLoginRet(const std::string& ret);

    int CurrentSKDType = 0;
    GlobalSDKInterface* CurrentSDK() const { return currentSDK_; }
    Global_FacebookSDK& FacebookSDK() { return facebook_; }
    Global_Google_SignIn& Google_SignIn() { return google_; }
    Global_TwitterSDK& TwitterSDK() { return twitter_; }
    Global_GameCenterSDK& GameCenterSDK() { return gameCenter_; }

    static void Describe(auto& type) {
        type.Class("Com.Orvel.Framework.Manager.GlobalSDKAdapter", Extends<ISDKAdapter>);
        type.Field("CurrentSKDType", &GlobalSDKAdapter::CurrentSKDType, ForScripts);
        type.Property("FacebookSDK", [](GlobalSDKAdapter& self) { return &self.facebook_; });
        type.Property("Google_SignIn", [](GlobalSDKAdapter& self) { return &self.google_; });
        type.Property("TwitterSDK", [](GlobalSDKAdapter& self) { return &self.twitter_; });
        type.Property("GameCenterSDK", [](GlobalSDKAdapter& self) { return &self.gameCenter_; });
        type.Method("chooseSDK", &GlobalSDKAdapter::chooseSDK);
    }

private:
    // Made in this order.
    Global_FacebookSDK facebook_;
    Global_Google_SignIn google_;
    Global_TwitterSDK twitter_;
    Global_GameCenterSDK gameCenter_;
    GlobalSDKInterface* currentSDK_ = nullptr;
    std::string token_;
    std::string kqid_;
    std::string displayName_;
    providers::Lifetime lifetime_;
};

} // namespace tarsk
