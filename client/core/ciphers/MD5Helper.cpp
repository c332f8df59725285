#include "client/core/ciphers/MD5Helper.h"

#include "engine/base/Text.h"

#include <openssl/evp.h>

namespace tarsk {

std::string MD5Helper::GetMd5Hash(std::string_view input) {
    return GetMd5Hash(engine::AsBytes(input));
}

std::string MD5Helper::GetMd5Hash(ByteView input) {
    std::uint8_t digest[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    if (EVP_Digest(input.data(), input.size(), digest, &size, EVP_md5(), nullptr) != 1) {
        throw Error("MD5 is not available");
    }
    return engine::Hex(ByteView(digest, size));
}

bool MD5Helper::VerifyMd5Hash(std::string_view input, std::string_view hash) {
    return VerifyMd5Hash(engine::AsBytes(input), hash);
}

bool MD5Helper::VerifyMd5Hash(ByteView input, std::string_view hash) {
    return GetMd5Hash(input) == engine::Lower(hash);
}

} // namespace tarsk
