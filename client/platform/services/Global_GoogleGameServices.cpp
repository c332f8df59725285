/*
 * Passes sign-in, sign-out and achievement requests from the scripts to the platform layer and
 * brings the answers back to named Lua functions. A sign-in or sign-out request stores its
 * callback name, clears the authenticated flag and returns; the outcome arrives as JSON in
 * OnGoogleGameServicesCallback, which picks the handler by phase. One shared state holds the flag
 * and both names, so a newer request replaces the name an earlier one of its kind stored.
 * Achievement steps, unlocks and the panel need the flag, which only a successful sign-in sets.
 */
#include "client/platform/services/Global_GoogleGameServices.h"

#include "client/account/store/IKeyChain.h"
#include "client/core/Debugger.h"
#include "client/core/ioo.h"
#include "client/core/native/Platform.h"
#include "client/platform/providers/ProviderSupport.h"
#include "client/script/LuaScriptMgr.h"
#include "engine/base/Json.h"
#include "engine/base/Text.h"

#include <nlohmann/json.hpp>

namespace tarsk {
namespace {

// What must outlive a request until its answer comes. Sign-in and sign-out keep separate names, so
// the answer to one does not reach the function of the other. A name stays stored after use.
struct State : Shared<State> {
    bool authenticated = false;
    std::optional<std::string> loginCallback;
    std::optional<std::string> logoutCallback;
};

// Without a stored name or a script manager the outcome is dropped. A missing text goes over as an
// empty LuaValue, so the function still gets two arguments.
void Tell(const std::optional<std::string>& function, bool success, const std::optional<std::string>& text) {
    LuaScriptMgr* scripts = ioo::luaMgr();
    if (!function || !scripts) return;
    scripts->CallLuaFunction(*function, LuaValues{LuaValue(success), text ? LuaValue(*text) : LuaValue()});
}

} // namespace

void Global_GoogleGameServices::loginGameServices(const std::string& pLuaCallbackName) {
    Debugger::Log("Sign In silently 1.");
    // Name and flag are set before the platform call, so an answer finds the new callback and no
    // leftover sign-in.
    State::Current().loginCallback = pLuaCallbackName;
    State::Current().authenticated = false;
    Platform::googlePlayGamesServicesSignIn();
}

void Global_GoogleGameServices::loginGameServicesSilently(const std::string& pLuaCallbackName) {
    Debugger::Log("Sign In silently 2.");
    State::Current().loginCallback = pLuaCallbackName;
    State::Current().authenticated = false;
    Platform::googleGamesServicesSignInSilently();
}

void Global_GoogleGameServices::loginOut(const std::string& pLualogoutCallback) {
    State::Current().logoutCallback = pLualogoutCallback;
    // Cleared before the answer, so achievement calls stop at once; logoutCallback only reports
    // and leaves the flag alone.
    State::Current().authenticated = false;
    Platform::googlePlayGamesServicesSignOut();
}

void Global_GoogleGameServices::showGameServicesAchievement(const std::string& pLuaCallbackName) {
    Debugger::Log("Call showGameServicesAchievement");
    if (!State::Current().authenticated) {
        const std::shared_ptr<IKeyChain> keychain = providers::KeyChain();
        const std::optional<innerAuth> last = keychain ? keychain->getRecentLoginGoogleGameSevices() : std::nullopt;
        // Only a stored KeyString of "0" leads to the silent sign-in. No key chain, no record or
        // any other text takes the ordinary one.
        if (last && last->KeyString == "0") {
            loginGameServicesSilently(pLuaCallbackName);
        } else {
            loginGameServices(pLuaCallbackName);
        }
        return;
    }
    showAchievements();
    Tell(State::Current().loginCallback, true, std::nullopt);
}

void Global_GoogleGameServices::showAchievements() {
    Debugger::Log("show Achievement");
    if (!State::Current().authenticated) return;
    Debugger::Log("show Achievement valid");
    Platform::googlePlayGamesServicesShowAchievement();
}

void Global_GoogleGameServices::incrementAchievement(const std::string& achievementID, int steps) {
    if (State::Current().authenticated) Platform::googlePlayGamesServicesIncrementAchievement(achievementID, steps);
}

void Global_GoogleGameServices::unlockAchievement(const std::string& achievementID) {
    if (State::Current().authenticated) Platform::googlePlayGamesServicesUnlockAchievement(achievementID);
}

bool Global_GoogleGameServices::IsServicesAuthenticated() {
    return State::Current().authenticated;
}

void Global_GoogleGameServices::OnGoogleGameServicesCallback(const std::string& ret) {
    Debugger::Log("OnGoogleGameServicesCallback {}", ret);
    const std::optional<engine::Json> answer = engine::ParseJsonObject(ret);
    if (!answer) {
        Debugger::LogError("OnGoogleGameServicesCallback: the answer is no JSON object");
        return;
    }
    const auto integer = [&](std::string_view key) -> std::optional<int> {
        const auto found = answer->find(key);
        // An absent or null field counts as -1, which is no known phase and not Success; nullopt
        // is left for text that is no integer. So {"phase":2} becomes a failed silent sign-in,
        // while {"status":0} is ignored without an error.
        if (found == answer->end() || found->is_null()) return -1;
        return engine::ParseNumber<int>(engine::TextOf(*found));
    };
    const std::optional<int> phase = integer("phase");
    const std::optional<int> status = integer("status");
    if (!phase || !status) {
        Debugger::LogError("OnGoogleGameServicesCallback: \"phase\" or \"status\" is no integer");
        return;
    }
    using Config = Global_GoogleGameServices_Config;
    // Both kinds of sign-in share one handler and one callback name.
    if (*phase == Config::SignIn || *phase == Config::SignInSilently) {
        loginCallback(*status == Config::Success);
    } else if (*phase == Config::SignOut) {
        logoutCallback(*status == Config::Success);
    }
}

void Global_GoogleGameServices::loginCallback(bool pSuccess) {
    Debugger::Log("Sign In callback in.{}", pSuccess ? "True" : "False");
    const std::shared_ptr<IKeyChain> keychain = providers::KeyChain();
    std::optional<std::string> text;
    if (pSuccess) {
        // Set before Tell, so a script that asks for the achievements panel inside its callback
        // already counts as signed in.
        State::Current().authenticated = true;
        Debugger::Log("Sign In callback in success.");
        if (keychain) keychain->setRecentLoginGoogleGameSevices(true);
    } else {
        // The same text is shown to the player and handed to the script.
        text = providers::Text("login_google_games_failed");
        providers::Tip(*text);
        if (keychain) keychain->setRecentLoginGoogleGameSevices(false);
        Debugger::Log("Sign In callback in failed.");
    }
    Tell(State::Current().loginCallback, pSuccess, text);
}

void Global_GoogleGameServices::logoutCallback(bool pSuccess) {
    Tell(State::Current().logoutCallback, pSuccess,
         pSuccess ? std::nullopt : std::optional(providers::Text("logout_google_games_failed")));
}

} // namespace tarsk
