#pragma once

#include "client/account/screens/RegisterPage.h"
#include "engine/canvas/PushButton.h"
#include "engine/canvas/Text.h"

#include <chrono>

namespace tarsk {

/// Registration with a phone number and a code that the service sends to it. After the service has taken a request
/// for a code, the send button waits a minute, counting down, on every phone page of the run.
class RegisterPageByPhone final : public RegisterPage {
public:
    using Clock = std::chrono::system_clock;

    void RegisterByPhone();
    /// Only while the send button is active and enabled, and the phone number passes its check.
    void SendPhoneVerifyCode();
    void AuthSystem_OnSendPhoneCode();
    /// When the next code may be asked for.
    static Clock::time_point SendMsgCD();

    Handle<canvas::TextField> inputPhoneNumber;
    Handle<canvas::TextField> inputVerifyCode;
    Handle<canvas::PushButton> sendVerifycodeButton;
    Handle<canvas::Text> VerifyCodeButtonDesc;

    static void Describe(auto& type) {
        type.Class("Orvel.TesselSDK.RegisterPageByPhone", Extends<RegisterPage>);
        type.Field("inputPhoneNumber", &RegisterPageByPhone::inputPhoneNumber);
        type.Field("inputVerifyCode", &RegisterPageByPhone::inputVerifyCode);
        type.Field("sendVerifycodeButton", &RegisterPageByPhone::sendVerifycodeButton);
        type.Field("VerifyCodeButtonDesc", &RegisterPageByPhone::VerifyCodeButtonDesc);
        type.Method("RegisterByPhone", &RegisterPageByPhone::RegisterByPhone, ForBoth);
        type.Method("SendPhoneVerifyCode", &RegisterPageByPhone::SendPhoneVerifyCode, ForBoth);
    }

private:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    bool CheckPhoneFormat();

    std::uint64_t codeSubscription_ = 0;
};

} // namespace tarsk
