#pragma once

#include "engine/base/Bytes.h"
#include "engine/base/Description.h"

namespace tarsk::engine {

class WebRequest;

/// Takes a reply's body as it arrives, instead of the request keeping it in memory. It is called on the main thread,
/// when the reply's status and headers are known. A step that throws is logged and aborts the request.
/// The request owns its handler, so a handler that refers back holds a `std::weak_ptr`.
class DownloadHandler {
public:
    virtual ~DownloadHandler() = default;

    /// Before the first data, when the reply states its length.
    virtual void ReceiveContentLength(std::int64_t /*length*/) {}
    /// False aborts the request.
    virtual bool ReceiveData(ByteView chunk) = 0;
    /// The transfer is over, whole or not: the request's `ErrorText` tells. Not called after an abort.
    virtual void CompleteContent() {}

    /// The most bytes in one chunk.
    std::size_t ChunkSize() const { return chunkSize_; }

    static void Describe(auto& type) { type.Class("Engine.DownloadHandler"); }

protected:
    explicit DownloadHandler(std::size_t chunkSize) : chunkSize_(chunkSize) {}

    /// How a reply to a request for the bytes from `held` on fits the `held` bytes that a resumed download keeps.
    enum class ReplyFit {
        /// It follows them: the asked-for range, the first bytes of all, or an error page, which is never kept.
        Follows,
        /// It is the whole file, which starts again.
        Restarts,
        /// It is a range from elsewhere in the file, which cannot follow them at all.
        Elsewhere,
    };
    /// Without a request, the reply reads as a whole file.
    static ReplyFit FitOf(const WebRequest* request, std::int64_t held);

private:
    std::size_t chunkSize_;
};

} // namespace tarsk::engine
