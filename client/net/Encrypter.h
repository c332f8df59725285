#pragma once

#include "client/core/Engine.h"

#include <array>
#include <memory>

namespace tarsk {

/// RC4, as the game server speaks it: every frame body is enciphered from the key's initial state afresh, so the
/// keystream restarts with every frame and nothing of one frame carries over to the next.
class Encrypter {
public:
    using State = std::array<std::uint8_t, 256>;

    /// Not enforced: a key of any length from one byte works.
    static constexpr int MaxKeyLen = 256;

    /// The state after the key schedule. Throws `Error` for an empty key.
    static State Init(ByteView key);
    /// `value` enciphered, or deciphered, with a keystream from a copy of `box`.
    static Bytes Crypt(ByteView value, const State& box);
};

/// A key's state and the start of its keystream, made once per key and then shared, immutable, by every thread that
/// enciphers a frame. Since every frame begins the keystream again, enciphering is a plain XOR with its prefix.
class FrameCipher {
public:
    /// Bodies up to this length take the keystream made in advance; longer ones run the generator.
    static constexpr std::size_t kPrepared = 65536 + 8;

    explicit FrameCipher(ByteView key);

    const Encrypter::State& Box() const { return box_; }
    /// In place.
    void Apply(std::span<std::uint8_t> body) const;

private:
    Encrypter::State box_;
    std::unique_ptr<std::uint8_t[]> stream_;
};

} // namespace tarsk
