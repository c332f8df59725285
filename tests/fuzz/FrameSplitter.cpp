#include "client/net/FrameSplitter.h"

#include <cstdlib>

using namespace tarsk;

namespace {

struct Outcome {
    std::vector<std::tuple<int, std::optional<int>, Bytes>> frames;
    bool failed = false;
    bool operator==(const Outcome&) const = default;
};

/// Feeds `stream` in pieces whose sizes come from `cuts`, until a frame cannot be split.
Outcome Feed(ByteView stream, ByteView cuts, bool withSN, const FrameCipher* cipher) {
    FrameSplitter splitter;
    Outcome outcome;
    const auto sink = [&](int msgId, std::optional<int> sn, Bytes payload) {
        outcome.frames.emplace_back(msgId, sn, std::move(payload));
    };
    std::size_t at = 0;
    for (std::size_t cut = 0; at < stream.size(); ++cut) {
        const std::size_t size = cuts.empty() ? stream.size() : 1 + cuts[cut % cuts.size()] % 64;
        const ByteView piece = stream.subspan(at, std::min(size, stream.size() - at));
        at += piece.size();
        try {
            splitter.Receive(piece, withSN, cipher, sink);
        } catch (const Error&) {
            outcome.failed = true;
            break;
        }
    }
    return outcome;
}

} // namespace

/// Bytes from a peer give frames or a refusal, never a crash, and how they are cut into reads changes nothing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const bool withSN = data[0] & 1;
    const bool ciphered = data[0] & 2;
    const std::size_t cutCount = data[1] % 16;
    if (size < 2 + cutCount) return 0;
    const ByteView cuts(data + 2, cutCount);
    const ByteView stream(data + 2 + cutCount, size - 2 - cutCount);
    // Which key it is does not matter to the splitting, and making one's keystream costs more than a run.
    static const FrameCipher cipher(Bytes{0x13, 0x57, 7});
    const FrameCipher* used = ciphered ? &cipher : nullptr;
    if (Feed(stream, {}, withSN, used) != Feed(stream, cuts, withSN, used)) std::abort();
    return 0;
}
