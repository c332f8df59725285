#pragma once

#include "client/account/screens/RegisterPage.h"

namespace tarsk {

/// Registration with an e-mail address as the account.
class RegisterPageByEmail final : public RegisterPage {
public:
    /// Checks the fields in order and stops at the first that fails with a toast; otherwise sends the registration.
    void RegisterByEmail();

    Handle<canvas::TextField> inputEmail;

    static void Describe(auto& type) {
        type.Class("Orvel.TesselSDK.RegisterPageByEmail", Extends<RegisterPage>);
        type.Field("inputEmail", &RegisterPageByEmail::inputEmail);
        type.Method("RegisterByEmail", &RegisterPageByEmail::RegisterByEmail, ForBoth);
    }
};

} // namespace tarsk
