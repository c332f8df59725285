#pragma once

#include "client/core/Engine.h"

#include <optional>

namespace tarsk {

/// The XXTEA block cipher (Corrected Block TEA) for the scripts, which bring their own keys. `Rotate` enciphers the
/// data followed by its length; `Reversal` undoes it. Nothing but that length tells a wrong key.
///
/// A key is 16 bytes: a shorter one is filled with zero bytes, a longer one cut.
class XYZ3DRotator {
public:
    /// Empty data gives empty data. Otherwise a multiple of four bytes, at least eight.
    static Bytes Rotate(ByteView data, ByteView key);
    /// None when the length inside does not fit the data, which is what a wrong key or damaged data mostly gives.
    static std::optional<Bytes> Reversal(ByteView data, ByteView key);

    /// The cipher itself, over little-endian words; fewer than two words stay as they are.
    static void Encipher(std::span<std::uint32_t> words, ByteView key);
    static void Decipher(std::span<std::uint32_t> words, ByteView key);

    static void Describe(auto& type) {
        type.Class("XYZ3DRotator");
        type.StaticMethod("Rotate", [](const Bytes& data, const Bytes& key) { return Rotate(data, key); });
        type.StaticMethod("Rotate",
                          [](const std::string& data, const Bytes& key) { return Rotate(engine::AsBytes(data), key); });
        type.StaticMethod("Rotate",
                          [](const Bytes& data, const std::string& key) { return Rotate(data, engine::AsBytes(key)); });
        type.StaticMethod("Rotate", [](const std::string& data, const std::string& key) {
            return Rotate(engine::AsBytes(data), engine::AsBytes(key));
        });
        type.StaticMethod("Reversal", [](const Bytes& data, const Bytes& key) { return Reversal(data, key); });
        type.StaticMethod(
            "Reversal", [](const Bytes& data, const std::string& key) { return Reversal(data, engine::AsBytes(key)); });
    }
};

} // namespace tarsk
