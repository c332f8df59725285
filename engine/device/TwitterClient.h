#pragma once

#include "engine/base/Service.h"

#include <functional>
#include <string>
#include <vector>

namespace tarsk::engine {

/// The Twitter service's client: a login, then the compose screen with a picture, a text and hashtags. Results
/// arrive on the main thread, in a later frame than the call.
///
/// The application owns it; `engine/device/desktop/` implements it.
class TwitterClient : public Service<TwitterClient> {
public:
    /// What a login gives, and a compose needs.
    struct Session {
        std::string userName;
        std::string authToken;
    };

    virtual ~TwitterClient() = default;

    /// The early start, then the start.
    virtual void AwakeInit() = 0;
    virtual void Init() = 0;

    virtual void LogIn(std::function<void(const Session&)> success,
                       std::function<void(const std::string&)> failure) = 0;
    /// `imageUri` is a file link.
    virtual void Compose(const Session& session, const std::string& imageUri, const std::string& text,
                         const std::vector<std::string>& hashtags, std::function<void(const std::string&)> success,
                         std::function<void(const std::string&)> failure, std::function<void()> cancelled) = 0;

protected:
    TwitterClient() = default;
};

} // namespace tarsk::engine
