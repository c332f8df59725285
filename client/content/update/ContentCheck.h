#pragma once

#include "client/core/Engine.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"

namespace tarsk {

/// The checks of what the content servers send, so that no downloaded file is used unverified: each file against its
/// list entry ([mark, size, "sha256:" and the digest in hex]), and the list's text against the Ed25519 signature that
/// "filesign" holds when the build was signed.
class ContentCheck {
public:
    /// The setting that holds the signing key's public half in hex; without it lists are taken unsigned.
    static constexpr std::string_view kPublicKeySetting = "content.publicKey";
    static constexpr std::string_view kDigestPrefix = "sha256:";

    /// SHA-256 over pieces.
    class Hasher {
    public:
        Hasher();
        Hasher(const Hasher&) = delete;
        Hasher& operator=(const Hasher&) = delete;
        ~Hasher();
        void Update(ByteView piece);
        /// Lower-case hex; once.
        std::string Finish();

    private:
        void* context_;
    };

    /// SHA-256 in lower-case hex.
    static std::string Digest(ByteView bytes);
    /// Read in pieces, so that a large file is never held whole. None when it cannot be read.
    static std::optional<std::string> FileDigest(const engine::Path& file);

    /// The listed size; none when the entry has none that fits 32 bits.
    static std::optional<std::int64_t> Size(const engine::Json& entry);
    /// The listed digest in hex; none when the entry has none.
    static std::optional<std::string> DigestOf(const engine::Json& entry);
    /// The size matches and, where the entry has a digest, so does the digest.
    static bool Matches(const engine::Json& entry, ByteView bytes);
    static bool FileMatches(const engine::Json& entry, const engine::Path& file);

    /// The public key of the settings; none when they hold none.
    static std::optional<std::string> PublicKey();
    /// Whether `signatureHex` is the signature of `text` under `publicKeyHex`. False for malformed input.
    static bool Verify(std::string_view text, std::string_view signatureHex, std::string_view publicKeyHex);
};

} // namespace tarsk
