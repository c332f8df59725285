#pragma once

#include "client/core/Engine.h"

#include <memory>
#include <optional>

namespace tarsk {

namespace engine {
class WebRequest;
}

/// The settings of a managed HTTP request, and the reading of its reply as text. The network manager keeps one as the
/// template of every script request: each request copies it and sets its own URL and body, so simultaneous requests
/// never share one. Requests go out over the engine's web client, on the main thread.
///
/// A request follows no redirect, keeps no connection alive and carries no cookie; an https one is validated as any.
class HttpClient {
public:
    enum class HttpVerb { GET = 0, POST = 1 };

    /// A request for `url` with these settings: the headers below, the form content type for a POST, and the
    /// time-out of `GameConfig.httpTimeout` for the whole of it.
    std::shared_ptr<engine::WebRequest> CreateRequest() const;

    /// The reply's bytes as text, in the charset that its "Content-Type" or its body names (`defaultEncoding` where
    /// none is named or the name is unknown), then URL-decoded.
    std::string GetString(const engine::WebRequest& reply) const;

    /// "+" becomes a blank, "%" with two hexadecimal digits that byte, "%u" with four a UTF-16 character; runs of
    /// bytes are read as UTF-8. Anything else stays as it is.
    static std::string UrlDecode(std::string_view text);
    /// `bytes` in the named charset as UTF-8; none when the charset is unknown or the bytes are no text in it.
    static std::optional<std::string> ToUtf8(ByteView bytes, const std::string& charset);

    std::string defaultLanguage = "zh-CN";
    std::string defaultEncoding = "UTF-8";
    std::string accept = "*/*";
    std::string userAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1)";
    HttpVerb verb = HttpVerb::POST;
    std::string url;
    /// The body; with one, the request is a POST whatever `verb` says.
    std::optional<Bytes> PostData;
    /// A byte range from `startPoint` to `endPoint`, or to the end when that is 0; none when `startPoint` is 0.
    int startPoint = 0;
    int endPoint = 0;
};

} // namespace tarsk
