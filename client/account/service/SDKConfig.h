#pragma once

#include "client/core/Engine.h"

#include <string>

namespace tarsk {

/// The account service's addresses, the client's identity and one layout ratio of the account screens. Every URL
/// is the production base while the boot object's `isSDKDist` is set, else the testing one, chosen at each read.
///
/// The hosts, the port and the client key come from the settings "account.host", "account.testHost",
/// "account.port" (12101 unless set) and "account.clientKey". Scripts may change the four bases.
class SDKConfig final : public Shared<SDKConfig> {
public:
    static constexpr std::string_view kHostSetting = "account.host";
    static constexpr std::string_view kTestHostSetting = "account.testHost";
    static constexpr std::string_view kPortSetting = "account.port";
    static constexpr std::string_view kClientKeySetting = "account.clientKey";
    static constexpr std::string_view clientid = "1011";

    SDKConfig();

    static const std::string& clientkey() { return Current().clientkey_; }

    float TargetHWRate = 16.0f / 9.0f;
    /// "https://host:port/".
    std::string remoteWebServer;
    std::string remoteWebServerTest;
    /// The web bases followed by "v1/", made once: a later change of a web base leaves them.
    std::string remoteServer;
    std::string remoteServerTest;

    /// The API base, or the page base, that `isSDKDist` picks now.
    static std::string Api(std::string_view path);
    static std::string Page(std::string_view path);

    static std::string genguestAPI() { return Api("genguest"); }
    static std::string loginAPI() { return Api("login?"); }
    static std::string registerAccountAPI() { return Api("regaccount"); }
    static std::string registerPhoneAPI() { return Api("regphone"); }
    static std::string phonecodeAPI() { return Api("phonecode"); }
    static std::string bindGuestAccountAPI() { return Api("bindguestaccount?"); }
    static std::string bindGuestPhoneAPI() { return Api("bindguestphone"); }
    static std::string bindRealInfoAPI() { return Api("bindrealinfo"); }
    static std::string getRealInfoAPI() { return Api("getrealinfo"); }
    static std::string getrealconfigAPI() { return Api("getrealconfig"); }
    static std::string queryPlatforms() { return Api("3rdlogin/name?"); }
    static std::string verifyPlatform() { return Api("3rdlogin/login?"); }
    static std::string bindPlatform() { return Api("3rdlogin/bind?"); }
    static std::string verifyAPI() { return Api("verify"); }
    static std::string requestAnnounceAPI() { return Api("announcelist"); }
    static std::string requestCommonConfigAPI() { return Api("kvgameconfig"); }
    static std::string forgetPasswordPageByPhone() { return Page("qzresetpass_phone?clientid=1009"); }
    static std::string forgetPasswordPageByEmail() { return Page("qzresetpass_email_generator?"); }
    static std::string modifyPasswordPage() { return Page("qzmodifypass?"); }
    static std::string preloginMsg() { return Page("bl/orvel/prelogin"); }

    static void Describe(auto& type) {
        type.Class("Orvel.TesselSDK.Core.SDKConfig");
        type.Constant("clientid", clientid);
        type.StaticProperty("clientkey", &SDKConfig::clientkey);
        type.StaticField("TargetHWRate", &SDKConfig::TargetHWRate);
        type.StaticField("remoteWebServer", &SDKConfig::remoteWebServer);
        type.StaticField("remoteWebServerTest", &SDKConfig::remoteWebServerTest);
        type.StaticField("remoteServer", &SDKConfig::remoteServer);
        type.StaticField("remoteServerTest", &SDKConfig::remoteServerTest);
        // The addresses follow the bases; setting one of them changes nothing.
        type.StaticProperty("genguestAPI", &SDKConfig::genguestAPI, [](const std::string&) {});
        type.StaticProperty("loginAPI", &SDKConfig::loginAPI, [](const std::string&) {});
        type.StaticProperty("registerAccountAPI", &SDKConfig::registerAccountAPI, [](const std::string&) {});
        type.StaticProperty("registerPhoneAPI", &SDKConfig::registerPhoneAPI, [](const std::string&) {});
        type.StaticProperty("phonecodeAPI", &SDKConfig::phonecodeAPI, [](const std::string&) {});
        type.StaticProperty("bindGuestAccountAPI", &SDKConfig::bindGuestAccountAPI, [](const std::string&) {});
        type.StaticProperty("bindGuestPhoneAPI", &SDKConfig::bindGuestPhoneAPI, [](const std::string&) {});
        type.StaticProperty("bindRealInfoAPI", &SDKConfig::bindRealInfoAPI, [](const std::string&) {});
        type.StaticProperty("getRealInfoAPI", &SDKConfig::getRealInfoAPI, [](const std::string&) {});
        type.StaticProperty("getrealconfigAPI", &SDKConfig::getrealconfigAPI, [](const std::string&) {});
        type.StaticProperty("queryPlatforms", &SDKConfig::queryPlatforms, [](const std::string&) {});
        type.StaticProperty("verifyPlatform", &SDKConfig::verifyPlatform, [](const std::string&) {});
        type.StaticProperty("bindPlatform", &SDKConfig::bindPlatform, [](const std::string&) {});
        type.StaticProperty("verifyAPI", &SDKConfig::verifyAPI, [](const std::string&) {});
        type.StaticProperty("requestAnnounceAPI", &SDKConfig::requestAnnounceAPI, [](const std::string&) {});
        type.StaticProperty("requestCommonConfigAPI", &SDKConfig::requestCommonConfigAPI, [](const std::string&) {});
        type.StaticProperty("forgetPasswordPageByPhone", &SDKConfig::forgetPasswordPageByPhone,
                            [](const std::string&) {});
        type.StaticProperty("forgetPasswordPageByEmail", &SDKConfig::forgetPasswordPageByEmail,
                            [](const std::string&) {});
        type.StaticProperty("modifyPasswordPage", &SDKConfig::modifyPasswordPage, [](const std::string&) {});
        type.StaticProperty("preloginMsg", &SDKConfig::preloginMsg, [](const std::string&) {});
    }

private:
    std::string clientkey_;
};

} // namespace tarsk
