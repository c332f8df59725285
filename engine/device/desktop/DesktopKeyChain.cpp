/*
 * Keeps a map of texts as one JSON object, sealed with AES-256-GCM in one file under a random key
 * held in a second. The first access loads the map and later reads come from memory; a change
 * rewrites the whole file. A file that cannot be opened or parsed is moved aside and the map
 * starts empty, so callers see missing values and not an exception.
 */
#include "engine/device/desktop/DesktopKeyChain.h"

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/ScopeExit.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace tarsk::engine {
namespace {

// The file: the magic, a fresh nonce for every write, the sealed text and its tag. The magic is also the additional
// data, so that another format cannot pass for this one.
constexpr std::string_view kMagic = "TKC1";
// AES-256 takes a 32-byte key, and 12 bytes is GCM's default nonce length, so no length is set on
// the context. With the 4-byte magic, the smallest valid file has 4 + 12 + 16 = 32 bytes and holds
// an empty text.
constexpr std::size_t kKeySize = 32;
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;

using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

Context NewContext() {
    Context context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context) throw Error("no cipher context for the key chain");
    return context;
}

// GCM's output is as long as its input, so a text of 10 bytes gives 4 + 12 + 10 + 16 = 42. The
// nonce must not repeat under one key, or the encryption no longer protects the texts.
Bytes Seal(ByteView key, std::string_view text) {
    Bytes sealed = ToBytes(kMagic);
    sealed.resize(kMagic.size() + kNonceSize);
    if (RAND_bytes(sealed.data() + kMagic.size(), kNonceSize) != 1) throw Error("no random bytes for the key chain");
    const Context context = NewContext();
    int length = 0;
    Bytes body(text.size() + kTagSize);
    const ByteView plain = AsBytes(text);
    // The order matters: the additional data goes in first, with no output buffer, then the text;
    // the tag can be read only after the final step. That step writes no bytes in GCM, so the body
    // needs room for text and tag only.
    if (EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), sealed.data() + kMagic.size()) != 1 ||
        EVP_EncryptUpdate(context.get(), nullptr, &length, AsBytes(kMagic).data(), int(kMagic.size())) != 1 ||
        EVP_EncryptUpdate(context.get(), body.data(), &length, plain.data(), int(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), body.data() + length, &length) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, body.data() + text.size()) != 1) {
        throw Error("the key chain cannot be sealed");
    }
    sealed.insert(sealed.end(), body.begin(), body.end());
    return sealed;
}

/// None when the file is not one of ours, or was altered.
std::optional<std::string> Open(ByteView key, ByteView sealed) {
    // The size is checked first, because the slices below subtract these lengths and would wrap
    // around on a shorter file.
    if (sealed.size() < kMagic.size() + kNonceSize + kTagSize || AsText(sealed.first(kMagic.size())) != kMagic) {
        return std::nullopt;
    }
    const ByteView nonce = sealed.subspan(kMagic.size(), kNonceSize);
    const ByteView body =
        sealed.subspan(kMagic.size() + kNonceSize, sealed.size() - kMagic.size() - kNonceSize - kTagSize);
    Bytes tag = ToBytes(sealed.last(kTagSize));
    std::string text(body.size(), '\0');
    const Context context = NewContext();
    int length = 0;
    auto* out = reinterpret_cast<unsigned char*>(text.data());
    // The tag must be set before the final step, which compares it. Until that succeeds `text`
    // holds unverified bytes, so it is returned only afterwards.
    if (EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce.data()) != 1 ||
        EVP_DecryptUpdate(context.get(), nullptr, &length, AsBytes(kMagic).data(), int(kMagic.size())) != 1 ||
        EVP_DecryptUpdate(context.get(), out, &length, body.data(), int(body.size())) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) != 1 ||
        EVP_DecryptFinal_ex(context.get(), out + length, &length) != 1) {
        return std::nullopt;
    }
    return text;
}

} // namespace

DesktopKeyChain::DesktopKeyChain(const Path& folder) : file_(folder / "keychain"), keyFile_(folder / "keychain.key") {}

std::optional<std::string> DesktopKeyChain::Get(const std::string& key) const {
    const auto found = Values().find(key);
    return found == Values().end() ? std::nullopt : std::optional(found->second);
}

// Replaces an earlier value, and writes the file even when the value is unchanged.
void DesktopKeyChain::Set(const std::string& key, const std::string& value) {
    Values()[key] = value;
    Save();
}

void DesktopKeyChain::Delete(const std::string& key) {
    // An absent key causes no write.
    if (Values().erase(key) != 0) Save();
}

std::map<std::string, std::string>& DesktopKeyChain::Values() const {
    if (!values_) Load();
    return *values_;
}

// Loading passes false, since a new key could not open an existing file; saving passes true, so
// the first save creates the key. A key file of the wrong size is an error either way and is not
// replaced.
Bytes DesktopKeyChain::SealingKey(bool make) const {
    if (std::filesystem::exists(keyFile_)) {
        Bytes key = ReadFile(keyFile_);
        if (key.size() != kKeySize) throw Error("{} is not a key", keyFile_.string());
        return key;
    }
    if (!make) throw Error("{} is missing", keyFile_.string());
    Bytes key(kKeySize);
    if (RAND_bytes(key.data(), int(key.size())) != 1) throw Error("no random bytes for the key chain");
    ReplaceFile(keyFile_, key, FileAccess::OwnerOnly);
    return key;
}

void DesktopKeyChain::Load() const {
    // Done before anything can fail, so that Values() has a map to return and does not load again.
    values_.emplace();
    if (!std::filesystem::exists(file_)) return;
    try {
        const std::optional<std::string> text = Open(SealingKey(false), ReadFile(file_));
        if (!text) throw Error("it was altered, or sealed under another key");
        const Json values = ParseJson(*text);
        for (const auto& [key, value] : values.items()) (*values_)[key] = value.get<std::string>();
    } catch (const std::exception& failure) {
        // A value that is not a text throws midway through the loop, so the entries already copied
        // are dropped.
        values_->clear();
        const Path refused = file_.string() + ".refused";
        std::error_code ignored;
        // Moving the file keeps the next save from overwriting it. The error code keeps a failed
        // rename from throwing.
        std::filesystem::rename(file_, refused, ignored);
        Log::Error("the key chain {} is refused and set aside as {}: {}", file_.string(), refused.string(),
                   failure.what());
    }
}

// Reads `values_` directly, so it must be loaded already; Set and Delete see to that through
// Values().
void DesktopKeyChain::Save() const {
    Json values = Json::object();
    for (const auto& [key, value] : *values_) values[key] = value;
    std::string text = JsonText(values);
    // Wipes the plain JSON text on leaving, also when sealing or writing throws.
    const ScopeExit forget([&] { OPENSSL_cleanse(text.data(), text.size()); });
    ReplaceFile(file_, Seal(SealingKey(true), text), FileAccess::OwnerOnly);
}

} // namespace tarsk::engine
