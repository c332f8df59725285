#include "client/account/store/BrowserForTessel.h"

#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/device/Activity.h"

namespace tarsk {

void BrowserForTessel::OpenURL(const std::string& url) {
    // The system opener would run whatever handles another scheme, a file or an application of the phone.
    const std::string scheme = engine::Lower(url.substr(0, url.find(':')));
    if (url.find(':') == std::string::npos || (scheme != "http" && scheme != "https")) {
        engine::Log::Warning("only http and https addresses open in the browser");
        return;
    }
    engine::Activity::Current().OpenUrl(url);
}

} // namespace tarsk
