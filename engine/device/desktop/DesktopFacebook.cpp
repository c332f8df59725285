/*
 * Plays the service from memory. An operation that has an outcome notes the call, reads that
 * outcome from the scenario at once, and posts a job that builds the result and runs the callback,
 * so a later change to the scenario does not touch an answer under way. Login and refresh store
 * their token in the same field, which logging out clears. Jobs that capture `this` need the
 * client to be alive when they run.
 */
#include "engine/device/desktop/DesktopFacebook.h"

#include "engine/base/Dispatcher.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"

#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

namespace tarsk::engine {
namespace {

using Outcome = Scenario::Outcome;

/// Answers come a frame later, as a phone's client answers after its own round trip.
void Later(std::function<void()> job) {
    Dispatcher::Current().Post(std::move(job));
}

} // namespace

DesktopFacebook::DesktopFacebook(const Settings& settings)
    : scenario(settings), user(settings.Text("device.facebookUser", "sandbox-facebook-player")) {}

// No outcome is looked up, so this succeeds once the job runs. The flag is set before the
// callback, which can therefore already rely on IsInitialized.
void DesktopFacebook::Init(std::function<void()> initComplete, std::function<void(bool)> /*onGameHidden*/) {
    requests.emplace_back("init");
    Later([this, initComplete = std::move(initComplete)] {
        initialized_ = true;
        if (initComplete) initComplete();
    });
}

// The counter rises before it is used, and logging out does not reset it: a first login gets
// "sandbox-facebook-token-1", a refresh after it "sandbox-facebook-token-2".
FacebookClient::AccessToken DesktopFacebook::NewToken() {
    return {.userId = user,
            .tokenString = fmt::format("sandbox-facebook-token-{}", ++tokens_),
            .expirationTime = "2099-01-01T00:00:00Z"};
}

void DesktopFacebook::LogInWithReadPermissions(const std::optional<std::vector<std::string>>& permissions,
                                               LoginCallback callback) {
    // No list gives "login"; an empty list gives "login " with the space kept.
    requests.push_back(permissions ? fmt::format("login {}", fmt::join(*permissions, ",")) : std::string("login"));
    const Outcome outcome = scenario.Of("facebook.login");
    Later([this, outcome, callback = std::move(callback)] {
        LoginResult result;
        switch (outcome) {
        case Outcome::Succeed:
            token_ = NewToken();
            result.accessToken = token_;
            result.rawResult = Json{{"user_id", token_->userId}, {"sandbox", true}}.dump();
            break;
        // A cancelled or failed login leaves the stored token alone, so a user who was signed in
        // stays so.
        case Outcome::Cancel:
            result.cancelled = true;
            result.rawResult = R"({"cancelled":true})";
            break;
        case Outcome::Fail: result.error = "sandbox: the login failed"; break;
        }
        if (callback) callback(result);
    });
}

// Takes effect at once, with no job and no callback.
void DesktopFacebook::LogOut() {
    requests.emplace_back("logout");
    token_.reset();
}

void DesktopFacebook::GraphRequest(const std::string& path, const std::string& method,
                                   const std::map<std::string, std::string>& formData, GraphCallback callback) {
    std::string line = fmt::format("graph {} {}", method, path);
    // The map is ordered by key, so the line does not depend on the order of insertion: limit=5
    // and fields=name give "graph GET me fields=name limit=5".
    for (const auto& [key, value] : formData) line += fmt::format(" {}={}", key, value);
    requests.push_back(std::move(line));
    const Outcome outcome = scenario.Of("facebook.graph");
    Later([this, outcome, callback = std::move(callback)] {
        GraphResult result;
        switch (outcome) {
        case Outcome::Succeed:
            // The same user is returned whatever the path and the fields ask for. The raw text is
            // made from the dictionary, so the two agree.
            result.resultDictionary = {{"id", user}, {"name", "Sandbox Player"}};
            result.rawResult = Json(*result.resultDictionary).dump();
            break;
        case Outcome::Cancel: result.cancelled = true; break;
        case Outcome::Fail: result.error = "sandbox: the lookup failed"; break;
        }
        if (callback) callback(result);
    });
}

void DesktopFacebook::RefreshCurrentAccessToken(RefreshCallback callback) {
    requests.emplace_back("refresh");
    const Outcome outcome = scenario.Of("facebook.refresh");
    Later([this, outcome, callback = std::move(callback)] {
        // A refresh renews the token of the sandbox user, signed in or not, as the service does for a token on record.
        std::optional<AccessToken> renewed;
        // The token is stored first and then copied into the answer, so IsLoggedIn is true from
        // here on. With another outcome the callback gets none and the stored token stays.
        if (outcome == Outcome::Succeed) renewed = token_ = NewToken();
        if (callback) callback(renewed);
    });
}

void DesktopFacebook::ShareLink(const std::string& contentURL, const std::string& contentTitle,
                                const std::string& contentDescription, const std::string& photoURL,
                                ShareCallback callback) {
    requests.push_back(fmt::format("share {} | {} | {} | {}", contentURL, contentTitle, contentDescription, photoURL));
    const Outcome outcome = scenario.Of("facebook.share");
    // The answer needs nothing of the client, so `this` is not captured.
    Later([outcome, callback = std::move(callback)] {
        ShareResult result;
        switch (outcome) {
        case Outcome::Succeed: result.rawResult = R"({"postId":"sandbox-post"})"; break;
        case Outcome::Cancel: result.cancelled = true; break;
        case Outcome::Fail: result.error = "sandbox: the share failed"; break;
        }
        if (callback) callback(result);
    });
}

void DesktopFacebook::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                  const Parameters& parameters) {
    Log::Info("Facebook app event {} (not sent: there is no Facebook here)", name);
    // Recorded in `events`, not in `requests`; a missing value stays missing and does not become
    // zero.
    events.push_back({.kind = "event", .name = name, .valueToSum = valueToSum, .parameters = parameters});
}

void DesktopFacebook::LogPurchase(float amount, const std::string& currency, const Parameters& parameters) {
    Log::Info("Facebook purchase in {} (not sent: there is no Facebook here)", currency);
    events.push_back({.kind = "purchase", .currency = currency, .valueToSum = amount, .parameters = parameters});
}

} // namespace tarsk::engine
