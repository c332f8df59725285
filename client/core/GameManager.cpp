#include "client/core/GameManager.h"

#include "client/account/Localize.h"
#include "client/content/BundleManager.h"
#include "client/content/BundleUtils.h"
#include "client/content/LocalizationManager.h"
#include "client/content/ResManager.h"
#include "client/content/download/DownloadManager.h"
#include "client/content/pack/updateResourceManager.h"
#include "client/content/update/UpdateManager.h"
#include "client/core/ComponentUtils.h"
#include "client/core/Const.h"
#include "client/core/Debugger.h"
#include "client/core/FileUtils.h"
#include "client/core/GameConfig.h"
#include "client/core/Util.h"
#include "client/core/ioo.h"
#include "client/core/native/Platform.h"
#include "client/net/NetworkManager.h"
#include "client/platform/SDKManager.h"
#include "client/presentation/MusicManager.h"
#include "client/presentation/RoleManager.h"
#include "client/presentation/VideoManager.h"
#include "client/script/ScriptStart.h"
#include "client/ui/MsgBox.h"
#include "client/ui/UIManager.h"
#include "client/ui/common/StartPanel.h"
#include "engine/application/Application.h"
#include "engine/base/Settings.h"
#include "engine/base/Text.h"
#include "engine/device/Attribution.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scene.h"
#include "engine/toolkit/EventCamera.h"
#include "engine/toolkit/Root.h"

#include <cxxabi.h>
#include <fmt/chrono.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

namespace tarsk {
namespace {

using engine::Application;
using engine::LogType;
using engine::NameOf;

/// The type, the message and, for a script error, its trace, which the message carries.
std::string FullDescription(const std::exception& failure) {
    int status = 0;
    const char* mangled = typeid(failure).name();
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string type = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return fmt::format("{}: {}", type, failure.what());
}

/// Appends each engine message to the game log file. The file is opened and closed for every message, so that
/// nothing is lost when the process ends abruptly.
class FileLog {
public:
    explicit FileLog(std::string path) : path_(std::move(path)) {}

    void Write(const std::string& message, LogType type) {
        std::ofstream file(path_, std::ios::app | std::ios::binary);
        file << NameOf(type) << ": " << message << "\n\n";
        file.close();
        // One report is enough: the game goes on without its log file.
        if (!file && !std::exchange(reported_, true)) {
            engine::Log::Error("cannot write the game log file {}: {}", path_, std::strerror(errno));
        }
    }

private:
    std::string path_;
    bool reported_ = false;
};

} // namespace

GameManager::GameManager() {
    const engine::Settings& settings = engine::Settings::Current();
    const auto flag = [&](const char* name, bool& value) {
        value = settings.Flag(fmt::format("boot.{}", name), value);
    };
    flag("localDebug", localDebug);
    flag("hotUpdate", hotUpdate);
    flag("luaLocalDebug", luaLocalDebug);
    flag("IsZBDebuggerOn", IsZBDebuggerOn);
    flag("forceLog", forceLog_);
    flag("forceUpdate", forceUpdate);
    flag("isDistVer", isDistVer_);
    flag("isSDKDist", isSDKDist);
    flag("iPadBg", iPadBg);
    editorPlatform = settings.Integer("boot.editorPlatform", editorPlatform);
    editorChannelType = static_cast<CHANNEL_TYPE>(settings.Integer("boot.editorChannelType", editorChannelID()));
    ServerEntry = settings.Text("boot.ServerEntry");
}

GameManager::~GameManager() = default;

void GameManager::Awake() {
    woke_ = true;
    PublishSwitches();
    Debugger::Log("GameManager.Awake");
    logoShowEnd_ = false;
    if (Platform::IsAppDebugable()) SetForceLog(true);
    Debugger::Log("Init Appsflyer sdk");
    const engine::Settings& settings = engine::Settings::Current();
    const std::string developerKey = settings.Text(kAttributionKeySetting);
    engine::Attribution& attribution = engine::Attribution::Current();
    attribution.SetDeveloperKey(developerKey);
    attribution.SetAppId(settings.Text(kAttributionAppSetting));
    attribution.Init(developerKey, "AppsFlyerTrackerCallbacks");
    appsflyerTokenSent = false;
}

void GameManager::Start() {
    InitLog();
    // The engine's main-thread queue runs from the first frame, so there is nothing to start for it.
    // The payment type of this client; a configuration that arrives later may set another.
    GameConfig::Current().m_RechargeType = 4;
}

void GameManager::OnDestroy() {
    Debugger::Publish(this, std::nullopt);
    if (!luaMgr_) return;
    CallScripts("GameManager.OnDestroy");
    luaMgr_->Destroy();
    luaMgr_.reset();
}

void GameManager::Update() {
    if (std::exchange(reloadPending_, false)) Reload();
    if (luaMgr_) luaMgr_->Update();
}

void GameManager::CallScripts(const std::string& function) {
    CallScripts(function, LuaValues{});
}

void GameManager::CallScripts(const std::string& function, const LuaValues& arguments) {
    if (!luaMgr_) return;
    try {
        luaMgr_->CallLuaFunction(function, arguments);
    } catch (const std::exception& failure) {
        Debugger::LogError("{}", FullDescription(failure));
    }
}

void GameManager::Init() {
    bool startingScripts = false;
    bool scriptsFailed = false;
    try {
        Boot(startingScripts);
    } catch (const std::exception& failure) {
        Debugger::LogError("{}", FullDescription(failure));
        // The run goes on, as far as it can without the managers, and then tells that it failed.
        Application::Current().exitStatus = 1;
        scriptsFailed = startingScripts;
    }
    // Scripts that fail to start over managers that stand point to damaged content, such as an update that broke;
    // the screens are there to offer the player its repair.
    if (scriptsFailed) StartRoutine(CheckLaunchAfterSplash());
}

Routine GameManager::CheckLaunchAfterSplash() {
    while (!logoShowEnd_ && !engine::Scene::Current().FindAll<StartPanel>().empty()) co_await Wait::Frame();
    CheckLaunch();
}

void GameManager::Boot(bool& startingScripts) {
    Debugger::Log("GameManager.Init");
    appWillQuit_ = false;
    Platform::Init();
    InitSdk();
    Application::Current().SetKeepScreenOn(true);
    SetFPS(false);
    // The record of updated files is read before the managers come, so that they find the installed content; its
    // callback runs at once.
    UpdateManager::Instance()->Init([this, &startingScripts] {
        Debugger::Log("UpdateManager Init callback");
        InitManagers();
        AdaptAspectRatio();
        startingScripts = true;
        InitLua("GameManager.OnInitOK");
    });
}

void GameManager::InitManagers() {
    // The fixed order, in which each manager joins as it is built, set up before the next one is added:
    //  1 BundleManager (Init)   2 DownloadManager (Init)   3 LocalizationManager (praseLocalizeFile)
    //  4 ResManager (InitShaders)   5 UIManager   6 MusicManager (Init)   7 VideoManager   8 NetworkManager
    //  9 SDKManager (Init)   10 ComponentUtils
    SceneObject* owner = &Owner();
    Util::Add<BundleManager>(owner)->Init();
    Util::Add<DownloadManager>(owner)->Init();
    Util::Add<LocalizationManager>(owner)->praseLocalizeFile();
    Util::Add<ResManager>(owner)->InitShaders();
    Util::Add<UIManager>(owner);
    Util::Add<MusicManager>(owner)->Init();
    Util::Add<VideoManager>(owner);
    Util::Add<NetworkManager>(owner);
    Util::Add<SDKManager>(owner)->Init();
    Util::Add<ComponentUtils>(owner);
    Owner().KeepAcrossScenes();
}

void GameManager::AdaptAspectRatio() {
    UIManager* ui = ioo::uiManager();
    if (!iPadBg) {
        // Without the wide background the interface keeps the reference shape, with bars where the screen differs.
        toolkit::EventCamera* camera = ui ? ui->UICamera() : nullptr;
        if (auto* view = camera ? camera->Owner().GetComponent<engine::Camera>() : nullptr) {
            view->rect = Util::GetCameraViewport();
        }
    }
    const engine::Graphics& screen = engine::Graphics::Current();
    const toolkit::Root* root = ui ? ui->UIRoot() : nullptr;
    Debugger::Log("version:{} ManualSize:{}x{}, ScreenSize:{}x{}, scale:{}", Platform::AppFullVersion(),
                  root ? root->manualWidth : 0, root ? root->manualHeight : 0, screen.Width(), screen.Height(),
                  Util::GetScaling());
}

void GameManager::InitLua(const std::string& startLua) {
    Debugger::Log("GameManager.InitLua {}", startLua);
    // A second boot chain starts the scripts again on the runtime that runs; only a reload makes a new one.
    RunStart(*LuaMgr(), startLua);
    Debugger::Log("GameManager.InitLua finished!");
}

void GameManager::checkUpdateZip() {
    InitLog();
    // Its last step runs the boot chain.
    Util::Add<updateResourceManager>(&Owner())->Init();
}

LuaScriptMgr* GameManager::LuaMgr() {
    if (!luaMgr_) {
        luaMgr_ = std::make_unique<LuaScriptMgr>(ResourceScriptReader());
        luaMgr_->name = std::to_string(++luaIndex_);
        luaMgr_->Start();
    }
    return luaMgr_.get();
}

void GameManager::Reload() {
    // Closing the interpreter under a script that is running would pull the ground from under it.
    if (luaMgr_ && luaMgr_->IsInScriptCall()) {
        reloadPending_ = true;
        return;
    }
    isLaunchSuccess = false;
    LuaMgr()->Destroy();
    luaMgr_.reset();
    InitLua("GameManager.OnReload");
}

void GameManager::CheckLaunch() {
    if (isLaunchSuccess) {
        Debugger::Log("Launch Success");
        return;
    }
    isLaunchSuccess = true;
    Debugger::Log("Launch Failed");
    // Taking the splash away is the scripts' part, and they have failed; it would cover the dialog.
    for (StartPanel* splash : engine::Scene::Current().FindAll<StartPanel>()) splash->Owner().Destroy();
    Platform::setResLoaded();
    UIManager* ui = ioo::uiManager();
    if (!ui) {
        Debugger::LogError("no screens to ask for a repair of the content on");
        return;
    }
    ui->CreateLayer(std::string(kLaunchFailedLayer), false,
                    CallbackObject(WhileAlive(this, [this](SceneObject* layer) { AskToRepair(layer); })));
}

void GameManager::AskToRepair(SceneObject* layer) {
    UIManager* ui = ioo::uiManager();
    if (!ui) return;
    const Handle<SceneObject> black = layer;
    ui->CreateMsgBox(std::string(kLaunchFailedBox), static_cast<int>(UIManager::LayerDepth::Top),
                     CallbackObject(WhileAlive(this, [this, black](SceneObject* object) {
                         MsgBox* box = object ? object->GetComponent<MsgBox>() : nullptr;
                         if (!box) return;
                         box->Init(Localize::Text("check_game_exception").value_or(""),
                                   CallbackInt(WhileAlive(this, [this, black](int answer) {
                                       pressedQuit_ = false;
                                       if (answer != 1) return;
                                       // The reloaded scripts open their own screens, which the black one would cover.
                                       if (UIManager* screens = ioo::uiManager(); screens && black)
                                           screens->DestroyLayer(black.Get());
                                       RepairContent();
                                   })));
                     })));
}

void GameManager::RepairContent() {
    FileUtils::ClearDirectory(BundleUtils::UpdateDataPath());
    FileUtils::ClearDirectory(BundleUtils::TempCachePath() + "update/");
    UpdateManager& update = *UpdateManager::Instance();
    update.ClearUpdateTemp();
    update.ClearUpdatedList();
    if (BundleManager* bundles = ioo::bundleManager()) {
        bundles->Clear();
        bundles->Init();
    }
    if (DownloadManager* downloads = ioo::FindDownloadManager()) downloads->Init();
    Util::Reload();
}

void GameManager::QuitApp() {
    if (std::exchange(pressedQuit_, true)) return;
    // With the platform services, their login adapter asks the player first.
    SDKManager* platform = ioo::sdkManager();
    if (!platform) {
        Application::Current().Quit();
        return;
    }
    platform->quit();
}

void GameManager::DelayCall(Callback func, float delay) {
    if (func) StartRoutine(CallLater(std::move(func), delay));
}

Routine GameManager::CallLater(Callback func, float delay) {
    co_await (delay == 0 ? Wait::Frame() : Wait::Seconds(delay));
    func();
}

void GameManager::CancelAllCall() {
    StopAllRoutines();
    if (BundleManager* bundles = ioo::bundleManager()) bundles->StopAllRoutines();
    if (ResManager* resources = ioo::resManager()) resources->StopAllRoutines();
    if (DownloadManager* downloads = ioo::FindDownloadManager()) downloads->StopAllRoutines();
}

void GameManager::SetFPS(bool isPause) {
    Application::Current().targetFrameRate = isPause ? 1 : Const::Current().GameFrameRate;
}

void GameManager::InitSdk() {
    Debugger::Log("GameManager.InitSdk");
    Debugger::Log("GameManager.InitSdk finished!");
}

void GameManager::OnApplicationPause(bool paused) {
    Debugger::Log("OnApplicationPause {}", paused ? "True" : "False");
    SetFPS(paused);
    CallScripts("GameManager.OnApplicationPause", {LuaValue(paused)});
}

void GameManager::OnApplicationQuit() {
    Debugger::Log("OnApplicationQuit");
    appWillQuit_ = true;
    CallScripts("GameManager.OnApplicationQuit");
    CancelAllCall();
    if (NetworkManager* network = ioo::networkManager()) network->CloseSocket();
    if (BundleManager* bundles = ioo::bundleManager()) bundles->Clear();
    RoleManager::Instance()->Clear();
}

void GameManager::trackEventAppsflyer(const std::string& eventName, const std::string& paramStr,
                                      const std::optional<std::string>& paramValueStr) {
    if (eventName.empty()) {
        Debugger::LogError("appsflyer event track error: event name is invalid");
        return;
    }
    Debugger::Log("appsflyer track event: {}", eventName);
    std::map<std::string, std::string> values;
    if (!paramStr.empty()) {
        const std::vector<std::string> names = engine::Split(paramStr, ',');
        const std::vector<std::string> texts =
            paramValueStr ? engine::Split(*paramValueStr, ',') : std::vector<std::string>();
        if (names.size() != texts.size()) {
            Debugger::LogError("appsflyer event track error: event parameters are invalid");
            return;
        }
        for (std::size_t i = 0; i < names.size(); ++i) {
            Debugger::Log("appsflyer event parameter: {}", names[i]);
            Debugger::Log("appsflyer event parameter value: {}", texts[i]);
            values[names[i]] = texts[i];
        }
    }
    engine::Attribution::Current().TrackEvent(eventName, values);
}

void GameManager::trackPurchaseEventAppsflyer(const std::string& eventName, double revenue,
                                              const std::string& productID,
                                              const std::optional<std::string>& currency) {
    std::map<std::string, std::string> values{{"af_content_id", productID},
                                              {"af_revenue", engine::Value(revenue).ToText()}};
    if (currency) values["af_currency"] = *currency;
    engine::Attribution::Current().TrackEvent(eventName, values);
}

void GameManager::DeferredDeeplinkCallback(const std::string& deeplinkURL) {
    engine::Log::Info("Deeplink URL: {}", deeplinkURL);
}

void GameManager::HandleLog(const std::string& logString, const std::string& stackTrace, LogType type) {
    if (type != LogType::Error && type != LogType::Exception) return;
    Debugger::LogError("HandleLog logType:{} logString:{}\n{}", NameOf(type), logString, stackTrace);
}

bool GameManager::IsLocalDebug() const {
    return !forceUpdate && localDebug && Application::IsEditor();
}

bool GameManager::IsLuaLocalDebug() const {
    return luaLocalDebug && Application::IsEditor();
}

bool GameManager::IsHotUpdate() const {
    return forceUpdate || (hotUpdate && !Application::IsEditor());
}

std::int64_t GameManager::SysTime() const {
    return static_cast<std::int64_t>(sysTime_ * 1000.0);
}

void GameManager::SetSysTime(std::int64_t milliseconds) {
    sysTime_ = static_cast<double>(milliseconds) / 1000.0;
}

void GameManager::SetForceLog(bool on) {
    forceLog_ = on;
    PublishSwitches();
}

void GameManager::SetDistVer(bool on) {
    isDistVer_ = on;
    PublishSwitches();
}

void GameManager::PublishSwitches() {
    // Before it wakes, the object is only being loaded, and is not the boot object yet.
    if (woke_) {
        Debugger::Publish(this, Debugger::Switches{forceLog_, isDistVer_});
    }
}

void GameManager::InitLog() {
    if (isDistVer_ || logSavePath_) return;
    const std::string folder = Application::Current().PersistentDataPath() + "/log";
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    const std::string name = fmt::format("log{:_%Y%m%d_%H%M%S}.tqk", fmt::localtime(std::time(nullptr)));
    logSavePath_ = folder + "/" + name;
    Debugger::Log("game log path:{}", *logSavePath_);
    auto log = std::make_shared<FileLog>(*logSavePath_);
    engine::Log::Current().received += [log](const std::string& message, LogType type) { log->Write(message, type); };
}

} // namespace tarsk
