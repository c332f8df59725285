#include "client/content/pack/DownloadHanlderFile.h"

#include "client/core/Debugger.h"
#include "engine/base/Text.h"
#include "engine/web/WebRequest.h"

#include <charconv>

namespace tarsk {
namespace {

std::optional<std::int64_t> RangeStart(const std::optional<std::string>& header) {
    if (!header) return std::nullopt;
    const std::string_view text = engine::Trim(*header);
    if (!text.starts_with("bytes ")) return std::nullopt;
    const std::string_view range = engine::Trim(text.substr(6));
    std::int64_t start = 0;
    const auto [end, failure] = std::from_chars(range.data(), range.data() + range.size(), start);
    if (failure != std::errc() || end == range.data() + range.size() || *end != '-') return std::nullopt;
    return start;
}

} // namespace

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
    if (std::exchange(begun_, true) || downedLength_ == 0 || canceled_) return;
    const std::shared_ptr<engine::WebRequest> request = request_.lock();
    const int status = request ? request->ResponseCode() : 200;
    if (status >= 300) return;
    if (status == 206 && RangeStart(request->ResponseHeader("Content-Range")) == downedLength_) return;
    // The whole file, or bytes from elsewhere: either way what is on disk cannot be followed by them.
    Debugger::LogWarning("zipupdate download restarts: the reply is not the range from {}", downedLength_);
    fileStream_.reset();
    engine::RemoveFile(filepath_);
    fileStream_ = std::make_unique<engine::FileAppender>(filepath_);
    downedLength_ = 0;
    if (status == 206) {
        // A range from elsewhere cannot be used at all; the next attempt asks from the start.
        canceled_ = true;
    }
}

void DownloadHanlderFile::ReceiveContentLength(std::int64_t length) {
    if (const std::shared_ptr<engine::WebRequest> request = request_.lock();
        request && request->ResponseCode() >= 300) {
        return;
    }
    try {
        BeginReply();
    } catch (const Error& failure) {
        Debugger::LogWarning("{}", failure.what());
    }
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
