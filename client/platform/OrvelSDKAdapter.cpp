#include "client/platform/OrvelSDKAdapter.h"

#include "client/account/IAccountScreens.h"
#include "client/account/service/AuthSystem.h"
#include "client/core/Debugger.h"
#include "client/core/native/Platform.h"
#include "client/platform/ExitConfirmation.h"
#include "client/platform/WebViewBrowser.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"

namespace tarsk {

OrvelSDKAdapter::OrvelSDKAdapter() {
    // Screens that a former adapter made stay in use: two of them would both log in after a registration.
    if (SceneObject* existing = engine::Scene::Current().Find("SDKMain")) {
        screens_ = existing;
    } else if (const auto* screens = engine::Resources::Current().LoadAs<engine::Template>("SDKMain")) {
        SceneObject& object = screens->Instantiate();
        object.SetName("SDKMain");
        object.KeepAcrossScenes();
        screens_ = &object;
    } else {
        // A game may ship without the account screens; its scripts then log in through the facade alone.
        Debugger::LogWarning("OrvelSDKAdapter: the built-in resources hold no template \"SDKMain\"");
    }
    if (IAccountScreens* sdk = Screens()) sdk->Init();
    // The screens subscribed first, so they hide before the login result goes out.
    loginSubscription_ = AuthSystem::events().OnLogin.Add(
        [this](const std::string& kqid, const std::string& token) { AuthSystem_OnLogin(kqid, token); });
    // The service's pages open inside the game.
    if (IAccountScreens* sdk = Screens()) sdk->SetBrowser(std::make_shared<WebViewBrowser>());
}

OrvelSDKAdapter::~OrvelSDKAdapter() {
    if (AuthSystem::Events* events = AuthSystem::existingEvents()) events->OnLogin.Remove(loginSubscription_);
}

IAccountScreens* OrvelSDKAdapter::Screens() const {
    SceneObject* object = screens_.Get();
    if (!object) return nullptr;
    for (Component* component : object->GetComponents<Component>()) {
        if (auto* screens = dynamic_cast<IAccountScreens*>(component)) return screens;
    }
    return nullptr;
}

void OrvelSDKAdapter::ShowSDK(bool allowAutoLogin) {
    if (IAccountScreens* sdk = Screens()) sdk->Show(allowAutoLogin);
}

void OrvelSDKAdapter::HideSDK() {
    if (IAccountScreens* sdk = Screens()) sdk->Hide();
}

void OrvelSDKAdapter::Login() {
    if (IAccountScreens* sdk = Screens()) sdk->Login();
}

void OrvelSDKAdapter::Logout() {
    if (IAccountScreens* sdk = Screens()) sdk->Logout();
    Platform::Logout();
    if (IAccountScreens* sdk = Screens()) sdk->Hide();
}

void OrvelSDKAdapter::GuestLogin() {
    if (IAccountScreens* sdk = Screens()) sdk->OnGuestClick();
}

Component* OrvelSDKAdapter::OpenLoginPage() {
    IAccountScreens* sdk = Screens();
    return sdk ? sdk->CreateLoginPage() : nullptr;
}

void OrvelSDKAdapter::AuthSystem_OnLogin(const std::string& kqid, const std::string& token) {
    auto ret = std::make_shared<CustomLoginRet>();
    ret->openId = kqid;
    ret->openKey = token;
    if (OnLogin) OnLogin(ret);
}

void OrvelSDKAdapter::quit() {
    ExitConfirmation::Ask();
}

} // namespace tarsk
