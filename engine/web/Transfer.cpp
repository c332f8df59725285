/*
 * Runs one HTTP transfer on a libcurl easy handle that is attached to a multi handle given from
 * outside. The constructor sets the options and adds the handle; after that libcurl calls Gather
 * with body bytes and Watch with progress. Gather pauses the transfer once enough bytes wait in
 * `received`, and Resume empties that buffer and lets it go on. The other methods read the outcome
 * from the handle.
 */
#include "engine/web/Transfer.h"

#include "engine/base/Error.h"
#include "engine/base/Math.h"

namespace tarsk::engine {
namespace {

constexpr std::size_t kMaxGathered = 2 << 20;
constexpr long kSocketBuffer = 256 << 10;
constexpr long kSilentSeconds = 60;
constexpr std::chrono::seconds kSilence(kSilentSeconds);

} // namespace

// libcurl keeps pointers to this object and its error buffer, so the object must stay at its
// address until the handle is cleaned up. A timeout of 2.5 seconds becomes 2500 milliseconds, and
// a negative one becomes 0, which means no limit.
Transfer::Transfer(CURLM* multi, const WebRequest& request, const std::string& trustedCaFile)
    : multi_(multi), easy_(curl_easy_init()) {
    if (!easy_) throw Error("libcurl cannot start a transfer");
    const auto set = [this](CURLoption option, auto value) { curl_easy_setopt(easy_, option, value); };
    set(CURLOPT_URL, request.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, static_cast<long>(request.followRedirects));
    set(CURLOPT_MAXREDIRS, 16L);
    set(CURLOPT_NOSIGNAL, 1L);
    // Without this, ending a transfer waits for a name look-up that is still running.
    set(CURLOPT_QUICK_EXIT, 1L);
    set(CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(0, Truncate(request.timeout * 1000.0))));
    set(CURLOPT_CONNECTTIMEOUT, kSilentSeconds);
    // libcurl's low-speed limit would also end a transfer that is slow but never silent for as long.
    set(CURLOPT_NOPROGRESS, 0L);
    set(CURLOPT_XFERINFOFUNCTION, &Transfer::Watch);
    set(CURLOPT_XFERINFODATA, this);
    set(CURLOPT_BUFFERSIZE, kSocketBuffer);
    set(CURLOPT_ERRORBUFFER, errorText_.data());
    set(CURLOPT_WRITEFUNCTION, &Transfer::Gather);
    set(CURLOPT_WRITEDATA, this);
    set(CURLOPT_PRIVATE, this);
    // The system's authorities stay trusted either way: they are looked up in their folder as they are needed, which
    // spares the frame the reading of the whole bundle.
    set(CURLOPT_CAINFO, trustedCaFile.empty() ? nullptr : trustedCaFile.c_str());
    // The size must be set before the body: libcurl copies that many bytes, so a body with zero
    // bytes in it is sent whole.
    if (request.postData) {
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.postData->size()));
        set(CURLOPT_COPYPOSTFIELDS, request.postData->c_str());
    }
    // A custom method only changes the word that is sent, and libcurl would still wait for a body
    // after a HEAD, hence the separate option.
    if (request.method == "HEAD") {
        set(CURLOPT_NOBODY, 1L);
    } else if (!request.method.empty()) {
        set(CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    // The empty value removes the "Expect: 100-continue" that libcurl may add to a larger post,
    // which would hold the body back until the server answers.
    headers_ = curl_slist_append(headers_, "Expect:");
    for (const auto& [name, value] : request.requestHeaders_) {
        // "Name:" would remove a header; "Name;" is how libcurl spells an empty one.
        const std::string line = value.empty() ? name + ";" : fmt::format("{}: {}", name, value);
        headers_ = curl_slist_append(headers_, line.c_str());
    }
    set(CURLOPT_HTTPHEADER, headers_);
    curl_multi_add_handle(multi_, easy_);
}

Transfer::~Transfer() {
    // The handle must leave the multi handle before its cleanup. libcurl does not copy the header
    // list, so that is freed last.
    curl_multi_remove_handle(multi_, easy_);
    curl_easy_cleanup(easy_);
    curl_slist_free_all(headers_);
}

std::size_t Transfer::Gather(char* data, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    // Checked before the chunk is added, so `received` can pass 2 MiB by one chunk. On a pause
    // libcurl keeps the refused chunk and delivers it again later, so it must not be stored here.
    if (transfer.received.size() >= kMaxGathered) {
        transfer.paused_ = true;
        return CURL_WRITEFUNC_PAUSE;
    }
    const ByteView bytes = AsBytes({data, size * count});
    transfer.received.insert(transfer.received.end(), bytes.begin(), bytes.end());
    return bytes.size();
}

int Transfer::Watch(void* self, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded) {
    auto& transfer = *static_cast<Transfer*>(self);
    long headers = 0;
    // The progress figures leave out the headers, so these are added for a reply that has sent
    // nothing else yet.
    curl_easy_getinfo(transfer.easy_, CURLINFO_HEADER_SIZE, &headers);
    const auto now = std::chrono::steady_clock::now();
    // A transfer that holds back for the main thread is not silent.
    if (const curl_off_t moved = downloaded + uploaded + headers; moved != transfer.moved_ || transfer.paused_) {
        transfer.moved_ = moved;
        transfer.lastMoved_ = now;
    }
    // A result other than 0 makes libcurl abort the transfer; `silent_` keeps the reason for
    // ErrorText.
    transfer.silent_ = now - transfer.lastMoved_ >= kSilence;
    return transfer.silent_ ? 1 : 0;
}

void Transfer::Resume(Bytes spent) {
    received = std::move(spent);
    received.clear();
    // libcurl may call Gather before this returns, so the buffer is emptied and `paused_` cleared
    // first.
    if (std::exchange(paused_, false)) curl_easy_pause(easy_, CURLPAUSE_CONT);
}

int Transfer::Status() const {
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    return static_cast<int>(status);
}

std::optional<std::int64_t> Transfer::ContentLength() const {
    curl_off_t length = -1;
    curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    // libcurl reports -1 for an unknown length, so 0 remains a real length.
    return length < 0 ? std::nullopt : std::optional<std::int64_t>(length);
}

WebRequest::Headers Transfer::ResponseHeaders() const {
    WebRequest::Headers headers;
    // The -1 selects the last request, so after a redirect these are the final reply's headers.
    for (curl_header* header = nullptr; (header = curl_easy_nextheader(easy_, CURLH_HEADER, -1, header));) {
        headers.emplace_back(header->name, header->value);
    }
    return headers;
}

std::optional<std::string> Transfer::ErrorText() const {
    if (!result || result == CURLE_OK) return std::nullopt;
    // Asked first, since libcurl itself would only report that a callback aborted the transfer.
    if (silent_) return fmt::format("No data arrived for {} seconds", kSilentSeconds);
    return errorText_.front() != '\0' ? errorText_.data() : curl_easy_strerror(*result);
}

} // namespace tarsk::engine
