#pragma once

#include "client/account/store/IKeyChain.h"

#include <map>

namespace tarsk {

/// The values of the Play games entry's `KeyString`.
struct KeyChainForTesselConfig {
    static constexpr std::string_view LoginSuccess = "0";
    static constexpr std::string_view LoginFailed = "1";
};

/// The account store as one JSON object under the key "keychain.authDict" of the device's key chain. Each secret is
/// kept there sealed with AES-256-GCM under a key of its own in the key chain, so that the stored text holds no
/// password or token in clear or in Base64; a clear secret written by an older build is read as it is and sealed at
/// the next save.
///
/// A store that cannot be read is kept aside under "keychain.authDict.damaged" before it starts empty. A sealed secret
/// that cannot be opened reads as empty and is written back as it was.
class KeyChainForTessel final : public IKeyChain {
public:
    static constexpr std::string_view kStoreKey = "keychain.authDict";
    static constexpr std::string_view kDamagedKey = "keychain.authDict.damaged";
    static constexpr std::string_view kSealKey = "keychain.authDict.seal";

    /// Loads the store.
    KeyChainForTessel();

    void setAccount(int pType, const std::optional<std::string>& pOpenID, const std::optional<std::string>& pKeyString,
                    const std::optional<std::string>& pExtraString,
                    const std::optional<std::string>& pRealOpenId) override;
    std::optional<innerAuth> getAccount(int pType, const std::optional<std::string>& pAccount) const override;
    std::optional<innerAuth> getRecentUsedAccount(int pType) const override;
    void setRecentLoginAccount(int pType, const std::optional<std::string>& pOpenID,
                               const std::optional<std::string>& pKeyString,
                               const std::optional<std::string>& pExtraString) override;
    std::optional<innerAuth> getRecentLoginAccount() const override;
    void setRecentLoginGoogleGameSevices(bool pLoginSuccess) override;
    std::optional<innerAuth> getRecentLoginGoogleGameSevices() const override;
    std::int64_t GetLastLoginTimestamp(const std::string& account) const override;
    void DeleteAccountRecord(const std::string& account) override;
    void clearAccount(int pType) override;
    bool CheckIsRealName(const std::string& account) const override;
    void MarkAsRealNamed(const std::string& account) override;
    void Save() override;
    std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>> Enumerate() const override;

    /// The current local time in ticks, as the store stamps its records.
    static std::string NowTicks();

    static void Describe(auto& type) {
        type.Class("Orvel.TesselSDK.Extension.KeyChainForTessel", Extends<IKeyChain>);
        type.Constructor(Taking<>);
    }

private:
    struct Entry {
        std::string key;
        innerAuth record;
        /// The sealed text of a secret that could not be opened, written back while the secret stays unchanged.
        std::optional<std::string> unopened;
    };

    void Load();
    Entry* Find(std::string_view key);
    const Entry* Find(std::string_view key) const;
    const innerAuth* Newest(int pType, bool skipRecent) const;

    std::vector<Entry> entries_;
};

} // namespace tarsk
