#pragma once

#include "client/core/Engine.h"

namespace tarsk {

/// The login chooser of the account screens: each button asks the platform facade for a login of its kind.
class SDKChooser final : public Component {
public:
    static void onClickFacebook();
    static void onClickGoogle();
    static void onClickGameCenter();
    static void onClickGuestLogin();
    static void onClickOrvelLogin();
    /// Chooses the own account without logging in, and opens the e-mail register page.
    static void onClickRegister();

    /// May be unset.
    Handle<SceneObject> GuestBtn;

    static void Describe(auto& type) {
        type.Class("Orvel.TesselSDK.SDKChooser", Extends<Component>);
        type.Field("GuestBtn", &SDKChooser::GuestBtn);
        type.Method(
            "onClickFacebook", [](SDKChooser&) { onClickFacebook(); }, ForTemplates);
        type.Method(
            "onClickGoogle", [](SDKChooser&) { onClickGoogle(); }, ForTemplates);
        type.Method(
            "onClickGameCenter", [](SDKChooser&) { onClickGameCenter(); }, ForTemplates);
        type.Method(
            "onClickGuestLogin", [](SDKChooser&) { onClickGuestLogin(); }, ForTemplates);
        type.Method(
            "onClickOrvelLogin", [](SDKChooser&) { onClickOrvelLogin(); }, ForTemplates);
        type.Method(
            "onClickRegister", [](SDKChooser&) { onClickRegister(); }, ForTemplates);
        type.StaticMethod("onClickFacebook", &SDKChooser::onClickFacebook);
        type.StaticMethod("onClickGoogle", &SDKChooser::onClickGoogle);
        type.StaticMethod("onClickGameCenter", &SDKChooser::onClickGameCenter);
        type.StaticMethod("onClickGuestLogin", &SDKChooser::onClickGuestLogin);
        type.StaticMethod("onClickOrvelLogin", &SDKChooser::onClickOrvelLogin);
        type.StaticMethod("onClickRegister", &SDKChooser::onClickRegister);
    }

private:
    void Start() override;
};

} // namespace tarsk
