/*
 * Holds the checks and the lifetime that the register pages share. Each check reads the fields
 * afresh, shows its own message and returns false on failure, so a page can chain them and stop at
 * the first problem. While enabled, the page listens for OnRegister and destroys itself when it
 * comes.
 */
#include "client/account/screens/RegisterPage.h"

#include "client/account/Localize.h"
#include "client/account/screens/MessageBoxConfirm.h"
#include "client/account/screens/MessageTip.h"
#include "client/account/screens/SDK.h"
#include "client/account/screens/SDKUIUtils.h"
#include "client/account/service/AuthSystem.h"
#include "client/account/store/IBrowser.h"
#include "engine/base/Format.h"
#include "engine/base/Text.h"

namespace tarsk {

void RegisterPage::Awake() {
    const SDK* screens = SDK::Existing();
    // The panel is only ever switched on here; with status 0 or no screens it keeps the state it
    // was built with.
    if (screens && screens->realNameStatus != 0 && realNamePanel) realNamePanel->SetActive(true);
}

void RegisterPage::OnEnable() {
    registerSubscription_ = AuthSystem::events().OnRegister.Add(
        [self = Handle<RegisterPage>(this)](int type, const std::string& name, const std::string& secret) {
            if (self) self->OnRegister(type, name, secret);
        });
}

void RegisterPage::OnDisable() {
    if (AuthSystem::Events* events = AuthSystem::existingEvents()) events->OnRegister.Remove(registerSubscription_);
    registerSubscription_ = 0;
}

void RegisterPage::OnClickServicePolicy() {
    const SDK* screens = SDK::Instance();
    if (screens && screens->browser()) screens->browser()->OpenURL(Localize::Text("service_policy_url").value_or(""));
}

void RegisterPage::Destroy() {
    Owner().Destroy();
}

void RegisterPage::OnRegister(int /*type*/, const std::string& /*userName*/, const std::string& /*password*/) {
    Destroy();
}

void RegisterPage::Toast(const std::string& text) {
    MessageTip::CreateTips(text, &GetTransform());
}

void RegisterPage::ToastKey(std::string_view key) {
    Toast(Localize::Text(key).value_or(std::string(key)));
}

bool RegisterPage::CheckAgreement() {
    // This happens even when the agreement is not ticked. CheckRealName reads the changed field
    // later, so CheckAgreement has to run before it.
    if (inputIDCardNumber) inputIDCardNumber->SetValue(engine::ReplaceAll(inputIDCardNumber->Value(), "x", "X"));
    if (toggleAgreement && toggleAgreement->IsOn()) return true;
    MessageBoxConfirm* box = MessageBoxConfirm::CreateMessageBox(Localize::Text("need_read_agreement").value_or(""),
                                                                 &GetTransform(), std::nullopt, std::nullopt);
    // Confirming only opens the policy. It does not tick the agreement, and this attempt has
    // already failed, so the player must tick it and submit again.
    if (box) box->OnConfirm += WhileAlive(this, [this] { OnClickServicePolicy(); });
    return false;
}

bool RegisterPage::CheckPassword() {
    const std::string secret = Field(inputPassword);
    // The length is counted by TextUnits and not by the string's byte size. Both limits are
    // inclusive: 6 and 20 pass, 5 and 21 fail.
    const std::size_t length = SDKUIUtils::TextUnits(secret);
    if (length < MIN_PASSWORD_LENGTH || length > MAX_PASSWORD_LENGTH) {
        Toast(engine::Format(Localize::Text("correct_password_format").value_or(""), MIN_PASSWORD_LENGTH,
                             MAX_PASSWORD_LENGTH));
        if (inputPassword) inputPassword->Select();
        return false;
    }
    if (secret != Field(inputPasswordConfim)) {
        Toast(engine::Format(Localize::Text("password_not_equal").value_or("")));
        if (inputPassword) inputPassword->Select();
        return false;
    }
    return true;
}

bool RegisterPage::CheckRealName() {
    const SDK* screens = SDK::Existing();
    // Without screens the status counts as 1, the strict case in which name and ID are both
    // required.
    const int status = screens ? screens->realNameStatus : 1;
    const std::string name = Field(inputRealname);
    const std::string id = Field(inputIDCardNumber);
    // For other statuses the two may be left empty, but only together: an ID without a name fails
    // with need_realname, and a name alone still sends the empty ID to validation.
    if (status != 1 && name.empty() && id.empty()) return true;
    if (name.empty()) {
        ToastKey("need_realname");
        return false;
    }
    if (SDKUIUtils::IsIDNumberValidate(id)) return true;
    ToastKey("need_idcard");
    return false;
}

} // namespace tarsk
