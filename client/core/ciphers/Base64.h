#pragma once

#include "client/core/Engine.h"

namespace tarsk {

/// Base64 with the standard alphabet, "=" padding and no line breaks. The account service marks its native requests
/// with it.
class Base64 {
public:
    /// Of the text's UTF-8 bytes.
    static std::string Encode(std::string_view content);
    static std::string EncodeBytes(ByteView bytes);

    /// White space is passed over. Any other character outside the alphabet, or padding in the wrong place or of the
    /// wrong length, throws `Error`.
    static Bytes DecodeToBytes(std::string_view content);
    /// Bytes that are not UTF-8 read as U+FFFD.
    static std::string Decode(std::string_view content);

    static void Describe(auto& type) {
        type.Library("Com.Orvel.Framework.Utils.Base64");
        type.StaticMethod("Encode", [](const std::string& content) { return Encode(content); });
        type.StaticMethod("EncodeBytes", [](const Bytes& bytes) { return EncodeBytes(bytes); });
        type.StaticMethod("Decode", [](const std::string& content) { return Decode(content); });
        type.StaticMethod("DecodeToBytes", [](const std::string& content) { return DecodeToBytes(content); });
    }
};

} // namespace tarsk
