/*
 * Requests a phone code and registers with it. The code-sent event starts a cool-down held outside
 * the page, so closing and reopening the page does not shorten it. Update turns the remaining time
 * into the button's text, colour and interactable state each frame. SendPhoneVerifyCode looks at
 * that button state and not at the clock, so the wait is enforced only through Update.
 */
#include "client/account/screens/RegisterPageByPhone.h"

#include "client/account/Localize.h"
#include "client/account/screens/SDK.h"
#include "client/account/screens/SDKUIUtils.h"
#include "client/account/service/AuthSystem.h"
#include "engine/base/Format.h"

namespace tarsk {

namespace {

/// Shared by every phone page of the run, and not stored.
struct CoolDown : Shared<CoolDown> {
    // The default is the clock's epoch, which lies in the past, so no wait applies before the
    // first code.
    RegisterPageByPhone::Clock::time_point until{};
};

} // namespace

RegisterPageByPhone::Clock::time_point RegisterPageByPhone::SendMsgCD() {
    return CoolDown::Current().until;
}

void RegisterPageByPhone::OnEnable() {
    // The base call adds the subscription that closes the page after a registration; without it
    // the page would stay open.
    RegisterPage::OnEnable();
    codeSubscription_ = AuthSystem::events().OnSendPhoneCode.Add([self = Handle<RegisterPageByPhone>(this)] {
        if (self) self->AuthSystem_OnSendPhoneCode();
    });
}

void RegisterPageByPhone::OnDisable() {
    if (AuthSystem::Events* events = AuthSystem::existingEvents()) events->OnSendPhoneCode.Remove(codeSubscription_);
    codeSubscription_ = 0;
    RegisterPage::OnDisable();
}

void RegisterPageByPhone::AuthSystem_OnSendPhoneCode() {
    // The wait starts when the event reports a sent code, not at the click, so a request without
    // that event costs no wait.
    CoolDown::Current().until = Clock::now() + std::chrono::seconds(60);
}

void RegisterPageByPhone::Update() {
    const auto left = SendMsgCD() - Clock::now();
    const bool waiting = left > Clock::duration::zero();
    if (VerifyCodeButtonDesc) {
        if (waiting) {
            // The cast cuts off fractions: 59.9 s left shows 59, and during the last second the
            // text shows 0 while the button is still blocked.
            const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left).count();
            VerifyCodeButtonDesc->SetText(engine::Format(Localize::Text("verify_code_sended").value_or(""), seconds));
            VerifyCodeButtonDesc->SetColor({0.5f, 0.5f, 0.5f, 1});
        } else {
            VerifyCodeButtonDesc->SetText(Localize::Text("send_verify_code").value_or(""));
            VerifyCodeButtonDesc->SetColor(engine::kWhite);
        }
    }
    if (sendVerifycodeButton) sendVerifycodeButton->SetInteractable(!waiting);
}

bool RegisterPageByPhone::CheckPhoneFormat() {
    const std::string phone = Field(inputPhoneNumber);
    // Exactly 11 digits starting with 1 pass; a country prefix or spaces fail. An empty field
    // fails too, but gets its own message.
    if (phone.empty() || !SDKUIUtils::Matches(R"(^1\d{10}$)", phone)) {
        ToastKey(phone.empty() ? "phonenumber_is_empty" : "phonenumber_is_wrong");
        if (inputPhoneNumber) inputPhoneNumber->Select();
        return false;
    }
    return true;
}

void RegisterPageByPhone::SendPhoneVerifyCode() {
    // The method can be called without a click, so it applies the button's own conditions; with no
    // button nothing is sent.
    if (!sendVerifycodeButton || !sendVerifycodeButton->IsActiveAndEnabled() ||
        !sendVerifycodeButton->IsInteractable()) {
        return;
    }
    if (!CheckPhoneFormat()) return;
    if (const auto auth = SDK::Auth()) auth->SendPhoneCode(Field(inputPhoneNumber));
}

void RegisterPageByPhone::RegisterByPhone() {
    if (!CheckAgreement() || !CheckPhoneFormat()) return;
    // One digit or more is enough here: an empty field or 12a fails, while the length is not
    // checked.
    if (!SDKUIUtils::Matches(R"(^\d+$)", Field(inputVerifyCode))) {
        ToastKey("verify_code_is_wrong");
        return;
    }
    if (!CheckPassword() || !CheckRealName()) return;
    if (const auto auth = SDK::Auth()) {
        auth->RegisterByPhone(Field(inputPhoneNumber), Field(inputPassword), Field(inputVerifyCode),
                              Field(inputRealname), Field(inputIDCardNumber));
    }
}

} // namespace tarsk
