#include "client/net/HttpClient.h"

#include "client/core/GameConfig.h"
#include "engine/base/Text.h"
#include "engine/web/WebRequest.h"

#include <iconv.h>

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
std::optional<std::string> CharsetOf(const engine::WebRequest& reply) {
    constexpr std::string_view marker = "charset=";
    if (const std::optional<std::string> type = reply.ResponseHeader("Content-Type")) {
        if (const std::size_t at = type->find(marker); at != std::string::npos) {
            return std::string(engine::Trim(std::string_view(*type).substr(at + marker.size())));
        }
    }
    const std::string_view body = engine::AsText(reply.Body());
    const std::size_t at = body.find(marker);
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view name = body.substr(at + marker.size());
    name = name.substr(0, name.find('"'));
    while (!name.empty() && (name.back() == '>' || name.back() == '"')) name.remove_suffix(1);
    return std::string(name);
}

} // namespace

std::shared_ptr<engine::WebRequest> HttpClient::CreateRequest() const {
    auto request = std::make_shared<engine::WebRequest>(url);
    request->followRedirects = false;
    request->timeout = static_cast<float>(GameConfig::Current().httpTimeout);
    request->SetRequestHeader("Accept-Language", defaultLanguage);
    request->SetRequestHeader("Accept", accept);
    request->SetRequestHeader("User-Agent", userAgent);
    request->SetRequestHeader("Connection", "close");
    if (PostData || verb == HttpVerb::POST) {
        request->postData = std::string(engine::AsText(PostData.value_or(Bytes())));
        request->SetRequestHeader("Content-Type", "application/x-www-form-urlencoded");
    }
    if (startPoint != 0) {
        request->SetRequestHeader("Range", endPoint != 0 ? fmt::format("bytes={}-{}", startPoint, endPoint)
                                                         : fmt::format("bytes={}-", startPoint));
    }
    return request;
}

std::string HttpClient::GetString(const engine::WebRequest& reply) const {
    std::optional<std::string> text;
    if (const std::optional<std::string> charset = CharsetOf(reply)) text = ToUtf8(reply.Body(), *charset);
    if (!text) text = ToUtf8(reply.Body(), defaultEncoding);
    if (!text) text = reply.Text();
    return UrlDecode(*text);
}

std::optional<std::string> HttpClient::ToUtf8(ByteView bytes, const std::string& charset) {
    if (charset.empty()) return std::nullopt;
    const iconv_t converter = iconv_open("UTF-8", charset.c_str());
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
        } else if (c != '%') {
            out += c;
        } else if (const auto unit = text.substr(i + 1, 1) == "u" ? Hex(text, i + 2, 4) : std::nullopt) {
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
        } else if (const auto byte = Hex(text, i + 1, 2)) {
            out += static_cast<char>(*byte);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace tarsk
