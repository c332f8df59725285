#pragma once

#include "client/core/Engine.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarsk {

/// One stored account: its login type, the account, its secret and its display name, with the time of its last
/// write. Members in the order of the stored form.
struct innerAuth {
    /// For a guest record whose guest account was bound to an own account: that account, which guest login uses.
    std::optional<std::string> RealOpenId;
    int type = 0;
    /// Local date and time of the last write, in ticks of 100 ns since 0001-01-01, as decimal text.
    std::string timestamp;
    bool isRealnamed = false;
    std::optional<std::string> OpenID;
    /// The password or the provider's token, in clear while in memory.
    std::optional<std::string> KeyString;
    std::optional<std::string> ExtraString;

    /// The stamp as a number; 0 when it is none.
    std::int64_t getTimeStamp() const;

    static void Describe(auto& type) {
        type.Class("Orvel.TesselSDK.Extension.innerAuth");
        type.Field("RealOpenId", &innerAuth::RealOpenId, ForScripts);
        type.Field("type", &innerAuth::type, ForScripts);
        type.Field("timestamp", &innerAuth::timestamp, ForScripts);
        type.Field("isRealnamed", &innerAuth::isRealnamed, ForScripts);
        type.Field("OpenID", &innerAuth::OpenID, ForScripts);
        type.Field("KeyString", &innerAuth::KeyString, ForScripts);
        type.Field("ExtraString", &innerAuth::ExtraString, ForScripts);
        type.Method("getTimeStamp", &innerAuth::getTimeStamp);
    }
};

/// The device's store of the accounts that the player has used, and of the most recent login, which drives the
/// automatic login. Every change is saved before the operation returns. Main thread only.
class IKeyChain {
public:
    /// The reserved keys.
    static constexpr std::string_view RecentLoginInAccountKey = "RecentLoginInAccount";
    static constexpr std::string_view RecentLoginGoogleGameSevicesKey = "RecentLoginGoogleGameSevices";

    virtual ~IKeyChain() = default;

    /// Writes the record under `pOpenID`; an existing one keeps its real-name flag, and an absent `pRealOpenId`
    /// clears its bound account.
    virtual void setAccount(int pType, const std::optional<std::string>& pOpenID,
                            const std::optional<std::string>& pKeyString,
                            const std::optional<std::string>& pExtraString,
                            const std::optional<std::string>& pRealOpenId) = 0;
    /// Types 51 and 52: the newest record of that type. Types 1 and 2: the record under `pAccount`. Others: none.
    virtual std::optional<innerAuth> getAccount(int pType, const std::optional<std::string>& pAccount) const = 0;
    /// The newest record of that type, never the recent-login entry.
    virtual std::optional<innerAuth> getRecentUsedAccount(int pType) const = 0;
    /// Type 0 removes the entry. Either way the store is saved and the type reported to the facade.
    virtual void setRecentLoginAccount(int pType, const std::optional<std::string>& pOpenID,
                                       const std::optional<std::string>& pKeyString,
                                       const std::optional<std::string>& pExtraString) = 0;
    virtual std::optional<innerAuth> getRecentLoginAccount() const = 0;
    virtual void setRecentLoginGoogleGameSevices(bool pLoginSuccess) = 0;
    virtual std::optional<innerAuth> getRecentLoginGoogleGameSevices() const = 0;
    /// Seconds since 1970 on the stamp's own clock; 0 when the account is not stored.
    virtual std::int64_t GetLastLoginTimestamp(const std::string& account) const = 0;
    virtual void DeleteAccountRecord(const std::string& account) = 0;
    /// Every entry of that type, the reserved ones included.
    virtual void clearAccount(int pType) = 0;
    virtual bool CheckIsRealName(const std::string& account) const = 0;
    virtual void MarkAsRealNamed(const std::string& account) = 0;
    virtual void Save() = 0;

    /// (`OpenID`, `KeyString`) of every entry, the reserved ones included, newest first.
    virtual std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>> Enumerate() const = 0;

    static void Describe(auto& type) {
        type.Class("Orvel.TesselSDK.Extension.IKeyChain");
        type.Constant("RecentLoginInAccountKey", std::string(RecentLoginInAccountKey));
        type.Constant("RecentLoginGoogleGameSevicesKey", std::string(RecentLoginGoogleGameSevicesKey));
        type.Method("setAccount", &IKeyChain::setAccount);
        type.Method("getAccount", &IKeyChain::getAccount);
        type.Method("getRecentUsedAccount", &IKeyChain::getRecentUsedAccount);
        type.Method("setRecentLoginAccount", &IKeyChain::setRecentLoginAccount);
        type.Method("getRecentLoginAccount", &IKeyChain::getRecentLoginAccount);
        type.Method("setRecentLoginGoogleGameSevices", &IKeyChain::setRecentLoginGoogleGameSevices);
        type.Method("getRecentLoginGoogleGameSevices", &IKeyChain::getRecentLoginGoogleGameSevices);
        type.Method("GetLastLoginTimestamp", &IKeyChain::GetLastLoginTimestamp);
        type.Method("DeleteAccountRecord", &IKeyChain::DeleteAccountRecord);
        type.Method("clearAccount", &IKeyChain::clearAccount);
        type.Method("CheckIsRealName", &IKeyChain::CheckIsRealName);
        type.Method("MarkAsRealNamed", &IKeyChain::MarkAsRealNamed);
        type.Method("Save", &IKeyChain::Save);
    }
};

} // namespace tarsk
