#pragma once

#include "client/account/IAccountScreens.h"
#include "client/account/screens/LoginPage.h"
#include "client/account/service/SDKCore.h"
#include "client/core/Engine.h"
#include "engine/base/Json.h"

#include <memory>

namespace tarsk {

class AuthSystem;
class IBrowser;
class MessageBoxConfirm;
class MessageTip;
class RegisterPageByEmail;
class RegisterPageByPhone;

/// The account service's own screens, on the root of the built-in template "SDKMain": the login chooser, the busy
/// indicator while account requests run, the guest and automatic logins, and the pages, boxes and toasts, which it
/// makes below `MountPoint`. It starts hidden and hides again after every successful login. One is the instance at a
/// time; the account adapter makes it and calls `Init`. Main thread only.
class SDK final : public Component, public IAccountScreens {
public:
    SDK();
    ~SDK() override;

    /// The current screens, made from the template when there are none; none only when the template is missing.
    static SDK* Instance();
    /// The current screens, without making any.
    static SDK* Existing();
    /// Automatic login is allowed until the first `Logout` of the run.
    static bool IsAutoLogin();
    /// The account operations of the one core; none while there is no core.
    static std::shared_ptr<AuthSystem> Auth();

    void Init() override;
    bool IsInitialized() const { return initialized_; }
    void Show(bool enableAutoLogin) override;
    void Hide() override;
    bool IsShown() const;
    void Login() override { Show(true); }
    void Logout() override;
    void TryAutoLogin();
    void OnGuestClick() override;
    void OpenRegisterPage();
    LoginPage* CreateLoginPage() override;
    RegisterPageByEmail* CreateRegisterPageByEmail();
    RegisterPageByPhone* CreateRegisterPageByPhone();
    MessageBoxConfirm* CreateMessageBox();
    MessageTip* CreateTips();
    /// Moves what it made below `parent`, or below its canvas when none, keeping its place on screen.
    void Adopt(SceneObject& object, Transform* parent);
    /// Shows the busy indicator while requests are running.
    void OnHttpTaskChanged(int taskCount);

    const std::shared_ptr<IBrowser>& browser() const { return browser_; }
    void SetBrowser(std::shared_ptr<IBrowser> value) override { browser_ = std::move(value); }
    SDKCore* core() const { return core_.Get(); }
    /// The "keys" of the last common configuration that the service gave, or null.
    const engine::Json& GameConfigs() const;
    std::string GameConfigsText() const;

    int realNameStatus = 1;
    Handle<SceneObject> Main;
    Handle<SceneObject> Loading;
    Handle<Transform> MountPoint;
    Handle<SceneObject> SelectRegisterPage;
    Handle<SceneObject> allowGuestGroup;
    Handle<SceneObject> notAllowGuestGroup;
    /// Inactive prototypes inside the template, copied below `MountPoint`.
    Handle<SceneObject> LoginPageTemplate;
    Handle<SceneObject> RegisterPageByEmailTemplate;
    Handle<SceneObject> RegisterPageByPhoneTemplate;
    Handle<SceneObject> MessageBoxTemplate;
    Handle<SceneObject> TipsTemplate;

    static void Describe(auto& type) {
        type.Class("Orvel.TesselSDK.SDK", Extends<Component>);
        type.StaticProperty("Instance", &SDK::Instance);
        type.StaticProperty("isAutoLogin", &SDK::IsAutoLogin);
        type.Field("realNameStatus", &SDK::realNameStatus, ForBoth);
        type.Field("Main", &SDK::Main);
        type.Field("Loading", &SDK::Loading);
        type.Field("MountPoint", &SDK::MountPoint);
        type.Field("SelectRegisterPage", &SDK::SelectRegisterPage);
        type.Field("allowGuestGroup", &SDK::allowGuestGroup);
        type.Field("notAllowGuestGroup", &SDK::notAllowGuestGroup);
        type.Field("LoginPageTemplate", &SDK::LoginPageTemplate);
        type.Field("RegisterPageByEmailTemplate", &SDK::RegisterPageByEmailTemplate);
        type.Field("RegisterPageByPhoneTemplate", &SDK::RegisterPageByPhoneTemplate);
        type.Field("MessageBoxTemplate", &SDK::MessageBoxTemplate);
        type.Field("TipsTemplate", &SDK::TipsTemplate);
        type.Property("browser", &SDK::browser, &SDK::SetBrowser);
        type.Property("core", &SDK::core);
        type.Property("initialized", &SDK::IsInitialized);
        type.Property("gameconfigs", &SDK::GameConfigsText);
        type.Method("Init", &SDK::Init);
        type.Method("Show", &SDK::Show, ForBoth);
        type.Method("Hide", &SDK::Hide, ForBoth);
        type.Method("Login", &SDK::Login);
        type.Method("Logout", &SDK::Logout);
        type.Method("TryAutoLogin", &SDK::TryAutoLogin);
        type.Method("OnGuestClick", &SDK::OnGuestClick);
        type.Method("OpenRegisterPage", &SDK::OpenRegisterPage, ForBoth);
        type.Method("CreateLoginPage", &SDK::CreateLoginPage, ForBoth);
        type.Method("CreateRegisterPageByEmail", &SDK::CreateRegisterPageByEmail, ForBoth);
        type.Method("CreateRegisterPageByPhone", &SDK::CreateRegisterPageByPhone, ForBoth);
        type.Method("CreateMessageBox", &SDK::CreateMessageBox);
        type.Method("CreateTips", &SDK::CreateTips);
    }

private:
    void Awake() override;
    void OnDestroy() override;
    template <class T>
    T* Create(const Handle<SceneObject>& prototype);
    void OnCommonConfig(const engine::Json& reply);

    std::shared_ptr<IBrowser> browser_;
    Handle<SDKCore> core_;
    std::unique_ptr<engine::Json> gameconfigs_;
    std::uint64_t loginSubscription_ = 0;
    std::uint64_t taskSubscription_ = 0;
    /// Counts the register openings, so that only the first answer of each acts.
    int registerRequest_ = 0;
    bool initialized_ = false;
};

} // namespace tarsk
