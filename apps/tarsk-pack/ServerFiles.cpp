/*
 * Signs the file list and packs files into a zip archive held in memory. The constructor turns the
 * PEM file into raw key bytes once, and Sign rebuilds an OpenSSL key from them at each call. The
 * public half doubles as the flag that a key was given, so without one Sign falls back on a plain
 * digest. Zip uses none of this state.
 */
#include "apps/tarsk-pack/ServerFiles.h"

#include "client/content/update/ContentCheck.h"
#include "engine/base/Error.h"
#include "engine/base/ScopeExit.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <zip.h>

#include <cstdio>
#include <memory>

namespace tarsk::pack {
namespace {

using engine::Bytes;
using engine::Error;

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

// Two lower-case digits for each byte, the high half first: 0xAF becomes "af".
std::string Hex(const unsigned char* bytes, std::size_t count) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 15];
    }
    return text;
}

Key ReadKey(const engine::Path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) throw Error("cannot read the signing key {}", path.string());
    const engine::ScopeExit close([file] { std::fclose(file); });
    Key key(PEM_read_PrivateKey(file, nullptr, nullptr, nullptr), &EVP_PKEY_free);
    // A PEM file can hold a private key of another type, such as RSA, so the type is checked as
    // well.
    if (!key || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519) {
        throw Error("{} holds no Ed25519 private key", path.string());
    }
    return key;
}

bool IsMovie(std::string_view path) {
    return path.ends_with(".mp4") || path.ends_with(".webm") || path.ends_with(".mov") || path.ends_with(".ogv");
}

/// 2000-01-01, so that the archive does not depend on when it was made.
constexpr time_t kFixedTime = 946684800;

} // namespace

ServerFiles::ServerFiles(const std::optional<engine::Path>& signingKey) {
    if (!signingKey) return;
    const Key key = ReadKey(*signingKey);
    // Goes in as the size of the buffer and comes back as the number of bytes written, which is
    // why it is set again before the public half is read.
    std::size_t length = 32;
    unsigned char raw[32];
    if (EVP_PKEY_get_raw_private_key(key.get(), raw, &length) != 1 || length != 32) {
        throw Error("{} holds no Ed25519 private key", signingKey->string());
    }
    privateKey_.assign(raw, raw + length);
    unsigned char half[32];
    length = 32;
    EVP_PKEY_get_raw_public_key(key.get(), half, &length);
    publicKey_ = Hex(half, length);
}

std::string ServerFiles::Sign(std::string_view text) const {
    if (!Signs()) return ContentCheck::Digest(engine::AsBytes(text));
    const Key key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, privateKey_.data(), privateKey_.size()),
                  &EVP_PKEY_free);
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned char signature[64];
    std::size_t length = sizeof(signature);
    // Ed25519 does its own hashing, so no digest is named, and it signs the whole text in one
    // call. The 64-byte signature becomes 128 hex digits.
    if (!key || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
        EVP_DigestSign(context.get(), signature, &length, reinterpret_cast<const unsigned char*>(text.data()),
                       text.size()) != 1) {
        throw Error("cannot sign the file list");
    }
    return Hex(signature, length);
}

Bytes ServerFiles::Zip(const std::map<std::string, Bytes>& files) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!buffer) throw Error("cannot make an archive: {}", zip_error_strerror(&error));
    // The archive keeps the source open after it is closed, so that its bytes can be read back.
    zip_source_keep(buffer);
    const engine::ScopeExit release([buffer] { zip_source_free(buffer); });
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!archive) throw Error("cannot make an archive: {}", zip_error_strerror(&error));
    for (const auto& [name, bytes] : files) {
        // The source only points at the bytes, since the last argument leaves their ownership
        // here. They are read when the archive is closed, so files must stay unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = source ? zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // zip_file_add takes over the source only when it succeeds.
            if (source) zip_source_free(source);
            // The text belongs to the archive, so it is copied before the archive is discarded.
            const std::string reason = zip_strerror(archive);
            zip_discard(archive);
            throw Error("cannot add {} to the archive: {}", name, reason);
        }
        const auto at = static_cast<zip_uint64_t>(index);
        zip_set_file_compression(archive, at, IsMovie(name) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 6);
        zip_file_set_mtime(archive, at, kFixedTime, 0);
        // The Unix mode sits in the upper 16 bits: a regular file that its owner may write and
        // everyone may read. A fixed value keeps the packing machine's own permissions out of the
        // archive.
        zip_file_set_external_attributes(archive, at, 0, ZIP_OPSYS_UNIX, 0100644u << 16);
    }
    if (zip_close(archive) != 0) {
        const std::string reason = zip_strerror(archive);
        // A failed close leaves the archive open, so it still has to be discarded.
        zip_discard(archive);
        throw Error("cannot write the archive: {}", reason);
    }
    zip_stat_t stat;
    zip_source_stat(buffer, &stat);
    // The size is known only now, because closing is what compresses the entries and writes them
    // to the buffer.
    Bytes bytes(stat.size);
    if (zip_source_open(buffer) != 0) throw Error("cannot read the archive back");
    zip_source_read(buffer, bytes.data(), bytes.size());
    zip_source_close(buffer);
    return bytes;
}

} // namespace tarsk::pack
