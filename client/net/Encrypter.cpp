#include "client/net/Encrypter.h"

#include <utility>

namespace tarsk {
namespace {

/// Runs the keystream from `state` over `data`, in place.
void Run(Encrypter::State state, std::span<std::uint8_t> data) {
    std::uint8_t i = 0;
    std::uint8_t j = 0;
    for (std::uint8_t& byte : data) {
        ++i;
        j = static_cast<std::uint8_t>(j + state[i]);
        std::swap(state[i], state[j]);
        byte ^= state[static_cast<std::uint8_t>(state[i] + state[j])];
    }
}

} // namespace

Encrypter::State Encrypter::Init(ByteView key) {
    if (key.empty()) throw Error("the cipher key is empty");
    State state;
    for (std::size_t i = 0; i < state.size(); ++i) state[i] = static_cast<std::uint8_t>(i);
    std::uint8_t j = 0;
    for (std::size_t i = 0; i < state.size(); ++i) {
        j = static_cast<std::uint8_t>(j + state[i] + key[i % key.size()]);
        std::swap(state[i], state[j]);
    }
    return state;
}

Bytes Encrypter::Crypt(ByteView value, const State& box) {
    Bytes result(value.begin(), value.end());
    Run(box, result);
    return result;
}

FrameCipher::FrameCipher(ByteView key) : box_(Encrypter::Init(key)), stream_(new std::uint8_t[kPrepared]()) {
    Run(box_, {stream_.get(), kPrepared});
}

void FrameCipher::Apply(std::span<std::uint8_t> body) const {
    if (body.size() > kPrepared) {
        Run(box_, body);
        return;
    }
    const std::uint8_t* stream = stream_.get();
    for (std::size_t i = 0; i < body.size(); ++i) body[i] ^= stream[i];
}

} // namespace tarsk
