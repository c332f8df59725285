#include "client/account/screens/SDK.h"

#include "client/account/Localize.h"
#include "client/account/screens/EventHandler.h"
#include "client/account/screens/LoginPage.h"
#include "client/account/screens/MessageBoxConfirm.h"
#include "client/account/screens/MessageTip.h"
#include "client/account/screens/RegisterPageByEmail.h"
#include "client/account/screens/RegisterPageByPhone.h"
#include "client/account/service/AnnounceSystem.h"
#include "client/account/service/AuthSystem.h"
#include "client/account/service/OrvelHTTP.h"
#include "client/account/service/SDKConfig.h"
#include "client/account/service/SDKCore.h"
#include "client/account/store/BrowserForTessel.h"
#include "client/account/store/DeviceInfoForTessel.h"
#include "client/account/store/KeyChainForTessel.h"
#include "client/core/ioo.h"
#include "client/core/native/Platform.h"
#include "client/platform/SDKManager.h"
#include "engine/application/Application.h"
#include "engine/assets/Resources.h"
#include "engine/base/Dispatcher.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/EventSystem.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"

#include <nlohmann/json.hpp>

namespace tarsk {

namespace {

/// The screens of the moment, and whether automatic login is still allowed in this run.
struct Screens : Shared<Screens> {
    Handle<SDK> instance;
    bool autoLogin = true;
    engine::Json noConfigs;
};

bool ReadsZero(const engine::Json& reply) {
    const auto ret = reply.find("ret");
    if (ret == reply.end()) return false;
    return (ret->is_string() && ret->get<std::string>() == "0") || (ret->is_number_integer() && ret->get<int>() == 0);
}

std::string PlatformName() {
    switch (engine::Application::Current().Platform()) {
    case engine::RuntimePlatform::Android: return "Android";
    case engine::RuntimePlatform::IOS: return "IPhonePlayer";
    case engine::RuntimePlatform::Windows: return "WindowsPlayer";
    case engine::RuntimePlatform::MacOS: return "OSXPlayer";
    case engine::RuntimePlatform::Linux: return "LinuxPlayer";
    }
    return "Android";
}

} // namespace

SDK::SDK() = default;
SDK::~SDK() = default;

SDK* SDK::Instance() {
    if (SDK* current = Existing()) return current;
    auto* prototype = engine::Resources::Current().LoadAs<engine::Template>("SDKMain");
    if (!prototype) {
        engine::Log::Error("the account screens \"SDKMain\" are missing");
        return nullptr;
    }
    SceneObject& made = prototype->Instantiate();
    made.SetName("SDKMain");
    made.KeepAcrossScenes();
    return made.GetComponent<SDK>();
}

SDK* SDK::Existing() {
    return Screens::Current().instance.Get();
}

bool SDK::IsAutoLogin() {
    return Screens::Current().autoLogin;
}

std::shared_ptr<AuthSystem> SDK::Auth() {
    SDKCore* core = SDKCore::Instance();
    return core ? core->authSystem() : nullptr;
}

void SDK::Awake() {
    browser_ = std::make_shared<BrowserForTessel>();
    Screens::Current().instance = this;
    const bool android = engine::Application::Current().Platform() == engine::RuntimePlatform::Android;
    if (notAllowGuestGroup) notAllowGuestGroup->SetActive(android);
    if (allowGuestGroup) allowGuestGroup->SetActive(!android);
    const engine::Graphics& screen = engine::Graphics::Current();
    const float ratio = static_cast<float>(screen.Height()) / static_cast<float>(screen.Width());
    if (auto* scaler = Owner().GetComponent<canvas::CanvasScaler>();
        scaler && ratio <= SDKConfig::Current().TargetHWRate) {
        scaler->matchWidthOrHeight = 1;
    }
    Owner().GetOrAddComponent<EventHandler>();
    Hide();
    taskSubscription_ = OrvelHTTP::OnHttpTaskChanged().Add(
        // The count may change on a worker; the indicator is a scene object, so it changes on the main thread.
        [self = Handle<SDK>(this)](int count) {
            engine::Dispatcher::Current().Post([self, count] {
                if (self) self->OnHttpTaskChanged(count);
            });
        });
}

void SDK::OnDestroy() {
    if (Screens::Current().instance.Get() == this) Screens::Current().instance = nullptr;
    if (AuthSystem::Events* events = AuthSystem::existingEvents(); events && loginSubscription_) {
        events->OnLogin.Remove(loginSubscription_);
    }
    OrvelHTTP::OnHttpTaskChanged().Remove(taskSubscription_);
}

void SDK::Init() {
    if (initialized_) return;
    if (!canvas::EventSystem::Current()) {
        SceneObject::Create("EventSystem").AddComponent<canvas::EventSystem>();
    }
    SDKCore* made = SDKCore::Initialize();
    core_ = made;
    if (made) {
        auto device = std::make_shared<DeviceInfoForTessel>();
        made->SetDeviceInfo(device);
        if (made->http()) made->http()->SetDeviceInfo(device);
        if (made->authSystem()) made->authSystem()->keychain = std::make_shared<KeyChainForTessel>();
    }
    loginSubscription_ =
        AuthSystem::events().OnLogin.Add([self = Handle<SDK>(this)](const std::string&, const std::string&) {
            if (self) self->Hide();
        });
    initialized_ = true;
    AnnounceSystem& announcements = *SDKManager::anceSystem();
    announcements.RequestCommonConfig([self = Handle<SDK>(this)](const engine::Json& reply) {
        if (self) self->OnCommonConfig(reply);
    });
}

const engine::Json& SDK::GameConfigs() const {
    return gameconfigs_ ? *gameconfigs_ : Screens::Current().noConfigs;
}

std::string SDK::GameConfigsText() const {
    return GameConfigs().dump();
}

void SDK::OnCommonConfig(const engine::Json& reply) {
    if (!ReadsZero(reply)) return;
    if (const auto keys = reply.find("keys"); keys != reply.end()) gameconfigs_ = std::make_unique<engine::Json>(*keys);
}

bool SDK::IsShown() const {
    return Main && Main->IsActiveSelf();
}

void SDK::Show(bool enableAutoLogin) {
    if (Main && !Main->IsActiveSelf()) Main->SetActive(true);
    if (IsAutoLogin() && enableAutoLogin) TryAutoLogin();
}

void SDK::Hide() {
    if (Main && Main->IsActiveSelf()) Main->SetActive(false);
}

void SDK::Logout() {
    Screens::Current().autoLogin = false;
}

void SDK::TryAutoLogin() {
    SDKCore* current = core_ ? core_.Get() : SDKCore::Instance();
    if (!current || !current->authSystem() || !current->authSystem()->keychain) return;
    const std::optional<innerAuth> recent = current->authSystem()->keychain->getRecentLoginAccount();
    if (!recent) return;
    SDKManager* manager = ioo::sdkManager();
    if (recent->type == 1 && (!manager || manager->CurrentLoginSDKType() != 2)) {
        if (manager) manager->IsGuestLogin = true;
        OnGuestClick();
    } else if (recent->type == 2) {
        current->authSystem()->Login(2, recent->OpenID.value_or(""), recent->KeyString.value_or(""));
    }
}

void SDK::OnGuestClick() {
    SDKCore* current = core_ ? core_.Get() : SDKCore::Instance();
    std::optional<innerAuth> guest;
    if (current && current->authSystem() && current->authSystem()->keychain) {
        guest = current->authSystem()->keychain->getRecentUsedAccount(1);
    }
    MessageBoxConfirm* box =
        MessageBoxConfirm::CreateMessageBox(Localize::Text("login_tourist_content").value_or(""), MountPoint.Get(),
                                            Localize::Text("default_confirm"), Localize::Text("default_cancel"));
    if (!box) return;
    const Handle<SDKCore> coreHandle = current;
    if (guest) {
        const std::string id =
            guest->RealOpenId && !guest->RealOpenId->empty() ? *guest->RealOpenId : guest->OpenID.value_or("");
        box->OnConfirm += [coreHandle, id, key = guest->KeyString.value_or("")] {
            if (coreHandle && coreHandle->authSystem()) coreHandle->authSystem()->Login(1, id, key);
        };
    } else {
        box->OnConfirm += [coreHandle] {
            if (!coreHandle || !coreHandle->authSystem()) return;
            try {
                coreHandle->authSystem()->GenerateGuestAccount(Platform::UUID());
            } catch (const Error& failure) {
                MessageTip::CreateTips(failure.what(), nullptr);
            }
        };
    }
}

void SDK::OpenRegisterPage() {
    // An answer that comes from the cache is followed by the fresh one; only the first of them opens a page.
    const int request = ++registerRequest_;
    SDKManager::anceSystem()->RequestCommonConfig([self = Handle<SDK>(this), request](const engine::Json& reply) {
        if (!self || self->registerRequest_ != request) return;
        self->registerRequest_ = -request;
        engine::Log::Info("OnRequestCommonConfig");
        SDK& screens = *self;
        if (ReadsZero(reply)) {
            const auto keys = reply.find("keys");
            if (keys != reply.end()) {
                screens.gameconfigs_ = std::make_unique<engine::Json>(*keys);
                const auto platform = engine::Application::Current().Platform();
                if ((platform == engine::RuntimePlatform::IOS || engine::Application::IsEditor()) && keys->is_array()) {
                    const std::string version = engine::Application::Current().Version();
                    for (const engine::Json& entry : *keys) {
                        if (!entry.is_object() || entry.value("key", "") != "realnameWhiteVersionList" ||
                            !entry.contains("value") || !entry["value"].is_string()) {
                            continue;
                        }
                        for (const std::string& piece : engine::Split(entry["value"].get<std::string>(), '#')) {
                            if (piece != version) continue;
                            screens.realNameStatus = 0;
                            screens.Show(true);
                            screens.CreateRegisterPageByEmail();
                            return;
                        }
                    }
                }
            }
        }
        SDKCore* current = screens.core_ ? screens.core_.Get() : SDKCore::Instance();
        if (!current || !current->authSystem()) return;
        current->authSystem()->QueryRealConfig(PlatformName(), "0", [self](int rstatus) {
            if (!self) return;
            self->realNameStatus = rstatus;
            self->Show(true);
            if (self->SelectRegisterPage) self->SelectRegisterPage->SetActive(true);
        });
    });
}

template <class T>
T* SDK::Create(const Handle<SceneObject>& prototype) {
    if (!prototype) return nullptr;
    SceneObject& made = SceneObject::Instantiate(*prototype, MountPoint ? MountPoint.Get() : &GetTransform());
    made.SetActive(true);
    return made.GetComponent<T>();
}

LoginPage* SDK::CreateLoginPage() {
    LoginPage* page = Create<LoginPage>(LoginPageTemplate);
    if (SDKManager* manager = ioo::sdkManager()) {
        manager->isClickEmailLogin = true;
        manager->loginPageCancel = page;
    }
    return page;
}

RegisterPageByEmail* SDK::CreateRegisterPageByEmail() {
    return Create<RegisterPageByEmail>(RegisterPageByEmailTemplate);
}

RegisterPageByPhone* SDK::CreateRegisterPageByPhone() {
    return Create<RegisterPageByPhone>(RegisterPageByPhoneTemplate);
}

MessageBoxConfirm* SDK::CreateMessageBox() {
    return Create<MessageBoxConfirm>(MessageBoxTemplate);
}

MessageTip* SDK::CreateTips() {
    return Create<MessageTip>(TipsTemplate);
}

void SDK::Adopt(SceneObject& object, Transform* parent) {
    if (!parent) {
        auto* canvas = Owner().GetComponentInParent<canvas::Canvas>();
        parent = canvas ? &canvas->GetTransform() : nullptr;
    }
    object.GetTransform().SetParent(parent, Transform::Keep::World);
}

void SDK::OnHttpTaskChanged(int taskCount) {
    if (Loading) Loading->SetActive(taskCount > 0);
}

} // namespace tarsk
