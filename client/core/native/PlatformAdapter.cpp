#include "client/core/native/PlatformAdapter.h"

#include "client/account/service/OrvelHTTP.h"
#include "client/core/Debugger.h"
#include "client/core/FileUtils.h"
#include "client/core/GameConfig.h"
#include "client/core/GameManager.h"
#include "client/core/ioo.h"
#include "client/net/NetworkManager.h"
#include "client/platform/SDKManager.h"
#include "client/platform/services/Global_GoogleGameServices.h"
#include "client/ui/UIManager.h"
#include "engine/application/Application.h"
#include "engine/base/Preferences.h"
#include "engine/base/Text.h"
#include "engine/scene/Clock.h"

namespace tarsk {
namespace {

constexpr std::string_view kCodeMarker = "HttpRetCode:";
constexpr std::string_view kDataMarker = "HttpRetData:";
constexpr std::string_view kExtraMarker = "HttpExtData:";

} // namespace

void PlatformAdapter::Awake() {
    Owner().KeepAcrossScenes();
    GameConfig::Load(*this);
}

void PlatformAdapter::Start() {
    StartRoutine(WaitForConfiguration());
}

Routine PlatformAdapter::WaitForConfiguration() {
    const engine::Clock& clock = engine::Clock::Current();
    const double configStart = clock.RealTime();
    while (!GameConfig::Current().LoadFinished()) {
        if (clock.RealTime() - configStart > kConfigWait) {
            Debugger::LogError("PlatformAdapter Load Config Timeout!");
            break;
        }
        co_await Wait::Frame();
    }
    // The engine is always playing here: there is no editor to wait for.
    if (GameManager* boot = ioo::gameManager()) {
        // A due pack boots once it is installed.
        if (ShouldDownloadZip()) {
            boot->checkUpdateZip();
        } else {
            boot->Init();
        }
    }
}

bool PlatformAdapter::ShouldDownloadZip() const {
    if (GameConfig::Current().zipUrl.empty()) return false;
    // The folders of the content's paths: the temporary cache and the update folder.
    const engine::Application& application = engine::Application::Current();
    const std::string tempCachePath = application.TemporaryCachePath() + "/";
    const std::string updateDataPath = application.PersistentDataPath() + "/update/";
    return FileUtils::FileExists(tempCachePath + "tempPath/android.zip") ||
           !FileUtils::FileExists(updateDataPath + "updatedfiles.txt");
}

void PlatformAdapter::RegisterReadFileCallback(const std::string& fileName, CallbackString cb) {
    readFileCallback_[fileName] = std::move(cb);
}

void PlatformAdapter::OnReadFileBack(const std::string& str) {
    const std::size_t separator = str.find('|');
    if (separator == std::string::npos) {
        Debugger::LogError("error! OnReadFileBack no spliter '|' !!!");
        return;
    }
    const std::string name = str.substr(0, separator);
    Debugger::Log("OnReadFileBack: {}", name);
    const auto found = readFileCallback_.find(name);
    if (found == readFileCallback_.end()) {
        Debugger::LogError("OnReadFileBack not find:{}", name);
        return;
    }
    // A copy, so that the callback may register another in its place.
    const CallbackString callback = found->second;
    callback(str.substr(separator + 1));
}

std::optional<PlatformAdapter::HttpAnswer> PlatformAdapter::SplitHttpAnswer(std::string_view ret) {
    const std::size_t code = ret.find(kCodeMarker);
    if (code == std::string_view::npos) return std::nullopt;
    const std::size_t data = ret.find(kDataMarker, code + kCodeMarker.size());
    if (data == std::string_view::npos) return std::nullopt;
    const std::size_t extra = ret.rfind(kExtraMarker);
    if (extra == std::string_view::npos || extra < data + kDataMarker.size()) return std::nullopt;

    HttpAnswer answer;
    answer.codeText = ret.substr(code + kCodeMarker.size(), data - code - kCodeMarker.size());
    answer.code = engine::ParseNumber<int>(answer.codeText);
    answer.data = ret.substr(data + kDataMarker.size(), extra - data - kDataMarker.size());
    answer.extData = ret.substr(extra + kExtraMarker.size());
    return answer;
}

void PlatformAdapter::OnHttpBack(const std::string& ret) {
    const std::optional<HttpAnswer> answer = SplitHttpAnswer(ret);
    // The account service's client shows a busy indicator of its own; the loading panel is the scripts' requests'.
    const bool account = answer && answer->extData.starts_with("orvelsdk");
    if (UIManager* ui = ioo::uiManager(); ui && !account) ui->HideLoading();
    if (!answer) {
        Debugger::LogError("OnHttpBack: an answer of {} bytes lacks one of its markers, and is dropped", ret.size());
        return;
    }
    if (!answer->code) Debugger::LogError("retCode error! {}", answer->codeText);
    // A code that is no integer is a failure of the request, never a success.
    const int code = answer->code.value_or(-1);
    if (account) {
        OrvelHTTP::OnBack(code, answer->data, answer->extData);
        return;
    }
    const std::optional<int> key = engine::ParseNumber<int>(answer->extData);
    if (!key) {
        Debugger::LogError("msgId error! {}", answer->extData);
        return;
    }
    NetworkManager::AddEvent(*key, LuaStringBuffer(code == 0 ? answer->data : answer->codeText));
}

void PlatformAdapter::OnGetADIDBack(const std::string& ret) {
    engine::Preferences::Current().SetString("ADID", ret);
}

namespace {

/// The answer goes to the facade as it came; while there is none, it is dropped.
template <class Method>
void ToFacade(Method method, const std::string& ret) {
    if (SDKManager* facade = ioo::sdkManager()) (facade->*method)(ret);
}

} // namespace

void PlatformAdapter::OnInitBack(const std::string& ret) {
    Debugger::Log("OnInitBack {}", ret);
    ToFacade(&SDKManager::OnInitBack, ret);
}

void PlatformAdapter::OnLoginBack(const std::string& ret) {
    ToFacade(&SDKManager::OnLoginBack, ret);
}

void PlatformAdapter::OnLoginErrorBack(const std::string& ret) {
    Debugger::Log("PlatformAdapter.OnLoginErrorBack {}", ret);
    ToFacade(&SDKManager::OnLoginErrorBack, ret);
}

void PlatformAdapter::OnGoogleGameServicesCallback(const std::string& ret) {
    Global_GoogleGameServices::OnGoogleGameServicesCallback(ret);
}

void PlatformAdapter::OnGotUserInfoBack(const std::string& ret) {
    ToFacade(&SDKManager::OnGotUserInfoBack, ret);
}

void PlatformAdapter::OnLogoutBack(const std::string& ret) {
    ToFacade(&SDKManager::OnLogoutBack, ret);
}

void PlatformAdapter::OnSwitchAccountBack(const std::string& ret) {
    ToFacade(&SDKManager::OnSwitchAccountBack, ret);
}

void PlatformAdapter::OnPayBack(const std::string& orderJson) {
    ToFacade(&SDKManager::OnPayBack, orderJson);
}

void PlatformAdapter::OnShareBack(const std::string& ret) {
    ToFacade(&SDKManager::OnShareBack, ret);
}

void PlatformAdapter::OnQuitBack(const std::string& ret) {
    ToFacade(&SDKManager::OnQuitBack, ret);
}

void PlatformAdapter::OnMessageBoxBack(const std::string& ret) {
    ToFacade(&SDKManager::OnMessageBoxBack, ret);
}

} // namespace tarsk
