#pragma once

#include "client/core/Engine.h"
#include "engine/canvas/Dropdown.h"
#include "engine/canvas/TextField.h"

namespace tarsk {

/// The own-account login page: account and password, a list of the stored accounts on desktops, and the pages for a
/// forgotten or changed password. It closes itself when a login succeeds, or when the player or the back key cancels.
class LoginPage final : public Component {
public:
    void Login();
    void OnCancel();
    void OnLogin(const std::string& kqid, const std::string& token);
    void ForgotPasswordByPhone();
    void ForgotPasswordByEmail();
    void ModifyPassword();
    void OnSelectAccount(int index);
    void RefreshAccountOptions();

    Handle<canvas::TextField> account;
    Handle<canvas::TextField> password;
    Handle<canvas::Dropdown> accountList;

    static void Describe(auto& type) {
        type.Class("Orvel.TesselSDK.LoginPage", Extends<Component>);
        type.Field("account", &LoginPage::account);
        type.Field("password", &LoginPage::password);
        type.Field("accountList", &LoginPage::accountList);
        type.Method("Login", &LoginPage::Login, ForBoth);
        type.Method("OnCancel", &LoginPage::OnCancel, ForBoth);
        type.Method("ForgotPasswordByPhone", &LoginPage::ForgotPasswordByPhone, ForBoth);
        type.Method("ForgotPasswordByEmail", &LoginPage::ForgotPasswordByEmail, ForBoth);
        type.Method("ModifyPassword", &LoginPage::ModifyPassword, ForBoth);
        type.Method("OnSelectAccount", &LoginPage::OnSelectAccount);
        type.Method("RefreshAccountOptions", &LoginPage::RefreshAccountOptions);
    }

private:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Toast(std::string_view key);

    std::uint64_t loginSubscription_ = 0;
};

} // namespace tarsk
