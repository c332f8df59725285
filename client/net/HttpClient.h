#pragma once

#include "client/core/Engine.h"
#include "engine/base/Files.h"

#include <functional>
#include <memory>
#include <optional>

namespace tarsk {

namespace engine {
class WebRequest;
}

/// The settings of a managed HTTP request and the reading of its reply. The network manager keeps one as the
/// template of every script request: each request copies it and sets its own URL and body, so simultaneous requests
/// never share one. Requests go out over the engine's web client on the main thread, and every answer comes in a
/// later frame.
///
/// A request follows no redirect and keeps no connection alive; an https one is validated as any. Cookies and the
/// referer go from one reply into the next request only with `keepContext`, and a cookie only back to its own host.
/// A client carries one request at a time and must outlive it: building the next one, copying over the client or
/// letting go of it drops the request under way unanswered.
class HttpClient {
public:
    enum class HttpVerb { GET = 0, POST = 1, HEAD = 2 };
    enum class FileExistsAction { Overwrite = 0, Append = 1, Cancel = 2 };

    using Headers = std::vector<std::pair<std::string, std::string>>;

    struct Cookie {
        std::string name;
        std::string value;
        /// The host that set it, in lower case and without a port.
        std::string host;
    };
    /// What one reply hands on to the next request.
    struct HttpClientContext {
        std::optional<std::vector<Cookie>> cookies;
        std::optional<std::string> referer;
    };
    struct StatusUpdateEventArgs {
        int bytesGot = 0;
        /// The length that the reply announced; -1 when it announced none.
        int bytesTotal = -1;
    };
    /// A file's bytes for an upload form.
    struct HttpUploadingFile {
        /// Reads the whole file; throws `Error` when it cannot.
        HttpUploadingFile(std::string fileName, std::string fieldName);

        std::string fileName;
        std::string fieldName;
        Bytes data;
    };
    /// The reply's bytes, or why there are none: no connection, a time-out, a status of 400 or more.
    struct Reply {
        std::optional<std::string> failure;
        Bytes bytes;
    };

    HttpClient() = default;
    /// The settings and the context; not the request under way, nor the reply's headers.
    HttpClient(const HttpClient& other);
    HttpClient& operator=(const HttpClient& other);
    ~HttpClient();

    /// A request for `url` with these settings, kept as `Request`: the headers below, the cookies and the referer
    /// of the context, the form content type for a POST (which any body makes it), the byte range, and the time-out
    /// of `GameConfig.httpTimeout` for the whole of it.
    std::shared_ptr<engine::WebRequest> CreateRequest();

    /// Sends the request and reads the reply in pieces of 4096 bytes, raising `StatusUpdate` after each. `done` is
    /// called on the main thread once the reply is whole or has failed.
    void GetBytes(std::function<void(Reply)> done);
    /// The reply as text, in the charset that it names (`defaultEncoding` when it names none or an unknown one),
    /// then URL-decoded; none when it failed.
    void GetString(std::function<void(std::optional<std::string>)> done);
    /// The reply as text in `encoding`, not URL-decoded; none when it failed or is no text in that encoding.
    void GetString(const std::string& encoding, std::function<void(std::optional<std::string>)> done);
    /// Writes the reply's bytes to the file: `Overwrite` replaces it whole, `Append` adds them at its end, and
    /// `Cancel` writes only when there is no such file yet. `done` hears whether the bytes were written.
    void SaveAsFile(const engine::Path& fileName, FileExistsAction existsAction, std::function<void(bool)> done);
    /// A GET with no body, no range and no reply headers. The rest of the settings and the context stay.
    void Reset();

    /// `body` as text, in the charset that the content type or the body itself names, then URL-decoded.
    std::string DecodeString(ByteView body, const std::optional<std::string>& contentType) const;
    /// "+" becomes a blank, "%" with two hexadecimal digits that byte, "%u" with four a UTF-16 character; runs of
    /// bytes are read as UTF-8. Anything else stays as it is.
    static std::string UrlDecode(std::string_view text);
    /// `bytes` in the named charset as UTF-8; none when the charset is unknown or the bytes are no text in it.
    static std::optional<std::string> ToUtf8(ByteView bytes, const std::string& charset);

    bool keepContext = false;
    std::string defaultLanguage = "zh-CN";
    std::string defaultEncoding = "UTF-8";
    std::string accept = "*/*";
    std::string userAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1)";
    HttpVerb verb = HttpVerb::POST;
    HttpClientContext context;
    std::string url;
    /// Those of the last reply; none before one came.
    std::optional<Headers> responseHeaders;
    /// A byte range from `startPoint` to `endPoint`, or to the end when that is 0; none when `startPoint` is 0.
    int startPoint = 0;
    int endPoint = 0;
    /// After every piece of a reply that arrives.
    std::function<void(const StatusUpdateEventArgs&)> StatusUpdate;
    std::optional<Bytes> PostData;

    /// The first of the last reply's headers of that name, in any case.
    std::optional<std::string> ResponseHeader(std::string_view name) const;
    /// The request built last.
    const std::shared_ptr<engine::WebRequest>& Request() const { return request_; }

private:
    class Gatherer;

    /// Takes the reply's headers, and its cookies and address into the context when that is kept.
    void TakeReply(const engine::WebRequest& reply);

    std::shared_ptr<engine::WebRequest> request_;
};

} // namespace tarsk
