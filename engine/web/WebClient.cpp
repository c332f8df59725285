/*
 * Drives the web requests through a transfer engine that is loaded from a module when first
 * needed. Begin only queues a weak reference. Each Perform starts what is queued, moves the
 * transfers on, delivers what arrived and drops the requests that are done or destroyed. Update
 * and WorkUntil repeat that within their time limits.
 */
#include "engine/web/WebClient.h"

#include "engine/base/Module.h"
#include "engine/base/Settings.h"
#include "engine/web/Transfer.h"

#include <array>

namespace tarsk::engine {
namespace {

/// Its reason when it does not load.
std::unique_ptr<TransferEngine> LoadTransferEngine(std::string& failure) try {
    const auto open =
        reinterpret_cast<OpenTransferEngine>(ModuleEntry(LoadModule("libtarsk-web.so"), "tarsk_open_web"));
    std::array<char, 256> reason{};
    std::unique_ptr<TransferEngine> engine(open(reason.data(), reason.size()));
    if (!engine) failure = reason.data();
    return engine;
} catch (const Error& error) {
    failure = error.what();
    return nullptr;
}

} // namespace

using namespace std::chrono;

WebClient::WebClient() = default;

WebClient::~WebClient() {
    AbortAll();
}

void WebClient::Begin(WebRequest& request) {
    requests_.push_back(request.weak_from_this());
}

void WebClient::StartSent() {
    // By index, since a failure's callback may send another request.
    for (std::size_t i = 0; i < requests_.size(); ++i) {
        const auto request = requests_[i].lock();
        // Skips requests that already have a transfer or a reason for not starting, so running
        // this every round starts each one only once.
        if (!request || request->IsDone() || request->transfer_ || request->unstarted_) continue;
        // A failed load is final: `failure_` stays set, and later requests get the same reason
        // without another attempt.
        if (!engine_ && !failure_) {
            std::string reason;
            engine_ = LoadTransferEngine(reason);
            if (!engine_) failure_ = "cannot load the web module: " + reason;
        }
        if (failure_) {
            // Only noted here; the request's Deliver turns it into the error and runs the
            // callback.
            request->unstarted_ = *failure_;
            continue;
        }
        const TransferOrder order{request->url,
                                  request->method,
                                  request->postData,
                                  request->requestHeaders_,
                                  request->timeout,
                                  request->followRedirects,
                                  Settings::Current().File("trustedCaFile").value_or("")};
        std::string reason;
        request->transfer_ = engine_->Begin(order, reason);
        if (!request->transfer_) request->unstarted_ = reason;
    }
}

void WebClient::AbortAll() {
    for (const auto& entry : std::exchange(requests_, {})) {
        if (const auto request = entry.lock()) request->Abort();
    }
}

void WebClient::Update() {
    // The time is checked after a round, so a long round can overrun the 6 milliseconds.
    const Deadline deadline = steady_clock::now() + milliseconds(6);
    while (!requests_.empty() && Perform() && steady_clock::now() < deadline) continue;
}

void WebClient::WorkUntil(Deadline deadline) {
    while (!requests_.empty()) {
        // Rounded up, so 0.3 milliseconds left becomes a wait of up to 1 instead of a busy loop of
        // zero waits.
        const auto left = ceil<milliseconds>(deadline - steady_clock::now());
        if (left <= milliseconds(0)) return;
        if (Perform()) continue;
        if (!engine_) return;
        engine_->Wait(static_cast<int>(left.count()));
    }
}

bool WebClient::Perform() {
    StartSent();
    if (engine_) engine_->Perform();

    bool delivered = false;
    // By index, since a callback may send another request.
    for (std::size_t i = 0; i < requests_.size(); ++i) {
        // Deliver stands before the `||`, so it still runs for the requests after one that has
        // delivered.
        if (const auto request = requests_[i].lock()) delivered = request->Deliver() || delivered;
    }
    // Removal waits until the loop is over, since it would shift the entries that the loop
    // indexes.
    std::erase_if(requests_, [](const auto& entry) { return entry.expired() || entry.lock()->IsDone(); });
    return delivered;
}

} // namespace tarsk::engine
