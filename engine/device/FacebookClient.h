#pragma once

#include "engine/base/Service.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tarsk::engine {

/// The Facebook service's client: its start, the login with its access token, the one graph lookup that the client
/// makes, a link share, and app-event analytics. Results arrive on the main thread, in a later frame than the call.
///
/// The application owns it; `engine/device/desktop/` implements it.
class FacebookClient : public Service<FacebookClient> {
public:
    struct AccessToken {
        std::string userId;
        std::string tokenString;
        /// As the client writes it; only ever logged.
        std::string expirationTime;
    };

    struct LoginResult {
        std::string error;
        bool cancelled = false;
        std::string rawResult;
        std::optional<AccessToken> accessToken;
    };

    struct GraphResult {
        std::string error;
        bool cancelled = false;
        std::string rawResult;
        std::optional<std::map<std::string, std::string>> resultDictionary;
    };

    struct ShareResult {
        std::string error;
        bool cancelled = false;
        std::string rawResult;
    };

    /// A parameter of an app event keeps its type: the service counts numbers and groups texts.
    using ParameterValue = std::variant<std::string, std::int64_t, double>;
    /// In the order they were added.
    using Parameters = std::vector<std::pair<std::string, ParameterValue>>;

    using LoginCallback = std::function<void(const LoginResult&)>;
    /// None when the request gave no result at all.
    using GraphCallback = std::function<void(const std::optional<GraphResult>&)>;
    using RefreshCallback = std::function<void(const std::optional<AccessToken>&)>;
    using ShareCallback = std::function<void(const ShareResult&)>;

    virtual ~FacebookClient() = default;

    virtual bool IsInitialized() const = 0;
    /// `onGameHidden` hears whether the game is shown when the client covers it.
    virtual void Init(std::function<void()> initComplete, std::function<void(bool isGameShown)> onGameHidden) = 0;
    virtual void ActivateApp() = 0;

    virtual bool IsLoggedIn() const = 0;
    /// None asks for the default permissions.
    virtual void LogInWithReadPermissions(const std::optional<std::vector<std::string>>& permissions,
                                          LoginCallback callback) = 0;
    virtual void LogOut() = 0;
    virtual void GraphRequest(const std::string& path, const std::string& method,
                              const std::map<std::string, std::string>& formData, GraphCallback callback) = 0;
    virtual void RefreshCurrentAccessToken(RefreshCallback callback) = 0;
    /// Shares a link with its title, description and picture address through the client's own share screen.
    virtual void ShareLink(const std::string& contentURL, const std::string& contentTitle,
                           const std::string& contentDescription, const std::string& photoURL,
                           ShareCallback callback) = 0;

    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                             const Parameters& parameters) = 0;
    virtual void LogPurchase(float amount, const std::string& currency, const Parameters& parameters) = 0;

protected:
    FacebookClient() = default;
};

} // namespace tarsk::engine
