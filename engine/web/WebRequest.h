#pragma once

#include "engine/base/Delegate.h"
#include "engine/web/DownloadHandler.h"
#include "engine/web/Transfer.h"

#include <optional>

namespace tarsk::engine {

/// One request over http or https; any other scheme fails like a failed connection. Certificates are validated, and a
/// transfer that gets no byte for a minute fails. Made with `std::make_shared`, and used on the main thread.
///
/// Letting go of a request aborts it, unless `completed` was set when it was sent: then it lives until that is called.
class WebRequest final : public std::enable_shared_from_this<WebRequest> {
public:
    using Headers = WebHeaders;

    explicit WebRequest(std::string address);
    ~WebRequest();

    /// Replaces a header of that name. Throws `Error` for a line break in either text.
    void SetRequestHeader(const std::string& name, const std::string& value);

    /// Once. It never completes inside the call.
    void Send();
    /// Ends it with an error. Nothing is called afterwards, `completed` included.
    void Abort();

    bool IsDone() const { return done_; }
    /// Why the transfer failed. A reply with an error status has not failed in this sense.
    const std::optional<std::string>& ErrorText() const { return error_; }
    bool TimedOut() const { return timedOut_; }
    /// 0 until a reply has begun.
    int ResponseCode() const { return responseCode_; }
    /// `ErrorText`, or a text such as "HTTP 404" for a status of 400 or more.
    std::optional<std::string> Failure() const;
    /// The first header of that name, in any case.
    std::optional<std::string> ResponseHeader(const std::string& name) const;
    /// Every header of the reply in its order, repeated names such as "Set-Cookie" included.
    const Headers& ResponseHeaders() const { return responseHeaders_; }
    std::int64_t DownloadedBytes() const { return downloaded_; }
    /// Empty when there is a download handler.
    const Bytes& Body() const { return body_; }
    std::string Text() const { return ToText(body_); }

    std::string url;
    /// With one, the request is a POST; the content type is that of a form unless a header says otherwise.
    std::optional<std::string> postData;
    /// Empty for a POST with `postData` and a GET without. "HEAD" asks for the status and the headers alone; any
    /// other method name in capitals is sent as it stands. Anything else throws `Error` when sent.
    std::string method;
    /// Seconds for the whole request; 0 for no limit.
    float timeout = 0;
    bool followRedirects = true;
    std::shared_ptr<DownloadHandler> downloadHandler;
    Action completed;

    static void Describe(auto& type) {
        type.Class("Engine.WebRequest");
        type.Constructor(Taking<std::string>);
        type.Field("url", &WebRequest::url, ForScripts);
        type.Field("postData", &WebRequest::postData, ForScripts);
        type.Field("timeout", &WebRequest::timeout, ForScripts);
        type.Field("followRedirects", &WebRequest::followRedirects, ForScripts);
        type.Field("downloadHandler", &WebRequest::downloadHandler, ForScripts);
        type.Field("completed", &WebRequest::completed, ForScripts);
        type.Property("isDone", &WebRequest::IsDone);
        type.Property("error", &WebRequest::ErrorText);
        type.Property("responseCode", &WebRequest::ResponseCode);
        type.Property("downloadedBytes", &WebRequest::DownloadedBytes);
        type.Property("bytes", &WebRequest::Body);
        type.Property("text", &WebRequest::Text);
        type.Method("SetRequestHeader", &WebRequest::SetRequestHeader);
        type.Method("GetResponseHeader", &WebRequest::ResponseHeader);
        type.Method("Send", &WebRequest::Send);
        type.Method("Abort", &WebRequest::Abort);
    }

private:
    friend class WebClient;

    /// Takes what the transfer has gathered. True when there was anything.
    bool Deliver();
    void Receive(ByteView data);
    void Finish(std::optional<std::string> error);
    /// Tells the download handler and `completed` that it has finished.
    void Conclude(const std::shared_ptr<DownloadHandler>& handler);

    Headers requestHeaders_;
    Headers responseHeaders_;
    std::unique_ptr<Transfer> transfer_;
    /// Why the transfer could not start, until the request takes it.
    std::optional<std::string> unstarted_;
    std::shared_ptr<WebRequest> keepAlive_;
    Bytes body_;
    std::optional<std::string> error_;
    std::int64_t downloaded_ = 0;
    int responseCode_ = 0;
    bool sent_ = false;
    bool done_ = false;
    bool timedOut_ = false;
};

} // namespace tarsk::engine
