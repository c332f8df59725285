#include "engine/web/WebClient.h"

#include "engine/base/Settings.h"
#include "engine/web/Transfer.h"

namespace tarsk::engine {

using namespace std::chrono;

WebClient::~WebClient() {
    AbortAll();
    if (multi_) curl_multi_cleanup(multi_);
}

std::unique_ptr<Transfer> WebClient::Begin(WebRequest& request) {
    if (!multi_) multi_ = curl_multi_init();
    if (!multi_) throw Error("libcurl cannot start");
    auto transfer = std::make_unique<Transfer>(multi_, request, Settings::Current().File("trustedCaFile").value_or(""));
    requests_.push_back(request.weak_from_this());
    return transfer;
}

void WebClient::AbortAll() {
    for (const auto& entry : std::exchange(requests_, {})) {
        if (const auto request = entry.lock()) request->Abort();
    }
}

void WebClient::Update() {
    const Deadline deadline = steady_clock::now() + milliseconds(6);
    while (!requests_.empty() && Perform() && steady_clock::now() < deadline) continue;
}

void WebClient::WorkUntil(Deadline deadline) {
    while (!requests_.empty()) {
        const auto left = ceil<milliseconds>(deadline - steady_clock::now());
        if (left <= milliseconds(0)) return;
        if (!Perform()) curl_multi_poll(multi_, nullptr, 0, static_cast<int>(left.count()), nullptr);
    }
}

bool WebClient::Perform() {
    int count = 0;
    curl_multi_perform(multi_, &count);
    while (const CURLMsg* message = curl_multi_info_read(multi_, &count)) {
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        transfer->result = message->data.result;
    }

    bool delivered = false;
    // By index, since a callback may send another request.
    for (std::size_t i = 0; i < requests_.size(); ++i) {
        if (const auto request = requests_[i].lock()) delivered = request->Deliver() || delivered;
    }
    std::erase_if(requests_, [](const auto& entry) { return entry.expired() || entry.lock()->IsDone(); });
    return delivered;
}

} // namespace tarsk::engine
