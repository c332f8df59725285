#include "client/core/native/Platform.h"

#include "client/core/Debugger.h"
#include "client/core/GameConfig.h"
#include "client/core/native/PlatformPlugin.h"
#include "engine/application/Application.h"
#include "engine/base/Preferences.h"
#include "engine/device/Activity.h"
#include "engine/device/KeyChain.h"

namespace tarsk {
namespace {

using engine::Value;
using engine::Values;

std::string Object() {
    return std::string(Platform::callbackObj);
}

std::optional<std::string> AsText(const Value& value) {
    const std::string* text = value.AsText();
    return text ? std::optional(*text) : std::nullopt;
}

} // namespace

Value Platform::Call(std::string_view method, const Values& arguments) {
    return engine::Activity::Current().Call(method, arguments);
}

std::optional<std::string> Platform::Text(std::string_view method) {
    return AsText(Call(method));
}

void Platform::Init() {
    PlatformPlugin::Init();
    SetHttpCallback(Object(), "OnHttpBack");
    SetHttpTimeout(GameConfig::Current().httpTimeout);
    SetHttpDNS(GameConfig::Current().HttpDNS());
    SetGetADIDCallback(Object(), "OnGetADIDBack");
    GetADIDRequest();
    const std::pair<std::string_view, std::string_view> receivers[] = {
        {"setInitCallback", "OnInitBack"},
        {"setLoginCallback", "OnLoginBack"},
        {"setGoogleGameServicesCallback", "OnGoogleGameServicesCallback"},
        {"setGotUserInfoCallback", "OnGotUserInfoBack"},
        {"setLogoutCallback", "OnLogoutBack"},
        {"setSwitchAccountCallback", "OnSwitchAccountBack"},
        {"setQuitCallback", "OnQuitBack"},
        {"setPayCallback", "OnPayBack"},
        {"setShareCallback", "OnShareBack"},
        {"setMessageBoxCallback", "OnMessageBoxBack"},
    };
    for (const auto& [registration, answer] : receivers) Call(registration, {Object(), answer});
}

void Platform::SetHttpCallback(const std::string& cbObj, const std::string& cbMethod) {
    Call("setHttpCallback", {cbObj, cbMethod});
}

void Platform::SetHttpTimeout(int seconds) {
    Call("setHttpTimeout", {seconds});
}

void Platform::SetHttpDNS(bool httpdns) {
    Call("setHttpDNS", {httpdns});
}

void Platform::SetGetADIDCallback(const std::string& cbObj, const std::string& cbMethod) {
    Call("setGetADIDCallback", {cbObj, cbMethod});
}

void Platform::GetADIDRequest() {
    Call("getADIDRequest");
}

bool Platform::IsAppDebugable() {
    return Call("isApkDebugable").AsBool().value_or(false);
}

std::optional<std::string> Platform::UUID() {
    return Text("getUUID");
}

std::optional<std::string> Platform::IMEI() const {
    return Text("getIMEI");
}

std::optional<std::string> Platform::MacAddress() const {
    return Text("getMacAddress");
}

std::string Platform::SysVersion() {
    return Call("getSysVersion").ToText();
}

std::string Platform::SysVersionName() {
    return fmt::format("Android API Level {}", SysVersion());
}

std::optional<std::string> Platform::SIMProvidersName() {
    return Text("getSIMProvidersName");
}

std::string Platform::NetworkState() {
    // The names are spelled as the scripts know them.
    static constexpr std::string_view kNames[] = {"NETWORN_NONE", "NETWORN_WIFI", "NETWORN_2G",
                                                  "NETWORN_3G",   "NETWORN_4G",   "NETWORN_MOBILE"};
    const std::int64_t state = Call("getNetworkState").AsInteger().value_or(-1);
    return state >= 0 && state < std::ssize(kNames) ? std::string(kNames[state]) : "unknown";
}

std::optional<std::string> Platform::DeviceName() {
    return Text("getDeviceName");
}

std::optional<std::string> Platform::DeviceType() {
    return Text("getDeviceType");
}

std::optional<std::string> Platform::AppVersion() {
    return Text("getAppVersion");
}

std::string Platform::AppBuild() {
    return Call("getAppBuild").ToText();
}

std::string Platform::AppFullVersion() {
    return fmt::format("{}({})", AppVersion().value_or(""), AppBuild());
}

std::string Platform::AppDisplayName() {
    return engine::Settings::Current().Text("title", "Tarsk");
}

std::string Platform::IDFA() {
    return engine::Activity::Current().DeviceUniqueIdentifier();
}

bool Platform::IsAppInstalled(const std::string& appid) {
    return Call("isAppInstalled", {appid}).AsBool().value_or(false);
}

std::optional<std::string> Platform::TempPath() {
    const std::optional<std::string> external = Text("getExternalTempPath");
    return external && !external->empty() ? external : Text("getTempPath");
}

std::optional<std::string> Platform::PersistentPath() {
    const std::optional<std::string> external = Text("getExternalPersistentPath");
    return external && !external->empty() ? external : Text("getPersistentPath");
}

void Platform::Login() {
    Call("login");
}

void Platform::Logout() {
    Call("logout");
}

void Platform::SwitchAccount() {
    Call("switchAccount");
}

void Platform::DoRealName() {
    Call("doRealName");
}

void Platform::setUserInfo(const std::string& info) {
    Call("setUserInfo", {info});
}

void Platform::setSdkUserInfo(const std::string& info) {
    Call("setSdkUserInfo", {info});
}

void Platform::setSettingVisible(bool visible) {
    Call("setSettingVisible", {visible});
}

void Platform::openUserCenter() {
    Call("openUserCenter");
}

void Platform::quit() {
    Call("quit");
}

void Platform::checkUpdate() {
    Call("checkUpdate");
}

void Platform::setResLoaded() {
    Call("setResLoaded");
}

void Platform::removeSplash() {
    Call("removeSplash");
}

void Platform::Pay(int rechargeType, const std::string& productID, const std::string& orderID,
                   const std::string& orderInfo) {
    Call("pay", {rechargeType, productID, orderID, orderInfo});
}

void Platform::Share(int shareType, const std::string& text, const std::string& imgPath, const std::string& url) {
    Call("share", {shareType, text, imgPath, url});
}

void Platform::facebookShare(const std::string& imgPath, const std::string& url) {
    Call("facebookShare", {imgPath, url});
}

void Platform::instagramShare(const std::string& imgPath, const std::string& url) {
    Call("instagramShare", {imgPath, url});
}

void Platform::UpdateApp(const std::string& url) {
    if (url.starts_with("http")) {
        engine::Activity::Current().OpenUrl(url);
    } else {
        Call("updateApp");
    }
}

void Platform::LaunchAppDetail(const std::string& appid, const std::string& marketid) {
    Call("launchAppDetail", {appid, marketid});
}

void Platform::OpenSchemeURL(const std::string& scheme, const std::string& path, const std::string& rawMessage,
                             const std::string& args) {
    Call("openSchemeURL", {scheme, path, rawMessage, args});
}

void Platform::googleSignIn() {
    Call("googleSignIn");
}

void Platform::googleSilentSignIn() {
    Call("googleSilentSignIn");
}

void Platform::googleBind() {
    Call("googleBind");
}

void Platform::googleSignOut() {
    Call("googleSignOut");
}

void Platform::googleRevokeSign() {
    Call("googleRevokeAccess");
}

void Platform::googlePlayGamesServicesSignIn() {
    Call("googleGameServicesSignIn");
}

void Platform::googleGamesServicesSignInSilently() {
    Call("googleGamesServicesSignInSilently");
}

void Platform::googlePlayGamesServicesSignOut() {
    Call("googleGamesServicesSignOut");
}

void Platform::googlePlayGamesServicesShowAchievement() {
    Call("showAchievementPanel");
}

void Platform::googlePlayGamesServicesUnlockAchievement(const std::string& pAchievementID) {
    Call("unlockAchievement", {pAchievementID});
}

void Platform::googlePlayGamesServicesIncrementAchievement(const std::string& pAchievementID, int pStep) {
    Call("incrementAchievement", {pAchievementID, pStep});
}

void Platform::googleQueryInventory() {
    Call("googleQueryInventory");
}

void Platform::googleConsume(const std::string& receiptDetail) {
    Debugger::Log("=========googlepay");
    Call("gooleConsume", {receiptDetail});
}

void Platform::FirebaseCrash(const std::string& exceptionString) {
    Call("firebaseCrash", {exceptionString});
}

void Platform::FirebaseAnalyticsTrackEvent(const std::string& eventName, const std::string& paramKey,
                                           const std::string& paramVal) {
    Call("firebaseTrackEvent", {eventName, paramKey, paramVal});
}

void Platform::FirebaseAnalyticsPurchareLogEvent(const std::string& eventName, double price, double value,
                                                 const std::string& currency, const std::string& productId) {
    Call("firebasePurchaseEvent", {eventName, price, value, currency, productId});
}

void Platform::HttpRequest(const std::string& url, const std::string& postData, const std::string& extData) {
    Call("httpRequest", {url, postData, extData});
}

std::optional<std::string> Platform::ReadFile(const std::string& path, const std::string& cbObj,
                                              const std::string& cbMethod) {
    return AsText(Call("readFile", {path, cbObj, cbMethod}));
}

void Platform::KeyChainSet(const std::string& key, const std::string& value) {
    engine::KeyChain::Current().Set(key, value);
}

std::string Platform::KeyChainGet(const std::string& key) {
    if (std::optional<std::string> kept = engine::KeyChain::Current().Get(key)) return *std::move(kept);
    return engine::Preferences::Current().GetString(key);
}

void Platform::KeyChainDelete(const std::string& key) {
    engine::KeyChain::Current().Delete(key);
    engine::Preferences::Current().DeleteKey(key);
}

std::string Platform::UrlEncode(const std::string& text) {
    std::string encoded;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool letterOrDigit =
            (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
        if (letterOrDigit || c == '-' || c == '.' || c == '_') {
            encoded += c;
        } else {
            encoded += fmt::format("%{:02x}", byte);
        }
    }
    return encoded;
}

std::string Platform::GetIPv6(const std::string& host, const std::string& /*port*/) {
    return host + "&&ipv4";
}

void Platform::FinishTransaction(const std::string& /*transactionId*/) {
    Debugger::LogError("FinishTransaction not implement on Android");
}

void Platform::SetLastTransaction(const std::string& /*transactionId*/) {
    Debugger::LogError("SetLastTransaction not implement on Android");
}

} // namespace tarsk
