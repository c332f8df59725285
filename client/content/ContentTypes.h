#pragma once

#include "client/content/BundleManager.h"
#include "client/content/BundleUtils.h"
#include "client/content/LocalizationManager.h"
#include "client/content/ResManager.h"

namespace tarsk {

using ContentTypes = TypeList<BundleManager, BundleUtils, LocalizationManager, ResManager>;

} // namespace tarsk
