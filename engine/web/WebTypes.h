#pragma once

#include "engine/web/WebRequest.h"

namespace tarsk::engine {

using WebTypes = TypeList<WebRequest, DownloadHandler>;

} // namespace tarsk::engine
