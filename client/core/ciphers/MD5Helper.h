#pragma once

#include "client/core/Engine.h"

namespace tarsk {

/// MD5 digests as 32 lower-case hexadecimal characters. The account service keys its pending requests by them; they
/// are no protection against anyone who means harm.
class MD5Helper {
public:
    /// Of the text's UTF-8 bytes.
    static std::string GetMd5Hash(std::string_view input);
    static std::string GetMd5Hash(ByteView input);
    /// Letters compare without regard to case.
    static bool VerifyMd5Hash(std::string_view input, std::string_view hash);
    static bool VerifyMd5Hash(ByteView input, std::string_view hash);

    static void Describe(auto& type) {
        type.Library("Com.Orvel.Framework.Utils.MD5Helper");
        type.StaticMethod("GetMd5Hash", [](const std::string& input) { return GetMd5Hash(std::string_view(input)); });
        type.StaticMethod("GetMd5Hash", [](const Bytes& input) { return GetMd5Hash(ByteView(input)); });
        type.StaticMethod("VerifyMd5Hash", [](const std::string& input, const std::string& hash) {
            return VerifyMd5Hash(std::string_view(input), hash);
        });
        type.StaticMethod("VerifyMd5Hash", [](const Bytes& input, const std::string& hash) {
            return VerifyMd5Hash(ByteView(input), hash);
        });
    }
};

} // namespace tarsk
