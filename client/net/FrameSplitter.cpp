#include "client/net/FrameSplitter.h"

namespace tarsk {
namespace {

std::uint32_t ReadLittle(const std::uint8_t* at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | at[i];
    return value;
}

} // namespace

void FrameSplitter::Receive(ByteView received, bool withMsgSN, const FrameCipher* cipher, const Sink& sink) {
    pending_.insert(pending_.end(), received.begin(), received.end());
    const int fieldSize = withMsgSN ? 4 : 2;
    const std::size_t headSize = withMsgSN ? 4 : 2;
    std::size_t position = 0;
    // Whatever happens, what was consumed goes, so that a throw leaves no frame to be handed on twice.
    struct Compact {
        Bytes& bytes;
        std::size_t& position;
        ~Compact() { bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(position)); }
    } compact{pending_, position};

    // A length field alone waits for more, even a length of 0.
    while (pending_.size() - position > static_cast<std::size_t>(fieldSize)) {
        const std::uint32_t length = ReadLittle(pending_.data() + position, fieldSize);
        if (length == 0) {
            position += fieldSize;
            continue;
        }
        if (length < headSize) throw Error("a frame of {} bytes is shorter than its head", length);
        if (withMsgSN && length > kMaxNumberedLength) throw Error("a frame of {} bytes is too long", length);
        if (pending_.size() - position - fieldSize < length) break;

        std::uint8_t* body = pending_.data() + position + fieldSize;
        if (cipher) cipher->Apply({body, length});
        const int msgId = static_cast<int>(ReadLittle(body, 2));
        const std::optional<int> sn =
            withMsgSN ? std::optional(static_cast<int>(ReadLittle(body + 2, 2))) : std::nullopt;
        Bytes payload(body + headSize, body + length);
        position += fieldSize + length;
        sink(msgId, sn, std::move(payload));
    }
}

} // namespace tarsk
