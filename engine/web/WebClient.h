#pragma once

#include "engine/base/Service.h"
#include "engine/web/WebRequest.h"

#include <chrono>

namespace tarsk::engine {

class TransferEngine;

/// Carries out the web requests, all on the main thread and without blocking it, and keeps connections for reuse.
/// Besides the system's authorities it trusts the certificates in the file that the setting "trustedCaFile" names.
///
/// A request's transfer starts with the next frame's share, which loads the module that carries transfers out when the
/// first one starts. So the client's start loads none of the many libraries that it brings, and requests that it
/// sends go out no later than they would have. Should the module not load, they fail with the reason.
class WebClient final : public Service<WebClient> {
public:
    using Deadline = std::chrono::steady_clock::time_point;

    WebClient();
    ~WebClient();
    /// Whether a transfer has loaded the module.
    bool IsModuleLoaded() const { return engine_ != nullptr; }
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    /// A frame's share: moves the transfers on for as long as data keeps coming, but for a few milliseconds at most.
    void Update();
    /// Spends the time between two frames on the transfers. Returns early when there are none.
    void WorkUntil(Deadline deadline);
    void AbortAll();

private:
    friend class WebRequest;

    void Begin(WebRequest& request);
    /// Starts the transfers of the requests that were sent since, loading the module for the first.
    void StartSent();
    /// True when any request got something.
    bool Perform();

    std::unique_ptr<TransferEngine> engine_;
    /// Why the module did not load.
    std::optional<std::string> failure_;
    std::vector<std::weak_ptr<WebRequest>> requests_;
};

} // namespace tarsk::engine
