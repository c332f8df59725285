#pragma once

#include "client/core/Callbacks.h"
#include "engine/base/Files.h"
#include "engine/web/DownloadHandler.h"

#include <memory>

namespace tarsk::engine {
class WebRequest;
}

namespace tarsk {

/// Streams the resource pack's reply onto the end of the pack file, so that a cut download resumes from the file's
/// length. An error page is never written; a reply that ignores the range starts the file again. A write failure
/// calls `errorCallback` and ends the request.
class DownloadHanlderFile final : public engine::DownloadHandler {
public:
    using CallbackError = Delegate<"Com.Orvel.Framework.Manager.DownloadHanlderFile.CallbackError", void()>;

    /// Throws `Error` when the file cannot be opened.
    DownloadHanlderFile(std::size_t bufferSize, const std::string& filepath);

    void SetWebRequest(const std::shared_ptr<engine::WebRequest>& request) { request_ = request; }
    void Cancel();
    /// 0 until the length is known.
    float progress() const;
    std::int64_t Expected() const { return expected_; }
    std::int64_t DownedLength() const { return downedLength_; }
    void RegisteErrorBack(CallbackError callback) { errorCallback_ = std::move(callback); }

    void ReceiveContentLength(std::int64_t length) override;
    bool ReceiveData(ByteView chunk) override;
    void CompleteContent() override;

private:
    /// The reply's first step: anything but the asked-for range restarts the file.
    void BeginReply();

    std::weak_ptr<engine::WebRequest> request_;
    std::int64_t expected_ = 0;
    std::string filepath_;
    std::unique_ptr<engine::FileAppender> fileStream_;
    bool canceled_ = false;
    bool begun_ = false;
    std::int64_t downedLength_ = 0;
    CallbackError errorCallback_;
};

} // namespace tarsk
