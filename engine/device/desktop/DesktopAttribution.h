#pragma once

#include "engine/device/Attribution.h"

#include <vector>

namespace tarsk::engine {

/// The attribution client of a desktop, where there is no service to report to: it records what it was told, and
/// logs each event's name.
class DesktopAttribution final : public Attribution {
public:
    struct Event {
        std::string name;
        EventValues values;
    };

    static DesktopAttribution& Current() { return static_cast<DesktopAttribution&>(Attribution::Current()); }

    void SetDeveloperKey(const std::string& key) override { developerKey = key; }
    void SetAppId(const std::string& id) override { appId = id; }
    void Init(const std::string& key, const std::string& object) override;
    void TrackEvent(const std::string& name, const EventValues& values) override;

    std::string developerKey;
    std::string appId;
    std::string callbackObject;
    bool started = false;
    std::vector<Event> events;
};

} // namespace tarsk::engine
