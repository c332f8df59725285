#pragma once

#include "client/account/service/AccountEvent.h"
#include "client/account/service/ErrorCode.h"
#include "client/account/service/FormFields.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tarsk {

class IKeyChain;

/// The account service's operations: one for each request, each building its fields in a fixed order, sending them
/// through the core's signing client and turning the reply into an event, a callback or a floating tip. It keeps the
/// kqid and token of the last login. The core owns the one instance; everything runs on the main thread, and results
/// arrive in later frames.
///
/// The events are shared by all instances and end with the application. A success event goes to whoever subscribes
/// when the reply arrives; an error event to whoever had subscribed when the request was sent.
class AuthSystem : public std::enable_shared_from_this<AuthSystem> {
public:
    using LoginCallback = std::function<void(const std::string& kqid, const std::string& token)>;
    using TextCallback = std::function<void(const std::string& json)>;
    using RealInfoCallback = std::function<void(const std::string& realname, const std::string& realid)>;
    using StatusCallback = std::function<void(int rstatus)>;
    using DoneCallback = std::function<void()>;

    struct Events {
        AccountEvent<const std::string&, const std::string&> OnLogin;
        AccountEvent<ErrorCode, const std::string&> OnLoginError;
        AccountEvent<int, const std::string&, const std::string&> OnRegister;
        AccountEvent<ErrorCode, const std::string&> OnRegisterError;
        AccountEvent<> OnSendPhoneCode;
        AccountEvent<ErrorCode, const std::string&> OnSendPhoneCodeError;
        AccountEvent<> OnBindRealInfo;
        AccountEvent<ErrorCode, const std::string&> OnBindRealInfoError;
        AccountEvent<ErrorCode, const std::string&> OnQueryRealStatusError;
    };
    static Events& events();
    /// None once the application has ended them, as it may have while its objects go.
    static Events* existingEvents();

    /// The account store; while it is unset, nothing is stored or deleted.
    std::shared_ptr<IKeyChain> keychain;
    std::string cachedKqid;
    std::string cachedToken;

    /// An empty device id throws `Error` with the can_not_get_uuid text, and nothing is sent.
    void GenerateGuestAccount(const std::optional<std::string>& device);
    /// Stores the account, and makes it the recent login, once the service has taken the password. A new account
    /// is stored at once.
    void Login(int type, const std::string& account, const std::string& password);
    void LoginWithBindEmailInGames(const std::string& account, const std::string& password, LoginCallback callback);
    void Register(const std::string& account, const std::string& password, const std::string& email,
                  const std::string& realname, const std::string& idNumber);
    void RegisterByPhone(const std::string& phone, const std::string& password, const std::string& code,
                         const std::string& realname, const std::string& idNumber);
    void SendPhoneCode(const std::string& phone);
    void bindGuestByEmailInGames(const std::string& guestAccount, const std::string& guestPassword,
                                 const std::string& account, const std::string& password, const std::string& email);
    void bindThirdByEmailInGames(const std::string& email, const std::string& password, LoginCallback callback);
    void BindGuestAccount(const std::string& guestAccount, const std::string& guestPassword, const std::string& account,
                          const std::string& password, const std::string& email, const std::string& realname,
                          const std::string& idNumber);
    void BindGuestPhone(const std::string& guestAccount, const std::string& guestPassword, const std::string& phone,
                        const std::string& password, const std::string& code, const std::string& realname,
                        const std::string& idNumber);
    void BindRealInfo(const std::string& kqid, const std::string& token, const std::string& realname,
                      const std::string& idNumber);
    void QueryRealInfo(const std::string& kqid, const std::string& token, RealInfoCallback callback);
    /// Its failure reaches only `OnQueryRealStatusError`.
    void QueryRealConfig(const std::string& platform, const std::string& mode, StatusCallback callback);
    /// Sends nothing before a login.
    void queryPlatforms(TextCallback callback);
    void thirdPlatformLogin(const std::string& jsonStr, TextCallback callback);
    void bindThirdPlatformPro(FormFields fields, DoneCallback callback);
    void bindEmailPlatformPro(FormFields fields, const std::string& kqid, const std::string& token,
                              DoneCallback callback);
    void bindPlatformPro(FormFields fields, DoneCallback callback);

    static void Describe(auto& type) {
        type.Class("Orvel.TesselSDK.Core.AuthSystem");
        type.Field("keychain", &AuthSystem::keychain, ForScripts);
        type.Property("cachedKqid", [](AuthSystem& self) { return self.cachedKqid; });
    }

private:
    /// The core's client; throws `Error` while there is no core.
    static class OrvelHTTP& Http();
    static void Tip(const std::string& message);
};

} // namespace tarsk
