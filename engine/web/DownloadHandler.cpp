/*
 * Judges from the status and the reported range whether a reply continues the bytes that a
 * download already holds.
 */
#include "engine/web/DownloadHandler.h"

#include "engine/base/Text.h"
#include "engine/web/WebRequest.h"

#include <charconv>

namespace tarsk::engine {
namespace {

/// The first byte of a "Content-Range" value such as "bytes 100-199/200".
std::optional<std::int64_t> RangeStart(const std::optional<std::string>& header) {
    if (!header) return std::nullopt;
    const std::string_view text = Trim(*header);
    if (!text.starts_with("bytes ")) return std::nullopt;
    const std::string_view range = Trim(text.substr(6));
    std::int64_t start = 0;
    const auto [end, failure] = std::from_chars(range.data(), range.data() + range.size(), start);
    if (failure != std::errc() || end == range.data() + range.size() || *end != '-') return std::nullopt;
    return start;
}

} // namespace

DownloadHandler::ReplyFit DownloadHandler::FitOf(const WebRequest* request, std::int64_t held) {
    const int status = request ? request->ResponseCode() : 200;
    if (status >= 300 || held == 0) return ReplyFit::Follows;
    if (status != 206) return ReplyFit::Restarts;
    // A missing or unreadable range also counts as Elsewhere. The request is not null here, since
    // a null one reads as status 200 above.
    return RangeStart(request->ResponseHeader("Content-Range")) == held ? ReplyFit::Follows : ReplyFit::Elsewhere;
}

} // namespace tarsk::engine
