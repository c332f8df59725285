#pragma once

#include "client/content/download/WebDownloadHandler.h"
#include "client/core/Callbacks.h"
#include "client/net/NetworkObserver.h"
#include "engine/base/Json.h"
#include "engine/input/Input.h"

#include <map>
#include <memory>

namespace tarsk {

/// On-demand downloads: optional content files fetched into the download folder while the game runs, up to
/// `DownloadingMaxCount` at once and the rest waiting their turn, each resuming from the bytes on disk. The progress
/// of every file is kept in "downloadedfiles.txt" across runs, and a file counts as present (`Exist`) once it is
/// whole and in place. Downloads pause on mobile data and start again on wifi.
///
/// Paths are lower-cased, with "/" for "\"; a path that would leave the download folder is refused with -4. The
/// boot chain adds it after the bundle manager. Main thread only.
class DownloadManager final : public Component {
public:
    /// One download, in whichever of the two sets holds it.
    struct DownloadStatus {
        int size = 0;
        WebDownloadHandler::CallbackFileSize cbSize;
        WebDownloadHandler::CallbackProgress cbProgress;
        WebDownloadHandler::CallbackError cbError;
        WebDownloadHandler::CallbackFile cbComplete;
        std::shared_ptr<engine::WebRequest> request;
        std::shared_ptr<WebDownloadHandler> handler;
    };

    static constexpr std::string_view downloadedFilelistName = "downloadedfiles.txt";
    static constexpr std::string_view kSizeListName = "downloadlist.txt";
    /// The downloaded list is saved at most this often while downloads progress.
    static constexpr double kSaveInterval = 5;

    DownloadManager();
    ~DownloadManager() override;

    int DownloadingMaxCount() const { return downloadingMaxCount_; }
    void SetDownloadingMaxCount(int count) { downloadingMaxCount_ = count; }
    const std::string& UpdateUri() const { return updateUri_; }
    void SetUpdateUri(const std::string& uri);

    /// Reads the folder, the packaged size list and the downloaded list; leaves the downloads as they are.
    void Init();
    int GetSizeByDependency(const std::string& path) const;
    float GetDownloadProgress(const std::string& path) const;
    bool Exist(const std::string& path) const;
    std::int64_t GetDownloadedSize(const std::string& path) const;
    /// Completes at once for a target of the expected size, gives -1 for a path already downloading or waiting
    /// (and stops that one), waits when all slots are taken, and otherwise starts.
    void StartDownload(const std::string& path, int size, WebDownloadHandler::CallbackFileSize cbSize,
                       WebDownloadHandler::CallbackProgress cbProgress, WebDownloadHandler::CallbackError cbError,
                       WebDownloadHandler::CallbackFile cbComplete);
    /// No callback; the partial file and the list entry stay.
    void StopDownload(const std::string& path);
    /// Stops it, forgets it and removes its files.
    void DeleteDownload(const std::string& path);
    bool IsDownloading(const std::string& path) const { return downloadingList_.contains(path); }
    bool IsWaiting(const std::string& path) const { return waitingList_.contains(path); }
    /// Ends every download without callbacks.
    void Clear();
    /// The paths of the packaged size list.
    std::vector<std::string> ListedPaths() const;

    static void Describe(auto& type) {
        type.Class("DownloadManager", Extends<Component>);
        type.Property("DownloadingMaxCount", &DownloadManager::DownloadingMaxCount,
                      &DownloadManager::SetDownloadingMaxCount);
        type.Property("UpdateUri", &DownloadManager::UpdateUri, &DownloadManager::SetUpdateUri);
        type.Method("Init", &DownloadManager::Init);
        type.Method("GetSizeByDependency", &DownloadManager::GetSizeByDependency);
        type.Method("GetDownloadProgress", &DownloadManager::GetDownloadProgress);
        type.Method("Exist", &DownloadManager::Exist);
        type.Method("GetDownloadedSize", &DownloadManager::GetDownloadedSize);
        type.Method("StartDownload", &DownloadManager::StartDownload);
        type.Method("StopDownload", &DownloadManager::StopDownload);
        type.Method("DeleteDownload", &DownloadManager::DeleteDownload);
        type.Method("IsDownloading", &DownloadManager::IsDownloading);
        type.Method("IsWaiting", &DownloadManager::IsWaiting);
        type.Method("Clear", &DownloadManager::Clear);
    }

protected:
    void OnDestroy() override;

private:
    /// The lists, as JSON objects.
    struct Lists;
    using Downloads = std::map<std::string, DownloadStatus>;

    static std::string Key(const std::string& path);
    void AddToUpdatedFileList(const std::string& path, float progress, const WebDownloadHandler::CallbackError& cb);
    void SaveDownloadedList(const std::string& path, const WebDownloadHandler::CallbackError& cb);
    void OnError(const std::string& path, const WebDownloadHandler::CallbackError& cb, int code,
                 const std::string& message);
    void AddWaitingObject(const std::string& path, DownloadStatus status);
    void RemoveWaitingObject(const std::string& path);
    /// 0, or -3 for a failure of the disk and -4 for any other, with its message.
    std::pair<int, std::string> AddDownloadFileSafe(const std::string& path, DownloadStatus status);
    void AddDownloadFile(const std::string& path, DownloadStatus status);
    void AutoAddDownloadFile();
    void OnNetStatusChanged(engine::Reachability status);
    void Pause(const std::string& path);
    /// Aborts and lets go of a request on the next frame, outside the handler's call that may have asked for it.
    void ReleaseLater(std::shared_ptr<engine::WebRequest> request);
    void DelayCall(Callback callback);
    Routine YieldDelayCall(Callback callback);

    void OnFileSizeCallback(const std::string& path, int size);
    void OnProgressCallback(const std::string& path, float progress);
    void OnErrorCallback(const std::string& path, int code, const std::string& message);
    void OnPauseCallback(const std::string& path);
    void OnCompleteCallback(const std::string& path);

    int downloadingMaxCount_ = 5;
    Downloads downloadingList_;
    Downloads waitingList_;
    std::string updateUri_;
    std::string dataPath_;
    double updatedFileSaveTime_ = 0;
    /// What the file of downloaded files holds, as far as this knows.
    std::optional<std::string> savedList_;
    /// Made once, so that registering it again with the reachability watcher counts once.
    NetworkObserver::CallbackNetStatus netObserver_;
    std::unique_ptr<Lists> lists_;
};

} // namespace tarsk
