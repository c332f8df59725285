/*
 * Fills the login form from the key chain and hands the name and password to the auth service.
 * Login gets no result back: success arrives as the OnLogin event, which closes the page along the
 * same path as a cancel, and errors are not handled here. The subscription lasts only while the
 * page is enabled. The password links open in the screens' browser and leave the page as it is.
 */
#include "client/account/screens/LoginPage.h"

#include "client/account/Localize.h"
#include "client/account/screens/MessageTip.h"
#include "client/account/screens/SDK.h"
#include "client/account/service/AuthSystem.h"
#include "client/account/service/OrvelHTTP.h"
#include "client/account/service/SDKConfig.h"
#include "client/account/service/SDKCore.h"
#include "client/account/store/IBrowser.h"
#include "client/account/store/IKeyChain.h"
#include "client/core/ioo.h"
#include "client/platform/SDKManager.h"
#include "engine/application/Application.h"

namespace tarsk {

namespace {

// Null when either the auth service or its key chain is absent, so callers need only one test.
std::shared_ptr<IKeyChain> Store() {
    const auto auth = SDK::Auth();
    return auth ? auth->keychain : nullptr;
}

void Open(const std::string& url) {
    SDK* screens = SDK::Instance();
    if (screens && screens->browser()) screens->browser()->OpenURL(url);
}

// Without a core or HTTP service the plain URL comes back, so the browser is still asked to open
// it.
std::string Signed(const std::string& url) {
    SDKCore* core = SDKCore::Instance();
    return core && core->http() ? core->http()->getCompleteUrl(url) : url;
}

} // namespace

void LoginPage::Start() {
    const auto platform = engine::Application::Current().Platform();
    if (platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IOS) {
        if (accountList) accountList->Owner().SetActive(false);
        return;
    }
    // The options are filled before the handler is added, so a change caused by the filling does
    // not reach OnSelectAccount.
    RefreshAccountOptions();
    if (accountList) {
        accountList->onValueChanged += WhileAlive(this, [this](int index) { OnSelectAccount(index); });
    }
}

void LoginPage::OnEnable() {
    if (const auto store = Store()) {
        // This runs on each enable, so text typed before the page was hidden gives way to the most
        // recent type 2 account. With none stored, the fields stay as they are.
        if (const auto recent = store->getRecentUsedAccount(2)) {
            if (account) account->SetValue(recent->OpenID.value_or(""));
            if (password) password->SetValue(recent->KeyString.value_or(""));
        }
    }
    // The lambda tests a Handle instead of trusting a raw pointer, because the event list is not
    // owned by the page.
    loginSubscription_ = AuthSystem::events().OnLogin.Add(
        [self = Handle<LoginPage>(this)](const std::string& kqid, const std::string& token) {
            if (self) self->OnLogin(kqid, token);
        });
}

void LoginPage::OnDisable() {
    if (AuthSystem::Events* events = AuthSystem::existingEvents()) events->OnLogin.Remove(loginSubscription_);
    loginSubscription_ = 0;
}

void LoginPage::OnCancel() {
    // A successful login also passes through here, so the flag is reset however the page is closed
    // by its own methods.
    if (SDKManager* manager = ioo::sdkManager()) manager->isClickEmailLogin = false;
    Owner().Destroy();
}

void LoginPage::OnLogin(const std::string& /*kqid*/, const std::string& /*token*/) {
    OnCancel();
}

void LoginPage::ForgotPasswordByPhone() {
    Open(SDKConfig::forgetPasswordPageByPhone());
}

void LoginPage::ForgotPasswordByEmail() {
    Open(Signed(SDKConfig::forgetPasswordPageByEmail()));
}

void LoginPage::ModifyPassword() {
    Open(Signed(SDKConfig::modifyPasswordPage()));
}

void LoginPage::RefreshAccountOptions() {
    if (!accountList) return;
    const auto store = Store();
    if (!store) {
        accountList->Owner().SetActive(false);
        return;
    }
    accountList->ClearOptions();
    std::vector<std::string> options;
    for (const auto& [openId, key] : store->Enumerate()) options.push_back(openId.value_or(""));
    accountList->AddOptions(options);
}

void LoginPage::OnSelectAccount(int index) {
    const auto store = Store();
    if (!store || !accountList) return;
    const auto& options = accountList->Options();
    if (index < 0 || static_cast<std::size_t>(index) >= options.size()) return;
    // The option's text is the account id and serves as the lookup key; the index only finds that
    // text.
    const std::string& chosen = options[static_cast<std::size_t>(index)];
    if (account) account->SetValue(chosen);
    if (const auto record = store->getAccount(2, chosen); record && password) {
        password->SetValue(record->KeyString.value_or(""));
    }
}

void LoginPage::Toast(std::string_view key) {
    // A key without a text is shown itself, so the player still sees some message.
    MessageTip::CreateTips(Localize::Text(key).value_or(std::string(key)), &GetTransform());
}

void LoginPage::Login() {
    const std::string name = account ? account->Value() : std::string();
    const std::string secret = password ? password->Value() : std::string();
    // The name is tested first, so with both fields empty only the name's toast appears and its
    // field gets the focus.
    if (name.empty()) {
        Toast("username_cannot_be_empty");
        if (account) account->Select();
        return;
    }
    if (secret.empty()) {
        Toast("password_cannot_be_empty");
        if (password) password->Select();
        return;
    }
    if (const auto auth = SDK::Auth()) auth->Login(2, name, secret);
}

} // namespace tarsk
