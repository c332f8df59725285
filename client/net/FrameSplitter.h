#pragma once

#include "client/net/Encrypter.h"

#include <functional>

namespace tarsk {

/// Cuts the bytes that arrive from the game server into frames and hands each on as it completes. What remains of a
/// frame that is not whole yet waits for the next bytes. A frame that cannot be split throws `Error`, after which the
/// connection is over.
///
/// Plain form: a 16-bit length, then the body of a 16-bit message id and the payload. Serial-number form: a 32-bit
/// length, then the body of a message id, a 16-bit serial number and the payload. Little-endian; with a cipher, the
/// body is enciphered and the length is not.
class FrameSplitter {
public:
    /// A longer serial-number frame ends the connection before it is buffered.
    static constexpr std::uint32_t kMaxNumberedLength = 16u << 20;

    /// `sn` is none in the plain form.
    using Sink = std::function<void(int msgId, std::optional<int> sn, Bytes payload)>;

    /// Hands on every frame that `received` completes. A frame completed before a malformed one is still handed on.
    void Receive(ByteView received, bool withMsgSN, const FrameCipher* cipher, const Sink& sink);
    /// Drops the bytes of a frame that is not whole.
    void Clear() { pending_.clear(); }
    std::size_t Pending() const { return pending_.size(); }

private:
    Bytes pending_;
};

} // namespace tarsk
