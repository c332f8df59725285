/*
 * Forwards the game's login, purchase, share and quit calls to one current adapter, `sdk_`, chosen
 * from the two that `Init` makes. Platform answers enter through the `On...Back` methods; most go
 * to the current adapter, whose delegates lead to the facade's own callbacks. The login type is
 * kept here and in `GameConfig`, and the key chain keeps the accounts from which the next start
 * reads it. Guest binding runs beside this and takes login answers first while it waits. `Init`
 * must come before `chooseSDK`, which uses the adapters unchecked.
 */
#include "client/platform/SDKManager.h"

#include "client/account/Localize.h"
#include "client/account/screens/SDKUIUtils.h"
#include "client/account/service/AnnounceSystem.h"
#include "client/account/service/AuthSystem.h"
#include "client/account/service/SDKCore.h"
#include "client/account/store/IKeyChain.h"
#include "client/account/store/KeyChainForTessel.h"
#include "client/core/Debugger.h"
#include "client/core/GameConfig.h"
#include "client/core/GameManager.h"
#include "client/core/ioo.h"
#include "client/platform/SDKConstants.h"
#include "client/platform/providers/ProviderSupport.h"
#include "client/script/LuaScriptMgr.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"

#include <nlohmann/json.hpp>

namespace tarsk {
namespace {

struct Announcements : engine::Shared<Announcements> {
    std::shared_ptr<AnnounceSystem> system = std::make_shared<AnnounceSystem>();
};

using providers::KeyChain;

} // namespace

SDKManager::SDKManager() = default;
SDKManager::~SDKManager() = default;

// Returns a reference to the shared holder's own pointer; copy it to keep the system beyond the
// holder's life.
const std::shared_ptr<AnnounceSystem>& SDKManager::anceSystem() {
    return Announcements::Current().system;
}

void SDKManager::Awake() {
    Debugger::Log("SDKManager Awake");
}

// Makes the account-service adapter current whatever type is on record. With Facebook (51)
// recorded, the type is read back here, but calls go to the provider adapter only after
// `chooseSDK(51)`. No delegates are bound yet; `chooseSDK` does that.
void SDKManager::Init() {
    m_HaveBindGuestAccount = false;
    anceSystem();
    orvelSDK_ = std::make_unique<OrvelSDKAdapter>();
    orvelSDK_->HideSDK();
    globalSDK_ = std::make_unique<GlobalSDKAdapter>();
    globalSDK_->HideSDK();
    sdk_ = orvelSDK_.get();
    getRecentLoginType();
}

void SDKManager::getRecentLoginType() {
    const std::shared_ptr<IKeyChain> keychain = KeyChain();
    // No key chain and no recent record both end as type 0.
    const std::optional<innerAuth> recent = keychain ? keychain->getRecentLoginAccount() : std::nullopt;
    GameConfig::Current().setPlatformType(recent ? recent->type : 0);
    currentLoginSDKType_ = GameConfig::Current().m_PlatformType;
}

void SDKManager::recordRecentLoginType(int pType) {
    GameConfig::Current().setPlatformType(pType);
    currentLoginSDKType_ = pType;
}

// Writes the account twice: under its type, and as the recent login that the next start reads. The
// type is recorded even when there is no key chain.
void SDKManager::updateRecentLoginAccount(int pType, const std::string& pOpenID, const std::string& pTokenString,
                                          const std::string& pExtraStr) {
    // The store stamps both records with the local time as it writes them.
    if (const std::shared_ptr<IKeyChain> keychain = KeyChain()) {
        keychain->setAccount(pType, pOpenID, pTokenString, pExtraStr, std::nullopt);
        keychain->setRecentLoginAccount(pType, pOpenID, pTokenString, pExtraStr);
    }
    recordRecentLoginType(pType);
}

// Makes the type's adapter current and starts its login. `pForceLogin` counts only for types 1 and
// 2: (2, 1) shows the screens without automatic login and opens the login page, while (2, 0) shows
// them with automatic login allowed. Type 51 goes to the provider adapter whatever its value.
void SDKManager::chooseSDK(int pType, int pForceLogin) {
    m_HaveBindGuestAccount = false;
    currentLoginSDKType_ = pType;
    IsGuestLogin = pType == 1;
    engine::Log::Info("LoginPlatformType ===================={}", pType);
    if (pType == 1 || pType == 2) {
        sdk_ = orvelSDK_.get();
        if (pForceLogin == 1) {
            orvelSDK_->ShowSDK(false);
            if (pType == 1) {
                orvelSDK_->GuestLogin();
            } else {
                loginPageCancel = orvelSDK_->OpenLoginPage();
            }
        } else {
            orvelSDK_->ShowSDK(true);
        }
    } else {
        // Type 0 lands here too, but the check for 3 and above below then starts nothing.
        sdk_ = globalSDK_.get();
    }
    // Must come before the provider starts: a recorded token can log in without asking, and a
    // login raised at once would find no listener.
    BindDelegates();
    if (pType >= 3) {
        // Here `sdk_` is the provider adapter itself; the next call goes through `globalSDK_`
        // because `chooseSDK` is not part of `ISDKAdapter`.
        sdk_->ShowSDK(true);
        globalSDK_->chooseSDK(pType);
    }
}

// Assigns the handlers instead of adding them, so choosing the same adapter again does not raise
// an event twice. The adapter left behind keeps its handlers, and its late events still reach the
// facade.
void SDKManager::BindDelegates() {
    sdk_->OnInit = WhileAlive(this, [this] { OnSDKInit(); });
    sdk_->OnLogin = WhileAlive(this, [this](const std::shared_ptr<CustomLoginRet>& ret) { OnSDKLogin(ret); });
    sdk_->OnLogout = WhileAlive(this, [this] { OnSDKLogout(); });
    sdk_->OnGotUserInfo =
        WhileAlive(this, [this](const std::shared_ptr<CustomSdkUserInfo>& ret) { OnGotSDkUserInfo(ret); });
    sdk_->OnSwitchAccount =
        WhileAlive(this, [this](const std::shared_ptr<CustomLoginRet>& ret) { OnSdkSwitchAccount(ret); });
    sdk_->OnRecharge = WhileAlive(this, [this](const std::shared_ptr<CustomPayRet>& ret) { OnRechargeBack(ret); });
    sdk_->OnShare = WhileAlive(this, [this] { OnSDKShare(); });
}

void SDKManager::ShowSDK(bool allowAutoLogin) {
    // While no adapter is current, this call and the similar forwards below do nothing.
    if (sdk_) sdk_->ShowSDK(allowAutoLogin);
}

void SDKManager::HideSDK() {
    if (orvelSDK_) orvelSDK_->HideSDK();
}

void SDKManager::hideAllSDK() {
    if (orvelSDK_) orvelSDK_->HideSDK();
    if (globalSDK_) globalSDK_->HideSDK();
}

// 1 shows the account screens without automatic login and any other value hides them, whichever
// adapter is current.
void SDKManager::setSDKChooseVisible(int pVisible) {
    if (!orvelSDK_) return;
    if (pVisible == 1) {
        orvelSDK_->ShowSDK(false);
    } else {
        orvelSDK_->HideSDK();
    }
}

void SDKManager::Login() {
    if (sdk_) sdk_->Login();
}

void SDKManager::SwitchAccount() {
    if (sdk_) sdk_->SwitchAccount();
}

void SDKManager::DoRealName() {
    if (sdk_) sdk_->DoRealName();
}

void SDKManager::setUserInfo(const std::string& info) {
    if (sdk_) sdk_->setUserInfo(info);
}

void SDKManager::setSdkUserInfo(const std::string& info) {
    if (sdk_) sdk_->setSdkUserInfo(info);
}

void SDKManager::Purchase(int rechargeType, const std::string& productID, const std::string& orderID,
                          const std::string& orderInfo) {
    if (sdk_) sdk_->Purchase(rechargeType, productID, orderID, orderInfo);
}

void SDKManager::Share(int shareType, const std::string& text, const std::string& imgPath, const std::string& url) {
    if (sdk_) sdk_->Share(shareType, text, imgPath, url);
}

void SDKManager::setSettingVisible(bool visible) {
    if (sdk_) sdk_->setSettingVisible(visible);
}

void SDKManager::openUserCenter() {
    if (sdk_) sdk_->openUserCenter();
}

void SDKManager::quit() {
    if (sdk_) sdk_->quit();
}

void SDKManager::Logout() {
    engine::Log::Info("SDKManager Logout");
    // The adapter logs out first, while the login type is still the old one.
    if (sdk_) sdk_->Logout();
    recordRecentLoginType(0);
    if (const std::shared_ptr<IKeyChain> keychain = KeyChain()) {
        // Overwrites the recent login with type 0; otherwise the next start would read the old
        // type back. The accounts stored per type are not touched here.
        keychain->setRecentLoginAccount(0, std::nullopt, std::nullopt, std::nullopt);
    }
}

void SDKManager::thirdPlatformLogin(const std::string& jsonStr, JsonCallback callback) {
    // The callback is captured by value for an answer that may come later, and it is called
    // without a check, so pass one that is set.
    providers::Auth()->thirdPlatformLogin(jsonStr, [callback](const std::string& json) { callback(json); });
}

void SDKManager::queryPlatforms(JsonCallback callback) {
    providers::Auth()->queryPlatforms([callback](const std::string& json) { callback(json); });
}

void SDKManager::CallScript(const std::string& function, const std::string& text) {
    // Without a script manager the call is dropped.
    if (LuaScriptMgr* scripts = ioo::luaMgr()) scripts->CallLuaFunction(function, text);
}

void SDKManager::RequestAnnounce(int typ, const std::string& luaFunc) {
    // Captures only the function's name, so the answer does not need the facade to be alive.
    anceSystem()->RequestAnnounce(typ, [luaFunc](const engine::Json& reply) { CallScript(luaFunc, reply.dump()); });
}

void SDKManager::RequestCommonConfig(const std::string& luaFunc) {
    anceSystem()->RequestCommonConfig([luaFunc](const engine::Json& reply) { CallScript(luaFunc, reply.dump()); });
}

void SDKManager::RequestCommonConfig(JsonCallback callback) {
    anceSystem()->RequestCommonConfig([callback](const engine::Json& reply) { callback(reply.dump()); });
}

void SDKManager::requestLoginInUserName() {
    std::optional<std::string> name;
    switch (currentLoginSDKType_) {
    case 1: name = Localize::Text("login_tourists"); break;
    case 2:
        if (const std::shared_ptr<IKeyChain> keychain = KeyChain()) {
            // For type 2 the shown name is the record's id; a bind by email stores the address
            // there.
            if (const std::optional<innerAuth> record = keychain->getRecentUsedAccount(2)) name = record->OpenID;
        }
        break;
    case 51: name = Global_FacebookSDK::FacebookDisplayName(); break;
    case 52: name = Global_Google_SignIn_Config::GoogleDisplayName(); break;
    case 53: name = Global_GameCenterSDK::GameCenterDisplayName(); break;
    default: break;
    }
    // Reached without a name when the type has no case, as with 0, or when no record or display
    // name is found. The script is called either way.
    const std::string shown = name.value_or("unknow name");
    CallScript("LoginPanel.retLoginInUserOrvelCallback", shown);
    Debugger::Log("SDKManager.requestLoginInUserName, type:{} userName:{}", currentLoginSDKType_, shown);
}

// Reports an email bind to the script's panel. Code 2 means success, with the bound address as the
// message; code 0 means failure, with the error text. The presence of an error decides, so even an
// empty error text counts as failure.
void SDKManager::emailBindResult(const std::string& pUserid, const std::string& pToken,
                                 const std::optional<std::string>& pErrorMsg) {
    const int code = pErrorMsg ? 0 : 2;
    const std::string message = pErrorMsg ? *pErrorMsg : bindEmail;
    // The token stays out of the log.
    engine::Log::Info("GuestBindPanel.bindGuestLoginInformation:platform{}userid:{}errorMsg:{}", code, pUserid,
                      message);
    if (LuaScriptMgr* scripts = ioo::luaMgr()) {
        scripts->CallLuaFunction("GuestBindPanel.bindGuestLoginInformation", code, pUserid, pToken, message);
    }
}

// Entrances have numbers of their own: Facebook is 5 here but 51 as a login type. The extra text
// serves only the email entrance, which expects four parts split by '|'.
void SDKManager::guestBindAccount(int pEntrance, const std::string& pExtraInformation) {
    GuestBindEntrance = pEntrance;
    switch (pEntrance) {
    case GlobalGuestBindEntrance::GuestBindEmail: EmailBind(pExtraInformation); break;
    case GlobalGuestBindEntrance::GuestBindFacebook:
        if (globalSDK_) globalSDK_->FacebookSDK().loginWithGuestBind();
        break;
    case GlobalGuestBindEntrance::GuestBindGoogle:
        if (globalSDK_) globalSDK_->Google_SignIn().loginWithGuestBind();
        break;
    default: break;
    }
}

// Checks the input in order and reports the first failure to the panel with code 0. A guest is
// then bound in one request; an account of another type needs two, first the email account and
// then its link to the current one.
void SDKManager::EmailBind(const std::string& input) {
    const auto refuse = [](std::string_view key) { providers::BindPanel(0, {}, {}, providers::Text(key)); };
    std::vector<std::string> parts = engine::Split(input, '|');
    if (parts.size() != 4) return refuse("guestBindEmail_InforNoComplete");
    for (std::string& part : parts) part = std::string(engine::Trim(part));
    // The names refer to the strings in `parts`, so the vector must not change from here on.
    // Trimming came first, so outer spaces count neither in the comparisons nor in the password
    // sent.
    const auto& [email, emailAgain, password, passwordAgain] = std::tie(parts[0], parts[1], parts[2], parts[3]);
    if (email != emailAgain) return refuse("guestBindEmail_EmailNotEqual");
    if (password != passwordAgain) return refuse("guestBindEmail_PwdNotEqual");
    if (!SDKUIUtils::Matches(R"(^.+@\w+\..+$)", email)) return refuse("correct_email");
    // Lengths count decoded characters, not bytes, so an accented letter counts once. Both
    // passwords are equal by now, so checking one for the minimum and the other for the maximum
    // covers both.
    if (engine::DecodeUtf8(password).size() < MIN_PASSWORD_LENGTH ||
        engine::DecodeUtf8(passwordAgain).size() > MAX_PASSWORD_LENGTH) {
        providers::BindPanel(
            0, {}, {},
            engine::Format(providers::Text("correct_password_format"), MIN_PASSWORD_LENGTH, MAX_PASSWORD_LENGTH));
        return;
    }
    if (currentLoginSDKType_ == LoginPlatformType::OrvelTourist) {
        const std::shared_ptr<IKeyChain> keychain = KeyChain();
        const std::optional<innerAuth> guest = keychain ? keychain->getRecentUsedAccount(1) : std::nullopt;
        if (!guest) {
            // Without the guest's own password there is nothing the service could bind.
            providers::BindPanel(0, {}, {}, providers::Text("guestBind_GuestAccountNotFound"));
            return;
        }
        // Kept for later steps: `emailBindResult` shows the address, and
        // `setGuestBindAccountStatus` stores both. They are set only after the checks, so refused
        // input leaves the former values alone.
        bindEmail = email;
        bindEmailPwd = password;
        providers::Auth()->bindGuestByEmailInGames(guest->OpenID.value_or(""), guest->KeyString.value_or(""), email,
                                                   password, email);
        return;
    }
    const std::shared_ptr<AuthSystem> operations = providers::Auth();
    // The current account's id and token are read before the email step, whose answer brings
    // another pair; the second request needs both.
    FormFields fields{{"kqid", operations->cachedKqid},
                      {"ntoken", operations->cachedToken},
                      {"platform", "1"},
                      {"accounttype", "2"},
                      {"extra", engine::Json{{"token", operations->cachedToken}, {"accounttype", "2"}}.dump()}};
    bindEmail = email;
    bindEmailPwd = password;
    operations->bindThirdByEmailInGames(
        email, password,
        [fields = std::move(fields), self = Handle<SDKManager>(this)](const std::string& kqid,
                                                                      const std::string& token) mutable {
            providers::Auth()->bindEmailPlatformPro(std::move(fields), kqid, token, [self] {
                // The facade may be gone when the answer comes, so the handle is tested before
                // use. The panel gets the login type at that moment, not the one at the request.
                if (!self) return;
                const std::shared_ptr<AuthSystem> done = providers::Auth();
                providers::BindPanel(self->currentLoginSDKType_, done->cachedKqid, done->cachedToken, {});
            });
        });
}

// Stores the outcome of a guest bind. The bind type is a login type (2, 51, 52 or 53), not an
// entrance. Success makes the bound account the recent login, so the next start reads its type;
// failure deletes the record of `pOpenID` and leaves the recorded type as it was.
void SDKManager::setGuestBindAccountStatus(bool pSuccess, int pBindType, const std::string& pOpenID,
                                           const std::string& pKey) {
    m_HaveBindGuestAccount = pSuccess;
    const std::shared_ptr<IKeyChain> keychain = KeyChain();
    if (!pSuccess) {
        if (keychain) keychain->DeleteAccountRecord(pOpenID);
        return;
    }
    std::string account = pOpenID;
    std::string key = pKey;
    std::optional<std::string> shown;
    switch (pBindType) {
    case 2: {
        // For an email bind the id and key passed in are replaced by the address and password kept
        // by `EmailBind`, which must therefore have run before.
        account = bindEmail;
        key = bindEmailPwd;
        // The guest record stays, and now leads to the bound account.
        if (const std::optional<innerAuth> guest = keychain ? keychain->getRecentUsedAccount(1) : std::nullopt) {
            keychain->setAccount(1, guest->OpenID, bindEmailPwd, bindEmail, bindEmail);
        }
        shown = bindEmail;
        break;
    }
    case 51: shown = Global_FacebookSDK::FacebookDisplayName(); break;
    case 52: shown = Global_Google_SignIn_Config::GoogleDisplayName(); break;
    case 53: shown = Global_GameCenterSDK::GameCenterDisplayName(); break;
    default: break;
    }
    if (keychain) {
        keychain->setAccount(pBindType, account, key, shown, std::nullopt);
        keychain->setRecentLoginAccount(pBindType, account, key, shown);
    }
    recordRecentLoginType(pBindType);
}

void SDKManager::OnInitBack(const std::string& ret) {
    if (sdk_) sdk_->OnInitBack(ret);
}

void SDKManager::OnLoginBack(const std::string& ret) {
    // A bind that waits takes the next answer, whichever adapter is current.
    if (Global_Google_SignIn_Config::IsGoogleSignInWithGuestBind()) {
        // The flag is cleared before the callback, so one bind takes one answer and the next goes
        // its normal way. If both binds wait, the first answer goes to Google and the second to
        // Game Center.
        Global_Google_SignIn_Config::SetGoogleSignInWithGuestBind(false);
        if (globalSDK_) globalSDK_->Google_SignIn().googleLoginGuestBindCallback(ret);
        return;
    }
    if (Global_GameCenterSDK::isGameCenterBind()) {
        Global_GameCenterSDK::SetGameCenterBind(false);
        if (globalSDK_) globalSDK_->GameCenterSDK().onBindBack(ret);
        return;
    }
    if (sdk_) sdk_->OnLoginBack(ret);
}

void SDKManager::OnLoginErrorBack(const std::string& ret) {
    Debugger::Log("SDKManager.OnLoginErrorBack {}", ret);
    if (!globalSDK_) return;
    // The bind flag matters because a guest's login type is still 1 while the Google bind runs; by
    // type alone the error would only be logged. Errors of types 1, 2 and 51 with no bind waiting
    // end at the log.
    if (currentLoginSDKType_ == 52 || Global_Google_SignIn_Config::IsGoogleSignInWithGuestBind()) {
        globalSDK_->Google_SignIn().OnLoginErrorBack(ret);
        return;
    }
    if (currentLoginSDKType_ == 53 || Global_GameCenterSDK::isGameCenterBind()) {
        globalSDK_->GameCenterSDK().OnLoginErrorBack(ret);
    }
}

void SDKManager::OnGotUserInfoBack(const std::string& ret) {
    if (sdk_) sdk_->OnGotUserInfoBack(ret);
}

void SDKManager::OnLogoutBack(const std::string& /*ret*/) {
    // Raises the delegate directly, because `OnLogoutBack` does nothing in either adapter and
    // forwarding to it would raise no event.
    if (sdk_ && sdk_->OnLogout) sdk_->OnLogout();
}

void SDKManager::OnSwitchAccountBack(const std::string& ret) {
    if (sdk_) sdk_->OnSwitchAccountBack(ret);
}

void SDKManager::OnPayBack(const std::string& orderJson) {
    if (sdk_) sdk_->OnPayBack(orderJson);
}

void SDKManager::OnShareBack(const std::string& ret) {
    if (sdk_) sdk_->OnShareBack(ret);
}

void SDKManager::OnQuitBack(const std::string& ret) {
    if (sdk_) sdk_->OnQuitBack(ret);
}

void SDKManager::OnMessageBoxBack(const std::string& ret) {
    if (sdk_) sdk_->OnMessageBoxBack(ret);
}

void SDKManager::OnReadFileBack(const std::string& content) {
    // Logs the number of characters instead of the content; the configuration gets the text
    // unchanged.
    Debugger::Log("OnReadFileBack: {}", engine::DecodeUtf8(content).size());
    GameConfig::LoadCallback(content);
}

void SDKManager::OnSDKInit() {
    if (onInit) onInit();
}

// The last step of a login, reached through the adapter's `OnLogin`. It passes the result on
// without storing it; the account is remembered only through `updateRecentLoginAccount`.
void SDKManager::OnSDKLogin(const std::shared_ptr<CustomLoginRet>& ret) {
    if (onLogin) onLogin(ret);
}

void SDKManager::OnSDKLogout() {
    if (onLogout) onLogout();
}

void SDKManager::OnGotSDkUserInfo(const std::shared_ptr<CustomSdkUserInfo>& ret) {
    if (onGotUserInfo) onGotUserInfo(ret);
}

void SDKManager::OnSdkSwitchAccount(const std::shared_ptr<CustomLoginRet>& ret) {
    if (onSwitchAccount) onSwitchAccount(ret);
}

// An answer that `ISDKAdapter::OnPayBack` could not parse never gets here, so the listener hears
// nothing of it.
void SDKManager::OnRechargeBack(const std::shared_ptr<CustomPayRet>& ret) {
    if (onRecharge) onRecharge(ret);
}

// Carries no result, so a listener learns that a share answer came but not how the share ended.
void SDKManager::OnSDKShare() {
    if (onShare) onShare();
}

} // namespace tarsk
