/*
 * Keeps account records in memory as a list of entries and mirrors that list to the platform's key
 * chain as one JSON text. The constructor runs `Load`; the methods that change a record end in
 * `Save`, which writes the whole list again, while the getters hand out copies from memory.
 * Secrets pass through `Seal` on the way out and `Open` on the way in, under the key that
 * `SealingKey` fetches or makes. Two entries with fixed keys hold the recent login and the Play
 * games result beside the accounts, which are keyed by open ID. Stamps from `NowTicks` decide
 * which record is the newest.
 */
#include "client/account/store/KeyChainForTessel.h"

#include "client/core/ciphers/Base64.h"
#include "client/core/ioo.h"
#include "client/core/native/Platform.h"
#include "client/platform/SDKManager.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>

namespace tarsk {
namespace {

using engine::Json;

// Added to the 100-nanosecond units since 1970 when a stamp is made, and taken off again in
// `GetLastLoginTimestamp`; both must use the same value.
constexpr std::int64_t kUnixEpochTicks = 621355968000000000;
// Text without this mark is taken for a clear secret, so changing the mark would make secrets
// already sealed read as their own sealed text.
constexpr std::string_view kSealedMark = "sealed1:";
// AES-256 takes 32 key bytes. The nonce's 12 bytes are GCM's default length, which is why no call
// below sets it.
constexpr std::size_t kKeySize = 32;
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;

/// The key under which secrets are sealed, made with the first save and kept in the key chain.
Bytes SealingKey(bool make) {
    Bytes key = Base64::DecodeToBytes(Platform::KeyChainGet(std::string(KeyChainForTessel::kSealKey)));
    // When nothing may be made, a missing or wrongly sized key is returned as it is, and `Open`
    // turns it down by its size.
    if (key.size() == kKeySize || !make) return key;
    key.resize(kKeySize);
    // Throws before the key is stored, so a buffer that was never filled with random bytes cannot
    // become the key.
    if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) throw Error("no random bytes for the store's key");
    Platform::KeyChainSet(std::string(KeyChainForTessel::kSealKey), Base64::EncodeBytes(key));
    return key;
}

// Frees the context on each way out, including the throws in `Seal` and the early return in
// `Open`.
struct CipherContext {
    CipherContext() : context(EVP_CIPHER_CTX_new()) {
        if (!context) throw Error("no cipher context");
    }
    ~CipherContext() { EVP_CIPHER_CTX_free(context); }
    EVP_CIPHER_CTX* context;
};

// Lays out the result as nonce, ciphertext, tag. GCM adds no padding, so a secret of 5 bytes gives
// 12 + 5 + 16 = 33 bytes before Base64.
std::string Seal(ByteView key, std::string_view secret) {
    Bytes sealed(kNonceSize + secret.size() + kTagSize);
    // GCM must not meet the same nonce twice under one key, so each call draws a new one; the same
    // secret therefore gives a different text at each save.
    if (RAND_bytes(sealed.data(), kNonceSize) != 1) throw Error("no random bytes for a nonce");
    CipherContext cipher;
    int length = 0;
    const auto* plain = reinterpret_cast<const unsigned char*>(secret.data());
    // The order is fixed: the tag exists only after the final step, and `||` stops at the first
    // call that fails.
    if (EVP_EncryptInit_ex(cipher.context, EVP_aes_256_gcm(), nullptr, key.data(), sealed.data()) != 1 ||
        EVP_EncryptUpdate(cipher.context, sealed.data() + kNonceSize, &length, plain,
                          static_cast<int>(secret.size())) != 1 ||
        EVP_EncryptFinal_ex(cipher.context, sealed.data() + kNonceSize + length, &length) != 1 ||
        EVP_CIPHER_CTX_ctrl(cipher.context, EVP_CTRL_GCM_GET_TAG, kTagSize,
                            sealed.data() + kNonceSize + secret.size()) != 1) {
        throw Error("a secret could not be sealed");
    }
    return std::string(kSealedMark) + Base64::EncodeBytes(sealed);
}

/// None when the text is sealed and cannot be opened with this key.
std::optional<std::string> Open(ByteView key, std::string_view text) {
    // A clear secret passes through unchanged and needs no key.
    if (!text.starts_with(kSealedMark)) return std::string(text);
    const Bytes sealed = Base64::DecodeToBytes(text.substr(kSealedMark.size()));
    // The length test also guards the subtraction below, which is unsigned: 27 bytes would wrap
    // round to a huge size, 28 give an empty secret, and 33 give one of 5 bytes.
    if (key.size() != kKeySize || sealed.size() < kNonceSize + kTagSize) return std::nullopt;
    const std::size_t size = sealed.size() - kNonceSize - kTagSize;
    std::string plain(size, '\0');
    CipherContext cipher;
    int length = 0;
    // Copied because the control call takes a pointer to mutable bytes and `sealed` is const.
    Bytes tag(sealed.end() - kTagSize, sealed.end());
    // The update step writes plain text before anything is verified. The final step checks the
    // tag, which must be set by then, and on a mismatch the text is dropped instead of returned.
    if (EVP_DecryptInit_ex(cipher.context, EVP_aes_256_gcm(), nullptr, key.data(), sealed.data()) != 1 ||
        EVP_DecryptUpdate(cipher.context, reinterpret_cast<unsigned char*>(plain.data()), &length,
                          sealed.data() + kNonceSize, static_cast<int>(size)) != 1 ||
        EVP_CIPHER_CTX_ctrl(cipher.context, EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) != 1 ||
        EVP_DecryptFinal_ex(cipher.context, reinterpret_cast<unsigned char*>(plain.data()) + length, &length) != 1) {
        return std::nullopt;
    }
    return plain;
}

// An absent field and a null one both give none. Another type throws, which in `Load` condemns the
// whole store, not just the one record.
std::optional<std::string> OptionalText(const Json& record, std::string_view name) {
    const auto found = record.find(name);
    if (found == record.end() || found->is_null()) return std::nullopt;
    if (!found->is_string()) throw Error("\"{}\" is no text", name);
    return found->get<std::string>();
}

// None is written as null and so comes back as none, while an empty text stays an empty text.
Json OptionalJson(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json(nullptr);
}

/// A number beyond an int's range would not convert, so it is damage like a type of the wrong kind.
int StoredType(const Json& value) {
    if (value.is_number()) {
        const double number = value.get<double>();
        // Written as a negated range test so that a NaN fails it too. 3000000000 is refused, while
        // 1.0 passes and converts to 1.
        if (!(number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())) {
            throw Error("a stored account's type is out of range");
        }
    }
    return value.get<int>();
}

void ReportType(int pType) {
    if (SDKManager* facade = ioo::sdkManager()) facade->recordRecentLoginType(pType);
}

} // namespace

// A stamp that is empty or no number counts as 0, so such a record loses to one with a real stamp.
std::int64_t innerAuth::getTimeStamp() const {
    return engine::ParseNumber<std::int64_t>(timestamp).value_or(0);
}

// Adds the zone's offset, daylight saving included, so stamps compare as wall-clock times. One
// second after the start of 1970 in UTC, in a zone one hour ahead, gives 621355968000000000 +
// 10000000 + 36000000000 = 621356004010000000.
std::string KeyChainForTessel::NowTicks() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const std::int64_t units = duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100;
    return std::to_string(kUnixEpochTicks + units + static_cast<std::int64_t>(local.tm_gmtoff) * 10'000'000);
}

KeyChainForTessel::KeyChainForTessel() {
    Load();
}

void KeyChainForTessel::Load() {
    const std::string text = Platform::KeyChainGet(std::string(kStoreKey));
    // Nothing stored yet is no damage: the list stays empty and nothing is written.
    if (text.empty()) return;
    try {
        const Json stored = engine::ParseJson(text);
        if (!stored.is_object()) throw Error("the stored accounts are no JSON object");
        // Loading makes no key. If there is none, sealed secrets fail to open and are carried
        // along in `unopened`.
        const Bytes key = SealingKey(false);
        // Filled apart from `entries_` and moved in at the end, so a bad record halfway through
        // leaves no partial list.
        std::vector<Entry> entries;
        for (const auto& [name, value] : stored.items()) {
            if (!value.is_object()) throw Error("a stored account is no JSON object");
            Entry entry{name, {}, std::nullopt};
            innerAuth& record = entry.record;
            record.RealOpenId = OptionalText(value, "RealOpenId");
            if (const auto type = value.find("type"); type != value.end() && !type->is_null()) {
                record.type = StoredType(*type);
            }
            record.timestamp = OptionalText(value, "timestamp").value_or("");
            if (const auto flag = value.find("isRealnamed"); flag != value.end() && !flag->is_null()) {
                record.isRealnamed = flag->get<bool>();
            }
            record.OpenID = OptionalText(value, "OpenID");
            if (const std::optional<std::string> secret = OptionalText(value, "KeyString")) {
                record.KeyString = Open(key, *secret);
                if (!record.KeyString) {
                    // Kept as it was, so that a later key can still open it; until then it reads as empty.
                    entry.unopened = *secret;
                    record.KeyString = "";
                    engine::Log::Warning("a stored secret could not be opened and reads as empty");
                }
            }
            record.ExtraString = OptionalText(value, "ExtraString");
            entries.push_back(std::move(entry));
        }
        entries_ = std::move(entries);
    } catch (const std::exception& failure) {
        // The text itself holds secrets, so only the reason is told; the text is kept aside before it goes.
        engine::Log::Exception(Error("the account store cannot be read and starts empty: {}", failure.what()));
        Platform::KeyChainSet(std::string(kDamagedKey), text);
        entries_.clear();
        // Replaces the unreadable text with an empty object, so the next start does not meet the
        // same damage. `Save` catches its own failures, so the constructor does not throw because
        // of it.
        Save();
    }
}

// The pointer leads into `entries_` and holds only until an entry is added or erased. Null means
// that no entry has this key.
KeyChainForTessel::Entry* KeyChainForTessel::Find(std::string_view key) {
    const auto found = std::ranges::find(entries_, key, &Entry::key);
    return found != entries_.end() ? &*found : nullptr;
}

const KeyChainForTessel::Entry* KeyChainForTessel::Find(std::string_view key) const {
    const auto found = std::ranges::find(entries_, key, &Entry::key);
    return found != entries_.end() ? &*found : nullptr;
}

// `skipRecent` leaves out the recent login's entry, which carries an ordinary account type and
// would otherwise compete with the accounts themselves. The result points into `entries_`, so
// callers copy it before the list changes.
const innerAuth* KeyChainForTessel::Newest(int pType, bool skipRecent) const {
    const innerAuth* newest = nullptr;
    for (const Entry& entry : entries_) {
        if (entry.record.type != pType || (skipRecent && entry.key == RecentLoginInAccountKey)) continue;
        // Among equal stamps the one met first wins.
        if (!newest || entry.record.getTimeStamp() > newest->getTimeStamp()) newest = &entry.record;
    }
    return newest;
}

// The open ID alone is the key: saving the same ID under another type replaces the type in the
// same entry, and accounts without an ID share the entry with the empty key. An existing entry
// keeps its `isRealnamed`.
void KeyChainForTessel::setAccount(int pType, const std::optional<std::string>& pOpenID,
                                   const std::optional<std::string>& pKeyString,
                                   const std::optional<std::string>& pExtraString,
                                   const std::optional<std::string>& pRealOpenId) {
    const std::string key = pOpenID.value_or("");
    Entry* entry = Find(key);
    if (!entry) entry = &entries_.emplace_back(Entry{key, {}, std::nullopt});
    innerAuth& record = entry->record;
    record.OpenID = pOpenID;
    // Must compare before the new value is assigned. An unopened secret reads as empty, so handing
    // that empty text back keeps the sealed original; a different secret drops it, or `Save` would
    // go on writing the old one.
    if (record.KeyString != pKeyString) entry->unopened.reset();
    record.KeyString = pKeyString;
    record.timestamp = NowTicks();
    record.type = pType;
    record.ExtraString = pExtraString;
    record.RealOpenId = pRealOpenId;
    Save();
}

// Types 51 and 52 ignore `pAccount` and take the newest record of the type, the recent login's
// entry included. Types 1 and 2 look up by key and do not compare the record's own type. Other
// types give none.
std::optional<innerAuth> KeyChainForTessel::getAccount(int pType, const std::optional<std::string>& pAccount) const {
    if (pType == 51 || pType == 52) {
        const innerAuth* newest = Newest(pType, false);
        return newest ? std::optional(*newest) : std::nullopt;
    }
    if (pType == 1 || pType == 2) {
        const Entry* entry = Find(pAccount.value_or(""));
        if (!entry) {
            engine::Log::Info("Have no orvel or orveltourists account!");
            return std::nullopt;
        }
        return entry->record;
    }
    return std::nullopt;
}

std::optional<innerAuth> KeyChainForTessel::getRecentUsedAccount(int pType) const {
    const innerAuth* newest = Newest(pType, true);
    return newest ? std::optional(*newest) : std::nullopt;
}

// Type 0 means that no login is remembered and erases the entry. Other types overwrite the one
// entry under the fixed key and leave the account's own entry alone.
void KeyChainForTessel::setRecentLoginAccount(int pType, const std::optional<std::string>& pOpenID,
                                              const std::optional<std::string>& pKeyString,
                                              const std::optional<std::string>& pExtraString) {
    if (pType != 0) {
        Entry* entry = Find(RecentLoginInAccountKey);
        if (!entry) entry = &entries_.emplace_back(Entry{std::string(RecentLoginInAccountKey), {}, std::nullopt});
        innerAuth& record = entry->record;
        record.type = pType;
        record.OpenID = pOpenID;
        if (record.KeyString != pKeyString) entry->unopened.reset();
        record.KeyString = pKeyString;
        record.ExtraString = pExtraString;
        record.timestamp = NowTicks();
    } else {
        std::erase_if(entries_, [](const Entry& entry) { return entry.key == RecentLoginInAccountKey; });
    }
    Save();
    // Comes after the save and also runs for type 0, so the facade hears of a forgotten login as
    // well.
    ReportType(pType);
}

std::optional<innerAuth> KeyChainForTessel::getRecentLoginAccount() const {
    const Entry* entry = Find(RecentLoginInAccountKey);
    return entry ? std::optional(entry->record) : std::nullopt;
}

// Stores the outcome as the entry's secret, where "0" is success and "1" is failure.
void KeyChainForTessel::setRecentLoginGoogleGameSevices(bool pLoginSuccess) {
    Entry* entry = Find(RecentLoginGoogleGameSevicesKey);
    if (!entry) entry = &entries_.emplace_back(Entry{std::string(RecentLoginGoogleGameSevicesKey), {}, std::nullopt});
    innerAuth& record = entry->record;
    record.type = 200001;
    record.OpenID = std::string(RecentLoginGoogleGameSevicesKey);
    record.KeyString =
        std::string(pLoginSuccess ? KeyChainForTesselConfig::LoginSuccess : KeyChainForTesselConfig::LoginFailed);
    // The new value is known here, so no comparison is needed; a leftover sealed text would take
    // precedence over it in `Save`.
    entry->unopened.reset();
    record.timestamp = NowTicks();
    Save();
}

std::optional<innerAuth> KeyChainForTessel::getRecentLoginGoogleGameSevices() const {
    const Entry* entry = Find(RecentLoginGoogleGameSevicesKey);
    return entry ? std::optional(entry->record) : std::nullopt;
}

// Seconds since 1970 in local time, as the stamp includes the zone's offset: 621356004010000000
// gives 36010000000 / 10000000 = 3601. An unknown account gives 0.
std::int64_t KeyChainForTessel::GetLastLoginTimestamp(const std::string& account) const {
    const Entry* entry = Find(account);
    if (!entry) return 0;
    return (entry->record.getTimeStamp() - kUnixEpochTicks) / 10'000'000;
}

void KeyChainForTessel::DeleteAccountRecord(const std::string& account) {
    if (!Find(account)) return;
    std::erase_if(entries_, [&](const Entry& entry) { return entry.key == account; });
    Save();
}

// Goes by the record's type, so the recent login's entry goes too when it has that type.
void KeyChainForTessel::clearAccount(int pType) {
    std::erase_if(entries_, [&](const Entry& entry) { return entry.record.type == pType; });
    Save();
}

bool KeyChainForTessel::CheckIsRealName(const std::string& /*account*/) const {
    return true;
}

void KeyChainForTessel::MarkAsRealNamed(const std::string& account) {
    Entry* entry = Find(account);
    if (!entry) return;
    entry->record.isRealnamed = true;
    Save();
}

// A failure is logged and not thrown: the change then lives on in memory, and the next successful
// save writes it.
void KeyChainForTessel::Save() {
    try {
        const Bytes key = SealingKey(true);
        Json stored = Json::object();
        for (const Entry& entry : entries_) {
            const innerAuth& record = entry.record;
            Json secret = nullptr;
            if (entry.unopened) {
                secret = *entry.unopened;
            } else if (record.KeyString) {
                secret = Seal(key, *record.KeyString);
            }
            stored[entry.key] = Json{{"RealOpenId", OptionalJson(record.RealOpenId)},
                                     {"type", record.type},
                                     {"timestamp", record.timestamp},
                                     {"isRealnamed", record.isRealnamed},
                                     {"OpenID", OptionalJson(record.OpenID)},
                                     {"KeyString", secret},
                                     {"ExtraString", OptionalJson(record.ExtraString)}};
        }
        // Written without line breaks and with non-ASCII characters escaped. Text that is not
        // valid UTF-8 makes `dump` throw before the key chain is touched, so the earlier store
        // survives.
        Platform::KeyChainSet(std::string(kStoreKey), stored.dump(-1, ' ', true));
    } catch (const std::exception& failure) {
        engine::Log::Exception(failure);
    }
}

// Sorts pointers, so no record with its secret is copied for the ordering. Equal stamps keep the
// list's order, and the two fixed entries appear among the accounts.
std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>> KeyChainForTessel::Enumerate() const {
    std::vector<const innerAuth*> records;
    records.reserve(entries_.size());
    for (const Entry& entry : entries_) records.push_back(&entry.record);
    // As text, which orders the stamps that the store writes, all of one length, newest first.
    std::ranges::stable_sort(records, std::greater<>(), &innerAuth::timestamp);
    std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>> pairs;
    pairs.reserve(records.size());
    for (const innerAuth* record : records) pairs.emplace_back(record->OpenID, record->KeyString);
    return pairs;
}

} // namespace tarsk
