#pragma once

#include "engine/web/WebRequest.h"

#include <curl/curl.h>

#include <array>
#include <chrono>

namespace tarsk::engine {

/// libcurl's side of a request that is under way. libcurl may not be called from its own callbacks, so they only
/// gather; the request takes what was gathered once libcurl has returned.
class Transfer {
public:
    Transfer(CURLM* multi, const WebRequest& request, const std::string& trustedCaFile);
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer();

    int Status() const;
    std::optional<std::int64_t> ContentLength() const;
    WebRequest::Headers ResponseHeaders() const;
    std::optional<std::string> ErrorText() const;
    bool TimedOut() const { return result == CURLE_OPERATION_TIMEDOUT || silent_; }

    /// Goes on after `received` was taken. `spent` is that buffer, to be filled again.
    void Resume(Bytes spent);

    Bytes received;
    /// Set when the transfer has ended.
    std::optional<CURLcode> result;

private:
    static std::size_t Gather(char* data, std::size_t size, std::size_t count, void* self);
    static int Watch(void* self, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded);

    CURLM* multi_;
    CURL* easy_;
    curl_slist* headers_ = nullptr;
    std::array<char, CURL_ERROR_SIZE> errorText_{};
    bool paused_ = false;
    /// The bytes that have gone either way, and when the last of them went.
    curl_off_t moved_ = -1;
    std::chrono::steady_clock::time_point lastMoved_ = std::chrono::steady_clock::now();
    bool silent_ = false;
};

} // namespace tarsk::engine
