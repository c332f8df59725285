/*
 * Plays the login and the compose screen from a scenario. Each request is counted or recorded at
 * once, its outcome is looked up, and the answer is posted to the dispatcher, so no callback runs
 * inside the call that was given it. An empty callback is skipped.
 */
#include "engine/device/desktop/DesktopTwitter.h"

#include "engine/base/Dispatcher.h"

namespace tarsk::engine {

using Outcome = Scenario::Outcome;

void DesktopTwitter::LogIn(std::function<void(const Session&)> success,
                           std::function<void(const std::string&)> failure) {
    ++logins;
    // The outcome is fixed at the call. A later `scenario.Set` changes the next login, not one
    // whose answer is already posted.
    const Outcome outcome = scenario.Of("twitter.login");
    Dispatcher::Current().Post([outcome, success = std::move(success), failure = std::move(failure)] {
        if (outcome == Outcome::Succeed) {
            if (success) success({.userName = "sandbox_player", .authToken = "sandbox-twitter-token"});
        } else if (failure) {
            failure(outcome == Outcome::Cancel ? "sandbox: the login was cancelled" : "sandbox: the login failed");
        }
    });
}

void DesktopTwitter::Compose(const Session& /*session*/, const std::string& imageUri, const std::string& text,
                             const std::vector<std::string>& hashtags, std::function<void(const std::string&)> success,
                             std::function<void(const std::string&)> failure, std::function<void()> cancelled) {
    composed.push_back({imageUri, text, hashtags});
    const Outcome outcome = scenario.Of("twitter.compose");
    // The size is captured after the tweet was added, so the first tweet is "sandbox-tweet-1", and
    // two composes waiting together keep their own numbers.
    Dispatcher::Current().Post([outcome, success = std::move(success), failure = std::move(failure),
                                cancelled = std::move(cancelled), number = composed.size()] {
        switch (outcome) {
        case Outcome::Succeed:
            if (success) success(fmt::format("sandbox-tweet-{}", number));
            break;
        case Outcome::Cancel:
            if (cancelled) cancelled();
            break;
        case Outcome::Fail:
            if (failure) failure("sandbox: the tweet failed");
            break;
        }
    });
}

} // namespace tarsk::engine
