// The web module: transfers over libcurl, which the client loads with its first request.
#include "engine/web/Transfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>

namespace tarsk::engine {
namespace {

// Bytes held for the reader before a transfer pauses, 2 MiB. Gather tests it before it appends, so
// the last chunk may go past it.
constexpr std::size_t kMaxGathered = 2 << 20;
constexpr long kSocketBuffer = 256 << 10;
constexpr long kSilentSeconds = 60;
constexpr std::chrono::seconds kSilence(kSilentSeconds);

/// The whole transfer's limit in milliseconds, 0 for none; a limit too large to count is none.
long Milliseconds(double seconds) {
    // 2.5 seconds give 2500; 0.0004 gives 0.4, which is below one millisecond and so means no
    // limit.
    const double milliseconds = seconds * 1000.0;
    return milliseconds >= 1 && milliseconds < 1e12 ? static_cast<long>(milliseconds) : 0;
}

// One request on one easy handle, attached to the engine's multi handle from constructor to
// destructor. Perform drives libcurl, which calls Gather with the body and Watch with the
// progress; the reader takes `received` and gives a buffer back through Resume. libcurl keeps
// plain pointers to this object and to errorText_, so it must stay at its address.
class CurlTransfer final : public Transfer {
public:
    CurlTransfer(CURLM* multi, CURL* easy, const TransferOrder& order) : multi_(multi), easy_(easy) {
        const auto set = [this](CURLoption option, auto value) { curl_easy_setopt(easy_, option, value); };
        set(CURLOPT_URL, order.url.c_str());
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        set(CURLOPT_FOLLOWLOCATION, static_cast<long>(order.followRedirects));
        set(CURLOPT_MAXREDIRS, 16L);
        set(CURLOPT_NOSIGNAL, 1L);
        // Without this, ending a transfer waits for a name look-up that is still running.
        set(CURLOPT_QUICK_EXIT, 1L);
        set(CURLOPT_TIMEOUT_MS, Milliseconds(order.timeout));
        set(CURLOPT_CONNECTTIMEOUT, kSilentSeconds);
        // libcurl's low-speed limit would also end a transfer that is slow but never silent for as long.
        set(CURLOPT_NOPROGRESS, 0L);
        set(CURLOPT_XFERINFOFUNCTION, &CurlTransfer::Watch);
        set(CURLOPT_XFERINFODATA, this);
        set(CURLOPT_BUFFERSIZE, kSocketBuffer);
        set(CURLOPT_ERRORBUFFER, errorText_.data());
        set(CURLOPT_WRITEFUNCTION, &CurlTransfer::Gather);
        set(CURLOPT_WRITEDATA, this);
        set(CURLOPT_PRIVATE, this);
        // The system's authorities stay trusted either way: they are looked up in their folder as they are needed,
        // which spares the frame the reading of the whole bundle.
        set(CURLOPT_CAINFO, order.trustedCaFile.empty() ? nullptr : order.trustedCaFile.c_str());
        // The size goes first, because COPYPOSTFIELDS copies at once and by that size; otherwise a
        // body would end at its first zero byte.
        if (order.postData) {
            set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(order.postData->size()));
            set(CURLOPT_COPYPOSTFIELDS, order.postData->c_str());
        }
        // HEAD needs NOBODY: CUSTOMREQUEST changes only the word that is sent, and libcurl would
        // still wait for a body.
        if (order.method == "HEAD") {
            set(CURLOPT_NOBODY, 1L);
        } else if (!order.method.empty()) {
            set(CURLOPT_CUSTOMREQUEST, order.method.c_str());
        }
        // Removes the header that libcurl adds to larger posts, and with it the wait for the
        // server's "100 Continue".
        headers_ = curl_slist_append(headers_, "Expect:");
        for (const auto& [name, value] : order.headers) {
            // "Name:" would remove a header; "Name;" is how libcurl spells an empty one.
            std::string line = name;
            // An empty value for "X-Note" gives the line "X-Note;", which is sent as "X-Note:".
            line += value.empty() ? ";" : ": ";
            line += value;
            headers_ = curl_slist_append(headers_, line.c_str());
        }
        set(CURLOPT_HTTPHEADER, headers_);
        // Last, once all the options are set; the transfer moves with the engine's next Perform.
        curl_multi_add_handle(multi_, easy_);
    }

    ~CurlTransfer() override {
        // The easy handle leaves the multi handle before it is freed, and the header list goes
        // last, because libcurl uses it without copying it. The engine must still exist here, as
        // it frees the multi handle.
        curl_multi_remove_handle(multi_, easy_);
        curl_easy_cleanup(easy_);
        curl_slist_free_all(headers_);
    }

    int Status() const override {
        // Stays 0 until a response has arrived.
        long status = 0;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        return static_cast<int>(status);
    }

    std::optional<std::int64_t> ContentLength() const override {
        // libcurl reports -1 for a length it does not know, which becomes nullopt.
        curl_off_t length = -1;
        curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        return length < 0 ? std::nullopt : std::optional<std::int64_t>(length);
    }

    WebHeaders ResponseHeaders() const override {
        WebHeaders headers;
        // -1 asks for the last request, so after redirects these are the final response's headers.
        // A name that comes twice is listed twice.
        for (curl_header* header = nullptr; (header = curl_easy_nextheader(easy_, CURLH_HEADER, -1, header));) {
            headers.emplace_back(header->name, header->value);
        }
        return headers;
    }

    std::optional<std::string> ErrorText() const override {
        if (!ended || result_ == CURLE_OK) return std::nullopt;
        // Asked first, because a transfer that Watch ends carries only libcurl's general code for
        // a callback's abort. Otherwise the detailed text is used, or the code's standard text
        // when there is none.
        if (silent_) return "No data arrived for " + std::to_string(kSilentSeconds) + " seconds";
        return errorText_.front() != '\0' ? errorText_.data() : curl_easy_strerror(result_);
    }

    // Two limits count: libcurl's own, for the whole transfer or the connecting, and the silence
    // that Watch measures.
    bool TimedOut() const override { return result_ == CURLE_OPERATION_TIMEDOUT || silent_; }

    void Resume(Bytes spent) override {
        // Replaces `received`, so the reader must have taken the bytes out before. The spent
        // buffer is emptied and used again for the next ones.
        received = std::move(spent);
        received.clear();
        // The flag is cleared before the call, since unpausing can run Gather at once, and Gather
        // may pause again; clearing it afterwards would lose that and leave the transfer stopped.
        if (std::exchange(paused_, false)) curl_easy_pause(easy_, CURLPAUSE_CONT);
    }

    void End(CURLcode result) {
        result_ = result;
        ended = true;
    }

private:
    static std::size_t Gather(char* data, std::size_t size, std::size_t count, void* self) {
        auto& transfer = *static_cast<CurlTransfer*>(self);
        if (transfer.received.size() >= kMaxGathered) {
            transfer.paused_ = true;
            // libcurl keeps the refused chunk and hands it over again after Resume, so no bytes
            // are lost.
            return CURL_WRITEFUNC_PAUSE;
        }
        const ByteView bytes = AsBytes({data, size * count});
        transfer.received.insert(transfer.received.end(), bytes.begin(), bytes.end());
        return bytes.size();
    }

    // libcurl calls this regularly even when nothing moves, which lets it notice silence. Anything
    // but 0 ends the transfer.
    static int Watch(void* self, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded) {
        auto& transfer = *static_cast<CurlTransfer*>(self);
        long headers = 0;
        // Header bytes are not part of the downloaded count, so they are added; else a response
        // still sending headers would seem silent.
        curl_easy_getinfo(transfer.easy_, CURLINFO_HEADER_SIZE, &headers);
        const auto now = std::chrono::steady_clock::now();
        // A transfer that holds back for the main thread is not silent.
        if (const curl_off_t moved = downloaded + uploaded + headers; moved != transfer.moved_ || transfer.paused_) {
            // The first call always comes here, as moved_ starts at -1 and the sum is at least 0.
            // While paused, each call restarts the clock, so the reader's delay is not counted
            // after Resume either.
            transfer.moved_ = moved;
            transfer.lastMoved_ = now;
        }
        transfer.silent_ = now - transfer.lastMoved_ >= kSilence;
        return transfer.silent_ ? 1 : 0;
    }

    CURLM* multi_;
    CURL* easy_;
    curl_slist* headers_ = nullptr;
    // libcurl writes here while the easy handle lives. It starts empty, and ErrorText takes an
    // empty first character to mean no detail.
    std::array<char, CURL_ERROR_SIZE> errorText_{};
    CURLcode result_ = CURLE_OK;
    bool paused_ = false;
    /// The bytes that have gone either way, and when the last of them went.
    curl_off_t moved_ = -1;
    std::chrono::steady_clock::time_point lastMoved_ = std::chrono::steady_clock::now();
    bool silent_ = false;
};

// Owns the multi handle that its transfers share through a plain pointer, so all of them must be
// destroyed before it.
class CurlEngine final : public TransferEngine {
public:
    explicit CurlEngine(CURLM* multi) : multi_(multi) {}
    ~CurlEngine() override { curl_multi_cleanup(multi_); }

    std::unique_ptr<Transfer> Begin(const TransferOrder& order, std::string& failure) override {
        CURL* easy = curl_easy_init();
        // `failure` is written only when null is returned.
        if (!easy) {
            failure = "libcurl cannot start a transfer";
            return nullptr;
        }
        return std::make_unique<CurlTransfer>(multi_, easy, order);
    }

    void Perform() override {
        int count = 0;
        // Does what can be done without waiting, and runs Gather and Watch on the calling thread.
        curl_multi_perform(multi_, &count);
        while (const CURLMsg* message = curl_multi_info_read(multi_, &count)) {
            CurlTransfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            // Only notes the result: the handle stays attached until the transfer is destroyed, so
            // status and headers can still be read.
            transfer->End(message->data.result);
        }
    }

    // Returns early when a socket is ready; with no transfers it waits the full time.
    void Wait(int milliseconds) override { curl_multi_poll(multi_, nullptr, 0, milliseconds, nullptr); }

private:
    CURLM* multi_;
};

} // namespace
} // namespace tarsk::engine

// The module's entry point: C linkage and default visibility keep its name findable in the loaded
// library. The caller owns the engine it returns; on null, `error` holds the reason, cut to fit.
extern "C" __attribute__((visibility("default"))) tarsk::engine::TransferEngine* tarsk_open_web(char* error,
                                                                                                std::size_t errorSize) {
    const auto fail = [&](const char* reason) -> tarsk::engine::TransferEngine* {
        std::strncpy(error, reason, errorSize > 0 ? errorSize - 1 : 0);
        return nullptr;
    };
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return fail("libcurl cannot start");
    CURLM* multi = curl_multi_init();
    if (!multi) return fail("libcurl cannot start");
    try {
        return new tarsk::engine::CurlEngine(multi);
    } catch (const std::bad_alloc&) {
        // No engine was made to own the multi handle, so it is freed here.
        curl_multi_cleanup(multi);
        return fail("there is no memory for libcurl");
    }
}
