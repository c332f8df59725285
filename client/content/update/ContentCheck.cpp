/*
 * Checks downloaded content in two ways: bytes or a file against a list entry's size and SHA-256
 * digest, and a list's text against an Ed25519 signature. Size and DigestOf read the entry, and
 * Matches and FileMatches compare the cheap size before they hash anything. Digests are compared
 * as hex text, so Hex writes lower case and DigestOf lowers what the list holds. PublicKey and
 * Verify serve the signature check.
 */
#include "client/content/update/ContentCheck.h"

#include "engine/base/Settings.h"
#include "engine/base/Text.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include <fstream>
#include <memory>

namespace tarsk {
namespace {

std::string Hex(const unsigned char* bytes, std::size_t count) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 15];
    }
    return text;
}

// Takes either case and puts the high digit first: "4F" gives 4 * 16 + 15 = 79. Empty text gives
// empty bytes rather than none, so callers must check the length, as Verify does.
std::optional<Bytes> FromHex(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    Bytes bytes;
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = digit(text[i]);
        const int low = digit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(static_cast<Bytes::value_type>(high * 16 + low));
    }
    return bytes;
}

using DigestContext = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

} // namespace

ContentCheck::Hasher::Hasher() : context_(EVP_MD_CTX_new()) {
    EVP_DigestInit_ex(static_cast<EVP_MD_CTX*>(context_), EVP_sha256(), nullptr);
}

ContentCheck::Hasher::~Hasher() {
    EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(context_));
}

void ContentCheck::Hasher::Update(ByteView piece) {
    EVP_DigestUpdate(static_cast<EVP_MD_CTX*>(context_), piece.data(), piece.size());
}

// Ends the digest, so the context takes no further pieces. SHA-256 fills 32 bytes of the buffer,
// which become 64 hex digits.
std::string ContentCheck::Hasher::Finish() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(static_cast<EVP_MD_CTX*>(context_), digest, &length);
    return Hex(digest, length);
}

std::string ContentCheck::Digest(ByteView bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    return Hex(digest, length);
}

std::optional<std::string> ContentCheck::FileDigest(const engine::Path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    const DigestContext context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr);
    std::vector<char> buffer(1 << 20);
    // The last read comes up short and sets the fail state, yet its bytes still count, hence
    // gcount. A file of 1.5 MiB hashes 1048576 bytes, then 524288, and the loop ends.
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        EVP_DigestUpdate(context.get(), buffer.data(), static_cast<std::size_t>(in.gcount()));
    }
    // Reaching the end sets only eof and fail; bad means a real read error, after which the digest
    // would cover just part of the file.
    if (in.bad()) return std::nullopt;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(context.get(), digest, &length);
    return Hex(digest, length);
}

std::optional<std::int64_t> ContentCheck::Size(const engine::Json& entry) {
    if (!entry.is_array() || entry.size() < 2 || !entry[1].is_number_integer()) return std::nullopt;
    const std::int64_t size = entry[1].get<std::int64_t>();
    // An unsigned number of 2^63 or more turns negative in the conversion above, so the lower
    // bound refuses it too.
    if (size < 0 || size > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return size;
}

// "sha256:AB12" gives "ab12". Text with another prefix counts as no digest, and the size alone
// then decides.
std::optional<std::string> ContentCheck::DigestOf(const engine::Json& entry) {
    if (!entry.is_array() || entry.size() < 3 || !entry[2].is_string()) return std::nullopt;
    const std::string& text = entry[2].get_ref<const std::string&>();
    if (!text.starts_with(kDigestPrefix)) return std::nullopt;
    return engine::Lower(text.substr(kDigestPrefix.size()));
}

bool ContentCheck::Matches(const engine::Json& entry, ByteView bytes) {
    const std::optional<std::int64_t> size = Size(entry);
    if (!size || *size != static_cast<std::int64_t>(bytes.size())) return false;
    const std::optional<std::string> digest = DigestOf(entry);
    return !digest || *digest == Digest(bytes);
}

bool ContentCheck::FileMatches(const engine::Json& entry, const engine::Path& file) {
    const std::optional<std::int64_t> size = Size(entry);
    std::error_code failure;
    // The link itself is looked at, not its target, so a symbolic link is refused even when it
    // leads to a regular file.
    if (!size || !std::filesystem::is_regular_file(std::filesystem::symlink_status(file, failure))) return false;
    if (static_cast<std::int64_t>(std::filesystem::file_size(file, failure)) != *size || failure) return false;
    const std::optional<std::string> digest = DigestOf(entry);
    // A file that cannot be read has no digest, which never equals the one held here.
    return !digest || digest == FileDigest(file);
}

std::optional<std::string> ContentCheck::PublicKey() {
    const engine::Settings* settings = engine::Settings::TryCurrent();
    std::string key = settings ? settings->Text(kPublicKeySetting) : std::string();
    if (key.empty()) return std::nullopt;
    return key;
}

bool ContentCheck::Verify(std::string_view text, std::string_view signatureHex, std::string_view publicKeyHex) {
    const std::optional<Bytes> signature = FromHex(engine::Trim(signatureHex));
    const std::optional<Bytes> key = FromHex(engine::Trim(publicKeyHex));
    // An Ed25519 signature has 64 bytes and its public key 32, so 128 and 64 hex digits once
    // trimmed.
    if (!signature || !key || signature->size() != 64 || key->size() != 32) return false;
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> publicKey(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(key->data()),
                                    key->size()),
        &EVP_PKEY_free);
    if (!publicKey) return false;
    const DigestContext context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // Ed25519 hashes internally, so the digest type must stay null and the text goes in with one
    // call instead of in pieces.
    if (EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, publicKey.get()) != 1) return false;
    // Only 1 means a valid signature; zero and negative results both count as a refusal.
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature->data()), signature->size(),
                            reinterpret_cast<const unsigned char*>(text.data()), text.size()) == 1;
}

} // namespace tarsk
