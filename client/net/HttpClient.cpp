#include "client/net/HttpClient.h"

#include "client/core/GameConfig.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/web/WebRequest.h"

#include <iconv.h>

#include <fstream>
#include <limits>

namespace tarsk {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// The value of `count` hexadecimal digits at `at`, or none.
std::optional<unsigned> Hex(std::string_view text, std::size_t at, std::size_t count) {
    if (at + count > text.size()) return std::nullopt;
    unsigned value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        const int digit = HexDigit(text[i]);
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return value;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

/// The charset that the reply names: in its content type, else in its body, up to the next quote.
std::optional<std::string> CharsetOf(ByteView body, const std::optional<std::string>& contentType) {
    constexpr std::string_view marker = "charset=";
    if (contentType) {
        if (const std::size_t at = contentType->find(marker); at != std::string::npos) {
            return std::string(engine::Trim(std::string_view(*contentType).substr(at + marker.size())));
        }
    }
    const std::string_view text = engine::AsText(body);
    const std::size_t at = text.find(marker);
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view name = text.substr(at + marker.size());
    name = name.substr(0, name.find('"'));
    while (!name.empty() && (name.back() == '>' || name.back() == '"')) name.remove_suffix(1);
    return std::string(name);
}

/// The host of an address, in lower case and without its port: what a cookie belongs to.
std::string HostOf(std::string_view address) {
    if (const std::size_t scheme = address.find("://"); scheme != std::string_view::npos) {
        address.remove_prefix(scheme + 3);
    }
    address = address.substr(0, address.find_first_of("/?#"));
    if (const std::size_t user = address.rfind('@'); user != std::string_view::npos) address.remove_prefix(user + 1);
    if (address.starts_with('[')) {
        address = address.substr(0, address.find(']') + 1);
    } else {
        address = address.substr(0, address.find(':'));
    }
    return engine::Lower(address);
}

/// The name and value of a "Set-Cookie" header; its attributes are not kept.
std::optional<std::pair<std::string, std::string>> ParseCookie(std::string_view header) {
    const std::string_view pair = header.substr(0, header.find(';'));
    const std::size_t equals = pair.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view name = engine::Trim(pair.substr(0, equals));
    if (name.empty()) return std::nullopt;
    return std::pair(std::string(name), std::string(engine::Trim(pair.substr(equals + 1))));
}

/// A reply larger than this fails, so that a peer cannot exhaust the memory.
constexpr std::size_t kMaxReply = 256 << 20;

} // namespace

/// Gathers a reply's body piece by piece and tells the client's listener of each.
class HttpClient::Gatherer final : public engine::DownloadHandler {
public:
    explicit Gatherer(HttpClient& client) : DownloadHandler(4096), client_(client) {}

    void ReceiveContentLength(std::int64_t length) override {
        total_ = static_cast<int>(std::min<std::int64_t>(length, std::numeric_limits<int>::max()));
    }

    bool ReceiveData(ByteView chunk) override {
        if (bytes.size() + chunk.size() > kMaxReply) {
            tooLarge = true;
        } else {
            bytes.insert(bytes.end(), chunk.begin(), chunk.end());
        }
        got_ += chunk.size();
        if (client_.StatusUpdate) {
            client_.StatusUpdate(
                {static_cast<int>(std::min<std::size_t>(got_, std::numeric_limits<int>::max())), total_});
        }
        return true;
    }

    Bytes bytes;
    bool tooLarge = false;

private:
    HttpClient& client_;
    std::size_t got_ = 0;
    int total_ = -1;
};

HttpClient::HttpUploadingFile::HttpUploadingFile(std::string file, std::string field)
    : fileName(std::move(file)), fieldName(std::move(field)), data(engine::ReadFile(fileName)) {}

HttpClient::HttpClient(const HttpClient& other)
    : keepContext(other.keepContext), defaultLanguage(other.defaultLanguage), defaultEncoding(other.defaultEncoding),
      accept(other.accept), userAgent(other.userAgent), verb(other.verb), context(other.context), url(other.url),
      startPoint(other.startPoint), endPoint(other.endPoint), StatusUpdate(other.StatusUpdate),
      PostData(other.PostData) {}

HttpClient& HttpClient::operator=(const HttpClient& other) {
    if (this == &other) return *this;
    HttpClient copy(other);
    if (request_) request_->Abort();
    request_.reset();
    responseHeaders.reset();
    keepContext = copy.keepContext;
    defaultLanguage = std::move(copy.defaultLanguage);
    defaultEncoding = std::move(copy.defaultEncoding);
    accept = std::move(copy.accept);
    userAgent = std::move(copy.userAgent);
    verb = copy.verb;
    context = std::move(copy.context);
    url = std::move(copy.url);
    startPoint = copy.startPoint;
    endPoint = copy.endPoint;
    StatusUpdate = std::move(copy.StatusUpdate);
    PostData = std::move(copy.PostData);
    return *this;
}

HttpClient::~HttpClient() {
    // Its completion refers to this client.
    if (request_) request_->Abort();
}

std::shared_ptr<engine::WebRequest> HttpClient::CreateRequest() {
    auto request = std::make_shared<engine::WebRequest>(url);
    request->followRedirects = false;
    request->timeout = static_cast<float>(GameConfig::Current().httpTimeout);
    request->SetRequestHeader("Accept-Language", defaultLanguage);
    request->SetRequestHeader("Accept", accept);
    request->SetRequestHeader("User-Agent", userAgent);
    request->SetRequestHeader("Connection", "close");
    if (context.cookies) {
        const std::string host = HostOf(url);
        std::string cookies;
        for (const Cookie& cookie : *context.cookies) {
            if (cookie.host != host) continue;
            cookies += (cookies.empty() ? "" : "; ") + cookie.name + "=" + cookie.value;
        }
        if (!cookies.empty()) request->SetRequestHeader("Cookie", cookies);
    }
    if (context.referer && !context.referer->empty()) request->SetRequestHeader("Referer", *context.referer);
    if (verb == HttpVerb::HEAD) {
        request->method = "HEAD";
    } else {
        if (PostData && !PostData->empty()) verb = HttpVerb::POST;
        if (verb == HttpVerb::POST) {
            request->postData = std::string(engine::AsText(PostData.value_or(Bytes())));
            request->SetRequestHeader("Content-Type", "application/x-www-form-urlencoded");
        }
    }
    if (startPoint != 0) {
        request->SetRequestHeader("Range", endPoint != 0 ? fmt::format("bytes={}-{}", startPoint, endPoint)
                                                         : fmt::format("bytes={}-", startPoint));
    }
    if (request_) request_->Abort();
    request_ = request;
    return request;
}

void HttpClient::TakeReply(const engine::WebRequest& reply) {
    responseHeaders = reply.ResponseHeaders();
    if (!keepContext) return;
    const std::string host = HostOf(reply.url);
    for (const auto& [name, value] : reply.ResponseHeaders()) {
        if (engine::Lower(name) != "set-cookie") continue;
        const auto cookie = ParseCookie(value);
        if (!cookie) continue;
        if (!context.cookies) context.cookies.emplace();
        std::erase_if(*context.cookies,
                      [&](const Cookie& held) { return held.name == cookie->first && held.host == host; });
        context.cookies->push_back({cookie->first, cookie->second, host});
    }
    context.referer = reply.url;
}

void HttpClient::GetBytes(std::function<void(Reply)> done) {
    const std::shared_ptr<engine::WebRequest> request = CreateRequest();
    auto gatherer = std::make_shared<Gatherer>(*this);
    request->downloadHandler = gatherer;
    engine::WebRequest* sent = request.get();
    request->completed = [this, sent, gatherer, done = std::move(done)] {
        TakeReply(*sent);
        Reply reply;
        if (std::optional<std::string> failure = sent->Failure()) {
            reply.failure = std::move(failure);
        } else if (gatherer->tooLarge) {
            reply.failure = "The reply is too large";
        } else {
            reply.bytes = std::move(gatherer->bytes);
        }
        if (done) done(std::move(reply));
    };
    try {
        request->Send();
    } catch (...) {
        // The completion holds what may hold this client.
        request->completed = nullptr;
        throw;
    }
}

// NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks): the analyser loses a std::function once it is moved into the
// request's completion, and takes each of these calls for a leak.
void HttpClient::GetString(std::function<void(std::optional<std::string>)> done) {
    GetBytes([this, done = std::move(done)](Reply reply) {
        if (!done) return;
        if (reply.failure) return done(std::nullopt);
        done(DecodeString(reply.bytes, ResponseHeader("Content-Type")));
    });
}

void HttpClient::GetString(const std::string& encoding, std::function<void(std::optional<std::string>)> done) {
    GetBytes([encoding, done = std::move(done)](Reply reply) {
        if (!done) return;
        done(reply.failure ? std::nullopt : ToUtf8(reply.bytes, encoding));
    });
}

void HttpClient::SaveAsFile(const engine::Path& fileName, FileExistsAction existsAction,
                            std::function<void(bool)> done) {
    GetBytes([fileName, existsAction, done = std::move(done)](Reply reply) {
        const bool refused = existsAction == FileExistsAction::Cancel && std::filesystem::exists(fileName);
        const bool written = !reply.failure && !refused && engine::Contain([&] {
            if (existsAction == FileExistsAction::Append) {
                std::ofstream file(fileName, std::ios::binary | std::ios::app);
                file.write(reinterpret_cast<const char*>(reply.bytes.data()),
                           static_cast<std::streamsize>(reply.bytes.size()));
                file.flush();
                if (!file) throw Error("{} cannot be written", fileName.string());
            } else {
                // Replaced whole: a longer old file leaves no tail behind.
                engine::ReplaceFile(fileName, reply.bytes);
            }
        });
        if (done) done(written);
    });
}

// NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)

std::optional<std::string> HttpClient::ResponseHeader(std::string_view name) const {
    if (!responseHeaders) return std::nullopt;
    const std::string wanted = engine::Lower(name);
    for (const auto& [held, value] : *responseHeaders) {
        if (engine::Lower(held) == wanted) return value;
    }
    return std::nullopt;
}

void HttpClient::Reset() {
    verb = HttpVerb::GET;
    PostData.reset();
    responseHeaders.reset();
    startPoint = 0;
    endPoint = 0;
}

std::string HttpClient::DecodeString(ByteView body, const std::optional<std::string>& contentType) const {
    std::optional<std::string> text;
    if (const std::optional<std::string> charset = CharsetOf(body, contentType)) text = ToUtf8(body, *charset);
    if (!text) text = ToUtf8(body, defaultEncoding);
    if (!text) text = engine::ToText(body);
    return UrlDecode(*text);
}

std::optional<std::string> HttpClient::ToUtf8(ByteView bytes, const std::string& charset) {
    if (charset.empty()) return std::nullopt;
    const iconv_t converter = iconv_open("UTF-8", charset.c_str());
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the interface's own mark of failure.
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out(bytes.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(reinterpret_cast<const char*>(bytes.data()));
    std::size_t inLeft = bytes.size();
    char* to = out.data();
    std::size_t outLeft = out.size();
    const std::size_t result = iconv(converter, &in, &inLeft, &to, &outLeft);
    iconv_close(converter);
    if (result == static_cast<std::size_t>(-1)) return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

std::string HttpClient::UrlDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
            continue;
        }
        if (c == '%') {
            if (const auto unit = text.substr(i + 1, 1) == "u" ? Hex(text, i + 2, 4) : std::nullopt) {
                char32_t code = *unit;
                // A surrogate pair makes one character.
                if (code >= 0xD800 && code < 0xDC00 && text.substr(i + 6, 2) == "%u") {
                    if (const auto low = Hex(text, i + 8, 4); low && *low >= 0xDC00 && *low < 0xE000) {
                        code = 0x10000 + ((code - 0xD800) << 10) + (*low - 0xDC00);
                        i += 6;
                    }
                }
                AppendUtf8(out, code);
                i += 5;
                continue;
            }
            if (const auto byte = Hex(text, i + 1, 2)) {
                out += static_cast<char>(*byte);
                i += 2;
                continue;
            }
        }
        // A '%' that starts no escape stands as it is, too.
        out += c;
    }
    return out;
}

} // namespace tarsk
