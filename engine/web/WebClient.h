#pragma once

#include "engine/base/Service.h"
#include "engine/web/WebRequest.h"

#include <chrono>

namespace tarsk::engine {

/// Carries out the web requests, all on the main thread and without blocking it, and keeps connections for reuse.
/// Besides the system's authorities it trusts the certificates in the file that the setting "trustedCaFile" names.
class WebClient final : public Service<WebClient> {
public:
    using Deadline = std::chrono::steady_clock::time_point;

    ~WebClient();

    /// A frame's share: moves the transfers on for as long as data keeps coming, but for a few milliseconds at most.
    void Update();
    /// Spends the time between two frames on the transfers. Returns early when there are none.
    void WorkUntil(Deadline deadline);
    void AbortAll();

private:
    friend class WebRequest;

    std::unique_ptr<Transfer> Begin(WebRequest& request);
    /// True when any request got something.
    bool Perform();

    /// libcurl's multi handle, made for the first request.
    void* multi_ = nullptr;
    std::vector<std::weak_ptr<WebRequest>> requests_;
};

} // namespace tarsk::engine
