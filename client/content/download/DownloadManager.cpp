/*
 * Downloads content files into one folder, with a limit on how many run at once. `StartDownload`
 * puts a path into the running or the waiting list; a completion frees a place, which
 * `AutoAddDownloadFile` fills from the waiting list, and a pause moves a download back there. The
 * handlers report by path, and a report for a path that is no longer running is merely logged.
 * Progress goes into a JSON list that is saved at intervals and read again by `Init`, which also
 * sets the folder, so `Init` and `SetUpdateUri` have to come before the first download.
 */
#include "client/content/download/DownloadManager.h"

#include "client/content/BundleManager.h"
#include "client/content/BundleUtils.h"
#include "client/core/Debugger.h"
#include "client/core/FileUtils.h"
#include "client/core/ioo.h"
#include "client/core/native/PlatformPlugin.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/scene/Clock.h"
#include "engine/web/WebRequest.h"

#include <nlohmann/json.hpp>

namespace tarsk {
namespace {

using engine::Json;

double Now() {
    return engine::Clock::Current().RealTime();
}

} // namespace

struct DownloadManager::Lists {
    engine::Json downloadDependency = engine::Json::object();
    engine::Json downloadedFilelist = engine::Json::object();
};

// Defaulted here, where `Lists` is complete, because the owning pointer cannot delete an
// incomplete type.
DownloadManager::~DownloadManager() = default;

// The observer is only made here; `StartDownload` registers it once a download has started.
// `WhileAlive` ties it, like the handler callbacks below, to the life of this component.
DownloadManager::DownloadManager()
    : netObserver_(WhileAlive(this, [this](engine::Reachability status) { OnNetStatusChanged(status); })),
      lists_(std::make_unique<Lists>()) {}

// Brings the spellings of a path to one form, so that "UI\Login.PNG" and "ui/login.png" are the
// same download. The lists are searched with this form, and an entry stored in another one is not
// found.
std::string DownloadManager::Key(const std::string& path) {
    return engine::Lower(engine::ReplaceAll(path, "\\", "/"));
}

void DownloadManager::SetUpdateUri(const std::string& uri) {
    // Ends the address in a slash, because the file's path is appended to it directly.
    updateUri_ = uri.ends_with('/') ? uri : uri + "/";
}

void DownloadManager::Init() {
    dataPath_ = BundleUtils::DownloadDataPath();
    // Emptied first, so that a second `Init` without a usable size list does not keep the sizes of
    // the first.
    lists_->downloadDependency = Json::object();
    // A game without on-demand content ships no size list.
    const std::string sizeList(kSizeListName);
    if (ioo::gameManager() && BundleUtils::isHotUpdate() && FileUtils::FileExists(BundleUtils::RealPath(sizeList))) {
        if (const std::optional<std::string> text = FileUtils::ReadAssetText(sizeList)) {
            // A text that is no JSON object leaves the list empty, and every size then reads as 0.
            if (std::optional<Json> list = engine::ParseJsonObject(*text))
                lists_->downloadDependency = std::move(*list);
        }
    }
    const std::string listFile = dataPath_ + std::string(downloadedFilelistName);
    BundleUtils::LoadFile2Table(listFile, lists_->downloadedFilelist);
    try {
        // The exact text of the file is kept so that `SaveDownloadedList` can tell whether
        // anything changed. When it cannot be read there is nothing to compare with, and the next
        // save writes.
        savedList_ = engine::ReadTextFile(listFile);
    } catch (const Error&) {
        savedList_.reset();
    }
    if (BundleManager* bundles = ioo::bundleManager(); bundles && BundleUtils::isHotUpdate()) {
        for (const auto& item : lists_->downloadedFilelist.items()) bundles->AddBundleDependency(item.key());
    }
    updatedFileSaveTime_ = Now();
}

int DownloadManager::GetSizeByDependency(const std::string& path) const {
    const auto found = lists_->downloadDependency.find(Key(path));
    // A path that is not listed and a size that is no whole number both give 0, so 0 does not tell
    // the two apart.
    if (found == lists_->downloadDependency.end() || !found->is_number_integer()) return 0;
    return found->get<int>();
}

std::vector<std::string> DownloadManager::ListedPaths() const {
    std::vector<std::string> paths;
    for (const auto& item : lists_->downloadDependency.items()) paths.push_back(item.key());
    return paths;
}

float DownloadManager::GetDownloadProgress(const std::string& path) const {
    const auto found = lists_->downloadedFilelist.find(Key(path));
    if (found == lists_->downloadedFilelist.end() || !found->is_number()) return 0;
    return found->get<float>();
}

bool DownloadManager::Exist(const std::string& path) const {
    // Goes by the recorded progress, where a finished file stands as 1, and does not look at the
    // disk.
    return GetDownloadProgress(path) >= 1;
}

// Measures what is on disk: the finished file if there is one, else the partial file beside it.
// The result is 0 when neither exists, when the path leaves the folder, or when a size cannot be
// read, for instance because the file vanished after the check.
std::int64_t DownloadManager::GetDownloadedSize(const std::string& path) const {
    try {
        const std::optional<engine::Path> target = engine::JoinInside(dataPath_, Key(path));
        if (!target) return 0;
        std::error_code failure;
        if (std::filesystem::is_regular_file(*target, failure)) {
            return static_cast<std::int64_t>(std::filesystem::file_size(*target));
        }
        const engine::Path partial = engine::Path(*target) += WebDownloadHandler::kPartialSuffix;
        if (std::filesystem::is_regular_file(partial, failure)) {
            return static_cast<std::int64_t>(std::filesystem::file_size(partial));
        }
    } catch (const std::exception& failure) {
        engine::Log::Warning("{}", failure.what());
    }
    return 0;
}

void DownloadManager::StartDownload(const std::string& rawPath, int size, WebDownloadHandler::CallbackFileSize cbSize,
                                    WebDownloadHandler::CallbackProgress cbProgress,
                                    WebDownloadHandler::CallbackError cbError,
                                    WebDownloadHandler::CallbackFile cbComplete) {
    const std::string path = Key(rawPath);
    const std::optional<engine::Path> target = engine::JoinInside(dataPath_, path);
    if (!target) {
        Debugger::LogWarning("Download path outside the download folder: {}", path);
        if (cbError) cbError(path, -4, "The path leaves the download folder");
        return;
    }
    std::error_code failure;
    // A file of exactly the expected size counts as downloaded, and no request is made. `failure`
    // is tested last because `file_size` reports an error as the largest unsigned value, which a
    // `size` of -1 would equal after the cast.
    if (std::filesystem::is_regular_file(*target, failure) &&
        std::filesystem::file_size(*target, failure) == static_cast<std::uintmax_t>(size) && !failure) {
        AddToUpdatedFileList(path, 1, cbError);
        // Known to the bundle paths like any other completed download.
        if (BundleManager* bundles = ioo::bundleManager()) bundles->AddBundleDependency(path);
        if (cbProgress) cbProgress(path, 1);
        if (cbComplete) cbComplete(path);
        return;
    }
    if (IsDownloading(path) || IsWaiting(path)) {
        Debugger::Log("Duplicate Download!!! {}", path);
        return OnError(path, cbError, -1, "Duplicate Download!!!");
    }
    // `cbError` is copied while the other callbacks are moved, because it is still needed if the
    // start fails below.
    DownloadStatus status{size, std::move(cbSize), std::move(cbProgress), cbError, std::move(cbComplete), {}, {}};
    // With a limit of 2 and two downloads running, a third is parked with its callbacks until
    // `AutoAddDownloadFile` finds a free place.
    if (static_cast<int>(downloadingList_.size()) >= downloadingMaxCount_) {
        AddWaitingObject(path, std::move(status));
        return;
    }
    const auto [code, message] = AddDownloadFileSafe(path, std::move(status));
    // The entry may already be in the running list when the start fails, since `AddDownloadFile`
    // adds it before sending; `OnError` takes it out again.
    if (code != 0) return OnError(path, cbError, code, message);
    NetworkObserver::Instance()->RegisterStatusObserver(netObserver_);
}

// Turns the exceptions of a start into a code and a message: 0 for started, -3 for an `IoFailure`,
// -4 for other standard exceptions. It does not undo a half-made start, so a caller that gets a
// code other than 0 has to remove the entry.
std::pair<int, std::string> DownloadManager::AddDownloadFileSafe(const std::string& path, DownloadStatus status) {
    try {
        AddDownloadFile(path, std::move(status));
        return {0, ""};
    } catch (const WebDownloadHandler::IoFailure& failure) {
        Debugger::LogWarning("{}", failure.what());
        return {-3, failure.what()};
    } catch (const std::exception& failure) {
        Debugger::LogWarning("{}", failure.what());
        return {-4, failure.what()};
    }
}

// Expects the path in the form that `Key` gives, because `StopDownload` normalises before it
// searches the list and would miss an entry under another spelling.
void DownloadManager::AddDownloadFile(const std::string& path, DownloadStatus status) {
    auto handler = std::make_shared<WebDownloadHandler>(dataPath_, path);
    handler->SetContentLength(status.size);
    handler->RegisteReceiveTotalLengthBack(
        WhileAlive(this, [this](const std::string& file, int size) { OnFileSizeCallback(file, size); }));
    handler->RegisteErrorBack(WhileAlive(this, [this](const std::string& file, int code, const std::string& message) {
        OnErrorCallback(file, code, message);
    }));
    handler->RegisteProgressBack(
        WhileAlive(this, [this](const std::string& file, float progress) { OnProgressCallback(file, progress); }));
    handler->RegistePauseBack(WhileAlive(this, [this](const std::string& file) { OnPauseCallback(file); }));
    handler->RegisteCompleteBack(WhileAlive(this, [this](const std::string& file) { OnCompleteCallback(file); }));

    auto request = std::make_shared<engine::WebRequest>(updateUri_ + path);
    handler->SetWebRequest(request);
    // Resumes after what is already there: with 1000 bytes present it asks for "bytes=1000-",
    // everything from the 1001st byte on, and with none for "bytes=0-", the whole file.
    request->SetRequestHeader("Range", fmt::format("bytes={}-", handler->DownedLength()));
    request->downloadHandler = handler;
    status.request = request;
    status.handler = handler;
    // Entered before `Send`, so that the first report of the handler finds its entry. The path
    // leaves the waiting list at the same time, as it should not be in both.
    downloadingList_[path] = std::move(status);
    RemoveWaitingObject(path);
    request->Send();
}

void DownloadManager::OnFileSizeCallback(const std::string& path, int size) {
    const auto found = downloadingList_.find(path);
    if (found == downloadingList_.end()) return Debugger::LogWarning("OnFileSizeCallback invalid: {}", path);
    found->second.size = size;
    // The callback is copied out of the entry, because it may stop the download and so erase the
    // entry while it runs.
    if (const auto callback = found->second.cbSize) callback(path, size);
}

void DownloadManager::OnProgressCallback(const std::string& path, float progress) {
    const auto found = downloadingList_.find(path);
    if (found == downloadingList_.end()) return Debugger::LogWarning("OnProgressCallback invalid: {}", path);
    const DownloadStatus& status = found->second;
    // Copied before the list is updated: a failed save calls the caller's error callback, which
    // may stop this download and erase its entry.
    const auto cbProgress = status.cbProgress;
    AddToUpdatedFileList(path, progress, status.cbError);
    if (cbProgress) cbProgress(path, progress);
}

void DownloadManager::OnErrorCallback(const std::string& path, int code, const std::string& message) {
    const auto found = downloadingList_.find(path);
    if (found == downloadingList_.end()) return Debugger::LogWarning("OnErrorCallback invalid: {}", path);
    OnError(path, found->second.cbError, code, message);
}

void DownloadManager::OnPauseCallback(const std::string& path) {
    if (!downloadingList_.contains(path)) return Debugger::LogWarning("OnPauseCallback invalid: {}", path);
    Pause(path);
}

void DownloadManager::OnCompleteCallback(const std::string& path) {
    const auto found = downloadingList_.find(path);
    if (found == downloadingList_.end()) return Debugger::LogWarning("OnCompleteCallback invalid: {}", path);
    // Taken out of the running list before any callback, so that the place is free and
    // `cbComplete` may start the same path again. The local status keeps the handler alive until
    // the method ends.
    DownloadStatus status = std::move(found->second);
    downloadingList_.erase(found);
    ReleaseLater(std::move(status.request));
    AddToUpdatedFileList(path, 1, status.cbError);
    // Comes before `cbComplete`, so that the bundle manager already knows the file when the caller
    // hears of it.
    if (BundleManager* bundles = ioo::bundleManager()) bundles->AddBundleDependency(path);
    if (status.cbComplete) status.cbComplete(path);
    // Runs after `cbComplete`, so downloads that the callback starts get the free place ahead of
    // the waiting ones.
    AutoAddDownloadFile();
    // Left until nothing runs or waits, instead of being done for each file.
    if (downloadingList_.empty() && waitingList_.empty()) PlatformPlugin::SkipBackupDir(dataPath_);
}

// Puts a running download on the waiting list with its size and callbacks; `AddDownloadFile` later
// makes a new handler and request for it. A path that is not running is left as it is.
void DownloadManager::Pause(const std::string& path) {
    const auto found = downloadingList_.find(path);
    if (found == downloadingList_.end()) return;
    DownloadStatus status = std::move(found->second);
    StopDownload(path);
    status.request.reset();
    status.handler.reset();
    AddWaitingObject(path, std::move(status));
}

void DownloadManager::OnError(const std::string& path, const WebDownloadHandler::CallbackError& cb, int code,
                              const std::string& message) {
    StopDownload(path);
    if (cb) cb(path, code, message);
}

void DownloadManager::AddWaitingObject(const std::string& path, DownloadStatus status) {
    // A path that is already waiting keeps its first entry, callbacks included; the new status is
    // dropped.
    waitingList_.try_emplace(path, std::move(status));
}

void DownloadManager::RemoveWaitingObject(const std::string& path) {
    waitingList_.erase(path);
}

void DownloadManager::AutoAddDownloadFile() {
    // Copied out of the waiting list, because a successful start erases its path from there, which
    // would disturb a loop over the list itself.
    std::vector<std::pair<std::string, DownloadStatus>> tempList;
    for (const auto& [path, status] : waitingList_) {
        // Counts the ones already picked too: with a limit of 3 and one running, two are taken.
        if (static_cast<int>(downloadingList_.size() + tempList.size()) >= downloadingMaxCount_) break;
        tempList.emplace_back(path, status);
    }
    for (auto& [path, status] : tempList) {
        // Kept apart because the status is moved away in the next call.
        const WebDownloadHandler::CallbackError cbError = status.cbError;
        const auto [code, message] = AddDownloadFileSafe(path, std::move(status));
        if (code != 0) {
            // A start that threw early never reached its own removal from the waiting list, so the
            // path is taken out here and is not tried again by itself.
            RemoveWaitingObject(path);
            OnError(path, cbError, code, message);
            return;
        }
    }
}

// Ends a download without telling the caller. A waiting one is simply dropped; a running one has
// its handler disposed at once and its request aborted a frame later. What was recorded of its
// progress stays.
void DownloadManager::StopDownload(const std::string& rawPath) {
    const std::string path = Key(rawPath);
    const auto found = downloadingList_.find(path);
    if (found == downloadingList_.end()) {
        RemoveWaitingObject(path);
        return;
    }
    DownloadStatus status = std::move(found->second);
    // Erased before the handler is disposed, so that a report made during disposal finds no entry
    // and reaches no callback.
    downloadingList_.erase(found);
    if (status.handler) status.handler->OnDispose();
    ReleaseLater(std::move(status.request));
}

void DownloadManager::DeleteDownload(const std::string& rawPath) {
    const std::string path = Key(rawPath);
    // Stopped before the record and the files are removed, so that later reports cannot put the
    // path back into the list.
    StopDownload(path);
    if (lists_->downloadedFilelist.contains(path)) {
        lists_->downloadedFilelist.erase(path);
        SaveDownloadedList(path, {});
    }
    if (const std::optional<engine::Path> target = engine::JoinInside(dataPath_, path)) {
        try {
            // Both forms are removed, as the file may have been finished or broken off halfway.
            engine::RemoveFile(engine::Path(*target) += WebDownloadHandler::kPartialSuffix);
            engine::RemoveFile(*target);
        } catch (const Error& failure) {
            Debugger::LogWarning("{}", failure.what());
        }
    }
    // Also reached when a file could not be removed, since that is only logged.
    if (BundleManager* bundles = ioo::bundleManager()) bundles->RemoveBundleDependency(path);
}

// Forgets the running and waiting downloads without calling their callbacks. The files and the
// recorded progress stay, so a later start can go on from them.
void DownloadManager::Clear() {
    for (auto& [path, status] : downloadingList_) {
        if (status.handler) status.handler->OnDispose();
        ReleaseLater(std::move(status.request));
    }
    downloadingList_.clear();
    waitingList_.clear();
    // The folder is empty until `Init` has set it; without the check the list would be written
    // relative to the working directory.
    if (!dataPath_.empty()) SaveDownloadedList("", {});
}

// A float of 0.1 widened to double would be written as 0.10000000149011612; printed with seven
// digits and read back it is 0.1.
void DownloadManager::AddToUpdatedFileList(const std::string& path, float progress,
                                           const WebDownloadHandler::CallbackError& cb) {
    // The seven digits that the progress holds, and a whole file as 1, so that the list reads as it was meant.
    lists_->downloadedFilelist[path] = progress >= 1 ? Json(1) : Json(std::stod(fmt::format("{:.7g}", progress)));
    // A finished file is saved at once, other progress only when `kSaveInterval` has passed since
    // the last save, so the file on disk may lag behind the list in memory.
    if (progress == 1 || Now() - updatedFileSaveTime_ >= kSaveInterval) SaveDownloadedList(path, cb);
}

void DownloadManager::SaveDownloadedList(const std::string& path, const WebDownloadHandler::CallbackError& cb) {
    // Set even when nothing is written or the write fails, so that progress reports do not retry a
    // failing save each time.
    updatedFileSaveTime_ = Now();
    std::string text = lists_->downloadedFilelist.dump(1, '\t');
    // It is saved on every stop and at the end, and mostly holds what the file holds already.
    if (text == savedList_) return;
    bool saved = false;
    try {
        engine::ReplaceFile(dataPath_ + std::string(downloadedFilelistName), text);
        // Updated only after the write has succeeded, so a failed one is tried again at the next
        // save even if the list has not changed.
        savedList_ = std::move(text);
        saved = true;
    } catch (const Error& failure) {
        Debugger::LogWarning("{}", failure.what());
    }
    // Called outside the `try`, so that an `Error` thrown by the callback is not taken for a
    // failed save.
    if (!saved && cb) cb(path, -3, "Save downloaded files failed!");
}

// Pauses everything that runs when the connection turns to mobile data. On Wi-Fi it restarts the
// downloads whose request reports an error and fills free places from the waiting list. Other
// states change nothing.
void DownloadManager::OnNetStatusChanged(engine::Reachability status) {
    Debugger::Log("OnNetStatusChanged {}", engine::NameOf(status));
    if (status == engine::Reachability::MobileData) {
        // The paths are copied first, because `Pause` erases from the list that the loop would be
        // walking.
        std::vector<std::string> running;
        for (const auto& item : downloadingList_) running.push_back(item.first);
        for (const std::string& path : running) Pause(path);
    } else if (status == engine::Reachability::Wifi) {
        // Copies again, since `StopDownload` erases the entries; the copies keep the size and
        // callbacks for the restart.
        std::vector<std::pair<std::string, DownloadStatus>> failed;
        for (const auto& [path, download] : downloadingList_) {
            if (download.request && download.request->ErrorText()) failed.emplace_back(path, download);
        }
        for (auto& [path, download] : failed) {
            StopDownload(path);
            download.request.reset();
            download.handler.reset();
            // The restart waits a frame, as does the abort of the old request that `StopDownload`
            // has queued.
            DelayCall(WhileAlive(this, [this, path, download] {
                const auto [code, message] = AddDownloadFileSafe(path, download);
                if (code != 0) OnError(path, download.cbError, code, message);
            }));
        }
        DelayCall(WhileAlive(this, [this] { AutoAddDownloadFile(); }));
    }
}

void DownloadManager::ReleaseLater(std::shared_ptr<engine::WebRequest> request) {
    if (!request) return;
    // The handler may be in the middle of the request's call; aborting it there would pull it from under itself.
    DelayCall(WhileAlive(this, [request] { request->Abort(); }));
}

void DownloadManager::DelayCall(Callback callback) {
    if (callback) StartRoutine(YieldDelayCall(std::move(callback)));
}

// Takes the callback by value, so that the coroutine's frame owns it while it waits for the next
// frame.
Routine DownloadManager::YieldDelayCall(Callback callback) {
    co_await Wait::Frame();
    callback();
}

void DownloadManager::OnDestroy() {
    PlatformPlugin::SkipBackupDir(dataPath_);
    // No routine runs after this, so what is running stops now.
    for (auto& [path, status] : downloadingList_) {
        if (status.handler) status.handler->OnDispose();
        if (status.request) status.request->Abort();
    }
    downloadingList_.clear();
    waitingList_.clear();
    // Writes the progress that has come in since the last timed save.
    if (!dataPath_.empty()) SaveDownloadedList("", {});
}

} // namespace tarsk
