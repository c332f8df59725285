/*
 * Keeps the key, the callback object and the events in the client's public fields, where they can
 * be read back; the callback object is only stored.
 */
#include "engine/device/desktop/DesktopAttribution.h"

#include "engine/base/Log.h"

namespace tarsk::engine {

void DesktopAttribution::Init(const std::string& key, const std::string& object) {
    developerKey = key;
    callbackObject = object;
    started = true;
}

void DesktopAttribution::TrackEvent(const std::string& name, const EventValues& values) {
    Log::Info("attribution event {} (not sent: there is no attribution service here)", name);
    events.push_back({name, values});
}

} // namespace tarsk::engine
