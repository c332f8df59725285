/*
 * Drives the first-run content pack from download through installation to the start of the boot.
 * Init shows the panel and enters at the download or, when the saved setting says the pack is
 * whole, at the installation. ZipUpdate runs one download as a routine and reports to
 * checkUpdateProgress, which retries or moves on to OnDownlodSuccess and unZipFile. Update polls
 * both phases: www_ and handler_ are set while a download runs, mUnzipJob_ while an installation
 * does. A failed installation tries the same pack again or fetches a new one; a successful one
 * ends in clear.
 */
#include "client/content/pack/updateResourceManager.h"

#include "client/account/Localize.h"
#include "client/content/BundleUtils.h"
#include "client/core/Debugger.h"
#include "client/core/FileUtils.h"
#include "client/core/GameConfig.h"
#include "client/core/GameManager.h"
#include "client/core/Util.h"
#include "client/core/native/Platform.h"
#include "client/ui/common/StartPanel.h"
#include "engine/application/Application.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Clock.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/Root.h"
#include "engine/web/WebRequest.h"

namespace tarsk {
namespace {

std::string Finished() {
    return std::string(updateResourceManager::kFinishedSetting);
}

} // namespace

// The folder of the pack, not the file itself; the closing slash lets callers append zipFileName
// directly.
std::string updateResourceManager::zipFilePath() {
    return BundleUtils::TempCachePath() + "tempPath/";
}

std::string updateResourceManager::tempPath() {
    return BundleUtils::TempCachePath() + "update/";
}

// The panel comes first because either branch at the end may need it for progress or a question. A
// missing prefab is only logged, so each use of updateZipPanel_ tests for null.
void updateResourceManager::Init() {
    engine::Application::Current().SetKeepScreenOn(true);
    Platform::removeSplash();
    auto* prefab = engine::Resources::Current().LoadAs<engine::Template>(kPanelPath);
    SceneObject* root = engine::Scene::Current().FindWithTag("MainGui");
    if (prefab) {
        SceneObject& panel = prefab->Instantiate(root ? &root->GetTransform() : nullptr);
        updateZipPanel_ = panel.GetComponent<UpdateZip>();
        if (UpdateZip* view = updateZipPanel_.Get()) {
            view->LoadFont();
            view->refreshUpdateView(0, 0);
        }
    } else {
        Debugger::LogError("the built-in panel {} is missing", kPanelPath);
    }
    // A value above 0 means that an earlier download was seen through and only the installation is
    // left. The file may have gone since, which OnDownlodSuccess checks.
    if (Util::GetInt(Finished(), false) <= 0) {
        updateZipFile();
    } else {
        OnDownlodSuccess();
    }
}

// Counts from the start of a running download: begun at 12.0 s and asked at 14.5 s, it gives 2500.
// Once stopwatch_ is empty it keeps giving stoppedMs_.
double updateResourceManager::StopwatchMs() const {
    // The application's real-time clock, so that a fixed step measures the download in frames.
    return stopwatch_ ? (engine::Clock::Current().RealTime() - *stopwatch_) * 1000 : stoppedMs_;
}

// The clock and the marks for the speed start at zero, so that Update does not measure against the
// previous request. downloadTimes_ is left alone because it counts across attempts.
void updateResourceManager::updateZipFile() {
    stopwatch_ = engine::Clock::Current().RealTime();
    stoppedMs_ = 0;
    prevTime_ = 0;
    prevDownloadSize_ = 0;
    StartRoutine(ZipUpdate(GameConfig::Current().zipUrl, std::string(zipFileName)));
}

// The parameters are taken by value because the routine goes on after the caller's strings are
// gone.
Routine updateResourceManager::ZipUpdate(std::string uri, std::string name) {
    const std::string address = uri + name;
    Debugger::Log("[DOWNLOAD] begin download url: {0}", address);
    auto request = std::make_shared<engine::WebRequest>(address);
    const std::string path = zipFilePath() + name;
    FileUtils::MakeSureDirExist(zipFilePath());
    Debugger::Log("[DOWNLOAD] download writePath: {0}", path);
    std::shared_ptr<DownloadHanlderFile> handler;
    try {
        // Failing to make the handler is treated like running out of memory, so it leads to a
        // message instead of a silent retry.
        handler = std::make_shared<DownloadHanlderFile>(kReceiveBuffer, path);
    } catch (const Error& failure) {
        Debugger::LogWarning("{}", failure.what());
        checkUpdateProgress(static_cast<int>(ErrorType::MemoryOver));
        co_return;
    }
    handler->RegisteErrorBack(WhileAlive(this, [this] { OnErrorCallback(); }));
    handler->SetWebRequest(request);
    request->downloadHandler = handler;
    // The handler knows how much of the pack is already on disk, so it has to exist before this
    // header is set. With 1000 bytes there the request says "bytes=1000-" and asks for the rest;
    // with none, "bytes=0-" asks for the whole pack.
    request->SetRequestHeader("Range", fmt::format("bytes={}-", handler->DownedLength()));
    // Shared with Update for the progress and with OnApplicationFocus for aborting. The locals
    // keep both objects alive for this routine even when the members are reset.
    www_ = request;
    handler_ = handler;
    request->Send();
    co_await Wait::Until([&] { return request->IsDone(); });
    // Stopped, not reset: the time of the download is logged once its outcome is known.
    stoppedMs_ = StopwatchMs();
    // Has to follow the line above, since StopwatchMs needs stopwatch_ to work out the final time.
    stopwatch_.reset();

    const int status = request->ResponseCode();
    // A range past the end of a pack that is already whole: the test of the archive decides.
    const bool whole = status == 416 && handler->DownedLength() > 0;
    // With all 5000 bytes of a pack on disk, "bytes=5000-" is answered with 416 and the code
    // becomes 0. A 416 with nothing on disk remains an error.
    int code = whole ? 0 : GetErrorCode(request->ErrorText().has_value(), status);
    if (code != 0) {
        Debugger::LogError("[DOWNLOAD] error:{}  responseCode:{}", request->ErrorText().value_or("null www.error"),
                           status);
        handler->Cancel();
    }
    // Both are let go before the outcome is passed on, because checkUpdateProgress may start
    // another download that sets them anew.
    www_.reset();
    handler_.reset();
    checkUpdateProgress(code);
}

// The two causes add up: an error text alone gives 1, a status of 404 alone gives 2, both together
// 3, and a 206 without an error 0.
int updateResourceManager::GetErrorCode(bool isError, std::int64_t responseCode) {
    return (isError ? 1 : 0) + (responseCode >= 300 ? 2 : 0);
}

std::string updateResourceManager::GetErrorString(int code) {
    if (code == 0) return "";
    return Localize::Text(code == 3 ? "update_unzip_fail" : "update_unzip_network_fail").value_or("");
}

// Successes raise the count as well as failures, and DownloadAgain goes by it.
void updateResourceManager::checkUpdateProgress(int code) {
    ++downloadTimes_;
    if (code == static_cast<int>(ErrorType::MemoryOver)) {
        Debugger::Log("[DOWNLOAD] error MemoryOver");
        Util::SetInt(Finished(), 0, false);
        // The handler can report this in the middle of a download. Stopping the routines before
        // the abort keeps ZipUpdate from waking on the aborted request and reporting a second
        // outcome.
        StopAllRoutines();
        if (www_) www_->Abort();
        www_.reset();
        handler_.reset();
        CreateDownLoadMsgBox(Localize::Text("update_unzip_memory_out").value_or(""), WhileAlive(this, [this] {
                                 ClearUpdateFolder();
                                 updateZipFile();
                             }));
        return;
    }
    if (code != 0) {
        Util::SetInt(Finished(), 0, false);
        // Comes before DownloadAgain, which may start a new ZipUpdate that this call would
        // otherwise stop.
        StopAllRoutines();
        DownloadAgain(GetErrorString(code));
        return;
    }
    Debugger::Log("[DOWNLOAD] succeed, download time:{}s", static_cast<std::int64_t>(StopwatchMs()) / 1000);
    // Saved before the installation begins, so that a restart in the middle of it uses the file on
    // disk instead of downloading again.
    Util::SetInt(Finished(), 1, false);
    OnDownlodSuccess();
}

// Counts 1 and 2 retry silently and 3 asks, then 4 and 5 are silent and 6 asks. Failed
// installations come here too, without raising the count themselves.
void updateResourceManager::DownloadAgain(const std::string& text) {
    if (downloadTimes_ % 3 != 0) {
        updateZipFile();
        return;
    }
    CreateDownLoadMsgBox(text, WhileAlive(this, [this] { updateZipFile(); }));
}

void updateResourceManager::CreateDownLoadMsgBox(const std::string& text, Callback onConfirm) {
    // The boot has not made the screens yet, so the panel carries its own box with its one button.
    if (UpdateZip* panel = updateZipPanel_.Get()) {
        panel->ShowConfirm(text, std::move(onConfirm));
    } else if (onConfirm) {
        onConfirm();
    }
}

// Reached after a download, from Init on a later start, and from Update for another try at the
// same file, so the file is looked for each time. When it is gone the setting returns to 0 first;
// otherwise the next start would skip the download again.
void updateResourceManager::OnDownlodSuccess() {
    Debugger::Log("[DOWNLOAD]zip download finish!");
    if (FileUtils::FileExists(zipFilePath() + std::string(zipFileName))) {
        unZipFile();
        return;
    }
    Debugger::Log("[DOWNLOAD] zip not exist, try to download again");
    Util::SetInt(Finished(), 0, false);
    ClearUpdateFolder();
    updateZipFile();
}

void updateResourceManager::unZipFile() {
    Debugger::Log("[UNZIP] begin unzip! unzip dest path:{}", BundleUtils::UpdateDataPath());
    zipStartTime_ = engine::Clock::Current().RealTime();
    mUnzipJob_ = std::make_unique<UnzipJob>(zipFilePath() + std::string(zipFileName), BundleUtils::UpdateDataPath());
    mUnzipJob_->Start();
}

void updateResourceManager::HandOverFromSplash() {
    // The scripts take the splash away once they run, and they run only after the pack; until then the splash would
    // hide this panel, its progress and its questions.
    const GameManager* boot = Owner().GetComponent<GameManager>();
    if (!boot || !boot->LogoShowEnd()) return;
    for (StartPanel* splash : engine::Scene::Current().FindAll<StartPanel>()) splash->Owner().Destroy();
}

void updateResourceManager::Update() {
    if (ended_) return;
    HandOverFromSplash();
    if (www_ && handler_) {
        const float progress = handler_->progress();
        const double now = StopwatchMs();
        // The speed is refreshed once at least 1000 ms have passed, and the bytes of that interval
        // are taken as those of one second: 3145728 new bytes show as 3.0, in units of 1048576
        // bytes. Between refreshes the panel gets the last value.
        if (now - prevTime_ >= 1000) {
            prevTime_ = now;
            const std::int64_t received = www_->DownloadedBytes();
            downloadSpd_ = static_cast<float>(received - prevDownloadSize_) * (1.0f / 1048576);
            prevDownloadSize_ = received;
        }
        if (UpdateZip* panel = updateZipPanel_.Get()) panel->refreshDownloadUpdateView(progress, downloadSpd_);
    }
    if (!mUnzipJob_) return;
    // The job answers false while it is still working. Its progress counts in ten-thousandths, so
    // 2500 is shown as 0.25.
    if (!mUnzipJob_->Update()) {
        if (UpdateZip* panel = updateZipPanel_.Get()) {
            panel->refreshUpdateView(static_cast<float>(mUnzipJob_->Progress()) / 10000, 1);
        }
        return;
    }
    // Read before the job is dropped. mUnzipJob_ has to be empty afterwards, because
    // OnApplicationFocus takes a set one as a running installation.
    const int result = mUnzipJob_->UnzipResult();
    mUnzipJob_->Abort();
    mUnzipJob_.reset();
    if (result == 1) {
        // Set before clear starts the boot, so that later frames do nothing here.
        ended_ = true;
        Debugger::Log("[UNZIP] succeed, duration: {}", engine::Clock::Current().RealTime() - zipStartTime_);
        if (UpdateZip* panel = updateZipPanel_.Get()) panel->refreshUpdateView(1, 2);
        ClearZipFile();
        clear();
        return;
    }
    Debugger::Log("[UNZIP]unzip failed, error code:{}", result);
    // Tries 1 to 6 with the same file fall through to OnDownlodSuccess, and the seventh gives the
    // file up. An invalid archive is given up at once.
    ++unzipTryCount_;
    // The installation is all or nothing, so a failed one has left the update folder as it was.
    if (result == UnzipJob::kInvalidArchive || unzipTryCount_ >= kUnzipTries) {
        // Starting from 0 again gives the next pack its own full set of tries.
        unzipTryCount_ = 0;
        Debugger::Log("[UNZIP]unzip retry time reach limit or zip file is invalid\uFF0Ctry to delete zip file");
        // The file has to go before the next download. Left in place, it would make ZipUpdate ask
        // for the range past its end, and the 416 would count the same pack as whole again.
        ClearZipFile();
        Util::SetInt(Finished(), 0, false);
        DownloadAgain(GetErrorString(3) + ", " + std::to_string(result));
        return;
    }
    OnDownlodSuccess();
}

void updateResourceManager::ClearZipFile() {
    const std::string file = zipFilePath() + std::string(zipFileName);
    if (FileUtils::FileExists(file)) {
        Debugger::Log("[UNZIP]succeed, delete existed zip");
        FileUtils::DeleteFile(file);
    }
}

// Empties the folder that UnzipJob installs into, not the one the pack is downloaded to, so a
// partly fetched pack can still be resumed.
void updateResourceManager::ClearUpdateFolder() {
    const std::string folder = BundleUtils::UpdateDataPath();
    if (FileUtils::DirectoryExists(folder)) {
        FileUtils::ClearDirectory(folder);
    } else {
        Debugger::Log("ClearUpdateFolder failed, path not exists:{}", folder);
    }
}

void updateResourceManager::clear() {
    UpdateZip* panel = updateZipPanel_.Get();
    if (!panel) return;
    panel->Owner().Destroy();
    updateZipPanel_ = nullptr;
    www_.reset();
    StopAllRoutines();
    // Comes last, when the panel and the routines are gone. The GameManager is looked for on this
    // component's own object.
    if (GameManager* boot = Owner().GetComponent<GameManager>()) boot->Init();
}

// Only notes the state; the download is dealt with when the focus changes.
void updateResourceManager::OnApplicationPause(bool paused) {
    isPaused_ = paused;
}

// Acts on a focus change that arrives while isPaused_ is still set, and leaves a running
// installation alone. The old download is dropped and a new request resumes from the bytes on
// disk. Since the routines are stopped before ZipUpdate can report, this restart does not count as
// a failed attempt.
void updateResourceManager::OnApplicationFocus(bool /*focused*/) {
    if (!isPaused_ || mUnzipJob_) return;
    isPaused_ = false;
    if (!www_) return;
    if (handler_) handler_->Cancel();
    www_->Abort();
    www_.reset();
    handler_.reset();
    StopAllRoutines();
    updateZipFile();
}

// The installation works on its own thread, so it is aborted here and does not carry on after the
// component.
void updateResourceManager::OnDestroy() {
    if (mUnzipJob_) {
        Debugger::Log("unzip job aborted!");
        mUnzipJob_->Abort();
        mUnzipJob_.reset();
    }
}

} // namespace tarsk
