#pragma once

#include "engine/base/Service.h"

#include <map>
#include <string>

namespace tarsk::engine {

/// The attribution service's client, which reports where players came from and what they do and buy. The
/// application owns it; `engine/device/desktop/` implements it.
class Attribution : public Service<Attribution> {
public:
    using EventValues = std::map<std::string, std::string>;

    virtual ~Attribution() = default;

    virtual void SetDeveloperKey(const std::string& key) = 0;
    virtual void SetAppId(const std::string& appId) = 0;
    /// Starts the client. Its answers, such as deep links, go to the scene object of that name.
    virtual void Init(const std::string& developerKey, const std::string& callbackObject) = 0;
    virtual void TrackEvent(const std::string& name, const EventValues& values) = 0;

protected:
    Attribution() = default;
};

} // namespace tarsk::engine
