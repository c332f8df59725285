/*
 * Appends a web reply to a file on disk, picking up after the bytes an earlier attempt left there.
 * The length announcement and the data both go through BeginReply, which makes its check once,
 * before the first byte is written, and starts an empty file when the reply does not continue the
 * old one. downedLength_ follows the file's length, and expected_ adds what the reply still has to
 * bring.
 */
#include "client/content/pack/DownloadHanlderFile.h"

#include "client/core/Debugger.h"
#include "engine/web/WebRequest.h"

namespace tarsk {

// fileStream_ has to stay declared before downedLength_, whose first value is the size of the file
// just opened.
DownloadHanlderFile::DownloadHanlderFile(std::size_t bufferSize, const std::string& filepath)
    : DownloadHandler(bufferSize), filepath_(filepath), fileStream_(std::make_unique<engine::FileAppender>(filepath)),
      downedLength_(fileStream_->Size()) {
    Debugger::Log("zipupdate download DownloadHanlderFile downedLength:{}", downedLength_);
}

void DownloadHanlderFile::Cancel() {
    canceled_ = true;
    fileStream_.reset();
}

float DownloadHanlderFile::progress() const {
    if (expected_ <= 0) return 0;
    return static_cast<float>(downedLength_) / static_cast<float>(expected_);
}

void DownloadHanlderFile::BeginReply() {
    // Whichever caller comes first sets begun_, even when the reopening below throws, so the check
    // is not repeated.
    if (std::exchange(begun_, true) || canceled_) return;
    const ReplyFit fit = FitOf(request_.lock().get(), downedLength_);
    if (fit == ReplyFit::Follows) return;
    // The whole file, or bytes from elsewhere: either way what is on disk cannot be followed by them.
    Debugger::LogWarning("zipupdate download restarts: the reply is not the range from {}", downedLength_);
    fileStream_.reset();
    engine::RemoveFile(filepath_);
    fileStream_ = std::make_unique<engine::FileAppender>(filepath_);
    downedLength_ = 0;
    // A range from elsewhere cannot be used at all; the next attempt asks from the start.
    if (fit == ReplyFit::Elsewhere) canceled_ = true;
}

void DownloadHanlderFile::ReceiveContentLength(std::int64_t length) {
    if (const std::shared_ptr<engine::WebRequest> request = request_.lock();
        request && request->ResponseCode() >= 300) {
        return;
    }
    // A failed reopening leaves fileStream_ null, which ReceiveData turns into the error callback
    // at its first chunk.
    try {
        BeginReply();
    } catch (const Error& failure) {
        Debugger::LogWarning("{}", failure.what());
    }
    // With 600 bytes kept and 400 announced the total is 1000, so progress starts at 0.6.
    expected_ = downedLength_ + length;
    Debugger::Log("zipupdate download expected:{},downedLength:{},contentLength:{}", expected_, downedLength_, length);
}

bool DownloadHanlderFile::ReceiveData(ByteView chunk) {
    if (chunk.empty()) return false;
    const std::shared_ptr<engine::WebRequest> request = request_.lock();
    const int status = request ? request->ResponseCode() : 200;
    try {
        BeginReply();
        if (!canceled_ && status < 300) {
            if (!fileStream_) throw Error("{} is closed", filepath_);
            fileStream_->Write(chunk);
            downedLength_ += static_cast<std::int64_t>(chunk.size());
        }
    } catch (const Error& failure) {
        Debugger::LogWarning("{}", failure.what());
        fileStream_.reset();
        if (errorCallback_) errorCallback_();
        return false;
    }
    // Without an announced length the total grows with the bytes, which keeps progress from
    // passing 1.
    expected_ = std::max(expected_, downedLength_);
    return !canceled_;
}

void DownloadHanlderFile::CompleteContent() {
    if (fileStream_) {
        try {
            fileStream_->Flush();
        } catch (const Error& failure) {
            Debugger::LogWarning("{}", failure.what());
        }
    }
    fileStream_.reset();
}

} // namespace tarsk
