/*
 * Hands Google sign-in, sign-out and bind requests to the phone's activity, and turns the JSON
 * answers of Google and Game Center into account-service calls, script calls and tips. An answer
 * comes back as text through a separate method, not as the result of the request. Bind answers of
 * both kinds run through one routine, which chooses the extra data by account type. The display
 * names and the waiting-bind flags sit in one shared state outside the provider objects, so the
 * static accessors need no instance. An error answer clears the waiting flag of its own provider.
 */
#include "client/platform/providers/Global_Google_SignIn.h"

#include "client/account/service/AuthSystem.h"
#include "client/account/store/IKeyChain.h"
#include "client/core/Debugger.h"
#include "client/core/ioo.h"
#include "client/core/native/Platform.h"
#include "client/platform/SDKManager.h"
#include "client/platform/providers/ProviderSupport.h"
#include "engine/base/Json.h"

#include <nlohmann/json.hpp>

namespace tarsk {
namespace {

using engine::Json;
using providers::Text;
using providers::Tip;

struct SharedState : Shared<SharedState> {
    bool googleBind = false;
    std::string googleName = "Google No Name";
    std::string gameCenterName = "GameCenter No Name";
    bool gameCenterBind = false;
};

/// A member as text: empty when it is missing or null.
std::string Member(const Json& object, std::string_view key) {
    // A missing member and an explicit null both come out as empty text, so callers need a single
    // empty() test for the two.
    const auto found = object.find(key);
    return found == object.end() || found->is_null() ? std::string() : engine::TextOf(*found);
}

/// The bind of an outside account, common to Google and Game Center. `accountType` is "6" or "10".
void Bind(const std::string& ret, int platform, const std::string& accountType, std::string& displayName,
          std::string_view defaultName) {
    // Text that does not parse to an object ends the bind here: no request goes out, the display
    // name stays as it was and the bind panel is not called.
    const std::optional<Json> answer = engine::ParseJsonObject(ret);
    if (!answer) {
        Debugger::LogError("the bind answer is no JSON object");
        return;
    }
    const std::string id = Member(*answer, "openId");
    const std::string token = Member(*answer, "token");
    std::optional<std::string> error;
    // The panel is told of a missing id or token by platform 0 together with an error text. With
    // the id "77" and no token, that text is "id or token is null:openID:77".
    if (id.empty() || token.empty()) {
        error = "id or token is null:openID:" + id;
        platform = 0;
    }
    // Three cases: without the member the name last learned stays, a null puts the default name
    // back, and any other value replaces it. The parameter refers to the shared state, so the new
    // name is kept even if the account service later refuses the bind.
    if (const auto name = answer->find("displayName"); name != answer->end()) {
        displayName = name->is_null() ? std::string(defaultName) : engine::TextOf(*name);
    }
    std::string extra;
    if (accountType == "6") {
        extra = Json{{"token", token}, {"accounttype", "6"}}.dump();
    } else {
        const std::string extStr = Member(*answer, "extStr");
        // An empty extStr counts as an empty object, so the extra text still carries the account
        // type. An extStr of {"a":1} keeps its member and gains "accounttype":"10", replacing one
        // it already had.
        std::optional<Json> extension = extStr.empty() ? Json::object() : engine::ParseJsonObject(extStr);
        if (!extension) {
            Debugger::LogError("the bind answer's \"extStr\" is no JSON object");
            return;
        }
        (*extension)["accounttype"] = "10";
        extra = extension->dump();
    }
    FormFields fields{{"openId", id},
                      {"platform", "1"},
                      {"accounttype", accountType},
                      {"displayname", displayName},
                      {"extra", extra}};
    // Neither the token nor the extra text, which holds it, goes into the log.
    Debugger::Log("GuestBindPanel.bindGuestLoginInformation:platform{}userid:{}errorMsg:{}", platform, id,
                  error.value_or(""));
    // The panel's third value differs by account type: the bare token for "6", the whole extra
    // JSON text for "10".
    LuaValue third = accountType == "6" ? LuaValue(token) : LuaValue(extra);
    LuaValue message = error ? LuaValue(*error) : LuaValue();
    // The callback holds its own copies of the platform, id, token and message, since this
    // function's locals may be gone by the time the account service answers.
    providers::Auth()->bindThirdPlatformPro(
        std::move(fields), [platform, id, third, message] { providers::BindPanel(platform, id, third, message); });
}

} // namespace

bool Global_Google_SignIn_Config::IsGoogleSignInWithGuestBind() {
    return SharedState::Current().googleBind;
}

void Global_Google_SignIn_Config::SetGoogleSignInWithGuestBind(bool waiting) {
    SharedState::Current().googleBind = waiting;
}

const std::string& Global_Google_SignIn_Config::GoogleDisplayName() {
    return SharedState::Current().googleName;
}

void Global_Google_SignIn_Config::SetGoogleDisplayName(std::string name) {
    SharedState::Current().googleName = std::move(name);
}

void Global_Google_SignIn::Login() {
    Platform::googleSignIn();
}

void Global_Google_SignIn::Logout() {
    Platform::googleSignOut();
    // The account store can be none, in which case the activity is still asked to sign out and
    // there is nothing to clear.
    if (const std::shared_ptr<IKeyChain> keychain = providers::KeyChain()) keychain->clearAccount(52);
}

void Global_Google_SignIn::loginWithGuestBind() {
    // The flag goes up before the activity is asked, so an answer can't arrive while the bind
    // still looks like an ordinary login.
    Global_Google_SignIn_Config::SetGoogleSignInWithGuestBind(true);
    Platform::googleBind();
}

void Global_Google_SignIn::slientLogin() {
    Platform::googleSilentSignIn();
}

void Global_Google_SignIn::googleLoginGuestBindCallback(const std::string& pLoginRet) {
    Bind(pLoginRet, 52, "6", SharedState::Current().googleName, "Google No Name");
}

void Global_Google_SignIn::OnLoginErrorBack(const std::string& ret) {
    // Cleared before the answer is parsed, so the early returns below can't leave a bind waiting
    // after a failure.
    Global_Google_SignIn_Config::SetGoogleSignInWithGuestBind(false);
    Debugger::Log("Global_Google_SignIn.OnLoginErrorBack: {}", ret);
    const std::optional<Json> answer = engine::ParseJsonObject(ret);
    if (!answer) {
        Debugger::LogError("Global_Google_SignIn.OnLoginErrorBack: the answer is no JSON object");
        return;
    }
    // An object without this code is logged above but shows the player nothing.
    if (!answer->contains("GoogleErrorCode")) return;
    const std::string code = Member(*answer, "GoogleErrorCode");
    Debugger::Log("Global_Google_SignIn.OnLoginErrorBack: {}", code);
    // Code "-5" shows the cancelled text alone; any other code is appended to the error text, so
    // "7" ends the tip with 7.
    Tip(code == "-5" ? Text("login_google_cancelled") : Text("login_google_error") + code);
}

const std::string& Global_GameCenterSDK::GameCenterDisplayName() {
    return SharedState::Current().gameCenterName;
}

void Global_GameCenterSDK::SetGameCenterDisplayName(std::string name) {
    SharedState::Current().gameCenterName = std::move(name);
}

bool Global_GameCenterSDK::isGameCenterBind() {
    return SharedState::Current().gameCenterBind;
}

void Global_GameCenterSDK::SetGameCenterBind(bool waiting) {
    SharedState::Current().gameCenterBind = waiting;
}

void Global_GameCenterSDK::Logout() {
    if (const std::shared_ptr<IKeyChain> keychain = providers::KeyChain()) keychain->clearAccount(53);
}

void Global_GameCenterSDK::onBindBack(const std::string& ret) {
    Bind(ret, 53, "10", SharedState::Current().gameCenterName, "GameCenter No Name");
}

void Global_GameCenterSDK::OnLoginErrorBack(const std::string& ret) {
    Debugger::Log("GameCenter.OnLoginErrorBack: {}", ret);
    const std::optional<Json> answer = engine::ParseJsonObject(ret);
    // An unknown code, or an object without one, gives no tip but still goes on to the logout
    // decision below, as does an answer that is no JSON.
    if (answer && answer->contains("gameCenterVerifyCode")) {
        const std::string code = Member(*answer, "gameCenterVerifyCode");
        Debugger::Log("GameCenter.gameCenterVerifyCode: {}", code);
        if (code == "-999") {
            Tip("Game center not logined.");
        } else if (code == "2") {
            Tip(Text("login_gamecanter_cancelled"));
        } else if (code == "-998") {
            Tip(Text("login_gamecanter_setting"));
        }
    } else if (!answer) {
        Debugger::LogError("the Game Center error is no JSON object");
    }
    // The flag must be read before it is cleared below: a failed bind leaves the player's present
    // session alone, while a failed login logs out through the facade.
    if (!isGameCenterBind()) {
        if (SDKManager* facade = ioo::sdkManager()) facade->Logout();
    }
    SetGameCenterBind(false);
}

} // namespace tarsk
