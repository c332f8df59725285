/*
 * Forwards the adapter's calls to the one provider that `currentSDK_` points to, a member picked
 * by number: 51, 52 or 53. A provider's answer arrives as JSON text in `OnLoginBack`, is turned
 * into a login record, with names, key chain and configuration updated on the way, and goes to
 * `OnLogin`. A stored account of type 51 can take a shorter path: its token is refreshed and
 * `AutoLogin` builds the record from `token_` and `kqid_`, which hold the account between those
 * steps.
 */
#include "client/platform/GlobalSDKAdapter.h"

#include "client/account/store/IKeyChain.h"
#include "client/core/Debugger.h"
#include "client/core/GameConfig.h"
#include "client/core/ioo.h"
#include "client/platform/ExitConfirmation.h"
#include "client/platform/SDKManager.h"
#include "engine/base/Json.h"
#include "engine/base/Text.h"

#include <nlohmann/json.hpp>

namespace tarsk {
namespace {

using engine::Json;

// Without a facade the type is 0, which `chooseSDK` matches to no provider.
int FacadeLoginType() {
    const SDKManager* facade = ioo::sdkManager();
    return facade ? facade->CurrentLoginSDKType() : 0;
}

} // namespace

GlobalSDKAdapter::GlobalSDKAdapter() = default;
GlobalSDKAdapter::~GlobalSDKAdapter() = default;

void GlobalSDKAdapter::chooseSDK(int pType) {
    ClearLoginCache();
    CurrentSKDType = pType;
    switch (pType) {
    case 53: currentSDK_ = &gameCenter_; break;
    case 52:
        currentSDK_ = &google_;
        google_.Login();
        break;
    case 51: {
        currentSDK_ = &facebook_;
        // Does more than test: it loads the stored account into the members that the lines below
        // use. With a facade type of 51 and a stored 51 account that has token and id, the token
        // is refreshed; with an empty token the provider's full login runs.
        const bool usable = isAutoLoginDataValid(51);
        const int current = FacadeLoginType();
        if ((current == 51 || current == 52) && usable) {
            Global_FacebookSDK::SetFacebookDisplayName(displayName_);
            refreshToken();
        } else {
            facebook_.Login();
        }
        break;
    }
    // An unlisted type leaves `currentSDK_` as it was, possibly null, hence the tests in the
    // forwarding methods.
    default: break;
    }
}

void GlobalSDKAdapter::ShowSDK(bool allowAutoLogin) {
    if (currentSDK_) currentSDK_->ShowSDK(allowAutoLogin);
}

void GlobalSDKAdapter::HideSDK() {
    if (currentSDK_) currentSDK_->HideSDK();
}

void GlobalSDKAdapter::Login() {
    // The choice starts the provider's login already; a second start would bring a second answer.
    chooseSDK(FacadeLoginType());
}

void GlobalSDKAdapter::Logout() {
    if (currentSDK_) currentSDK_->Logout();
}

void GlobalSDKAdapter::SwitchAccount() {
    if (currentSDK_) currentSDK_->SwitchAccount();
}

void GlobalSDKAdapter::DoRealName() {
    if (currentSDK_) currentSDK_->DoRealName();
}

void GlobalSDKAdapter::quit() {
    if (currentSDK_) {
        currentSDK_->quit();
    } else {
        // With no provider chosen the question is still asked, so that the quit-pressed flag is cleared again.
        ExitConfirmation::Ask();
    }
}

// Looks only at the most recent account, whatever older ones are stored. If that one has type 52
// and 51 is asked for, the cleared fields stay empty and the result is false. The display name is
// loaded too but does not count.
bool GlobalSDKAdapter::isAutoLoginDataValid(int pLoginType) {
    ClearLoginCache();
    const std::shared_ptr<IKeyChain> keychain = providers::KeyChain();
    if (const std::optional<innerAuth> recent = keychain ? keychain->getRecentLoginAccount() : std::nullopt;
        recent && recent->type == pLoginType) {
        kqid_ = recent->OpenID.value_or("");
        token_ = recent->KeyString.value_or("");
        displayName_ = recent->ExtraString.value_or("");
    }
    return !token_.empty() && !kqid_.empty();
}

void GlobalSDKAdapter::ClearLoginCache() {
    token_.clear();
    kqid_.clear();
    displayName_.clear();
}

// The answer may come after the adapter is gone, so the watch is tested before `this` is touched.
void GlobalSDKAdapter::refreshToken() {
    engine::FacebookClient::Current().RefreshCurrentAccessToken(
        [watch = lifetime_.Watch(), this](const std::optional<engine::FacebookClient::AccessToken>& result) {
            if (!watch.expired()) refreshCallback(result);
        });
}

void GlobalSDKAdapter::refreshCallback(const std::optional<engine::FacebookClient::AccessToken>& result) {
    // No token came back, so the provider is logged out and `OnLogin` is not called.
    if (!result) {
        Logout();
        return;
    }
    if (engine::FacebookClient::Current().IsLoggedIn()) {
        Debugger::Log("token invalid bug:{}", result->expirationTime);
    } else {
        token_ = result->tokenString;
    }
    AutoLogin();
}

void GlobalSDKAdapter::AutoLogin() {
    auto ret = std::make_shared<CustomLoginRet>();
    ret->openId = kqid_;
    ret->openKey = token_;
    ret->platformType = FacadeLoginType();
    // Only after the record has taken its copies, and before the callback, which may start another
    // login that fills these fields anew.
    ClearLoginCache();
    if (OnLogin) OnLogin(ret);
}

void GlobalSDKAdapter::OnLoginBack(const std::string& ret) {
    const std::optional<Json> answer = engine::ParseJsonObject(ret);
    Json loggable = answer.value_or(Json::object());
    // Only the copy for the log loses its token; the record is parsed again from `ret`.
    loggable.erase("token");
    Debugger::Log("OnLoginBack ret:{}", answer ? loggable.dump() : std::string("(no JSON object)"));
    std::optional<CustomLoginRet> parsed = extraLoginRet(ret);
    // An answer that cannot be used has been logged by the parser and ends here, without a call to
    // `OnLogin`.
    if (!parsed) return;
    auto record = std::make_shared<CustomLoginRet>(std::move(*parsed));
    record->platformType = FacadeLoginType();
    if (OnLogin) {
        Debugger::Log("Enter Onlogin");
        OnLogin(record);
    }
}

// Parsing also has effects: it sets the providers' display names, stores the account and changes
// the configuration. The order counts, since storing uses the token, the id and the names read
// before it.
std::optional<CustomLoginRet> GlobalSDKAdapter::extraLoginRet(const std::string& ret) {
    const std::optional<Json> answer = engine::ParseJsonObject(ret);
    if (!answer) {
        Debugger::LogError("OnLoginBack: the answer is no JSON object");
        return std::nullopt;
    }
    // Missing: nothing changes. Null: the default.
    const auto value = [&](std::string_view key) { return engine::MemberText(*answer, key); };
    CustomLoginRet record;
    if (const auto token = value("token")) record.openKey = token->value_or("");
    if (const auto id = value("openId")) record.openId = id->value_or("");
    // A null name gives the record "No Name" and each provider its own default; a missing one
    // leaves the providers' names as they are, and those are what gets stored below.
    if (const auto name = value("displayName")) {
        record.displayName = name->value_or("No Name");
        Global_Google_SignIn_Config::SetGoogleDisplayName(name->value_or("Google No Name"));
        Global_GameCenterSDK::SetGameCenterDisplayName(name->value_or("GameCenter No Name"));
    }
    if (const auto msg = value("msg"); msg && *msg) {
        const std::shared_ptr<IKeyChain> keychain = providers::KeyChain();
        // Writes the account and also marks it as the recent one, the entry that
        // `isAutoLoginDataValid` reads. Without a key chain the login still goes on.
        const auto record_ = [&](int type, const std::string& name) {
            if (!keychain) return;
            keychain->setAccount(type, record.openId, record.openKey, name, std::nullopt);
            keychain->setRecentLoginAccount(type, record.openId, record.openKey, name);
        };
        if (**msg == "GoogleSignIn") {
            record_(52, Global_Google_SignIn_Config::GoogleDisplayName());
        } else if (**msg == "GameCenterVerify") {
            record_(53, Global_GameCenterSDK::GameCenterDisplayName());
        }
    }
    if (const auto extStr = value("extStr")) record.orvelExtra = extStr->value_or("");
    if (const auto extension = value("extension"); extension && *extension) {
        const Json* raw = &answer->at("extension");
        // Only a text that holds an object counts; an object in place of the text is ignored.
        if (raw->is_string()) {
            if (const std::optional<Json> types = engine::ParseJsonObject(**extension)) {
                // Two levels of optional keep three cases apart: the outer one is empty for a
                // value that is no integer, such as "x", and the whole answer is refused; the
                // inner one is empty for a missing or null key, and the setting stays as it is;
                // otherwise the number is inside.
                const auto integer = [&](std::string_view key) -> std::optional<std::optional<int>> {
                    const auto found = types->find(key);
                    if (found == types->end() || found->is_null()) return std::optional<int>();
                    const std::optional<int> number = engine::ParseNumber<int>(engine::TextOf(*found));
                    if (!number) return std::nullopt;
                    return number;
                };
                const auto platform = integer("PlatformType");
                if (!platform) {
                    Debugger::LogError("OnLoginBack: \"PlatformType\" is no integer");
                    return std::nullopt;
                }
                if (*platform) GameConfig::Current().setPlatformType(**platform);
                const auto recharge = integer("RechargeType");
                if (!recharge) {
                    Debugger::LogError("OnLoginBack: \"RechargeType\" is no integer");
                    return std::nullopt;
                }
                if (*recharge) GameConfig::Current().m_RechargeType = **recharge;
            }
        }
    }
    return record;
}

void GlobalSDKAdapter::OnShareBack(const std::string& ret) {
    Debugger::Log("OnShareBack ret:{}", ret);
}

void GlobalSDKAdapter::OnQuitBack(const std::string& ret) {
    ISDKAdapter::OnQuitBack(ret);
}

} // namespace tarsk
