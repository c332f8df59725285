#include "client/account/store/BrowserForTessel.h"

#include "engine/device/Activity.h"

namespace tarsk {

void BrowserForTessel::OpenURL(const std::string& url) {
    engine::Activity::Current().OpenUrl(url);
}

} // namespace tarsk
