#pragma once

#include "client/core/Engine.h"

#include <memory>
#include <optional>
#include <string>

namespace tarsk {

/// One login result for the scripts.
struct CustomLoginRet {
    int flag = 0;
    int loginType = 0;
    /// The provider's login type; 0 for a login of the account service.
    int platformType = 0;
    /// The account service's kqid, or the provider's user id.
    std::string openId;
    /// The login token.
    std::string openKey;
    std::string pf;
    std::string pfKey;
    std::string payKey;
    std::string orvelExtra;
    std::string displayName;

    static void Describe(auto& type) {
        type.Class("Com.Orvel.Framework.Manager.CustomLoginRet");
        type.Field("flag", &CustomLoginRet::flag, ForScripts);
        type.Field("loginType", &CustomLoginRet::loginType, ForScripts);
        type.Field("platformType", &CustomLoginRet::platformType, ForScripts);
        type.Field("openId", &CustomLoginRet::openId, ForScripts);
        type.Field("openKey", &CustomLoginRet::openKey, ForScripts);
        type.Field("pf", &CustomLoginRet::pf, ForScripts);
        type.Field("pfKey", &CustomLoginRet::pfKey, ForScripts);
        type.Field("payKey", &CustomLoginRet::payKey, ForScripts);
        type.Field("orvelExtra", &CustomLoginRet::orvelExtra, ForScripts);
        type.Field("displayName", &CustomLoginRet::displayName, ForScripts);
    }
};

/// One purchase result for the scripts, as the store answered it; nothing here checks the receipt.
struct CustomPayRet {
    int rechargeType = 0;
    std::optional<std::string> productID;
    std::optional<std::string> orderID;
    std::optional<std::string> receiptDetail;
    std::optional<std::string> extraData;

    /// The store type, or the configured payment type while it is 0.
    int RechargeType() const;
    void SetRechargeType(int value) { rechargeType = value; }

    static void Describe(auto& type) {
        type.Class("Com.Orvel.Framework.Manager.CustomPayRet");
        type.Property("RechargeType", &CustomPayRet::RechargeType, &CustomPayRet::SetRechargeType);
        type.Field("productID", &CustomPayRet::productID, ForScripts);
        type.Field("orderID", &CustomPayRet::orderID, ForScripts);
        type.Field("receiptDetail", &CustomPayRet::receiptDetail, ForScripts);
        type.Field("extraData", &CustomPayRet::extraData, ForScripts);
    }
};

/// User information of an account; no adapter here fills it.
struct CustomSdkUserInfo {
    std::optional<std::string> id;
    std::optional<std::string> name;
    std::optional<std::string> nick;
    std::optional<std::string> avatar;
    std::optional<std::string> sex;
    std::optional<std::string> area;

    static void Describe(auto& type) {
        type.Class("Com.Orvel.Framework.Manager.CustomSdkUserInfo");
        type.Field("id", &CustomSdkUserInfo::id, ForScripts);
        type.Field("name", &CustomSdkUserInfo::name, ForScripts);
        type.Field("nick", &CustomSdkUserInfo::nick, ForScripts);
        type.Field("avatar", &CustomSdkUserInfo::avatar, ForScripts);
        type.Field("sex", &CustomSdkUserInfo::sex, ForScripts);
        type.Field("area", &CustomSdkUserInfo::area, ForScripts);
    }
};

/// The result callbacks of the facade, which scripts make from functions.
using SDKLoginDelegate =
    Delegate<"Com.Orvel.Framework.Manager.SDKManager.OnLogin", void(const std::shared_ptr<CustomLoginRet>& ret)>;
using SDKUserInfoDelegate = Delegate<"Com.Orvel.Framework.Manager.SDKManager.OnGotUserInfo",
                                     void(const std::shared_ptr<CustomSdkUserInfo>& ret)>;
using SDKRechargeDelegate =
    Delegate<"Com.Orvel.Framework.Manager.SDKManager.OnRecharge", void(const std::shared_ptr<CustomPayRet>& ret)>;
using SDKRealnameDelegate = Delegate<"Com.Orvel.Framework.Manager.SDKManager.OnRealnameResult", void(bool ret)>;

} // namespace tarsk
