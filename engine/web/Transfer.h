#pragma once

#include "engine/base/Bytes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarsk::engine {

using WebHeaders = std::vector<std::pair<std::string, std::string>>;

/// What a request asks of the wire.
struct TransferOrder {
    std::string url;
    /// Empty for a GET, or for a POST with `postData`; "HEAD" asks for the status and the headers alone.
    std::string method;
    std::optional<std::string> postData;
    WebHeaders headers;
    /// Seconds for the whole transfer; 0 for no limit.
    double timeout = 0;
    bool followRedirects = true;
    /// Certificates that are trusted besides the system's authorities; none when empty.
    std::string trustedCaFile;
};

/// A request's transfer under way in the web module. The module may not be called from its own callbacks, so they
/// only gather; the request takes what was gathered once the module has returned.
class Transfer {
public:
    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    virtual ~Transfer() = default;

    /// 0 until a reply has begun.
    virtual int Status() const = 0;
    virtual std::optional<std::int64_t> ContentLength() const = 0;
    virtual WebHeaders ResponseHeaders() const = 0;
    /// Why it failed, once it has ended; none when it succeeded.
    virtual std::optional<std::string> ErrorText() const = 0;
    virtual bool TimedOut() const = 0;
    /// Goes on after `received` was taken. `spent` is that buffer, to be filled again.
    virtual void Resume(Bytes spent) = 0;

    Bytes received;
    bool ended = false;
};

/// The web module, which alone links the HTTP library: starting the client loads none of its many libraries, and the
/// first transfer loads it. It carries out transfers on the thread that calls it.
class TransferEngine {
public:
    TransferEngine() = default;
    TransferEngine(const TransferEngine&) = delete;
    TransferEngine& operator=(const TransferEngine&) = delete;
    virtual ~TransferEngine() = default;

    /// None, with the reason in `failure`, when the transfer cannot start.
    virtual std::unique_ptr<Transfer> Begin(const TransferOrder& order, std::string& failure) = 0;
    /// Moves every transfer on without waiting, and marks those that have ended.
    virtual void Perform() = 0;
    /// Waits for up to that long for any transfer to have something to do.
    virtual void Wait(int milliseconds) = 0;
};

/// The module's one entry point, "tarsk_open_web": none with the reason in `error` when it cannot start.
using OpenTransferEngine = TransferEngine* (*)(char* error, std::size_t errorSize);

} // namespace tarsk::engine
