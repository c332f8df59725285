#pragma once

#include "client/core/Engine.h"
#include "engine/base/Files.h"
#include "engine/web/DownloadHandler.h"

#include <memory>

namespace tarsk::engine {
class WebRequest;
}

namespace tarsk {

/// Takes the reply of one request into a partial file beside its target, so that a cut download resumes from the
/// bytes on disk, and renames it onto the target once the whole file is there. It tells its owner the total size,
/// the progress, a write failure (-3), a pause (try again later) and the completion. Its request owns it.
///
/// The request asks for the range from `DownedLength` on. A reply that ignores the range starts the file again; a
/// reply cut short or failed is a pause, never a completion. Progress 1 comes only once the target is in place.
class WebDownloadHandler final : public engine::DownloadHandler {
public:
    using CallbackFileSize = Delegate<"WebDownloadHandler.CallbackFileSize", void(const std::string& path, int size)>;
    using CallbackProgress =
        Delegate<"WebDownloadHandler.CallbackProgress", void(const std::string& path, float progress)>;
    using CallbackError = Delegate<"WebDownloadHandler.CallbackError",
                                   void(const std::string& path, int code, const std::string& message)>;
    using CallbackFile = Delegate<"WebDownloadHandler.CallbackFile", void(const std::string& path)>;

    /// A failure of the disk, as opposed to one of the request.
    class IoFailure : public Error {
    public:
        using Error::Error;
    };

    static constexpr std::size_t kBufferSize = 204800;
    static constexpr std::string_view kPartialSuffix = ".temp";

    /// Throws `Error` "Create Directory Failed!" when the folder cannot be made, and another `Error` for a path
    /// that would leave the folder or a partial file that cannot be opened.
    WebDownloadHandler(const std::string& folder, const std::string& path);

    std::shared_ptr<engine::WebRequest> WebRequest() const { return webRequest_.lock(); }
    void SetWebRequest(const std::shared_ptr<engine::WebRequest>& request) { webRequest_ = request; }
    const std::string& SavePath() const { return savePath_; }
    const std::string& FilePath() const { return filePath_; }
    int ContentLength() const { return contentLength_; }
    void SetContentLength(int length) { contentLength_ = length; }
    int DownedLength() const { return downedLength_; }

    void RegisteReceiveTotalLengthBack(CallbackFileSize callback) { fileSizeCallback_ = std::move(callback); }
    void RegisteProgressBack(CallbackProgress callback) { progressCallback_ = std::move(callback); }
    void RegisteErrorBack(CallbackError callback) { errorCallback_ = std::move(callback); }
    void RegistePauseBack(CallbackFile callback) { pauseCallback_ = std::move(callback); }
    void RegisteCompleteBack(CallbackFile callback) { completeCallback_ = std::move(callback); }
    /// Closes the partial file; later data is refused.
    void OnDispose();

    void ReceiveContentLength(std::int64_t length) override;
    bool ReceiveData(ByteView chunk) override;
    void CompleteContent() override;

    static void Describe(auto& type) {
        type.Class("WebDownloadHandler", Extends<engine::DownloadHandler>);
        type.Constructor(Taking<std::string, std::string>);
        type.Property("WebRequest", &WebDownloadHandler::WebRequest, &WebDownloadHandler::SetWebRequest);
        type.Property("SavePath", &WebDownloadHandler::SavePath);
        type.Property("FilePath", &WebDownloadHandler::FilePath);
        type.Property("ContentLength", &WebDownloadHandler::ContentLength, &WebDownloadHandler::SetContentLength);
        type.Property("DownedLength", &WebDownloadHandler::DownedLength);
        type.Method("RegisteReceiveTotalLengthBack", &WebDownloadHandler::RegisteReceiveTotalLengthBack);
        type.Method("RegisteProgressBack", &WebDownloadHandler::RegisteProgressBack);
        type.Method("RegisteErrorBack", &WebDownloadHandler::RegisteErrorBack);
        type.Method("RegistePauseBack", &WebDownloadHandler::RegistePauseBack);
        type.Method("RegisteCompleteBack", &WebDownloadHandler::RegisteCompleteBack);
        type.Method("OnDispose", &WebDownloadHandler::OnDispose);
    }

private:
    /// Once per reply, before its first bytes: a reply that is not the asked-for range starts the file again.
    /// False when the reply cannot be used at all.
    bool BeginReply();
    void Pause();
    /// A 416 reply.
    void Refused();
    void End();

    std::weak_ptr<engine::WebRequest> webRequest_;
    std::unique_ptr<engine::FileAppender> fileStream_;
    std::string savePath_;
    std::string filePath_;
    engine::Path target_;
    engine::Path partial_;
    int contentLength_ = 0;
    int downedLength_ = 0;
    bool begun_ = false;
    CallbackFileSize fileSizeCallback_;
    CallbackProgress progressCallback_;
    CallbackError errorCallback_;
    CallbackFile pauseCallback_;
    CallbackFile completeCallback_;
};

} // namespace tarsk
