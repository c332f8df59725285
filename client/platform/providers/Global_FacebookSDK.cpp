/*
 * Runs two flows over the shared Facebook client. A login reuses the stored account or opens the
 * provider's login, looks up the display name, stores the account and answers the facade; a guest
 * bind logs in anew, looks up the name, posts the bind to the account service and answers the
 * script panel. Each step starts the next from its callback, so the login result, the answer text
 * and the bind form wait in members between them. Callbacks hold a lifetime watch and leave the
 * object alone once it has gone.
 */
#include "client/platform/providers/Global_FacebookSDK.h"

#include "client/account/service/AuthSystem.h"
#include "client/account/service/OrvelHTTP.h"
#include "client/account/store/IKeyChain.h"
#include "client/core/Debugger.h"
#include "client/core/ioo.h"
#include "client/platform/SDKManager.h"
#include "engine/base/Json.h"

#include <nlohmann/json.hpp>

namespace tarsk {
namespace {

using engine::FacebookClient;
using providers::Text;
using providers::Tip;

// One name for all instances. The default stands until a lookup succeeds, and a failed lookup
// leaves the name as it was.
struct SharedName : Shared<SharedName> {
    std::string name = "Facebook No Name";
};

FacebookClient& Client() {
    return FacebookClient::Current();
}

// Without a facade the answer is dropped.
void ToFacade(const std::string& answer) {
    if (SDKManager* facade = ioo::sdkManager()) facade->OnLoginBack(answer);
}

/// The name of a lookup, or the tip that tells why there is none.
std::variant<std::string, std::string> NameOf(const std::optional<FacebookClient::GraphResult>& result) {
    // Index 0 holds the name, index 1 the tip. Both alternatives are strings, so the index has to
    // be given explicitly: the type alone could not tell them apart. The checks run from no result
    // at all to a result without a name, and the first that fails words the tip; a reply lacking
    // the name gives the translated prefix followed by "Have no name!".
    const std::string failed = Text("login_facebook_get_userinfo_failed");
    using Outcome = std::variant<std::string, std::string>;
    if (!result) return Outcome(std::in_place_index<1>, failed + " Result is null!");
    if (!result->error.empty()) return Outcome(std::in_place_index<1>, failed + "Error Response:" + result->error);
    if (result->cancelled) return Outcome(std::in_place_index<1>, failed + "Cancelled Response!");
    if (result->rawResult.empty()) return Outcome(std::in_place_index<1>, failed + "Empty Response!");
    if (!result->resultDictionary || !result->resultDictionary->contains("name")) {
        return Outcome(std::in_place_index<1>, failed + "Have no name!");
    }
    return Outcome(std::in_place_index<0>, result->resultDictionary->at("name"));
}

} // namespace

Global_FacebookSDK::Global_FacebookSDK() {
    Init();
}

const std::string& Global_FacebookSDK::FacebookDisplayName() {
    return SharedName::Current().name;
}

void Global_FacebookSDK::SetFacebookDisplayName(std::string name) {
    SharedName::Current().name = std::move(name);
}

void Global_FacebookSDK::Init() {
    // The client outlives this object, so a later instance can find it initialized and then only
    // reports the activation.
    if (Client().IsInitialized()) {
        Client().ActivateApp();
        return;
    }
    Client().Init(
        [watch = lifetime_.Watch(), this] {
            if (!watch.expired()) InitCallback();
        },
        [](bool) {});
}

void Global_FacebookSDK::InitCallback() {
    // The callback also arrives after a failed start, so the state is asked again before the app
    // is activated.
    if (Client().IsInitialized()) {
        Client().ActivateApp();
    } else {
        Debugger::Log("Failed to Initialize the Facebook SDK");
    }
}

void Global_FacebookSDK::Login() {
    const std::shared_ptr<IKeyChain> keychain = providers::KeyChain();
    const std::optional<innerAuth> stored = keychain ? keychain->getRecentUsedAccount(51) : std::nullopt;
    // Both halves are needed: a stored account without a live session, or a session without a
    // stored account, goes through the full login. `stored` can only be set when there is a
    // keychain, so the branch uses it without a further test.
    if (stored && Client().IsLoggedIn()) {
        Debugger::Log("Facebook is Login In");
        keychain->setRecentLoginAccount(51, stored->OpenID, stored->KeyString, stored->ExtraString);
        // A missing id or token becomes an empty text, so the answer has both fields as strings in
        // every case.
        ToFacade(
            engine::Json{{"openId", stored->OpenID.value_or("")}, {"token", stored->KeyString.value_or("")}}.dump());
        return;
    }
    Debugger::Log("Facebook Login In valid");
    // Ends a session that may be left in the client, for instance one with no stored account
    // beside it, before a new one is asked for.
    Client().LogOut();
    // Raised by one until the provider answers. The answer lowers it exactly once: in the lambda
    // when this object has gone, otherwise at the top of `loginCallback`.
    OrvelHTTP::ModifyTaskCount(1);
    Client().LogInWithReadPermissions(std::vector<std::string>{"public_profile", "email"},
                                      [watch = lifetime_.Watch(), this](const LoginResult& result) {
                                          if (watch.expired()) {
                                              OrvelHTTP::ModifyTaskCount(-1);
                                              return;
                                          }
                                          loginCallback(result);
                                      });
}

void Global_FacebookSDK::loginCallback(const LoginResult& result) {
    // Comes before the early returns, so that an error, a cancellation and a success all balance
    // the count.
    OrvelHTTP::ModifyTaskCount(-1);
    if (!result.error.empty()) {
        const std::string failed = Text("login_facebook_login_failed") + result.error;
        Debugger::Log("{}", failed);
        // This error is what the client gives for an account whose password changed elsewhere.
        Tip(result.error.find("CONNECTION_FAILURE: TigonError(3)") != std::string::npos
                ? Text("login_facebook_failed_change_password")
                : failed);
        return;
    }
    if (result.cancelled) {
        Debugger::Log("{}", Text("login_facebook_login_cancelled"));
        Tip(Text("login_facebook_login_cancelled"));
        return;
    }
    // The later steps read `m_LoginResult->accessToken` without testing it; they rely on this
    // check.
    if (!result.rawResult.empty() && result.accessToken) {
        Debugger::Log("{}", Text("login_facebook_login_success"));
        Tip(Text("login_facebook_login_success"));
        // Kept because the name arrives in a later callback, when `result` is no longer at hand.
        // The facade hears nothing until then.
        m_LoginResult = result;
        m_LoginJsonData =
            engine::Json{{"openId", result.accessToken->userId}, {"token", result.accessToken->tokenString}}.dump();
        getUserInformation();
        return;
    }
    Debugger::Log("Empty Response!");
    Tip(Text("login_facebook_login_empty_response"));
}

// Login and guest bind ask for the same field and differ only in what follows, so the next step
// comes in as a member pointer.
void Global_FacebookSDK::RequestName(void (Global_FacebookSDK::*handler)(const std::optional<GraphResult>&)) {
    Client().GraphRequest("me", "GET", {{"fields", "name"}},
                          [watch = lifetime_.Watch(), this, handler](const std::optional<GraphResult>& result) {
                              if (!watch.expired()) (this->*handler)(result);
                          });
}

void Global_FacebookSDK::getUserInformation() {
    RequestName(&Global_FacebookSDK::getUserInformationHandleResult);
}

void Global_FacebookSDK::getUserInformationHandleResult(const std::optional<GraphResult>& result) {
    const auto name = NameOf(result);
    // A failed lookup ends the login with a tip: nothing is stored and the facade gets no answer.
    if (name.index() == 1) {
        Tip(std::get<1>(name));
        return;
    }
    SetFacebookDisplayName(std::get<0>(name));
    const FacebookClient::AccessToken& token = *m_LoginResult->accessToken;
    if (const std::shared_ptr<IKeyChain> keychain = providers::KeyChain()) {
        // The account is stored before the facade is told, so whatever reacts to the answer finds
        // it in the keychain. `Login` and `Logout` use the same 51; a different number here would
        // hide the entry from both.
        keychain->setAccount(51, token.userId, token.tokenString, FacebookDisplayName(), std::nullopt);
        keychain->setRecentLoginAccount(51, token.userId, token.tokenString, FacebookDisplayName());
    }
    ToFacade(m_LoginJsonData);
}

void Global_FacebookSDK::loginWithGuestBind() {
    Debugger::Log("Facebook Login In valid");
    Client().LogOut();
    // Paired as in `Login`: one decrease in the lambda for an expired watch, or one in
    // `loginCallbackWithGuestBind`.
    OrvelHTTP::ModifyTaskCount(1);
    Client().LogInWithReadPermissions(std::nullopt, [watch = lifetime_.Watch(), this](const LoginResult& result) {
        if (watch.expired()) {
            OrvelHTTP::ModifyTaskCount(-1);
            return;
        }
        loginCallbackWithGuestBind(result);
    });
}

void Global_FacebookSDK::loginCallbackWithGuestBind(const LoginResult& result) {
    OrvelHTTP::ModifyTaskCount(-1);
    // Collects the one reason for stopping; an error takes precedence over a cancellation. Unlike
    // a plain login, which shows a tip, these failures go to the script panel, with 0 and empty
    // account fields.
    std::optional<std::string> failure;
    if (!result.error.empty()) {
        failure = Text("login_facebook_login_failed") + result.error;
    } else if (result.cancelled) {
        failure = Text("login_facebook_login_cancelled");
    } else if (result.rawResult.empty() || !result.accessToken) {
        failure = "Empty Response!";
    }
    if (failure) {
        providers::BindPanel(0, "", "", *failure);
        return;
    }
    m_LoginResult = result;
    const FacebookClient::AccessToken& token = *result.accessToken;
    // `extra` is itself JSON text inside a form field and repeats the account type next to the
    // token. The form is still incomplete here: the display name joins it after the lookup.
    m_BindData = FormFields{{"openId", token.userId},
                            {"platform", "1"},
                            {"accounttype", "5"},
                            {"extra", engine::Json{{"token", token.tokenString}, {"accounttype", "5"}}.dump()}};
    // The bind goes on from the lookup's callback, so the log line below tells of the provider
    // login and not of the bind's outcome.
    saveUserInformation();
    // The token stays out of the log.
    Debugger::Log("GuestBindPanel.bindGuestLoginInformation:platform{}userid:{}errorMsg:{}", 51, token.userId,
                  Text("login_facebook_login_success"));
}

void Global_FacebookSDK::saveUserInformation() {
    RequestName(&Global_FacebookSDK::saveUserInformationHandleResult);
}

void Global_FacebookSDK::saveUserInformationHandleResult(const std::optional<GraphResult>& result) {
    const auto name = NameOf(result);
    if (name.index() == 1) {
        Tip(std::get<1>(name));
        return;
    }
    SetFacebookDisplayName(std::get<0>(name));
    // Has to be set before the form is posted in the next statement.
    m_BindData.Set("displayname", FacebookDisplayName());
    providers::Auth()->bindThirdPlatformPro(m_BindData, [watch = lifetime_.Watch(), this] {
        if (!watch.expired()) BindCompleted();
    });
}

void Global_FacebookSDK::BindCompleted() {
    // Reads the result that `loginCallbackWithGuestBind` stored after checking its token. The
    // empty last argument marks success, where the failure path passes its text.
    const FacebookClient::AccessToken& token = *m_LoginResult->accessToken;
    providers::BindPanel(51, token.userId, token.tokenString, "");
}

void Global_FacebookSDK::shareFacebook(const std::string& pContentURL, const std::string& pContentTitle,
                                       const std::string& pContentDescription, const std::string& pPhotoURL) {
    Client().ShareLink(pContentURL, pContentTitle, pContentDescription, pPhotoURL,
                       [watch = lifetime_.Watch(), this](const ShareResult& result) {
                           if (!watch.expired()) shareCallback(result);
                       });
}

// The outcome of a share is told by log and tip alone; neither the facade nor the script panel is
// called.
void Global_FacebookSDK::shareCallback(const ShareResult& result) {
    if (!result.error.empty()) {
        Debugger::Log("Facebook share failed: {}", result.error);
        Tip(Text("share_facebook_failed") + result.error);
    } else if (result.cancelled) {
        Debugger::Log("Facebook share cancelled");
        Tip(Text("share_facebook_cancelled"));
    } else {
        Debugger::Log("Facebook share: {}", result.rawResult);
        Tip(Text("share_facebook_success"));
    }
}

void Global_FacebookSDK::Logout() {
    // With the stored account cleared and the session ended, the next `Login` cannot take its
    // shortcut and asks the provider again. Without a keychain only the session ends.
    if (const std::shared_ptr<IKeyChain> keychain = providers::KeyChain()) keychain->clearAccount(51);
    Client().LogOut();
}

} // namespace tarsk
