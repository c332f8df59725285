#pragma once

#include "engine/device/TwitterClient.h"
#include "engine/device/desktop/Scenario.h"

namespace tarsk::engine {

/// The Twitter client of a desktop, where there is no Twitter: the login and the compose screen answer a frame
/// later as the scenario says ("twitter.login", "twitter.compose"). It records every compose; nothing is posted.
class DesktopTwitter final : public TwitterClient {
public:
    struct Tweet {
        std::string imageUri;
        std::string text;
        std::vector<std::string> hashtags;
    };

    explicit DesktopTwitter(const Settings& settings) : scenario(settings) {}

    static DesktopTwitter& Current() { return static_cast<DesktopTwitter&>(TwitterClient::Current()); }

    void AwakeInit() override { ++starts; }
    void Init() override { ++starts; }
    void LogIn(std::function<void(const Session&)> success, std::function<void(const std::string&)> failure) override;
    void Compose(const Session& session, const std::string& imageUri, const std::string& text,
                 const std::vector<std::string>& hashtags, std::function<void(const std::string&)> success,
                 std::function<void(const std::string&)> failure, std::function<void()> cancelled) override;

    Scenario scenario;
    /// Both steps of the start count.
    int starts = 0;
    int logins = 0;
    std::vector<Tweet> composed;
};

} // namespace tarsk::engine
