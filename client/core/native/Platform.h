#pragma once

#include "client/core/Engine.h"

#include <optional>

namespace tarsk {

/// The client's facade over the phone's activity (`engine::Activity`): each operation calls one method of it by name
/// and returns its result where it has one. Answers that come later reach the scene object "PlatformAdapter" under
/// the names that `Init` registers. The key chain, the device data of the engine, the URL encoder and the IPv6 probe
/// are answered here, without the activity. Scripts see every operation under its name.
///
/// A method that the activity lacks, or that fails there, throws `Error` to the caller. Main thread only.
class Platform {
public:
    static constexpr std::string_view callbackObj = "PlatformAdapter";

    /// Once, first in the boot chain: the native utility library's key text, the HTTP settings, the ADID request and
    /// the receivers of every answer.
    static void Init();
    static void SetHttpCallback(const std::string& cbObj, const std::string& cbMethod);
    static void SetHttpTimeout(int seconds);
    static void SetHttpDNS(bool httpdns);
    static void SetGetADIDCallback(const std::string& cbObj, const std::string& cbMethod);
    static void GetADIDRequest();

    static bool IsAppDebugable();
    static std::optional<std::string> UUID();
    std::optional<std::string> IMEI() const;
    std::optional<std::string> MacAddress() const;
    static std::string SysVersion();
    static std::string SysVersionName();
    static std::optional<std::string> SIMProvidersName();
    /// "NETWORN_NONE", "NETWORN_WIFI", "NETWORN_2G", "NETWORN_3G", "NETWORN_4G", "NETWORN_MOBILE" or "unknown".
    static std::string NetworkState();
    static std::optional<std::string> DeviceName();
    static std::optional<std::string> DeviceType();
    static std::optional<std::string> AppVersion();
    static std::string AppBuild();
    /// "1.2.0(45)".
    static std::string AppFullVersion();
    static std::string AppDisplayName();
    static std::string IDFA();
    static std::string AdjustAdid() { return {}; }
    static bool IsAppInstalled(const std::string& appid);

    /// The external folder, or the internal one when the device has none.
    static std::optional<std::string> TempPath();
    static std::optional<std::string> PersistentPath();

    static void Login();
    static void Logout();
    static void SwitchAccount();
    static void DoRealName();
    static void setUserInfo(const std::string& info);
    static void setSdkUserInfo(const std::string& info);
    static void setSettingVisible(bool visible);
    static void openUserCenter();
    static void quit();
    static void checkUpdate();
    static void setResLoaded();
    static void removeSplash();
    static void Pay(int rechargeType, const std::string& productID, const std::string& orderID,
                    const std::string& orderInfo);
    static void Share(int shareType, const std::string& text, const std::string& imgPath, const std::string& url);
    static void facebookShare(const std::string& imgPath, const std::string& url);
    static void instagramShare(const std::string& imgPath, const std::string& url);
    /// An address that starts with "http" opens in the browser, and the activity is not asked.
    static void UpdateApp(const std::string& url);
    static void LaunchAppDetail(const std::string& appid, const std::string& marketid);
    static void OpenSchemeURL(const std::string& scheme, const std::string& path, const std::string& rawMessage,
                              const std::string& args);

    static void googleSignIn();
    static void googleSilentSignIn();
    static void googleBind();
    static void googleSignOut();
    static void googleRevokeSign();
    static void googlePlayGamesServicesSignIn();
    static void googleGamesServicesSignInSilently();
    static void googlePlayGamesServicesSignOut();
    static void googlePlayGamesServicesShowAchievement();
    static void googlePlayGamesServicesUnlockAchievement(const std::string& pAchievementID);
    static void googlePlayGamesServicesIncrementAchievement(const std::string& pAchievementID, int pStep);
    static void googleQueryInventory();
    /// The receipt is passed on, never logged.
    static void googleConsume(const std::string& receiptDetail);

    static void FirebaseCrash(const std::string& exceptionString);
    static void FirebaseAnalyticsTrackEvent(const std::string& eventName, const std::string& paramKey,
                                            const std::string& paramVal);
    static void FirebaseAnalyticsPurchareLogEvent(const std::string& eventName, double price, double value,
                                                  const std::string& currency, const std::string& productId);

    /// The answer comes later to "OnHttpBack", with `extData` as it was given.
    static void HttpRequest(const std::string& url, const std::string& postData, const std::string& extData);
    /// A file of the application package; its name, "|" and its content come later to `cbObj`'s `cbMethod`.
    static std::optional<std::string> ReadFile(const std::string& path, const std::string& cbObj,
                                               const std::string& cbMethod);

    /// Kept as it is, in the device's protected credential storage.
    static void KeyChainSet(const std::string& key, const std::string& value);
    /// From the protected storage, else from the preference store, else empty.
    static std::string KeyChainGet(const std::string& key);
    /// From both stores.
    static void KeyChainDelete(const std::string& key);
    /// Letters, digits, "-", "." and "_" stay; every other byte becomes "%" and two lower-case hex digits.
    static std::string UrlEncode(const std::string& text);
    /// Always IPv4 here: the host followed by "&&ipv4".
    static std::string GetIPv6(const std::string& host, const std::string& port);

    static void FinishTransaction(const std::string& transactionId);
    static void SetLastTransaction(const std::string& transactionId);

    static void Describe(auto& type) {
        type.Class("Com.Orvel.Framework.Utils.Platform");
        type.Constructor(Taking<>);
        type.Property("IMEI", &Platform::IMEI);
        type.Property("MacAddress", &Platform::MacAddress);
        type.StaticMethod("Init", &Platform::Init);
        type.StaticMethod("SetHttpCallback", &Platform::SetHttpCallback);
        type.StaticMethod("SetHttpTimeout", &Platform::SetHttpTimeout);
        type.StaticMethod("SetHttpDNS", &Platform::SetHttpDNS);
        type.StaticMethod("SetGetADIDCallback", &Platform::SetGetADIDCallback);
        type.StaticMethod("GetADIDRequest", &Platform::GetADIDRequest);
        type.StaticProperty("IsAppDebugable", &Platform::IsAppDebugable);
        type.StaticProperty("UUID", &Platform::UUID);
        type.StaticProperty("SysVersion", &Platform::SysVersion);
        type.StaticProperty("SysVersionName", &Platform::SysVersionName);
        type.StaticProperty("SIMProvidersName", &Platform::SIMProvidersName);
        type.StaticProperty("NetworkState", &Platform::NetworkState);
        type.StaticProperty("DeviceName", &Platform::DeviceName);
        type.StaticProperty("DeviceType", &Platform::DeviceType);
        type.StaticProperty("AppVersion", &Platform::AppVersion);
        type.StaticProperty("AppBuild", &Platform::AppBuild);
        type.StaticProperty("AppFullVersion", &Platform::AppFullVersion);
        type.StaticProperty("AppDisplayName", &Platform::AppDisplayName);
        type.StaticProperty("IDFA", &Platform::IDFA);
        type.StaticProperty("AdjustAdid", &Platform::AdjustAdid);
        type.StaticMethod("IsAppInstalled", &Platform::IsAppInstalled);
        type.StaticProperty("TempPath", &Platform::TempPath);
        type.StaticProperty("PersistentPath", &Platform::PersistentPath);
        type.StaticMethod("Login", &Platform::Login);
        type.StaticMethod("Logout", &Platform::Logout);
        type.StaticMethod("SwitchAccount", &Platform::SwitchAccount);
        type.StaticMethod("DoRealName", &Platform::DoRealName);
        type.StaticMethod("setUserInfo", &Platform::setUserInfo);
        type.StaticMethod("setSdkUserInfo", &Platform::setSdkUserInfo);
        type.StaticMethod("setSettingVisible", &Platform::setSettingVisible);
        type.StaticMethod("openUserCenter", &Platform::openUserCenter);
        type.StaticMethod("quit", &Platform::quit);
        type.StaticMethod("checkUpdate", &Platform::checkUpdate);
        type.StaticMethod("setResLoaded", &Platform::setResLoaded);
        type.StaticMethod("removeSplash", &Platform::removeSplash);
        type.StaticMethod("Pay", &Platform::Pay);
        type.StaticMethod("Share", &Platform::Share);
        type.StaticMethod("facebookShare", &Platform::facebookShare);
        type.StaticMethod("instagramShare", &Platform::instagramShare);
        type.StaticMethod("UpdateApp", &Platform::UpdateApp);
        type.StaticMethod("LaunchAppDetail", &Platform::LaunchAppDetail);
        type.StaticMethod("OpenSchemeURL", &Platform::OpenSchemeURL);
        type.StaticMethod("googleSignIn", &Platform::googleSignIn);
        type.StaticMethod("googleSilentSignIn", &Platform::googleSilentSignIn);
        type.StaticMethod("googleBind", &Platform::googleBind);
        type.StaticMethod("googleSignOut", &Platform::googleSignOut);
        type.StaticMethod("googleRevokeSign", &Platform::googleRevokeSign);
        type.StaticMethod("googlePlayGamesServicesSignIn", &Platform::googlePlayGamesServicesSignIn);
        type.StaticMethod("googleGamesServicesSignInSilently", &Platform::googleGamesServicesSignInSilently);
        type.StaticMethod("googlePlayGamesServicesSignOut", &Platform::googlePlayGamesServicesSignOut);
        type.StaticMethod("googlePlayGamesServicesShowAchievement", &Platform::googlePlayGamesServicesShowAchievement);
        type.StaticMethod("googlePlayGamesServicesUnlockAchievement",
                          &Platform::googlePlayGamesServicesUnlockAchievement);
        type.StaticMethod("googlePlayGamesServicesIncrementAchievement",
                          &Platform::googlePlayGamesServicesIncrementAchievement);
        type.StaticMethod("googleQueryInventory", &Platform::googleQueryInventory);
        type.StaticMethod("googleConsume", &Platform::googleConsume);
        type.StaticMethod("FirebaseCrash", &Platform::FirebaseCrash);
        type.StaticMethod("FirebaseAnalyticsTrackEvent", &Platform::FirebaseAnalyticsTrackEvent);
        type.StaticMethod("FirebaseAnalyticsPurchareLogEvent", &Platform::FirebaseAnalyticsPurchareLogEvent);
        type.StaticMethod("HttpRequest", &Platform::HttpRequest);
        type.StaticMethod("ReadFile", &Platform::ReadFile);
        type.StaticMethod("KeyChainSet", &Platform::KeyChainSet);
        type.StaticMethod("KeyChainGet", &Platform::KeyChainGet);
        type.StaticMethod("KeyChainDelete", &Platform::KeyChainDelete);
        type.StaticMethod("UrlEncode", &Platform::UrlEncode);
        type.StaticMethod("GetIPv6", &Platform::GetIPv6);
        type.StaticMethod("FinishTransaction", &Platform::FinishTransaction);
        type.StaticMethod("SetLastTransaction", &Platform::SetLastTransaction);
        // These have nothing to do on this platform.
        type.StaticMethod("CreateLocalNotification",
                          [](const std::string&, const std::string&, const std::string&, int) {});
        type.StaticMethod("CancelLocalNotification", [] {});
        type.StaticMethod("Log", [](const std::string&) {});
        type.StaticMethod("ClearIconBadgeNumber", [] {});
        type.StaticMethod("ScoreApp", [](const std::string&) {});
        type.StaticMethod("InitStore", [] {});
        type.StaticMethod("showSplash", [] {});
        type.StaticMethod("googleReceiveSignIn", [](const std::string&) {});
        type.StaticMethod("googleReceiveSignOut", [](const std::string&) {});
        type.StaticMethod("googleReceiveRevokeSign", [](const std::string&) {});
        type.StaticMethod("gameCenterVerify", [] {});
        type.StaticMethod("gameCenterLogout", [] {});
    }

private:
    static engine::Value Call(std::string_view method, const engine::Values& arguments = {});
    static std::optional<std::string> Text(std::string_view method);
};

} // namespace tarsk
