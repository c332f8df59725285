/*
 * Appends the body of a web reply to a partial file and moves that file onto its target at the
 * end. The constructor opens the partial file and counts its bytes; then come the length, the
 * chunks and the end of the reply. The open stream marks a running download: every ending closes
 * it before its callback, and calls that arrive later return early. An ending reports a pause, an
 * error or the completion, while OnDispose ends without a word.
 */
#include "client/content/download/WebDownloadHandler.h"

#include "client/core/Debugger.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/web/WebRequest.h"

#include <cmath>

namespace tarsk {
namespace {

constexpr int kRangeNotSatisfiable = 416;
/// A running download never reports 1, which means that the file is in place.
const float kAlmostWhole = std::nextafter(1.0f, 0.0f);

} // namespace

WebDownloadHandler::WebDownloadHandler(const std::string& folder, const std::string& path)
    : DownloadHandler(kBufferSize), savePath_(engine::ReplaceAll(folder, "\\", "/")),
      filePath_(engine::ReplaceAll(path, "\\", "/")) {
    // Checked before anything touches the disk, so a refused path leaves no folder behind.
    const std::optional<engine::Path> target = engine::JoinInside(savePath_, filePath_);
    if (!target) throw Error("{} would leave the download folder", filePath_);
    target_ = *target;
    // Appends to the name and not as a new path element: "a/b.bin" gives "a/b.bin.temp". It works
    // on a copy, so the target keeps its name.
    partial_ = engine::Path(target_) += kPartialSuffix;
    try {
        engine::MakeFolders(target_.parent_path());
    } catch (const Error&) {
        // The separate type lets the caller tell a disk failure from a refused path, which is a
        // plain Error.
        throw IoFailure("Create Directory Failed!");
    }
    try {
        fileStream_ = std::make_unique<engine::FileAppender>(partial_);
    } catch (const Error& failure) {
        throw IoFailure("{}", failure.what());
    }
    // What an earlier attempt left counts as received. Lengths are ints here, so the size is
    // capped at INT32_MAX.
    downedLength_ = static_cast<int>(std::min<std::int64_t>(fileStream_->Size(), INT32_MAX));
}

void WebDownloadHandler::OnDispose() {
    fileStream_.reset();
}

bool WebDownloadHandler::BeginReply() {
    // The flag is set before the check, so the partial file is dropped at most once per handler,
    // and chunks already written for this reply are kept.
    if (std::exchange(begun_, true)) return true;
    const ReplyFit fit = FitOf(webRequest_.lock().get(), downedLength_);
    if (fit == ReplyFit::Follows) return true;
    if (fit == ReplyFit::Elsewhere) {
        // Bytes from elsewhere in the file cannot follow the ones on disk; the next attempt starts from nothing.
        Debugger::LogWarning("the reply for {} starts at another byte than {}", filePath_, downedLength_);
    } else {
        // A server that ignores the range sends the whole file, which must not follow what is on disk.
        Debugger::LogWarning("the server sent the whole of {} in place of the range from {}; it starts again",
                             filePath_, downedLength_);
    }
    // The stream is closed before the removal, as some systems refuse to remove an open file. The
    // count goes back to 0 along with the bytes it stood for.
    fileStream_.reset();
    engine::RemoveFile(partial_);
    downedLength_ = 0;
    if (fit == ReplyFit::Elsewhere) return false;
    fileStream_ = std::make_unique<engine::FileAppender>(partial_);
    return true;
}

void WebDownloadHandler::ReceiveContentLength(std::int64_t length) {
    if (!fileStream_) return;
    // The length of an error page says nothing of the file.
    if (const std::shared_ptr<engine::WebRequest> request = webRequest_.lock();
        request && request->ResponseCode() >= 300) {
        return;
    }
    // Stays false when the restart throws, so a partial file that cannot be removed or opened
    // again also ends in a pause.
    bool usable = false;
    try {
        usable = BeginReply();
    } catch (const Error& failure) {
        Debugger::LogWarning("{}", failure.what());
    }
    if (!usable) return Pause();
    // The announced length covers only this reply. With 300 bytes on disk, a range reply of 700
    // gives 1000; a whole reply of 1000 has set the count to 0 by now and gives 1000 too.
    // BeginReply must therefore run first.
    contentLength_ = static_cast<int>(std::min<std::int64_t>(length + downedLength_, INT32_MAX));
    if (fileSizeCallback_) fileSizeCallback_(filePath_, contentLength_);
}

bool WebDownloadHandler::ReceiveData(ByteView chunk) {
    if (!fileStream_) return false;
    try {
        // Does its work here only when no usable length was announced before the first chunk.
        if (!BeginReply()) return Pause(), false;
    } catch (const Error& failure) {
        Debugger::LogWarning("{}", failure.what());
        return Pause(), false;
    }
    const std::shared_ptr<engine::WebRequest> request = webRequest_.lock();
    // A request that is already gone counts as a success.
    const int status = request ? request->ResponseCode() : 200;
    const bool failed = request && request->ErrorText();
    if (failed || chunk.empty() || status >= 300) {
        if (failed) {
            Debugger::LogWarning("Receive Data Error!!! {0}, filePath:{1}", *request->ErrorText(), filePath_);
        } else if (chunk.empty()) {
            Debugger::LogWarning("Receive Data Null!!! filePath:{0}", filePath_);
        } else {
            Debugger::LogWarning("responseCode:{0}, filePath:{1}", status, filePath_);
        }
        if (status == kRangeNotSatisfiable) return Refused(), false;
        return Pause(), false;
    }
    try {
        fileStream_->Write(chunk);
    } catch (const Error& failure) {
        Debugger::LogWarning("{}", failure.what());
        // Closing the stream keeps the end of the reply from reporting a second outcome after the
        // error.
        fileStream_.reset();
        if (errorCallback_) errorCallback_(filePath_, -3, failure.what());
        return false;
    }
    downedLength_ += static_cast<int>(chunk.size());
    // The total grows with the bytes when the announced one is missing or too small. The chunk is
    // not empty, so the division has no zero below it. 250 of 1000 gives 0.25; without a length,
    // 250 of 250 is capped just below 1.
    contentLength_ = std::max(contentLength_, downedLength_);
    const float progress = static_cast<float>(downedLength_) / static_cast<float>(contentLength_);
    if (progressCallback_) progressCallback_(filePath_, std::min(progress, kAlmostWhole));
    return true;
}

void WebDownloadHandler::Refused() {
    fileStream_.reset();
    // A range past the end: the file is whole when it holds what was expected, and otherwise starts again.
    std::error_code ignored;
    // The length of a 416 reply is never stored, so the expected total was set from outside or by
    // an earlier reply. With 1000 expected and 1000 on disk the file is finished; with 1200 on
    // disk it is removed.
    if (contentLength_ == downedLength_ && downedLength_ >= 1 && std::filesystem::exists(partial_, ignored)) {
        return End();
    }
    try {
        engine::RemoveFile(partial_);
    } catch (const Error& failure) {
        Debugger::LogWarning("{}", failure.what());
    }
    // Reached even when the removal failed, so the owner still hears of the end.
    Pause();
}

void WebDownloadHandler::CompleteContent() {
    if (!fileStream_) return;
    const std::shared_ptr<engine::WebRequest> request = webRequest_.lock();
    const int status = request ? request->ResponseCode() : 200;
    // Also catches a 416 without a body, for which no chunk arrived. It must come before the
    // general status check, which would only pause and keep the partial file.
    if (status == kRangeNotSatisfiable) return Refused();
    if (request && request->ErrorText()) {
        Debugger::LogWarning("Receive Data Error!!! {0}, filePath:{1}", *request->ErrorText(), filePath_);
        return Pause();
    }
    if (status >= 300) {
        Debugger::LogWarning("responseCode:{0}, filePath:{1}", status, filePath_);
        return Pause();
    }
    // A reply that ends early is a cut connection, not a file.
    if (downedLength_ < contentLength_) {
        Debugger::LogWarning("Receive Data cut short at {0} of {1}, filePath:{2}", downedLength_, contentLength_,
                             filePath_);
        return Pause();
    }
    End();
}

void WebDownloadHandler::Pause() {
    fileStream_.reset();
    if (pauseCallback_) pauseCallback_(filePath_);
}

void WebDownloadHandler::End() {
    try {
        // Flushing before the move brings out a late write failure while the target is still
        // untouched. Coming from Refused, the stream is already closed.
        if (fileStream_) fileStream_->Flush();
    } catch (const Error& failure) {
        fileStream_.reset();
        if (errorCallback_) errorCallback_(filePath_, -3, failure.what());
        return;
    }
    fileStream_.reset();
    std::error_code ignored;
    // A vanished partial file is a pause, not an error, so the owner may try again.
    if (!std::filesystem::exists(partial_, ignored)) {
        engine::Log::Warning("WTF!!! Downloaded temp file not exist!!! {}", filePath_);
        if (pauseCallback_) pauseCallback_(filePath_);
        return;
    }
    try {
        engine::MoveFile(partial_, target_);
    } catch (const Error& failure) {
        Debugger::LogWarning("{}", failure.what());
        if (errorCallback_) errorCallback_(filePath_, -3, failure.what());
        return;
    }
    if (progressCallback_) progressCallback_(filePath_, 1);
    if (completeCallback_) completeCallback_(filePath_);
}

} // namespace tarsk
