/*
 * Holds one request from its setup to its outcome. Send queues it with the WebClient, which
 * attaches a transfer or a reason why none started, and then calls Deliver each round. Deliver
 * passes data to the download handler or into `body_`, and closes with Finish and Conclude.
 * Handlers may abort the request midway, so `done_` is checked again after they have run.
 */
#include "engine/web/WebRequest.h"

#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/web/WebClient.h"

namespace tarsk::engine {
namespace {

/// A peer must not be able to exhaust the memory. What is larger goes through a download handler.
constexpr std::size_t kMaxBody = 256 << 20;

// Matches names regardless of case, so setting "accept" replaces an earlier "Accept".
auto Named(const std::string& name) {
    return [key = Lower(name)](const auto& header) { return Lower(header.first) == key; };
}

} // namespace

WebRequest::WebRequest(std::string address) : url(std::move(address)) {}

WebRequest::~WebRequest() = default;

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    // A line break would end this header and begin another line of the request.
    if ((name + value).find_first_of("\r\n") != std::string::npos) throw Error("a header cannot hold a line break");
    std::erase_if(requestHeaders_, Named(name));
    requestHeaders_.emplace_back(name, value);
}

void WebRequest::Send() {
    if (sent_ || done_) throw Error("the request has been sent already");
    if (!std::ranges::all_of(method, [](char c) { return c >= 'A' && c <= 'Z'; })) {
        throw Error("\"{}\" is no request method", method);
    }
    WebClient::Current().Begin(*this);
    sent_ = true;
    // With a callback to run, the request holds itself until Finish, so the sender may let go of
    // it. It must therefore be owned by a `shared_ptr`.
    if (completed) keepAlive_ = shared_from_this();
}

void WebRequest::Abort() {
    if (done_) return;
    // Finish may drop the last other reference, and `completed` is still cleared after it. An
    // aborted request never runs that callback.
    const auto self = shared_from_this();
    Finish("Request aborted");
    completed = nullptr;
}

void WebRequest::Finish(std::optional<std::string> error) {
    done_ = true;
    error_ = std::move(error);
    transfer_.reset();
    keepAlive_.reset();
}

std::optional<std::string> WebRequest::Failure() const {
    // A transfer error comes first. Without one, a 404 gives "HTTP 404", while 302 gives none.
    return error_ || responseCode_ < 400 ? error_ : fmt::format("HTTP {}", responseCode_);
}

std::optional<std::string> WebRequest::ResponseHeader(const std::string& name) const {
    const auto found = std::ranges::find_if(responseHeaders_, Named(name));
    return found == responseHeaders_.end() ? std::nullopt : std::optional(found->second);
}

bool WebRequest::Deliver() {
    if (unstarted_) {
        Finish(std::exchange(unstarted_, std::nullopt));
        Conclude(downloadHandler);
        return true;
    }
    if (!transfer_ || (transfer_->received.empty() && !transfer_->ended)) return false;
    // A handler may abort the request, which frees the transfer, or put another handler in its own place.
    const std::shared_ptr<DownloadHandler> handler = downloadHandler;
    // Taken out of the transfer, so the bytes outlive it if a handler aborts while they are being
    // passed on.
    Bytes data = std::exchange(transfer_->received, {});

    const bool handled = Contain([&] {
        // The status, the headers and the length are taken once, as the answer's first bytes arrive.
        const int status = responseCode_ == 0 ? transfer_->Status() : 0;
        if (status != 0) {
            responseCode_ = status;
            responseHeaders_ = transfer_->ResponseHeaders();
            const std::optional<std::int64_t> length = transfer_->ContentLength();
            if (handler && length) handler->ReceiveContentLength(*length);
        }
        Receive(data);
    });
    // An abort from a handler has already freed the transfer, so nothing below may touch it.
    if (done_) return true;
    if (!handled) return Abort(), true;

    if (body_.size() > kMaxBody) {
        Finish("The reply is too large");
    } else if (transfer_->ended) {
        timedOut_ = transfer_->TimedOut();
        Finish(transfer_->ErrorText());
    } else {
        transfer_->Resume(std::move(data));
        return true;
    }
    Conclude(handler);
    return true;
}

void WebRequest::Conclude(const std::shared_ptr<DownloadHandler>& handler) {
    if (handler) Contain([&] { handler->CompleteContent(); });
    // Moved out before the call, so it runs at most once. Both callers have called Finish by then,
    // so it sees a request that is done.
    Contain(std::exchange(completed, nullptr));
}

void WebRequest::Receive(ByteView data) {
    while (!data.empty() && !done_) {
        // Read again for each chunk, since a handler may have put another in its place. With a
        // chunk size of 4 KiB, 10 KiB arrive as 4, 4 and 2.
        const std::shared_ptr<DownloadHandler> handler = downloadHandler;
        const ByteView chunk = handler ? data.first(std::min(data.size(), handler->ChunkSize())) : data;
        data = data.subspan(chunk.size());
        downloaded_ += static_cast<std::int64_t>(chunk.size());
        if (!handler) {
            body_.insert(body_.end(), chunk.begin(), chunk.end());
        } else if (!handler->ReceiveData(chunk)) {
            Abort();
        }
    }
}

} // namespace tarsk::engine
