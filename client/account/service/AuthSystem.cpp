#include "client/account/service/AuthSystem.h"

#include "client/account/Localize.h"
#include "client/account/service/OrvelHTTP.h"
#include "client/account/service/SDKConfig.h"
#include "client/account/service/SDKCore.h"
#include "client/account/store/IKeyChain.h"
#include "client/core/Debugger.h"
#include "client/core/ioo.h"
#include "client/core/native/Platform.h"
#include "client/core/native/PlatformPlugin.h"
#include "client/platform/SDKManager.h"
#include "client/ui/UIManager.h"
#include "engine/base/Json.h"
#include "engine/base/Text.h"

#include <nlohmann/json.hpp>

namespace tarsk {
namespace {

using engine::Json;

struct SharedEvents : engine::Shared<SharedEvents> {
    AuthSystem::Events events;
};

/// A reply as a log line, without its token.
std::string Loggable(const Json& data) {
    Json copy = data;
    if (copy.is_object()) copy.erase("token");
    return copy.dump();
}

void EmailBindResult(const std::string& userId, const std::string& token, const std::optional<std::string>& error) {
    if (SDKManager* facade = ioo::sdkManager()) facade->emailBindResult(userId, token, error);
}

/// The core's operations, which serve every bind; `fallback` while there is no core.
AuthSystem& Current(AuthSystem& fallback) {
    const SDKCore* core = SDKCore::Instance();
    return core && core->authSystem() ? *core->authSystem() : fallback;
}

OrvelHTTP::Failure EmailBindFailure() {
    return [](ErrorCode, const std::string& message) { EmailBindResult("", "", message); };
}

/// What a bound guest's success does: its record goes, and the player is registered with the new account.
OrvelHTTP::Success GuestBound(std::shared_ptr<AuthSystem> self, const std::string& guestAccount,
                              const std::string& account, const std::string& password) {
    return [self = std::move(self), guestAccount, account, password](const Json&) {
        if (self->keychain) self->keychain->DeleteAccountRecord(guestAccount);
        AuthSystem::events().OnRegister(2, account, password);
    };
}

} // namespace

AuthSystem::Events& AuthSystem::events() {
    return SharedEvents::Current().events;
}

AuthSystem::Events* AuthSystem::existingEvents() {
    SharedEvents* shared = SharedEvents::TryCurrent();
    return shared ? &shared->events : nullptr;
}

OrvelHTTP& AuthSystem::Http() {
    SDKCore* core = SDKCore::Instance();
    if (!core || !core->http()) throw Error("there is no account service core");
    return *core->http();
}

void AuthSystem::Tip(const std::string& message) {
    if (UIManager* ui = ioo::uiManager()) ui->PopMsg(message, 1, nullptr);
}

void AuthSystem::GenerateGuestAccount(const std::optional<std::string>& device) {
    if (!device || device->empty()) throw Error("{}", Localize::Text("can_not_get_uuid").value_or("can_not_get_uuid"));
    Http().SendHttpPostRequest(
        SDKConfig::genguestAPI(), {{"device", *device}},
        [self = shared_from_this()](const Json& data) {
            const std::string account = OrvelHTTP::Member(data, "account");
            const std::string password = OrvelHTTP::Member(data, "password");
            // Without a listener nobody would log in with the new account, so it is not kept either.
            if (!events().OnRegister.HasSubscribers()) return;
            if (self->keychain) self->keychain->setAccount(1, account, password, account, std::nullopt);
            events().OnRegister(1, account, password);
        },
        events().OnRegisterError.Bound());
}

void AuthSystem::Login(int type, const std::string& account, const std::string& password) {
    // A new account is kept at once. One that is stored with another secret keeps it until the service takes the
    // new one, so that a typing error cannot overwrite the good password, which for a guest is the only copy.
    bool storeNow = false;
    if (keychain) {
        const std::optional<innerAuth> stored = keychain->getAccount(type == 1 ? 1 : 2, account);
        storeNow = !stored || stored->KeyString.value_or("") == password;
    }
    const auto store = [type, account, password](IKeyChain& chain) {
        chain.setAccount(type, account, password, account, std::nullopt);
        chain.setRecentLoginAccount(type, account, password, std::nullopt);
    };
    if (storeNow) store(*keychain);
    Http().SendHttpPostRequest(
        SDKConfig::loginAPI(), {{"account", account}, {"password", password}},
        [self = shared_from_this(), store, storeLater = keychain && !storeNow](const Json& data) {
            const std::string kqid = OrvelHTTP::Member(data, "kqid");
            const std::string token = OrvelHTTP::Member(data, "token");
            self->cachedKqid = kqid;
            self->cachedToken = token;
            if (storeLater && self->keychain) store(*self->keychain);
            events().OnLogin(kqid, token);
        },
        events().OnLoginError.Bound());
}

void AuthSystem::LoginWithBindEmailInGames(const std::string& account, const std::string& password,
                                           LoginCallback callback) {
    Http().SendHttpPostRequest(
        SDKConfig::loginAPI(), {{"account", account}, {"password", password}},
        [self = shared_from_this(), callback = std::move(callback)](const Json& data) {
            const std::string kqid = OrvelHTTP::Member(data, "kqid");
            const std::string token = OrvelHTTP::Member(data, "token");
            self->cachedKqid = kqid;
            self->cachedToken = token;
            if (callback) callback(kqid, token);
        },
        EmailBindFailure());
}

void AuthSystem::Register(const std::string& account, const std::string& password, const std::string& email,
                          const std::string& realname, const std::string& idNumber) {
    Http().SendHttpPostRequest(
        SDKConfig::registerAccountAPI(),
        {{"account", account},
         {"password", password},
         {"email", email},
         {"realname", realname},
         {"realid", idNumber},
         {"device", PlatformPlugin::GetUUID()}},
        [account, password](const Json&) { events().OnRegister(2, account, password); },
        events().OnRegisterError.Bound());
}

void AuthSystem::RegisterByPhone(const std::string& phone, const std::string& password, const std::string& code,
                                 const std::string& realname, const std::string& idNumber) {
    Http().SendHttpPostRequest(
        SDKConfig::registerPhoneAPI(),
        {{"phone", phone}, {"password", password}, {"code", code}, {"realname", realname}, {"realid", idNumber}},
        [phone, password](const Json&) { events().OnRegister(2, phone, password); }, events().OnRegisterError.Bound());
}

void AuthSystem::SendPhoneCode(const std::string& phone) {
    Http().SendHttpPostRequest(
        SDKConfig::phonecodeAPI(), {{"phone", phone}}, [](const Json&) { events().OnSendPhoneCode(); },
        events().OnSendPhoneCodeError.Bound());
}

void AuthSystem::bindGuestByEmailInGames(const std::string& guestAccount, const std::string& guestPassword,
                                         const std::string& account, const std::string& password,
                                         const std::string& email) {
    Http().SendHttpPostRequest(
        SDKConfig::bindGuestAccountAPI(),
        {{"gaccount", guestAccount},
         {"gpassword", guestPassword},
         {"account", account},
         {"password", password},
         {"email", email},
         {"realname", ""},
         {"realid", ""}},
        [self = shared_from_this(), email, password](const Json&) {
            self->LoginWithBindEmailInGames(email, password, [](const std::string& kqid, const std::string& token) {
                EmailBindResult(kqid, token, std::nullopt);
            });
        },
        EmailBindFailure());
}

void AuthSystem::bindThirdByEmailInGames(const std::string& email, const std::string& password,
                                         LoginCallback callback) {
    Http().SendHttpPostRequest(
        SDKConfig::registerAccountAPI(),
        {{"account", email}, {"password", password}, {"realname", ""}, {"realid", ""}, {"device", Platform::UUID()}},
        [callback = std::move(callback)](const Json& data) {
            const std::string kqid = OrvelHTTP::Member(data, "kqid");
            if (callback) callback(kqid, "");
        },
        EmailBindFailure());
}

void AuthSystem::BindGuestAccount(const std::string& guestAccount, const std::string& guestPassword,
                                  const std::string& account, const std::string& password, const std::string& email,
                                  const std::string& realname, const std::string& idNumber) {
    Http().SendHttpPostRequest(SDKConfig::bindGuestAccountAPI(),
                               {{"gaccount", guestAccount},
                                {"gpassword", guestPassword},
                                {"account", account},
                                {"password", password},
                                {"email", email},
                                {"realname", realname},
                                {"realid", idNumber}},
                               GuestBound(shared_from_this(), guestAccount, account, password),
                               events().OnRegisterError.Bound());
}

void AuthSystem::BindGuestPhone(const std::string& guestAccount, const std::string& guestPassword,
                                const std::string& phone, const std::string& password, const std::string& code,
                                const std::string& realname, const std::string& idNumber) {
    Http().SendHttpPostRequest(SDKConfig::bindGuestPhoneAPI(),
                               {{"gaccount", guestAccount},
                                {"gpassword", guestPassword},
                                {"phone", phone},
                                {"password", password},
                                {"code", code},
                                {"realname", realname},
                                {"realid", idNumber}},
                               GuestBound(shared_from_this(), guestAccount, phone, password),
                               events().OnRegisterError.Bound());
}

void AuthSystem::BindRealInfo(const std::string& kqid, const std::string& token, const std::string& realname,
                              const std::string& idNumber) {
    Http().SendHttpPostRequest(
        SDKConfig::bindRealInfoAPI(), {{"kqid", kqid}, {"token", token}, {"realname", realname}, {"realid", idNumber}},
        [](const Json&) { events().OnBindRealInfo(); }, events().OnBindRealInfoError.Bound());
}

void AuthSystem::QueryRealInfo(const std::string& kqid, const std::string& token, RealInfoCallback callback) {
    const std::string url = SDKConfig::getRealInfoAPI();
    Debugger::Log("QueryRealInfo url:{}", url);
    Http().SendHttpPostRequest(
        url, {{"kqid", kqid}, {"token", token}},
        [callback](const Json& data) {
            const std::string realname = OrvelHTTP::Member(data, "realname");
            const std::string realid = OrvelHTTP::Member(data, "realid");
            if (callback) callback(realname, realid);
        },
        [callback](ErrorCode, const std::string&) {
            if (callback) callback("", "");
        });
}

void AuthSystem::QueryRealConfig(const std::string& platform, const std::string& mode, StatusCallback callback) {
    Http().SendHttpPostRequest(
        SDKConfig::getrealconfigAPI(), {{"platform", platform}, {"mode", mode}},
        [callback = std::move(callback)](const Json& data) {
            const int status = engine::ParseNumber<std::int32_t>(OrvelHTTP::Member(data, "rstatus")).value_or(0);
            if (callback) callback(status);
        },
        events().OnQueryRealStatusError.Bound());
}

void AuthSystem::queryPlatforms(TextCallback callback) {
    if (cachedKqid.empty()) return;
    Http().SendHttpPostRequest(
        SDKConfig::queryPlatforms(), {{"kqid", cachedKqid}},
        [callback = std::move(callback)](const Json& data) {
            Debugger::Log("queryPlatforms reply:{}", Loggable(data));
            if (callback) callback(data.dump());
        },
        [](ErrorCode, const std::string& message) { Tip(message); });
}

void AuthSystem::thirdPlatformLogin(const std::string& jsonStr, TextCallback callback) {
    FormFields fields;
    if (!jsonStr.empty()) {
        const Json p = engine::ParseJson(jsonStr);
        if (!p.is_object()) throw Error("the provider's login is no JSON object");
        const auto has = [&](std::string_view name) { return p.contains(name); };
        const auto text = [&](std::string_view name) {
            const Json& value = p.at(name);
            return value.is_null() ? std::string() : engine::TextOf(value);
        };
        fields.Set("platform", "1");
        int accountType = -1;
        if (has("platform_type") && !p.at("platform_type").is_null()) {
            const std::optional<int> type = engine::ParseNumber<int>(text("platform_type"));
            if (!type) throw Error("the provider's \"platform_type\" is no integer");
            accountType = *type == 51 ? 5 : *type == 52 ? 6 : *type == 53 ? 10 : -1;
        }
        fields.Set("accounttype", std::to_string(accountType));
        const std::pair<std::string_view, std::string_view> copies[] = {{"orvel_id", "openid"},
                                                                        {"app_version", "clientversion"},
                                                                        {"adid", "device"},
                                                                        {"orvel_display_name", "displayname"},
                                                                        {"sys_software", "systemsoftware"},
                                                                        {"sys_hardware", "systemhardware"}};
        for (const auto& [from, to] : copies) {
            if (has(from)) fields.Set(to, text(from));
        }
        Json extra = Json::object();
        const SDKManager* facade = ioo::sdkManager();
        if (facade && facade->CurrentLoginSDKType() == 53 && has("orvel_extra")) {
            extra = engine::ParseJson(text("orvel_extra"));
            if (!extra.is_object()) throw Error("the provider's \"orvel_extra\" is no JSON object");
        }
        if (has("platform_type")) extra["platform"] = text("platform_type");
        if (has("orvel_display_name")) extra["displayname"] = text("orvel_display_name");
        if (has("orvel_token")) extra["token"] = text("orvel_token");
        extra["accounttype"] = std::to_string(accountType);
        fields.Set("extra", extra.dump());
    }
    Http().SendHttpPostRequest(
        SDKConfig::verifyPlatform(), std::move(fields),
        [self = shared_from_this(), callback = std::move(callback)](const Json& data) {
            Debugger::Log("thirdPlatformLogin reply:{}", Loggable(data));
            const std::string kqid = OrvelHTTP::Member(data, "kqid");
            const std::string token = OrvelHTTP::Member(data, "token");
            self->cachedKqid = kqid;
            self->cachedToken = token;
            if (callback) callback(data.dump());
        },
        [](ErrorCode, const std::string& message) {
            Tip(message);
            if (SDKManager* facade = ioo::sdkManager()) facade->Logout();
        });
}

void AuthSystem::bindThirdPlatformPro(FormFields fields, DoneCallback callback) {
    fields.Set("kqid", cachedKqid);
    fields.Set("ntoken", cachedToken);
    Current(*this).bindPlatformPro(std::move(fields), std::move(callback));
}

void AuthSystem::bindEmailPlatformPro(FormFields fields, const std::string& kqid, const std::string& token,
                                      DoneCallback callback) {
    fields.Set("openid", kqid);
    fields.Set("token", token);
    Current(*this).bindPlatformPro(std::move(fields), std::move(callback));
}

void AuthSystem::bindPlatformPro(FormFields fields, DoneCallback callback) {
    Http().SendHttpPostRequest(
        SDKConfig::bindPlatform(), std::move(fields),
        [callback = std::move(callback)](const Json& data) {
            Debugger::Log("bindPlatformPro reply:{}", Loggable(data));
            if (callback) callback();
        },
        [](ErrorCode, const std::string& message) { Tip(message); });
}

} // namespace tarsk
