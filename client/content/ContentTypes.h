#pragma once

#include "client/content/BundleManager.h"
#include "client/content/BundleUtils.h"

namespace tarsk {

using ContentTypes = TypeList<BundleManager, BundleUtils>;

} // namespace tarsk
