#pragma once

#include "client/content/pack/DownloadHanlderFile.h"
#include "client/content/pack/UnzipJob.h"
#include "client/content/pack/UpdateZip.h"

#include <memory>

namespace tarsk::engine {
class WebRequest;
}

namespace tarsk {

/// The first-run resource pack: fetches one archive of content, resuming across interruptions and restarts, tests
/// it and installs it into the update folder on a worker thread, with a panel that shows both phases, and then
/// hands over to the boot chain (`GameManager::Init`). Failures are retried silently, and every third time after
/// the player confirms; only an installed pack ends the step.
///
/// What survives a restart is the pack file and the setting "updateZipFinished" (1 once the file is whole).
class updateResourceManager final : public Component {
public:
    enum class ErrorType { Success = 0, WWWError = 1, ResponseCodeOver300 = 2, UnzipFailed = 3, MemoryOver = 4 };

    static constexpr std::string_view zipFileName = "android.zip";
    static constexpr std::string_view kPanelPath = "Prefabs/updateZip";
    static constexpr std::string_view kFinishedSetting = "updateZipFinished";
    static constexpr std::size_t kReceiveBuffer = 524288;
    static constexpr int kUnzipTries = 7;

    void Init();
    void updateZipFile();
    void checkUpdateProgress(int code);
    void OnErrorCallback() { checkUpdateProgress(static_cast<int>(ErrorType::MemoryOver)); }
    void DownloadAgain(const std::string& text);
    void CreateDownLoadMsgBox(const std::string& text, Callback onConfirm);
    void OnDownlodSuccess();
    void unZipFile();
    static std::string GetErrorString(int code);
    static int GetErrorCode(bool isError, std::int64_t responseCode);
    void ClearZipFile();
    void ClearUpdateFolder();
    void clear();
    static std::string zipFilePath();
    static std::string tempPath();

    UpdateZip* Panel() const { return updateZipPanel_.Get(); }
    int DownloadTimes() const { return downloadTimes_; }

    static void Describe(auto& type) {
        type.Class("Com.Orvel.Framework.Manager.updateResourceManager", Extends<Component>);
        type.Method("Init", &updateResourceManager::Init);
        type.Method("updateZipFile", &updateResourceManager::updateZipFile);
        type.Method("ClearZipFile", &updateResourceManager::ClearZipFile);
        type.StaticProperty("zipFilePath", &updateResourceManager::zipFilePath);
        type.StaticProperty("tempPath", &updateResourceManager::tempPath);
    }
    friend EnumType DescribeEnum(ErrorType) {
        using enum ErrorType;
        return {"Com.Orvel.Framework.Manager.updateResourceManager.ErrorType",
                {{"Success", Success},
                 {"WWWError", WWWError},
                 {"ResponseCodeOver300", ResponseCodeOver300},
                 {"UnzipFailed", UnzipFailed},
                 {"MemoryOver", MemoryOver}}};
    }

protected:
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

private:
    Routine ZipUpdate(std::string uri, std::string name);
    double StopwatchMs() const;
    void HandOverFromSplash();

    int downloadTimes_ = 0;
    std::shared_ptr<engine::WebRequest> www_;
    std::shared_ptr<DownloadHanlderFile> handler_;
    bool isPaused_ = false;
    Handle<UpdateZip> updateZipPanel_;
    /// The real time, in seconds, at which the running download started; none once it is done.
    std::optional<double> stopwatch_;
    /// The milliseconds of the last download once it is done.
    double stoppedMs_ = 0;
    double prevTime_ = 0;
    std::int64_t prevDownloadSize_ = 0;
    float downloadSpd_ = 0;
    int unzipTryCount_ = 0;
    std::unique_ptr<UnzipJob> mUnzipJob_;
    double zipStartTime_ = 0;
    bool ended_ = false;
};

} // namespace tarsk
