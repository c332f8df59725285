#pragma once

#include "engine/device/FacebookClient.h"
#include "engine/device/desktop/Scenario.h"

namespace tarsk::engine {

/// The Facebook client of a desktop, where there is no Facebook: each operation answers a frame later as the
/// scenario says ("facebook.login", "facebook.graph", "facebook.refresh", "facebook.share"), with one sandbox user
/// whose id is the setting "device.facebookUser" ("sandbox-facebook-player" unless set) and tokens that say "sandbox".
/// It records what it was asked and every app event; nothing is sent anywhere.
class DesktopFacebook final : public FacebookClient {
public:
    struct Event {
        /// "event" or "purchase".
        std::string kind;
        /// An event's name; empty for a purchase.
        std::string name;
        /// A purchase's currency; empty for an event.
        std::string currency;
        /// The value to sum of an event, the amount of a purchase.
        std::optional<float> valueToSum;
        Parameters parameters;
    };

    explicit DesktopFacebook(const Settings& settings);

    static DesktopFacebook& Current() { return static_cast<DesktopFacebook&>(FacebookClient::Current()); }

    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> initComplete, std::function<void(bool)> onGameHidden) override;
    void ActivateApp() override { requests.emplace_back("activate"); }
    bool IsLoggedIn() const override { return token_.has_value(); }
    void LogInWithReadPermissions(const std::optional<std::vector<std::string>>& permissions,
                                  LoginCallback callback) override;
    void LogOut() override;
    void GraphRequest(const std::string& path, const std::string& method,
                      const std::map<std::string, std::string>& formData, GraphCallback callback) override;
    void RefreshCurrentAccessToken(RefreshCallback callback) override;
    void ShareLink(const std::string& contentURL, const std::string& contentTitle,
                   const std::string& contentDescription, const std::string& photoURL, ShareCallback callback) override;
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum, const Parameters& parameters) override;
    void LogPurchase(float amount, const std::string& currency, const Parameters& parameters) override;

    Scenario scenario;
    /// The sandbox user's id.
    std::string user;
    /// One line for each call, such as "login public_profile,email", "graph GET me fields=name" or
    /// "share <link> | <title> | <description> | <picture>".
    std::vector<std::string> requests;
    std::vector<Event> events;

private:
    AccessToken NewToken();

    std::optional<AccessToken> token_;
    bool initialized_ = false;
    int tokens_ = 0;
};

} // namespace tarsk::engine
