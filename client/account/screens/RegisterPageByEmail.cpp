/*
 * Wraps the shared checks around an address check and sends the address in two places of the
 * registration call.
 */
#include "client/account/screens/RegisterPageByEmail.h"

#include "client/account/screens/SDK.h"
#include "client/account/screens/SDKUIUtils.h"
#include "client/account/service/AuthSystem.h"

namespace tarsk {

void RegisterPageByEmail::RegisterByEmail() {
    if (!CheckAgreement()) return;
    const std::string email = Field(inputEmail);
    if (!SDKUIUtils::Matches(R"(^.+@\w+\..+$)", email)) {
        ToastKey("correct_email");
        return;
    }
    if (!CheckPassword() || !CheckRealName()) return;
    if (const auto auth = SDK::Auth()) {
        auth->Register(email, Field(inputPassword), email, Field(inputRealname), Field(inputIDCardNumber));
    }
}

} // namespace tarsk
