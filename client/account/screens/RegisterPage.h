#pragma once

#include "client/core/Engine.h"
#include "engine/canvas/CheckBox.h"
#include "engine/canvas/TextField.h"

namespace tarsk {

/// What the two register pages share: the password and its confirmation, the real-name fields, the agreement and
/// the order of their checks. A page closes itself when the service has taken the registration, or by its close
/// button.
class RegisterPage : public Component {
public:
    static constexpr int MIN_PASSWORD_LENGTH = 6;
    static constexpr int MAX_PASSWORD_LENGTH = 20;

    /// Opens the service policy in the screens' browser.
    void OnClickServicePolicy();
    void Destroy();
    void OnRegister(int type, const std::string& userName, const std::string& password);

    Handle<canvas::TextField> inputPassword;
    Handle<canvas::TextField> inputPasswordConfim;
    Handle<canvas::TextField> inputRealname;
    Handle<canvas::TextField> inputIDCardNumber;
    Handle<canvas::CheckBox> toggleAgreement;
    Handle<SceneObject> realNamePanel;

    static void Describe(auto& type) {
        type.Class("Orvel.TesselSDK.RegisterPage", Extends<Component>);
        type.Field("inputPassword", &RegisterPage::inputPassword);
        type.Field("inputPasswordConfim", &RegisterPage::inputPasswordConfim);
        type.Field("inputRealname", &RegisterPage::inputRealname);
        type.Field("inputIDCardNumber", &RegisterPage::inputIDCardNumber);
        type.Field("toggleAgreement", &RegisterPage::toggleAgreement);
        type.Field("realNamePanel", &RegisterPage::realNamePanel);
        type.Constant("MIN_PASSWORD_LENGTH", MIN_PASSWORD_LENGTH);
        type.Constant("MAX_PASSWORD_LENGTH", MAX_PASSWORD_LENGTH);
        type.Method("OnClickServicePolicy", &RegisterPage::OnClickServicePolicy, ForBoth);
        type.Method("Destroy", &RegisterPage::Destroy, ForBoth);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static std::string Field(const Handle<canvas::TextField>& field) { return field ? field->Value() : std::string(); }
    void Toast(const std::string& text);
    void ToastKey(std::string_view key);
    /// The first checks of both pages: the ID field's "x" made upper case, then the agreement.
    bool CheckAgreement();
    /// The length of the password, then its confirmation.
    bool CheckPassword();
    bool CheckRealName();

private:
    std::uint64_t registerSubscription_ = 0;
};

} // namespace tarsk
