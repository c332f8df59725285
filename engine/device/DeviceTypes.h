#pragma once

#include "engine/device/WebView.h"

namespace tarsk::engine {

using DeviceTypes = TypeList<WebView, WebView::Message>;

} // namespace tarsk::engine
